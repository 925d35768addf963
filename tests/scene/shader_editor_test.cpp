// The shader editor (F7) worked as a person works it, on the real panels and
// the real scene with a copy of the data of its own: a file opened, its text
// changed and applied, the demo's keys and Esc inside the text, a text that
// does not build, a save and a save from outside, and keys typed faster
// than the frames come. Frame steps of 0 keep the crates still, so only the
// programs change the picture.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_on_a_window.h"
#include "support/editor_places.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

std::vector<InputEvent> typed(const std::string& text)
{
    std::vector<InputEvent> events;
    for (char c : text)
        events.push_back(InputEvent::typed(static_cast<unsigned char>(c)));
    return events;
}

std::vector<InputEvent> withCtrl(int key)
{
    return {InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL),
            InputEvent::key(key, GLFW_PRESS, GLFW_MOD_CONTROL), InputEvent::key(key, GLFW_RELEASE, GLFW_MOD_CONTROL),
            InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE)};
}

// The key that types `c` (a letter, a digit, a slash or a space) on a US keyboard.
int keyTyping(char c)
{
    if (c >= 'a' && c <= 'z')
        return GLFW_KEY_A + (c - 'a');
    if (c >= '0' && c <= '9')
        return GLFW_KEY_0 + (c - '0');
    return c == '/' ? GLFW_KEY_SLASH : GLFW_KEY_SPACE;
}

// `text` typed as the window reports it: for each character its key
// pressed, the character, the key let go.
std::vector<InputEvent> keysTyping(const std::string& text)
{
    std::vector<InputEvent> events;
    for (char c : text) {
        events.push_back(InputEvent::key(keyTyping(c), GLFW_PRESS));
        events.push_back(InputEvent::typed(static_cast<unsigned char>(c)));
        events.push_back(InputEvent::key(keyTyping(c), GLFW_RELEASE));
    }
    return events;
}

// The pointer to (x, y) and a click there.
std::vector<InputEvent> clickEvents(double x, double y)
{
    return {InputEvent::cursorMove(x, y), InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS),
            InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE)};
}

// Events one after the other, as they come between two frames.
std::vector<InputEvent> inOneFrame(std::initializer_list<std::vector<InputEvent>> parts)
{
    std::vector<InputEvent> events;
    for (const std::vector<InputEvent>& part : parts)
        events.insert(events.end(), part.begin(), part.end());
    return events;
}

// A key pressed and let go `count` times.
std::vector<InputEvent> taps(int key, int count)
{
    std::vector<InputEvent> events;
    for (int i = 0; i < count; ++i)
        events = inOneFrame({events, {InputEvent::key(key, GLFW_PRESS), InputEvent::key(key, GLFW_RELEASE)}});
    return events;
}

// The text's first `count` lines, each with its line end.
std::string firstLines(const std::string& text, int count)
{
    size_t end = 0;
    for (int line = 0; line < count && end != std::string::npos; ++line)
        end = text.find('\n', end) + 1;
    return text.substr(0, end == 0 ? std::string::npos : end);
}

class ShaderEditorTest : public AppOnAWindow {
protected:
    void SetUp() override
    {
        copyProgramData(data.path());
        Settings still;
        still.spinSpeed = 0.0f; // the crates: only the programs change the picture
        makeApp(still, windowHost(), data.path());
        ASSERT_FALSE(HasFatalFailure());
        frame();
    }

    const ShaderEditor& editor() const { return app->panels()->editor; }

    // F7, the file chosen from the list, and the frame that answers.
    void open(const std::string& file)
    {
        EXPECT_EQ(frame(0.0f, tap(GLFW_KEY_F7)).captureCursor, false) << "the cursor was not freed for the editor";
        frame(); // Dear ImGui places a new panel in its second frame
        clickAt(editorPlaces::fileChoiceX, editorPlaces::fileChoiceY);
        clickAt(editorPlaces::fileChoiceX, editorPlaces::fileY(file));
        frame(); // the file's text comes
    }

    // The picture beside the editor, which covers the window's left half,
    // and above the notice at the bottom.
    std::vector<unsigned char> besideTheEditor() const { return pictureRect(700, 480, 560, 400); }

    // What standard error said in a frame with these events.
    std::string stderrOf(std::vector<InputEvent> events)
    {
        testing::internal::CaptureStderr();
        frame(0.0f, std::move(events));
        return testing::internal::GetCapturedStderr();
    }

    // The pointer to (x, y), and a click there in the next frame: Dear
    // ImGui sees the button down in that frame and up in the one after.
    void clickAt(double x, double y)
    {
        frame(0.0f, {InputEvent::cursorMove(x, y)});
        frame(0.0f, {InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0),
                     InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0)});
        frame();
    }

    TempDir data;
};

// The parallax program's fog made red before the floor's closing brace, a
// stray character after it, then the character taken out and the text saved.
TEST_F(ShaderEditorTest, AnAppliedTextIsDrawnABrokenOneKeepsTheProgramAndTheSavedOneBuildsNothingMore)
{
    const std::string fileName = data.file("shaders/parallax.frag");
    const std::string original = readFile(fileName);
    open("parallax.frag");
    ASSERT_EQ(editor().openFile(), "parallax.frag");
    const std::vector<unsigned char> before = besideTheEditor();
    const GLuint firstProgram = scene().parallaxShader.programId;

    // Into the text, to the line of the closing brace: the keys are the text's.
    clickAt(editorPlaces::textX, editorPlaces::textY);
    ASSERT_TRUE(app->panels()->takeKeyboard()) << "the click did not open the text";
    frame(0.0f, withCtrl(GLFW_KEY_END));
    frame(0.0f, tap(GLFW_KEY_UP));
    frame(0.0f, tap(GLFW_KEY_HOME));
    const std::string fogRed = "sceneColor = mix(color, vec3(1.0, 0.0, 0.0), fog); ";
    frame(0.0f, typed(fogRed));
    // Ctrl+Enter applies: the frame draws the new program.
    const std::string said = stderrOf(withCtrl(GLFW_KEY_ENTER));
    EXPECT_NE(said.find("Rebuilt " + data.file("shaders/parallax.vert") + " + " + fileName), std::string::npos)
        << said;
    const std::vector<unsigned char> red = besideTheEditor();
    EXPECT_NE(red, before) << "the applied text was not drawn";
    EXPECT_NE(scene().parallaxShader.programId, firstProgram);
    EXPECT_TRUE(editor().shownMessages().empty());
    EXPECT_EQ(readFile(fileName), original) << "applying wrote the file";

    // The demo's keys typed into the text stay there: W, R and the rest are
    // characters, Esc leaves the text and quits nothing.
    const std::string applied = editor().editedText();
    EXPECT_NE(applied.find(fogRed + "}"), std::string::npos) << applied.substr(applied.size() - 120);
    const Camera eye = camera();
    frame(0.0f, {InputEvent::key(GLFW_KEY_W, GLFW_PRESS), InputEvent::typed('w')});
    frame(0.1f, {InputEvent::key(GLFW_KEY_W, GLFW_RELEASE)});
    EXPECT_EQ(camera().position, eye.position) << "W typed into the text flew the camera";
    frame(0.0f, tap(GLFW_KEY_BACKSPACE));
    EXPECT_FALSE(frame(0.0f, tap(GLFW_KEY_R)).quit);
    frame(0.0f, typed("r"));
    EXPECT_FALSE(app->controller().demo().recording()) << "R typed into the text recorded";
    frame(0.0f, tap(GLFW_KEY_BACKSPACE));
    EXPECT_FALSE(frame(0.0f, tap(GLFW_KEY_ESCAPE)).quit) << "Esc in the text quit";
    EXPECT_FALSE(app->panels()->takeKeyboard()) << "Esc did not leave the text";
    EXPECT_EQ(editor().editedText(), applied) << "the keys changed the text";

    // A stray character: the red program stays, the compiler's line is listed.
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, withCtrl(GLFW_KEY_END));
    frame(0.0f, tap(GLFW_KEY_UP));
    frame(0.0f, tap(GLFW_KEY_END));
    frame(0.0f, typed("$"));
    const GLuint redProgram = scene().parallaxShader.programId;
    clickAt(editorPlaces::applyX, editorPlaces::buttonsY);
    frame();
    EXPECT_EQ(scene().parallaxShader.programId, redProgram);
    EXPECT_EQ(besideTheEditor(), red) << "the program that did not build draws";
    ASSERT_FALSE(editor().shownMessages().empty());
    EXPECT_EQ(editor().shownMessages()[0].file, fileName);
    EXPECT_EQ(editor().shownMessages()[0].line, std::count(original.begin(), original.end(), '\n'));

    // Taken out and saved: the file holds the red fog, built as it is
    // saved (the text applied last was another), and the watch's report of
    // the save builds nothing again.
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, withCtrl(GLFW_KEY_END));
    frame(0.0f, tap(GLFW_KEY_UP));
    frame(0.0f, tap(GLFW_KEY_END));
    frame(0.0f, tap(GLFW_KEY_BACKSPACE));
    testing::internal::CaptureStderr();
    clickAt(editorPlaces::saveX, editorPlaces::buttonsY);
    frame(); // answers the button
    const std::string saving = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saving, "Saved " + fileName + "\nRebuilt " + data.file("shaders/parallax.vert") + " + " + fileName + "\n");
    EXPECT_EQ(stderrOf({}) + stderrOf({}), "") << "the watch built the saved file again";
    const std::string saved = readFile(fileName);
    EXPECT_NE(saved.find(fogRed + "}"), std::string::npos) << saved.substr(saved.size() - 120);
    EXPECT_EQ(besideTheEditor(), red);
    EXPECT_FALSE(editor().offersReload()) << "the editor's own save was offered for reloading";

    // A save from outside is built, as any save, and offered to the editor
    // for reloading.
    data.write("shaders/parallax.frag", original);
    EXPECT_NE(stderrOf({}).find("Rebuilt"), std::string::npos) << "the watch built nothing of the outside save";
    EXPECT_TRUE(editor().offersReload());
    EXPECT_EQ(besideTheEditor(), before);
}

// Typed faster than the frames come, as at a few frames a second: Dear
// ImGui reads a key once a frame and takes a frame's characters before its
// keys, yet every key acts in its turn: each of several Downs, a Backspace
// and an Enter between characters, the characters before a Ctrl+Enter, an
// Esc or a click, and a held key repeats once a frame as it always did.
TEST_F(ShaderEditorTest, KeysTypedWithinOneFrameActInTheOrderTyped)
{
    const std::string original = readFile(data.file("shaders/parallax.frag"));
    open("parallax.frag");
    clickAt(editorPlaces::textX, editorPlaces::textY);
    ASSERT_TRUE(app->panels()->takeKeyboard()) << "the click did not open the text";
    frame(0.0f, withCtrl(GLFW_KEY_HOME));

    frame(0.0f, taps(GLFW_KEY_DOWN, 5));
    // Typed quickly, the Backspace and the first Enter let go only after the
    // next character.
    const InputEvent backspace = InputEvent::key(GLFW_KEY_BACKSPACE, GLFW_PRESS);
    const InputEvent enter = InputEvent::key(GLFW_KEY_ENTER, GLFW_PRESS);
    frame(0.0f, inOneFrame({keysTyping("//ab"), {backspace}, keysTyping("c"),
                            {InputEvent::key(GLFW_KEY_BACKSPACE, GLFW_RELEASE)}, keysTyping("d"), {enter},
                            keysTyping("/"), {InputEvent::key(GLFW_KEY_ENTER, GLFW_RELEASE)}, keysTyping("/e"),
                            tap(GLFW_KEY_ENTER)}));
    const std::string typed = "//acd\n//e\n";
    const std::string expected = firstLines(original, 5) + typed + original.substr(firstLines(original, 5).size());
    EXPECT_EQ(firstLines(editor().editedText(), 8), firstLines(expected, 8));
    EXPECT_TRUE(editor().editedText() == expected) << "the text beyond its first lines changed";

    // Characters and Ctrl+Enter in one frame: what is applied holds them.
    frame(0.0f, inOneFrame({keysTyping("// applied at once"), withCtrl(GLFW_KEY_ENTER)}));
    const std::string* applied = scene().texts.applied("parallax.frag");
    ASSERT_NE(applied, nullptr) << "Ctrl+Enter applied nothing";
    EXPECT_EQ(firstLines(*applied, 9), firstLines(editor().editedText(), 9));
    EXPECT_NE(applied->find(typed + "// applied at once\n"), std::string::npos);
    EXPECT_TRUE(editor().shownMessages().empty());

    // Characters and the Esc that leaves the text, in one frame: the text
    // keeps them.
    frame(0.0f, inOneFrame({keysTyping("// then left"), tap(GLFW_KEY_ESCAPE)}));
    EXPECT_FALSE(app->panels()->takeKeyboard()) << "Esc did not leave the text";
    EXPECT_NE(editor().editedText().find(typed + "// applied at once// then left\n"), std::string::npos)
        << firstLines(editor().editedText(), 9);

    // Characters, then a click elsewhere in the text, in one frame: they go
    // where the cursor was before the click.
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, withCtrl(GLFW_KEY_HOME));
    frame(0.0f, inOneFrame({keysTyping("//0"), clickEvents(editorPlaces::textX, editorPlaces::textY)}));
    EXPECT_EQ(firstLines(editor().editedText(), 1), "//0" + firstLines(original, 1));

    // Down held through three slow frames, each laid out twice (Alt goes
    // down and up in it): Dear ImGui's repeat moves the cursor once a frame,
    // as in frames laid out once.
    const std::string before = editor().editedText();
    frame(0.0f, withCtrl(GLFW_KEY_HOME));
    frame(0.0f, {InputEvent::key(GLFW_KEY_DOWN, GLFW_PRESS)});
    for (int slowFrame = 0; slowFrame < 3; ++slowFrame)
        frame(0.4f, taps(GLFW_KEY_LEFT_ALT, 1));
    frame(0.0f, {InputEvent::key(GLFW_KEY_DOWN, GLFW_RELEASE)});
    frame(0.0f, keysTyping("q"));
    std::string heldDown = before;
    heldDown.insert(firstLines(before, 4).size(), "q"); // the press, and a repeat in each slow frame
    EXPECT_EQ(firstLines(editor().editedText(), 6), firstLines(heldDown, 6));
}

} // namespace

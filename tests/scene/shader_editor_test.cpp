// The shader editor (F7) worked as a person works it, on the real panels and
// the real scene with a copy of the data of its own: a file opened, its text
// changed and applied, the demo's keys and Esc inside the text, a text that
// does not build, a save and a save from outside, keys typed faster than
// the frames come, and nothing the editor holds lost. Frame steps of 0 keep
// the crates still, so only the programs change the picture.
#include <filesystem>
#include <initializer_list>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app_on_a_window.h"
#include "support/editor_places.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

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

// The vertical extent of the editor's failure colour over the buttons'
// row and below, in the picture's rows: the height of a failure's words.
int failureTextHeight(const std::vector<unsigned char>& picture)
{
    int top = -1;
    int bottom = -1;
    for (int y = 110; y < 400; ++y)
        for (int x = 8; x < 630; ++x) {
            const unsigned char* p = &picture[(size_t(y) * windowWidth + size_t(x)) * 3];
            if (p[0] > 245 && std::abs(p[1] - 115) < 6 && std::abs(p[2] - 102) < 6) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    return top < 0 ? 0 : bottom - top + 1;
}

// The first and last of the picture's rows where the editor marks a line
// the compiler names, in the gutter of line numbers; -1 and -1 for none.
std::pair<int, int> markedRows(const std::vector<unsigned char>& picture)
{
    std::pair<int, int> rows(-1, -1);
    for (int y = 0; y < windowHeight; ++y)
        for (int x = int(editorPlaces::gutterLeft); x < int(editorPlaces::gutterRight); ++x) {
            const unsigned char* p = &picture[(size_t(y) * windowWidth + size_t(x)) * 3];
            if (p[0] == 230 && p[1] == 40 && p[2] == 40) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
            }
        }
    return rows;
}

// A folder no one may write in, while this lives. Root writes anywhere:
// meanwhile a test run by root runs as user nobody (its effective user,
// which root takes back at the end).
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string path_) : path(std::move(path_)), permissions(fs::status(path).permissions())
    {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (geteuid() == 0)
            if (const passwd* nobody = getpwnam("nobody"))
                asNobody = seteuid(nobody->pw_uid) == 0;
    }
    ~UnwritableFolder()
    {
        if (asNobody) {
            EXPECT_EQ(seteuid(0), 0);
        }
        fs::permissions(path, permissions);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::string path;
    fs::perms permissions;
    bool asNobody = false;
};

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
        choose(file);
    }

    // The file chosen from the list of the editor shown, and the frame that answers.
    void choose(const std::string& file)
    {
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
    // Nor is it saved.
    testing::internal::CaptureStderr();
    clickAt(editorPlaces::saveX, editorPlaces::buttonsY);
    frame();
    const std::string refused = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused.find("Saved "), std::string::npos) << refused;
    EXPECT_EQ(readFile(fileName), original) << "a text that does not build was saved";
    EXPECT_EQ(scene().parallaxShader.programId, redProgram);

    // Taken out and saved: the file holds the red fog, built before it is
    // written (the text applied last was another), and the watch's report
    // of the save builds nothing again.
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, withCtrl(GLFW_KEY_END));
    frame(0.0f, tap(GLFW_KEY_UP));
    frame(0.0f, tap(GLFW_KEY_END));
    frame(0.0f, tap(GLFW_KEY_BACKSPACE));
    testing::internal::CaptureStderr();
    clickAt(editorPlaces::saveX, editorPlaces::buttonsY);
    frame(); // answers the button
    const std::string saving = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saving, "Rebuilt " + data.file("shaders/parallax.vert") + " + " + fileName + "\nSaved " + fileName + "\n");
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

// A stray character at the start of a line in the middle of a file: that
// line, and no other, is marked beside its number. Revert then brings the
// file's text back into the field, built again, and nothing is marked.
TEST_F(ShaderEditorTest, AnErrorIsMarkedOnItsOwnLineAndRevertBringsTheFileBack)
{
    const std::string fileName = data.file("shaders/texture.frag");
    const std::string original = readFile(fileName);
    const int errorLine = int(std::count(original.begin(), original.end(), '\n')) / 2;
    open("texture.frag");
    clickAt(editorPlaces::textX, editorPlaces::textY);
    ASSERT_TRUE(app->panels()->takeKeyboard()) << "the click did not open the text";
    frame(0.0f, withCtrl(GLFW_KEY_HOME));
    frame(0.0f, taps(GLFW_KEY_DOWN, errorLine - 1));
    frame(0.0f, typed("$ "));
    frame(0.0f, withCtrl(GLFW_KEY_ENTER));
    const std::vector<unsigned char> marked = framePicture();
    ASSERT_FALSE(editor().shownMessages().empty()) << "the stray character built";
    for (const CompilerMessage& message : editor().shownMessages())
        EXPECT_EQ(message.line, errorLine) << message.text;
    const std::pair<int, int> lineRows(int(editorPlaces::lineTop(errorLine)),
                                       int(editorPlaces::lineTop(errorLine + 1)) - 1);
    EXPECT_EQ(markedRows(marked), lineRows) << "line " << errorLine << " is not the line marked";

    testing::internal::CaptureStderr();
    clickAt(editorPlaces::revertX, editorPlaces::buttonsY);
    const std::vector<unsigned char> reverted = framePicture();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Rebuilt " + data.file("shaders/texture.vert") + " + " + fileName), std::string::npos)
        << said;
    const std::string shown = editor().editedText();
    EXPECT_TRUE(shown == original) << "Revert kept the text typed: line " << errorLine << " reads "
                                   << firstLines(shown, errorLine).substr(firstLines(shown, errorLine - 1).size());
    EXPECT_EQ(markedRows(reverted), std::make_pair(-1, -1)) << "the file's text, which builds, is marked";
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
    EXPECT_EQ(scene().texts.applied("parallax.frag"), nullptr) << "a plain Enter applied the text";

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

// Nothing the editor holds is lost: the text left in a file comes back when
// the file is opened again; a file with a NUL byte is refused in words, and
// Save leaves it whole; two buttons clicked within one frame both act; a
// save that fails says why, in words that wrap in the panel; and Esc while
// a text would be lost (not applied, or applied but not saved) says so, and
// quits only when it comes again.
TEST_F(ShaderEditorTest, NothingTheEditorHoldsIsLost)
{
    open("parallax.frag");
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, withCtrl(GLFW_KEY_HOME));
    frame(0.0f, inOneFrame({keysTyping("// left here"), tap(GLFW_KEY_ENTER)}));
    const std::string edited = editor().editedText();
    ASSERT_EQ(firstLines(edited, 1), "// left here\n");

    choose("texture.frag");
    EXPECT_EQ(editor().openFile(), "texture.frag");
    EXPECT_TRUE(editor().editedText() == readFile(data.file("shaders/texture.frag")));
    choose("parallax.frag");
    EXPECT_EQ(editor().openFile(), "parallax.frag");
    EXPECT_TRUE(editor().editedText() == edited) << "the text left in parallax.frag is lost: it begins "
                                                 << firstLines(editor().editedText(), 1);

    // A NUL byte in depthView.frag: not opened, and Save saves the text shown.
    using namespace std::string_literals;
    const std::string withNul = "// a NUL byte: \0, and more\n"s + readFile(data.file("shaders/depthView.frag"));
    data.write("shaders/depthView.frag", withNul);
    frame(); // the watch builds it
    choose("depthView.frag");
    EXPECT_EQ(editor().openFile(), "parallax.frag") << "the file with a NUL byte was opened";
    EXPECT_EQ(editor().shownStatus(), "depthView.frag holds a NUL byte (byte 16), which the editor cannot show: it is "
                                      "not opened, and the file is left as it is");
    // Save, then Apply, clicked within one frame: each acts, in turn. Save
    // builds the text shown, Apply builds it again, and the frame drawn
    // with it writes it.
    const std::string saveThenApply =
        stderrOf(inOneFrame({clickEvents(editorPlaces::saveX, editorPlaces::buttonsY),
                             clickEvents(editorPlaces::applyX, editorPlaces::buttonsY),
                             {InputEvent::cursorMove(editorPlaces::textX, editorPlaces::textY)}}));
    frame();
    EXPECT_TRUE(readFile(data.file("shaders/depthView.frag")) == withNul) << "the file with a NUL byte was cut";
    EXPECT_TRUE(readFile(data.file("shaders/parallax.frag")) == edited) << "Save did not save the text shown";
    const std::string rebuilt =
        "Rebuilt " + data.file("shaders/parallax.vert") + " + " + data.file("shaders/parallax.frag") + "\n";
    EXPECT_EQ(saveThenApply, rebuilt + rebuilt + "Saved " + data.file("shaders/parallax.frag") + "\n")
        << "Save and Apply, clicked in one frame, did not both act, in turn";

    // A line typed, then Save and Revert clicked within one frame: Revert
    // takes the saved text's place before any frame draws it, so nothing is
    // written.
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, withCtrl(GLFW_KEY_HOME));
    frame(0.0f, inOneFrame({keysTyping("// reverted"), tap(GLFW_KEY_ENTER)}));
    frame(0.0f, inOneFrame({clickEvents(editorPlaces::saveX, editorPlaces::buttonsY),
                            clickEvents(editorPlaces::revertX, editorPlaces::buttonsY),
                            {InputEvent::cursorMove(editorPlaces::textX, editorPlaces::textY)}}));
    EXPECT_TRUE(readFile(data.file("shaders/parallax.frag")) == edited) << "a text no frame drew was saved";
    EXPECT_EQ(editor().shownStatus(), "Not saved: parallax.frag changed before a frame was drawn with it; Save again");

    // Another line, applied, and a save of it into a folder that cannot be
    // written; then a file that cannot be read is chosen.
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, withCtrl(GLFW_KEY_HOME));
    frame(0.0f, inOneFrame({keysTyping("// not saved"), tap(GLFW_KEY_ENTER), withCtrl(GLFW_KEY_ENTER)}));
    const std::string texture = data.file("shaders/texture.frag");
    const fs::perms readable = fs::status(texture).permissions();
    fs::permissions(texture, fs::perms::none);
    std::string failure;
    std::string cannotRead;
    testing::internal::CaptureStderr();
    {
        const UnwritableFolder readOnly(data.file("shaders"));
        clickAt(editorPlaces::saveX, editorPlaces::buttonsY);
        frame();
        failure = editor().shownStatus();
        choose("texture.frag");
        cannotRead = editor().shownStatus();
    }
    fs::permissions(texture, readable);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cannotRead, texture + " cannot be read: Permission denied");
    EXPECT_EQ(editor().openFile(), "parallax.frag");
    EXPECT_EQ(failure, "Couldn't save " + data.file("shaders/parallax.frag") + ": Permission denied");
    EXPECT_NE(said.find(failure + "\n"), std::string::npos) << said;
    EXPECT_GT(failureTextHeight(framePicture()), 40) << "the failure is not wrapped in the panel";
    EXPECT_TRUE(readFile(data.file("shaders/parallax.frag")) == edited);
    EXPECT_EQ(firstLines(editor().editedText(), 2), "// not saved\n// left here\n");

    // Esc outside the text: a word first, then the next Esc quits; any
    // other key between takes the word back. The text applied whose save
    // failed is named, as is one typed into another file and not applied.
    choose("bloom.fs");
    clickAt(editorPlaces::textX, editorPlaces::textY);
    frame(0.0f, inOneFrame({keysTyping("// typed, not applied"), tap(GLFW_KEY_ENTER)}));
    frame(0.0f, tap(GLFW_KEY_ESCAPE)); // leaves the text
    const std::string warning = "bloom.fs and parallax.frag have changes not saved: Esc again quits";
    EXPECT_FALSE(frame(0.0f, tap(GLFW_KEY_ESCAPE)).quit) << "Esc quit with texts not saved";
    EXPECT_EQ(app->panels()->quitWarning(), warning);
    frame(0.0f, tap(GLFW_KEY_F1));
    EXPECT_EQ(app->panels()->quitWarning(), "");
    EXPECT_FALSE(frame(0.0f, tap(GLFW_KEY_ESCAPE)).quit) << "Esc quit after another key";
    EXPECT_EQ(app->panels()->quitWarning(), warning);
    EXPECT_TRUE(frame(0.0f, tap(GLFW_KEY_ESCAPE)).quit) << "the second Esc did not quit";
}

} // namespace

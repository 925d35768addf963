// The shader editor (F7) worked as a person works it, on the real panels and
// the real scene with a copy of the data of its own: a file opened, its text
// changed and applied, the demo's keys and Esc inside the text, a text that
// does not build, a save and a save from outside. Frame steps of 0 keep
// the crates still, so only the programs change the picture.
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

    // The picture beside the editor, which covers the window's left half.
    std::vector<unsigned char> besideTheEditor() const { return pictureRect(700, 480, 560, 460); }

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

} // namespace

// A person's events through the program's frame, on the real panels and the
// real scene: the panels keep what they want when it comes, the demo gets
// the rest, and no motion is lost when the cursor jumps. Frame steps of 0
// keep the crates still, so only the events change the picture.
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app_on_a_window.h"
#include "camera/camera.h"
#include "settings/setting_fields.h"
#include "startup/command_line.h"
#include "support/temp_dir.h"

namespace {

// The settings panel's controls (see AppOnAWindow), and beside the panel, over the scene.
constexpr double sliderX = panelSliderX;
constexpr double resetX = 698.0;
const double fogStartY = panelRowY(0);
const double fogEndY = panelRowY(1);
const double resetY = panelRowY(std::size(settingFields));
constexpr double besideX = 300.0;
constexpr double besideY = 500.0;

std::vector<InputEvent> clickAt(double x, double y, int mods = 0)
{
    return {InputEvent::cursorMove(x, y), InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, mods),
            InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, mods)};
}

class AppInputTest : public AppOnAWindow {
protected:
    void SetUp() override
    {
        AppHost host;
        host.panels = true;
        host.liveInput = true;
        // R records to a file of the test's own, never into the repository.
        testing::internal::CaptureStderr(); // that the file is not there yet
        makeApp(Settings{}, host, "", InputController(recordings.file("demo.txt")));
        testing::internal::GetCapturedStderr();
        ASSERT_FALSE(HasFatalFailure());
        frame(); // the first look takes the cursor's place as its reference
    }

    // F6, and the frames Dear ImGui takes to place a new panel; the cursor
    // captured or free, as the frame asked of its host.
    std::optional<bool> switchSettingsPanel()
    {
        const std::optional<bool> captureCursor = frame(0.0f, tap(GLFW_KEY_F6)).captureCursor;
        frame();
        frame();
        return captureCursor;
    }

    const Settings& settings() const { return app->settings(); }

    TempDir recordings;
};

// Ctrl+click on a slider opens its text field. With the pointer on the panel
// Left Ctrl is the panel's and flies nothing; while the field is edited, R
// records nothing, W flies nothing and Esc cancels the edit instead of
// quitting. Then the keys are the demo's again; beside the panel they fly.
TEST_F(AppInputTest, KeysTypedIntoAFieldStayWithThePanel)
{
    EXPECT_EQ(switchSettingsPanel(), std::optional<bool>(false));
    const Settings before = settings();
    const glm::vec3 position = camera().position;

    std::vector<InputEvent> ctrlClick = {InputEvent::cursorMove(sliderX, fogStartY),
                                         InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL)};
    frame(0.5f, ctrlClick);
    frame(0.5f, clickAt(sliderX, fogStartY, GLFW_MOD_CONTROL));
    frame(0.5f); // Left Ctrl still down
    ASSERT_TRUE(app->panels()->takeKeyboard()) << "Ctrl+click opened no field";
    frame(0.5f, {InputEvent::cursorMove(besideX, besideY)}); // the field open, the pointer away
    frame(0.0f, {InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE)});
    EXPECT_EQ(camera().position, position) << "Left Ctrl flew";

    testing::internal::CaptureStderr();
    frame(0.1f, {InputEvent::key(GLFW_KEY_R, GLFW_PRESS), InputEvent::typed('r'),
                 InputEvent::key(GLFW_KEY_R, GLFW_RELEASE)});
    frame(0.1f, tap(GLFW_KEY_W));
    EXPECT_FALSE(app->controller().demo().recording());
    EXPECT_EQ(camera().position, position) << "W flew while the field was edited";
    EXPECT_FALSE(frame(0.0f, tap(GLFW_KEY_ESCAPE)).quit) << "Esc quit instead of cancelling the edit";
    frame();
    EXPECT_FALSE(app->panels()->takeKeyboard()) << "Esc did not end the edit";
    EXPECT_EQ(settings().fogStart, before.fogStart);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // The field closed, the same keys act again, and fly beside the panel.
    frame(0.1f, tap(GLFW_KEY_W));
    EXPECT_NE(camera().position, position) << "W beside the panel flew nothing";
    testing::internal::CaptureStderr();
    frame(0.0f, tap(GLFW_KEY_R));
    EXPECT_TRUE(app->controller().demo().recording());
    frame(0.0f, tap(GLFW_KEY_R));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(frame(0.0f, tap(GLFW_KEY_ESCAPE)).quit);
}

// A modifier counts for a click in the frame the click comes, whenever in
// that frame the modifier goes up: at a few frames a second a quick Ctrl+click
// often lets Ctrl go in the same frame as the click, and was a plain click
// that moved the slider to the pointer.
TEST_F(AppInputTest, ACtrlLetGoInTheFrameOfItsClickStillOpensTheField)
{
    switchSettingsPanel();
    const float fogStart = settings().fogStart;
    frame(0.0f, {InputEvent::cursorMove(sliderX, fogStartY),
                 InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS, GLFW_MOD_CONTROL)});
    std::vector<InputEvent> clickThenLetGo = clickAt(sliderX, fogStartY, GLFW_MOD_CONTROL);
    clickThenLetGo.push_back(InputEvent::key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE));
    frame(0.0f, clickThenLetGo);
    frame();
    EXPECT_TRUE(app->panels()->takeKeyboard()) << "the Ctrl+click was taken for a plain click";
    EXPECT_EQ(settings().fogStart, fogStart);
}

// Whether a click is the panel's is decided where the pointer is when the
// click comes, even in the frame the pointer gets there; motion over the
// free cursor turns nothing. A click beside the panel moves the lamp.
TEST_F(AppInputTest, AClickOnThePanelWorksItAndOneBesideItMovesTheLamp)
{
    switchSettingsPanel();
    const glm::vec3 lamp = settings().lampPos;
    const float yaw = camera().yaw;
    std::vector<InputEvent> sweep = {InputEvent::cursorMove(besideX, besideY)};
    for (const InputEvent& event : clickAt(sliderX, fogEndY))
        sweep.push_back(event);
    frame(0.0f, sweep);
    frame();
    EXPECT_EQ(settings().lampPos, lamp) << "a click on the panel moved the lamp";
    EXPECT_NE(settings().fogEnd, Settings{}.fogEnd) << "the click did not reach the slider";
    EXPECT_EQ(camera().yaw, yaw) << "the free cursor turned the camera";

    // Straight from the panel to the scene, clicking there in the same frame.
    std::vector<InputEvent> away = {InputEvent::cursorMove(sliderX, fogEndY)};
    for (const InputEvent& event : clickAt(besideX, besideY))
        away.push_back(event);
    frame(0.0f, away);
    EXPECT_EQ(settings().lampPos, camera().position);

    // With the panel hidden, every left press moves it; no other button does.
    switchSettingsPanel();
    frame(0.5f, tap(GLFW_KEY_D));
    frame(0.0f, {InputEvent::mouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS),
                 InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE)});
    EXPECT_NE(settings().lampPos, camera().position);
    frame(0.0f, {InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS)});
    EXPECT_EQ(settings().lampPos, camera().position);
}

// Reset puts back every value the panel shows, and with them the first picture.
TEST_F(AppInputTest, ResetBringsTheFirstPictureBack)
{
    switchSettingsPanel();
    const std::vector<unsigned char> first = framePicture();
    frame(0.0f, clickAt(sliderX, fogEndY));
    frame();
    frame(0.0f, clickAt(sliderX + 120.0, fogStartY));
    const std::vector<unsigned char> changed = framePicture();
    EXPECT_FALSE(changed == first) << "the sliders changed nothing";

    frame(0.0f, clickAt(resetX, resetY));
    frame(); // a button acts as it is let go, which Dear ImGui sees a frame after the press
    EXPECT_EQ(settings().fogStart, Settings{}.fogStart);
    EXPECT_EQ(settings().fogEnd, Settings{}.fogEnd);
    frame(0.0f, {InputEvent::cursorMove(besideX, besideY)}); // off the button, which shows where the pointer is
    EXPECT_TRUE(framePicture() == first) << "Reset did not bring the first picture back";
}

// A value away from the program's own for each field of the settings table,
// by its name, as --set gives it.
const std::map<std::string, std::string> awayFromTheDefaults = {
    {"fogStart", "fogStart=2"},
    {"fogEnd", "fogEnd=8"},
    {"parallaxStr", "parallaxStr=0.15"},
    {"exposure", "exposure=2.5"},
    {"bloomStrength", "bloomStrength=5"},
    {"lampPos", "lampPos=2,-1,-2"},
    {"sunPos", "sunPos=3,4,-1"},
    {"spinSpeed", "spinSpeed=-8"},
    {"renderScale", "renderScale=0.5"},
    {"frameTarget", "frameTarget=100"},
    {"bloom", "bloom=1"},
    {"wireframe", "wireframe=1"},
};

bool holdsTheDefault(const Settings& settings, const SettingField& field)
{
    const Settings defaults;
    return std::visit([&](auto member) { return settings.*member == defaults.*member; }, field.value);
}

// The program started with every value of the settings table away from its own.
class SettingsResetTest : public AppInputTest {
protected:
    void SetUp() override
    {
        Settings settings;
        for (const auto& [name, assignment] : awayFromTheDefaults)
            ASSERT_EQ(assignSetting(settings, assignment), "");
        AppHost host;
        host.panels = true;
        host.liveInput = true;
        makeApp(settings, host);
        ASSERT_FALSE(HasFatalFailure());
        frame();
    }
};

TEST_F(SettingsResetTest, ResetPutsBackEveryValueOfTheSettingsTable)
{
    for (const SettingField& field : settingFields) {
        ASSERT_EQ(awayFromTheDefaults.count(field.name), 1u) << "no case for " << field.name;
        EXPECT_FALSE(holdsTheDefault(settings(), field)) << field.name << " started at the program's own value";
    }
    switchSettingsPanel();
    frame(0.0f, clickAt(resetX, resetY));
    frame(); // the button acts as it is let go
    for (const SettingField& field : settingFields)
        EXPECT_TRUE(holdsTheDefault(settings(), field)) << "Reset left " << field.name << " as it was";
}

// Captured again after the panel, the cursor is where the free one was: the
// host says so, and the very first motion after it turns the camera.
TEST_F(AppInputTest, TheFirstMotionAfterTheCursorIsCapturedAgainTurnsTheCamera)
{
    frame(0.0f, {InputEvent::cursorMove(640.0, 480.0)});
    switchSettingsPanel();
    frame(0.0f, {InputEvent::cursorMove(900.0, 100.0), InputEvent::cursorMove(950.0, 120.0)});
    const float yaw = camera().yaw;
    const float pitch = camera().pitch;
    ASSERT_EQ(frame(0.0f, tap(GLFW_KEY_F6)).captureCursor, std::optional<bool>(true));
    frame(0.0f, {InputEvent::cursorJump(950.0, 120.0), InputEvent::cursorMove(960.0, 120.0)});
    EXPECT_FLOAT_EQ(camera().yaw, yaw + 1.0f);
    EXPECT_FLOAT_EQ(camera().pitch, pitch);
}

// Events act in the order they came: a motion that comes after the F6 that
// closes the panel, in the same frame, turns the camera by its own move, not
// by everything the free cursor did meanwhile.
TEST_F(AppInputTest, AMotionAfterTheKeyThatClosesThePanelTurnsTheCameraInThatFrame)
{
    frame(0.0f, {InputEvent::cursorMove(640.0, 480.0)});
    switchSettingsPanel();
    frame(0.0f, {InputEvent::cursorMove(900.0, 100.0), InputEvent::cursorMove(950.0, 120.0)});
    const float yaw = camera().yaw;
    const float pitch = camera().pitch;
    std::vector<InputEvent> events = tap(GLFW_KEY_F6);
    events.push_back(InputEvent::cursorMove(970.0, 100.0));
    EXPECT_EQ(frame(0.0f, events).captureCursor, std::optional<bool>(true));
    EXPECT_FLOAT_EQ(camera().yaw, yaw + 2.0f);
    EXPECT_FLOAT_EQ(camera().pitch, pitch + 2.0f);

    // And a motion before the F6 that opens it is the camera's too.
    const float yawBefore = camera().yaw;
    events = {InputEvent::cursorMove(980.0, 100.0)};
    for (const InputEvent& event : tap(GLFW_KEY_F6))
        events.push_back(event);
    events.push_back(InputEvent::cursorMove(1200.0, 100.0));
    frame(0.0f, events);
    frame(0.0f, {InputEvent::cursorMove(1250.0, 300.0)});
    EXPECT_FLOAT_EQ(camera().yaw, yawBefore + 1.0f);
}

// A key's held state follows every press and release: W pressed while a
// slider is dragged flies nothing then, but flies once the drag is over and
// the pointer off the panel, without being pressed again.
TEST_F(AppInputTest, AKeyHeldThroughASliderDragFliesOnceTheDragEnds)
{
    switchSettingsPanel();
    frame(0.0f, {InputEvent::cursorMove(sliderX, fogEndY),
                 InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS)});
    frame();
    ASSERT_TRUE(app->panels()->takeKeyboard()) << "the slider is not held";
    const glm::vec3 position = camera().position;
    frame(0.1f, {InputEvent::key(GLFW_KEY_W, GLFW_PRESS), InputEvent::cursorMove(sliderX + 40.0, fogEndY)});
    frame(0.1f, {InputEvent::mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE)});
    EXPECT_EQ(camera().position, position) << "W flew during the drag";
    frame(0.1f, {InputEvent::cursorMove(besideX, besideY)});
    frame(0.1f);
    EXPECT_NE(camera().position, position) << "W, held since the drag, flies nothing";
    frame(0.1f, {InputEvent::key(GLFW_KEY_W, GLFW_RELEASE)});
    const glm::vec3 released = camera().position;
    frame(0.1f);
    EXPECT_EQ(camera().position, released);
}

} // namespace

namespace {

// The words of a command line, as a shell splits one without quotes.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The view found by flying and looking about, shared by the settings panel's
// button as a command line: started with that command line, the program
// shows the very same picture.
TEST_F(AppInputTest, ThePanelsCommandLineStartsTheProgramOnTheSameViewAndLook)
{
    Settings still;
    still.spinSpeed = 0.0f;
    AppHost host;
    host.panels = true;
    host.liveInput = true;
    makeApp(still, host);
    frame();
    frame(0.3f, tap(GLFW_KEY_W));
    frame(0.2f, {InputEvent::cursorMove(150.0, -80.0)});
    frame(0.2f, tap(GLFW_KEY_SPACE));
    const std::vector<unsigned char> found = framePicture();

    // The button lies under the command line, whose lines wrap: each place
    // below Reset in turn, until one shares.
    switchSettingsPanel();
    std::optional<std::string> shared;
    for (double y = resetY + 60.0; y < resetY + 260.0 && !shared; y += 20.0)
        shared = frame(0.0f, clickAt(resetX, y)).shareCommandLine; // a button acts in the frame it is let go
    ASSERT_TRUE(shared.has_value()) << "no button shared the command line";
    EXPECT_EQ(shared->rfind("--camera ", 0), 0u) << *shared;
    switchSettingsPanel();
    EXPECT_TRUE(framePicture() == found) << "the panel's clicks changed the view";

    std::vector<std::string> words = wordsOf(*shared);
    words.insert(words.begin(), "zidevev");
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const ParsedCommandLine started = parseCommandLine(int(argv.size()), argv.data());
    ASSERT_TRUE(started.options.has_value()) << started.error;
    delete app;
    app = new App("", started.options->settings, InputController::withoutDemoFile(), AppHost{},
                  started.options->camera);
    EXPECT_TRUE(framePicture() == found) << "started with " << *shared;
}

} // namespace

// The app's side of a demo file found at start-up and of a recording at the
// program's end: a notice says the demo plays until P gives the camera
// back, and the app's end saves a recording under way as R does.
#include <gtest/gtest.h>

#include "app_on_a_window.h"
#include "support/temp_dir.h"

namespace {

class StartupDemoTest : public AppOnAWindow {
protected:
    void SetUp() override {}

    // The bottom-left corner of the picture, where the notice goes.
    std::vector<unsigned char> noticeCorner() const { return pictureRect(0, windowHeight - 60, 400, 60); }
};

TEST_F(StartupDemoTest, ANoticeSaysTheDemoPlaysUntilPAndTheAppsEndSavesARecordingAsRDoes)
{
    TempDir dir;
    // Samples with no motion: the view stays in the first view throughout.
    const std::string demo = dir.write("demo.txt", "0.100000 0 0\n0.200000 0 0\n");
    AppHost host;
    host.liveInput = true;
    host.panels = true;
    testing::internal::CaptureStderr();
    makeApp(Settings{}, host, "", InputController(demo));
    ASSERT_FALSE(HasFatalFailure());
    frame();
    frame(); // Dear ImGui measures the notice in its first frame and draws it in the next
    EXPECT_EQ(app->panels()->demoNotice, "Playing " + demo + ": P gives you the camera");
    const std::vector<unsigned char> withNotice = noticeCorner();

    frame(0.0f, tap(GLFW_KEY_P));
    frame();
    EXPECT_EQ(app->panels()->demoNotice, "");
    EXPECT_NE(noticeCorner(), withNotice) << "the notice stayed after P";

    frame(0.1f, tap(GLFW_KEY_R));
    frame(0.1f, {InputEvent::cursorMove(40.0, 0.0)});
    const std::string beforeTheEnd = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app->end().savedRecording, std::optional<std::string>(demo));
    EXPECT_EQ(app->end().savedRecording, std::nullopt); // saved once
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "stopped recording\n");
    EXPECT_NE(beforeTheEnd.find("Playback stopped\nrecording...\n"), std::string::npos) << beforeTheEnd;
    EXPECT_EQ(readFile(demo), "0.100000 0 0\n0.200000 40 0\n");
}

} // namespace

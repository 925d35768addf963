// The figures panel in the program's frame, on the real start-up: hidden, it
// issues no query and draws nothing; shown, it times every pass two frames
// late and draws over the frame.
#include <gtest/gtest.h>

#include "app_on_a_window.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

class FiguresPanelTest : public AppOnAWindow {
protected:
    void SetUp() override
    {
        AppHost host;
        host.panels = true;
        host.watchShaders = true;
        copyProgramData(data.path());
        makeApp(Settings{}, host, data.path());
        ASSERT_FALSE(HasFatalFailure());
        // Errors are collected from here on, not printed.
        glDebugMessageCallback(recordError, &errors);
    }

    static void GLAPIENTRY recordError(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                                       const void* user)
    {
        if (type == GL_DEBUG_TYPE_ERROR)
            static_cast<std::vector<std::string>*>(const_cast<void*>(user))->push_back(message);
    }

    // One frame as the program runs it, with these events, finished on
    // the GPU; the top-left corner of the picture, where the panel goes.
    // F1 first when the panel is to change.
    std::vector<unsigned char> cornerFrame(std::vector<InputEvent> events = {})
    {
        if (app->panels()->figuresShown != shown)
            events.insert(events.begin(), {InputEvent::key(GLFW_KEY_F1, GLFW_PRESS),
                                           InputEvent::key(GLFW_KEY_F1, GLFW_RELEASE)});
        frame(0.1f, events);
        glFinish();
        return pictureRect(0, 0, 200, 200);
    }

    // A frame inside a time query of the test's own: a query the frame began
    // itself would be a second one on the same target, which GL refuses.
    std::vector<unsigned char> frameInsideAQuery()
    {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_TIME_ELAPSED, query);
        std::vector<unsigned char> corner = cornerFrame();
        glEndQuery(GL_TIME_ELAPSED);
        glDeleteQueries(1, &query);
        return corner;
    }

    const FiguresPanel& figures() const { return app->panels()->figures; }

    bool shown = false;
    std::vector<std::string> errors;
    TempDir data;
};

TEST_F(FiguresPanelTest, HiddenItIssuesNoQueryAndLeavesThePictureAlone)
{
    const std::vector<unsigned char> plain = frameInsideAQuery();
    EXPECT_TRUE(errors.empty()) << errors.front();

    shown = true;
    for (int i = 0; i < 3; ++i)
        cornerFrame();
    const std::vector<unsigned char> withPanel = cornerFrame();
    EXPECT_NE(withPanel, plain);

    shown = false;
    const std::vector<unsigned char> hiddenAgain = frameInsideAQuery();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(hiddenAgain, plain);
    EXPECT_TRUE(figures().passMs.empty());
}

TEST_F(FiguresPanelTest, ShownItTimesEveryPassThatRunsTwoFramesLate)
{
    shown = true;
    cornerFrame();
    cornerFrame();
    EXPECT_TRUE(figures().passMs.empty()); // nothing is read before its time
    cornerFrame();
    EXPECT_EQ(figures().passMs.size(), 4u); // no blur with bloom off
    EXPECT_EQ(figures().passMs.count(FramePass::Blur), 0u);

    cornerFrame(tap(GLFW_KEY_F4));
    cornerFrame();
    EXPECT_EQ(figures().passMs.count(FramePass::Blur), 0u); // still the frames before bloom
    cornerFrame();
    ASSERT_EQ(figures().passMs.size(), 5u);
    for (const auto& [pass, ms] : figures().passMs)
        EXPECT_GT(ms, 0.0) << int(pass);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The other panels draw on the same layer: the settings (which the mouse
// works only while they show), a view's name and a notice, each in its own
// corner, and nothing of them stays once they are gone.
TEST_F(FiguresPanelTest, TheSettingsAViewsNameAndANoticeDrawInTheirCornersAndGo)
{
    const auto corner = [this](int x, int y) { return pictureRect(x, y, 200, 60); };
    const int top = 0;
    const int bottom = windowHeight - 60;
    cornerFrame();
    const std::vector<unsigned char> plainTopRight = corner(windowWidth - 200, top);
    const std::vector<unsigned char> plainBottomLeft = corner(0, bottom);
    const std::vector<unsigned char> plainBottomRight = corner(windowWidth - 200, bottom);

    // A shader file that does not build puts up the notice.
    const std::string good = readFile(data.file("shaders/texture.frag"));
    data.write("shaders/texture.frag", "#version 430 core\nvoid main( {\n");
    testing::internal::CaptureStderr();
    cornerFrame(tap(GLFW_KEY_F6));
    cornerFrame(); // Dear ImGui measures a new panel in its first frame and draws it in the next
    EXPECT_NE(corner(windowWidth - 200, top), plainTopRight) << "no settings panel";
    EXPECT_NE(corner(0, bottom), plainBottomLeft) << "no notice";
    errors.clear(); // the driver's own word on the broken file
    data.write("shaders/texture.frag", good);
    cornerFrame(tap(GLFW_KEY_F6));
    cornerFrame(keysFor(FrameView::Depth, false));
    cornerFrame();
    const std::vector<unsigned char> depthBottomRight = corner(windowWidth - 200, bottom);
    cornerFrame(keysFor(FrameView::Picture, false));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(corner(windowWidth - 200, top), plainTopRight);
    EXPECT_EQ(corner(0, bottom), plainBottomLeft);
    EXPECT_EQ(corner(windowWidth - 200, bottom), plainBottomRight);
    EXPECT_NE(depthBottomRight, plainBottomRight) << "no depth view with its name";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace

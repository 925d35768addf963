// The figures panel in the program's frame, on the real start-up: hidden, it
// issues no query and draws nothing; shown, it times every pass two frames
// late and draws over the frame.
#include <gtest/gtest.h>

#include "app/demo_main.h"
#include "app/scene.h"
#include "app/window.h"
#include "input/input_controller.h"
#include "panels/panels.h"
#include "support/gl_context.h"

namespace {

class FiguresPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = createWindow();
        ASSERT_NE(window, nullptr);
        // Errors are collected from here on, not printed.
        glDebugMessageCallback(recordError, &errors);
        scene = new Scene();
        panels = new Panels(window);
        input = new InputController();
        input->playing = false; // the camera stays in its first view
    }

    void TearDown() override
    {
        if (scene != nullptr) {
            panels->figures.show(false, scene->runPass);
            panels->shutdown();
            scene->models.deleteAll();
            glfwTerminate();
            delete scene;
        }
        delete panels;
        delete input;
    }

    static void GLAPIENTRY recordError(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                                       const void* user)
    {
        if (type == GL_DEBUG_TYPE_ERROR)
            static_cast<std::vector<std::string>*>(const_cast<void*>(user))->push_back(message);
    }

    // One frame as the program runs it, up to the swap, finished on the GPU;
    // the top-left corner of the window, where the panel goes.
    std::vector<unsigned char> frame()
    {
        input->figuresShown = shown;
        panels->figures.show(shown, scene->runPass);
        scene->renderFrame(0.0f, input->bloomEnabled);
        if (panels->anyShown(*input, scene->frameView))
            runFramePass(scene->runPass, FramePass::Panels,
                         [&] { panels->draw(*input, scene->settings, scene->frameView); });
        panels->figures.finishFrame(0.1f);
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        return readPixelsRgba(0, windowHeight - 200, 200, 200);
    }

    // A frame inside a time query of the test's own: a query the frame began
    // itself would be a second one on the same target, which GL refuses.
    std::vector<unsigned char> frameInsideAQuery()
    {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_TIME_ELAPSED, query);
        std::vector<unsigned char> corner = frame();
        glEndQuery(GL_TIME_ELAPSED);
        glDeleteQueries(1, &query);
        return corner;
    }

    GLFWwindow* window = nullptr;
    Scene* scene = nullptr;
    InputController* input = nullptr;
    Panels* panels = nullptr;
    bool shown = false;
    std::vector<std::string> errors;
};

TEST_F(FiguresPanelTest, HiddenItIssuesNoQueryAndLeavesThePictureAlone)
{
    const std::vector<unsigned char> plain = frameInsideAQuery();
    EXPECT_TRUE(errors.empty()) << errors.front();

    shown = true;
    for (int i = 0; i < 3; ++i)
        frame();
    const std::vector<unsigned char> withPanel = frame();
    EXPECT_NE(withPanel, plain);

    shown = false;
    const std::vector<unsigned char> hiddenAgain = frameInsideAQuery();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(hiddenAgain, plain);
    EXPECT_TRUE(panels->figures.passMs.empty());
}

TEST_F(FiguresPanelTest, ShownItTimesEveryPassThatRunsTwoFramesLate)
{
    shown = true;
    frame();
    frame();
    EXPECT_TRUE(panels->figures.passMs.empty()); // nothing is read before its time
    frame();
    EXPECT_EQ(panels->figures.passMs.size(), 4u); // no blur with bloom off
    EXPECT_EQ(panels->figures.passMs.count(FramePass::Blur), 0u);

    input->bloomEnabled = true;
    frame();
    frame();
    EXPECT_EQ(panels->figures.passMs.count(FramePass::Blur), 0u); // still the frames before bloom
    frame();
    ASSERT_EQ(panels->figures.passMs.size(), 5u);
    for (const auto& [pass, ms] : panels->figures.passMs)
        EXPECT_GT(ms, 0.0) << int(pass);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The other panels draw on the same layer: the settings (which the mouse
// works only while they show), a view's name and a notice, each in its own
// corner, and nothing of them stays once they are gone.
TEST_F(FiguresPanelTest, TheSettingsAViewsNameAndANoticeDrawInTheirCornersAndGo)
{
    const auto corner = [](int x, int y) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        return readPixelsRgba(x, y, 200, 60);
    };
    const int top = windowHeight - 60;
    frame();
    const std::vector<unsigned char> plainTopRight = corner(windowWidth - 200, top);
    const std::vector<unsigned char> plainBottomLeft = corner(0, 0);
    const std::vector<unsigned char> plainBottomRight = corner(windowWidth - 200, 0);

    input->settingsShown = true;
    panels->notice = "texture.vert + texture.frag did not build";
    frame(); // Dear ImGui measures a new panel in its first frame and draws it in the next
    frame();
    EXPECT_NE(corner(windowWidth - 200, top), plainTopRight) << "no settings panel";
    EXPECT_NE(corner(0, 0), plainBottomLeft) << "no notice";
    input->settingsShown = false;
    panels->notice.clear();
    scene->frameView = FrameView::Depth;
    frame();
    frame();
    const std::vector<unsigned char> depthBottomRight = corner(windowWidth - 200, 0);
    scene->frameView = FrameView::Picture;
    frame();
    EXPECT_EQ(corner(windowWidth - 200, top), plainTopRight);
    EXPECT_EQ(corner(0, 0), plainBottomLeft);
    EXPECT_EQ(corner(windowWidth - 200, 0), plainBottomRight);
    EXPECT_NE(depthBottomRight, plainBottomRight) << "no depth view with its name";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace

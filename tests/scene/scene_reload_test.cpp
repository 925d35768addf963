// The scene's programs built again from their files while the program runs,
// on the real start-up with a copy of the data of its own: a file saved
// into the watched folder, or F5.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture/screenshot.h"
#include "app_on_a_window.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace {

class SceneReloadTest : public AppOnAWindow {
protected:
    void SetUp() override
    {
        copyProgramData(data.path());
        startApp();
    }

    // Bloom on, so that every program draws; the shader folder watched, no
    // panels (whose notice would cover part of the picture).
    void startApp()
    {
        Settings bloom;
        bloom.bloom = true;
        AppHost host;
        host.watchShaders = true;
        makeApp(bloom, host, data.path());
    }

    // What standard error said in the frame after the files were saved.
    std::string frameAfterSaving(const std::map<std::string, std::string>& files)
    {
        for (const auto& [name, text] : files)
            data.write("shaders/" + name, text);
        return errorOf([&] { frame(); });
    }

    std::string shaderText(const std::string& name) { return readFile(data.file("shaders/" + name)); }

    // The program the bloom's blur draws with, which it leaves bound; 0
    // when it draws nothing.
    GLuint programTheBlurDrawsWith()
    {
        glUseProgram(0);
        scene().blurBrightPart();
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        return GLuint(program);
    }

    std::vector<GLuint> programNames()
    {
        return {scene().baseShader.programId, scene().textureShader.programId, scene().bloomShader.programId,
                scene().parallaxShader.programId, scene().depthShader.programId};
    }

    // What standard error said while `work` ran.
    template <typename Work>
    std::string errorOf(Work work)
    {
        testing::internal::CaptureStderr();
        work();
        return testing::internal::GetCapturedStderr();
    }

    TempDir data;
};

// Only the programs made from a saved file are built again. Rebuilt programs
// must get their texture units and fixed values again, and the bloom must
// blur with the blur program's new one, or the picture changes.
TEST_F(SceneReloadTest, EveryProgramBuiltAgainDrawsTheSamePictureAndLeavesNoOldProgramBehind)
{
    const std::vector<unsigned char> before = framePicture();
    std::vector<GLuint> names = programNames();
    const std::string saved = frameAfterSaving(
        {{"bloom.fs", shaderText("bloom.fs")}, {"depthMap.vert", shaderText("depthMap.vert")}, {"notes.txt", "x"}});
    EXPECT_EQ(splitLines(saved).size(), 2u) << saved;
    const std::vector<bool> savedOnes = {false, false, true, false, true};
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(programNames()[i] != names[i], savedOnes[i]) << "program " << i;

    names = programNames();
    for (int round = 0; round < 2; ++round) {
        const std::string said = errorOf([&] { frame(0.0f, tap(GLFW_KEY_F5)); });
        EXPECT_EQ(splitLines(said).size(), 5u) << said;
        EXPECT_NE(said.find("Rebuilt " + data.file("shaders/parallax.vert") + " + " +
                            data.file("shaders/parallax.frag") + "\n"),
                  std::string::npos)
            << said;
        const std::vector<GLuint> rebuilt = programNames();
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_NE(rebuilt[i], names[i]) << "program " << i;
            EXPECT_TRUE(glIsProgram(rebuilt[i])) << "program " << i;
            EXPECT_FALSE(glIsProgram(names[i])) << "the old program " << i << " is still there";
        }
        EXPECT_EQ(programTheBlurDrawsWith(), scene().bloomShader.programId);
        EXPECT_EQ(scene().unbuiltPrograms(), "");
        names = rebuilt;
    }
    EXPECT_TRUE(framePicture() == before) << "the rebuilt programs draw another picture";
}

// A file that does not build keeps the program that was drawing, says which
// file and line the driver complains about, and is named until a build of
// that program succeeds.
TEST_F(SceneReloadTest, AFileThatDoesNotBuildKeepsTheRunningProgramAndSaysWhereAndWhy)
{
    struct Case {
        const char* name;
        const char* source; // nullptr: the file is removed
        const char* says;
    };
    const Case cases[] = {
        {"a syntax error", "#version 430 core\nvoid main( {\n", ": 0:2("},
        {"no main, so no link", "#version 430 core\nvoid notMain() {}\n", "main"},
        {"an empty file", "", "texture.frag"},
        // Nothing is saved: F5 builds every program again.
        {"the file gone", nullptr, "texture.frag: cannot be read"},
    };
    const std::string file = data.file("shaders/texture.frag");
    const std::string good = readFile(file);
    const std::vector<unsigned char> before = framePicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GLuint running = scene().textureShader.programId;
        std::string said;
        if (c.source == nullptr) {
            std::remove(file.c_str());
            said = errorOf([&] { frame(0.0f, tap(GLFW_KEY_F5)); });
        } else {
            said = frameAfterSaving({{"texture.frag", c.source}});
            EXPECT_EQ(said.rfind(data.path(), 0), 0u) << "each line names its file:\n" << said;
        }
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("Kept the running program of " + data.file("shaders/texture.vert") + " + " + file),
                  std::string::npos)
            << said;
        EXPECT_EQ(scene().textureShader.programId, running);
        EXPECT_EQ(scene().unbuiltPrograms(), "texture.vert + texture.frag");
        EXPECT_TRUE(framePicture() == before) << "the running program was not kept";

        EXPECT_EQ(frameAfterSaving({{"texture.frag", good}}),
                  "Rebuilt " + data.file("shaders/texture.vert") + " + " + file + "\n");
        EXPECT_EQ(scene().unbuiltPrograms(), "");
    }
}

// Started with two files missing, the scene has no program for them; each
// is built once its files are there and saved, and only the blur's own
// program becomes the bloom's.
class SceneWithMissingFilesTest : public SceneReloadTest {
protected:
    void SetUp() override
    {
        copyProgramData(data.path());
        for (const char* file : {"bloom.fs", "base.vert"}) {
            kept[file] = readFile(data.file(std::string("shaders/") + file));
            std::remove(data.file(std::string("shaders/") + file).c_str());
        }
        testing::internal::CaptureStdout(); // the start-up's failures, expected
        startApp();
        testing::internal::GetCapturedStdout();
    }

    std::map<std::string, std::string> kept;
};

TEST_F(SceneWithMissingFilesTest, AProgramMissingAtStartUpIsBuiltOnceItsFilesAreSaved)
{
    ASSERT_EQ(scene().baseShader.programId, 0u);
    ASSERT_EQ(scene().bloomShader.programId, 0u);
    frameAfterSaving({{"base.vert", kept["base.vert"]}});
    EXPECT_NE(scene().baseShader.programId, 0u);
    EXPECT_EQ(programTheBlurDrawsWith(), 0u) << "the bloom blurs with another program";

    frameAfterSaving({{"bloom.fs", kept["bloom.fs"]}});
    EXPECT_NE(scene().bloomShader.programId, 0u);
    EXPECT_EQ(programTheBlurDrawsWith(), scene().bloomShader.programId);
    EXPECT_NE(scene().bloomShader.programId, scene().baseShader.programId);
}


// Started with a file that does not build: its log, with the line, on
// standard error; a notice that says nothing draws with that program (and
// F5, failing again, claims no program before it); no GL error in a frame;
// and the rest of the scene drawn, as if that program drew nothing.
class SceneStartedWithAFileThatDoesNotBuildTest : public AppOnAWindow {
protected:
    void SetUp() override { copyProgramData(data.path()); }

    // A new start of the program on the data as it now is; what it said on
    // standard error.
    std::string start(const AppHost& host)
    {
        testing::internal::CaptureStderr();
        Settings still;
        still.spinSpeed = 0.0f;
        makeApp(still, host, data.path());
        return testing::internal::GetCapturedStderr();
    }

    // The GL's errors of a call (its debug messages go to standard output),
    // beside those of the shader compiler.
    std::string apiErrorsOfAFrame(std::vector<InputEvent> events = {})
    {
        testing::internal::CaptureStdout();
        frame(0.0f, std::move(events));
        const std::string messages = testing::internal::GetCapturedStdout();
        return messages.find("Source: API\nType: Error") == std::string::npos ? "" : messages;
    }

    std::string path(const std::string& file) const { return data.file("shaders/" + file); }

    TempDir data;
};

const char* const syntaxErrorOnLine3 = "#version 430 core\n\nvoid main( {\n";

TEST_F(SceneStartedWithAFileThatDoesNotBuildTest, SaysWhereAndThatNothingDrawsWithItAndF5ClaimsNoProgramBefore)
{
    data.write("shaders/texture.frag", syntaxErrorOnLine3);
    const std::string said = start(windowHost());
    EXPECT_NE(said.find(path("texture.frag") + ": 0:3("), std::string::npos) << said;
    const std::string nothingDraws = "Nothing draws with " + path("texture.vert") + " + " + path("texture.frag") + "\n";
    EXPECT_NE(said.find(nothingDraws), std::string::npos) << said;
    const std::string notice = "texture.vert + texture.frag did not build: nothing draws with it; F7 opens it";
    EXPECT_EQ(app->panels()->notice, notice);

    // The composite draws nothing: the picture is the clear colour but for
    // the notice at its bottom.
    EXPECT_EQ(apiErrorsOfAFrame(), "");
    frame(); // Dear ImGui shows a new window from its second frame
    const std::vector<unsigned char> top = pictureRect(0, 0, windowWidth, 800);
    const unsigned char clear = static_cast<unsigned char>(backgroundColor.r * 255.0f + 0.5f);
    EXPECT_EQ(std::count(top.begin(), top.end(), clear), std::ptrdiff_t(top.size())) << "the composite drew";
    const std::vector<unsigned char> bottom = pictureRect(0, 800, windowWidth, windowHeight - 800);
    EXPECT_LT(std::count(bottom.begin(), bottom.end(), clear), std::ptrdiff_t(bottom.size())) << "no notice";

    testing::internal::CaptureStderr();
    const std::string errors = apiErrorsOfAFrame(tap(GLFW_KEY_F5));
    const std::string rebuilt = testing::internal::GetCapturedStderr();
    EXPECT_NE(rebuilt.find(nothingDraws), std::string::npos) << rebuilt;
    EXPECT_EQ(rebuilt.find("Kept the running program of " + path("texture.vert")), std::string::npos) << rebuilt;
    EXPECT_EQ(app->panels()->notice, notice);
    EXPECT_EQ(errors, "");
}

// The crates and the chair are the base program's: without it, the picture
// is the one of a base program that puts all it draws outside the view.
TEST_F(SceneStartedWithAFileThatDoesNotBuildTest, TheRestOfTheSceneDraws)
{
    const std::string baseVertex = readFile(path("base.vert"));
    const std::string baseFragment = readFile(path("baseNew.frag"));
    start({});
    const std::vector<unsigned char> everything = framePicture();

    const size_t end = baseVertex.rfind('}');
    ASSERT_NE(end, std::string::npos);
    data.write("shaders/base.vert", baseVertex.substr(0, end) + "    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);\n}\n");
    start({});
    const std::vector<unsigned char> withoutCratesAndChair = framePicture();
    ASSERT_NE(withoutCratesAndChair, everything);

    data.write("shaders/base.vert", baseVertex);
    data.write("shaders/baseNew.frag", syntaxErrorOnLine3);
    const std::string said = start({});
    EXPECT_NE(said.find(path("baseNew.frag") + ": 0:3("), std::string::npos) << said;
    EXPECT_EQ(apiErrorsOfAFrame(), "");
    EXPECT_TRUE(picture() == withoutCratesAndChair) << "the scene without the base program is not drawn";
}

// Which programs the frame's watch waits for: a program is new from its
// build until a pass has drawn with it, whatever frames draw without it
// between (the blur with bloom off, the depth views' grey while the picture
// shows).
TEST_F(SceneReloadTest, AProgramIsNewFromItsBuildUntilAPassHasDrawnWithIt)
{
    Settings look;
    makeApp(look, {}, data.path());
    const std::string composite = data.file("shaders/texture.vert") + " + " + data.file("shaders/texture.frag");
    const std::string blur = data.file("shaders/bloom.vs") + " + " + data.file("shaders/bloom.fs");
    EXPECT_EQ(scene().newProgramsIn(FramePass::Composite, look), composite);
    frame();
    frame();
    for (const FramePass pass : {FramePass::Shadow, FramePass::Scene, FramePass::Composite, FramePass::Panels})
        EXPECT_EQ(scene().newProgramsIn(pass, look), "") << framePassName(pass);
    Settings bloom = look;
    bloom.bloom = true;
    EXPECT_EQ(scene().newProgramsIn(FramePass::Blur, bloom), blur) << "the blur drew with bloom off";
    frame(0.0f, tap(GLFW_KEY_F4));
    EXPECT_EQ(scene().newProgramsIn(FramePass::Blur, bloom), "");

    // A depth view's program is made for the first frame that shows one,
    // and draws in it; built again by F5 there, every program is new again,
    // and the picture's composite stays new until the picture shows.
    Settings depth = bloom;
    depth.view = FrameView::Depth;
    frame(0.0f, keysFor(FrameView::Depth, true));
    EXPECT_EQ(scene().newProgramsIn(FramePass::Composite, depth), "");
    frame(0.0f, tap(GLFW_KEY_F5));
    EXPECT_EQ(scene().newProgramsIn(FramePass::Composite, depth), "");
    EXPECT_EQ(scene().newProgramsIn(FramePass::Scene, depth), "");
    EXPECT_EQ(scene().newProgramsIn(FramePass::Composite, bloom), composite);
    frame(0.0f, keysFor(FrameView::Picture, true));
    EXPECT_EQ(scene().newProgramsIn(FramePass::Composite, bloom), "");
}

} // namespace

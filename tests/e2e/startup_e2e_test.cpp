#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/sanitizer_report.h"

namespace {

TEST(Startup, PrintsItsFirstLinesAndQuitsOnEscape)
{
    ProgramRun run(ZIDEVEV_EXECUTABLE, ZIDEVEV_SOURCE_DIR);
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput();
    // FFmpeg is for videos only: the running scene maps none of it (the GL
    // driver and its own libraries are mapped by now).
    const std::vector<std::string> mapped = mappedLibraries(run.processId());
    EXPECT_TRUE(std::any_of(mapped.begin(), mapped.end(),
                            [](const std::string& library) { return library.find("libGLX") != std::string::npos; }));
    EXPECT_EQ(ffmpegLibrariesAmong(mapped), std::vector<std::string>{});
    EXPECT_EQ(quitWithEscape(run), 0);
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));

    const std::vector<std::string> lines = splitLines(run.standardOutput());
    ASSERT_GE(lines.size(), 3u) << run.standardOutput();
    EXPECT_EQ(lines[0], "Start program");
    EXPECT_EQ(lines[1], "Enabled debug output");
    EXPECT_EQ(lines[2], "Start loading shader");
}

// What the program prints when it gets no window: its first line, then the
// two that say why.
struct WindowFailure {
    int status;
    std::vector<std::string> lines;
};

WindowFailure runWithoutWindow(ProgramRun& run)
{
    WindowFailure failure{run.waitForExit(), splitLines(run.standardOutput())};
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    EXPECT_EQ(failure.status, 255); // -1
    EXPECT_EQ(failure.lines.size(), 3u) << run.standardOutput();
    failure.lines.resize(3);
    EXPECT_EQ(failure.lines[0], "Start program");
    // GLFW's own error follows.
    const std::string failed = "Failed to create GLFW window: ";
    EXPECT_EQ(failure.lines[1].substr(0, failed.size()), failed) << failure.lines[1];
    EXPECT_GT(failure.lines[1].size(), failed.size() + 5) << failure.lines[1];
    EXPECT_EQ(failure.lines[2].rfind("ZidevEV needs OpenGL 4.3 core; ", 0), 0u) << failure.lines[2];
    return failure;
}

TEST(Startup, WithoutADisplaySaysWhatGlfwReportsAndExitsWithMinusOne)
{
    ProgramRun run(ZIDEVEV_EXECUTABLE, ZIDEVEV_SOURCE_DIR, /*unsetDisplay=*/true);
    const WindowFailure failure = runWithoutWindow(run);
    EXPECT_NE(failure.lines[1].find("DISPLAY"), std::string::npos) << failure.lines[1];
    // No context at all, so no version to name.
    EXPECT_EQ(failure.lines[2], "ZidevEV needs OpenGL 4.3 core; no OpenGL context could be made");
}

TEST(Startup, OnADriverWithoutOpenGL43SaysWhatItOffersAndExitsWithMinusOne)
{
    // Mesa's softpipe renderer offers OpenGL 3.3 core at most.
    const ProgramRun::Arguments onSoftpipe{{"LIBGL_ALWAYS_SOFTWARE=1", "GALLIUM_DRIVER=softpipe", ZIDEVEV_EXECUTABLE}};
    ProgramRun run("env", onSoftpipe, ZIDEVEV_SOURCE_DIR);
    const WindowFailure failure = runWithoutWindow(run);
    EXPECT_NE(failure.lines[2].find("this driver offers OpenGL 3.3 core"), std::string::npos) << failure.lines[2];
    EXPECT_NE(failure.lines[2].find("softpipe"), std::string::npos) << failure.lines[2];
}

} // namespace

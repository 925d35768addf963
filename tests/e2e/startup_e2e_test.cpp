#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/sanitizer_report.h"

namespace {

TEST(Startup, PrintsItsFirstLinesAndQuitsOnEscape)
{
    ProgramRun run(ZIDEVEV_EXECUTABLE, ZIDEVEV_SOURCE_DIR);
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput();
    EXPECT_EQ(quitWithEscape(run), 0);
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));

    const std::vector<std::string> lines = splitLines(run.standardOutput());
    ASSERT_GE(lines.size(), 3u) << run.standardOutput();
    EXPECT_EQ(lines[0], "Start program");
    EXPECT_EQ(lines[1], "Enabled debug output");
    EXPECT_EQ(lines[2], "Start loading shader");
}

TEST(Startup, WithoutADisplayReportsTheWindowAndExitsWithMinusOne)
{
    ProgramRun run(ZIDEVEV_EXECUTABLE, ZIDEVEV_SOURCE_DIR, /*unsetDisplay=*/true);
    EXPECT_EQ(run.waitForExit(), 255);
    EXPECT_EQ(run.standardOutput(), "Start program\nFailed to create GLFW window\n");
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
}

} // namespace

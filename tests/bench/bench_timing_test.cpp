// The benchmark's own arithmetic: stamping the program's lines, splitting the
// start-up by them, and the spread of a series.
#include <chrono>
#include <ostream>
#include <sstream>

#include <gtest/gtest.h>

#include "line_clock.h"
#include "startup_timing.h"
#include "statistics.h"

namespace {

using Clock = LineClock::Clock;
using std::chrono::milliseconds;

TEST(LineClock, StampsEachLineAndPassesTheTextOnUnchanged)
{
    // The clock writes into this buffer, so it is declared first and outlives both the clock and
    // the stream.
    std::stringbuf forwarded;
    LineClock clock(&forwarded);
    std::ostream out(&clock);
    // Times taken on either side of the writing bound the stamps, whose exact values can't be
    // known.
    const Clock::time_point before = Clock::now();
    out << "Loading shaders" << std::endl << "Failure opening shader file: x" << std::endl << "no end";
    out.flush();
    const Clock::time_point after = Clock::now();

    EXPECT_EQ(forwarded.str(), "Loading shaders\nFailure opening shader file: x\nno end");
    ASSERT_EQ(clock.lines.size(), 2u); // the unfinished line is passed on but not stamped
    EXPECT_EQ(clock.lines[0].text, "Loading shaders");
    EXPECT_EQ(clock.lines[1].text, "Failure opening shader file: x");
    EXPECT_LE(before, clock.lines[0].finished);
    EXPECT_LE(clock.lines[0].finished, clock.lines[1].finished);
    EXPECT_LE(clock.lines[1].finished, after);

    // The clock must have kept "no end" from before: the stamped line is the two pieces joined,
    // while the forwarded text gains just the new piece.
    out << " now" << std::endl;
    ASSERT_EQ(clock.lines.size(), 3u);
    EXPECT_EQ(clock.lines[2].text, "no end now");
    EXPECT_EQ(forwarded.str(), "Loading shaders\nFailure opening shader file: x\nno end now\n");
}

TEST(SplitStartup, EachStepLastsUntilTheNextStepsLine)
{
    const Clock::time_point t0 = Clock::now();
    const auto at = [t0](int ms) { return t0 + milliseconds(ms); };
    // The marks bound the steps that lines alone can't: the window is ready at 100, the scene at
    // 400, and the first frame is done at 900.
    StartupMarks marks{at(0), at(100), at(400), at(900)};
    const std::vector<LineClock::Line> lines = {
        {at(50), "Enabled debug output"}, // before the scene: part of the window's time
        {at(100), "Loading shaders"},
        {at(110), "Loading shaders"},
        {at(115), "Failure opening shader file: shaders/x.frag"}, // belongs to the shader before it
        {at(130), "Loading model at path: models/a.obj"},
        {at(150), "Assimp error: bad file"},
        {at(200), "Loading model at path: models/b.obj"},
        {at(300), "Loading model at path: models/a.obj"}, // imported again, its models gone
        {at(350), "Model loaded, entering rendering loop"},
        {at(360), "GL debug message"},
    };
    // A step runs to the next line that starts one, and other lines don't cut it short. The second
    // shader lasts from 110 to 130 despite the failure at 115, and the first model from 130 to 200
    // despite the error at 150.
    const StartupTiming timing = splitStartup(marks, lines);

    EXPECT_DOUBLE_EQ(timing.windowAndContextMs, 100.0);
    EXPECT_EQ(timing.shaderMs, (std::vector<double>{10.0, 20.0}));
    ASSERT_EQ(timing.modelImports.size(), 3u);
    EXPECT_EQ(timing.modelImports[0].path, "models/a.obj");
    EXPECT_DOUBLE_EQ(timing.modelImports[0].ms, 70.0);
    EXPECT_DOUBLE_EQ(timing.modelImports[1].ms, 100.0);
    // The line at 350 ends the last import, which began at 300.
    EXPECT_DOUBLE_EQ(timing.modelImports[2].ms, 50.0);
    EXPECT_DOUBLE_EQ(timing.modelImportsMs(), 220.0);
    // Three imports but two different paths, as a.obj was read twice.
    EXPECT_EQ(timing.modelFilesRead(), 2u);
    EXPECT_EQ(timing.slowestModelImport()->path, "models/b.obj");
    // From the line at 350 to the mark at 400; the debug message at 360 changes nothing.
    EXPECT_DOUBLE_EQ(timing.renderTargetsMs, 50.0);
    EXPECT_DOUBLE_EQ(timing.firstFrameMs, 500.0);
    // The steps leave no gap: 100 + 30 + 220 + 50 + 500.
    EXPECT_DOUBLE_EQ(timing.totalMs, 900.0);
}

TEST(SplitStartup, NoProgressLinesLeaveNoSteps)
{
    const Clock::time_point t0 = Clock::now();
    const StartupTiming timing = splitStartup({t0, t0, t0, t0}, {});
    EXPECT_TRUE(timing.shaderMs.empty());
    // With no imports there is no slowest one, so a caller must check for null before reading its
    // path.
    EXPECT_EQ(timing.slowestModelImport(), nullptr);
}

TEST(SpreadOf, MedianAndNearestRank95thPercentile)
{
    struct Case {
        std::vector<double> values;
        double median;
        double p95;
    };
    // Counted downwards, so the result is right only if the values are put in order: the 95th as
    // given would be 6.
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    // An even count takes the mean of the middle two, (1 + 3) / 2 = 2. The 95th percentile is a
    // value of the series, at rank 0.95 n rounded up: 2 of 2, 3 of 3, 95 of 100. An empty series
    // gives zeros.
    const Case cases[] = {
        {{}, 0.0, 0.0},
        {{7.0}, 7.0, 7.0},
        {{3.0, 1.0}, 2.0, 3.0},
        {{5.0, 1.0, 9.0}, 5.0, 9.0},
        {hundred, 50.5, 95.0},
    };
    for (const Case& c : cases) {
        const Spread spread = spreadOf(c.values);
        EXPECT_DOUBLE_EQ(spread.median, c.median) << c.values.size() << " values";
        EXPECT_DOUBLE_EQ(spread.p95, c.p95) << c.values.size() << " values";
    }
}

} // namespace

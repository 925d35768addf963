// The frame clock turns the clock a host reads (GLFW's, the browser's) into
// time steps. A program left running for days still steps by the time that
// passed, to the microsecond: a clock kept in float would step by 0 or by
// 31 ms after three days.
#include <gtest/gtest.h>

#include "app/frame_clock.h"

namespace {

TEST(FrameClock, StepsByTheTimeThatPassedHoweverLongTheProgramHasRun)
{
    const double hour = 3600.0;
    const struct {
        const char* when;
        double start;
    } starts[] = {{"at start-up", 0.25}, {"after 68 minutes", 68.0 * 60.0}, {"after 18 hours", 18.0 * hour},
                  {"after three days", 72.0 * hour}, {"after a year", 365.0 * 24.0 * hour}};
    const double steps[] = {1.0 / 60.0, 1.0 / 144.0, 0.000125, 0.5};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.when);
        FrameClock clock(s.start);
        double now = s.start;
        for (double step : steps) {
            for (int frame = 0; frame < 10; ++frame) {
                now += step;
                EXPECT_NEAR(clock.step(now), step, 1e-6) << "a step of " << step << " s";
            }
        }
    }
}

TEST(FrameClock, TheFirstStepIsTheTimeSinceTheStartAndALongPauseOneLongStep)
{
    FrameClock clock(1000.0);
    EXPECT_FLOAT_EQ(clock.step(1000.004), 0.004f);
    EXPECT_FLOAT_EQ(clock.step(1002.504), 2.5f);
    EXPECT_FLOAT_EQ(clock.step(1002.504), 0.0f);
}

} // namespace

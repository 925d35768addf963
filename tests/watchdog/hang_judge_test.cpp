// The watchdog's decisions, from its looks at the clock: when watched work
// has hung, and when it has not.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "watchdog/hang_judge.h"

namespace {

constexpr double judgedLimit = 10.0;
constexpr double longestGap = 0.5;

// What happens to the judge, in time order: the watched work starts or
// comes back, or the watchdog looks at the clock every `every` seconds up
// to `at`.
struct Step {
    enum Kind { start, stop, looks } kind;
    double at;
    double every = 0.1;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
    std::optional<double> hangsAt; // the first look that finds it hung
};

const Case cases[] = {
    {"a slow pass that comes back just before the limit",
     {{Step::start, 0.0}, {Step::looks, 9.9}, {Step::stop, 9.95}, {Step::looks, 60.0}},
     std::nullopt},
    {"a pass that never comes back", {{Step::start, 0.0}, {Step::looks, 30.0}}, 10.0},
    {"nothing watched", {{Step::looks, 30.0}}, std::nullopt},
    // The count starts again at each pass: two of 9 s in a row are no hang.
    {"passes one after another",
     {{Step::start, 0.0}, {Step::looks, 9.0}, {Step::stop, 9.0}, {Step::start, 9.0}, {Step::looks, 18.0},
      {Step::stop, 18.0}, {Step::looks, 40.0}},
     std::nullopt},
    {"the second of two passes never coming back",
     {{Step::start, 0.0}, {Step::looks, 9.0}, {Step::stop, 9.0}, {Step::start, 9.0}, {Step::looks, 30.0}},
     19.0},
    // Stopped for a minute after a tenth of a second: the minute counts as
    // the longest gap, and 9.4 s more of running end it.
    {"a process stopped for a minute",
     {{Step::start, 0.0}, {Step::looks, 0.1}, {Step::looks, 60.1, 60.0}, {Step::looks, 80.0}},
     69.5},
    {"a process stopped for a minute during a pass that comes back",
     {{Step::start, 0.0}, {Step::looks, 5.0}, {Step::looks, 65.0, 60.0}, {Step::looks, 69.0},
      {Step::stop, 69.0}, {Step::looks, 90.0}},
     std::nullopt},
    // A watchdog that a busy machine wakes every 2 s counts half a second each time.
    {"looks that come late", {{Step::start, 0.0}, {Step::looks, 60.0, 2.0}}, 40.0},
};

TEST(HangJudge, AHangIsTheLimitOfTimeRunWithoutComingBackAndNeitherASlowPassNorAStopIsOne)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HangJudge judge(judgedLimit, longestGap);
        std::optional<double> hungAt;
        double now = 0.0;
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::start:
                judge.start(step.at);
                break;
            case Step::stop:
                judge.stop();
                break;
            case Step::looks:
                // In whole steps from the last time, as a clock's readings add up.
                for (int look = 1; now + look * step.every <= step.at + 1e-9; ++look)
                    if (judge.hung(now + look * step.every) && !hungAt)
                        hungAt = now + look * step.every;
                break;
            }
            now = step.at;
        }
        ASSERT_EQ(hungAt.has_value(), c.hangsAt.has_value()) << (hungAt ? *hungAt : -1.0);
        if (hungAt) {
            EXPECT_NEAR(*hungAt, *c.hangsAt, 0.11);
        }
    }
}

} // namespace

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "capture/picture.h"

namespace {

// 2024-01-31 23:59:59 UTC.
constexpr std::time_t lastSecondOfJanuary = 1706745599;

void useTimeZone(const char* zone)
{
    setenv("TZ", zone, 1);
    tzset();
}

} // namespace

// The desktop's F12 and the page's download name the picture alike: the
// date and time where the person is, and from the second picture of a
// second on, its number.
TEST(ScreenshotName, IsTheLocalDateAndTimeAndTheNumberOfThePictureInItsSecond)
{
    const struct {
        const char* zone;
        int number;
        const char* name;
    } cases[] = {
        {"UTC", 1, "zidevev-20240131-235959.png"},
        {"UTC", 2, "zidevev-20240131-235959-2.png"},
        {"UTC", 1000, "zidevev-20240131-235959-1000.png"},
        // Two hours east of Greenwich it is already February.
        {"EET-2", 1, "zidevev-20240201-015959.png"},
        {"EST+5", 3, "zidevev-20240131-185959-3.png"},
    };
    for (const auto& c : cases) {
        useTimeZone(c.zone);
        EXPECT_EQ(screenshotName(lastSecondOfJanuary, c.number), c.name) << c.zone << ", picture " << c.number;
    }
    useTimeZone("UTC");
    EXPECT_EQ(screenshotName(lastSecondOfJanuary), "zidevev-20240131-235959.png");
}

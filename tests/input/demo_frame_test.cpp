#include <gtest/gtest.h>

#include "input/demo_frame.h"

namespace {

struct FormatCase {
    DemoFrame sample;
    const char* line;
    DemoFrame readBack;
};

TEST(DemoFrame, WritesAndReadsTheLinesOfTheDemoFile)
{
    const FormatCase cases[] = {
        {{1.25f, -312.6f, 40.2f, {87, 68}}, "1.250000 -312 40 87 68", {1.25f, -312.0f, 40.0f, {87, 68}}},
        {{0.5f, 100.75f, -20.5f, {87, 341}}, "0.500000 100 -20 87 341", {0.5f, 100.0f, -20.0f, {87, 341}}},
        {{0.0166666f, 0.0f, 0.0f, {}}, "0.016667 0 0", {0.016667f, 0.0f, 0.0f, {}}},
        {{12.0f, 0.0f, 0.0f, {}}, "12.000000 0 0", {12.0f, 0.0f, 0.0f, {}}},
        // Truncation toward zero never leaves a "-0".
        {{3.0f, -0.75f, -0.25f, {32}}, "3.000000 0 0 32", {3.0f, 0.0f, 0.0f, {32}}},
        // Cursors beyond the int range still print as the integer they hold.
        {{1.0f, 5e9f, -5e9f, {}}, "1.000000 5000000000 -5000000000", {1.0f, 5e9f, -5e9f, {}}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.sample.toString(), c.line);
        for (const char* end : {"", "\n", "\r\n"}) {
            const std::optional<DemoFrame> read = DemoFrame::parse(std::string(c.line) + end);
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->time, c.readBack.time);
            EXPECT_EQ(read->x, c.readBack.x);
            EXPECT_EQ(read->y, c.readBack.y);
            EXPECT_EQ(read->keys, c.readBack.keys);
        }
    }
}

TEST(DemoFrame, KeepsKeyCodesThatNoBindingUses)
{
    const std::optional<DemoFrame> read = DemoFrame::parse("0.5 1 2 -7 2147483647 -2147483648 87 87\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->keys, (std::vector<int>{-7, 2147483647, -2147483648, 87, 87}));
}

TEST(DemoFrame, RejectsLinesTheSaverWouldNotWrite)
{
    const char* lines[] = {
        "",                          // no fields
        "\n",                        // an empty line
        "1.000000 2",                // fewer than three fields
        "1.000000  2 3",             // an empty field between two spaces
        "1.000000 2 3 ",             // a trailing space
        " 1.000000 2 3",             // a leading space
        "1.000000 2 3 \n",           // a trailing space before the line end
        "abc 2 3",                   // no number
        "1.0x 2 3",                  // a number with junk after it
        "1.000000 2\t3",             // a tab inside a field
        "1.000000 2 3\r",            // a lone carriage return is not a line end
        "1.000000 2 3\n\n",          // one line end only
        "1e50 2 3",                  // float out of range
        "1.000000 2 -1e39",          // float out of range
        "inf 2 3",                   // not finite
        "1.000000 nan 3",            // not finite
        "-0.500000 2 3",             // a negative time
        "1.000000 2 3 87.5",         // a key code that is not an integer
        "1.000000 2 3 2147483648",   // a key code outside int
        "1.000000 2 3 -2147483649",  // a key code outside int
        "1.000000 2 3 99999999999999999999", // a key code outside long
        "1.000000 2 3 +",            // a sign with no digits
    };
    for (const char* line : lines)
        EXPECT_FALSE(DemoFrame::parse(line).has_value()) << '"' << line << '"';
}

} // namespace

/*
 * Checks how a chosen file replaces the demo file, by real files in a temporary directory. Each
 * case writes a playable demo and a chosen file, calls openChosenDemo, then compares the result,
 * its sentence and what is left on disk. The expected sentences hold a placeholder for the demo's
 * path, which differs from run to run.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "demo_opening.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const playing = "0.100000 1 2 87\n0.200000 3 4\n";

// An empty `words` means that only the start of the sentence is checked.
struct Chosen {
    const char* what;
    std::string bytes;
    bool opened;
    std::string words;
};

std::string strayBytes()
{
    std::string bytes;
    // A fixed seed gives the same bytes in every run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the shift takes high bits because the low bits of such a
    // generator repeat soon.
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += char(state >> 23);
    }
    return bytes;
}

std::string withDemo(std::string words, const std::string& demo)
{
    // `words` must contain DEMO: otherwise find gives npos and replace throws std::out_of_range.
    return words.replace(words.find("DEMO"), 4, demo);
}

// Each chosen file is copied in as the page does, beside a demo.txt that
// plays: only a file with a sample replaces it, and the copy never stays.
TEST(DemoOpening, AFileWithASampleBecomesTheDemoAndAnyOtherLeavesItOneSentenceEach)
{
    const std::string stray = strayBytes();
    // A blank line counts as skipped: the first case has three samples, and its 2 skipped lines
    // are "not a sample" and the empty one.
    const Chosen cases[] = {
        {"samples and stray lines", "0.100000 0 0 87\nnot a sample\n0.200000 5 6\n\n0.300000 7 8\n", true,
         "Opened walk.txt as DEMO: 3 samples; 2 lines skipped. P plays it"},
        {"one sample, no newline", "0.500000 1 1", true, "Opened walk.txt as DEMO: 1 sample. P plays it"},
        {"empty", "", false, "walk.txt holds no demo sample: DEMO stays as it was"},
        {"one stray line", "x\n", false, "walk.txt holds no demo sample (1 line skipped): DEMO stays as it was"},
        {"stray bytes", stray, false, ""},
    };
    for (const Chosen& chosen : cases) {
        SCOPED_TRACE(chosen.what);
        // A fresh directory for each case, since a case that opens overwrites demo.txt.
        TempDir dir;
        const std::string demo = dir.write("demo.txt", playing);
        const std::string copied = dir.write("chosen.txt", chosen.bytes);
        testing::internal::CaptureStderr();
        // The copy is called chosen.txt but the sentences must say walk.txt, which shows that they
        // use the name passed in and not the copy's.
        const DemoOpening opening = openChosenDemo(copied, "walk.txt", demo);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(opening.opened, chosen.opened);
        if (chosen.words.empty())
            EXPECT_TRUE(opening.words.rfind("walk.txt holds no demo sample (", 0) == 0) << opening.words;
        else
            EXPECT_EQ(opening.words, withDemo(chosen.words, demo));
        // The demo must equal the chosen file byte for byte, stray lines included, or still be the
        // one written above.
        EXPECT_EQ(readFile(demo), chosen.opened ? chosen.bytes : playing);
        EXPECT_FALSE(fs::exists(copied));
    }
}

} // namespace

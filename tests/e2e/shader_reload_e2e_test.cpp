// Shader files saved while the real program runs: the window shows the new
// program, a file that does not build leaves the last one drawing, the file
// put back brings the first picture back, and a folder put in the place of
// the old one is watched in its turn.
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "broken_data.h"
#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "watchdog/frame_watch.h"
#include "window_picture.h"

namespace {

bool red(const unsigned char* p)
{
    return p[0] == 255 && p[1] == 0 && p[2] == 0;
}

// The share of the rows from the top down to `bottom` that is pure red.
double shareOfRed(const ScreenImage& image, int bottom)
{
    size_t count = 0;
    for (int y = 0; y < bottom && y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += red(image.at(x, y));
    return image.empty() ? 0.0 : double(count) / (double(image.width) * bottom);
}

// Written the way editors save: a new file renamed over the old one.
void save(const TempDir& dir, const std::string& file, const std::string& text)
{
    dir.write(file + ".new", text);
    std::rename(dir.file(file + ".new").c_str(), dir.file(file).c_str());
}

TEST(ShaderReload, ASavedShaderIsDrawnAtOnceABrokenOneLeavesTheLastDrawingAndTheOldFileBringsItBack)
{
    TempDir dir;
    copyProgramData(dir.path());
    const std::string composite = "shaders/texture.frag";
    const std::string original = readFile(dir.file(composite));
    // The crates are held still: the picture changes only when a program does.
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"));
    const ScreenImage first = pictureAfterFrames(run);
    ASSERT_LT(shareOfRed(first, 960), 0.5);

    // A composite that paints everything red, with no key pressed.
    std::string redComposite = original;
    const std::string output = "color = vec4(pow(mapped, vec3(1.0 / 2.2)), 1.0);";
    ASSERT_NE(redComposite.find(output), std::string::npos);
    redComposite.replace(redComposite.find(output), output.size(), "color = vec4(1.0, 0.0, 0.0, 1.0);");
    save(dir, composite, redComposite);
    EXPECT_EQ(shareOfRed(pictureAfterFrames(run), 960), 1.0) << "the saved composite was not drawn";
    EXPECT_TRUE(run.waitForError("Rebuilt shaders/texture.vert + shaders/texture.frag\n")) << run.standardError();

    // A syntax error on line 3: the red program stays, the compiler's line
    // names the file and the line, and a notice shows at the bottom.
    dir.write(composite, "#version 430 core\n\nvoid main( {\n");
    EXPECT_TRUE(run.waitForError("shaders/texture.frag: 0:3(")) << run.standardError();
    EXPECT_TRUE(run.waitForError("Kept the running program of shaders/texture.vert + shaders/texture.frag\n"));
    const ScreenImage withNotice = pictureAfterFrames(run, 3);
    EXPECT_LT(shareOfRed(withNotice, 960), 0.99) << "no notice of the failed build";
    EXPECT_EQ(shareOfRed(withNotice, 800), 1.0) << "the last program that built no longer draws";

    // The first file back: the first picture back, the notice gone.
    save(dir, composite, original);
    EXPECT_TRUE(pictureAfterFrames(run).rgb == first.rgb) << "the first picture did not come back";

    // The whole folder replaced, as a checkout may do it: watched again, and
    // every program built from the new one.
    std::filesystem::copy(dir.file("shaders"), dir.file("shaders.new"), std::filesystem::copy_options::recursive);
    dir.write("shaders.new/texture.frag", redComposite);
    std::filesystem::rename(dir.file("shaders"), dir.file("shaders.old"));
    std::filesystem::rename(dir.file("shaders.new"), dir.file("shaders"));
    EXPECT_EQ(shareOfRed(pictureAfterFrames(run), 960), 1.0) << "the folder put in place was not watched";
    EXPECT_TRUE(run.waitForError("Rebuilt shaders/parallax.vert + shaders/parallax.frag\n")) << run.standardError();

    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Saved by another program while the program runs, the composite that never
// ends ends it with its line; it stays on disk, and ends each start after
// that too, in the window, for a screenshot and for a video (all at once),
// before anything is written.
TEST(ShaderReload, ACompositeThatNeverEndsEndsTheProgramSavedWhileItRunsAndAtEachStartAfter)
{
    using Clock = std::chrono::steady_clock;
    const OneRasterizingThread oneThread;
    TempDir dir;
    copyProgramData(dir.path());
    const std::string composite = "shaders/texture.frag";
    const std::string endless = neverEndingComposite(readFile(dir.file(composite)));
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForFrames());
    save(dir, composite, endless);
    EXPECT_EQ(runToTheEnd(run, 20.0), hungFrameExitStatus) << run.standardErrorBesideFrames();
    EXPECT_TRUE(endsWith(run.standardErrorBesideFrames(), endedByTheComposite)) << run.standardErrorBesideFrames();

    const Clock::time_point started = Clock::now();
    ProgramRun window(ZIDEVEV_EXECUTABLE, dir.path());
    ProgramRun screenshot(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--screenshot", "endless.png"}}, dir.path());
    ProgramRun video(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--video", "endless.mp4"}}, dir.path());
    for (ProgramRun* start : {&window, &screenshot, &video}) {
        const double left = 20.0 - std::chrono::duration<double>(Clock::now() - started).count();
        EXPECT_EQ(runToTheEnd(*start, left), hungFrameExitStatus) << start->standardError();
        EXPECT_TRUE(endsWith(start->standardError(), endedByTheComposite)) << start->standardError();
    }
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"models", "shaders"})) << "a start wrote a file";
    EXPECT_EQ(readFile(dir.file(composite)), endless);
}

} // namespace

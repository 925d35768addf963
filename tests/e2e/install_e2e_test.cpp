// The installed program: `cmake --install` into a prefix of the test's own,
// then the installed copy started from another directory.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "window_picture.h"

namespace {

namespace fs = std::filesystem;

TEST(Install, TheInstalledProgramStartedFromTheRootDrawsTheScene)
{
    TempDir prefix;
    ASSERT_EQ(shell(ZIDEVEV_CMAKE " --install " ZIDEVEV_BINARY_DIR " --prefix " + prefix.path() + " >/dev/null"), 0);
    for (const char* installed : {"bin/zidevev", "bin/zidevev-bench", "lib/zidevev/libzidevev-video.so",
                                  "share/zidevev/shaders/base.vert",
                                  "share/zidevev/models/chair/chair.obj", "share/zidevev/models/floor/floor.obj",
                                  "share/zidevev/models/Crate_ByQuarnel/Crate/Crate1.obj",
                                  "share/zidevev/bench/camera_path.txt", "share/zidevev/bench/shaders/copy.frag"})
        EXPECT_TRUE(fs::exists(prefix.file(installed))) << installed;

    // Started from /, which holds no data: the copy beside the installed
    // executable is found, though the build was configured for another prefix.
    TempDir pictures;
    ProgramRun run(prefix.file("bin/zidevev"),
                   ProgramRun::Arguments{{"--screenshot", pictures.file("shot.png"), "--frames", "3"}}, "/");
    ASSERT_EQ(run.waitForExit(180.0), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    EXPECT_EQ(splitLines(run.standardError()).front(),
              "Reading shaders/ and models/ from " + prefix.file("share/zidevev"));
    for (const std::string& line : splitLines(run.standardOutput()))
        EXPECT_EQ(line.find("Failure"), std::string::npos) << line;

    // The scene's first view, as the one made in the repository: but for
    // the spinning crates, which turn on in the README's 60 frames.
    const ScreenImage picture = loadPicture(pictures.file("shot.png"));
    EXPECT_EQ(picture.width, 1280);
    EXPECT_LT(shareOfCommonestColour(picture), 0.9);
    EXPECT_GT(shareOfMatchingCells(picture, loadPicture(ZIDEVEV_SOURCE_DIR "/docs/screenshot.png"), 2.0), 0.9);

    // The installed program finds its video library too.
    ProgramRun video(prefix.file("bin/zidevev"),
                     ProgramRun::Arguments{{"--video", pictures.file("short.mkv"), "--frames", "2"}}, "/");
    ASSERT_EQ(video.waitForExit(180.0), 0) << video.standardError();
    EXPECT_TRUE(fs::exists(pictures.file("short.mkv")));
}

} // namespace

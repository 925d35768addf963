// The shader editor (F7) of the real program, worked with the keys and the
// mouse on a copy of the data: parallax.frag opened, its fog made red and
// applied, a syntax error applied, the error taken out and the text saved.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/editor_places.h"
#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"

namespace {

// The floor beside the editor, which covers the window's left half, and
// above the notice of a program that did not build, at the bottom.
std::vector<unsigned char> floorBesideTheEditor(const ScreenImage& image)
{
    std::vector<unsigned char> floor;
    for (int y = 600; y < 880 && y < image.height; ++y)
        floor.insert(floor.end(), image.at(700, y), image.at(1280, y));
    return floor;
}

// The editor's mark of a line the compiler names, in the gutter of line
// numbers on the text's left.
size_t markedPixels(const ScreenImage& image)
{
    size_t count = 0;
    for (int y = 100; y < 800 && y < image.height; ++y)
        for (int x = 10; x < 90 && x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            count += p[0] == 230 && p[1] == 40 && p[2] == 40;
        }
    return count;
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void clickAt(ProgramRun& run, double x, double y)
{
    xdotool("mousemove --window " + run.windowId + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) +
            " click 1");
}

// Each key in a frame of its own: Dear ImGui sees a key's state once a frame.
bool keysOneAFrame(ProgramRun& run, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) {
        xdotool("key " + key);
        if (!run.waitForFrames())
            return false;
    }
    return true;
}

TEST(ShaderEditorEndToEnd, AnEditAppliedChangesThePictureABrokenOneLeavesItAndTheSavedOneIsOnDiskAndBuiltOnce)
{
    TempDir dir;
    copyProgramData(dir.path());
    const std::string file = "shaders/parallax.frag";
    const std::string original = readFile(dir.file(file));
    const std::string rebuilt = "Rebuilt shaders/parallax.vert + shaders/parallax.frag\n";
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForFrames());

    // F7, parallax.frag chosen from the list.
    tapKey("F7");
    ASSERT_TRUE(run.waitForFrames(3));
    clickAt(run, editorPlaces::fileChoiceX, editorPlaces::fileChoiceY);
    ASSERT_TRUE(run.waitForFrames(3));
    clickAt(run, editorPlaces::fileChoiceX, editorPlaces::fileY("parallax.frag"));
    const ScreenImage opened = pictureAfterFrames(run, 3);
    ASSERT_EQ(markedPixels(opened), 0u);

    // Before the floor's closing brace, the fog made red; Ctrl+Enter.
    clickAt(run, editorPlaces::textX, editorPlaces::textY);
    ASSERT_TRUE(run.waitForFrames());
    ASSERT_TRUE(keysOneAFrame(run, {"ctrl+End", "Up", "Home"}));
    const std::string fogRed = "sceneColor = mix(color, vec3(1.0, 0.0, 0.0), fog); ";
    xdotool("type --delay 20 '" + fogRed + "'");
    ASSERT_TRUE(run.waitForFrames());
    xdotool("key ctrl+Return");
    ASSERT_TRUE(run.waitForError(rebuilt)) << run.standardErrorBesideFrames();
    const ScreenImage red = pictureAfterFrames(run);
    EXPECT_NE(floorBesideTheEditor(red), floorBesideTheEditor(opened)) << "the applied fog was not drawn";

    // A stray character after it: the red floor stays, the compiler's line,
    // the file's last, is named and marked.
    xdotool("type '$'");
    ASSERT_TRUE(run.waitForFrames());
    xdotool("key ctrl+Return");
    const auto lastLine = std::count(original.begin(), original.end(), '\n');
    ASSERT_TRUE(run.waitForError("shaders/parallax.frag: 0:" + std::to_string(lastLine) + "("))
        << run.standardErrorBesideFrames();
    ASSERT_TRUE(run.waitForError("Kept the running program of shaders/parallax.vert + shaders/parallax.frag\n"));
    const ScreenImage broken = pictureAfterFrames(run);
    EXPECT_EQ(floorBesideTheEditor(broken), floorBesideTheEditor(red)) << "the text that did not build draws";
    EXPECT_GT(markedPixels(broken), 300u) << "the compiler's line is not marked";

    // Taken out and saved: on disk, built as saved, and the watch's report
    // of the save builds nothing more.
    ASSERT_TRUE(keysOneAFrame(run, {"BackSpace"}));
    clickAt(run, editorPlaces::saveX, editorPlaces::buttonsY);
    ASSERT_TRUE(run.waitForError("Saved shaders/parallax.frag\n")) << run.standardErrorBesideFrames();
    const ScreenImage saved = pictureAfterFrames(run, 4);
    EXPECT_EQ(floorBesideTheEditor(saved), floorBesideTheEditor(red));
    EXPECT_EQ(markedPixels(saved), 0u) << "the saved text, which builds, is still marked";
    const std::string onDisk = readFile(dir.file(file));
    EXPECT_NE(onDisk.find(fogRed + "}"), std::string::npos) << "the file does not hold the edit";
    const std::string said = run.standardErrorBesideFrames();
    EXPECT_EQ(occurrences(said.substr(said.find("Saved ")), rebuilt), 1u) << said;

    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
}

} // namespace

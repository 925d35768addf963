// The shader editor (F7) of the real program, worked with the keys and the
// mouse on a copy of the data: parallax.frag opened, its fog made red and
// applied, a syntax error applied, the error taken out and the text saved.
#include <algorithm>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "broken_data.h"
#include "support/editor_places.h"
#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "watchdog/frame_watch.h"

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

    // Two lines at the top, with a Backspace and Enters among their
    // characters, then before the floor's closing brace the fog made red and
    // Ctrl+Enter: all within one frame, the program stopped while the keys
    // come, as in a slow frame.
    clickAt(run, editorPlaces::textX, editorPlaces::textY);
    ASSERT_TRUE(run.waitForFrames());
    const std::string lines = "//acd\n//e\n";
    const std::string fogRed = "sceneColor = mix(color, vec3(1.0, 0.0, 0.0), fog); ";
    run.sendSignal(SIGSTOP);
    xdotool("key ctrl+Home");
    xdotool("type '//ab'");
    xdotool("key BackSpace");
    xdotool("type 'cd'");
    xdotool("key Return");
    xdotool("type '//e'");
    xdotool("key Return ctrl+End Up Home");
    xdotool("type '" + fogRed + "'");
    xdotool("key ctrl+Return");
    run.sendSignal(SIGCONT);
    ASSERT_TRUE(run.waitForError(rebuilt)) << run.standardErrorBesideFrames();
    const ScreenImage red = pictureAfterFrames(run);
    EXPECT_NE(floorBesideTheEditor(red), floorBesideTheEditor(opened)) << "the applied fog was not drawn";

    // A stray character after it: the red floor stays, the compiler's line,
    // the file's last, is named and marked.
    xdotool("type '$'");
    ASSERT_TRUE(run.waitForFrames());
    xdotool("key ctrl+Return");
    // The compiler names the file's last line, which the two lines typed
    // at the top moved down.
    const auto lastLine =
        std::count(original.begin(), original.end(), '\n') + std::count(lines.begin(), lines.end(), '\n');
    ASSERT_TRUE(run.waitForError("shaders/parallax.frag: 0:" + std::to_string(lastLine) + "("))
        << run.standardErrorBesideFrames();
    ASSERT_TRUE(run.waitForError("Kept the running program of shaders/parallax.vert + shaders/parallax.frag\n"));
    const ScreenImage broken = pictureAfterFrames(run);
    EXPECT_EQ(floorBesideTheEditor(broken), floorBesideTheEditor(red)) << "the text that did not build draws";
    EXPECT_GT(markedPixels(broken), 300u) << "the compiler's line is not marked";

    // Taken out and saved: built, then on disk, and the watch's report of
    // the save builds nothing more.
    ASSERT_TRUE(keysOneAFrame(run, {"BackSpace"}));
    clickAt(run, editorPlaces::saveX, editorPlaces::buttonsY);
    ASSERT_TRUE(run.waitForError("Saved shaders/parallax.frag\n")) << run.standardErrorBesideFrames();
    const ScreenImage saved = pictureAfterFrames(run, 4);
    EXPECT_EQ(floorBesideTheEditor(saved), floorBesideTheEditor(red));
    EXPECT_EQ(markedPixels(saved), 0u) << "the saved text, which builds, is still marked";
    const std::string onDisk = readFile(dir.file(file));
    EXPECT_EQ(onDisk.substr(0, lines.size()), lines) << "the file does not begin with the lines as typed";
    EXPECT_NE(onDisk.find(fogRed + "}"), std::string::npos)
        << "the file does not hold the edit as typed: it ends " << onDisk.substr(onDisk.size() - 60);
    const std::string said = run.standardErrorBesideFrames();
    EXPECT_EQ(occurrences(said.substr(said.find("Kept the running program")), rebuilt), 1u) << said;
    EXPECT_EQ(said.find(rebuilt, said.find("Saved ")), std::string::npos) << said;

    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
}

// Saved before it was applied: it is built first, its frame never comes
// back, and the program ends with its line, the file as it was.
TEST(ShaderEditorEndToEnd, ACompositeThatNeverEndsSavedEndsTheProgramAndTheFileStaysAsItWas)
{
    const OneRasterizingThread oneThread;
    TempDir dir;
    copyProgramData(dir.path());
    const std::string file = "shaders/texture.frag";
    const std::string original = readFile(dir.file(file));
    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForFrames());

    tapKey("F7");
    ASSERT_TRUE(run.waitForFrames(3));
    clickAt(run, editorPlaces::fileChoiceX, editorPlaces::fileChoiceY);
    ASSERT_TRUE(run.waitForFrames(3));
    clickAt(run, editorPlaces::fileChoiceX, editorPlaces::fileY("texture.frag"));
    ASSERT_TRUE(run.waitForFrames(3));
    // Before main's closing brace.
    clickAt(run, editorPlaces::textX, editorPlaces::textY);
    ASSERT_TRUE(run.waitForFrames());
    ASSERT_TRUE(keysOneAFrame(run, {"ctrl+End", "Up", "Home"}));
    xdotool("type --delay 20 '" + std::string(neverEndingLoop) + " color = vec4(hdr, 1.0); '");
    ASSERT_TRUE(run.waitForFrames());
    clickAt(run, editorPlaces::saveX, editorPlaces::buttonsY);

    EXPECT_EQ(runToTheEnd(run, 20.0), hungFrameExitStatus) << run.standardErrorBesideFrames();
    const std::string said = run.standardErrorBesideFrames();
    EXPECT_NE(said.find(std::string("Rebuilt shaders/texture.vert + shaders/texture.frag\n") + endedByTheComposite),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("Saved "), std::string::npos) << said;
    EXPECT_EQ(readFile(dir.file(file)), original) << "the editor wrote the file";
}

} // namespace

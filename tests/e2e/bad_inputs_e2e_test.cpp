#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "broken_data.h"
#include "support/program_run.h"
#include "support/sanitizer_report.h"
#include "support/temp_dir.h"
#include "window_picture.h"

namespace {

namespace fs = std::filesystem;

// What the window shows once the program runs on a spoilt directory, the
// crates held still.
enum class Shown {
    unchecked,       // a program that draws is broken: whatever it draws
    aPicture,        // a demo moves the camera: some picture, no single colour
    theFirstView,    // the first view, as with good data
    theFirstViewUnderANotice, // the same, but where a notice stands at the bottom
    allButTheChair,  // the first view, but for the chair, which the spoilt file makes
};

// One spoilt working directory and what the program must say about it.
struct BadInput {
    const char* name;
    void (*spoil)(const TempDir& dir);
    std::vector<std::string> standardOutput; // pieces that appear in this order
    std::vector<std::string> standardError;  // likewise
    std::vector<std::string> neverShown;     // on neither stream
    Shown shown;
};

void PrintTo(const BadInput& input, std::ostream* out)
{
    *out << input.name;
}

testing::AssertionResult appearInOrder(const std::string& text, const std::vector<std::string>& pieces)
{
    size_t from = 0;
    for (const std::string& piece : pieces) {
        const size_t at = text.find(piece, from);
        if (at == std::string::npos)
            return testing::AssertionFailure() << "missing \"" << piece << "\" after offset " << from << " in:\n"
                                               << text.substr(0, 4000);
        from = at + piece.size();
    }
    return testing::AssertionSuccess();
}

const char* const chair = "models/chair/chair.obj";
const char* const chairMaterial = "models/chair/chair.mtl";
const char* const chairImage = "models/chair/chair_diffuse.png";
const char* const chairTexture = "map_Kd chair_diffuse.png";
const char* const chairImageFailure = "Texture failed to load models/chair/chair_diffuse.png\n";
const char* const loadingTheChair = "Loading model at path: models/chair/chair.obj\nAssimp error ";
// The driver's words differ; its block's frame and labels do not.
const std::vector<std::string> compilerErrorBlock = {"---------------\nDebug message (", "error",
                                                     "\nSource: Shader Compiler\nType: Error\nSeverity: high\n\n"};
const char* const loadingDemo = "loading demo...\n";

std::string skipping(int line)
{
    return "Skipping line " + std::to_string(line) + " of demo.txt: not a demo sample\n";
}

// "loading demo..." and then one skip message for each of the lines.
std::vector<std::string> loadingSkipping(const std::vector<int>& lines)
{
    std::vector<std::string> messages = {loadingDemo};
    for (int line : lines)
        messages.push_back(skipping(line));
    return messages;
}

void withCopiedData(const TempDir& dir)
{
    copyProgramData(dir.path());
}

void withDemo(const TempDir& dir, const std::string& demo)
{
    linkProgramData(dir.path());
    dir.write("demo.txt", demo);
}

void withChairTexture(const TempDir& dir, const std::string& reference)
{
    withCopiedData(dir);
    replaceInFile(dir, chairMaterial, chairTexture, "map_Kd " + reference);
}

const BadInput badInputs[] = {
    // The blur's program: bloom is off, and the picture is the first view.
    {"MissingShaderFile",
     [](const TempDir& dir) {
         withCopiedData(dir);
         fs::remove(dir.file("shaders/bloom.fs"));
     },
     {"Loading shaders\n"}, {"shaders/bloom.fs: cannot be read\nNothing draws with shaders/bloom.vs + shaders/bloom.fs\n"},
     {}, Shown::theFirstViewUnderANotice},
    // The crates' and the chair's program: the floor still draws.
    {"EmptyShaderFile",
     [](const TempDir& dir) {
         withCopiedData(dir);
         dir.write("shaders/base.vert", "");
     },
     compilerErrorBlock, {"shaders/base.vert: ", "Nothing draws with shaders/base.vert + shaders/baseNew.frag\n"},
     {"Failure opening shader file"}, Shown::aPicture},
    {"ShaderWithASyntaxError",
     [](const TempDir& dir) {
         withCopiedData(dir);
         dir.write("shaders/depthMap.frag", "#version 430 core\nvoid main( {\n");
     },
     compilerErrorBlock, {"shaders/depthMap.frag: 0:2(", "Nothing draws with shaders/depthMap.vert + shaders/depthMap.frag\n"},
     {"Failure opening shader file"}, Shown::aPicture},
    // The composite's: the picture is its clear colour, and the notice.
    {"CompositeWithASyntaxError",
     [](const TempDir& dir) {
         withCopiedData(dir);
         dir.write("shaders/texture.frag", "#version 430 core\n\nvoid main( {\n");
     },
     compilerErrorBlock, {"shaders/texture.frag: 0:3(", "Nothing draws with shaders/texture.vert + shaders/texture.frag\n"},
     {"Failure opening shader file"}, Shown::unchecked},

    {"MissingModelFile",
     [](const TempDir& dir) {
         withCopiedData(dir);
         fs::remove(dir.file(chair));
     },
     {loadingTheChair, "models/chair/chair.obj"}, {}, {}, Shown::allButTheChair},
    {"EmptyObj",
     [](const TempDir& dir) {
         withCopiedData(dir);
         dir.write(chair, "");
     },
     {loadingTheChair, "too small"}, {}, {}, Shown::allButTheChair},
    {"BinaryGarbageObj",
     [](const TempDir& dir) {
         withCopiedData(dir);
         dir.write(chair, arbitraryBytes(4096));
     },
     {loadingTheChair, "face index"}, {}, {}, Shown::allButTheChair},
    {"ObjFaceNamingAVertexThatDoesNotExist",
     [](const TempDir& dir) {
         withCopiedData(dir);
         dir.write(chair, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n");
     },
     {loadingTheChair, "vertex index out of range"}, {}, {}, Shown::allButTheChair},

    // The installed importer would write through a material that does not exist yet.
    {"MaterialWithATextureBeforeItsFirstMaterial",
     [](const TempDir& dir) {
         withCopiedData(dir);
         dir.write(chairMaterial, "map_Kd chair_diffuse.png\nnewmtl wood\n");
     },
     {"Material file refused, a statement comes before its first newmtl: models/chair/chair.mtl\n",
      "Model loaded, entering rendering loop\n"},
     {}, {"Texture failed to load"}, Shown::allButTheChair},
    {"MaterialNamingAMissingTexture", [](const TempDir& dir) { withChairTexture(dir, "missing.png"); },
     {"Texture failed to load models/chair/missing.png\n"}, {}, {}, Shown::allButTheChair},
    // The image exists at that absolute path, but references stay inside the model's directory.
    {"MaterialNamingAnAbsolutePath",
     [](const TempDir& dir) { withChairTexture(dir, ZIDEVEV_SOURCE_DIR "/models/chair/chair_diffuse.png"); },
     {"Texture failed to load models/chair/" ZIDEVEV_SOURCE_DIR "/models/chair/chair_diffuse.png\n"}, {}, {},
     Shown::allButTheChair},
    {"MaterialNamingADirectory",
     [](const TempDir& dir) {
         withChairTexture(dir, "textures");
         fs::create_directory(dir.file("models/chair/textures"));
     },
     {"Texture failed to load models/chair/textures\n"}, {}, {}, Shown::allButTheChair},

    {"TruncatedImage",
     [](const TempDir& dir) {
         withCopiedData(dir);
         truncateFile(dir, chairImage, 5000);
     },
     {chairImageFailure}, {}, {}, Shown::allButTheChair},
    {"ImageOfZeroWidth",
     [](const TempDir& dir) {
         withCopiedData(dir);
         setPngSize(dir, chairImage, 0, 256);
     },
     {chairImageFailure}, {}, {}, Shown::allButTheChair},
    {"ImageOfTheLargestSizeAHeaderHolds",
     [](const TempDir& dir) {
         withCopiedData(dir);
         setPngSize(dir, chairImage, 0x7fffffff, 0x7fffffff);
     },
     {chairImageFailure}, {}, {}, Shown::allButTheChair},
    // Small enough to pass the decoder's first checks, far more pixels than the file holds.
    {"ImageOfAHugeSizeWithoutThePixels",
     [](const TempDir& dir) {
         withCopiedData(dir);
         setPngSize(dir, chairImage, 16384, 16384);
     },
     {chairImageFailure}, {}, {}, Shown::allButTheChair},
    {"ImageWithTwoChannels",
     [](const TempDir& dir) {
         withCopiedData(dir);
         writeTwoChannelPng(dir, chairImage);
     },
     {"Model loaded, entering rendering loop\n"}, {}, {"Texture failed to load"}, Shown::allButTheChair},

    {"EmptyDemoFile", [](const TempDir& dir) { withDemo(dir, ""); }, {}, {loadingDemo},
     {"Couldn't open the demo file to read", "Skipping line"}, Shown::theFirstViewUnderANotice},
    {"DemoFileThatIsADirectory",
     [](const TempDir& dir) {
         linkProgramData(dir.path());
         fs::create_directory(dir.file("demo.txt"));
     },
     {}, {loadingDemo, "Couldn't open the demo file to read\n"}, {}, Shown::theFirstView},
    {"DemoWithMalformedLines",
     [](const TempDir& dir) {
         withDemo(dir, "0.1 0 0 87\nhello world\n0.2 5\n0.3  1 2\n-1 0 0\n0.4 1 2 87x\n\n"
                       "0.5,1,2\n\t0.6 1 2\n0.7 3 4\n");
     },
     {}, loadingSkipping({2, 3, 4, 5, 6, 7, 8, 9}), {skipping(1), skipping(10)}, Shown::aPicture},
    // A sample line of 6000 characters, a line of 5000 digits, a zero-padded cursor of 150 digits.
    {"DemoWithVeryLongLines",
     [](const TempDir& dir) {
         std::string keys;
         for (int i = 0; i < 2000; ++i)
             keys += " 87";
         withDemo(dir, "0.1 0 0" + keys + "\n" + std::string(5000, '9') + "\n0.2 " + std::string(150, '0') +
                           "7 3\n0.3 1 1\n");
     },
     {}, loadingSkipping({2}), {skipping(1), skipping(3), skipping(4)}, Shown::aPicture},
    {"DemoWithNonFiniteNumbers",
     [](const TempDir& dir) {
         withDemo(dir, "0.1 0 0\nnan 0 0\n0.2 inf 0\n0.3 0 -inf\n0.4 1e999 0\n0.5 0 0 1e10\n0.6 NAN 1\n"
                       "0.7 0 0 99999999999\n0.8 2 2\n");
     },
     {}, loadingSkipping({2, 3, 4, 5, 6, 7, 8}), {skipping(1), skipping(9)}, Shown::aPicture},
    {"DemoOfTenThousandLines", [](const TempDir& dir) { withDemo(dir, demoLines(10000)); }, {}, {loadingDemo},
     {"Couldn't open the demo file to read", "Skipping line"}, Shown::aPicture},
};

// Parts of the first view, with a margin.
struct Box {
    int left, top, right, bottom;
    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The README's picture is the first view after a second of spinning: with
// the crates held still it is the same but where the spinning crates and
// their shadows are.
const std::vector<Box> spinningCratesInTheFirstView = {{545, 10, 735, 205},   {1055, 400, 1270, 560},
                                                       {850, 545, 1235, 765}, {945, 762, 1085, 855},
                                                       {565, 690, 700, 717},  {0, 760, 20, 792}};
// The only part a spoilt chair file may change: the chair with its shadow.
constexpr Box chairInTheFirstView{370, 660, 530, 910};
// Where a notice stands: a demo file found at start-up, a program that did not build.
constexpr Box noticeInTheFirstView{0, 890, 1280, 960};

// Which pixels of a picture of `width` x `height` lie outside every box.
std::vector<bool> outside(const std::vector<Box>& boxes, int width, int height)
{
    std::vector<bool> kept(size_t(width) * size_t(height), true);
    for (const Box& box : boxes)
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, height); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, width); ++x)
                kept[size_t(y) * size_t(width) + size_t(x)] = false;
    return kept;
}

// Whether the window shows `expected` where `kept` says: a few levels of
// difference are rounding (the live camera's vectors are recomputed from its
// angles, the screenshot's are not).
bool showsWhereKept(const ScreenImage& image, const ScreenImage& expected, const std::vector<bool>& kept)
{
    if (image.rgb.size() != expected.rgb.size() || image.width != expected.width)
        return false;
    for (size_t i = 0; i < image.rgb.size(); ++i)
        if (kept[i / 3] && std::abs(int(image.rgb[i]) - int(expected.rgb[i])) > 3)
            return false;
    return true;
}

testing::AssertionResult showsWhatItShould(ProgramRun& run, Shown shown)
{
    if (shown == Shown::unchecked)
        return testing::AssertionSuccess();
    if (shown == Shown::aPicture)
        return windowShowsAPicture(run) ? testing::AssertionSuccess()
                                        : testing::AssertionFailure() << "the window shows no picture";
    const ScreenImage expected = loadPicture(ZIDEVEV_SOURCE_DIR "/docs/screenshot.png");
    if (expected.empty())
        return testing::AssertionFailure() << "no docs/screenshot.png to compare with";
    std::vector<Box> except = spinningCratesInTheFirstView;
    if (shown == Shown::allButTheChair)
        except.push_back(chairInTheFirstView);
    if (shown == Shown::theFirstViewUnderANotice)
        except.push_back(noticeInTheFirstView);
    const std::vector<bool> kept = outside(except, expected.width, expected.height);
    if (!showsWhereKept(pictureAfterFrames(run), expected, kept))
        return testing::AssertionFailure() << (shown == Shown::allButTheChair
                                                   ? "the scene beside the chair is not drawn as with good data"
                                                   : "the first view is not drawn as with good data");
    return testing::AssertionSuccess();
}

class BadInputRun : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputRun, IsReportedAndTheProgramRunsOnAndQuitsOnEscape)
{
    const BadInput& input = GetParam();
    TempDir dir;
    input.spoil(dir);
    ASSERT_FALSE(HasFatalFailure());

    ProgramRun run(ZIDEVEV_EXECUTABLE, ProgramRun::Arguments{{"--set", "spinSpeed=0", "--log-frames"}}, dir.path());
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    ASSERT_TRUE(run.waitForOutput("Model loaded, entering rendering loop\n"))
        << run.standardOutput() << run.standardError();
    EXPECT_TRUE(showsWhatItShould(run, input.shown));
    EXPECT_EQ(quitWithEscape(run), 0) << run.standardError();

    const std::string out = run.standardOutput();
    const std::string err = run.standardError();
    EXPECT_TRUE(hasNoSanitizerReport(err));
    EXPECT_TRUE(appearInOrder(out, input.standardOutput));
    EXPECT_TRUE(appearInOrder(err, input.standardError));
    for (const std::string& text : input.neverShown) {
        EXPECT_EQ(out.find(text), std::string::npos) << text;
        EXPECT_EQ(err.find(text), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(BadInputs, BadInputRun, testing::ValuesIn(badInputs),
                         [](const testing::TestParamInfo<BadInput>& row) { return std::string(row.param.name); });

// A working directory that nobody may write to, made writable again for its removal.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(const std::string& dir) : path(dir)
    {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    ~ReadOnlyDirectory() { fs::permissions(path, fs::perms::owner_all); }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

private:
    std::string path;
};

// Whether the unprivileged user that a root caller's program runs as can
// start the program and read its data in the directory.
bool unprivilegedUserCanRunIn(const TempDir& dir)
{
    if (geteuid() != 0)
        return true;
    return shell("setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c 'test -x " ZIDEVEV_EXECUTABLE
                 " && test -r " + dir.file("shaders/base.vert") + " && test -r " + dir.file("models/chair/chair.obj") +
                 " && test -r " + dir.file("demo.txt") + "' 2>/dev/null") == 0;
}

TEST(UnwritableWorkingDirectory, EachSaveIsReportedAsFailedWithWhereAndWhyAndTheEarlierDemoSurvivesByteForByte)
{
    TempDir dir;
    copyProgramData(dir.path());
    const std::string earlier = demoLines(3);
    const std::string demo = dir.write("demo.txt", earlier);
    const ReadOnlyDirectory readOnly(dir.path());
    if (!unprivilegedUserCanRunIn(dir))
        GTEST_SKIP() << "user nobody cannot run " ZIDEVEV_EXECUTABLE " or read its data in " << dir.path();

    ProgramRun run(ZIDEVEV_EXECUTABLE, dir.path(), /*unsetDisplay=*/false, ProgramRun::User::unprivileged);
    ASSERT_TRUE(run.waitForWindow()) << run.standardOutput() << run.standardError();
    // The earlier demo plays at start; R records only once it is stopped.
    ASSERT_TRUE(tapKeyUntil(run, "p", "Playback stopped\n")) << run.standardError();
    ASSERT_TRUE(tapKeyUntil(run, "r", "recording...\n")) << run.standardError();
    tapKey("w");
    xdotool("mousemove_relative -- 30 10");
    ASSERT_TRUE(tapKeyUntil(run, "r", "stopped recording\n")) << run.standardError();
    // Esc during the next recording tries to save it as R does.
    const std::string failedSave = "Couldn't open demo file to write: " + demo + ": Permission denied\n";
    ASSERT_TRUE(tapKeyUntil(run, "r", failedSave + "stopped recording\nrecording...\n")) << run.standardError();
    EXPECT_EQ(quitWithEscape(run), 0);

    EXPECT_TRUE(hasNoSanitizerReport(run.standardError()));
    EXPECT_TRUE(appearInOrder(run.standardError(), {"recording...\n", failedSave, "stopped recording\n",
                                                    "recording...\n", failedSave, "stopped recording\n"}))
        << run.standardError();
    EXPECT_EQ(readFile(demo), earlier);
    EXPECT_FALSE(fs::exists(demo + ".tmp"));
}

} // namespace

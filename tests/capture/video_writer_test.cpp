// Videos written by the real FFmpeg encoders into real files, and read back
// by FFmpeg's and ImageMagick's own tools.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture/video_writer.h"
#include "support/program_run.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/video_probe.h"

namespace {

namespace fs = std::filesystem;

using Picture = std::vector<unsigned char>;

// Tells its top from its bottom, its left from its right and each frame from
// the next: red grows across, green down, and a light square moves along.
Picture testPicture(PictureSize size, int frame)
{
    Picture rgb;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const bool square = x / 8 == frame % (size.width / 8) && y < 8;
            rgb.push_back(square ? 250 : static_cast<unsigned char>(20 + 200 * x / size.width));
            rgb.push_back(square ? 250 : static_cast<unsigned char>(20 + 200 * y / size.height));
            rgb.push_back(square ? 250 : 60);
        }
    return rgb;
}

// Pixels that no codec can squeeze: a full disk comes soon.
Picture noise(PictureSize size, int frame)
{
    Picture rgb(size_t(size.width) * size_t(size.height) * 3);
    unsigned state = 2463534242u + unsigned(frame);
    for (unsigned char& byte : rgb) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<unsigned char>(state);
    }
    return rgb;
}

// The top-left corner of a picture, as a codec that needs even sizes keeps it.
Picture cropped(const Picture& rgb, PictureSize from, PictureSize to)
{
    Picture corner;
    for (int y = 0; y < to.height; ++y)
        corner.insert(corner.end(), rgb.begin() + long(size_t(y) * size_t(from.width) * 3),
                      rgb.begin() + long((size_t(y) * size_t(from.width) + size_t(to.width)) * 3));
    return corner;
}

// The mean of each channel over each tile of 8 x 8 pixels: a dithered
// picture has the colours of the original there.
std::vector<double> tileMeans(const Picture& rgb, PictureSize size)
{
    std::vector<double> means;
    for (int ty = 0; ty + 8 <= size.height; ty += 8)
        for (int tx = 0; tx + 8 <= size.width; tx += 8)
            for (int c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (int y = ty; y < ty + 8; ++y)
                    for (int x = tx; x < tx + 8; ++x)
                        sum += rgb[(size_t(y) * size_t(size.width) + size_t(x)) * 3 + size_t(c)];
                means.push_back(sum / 64.0);
            }
    return means;
}

// How far apart two pictures are, tile by tile, in levels of 0 to 255.
double meanDifference(const Picture& a, const Picture& b, PictureSize size)
{
    if (a.size() != b.size() || a.size() != size_t(size.width) * size_t(size.height) * 3)
        return 1e9;
    const std::vector<double> tilesA = tileMeans(a, size);
    const std::vector<double> tilesB = tileMeans(b, size);
    double sum = 0.0;
    for (size_t i = 0; i < tilesA.size(); ++i)
        sum += std::abs(tilesA[i] - tilesB[i]);
    return sum / double(tilesA.size());
}

// Writes `count` test pictures to `path`; the error of finish, or of start.
std::string writeVideo(const std::string& path, PictureSize size, int count, int framesPerSecond = 25,
                       Picture (*picture)(PictureSize, int) = testPicture)
{
    std::string error;
    std::unique_ptr<VideoWriter> writer = VideoWriter::start(path, size, framesPerSecond, error);
    if (writer == nullptr)
        return error;
    for (int frame = 0; frame < count; ++frame)
        if (!writer->add(picture(size, frame)))
            break;
    return writer->finish();
}

std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

constexpr PictureSize small{64, 48};

TEST(VideoWriter, EveryFormatHoldsEveryPictureAtItsSizeAndRateWithTheColoursDrawn)
{
    struct Case {
        const char* name;
        const char* codec; // as ffprobe names it; empty for WebP, which this FFmpeg cannot decode
        double largestMeanDifference;
    };
    const Case cases[] = {
        {"flight.mkv", "ffv1", 0.0}, // lossless
        {"flight.mp4", "h264", 3.0},
        {"flight.webm", "vp9", 4.0},
        {"flight.webp", "", 4.0},
        {"flight.gif", "gif", 3.0}, // 252 colours, dithered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file(c.name);
        ASSERT_EQ(writeVideo(path, small, 5), "");
        // Under its own name only: the temporary file is gone.
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{c.name});

        std::vector<Picture> frames;
        if (*c.codec != '\0') {
            const VideoFacts facts = probeVideo(path);
            EXPECT_EQ(facts.codec, c.codec);
            EXPECT_EQ(facts.frames, 5);
            EXPECT_EQ(facts.width, 64);
            EXPECT_EQ(facts.height, 48);
            EXPECT_EQ(facts.frameRate, "25/1");
            frames = decodeVideoFrames(path, 64, 48);
        } else {
            EXPECT_EQ(animationFrameSizes(path), std::vector<std::string>(5, "64 48"));
            frames = decodeAnimationFrames(path, 64, 48);
        }
        // One frame per picture, in order, right way up.
        ASSERT_EQ(frames.size(), 5u);
        for (int frame = 0; frame < 5; ++frame)
            EXPECT_LE(meanDifference(frames[size_t(frame)], testPicture(small, frame), small),
                      c.largestMeanDifference)
                << "frame " << frame;
    }
}

TEST(VideoWriter, AnOddSizeLosesItsLastColumnAndRowOnlyWhereTheCodecNeedsEvenSizes)
{
    const PictureSize odd{65, 49};
    TempDir dir;
    std::string error;
    std::unique_ptr<VideoWriter> writer = VideoWriter::start(dir.file("odd.mp4"), odd, 30, error);
    ASSERT_NE(writer, nullptr) << error;
    EXPECT_EQ(writer->videoSize().width, 64);
    EXPECT_EQ(writer->videoSize().height, 48);
    writer.reset();

    ASSERT_EQ(writeVideo(dir.file("odd.mp4"), odd, 3), "");
    const VideoFacts h264 = probeVideo(dir.file("odd.mp4"));
    EXPECT_EQ(h264.width, 64);
    EXPECT_EQ(h264.height, 48);
    EXPECT_EQ(h264.frames, 3);
    const std::vector<Picture> frames = decodeVideoFrames(dir.file("odd.mp4"), 64, 48);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_LE(meanDifference(frames[2], cropped(testPicture(odd, 2), odd, {64, 48}), {64, 48}), 3.0);

    ASSERT_EQ(writeVideo(dir.file("odd.mkv"), odd, 3), "");
    const std::vector<Picture> lossless = decodeVideoFrames(dir.file("odd.mkv"), 65, 49);
    ASSERT_EQ(lossless.size(), 3u);
    EXPECT_EQ(lossless[2], testPicture(odd, 2));
}

TEST(VideoWriter, AFailedOrAbandonedVideoLeavesNoFileAndTheEarlierOneAsItWas)
{
    TempDir dir;
    EXPECT_EQ(writeVideo(dir.file("no/such/folder/x.mp4"), small, 1),
              "cannot make a file there: No such file or directory");

    // Abandoned half way, as when the program ends otherwise.
    {
        std::string error;
        std::unique_ptr<VideoWriter> writer = VideoWriter::start(dir.file("half.mp4"), small, 25, error);
        ASSERT_NE(writer, nullptr) << error;
        EXPECT_TRUE(writer->add(testPicture(small, 0)));
        EXPECT_TRUE(writer->add(testPicture(small, 1)));
    }
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});

    SmallDisk disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const std::string earlier = "an earlier video";
    const std::string path = disk.file("full.mkv");
    std::ofstream(path) << earlier;
    // 40 pictures of noise take about 8 MB.
    const std::string error = writeVideo(path, {256, 256}, 40, 25, noise);
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(filesIn(disk.path()), std::vector<std::string>{"full.mkv"});
    EXPECT_EQ(readFile(path), earlier);
}

TEST(VideoWriter, AVideoCanBeWrittenOnlyWhereItsFileCanBeMadeAndRenamed)
{
    TempDir dir;
    fs::create_directory(dir.file("folder.mp4"));
    dir.write("old.mp4", "an earlier video");
    struct Case {
        std::string path;
        bool writable;
    };
    const Case cases[] = {
        {dir.file("new.mp4"), true},
        {dir.file("old.mp4"), true},
        {dir.file("folder.mp4"), false},
        {dir.file("no/such/folder/x.mp4"), false},
        {dir.file("old.mp4/x.mp4"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canWriteVideo(c.path), c.writable) << c.path;
}

} // namespace

namespace {

// An encoder that refuses a picture says why in FFmpeg's own words, not only
// by its error code ("Invalid argument"), and leaves no file.
TEST(VideoWriter, AnEncoderThatRefusesSaysWhyInFfmpegsWords)
{
    TempDir dir;
    std::string error;
    EXPECT_EQ(VideoWriter::start(dir.file("wide.gif"), {70000, 16}, 25, error), nullptr);
    EXPECT_EQ(error, "cannot start the gif encoder: Invalid argument "
                     "(GIF does not support resolutions above 65535x65535)");
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});
}

} // namespace

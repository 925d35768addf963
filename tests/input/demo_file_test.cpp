/*
 * Runs saveDemo and readDemo on real files, each test in its own temporary directory, and compares
 * the file's bytes, the samples read back and the exact text on standard error. Saving cuts cursor
 * positions to whole numbers, so loaded samples are held against truncated values. The failure
 * tests provoke real system errors, with a directory, a link, an unmapped page or a file-size
 * limit, then check that what came before the failure is kept.
 */
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "input/demo_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The fractions show that the cut is toward zero: -312.6 is saved as -312 and -20.5 as -20, where
// rounding down would give -313 and -21. The last sample has no keys, so its line ends after the
// cursor.
const std::vector<DemoFrame> samples = {
    {0.016667f, -312.6f, 40.2f, {87, 68}},
    {0.5f, 100.75f, -20.5f, {87, 341}},
    {12.0f, 0.0f, 0.0f, {}},
};
const char* const samplesText = "0.016667 -312 40 87 68\n0.500000 100 -20 87 341\n12.000000 0 0\n";

// Reads a file through readDemo with the file's path as its name.
std::vector<DemoFrame> load(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    // An ASSERT can't be used in a function that returns a value, so a failed open is recorded
    // here and the function returns empty-handed below.
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr)
        return {};
    std::vector<DemoFrame> frames = readDemo(file, path).samples;
    std::fclose(file);
    return frames;
}

TEST(DemoFile, SavesOneLinePerSampleAndLoadsThemBack)
{
    TempDir dir;
    const std::string path = dir.write("demo.txt", "an older and much longer demo that the save replaces\n");
    testing::internal::CaptureStderr();
    saveDemo(samples, path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readFile(path), samplesText);
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    const std::vector<DemoFrame> frames = load(path);
    ASSERT_EQ(frames.size(), samples.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // Exact equality holds because these times survive being written with six decimals.
        EXPECT_EQ(frames[i].time, samples[i].time);
        EXPECT_EQ(frames[i].x, std::trunc(samples[i].x));
        EXPECT_EQ(frames[i].y, std::trunc(samples[i].y));
        EXPECT_EQ(frames[i].keys, samples[i].keys);
    }
}

TEST(DemoFile, SavingNoSamplesWritesAnEmptyFileThatLoadsAsNoSamples)
{
    TempDir dir;
    const std::string path = dir.file("demo.txt");
    saveDemo({}, path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(readFile(path), "");
    EXPECT_TRUE(load(path).empty());
}

TEST(DemoFile, SkipsMalformedLinesNamingTheirNumbersAndReadsOn)
{
    TempDir dir;
    const std::string path = dir.write("demo.txt",
                                       "0.100000 0 0 87\n"
                                       "0.200000 0\n"
                                       "\n"
                                       "0.300000 5 6\r\n"
                                       "0.400000 x 0\n"
                                       "0.500000 1  2\n"
                                       "0.600000 7 8 32");
    testing::internal::CaptureStderr();
    const std::vector<DemoFrame> frames = load(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Skipping line 2 of " + path + ": not a demo sample\n" +
              "Skipping line 3 of " + path + ": not a demo sample\n" +
              "Skipping line 5 of " + path + ": not a demo sample\n" +
              "Skipping line 6 of " + path + ": not a demo sample\n");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].time, 0.1f);
    EXPECT_EQ(frames[1].x, 5.0f);
    EXPECT_EQ(frames[2].keys, std::vector<int>{32});
}

TEST(DemoFile, ReadsLongLinesWhole)
{
    TempDir dir;
    std::string longLine = "1.000000 -123456 654321";
    std::vector<int> keys;
    // Sixty keys of four characters after a start of 23 make a line of 263. The short line that
    // follows shows that reading resumes at the right place.
    for (int i = 0; i < 60; ++i) {
        keys.push_back(341);
        longLine += " 341";
    }
    ASSERT_GT(longLine.size(), 200u);
    const std::string path = dir.write("demo.txt", longLine + "\n2.000000 1 2 87\n");
    testing::internal::CaptureStderr();
    const std::vector<DemoFrame> frames = load(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].x, -123456.0f);
    EXPECT_EQ(frames[0].keys, keys);
    EXPECT_EQ(frames[1].keys, std::vector<int>{87});
}

// Reads that fail for real: a directory, which fopen opens for reading and
// read() refuses, and this process's own memory through /proc/self/mem,
// read from a page of demo lines into the unmapped page after it, which
// read() refuses with EIO. The reader says where it stopped and why, and
// keeps what came before.
TEST(DemoFile, AReadThatFailsIsSaidWithTheFileAndTheReasonAndKeepsTheSamplesBefore)
{
    TempDir dir;
    const std::string folder = dir.file("a folder");
    fs::create_directory(folder);
    const long page = sysconf(_SC_PAGESIZE);
    // Two pages, the second unmapped again: the first filled with whole
    // lines of 16 bytes.
    void* const pages = mmap(nullptr, size_t(page) * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    // Mapping both pages together and giving back the second leaves a hole directly after the
    // first, where a read has to fail.
    ASSERT_EQ(munmap(static_cast<char*>(pages) + page, size_t(page)), 0);
    const std::string line = "0.50000 100 200\n";
    ASSERT_EQ(page % long(line.size()), 0);
    for (long at = 0; at < page; at += long(line.size()))
        std::memcpy(static_cast<char*>(pages) + at, line.data(), line.size());
    const size_t linesInPage = size_t(page) / line.size();

    struct Case {
        const char* name;
        std::string path;
        off_t from;
        size_t samples;
        std::string reason;
    };
    const Case cases[] = {
        {"a directory", folder, 0, 0, "Is a directory"},
        {"memory that ends", "/proc/self/mem", off_t(reinterpret_cast<uintptr_t>(pages)), linesInPage,
         "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* file = std::fopen(c.path.c_str(), "r");
        ASSERT_NE(file, nullptr);
        // In /proc/self/mem an offset is an address, so this starts the reading at the first
        // mapped page.
        ASSERT_EQ(fseeko(file, c.from, SEEK_SET), 0);
        testing::internal::CaptureStderr();
        const DemoLines read = readDemo(file, c.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Couldn't read demo file " + c.path + " from line " + std::to_string(c.samples + 1) + " on: " +
                      c.reason + "; the " + std::to_string(c.samples) + " samples before it are kept\n");
        std::fclose(file);
        ASSERT_EQ(read.samples.size(), c.samples);
        // A failed read is not counted as a malformed line.
        EXPECT_EQ(read.skippedLines, 0);
        if (!read.samples.empty()) {
            EXPECT_EQ(read.samples.back().time, 0.5f);
            EXPECT_EQ(read.samples.back().y, 200.0f);
        }
    }
    munmap(pages, size_t(page));
}

// The failed saves below must leave the earlier file byte for byte.
const char* const olderDemo = "0.250000 1 2 87\n0.500000 3 4\n";

TEST(DemoFile, ASaveThatCannotCreateItsTemporaryFileKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.write("demo.txt", olderDemo);
    // A directory under the temporary name makes opening it for writing fail even for root, which
    // a permission bit would not.
    fs::create_directory(path + ".tmp");
    testing::internal::CaptureStderr();
    saveDemo(samples, path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Couldn't open demo file to write: " + path + ": Is a directory\n");
    EXPECT_EQ(readFile(path), olderDemo);
    EXPECT_TRUE(fs::is_directory(path + ".tmp")); // not ours to remove
}

TEST(DemoFile, ASaveNeverWritesThroughALinkInPlaceOfItsTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.write("demo.txt", olderDemo);
    const std::string elsewhere = dir.write("elsewhere.txt", "not a demo\n");
    // If the save followed this link, the demo would land in elsewhere.txt. The expected message
    // is the text of ELOOP, which open gives when told not to follow a link.
    fs::create_symlink(elsewhere, path + ".tmp");
    testing::internal::CaptureStderr();
    saveDemo(samples, path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Couldn't open demo file to write: " + path + ": Too many levels of symbolic links\n");
    EXPECT_EQ(readFile(path), olderDemo);
    EXPECT_EQ(readFile(elsewhere), "not a demo\n");
}

TEST(DemoFile, ASaveThatFailsWhileWritingKeepsTheOldFileAndRemovesItsTemporaryFile)
{
    TempDir dir;
    const std::string path = dir.write("demo.txt", olderDemo);
    int errorPipe[2];
    ASSERT_EQ(pipe(errorPipe), 0);
    // A file-size limit makes the writes fail for real, root or not. It is set
    // in a child so that the test process keeps writing freely; the child's
    // standard error goes to a pipe, which the limit does not cover.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(errorPipe[1], STDERR_FILENO);
        // By default this signal ends the process when it passes the limit; ignored, it lets the
        // write fail with EFBIG, so saveDemo gets to handle the error.
        std::signal(SIGXFSZ, SIG_IGN);
        // Ten bytes is less than the first line of samplesText, so the save can't complete.
        const rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        saveDemo(samples, path);
        // Leaves without returning into the test, so the destructor of dir and the rest of the
        // test run in the parent alone, and output buffered before the fork is not written twice.
        _exit(0);
    }
    // With the parent's write end closed, a child that said nothing gives the read below an end of
    // file instead of a wait without end.
    close(errorPipe[1]);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    char errors[256] = {};
    const ssize_t length = read(errorPipe[0], errors, sizeof errors - 1);
    close(errorPipe[0]);
    // A failed read returns -1, which becomes an empty string here rather than a huge size.
    EXPECT_EQ(std::string(errors, size_t(std::max<ssize_t>(length, 0))),
              "Couldn't open demo file to write: " + path + ": File too large\n");
    EXPECT_EQ(readFile(path), olderDemo);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

} // namespace

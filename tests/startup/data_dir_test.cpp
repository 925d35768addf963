/*
 * Checks which of several candidate directories is taken as the data directory, and how file names
 * are built inside it. The tests lay out real directories in temporary places, fill them through
 * one helper, and ask findDataDir for the winner. One test moves the whole process to another
 * working directory, because an empty candidate name stands for that directory.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "startup/data_dir.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What a candidate directory holds.
enum class Holds { both, shadersOnly, modelsOnly, nothing, filesNamedLikeTheFolders, missing };

// Builds one candidate. For missing not even the directory is made, while nothing leaves it there
// but empty.
void make(const std::string& dir, Holds holds)
{
    if (holds == Holds::missing)
        return;
    fs::create_directories(dir);
    if (holds == Holds::both || holds == Holds::shadersOnly)
        fs::create_directory(dir + "/shaders");
    if (holds == Holds::both || holds == Holds::modelsOnly)
        fs::create_directory(dir + "/models");
    if (holds == Holds::filesNamedLikeTheFolders) {
        // Opening the stream creates an empty file, and the temporary closes it at once.
        std::ofstream(dir + "/shaders");
        std::ofstream(dir + "/models");
    }
}

TEST(DataDir, TheFirstCandidateWithBothFoldersWins)
{
    struct Case {
        const char* name;
        // One entry for each candidate, in the order in which they are searched.
        std::vector<Holds> candidates;
        int expected; // index of the winner; -1 for none
    };
    const Case cases[] = {
        {"the first holds both", {Holds::both, Holds::both, Holds::both}, 0},
        {"the first is empty", {Holds::nothing, Holds::both, Holds::both}, 1},
        {"a data set is not mixed from two places", {Holds::shadersOnly, Holds::modelsOnly, Holds::both}, 2},
        {"files are not folders", {Holds::filesNamedLikeTheFolders, Holds::both}, 1},
        {"a missing directory is passed over", {Holds::missing, Holds::missing, Holds::both}, 2},
        {"none holds both", {Holds::nothing, Holds::shadersOnly, Holds::missing}, -1},
        {"no candidates", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        std::vector<std::string> candidates;
        for (size_t i = 0; i < c.candidates.size(); ++i) {
            candidates.push_back(root.file("candidate" + std::to_string(i)));
            make(candidates.back(), c.candidates[i]);
        }
        const std::optional<std::string> found = findDataDir(candidates);
        // -1 must be handled before the index is used: turned into size_t it would be a huge
        // position.
        if (c.expected < 0)
            EXPECT_FALSE(found.has_value());
        else
            EXPECT_EQ(found, candidates[size_t(c.expected)]);
    }
}

TEST(DataDir, ACallerThatReadsMoreFoldersFindsThePlaceThatHoldsThemAll)
{
    TempDir root;
    const std::string programOnly = root.file("program");
    const std::string withBench = root.file("bench");
    make(programOnly, Holds::both);
    make(withBench, Holds::both);
    fs::create_directory(withBench + "/bench");
    const std::vector<std::string> folders = {"shaders", "models", "bench"};
    // The same two places give different winners. With bench asked for, the first lacks a folder
    // and is passed over; without the list, shaders and models suffice and the first wins.
    EXPECT_EQ(findDataDir({programOnly, withBench}, folders), withBench);
    EXPECT_EQ(findDataDir({programOnly, withBench}), programOnly);
    EXPECT_FALSE(findDataDir({programOnly}, folders).has_value());
}

// Runs the test's body in a directory of its own, then goes back.
class InWorkingDirectory {
public:
    // previous is set before the body changes the directory, so it holds the old place.
    explicit InWorkingDirectory(const std::string& dir) : previous(fs::current_path()) { fs::current_path(dir); }
    ~InWorkingDirectory() { fs::current_path(previous); }

private:
    fs::path previous;
};

TEST(DataDir, TheEmptyNameIsTheWorkingDirectory)
{
    TempDir work;
    TempDir elsewhere;
    make(elsewhere.path(), Holds::both);
    // Declared after both temporary directories and so destroyed before them: the process has left
    // work by the time work is cleaned up.
    InWorkingDirectory inWork(work.path());
    // work is still empty here, so the search moves on. Once it is filled, the same call gives
    // back "" itself, not the directory's full path.
    EXPECT_EQ(findDataDir({"", elsewhere.path()}), elsewhere.path());
    make(work.path(), Holds::both);
    EXPECT_EQ(findDataDir({"", elsewhere.path()}), "");
}

TEST(DataDir, LooksHereThenBesideTheExecutableThenTheInstallThenTheSources)
{
    const std::vector<std::string> candidates = dataDirCandidates();
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], "");
    // This test's own executable stands in build/tests/app/.
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    // Two steps up from the executable, then down: /opt/z/bin/zidevev would give
    // /opt/z/share/zidevev.
    EXPECT_EQ(candidates[1], (executable.parent_path().parent_path() / "share/zidevev").string());
    EXPECT_EQ(fs::path(candidates[2]).filename(), "zidevev");
    EXPECT_EQ(fs::path(candidates[2]).parent_path().filename(), "share");
    // equivalent asks whether both names lead to the same directory, so a different spelling of
    // the path does not matter.
    EXPECT_TRUE(fs::equivalent(candidates[3], ZIDEVEV_SOURCE_DIR));
}

TEST(DataDir, FilesAreNamedInsideTheDataDirectory)
{
    // An empty directory must add no slash: "/shaders/base.vert" would start at the root of the
    // file system.
    EXPECT_EQ(dataFile("", "shaders/base.vert"), "shaders/base.vert");
    EXPECT_EQ(dataFile("/opt/z/share/zidevev", "models/chair/chair.obj"), "/opt/z/share/zidevev/models/chair/chair.obj");
}

} // namespace

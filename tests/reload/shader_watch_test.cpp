// The watch on the shaders' folder, on the real file system: saves by name,
// everything once events were lost, and a folder made again watched again.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "reload/shader_watch.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ShaderWatchTest : public testing::Test {
protected:
    std::string folder() const { return dir.file("shaders"); }
    std::string shader(const std::string& name) const { return folder() + "/" + name; }

    void SetUp() override
    {
        fs::create_directory(folder());
        dir.write("shaders/base.vert", "old");
        watch = std::make_unique<ShaderWatch>(folder());
    }

    TempDir dir;
    std::unique_ptr<ShaderWatch> watch;
};

TEST_F(ShaderWatchTest, ReportsFilesSavedInPlaceOrRenamedIntoPlaceOnce)
{
    EXPECT_FALSE(watch->saved().any());
    dir.write("shaders/base.vert", "written in place");
    dir.write("shaders/texture.frag.swp", "an editor's copy");
    fs::rename(shader("texture.frag.swp"), shader("texture.frag"));
    std::ifstream(shader("base.vert")).get(); // reading saves nothing
    dir.write("elsewhere.frag", "another folder");

    const SavedShaders saved = watch->saved();
    EXPECT_FALSE(saved.everyFile);
    EXPECT_EQ(saved.files, (std::set<std::string>{"base.vert", "texture.frag", "texture.frag.swp"}));
    EXPECT_FALSE(watch->saved().any());
}

// More saves than the kernel holds between two looks: which files they were
// is lost, so every program is built again.
TEST_F(ShaderWatchTest, EventsLostToAFullQueueMeanEveryFile)
{
    int queued = 16384;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
    for (int i = 0; i <= queued; ++i) // two names in turn, which the kernel cannot merge
        dir.write(i % 2 ? "shaders/a.frag" : "shaders/b.frag", "x");
    EXPECT_TRUE(watch->saved().everyFile);
    dir.write("shaders/base.vert", "after");
    const SavedShaders next = watch->saved();
    EXPECT_FALSE(next.everyFile);
    EXPECT_EQ(next.files, std::set<std::string>{"base.vert"});
}

// A checkout or a copy may remove the folder and make it again, or move a
// new one into its place: once it is back, any file may have changed, and
// saves in it are seen as before.
TEST_F(ShaderWatchTest, AFolderMadeAgainIsWatchedAgain)
{
    const auto replacements = {
        +[](const std::string& folder) {
            fs::remove_all(folder);
            fs::create_directory(folder);
        },
        +[](const std::string& folder) {
            fs::create_directory(folder + ".new");
            fs::rename(folder, folder + ".old");
            fs::rename(folder + ".new", folder);
            fs::remove_all(folder + ".old");
        },
    };
    for (void (*replace)(const std::string&) : replacements) {
        replace(folder());
        EXPECT_TRUE(watch->saved().everyFile);
        EXPECT_FALSE(watch->saved().any());
        dir.write("shaders/parallax.frag", "saved in the new folder");
        EXPECT_EQ(watch->saved().files, std::set<std::string>{"parallax.frag"});
    }

    // Gone for a while: nothing until it is back.
    fs::remove_all(folder());
    EXPECT_FALSE(watch->saved().any());
    EXPECT_FALSE(watch->saved().any());
    fs::create_directory(folder());
    EXPECT_TRUE(watch->saved().everyFile);
}

} // namespace

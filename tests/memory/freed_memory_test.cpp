// The heap's advice as the start-up gives it, each time in a process of its
// own: malloc's thresholds and the advice stay with the process that gave
// them.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "memory/freed_memory.h"
#include "support/temp_dir.h"

namespace {

// Whether any of this process's memory is advised for huge pages: a mapping
// the kernel flags "hg".
bool anyMemoryAdvised()
{
    std::ifstream mappings("/proc/self/smaps");
    std::string line;
    while (std::getline(mappings, line))
        if (line.rfind("VmFlags:", 0) == 0 && (line + " ").find(" hg ") != std::string::npos)
            return true;
    return false;
}

// What keepFreedMemoryForReuse does, with the mode file at `modePath`, in a
// child process.
std::string adviceGiven(const std::string& modePath)
{
    const pid_t child = fork();
    if (child == 0) {
        if (anyMemoryAdvised())
            _exit(2);
        keepFreedMemoryForReuse(modePath.c_str());
        _exit(anyMemoryAdvised() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return "no answer from the child";
    switch (WEXITSTATUS(status)) {
    case 0:
        return "not advised";
    case 1:
        return "advised";
    case 2:
        return "advised before the call";
    }
    return "a child that failed";
}

// The heap is advised where the system gives huge pages on request, and
// nowhere else: with "always" it gets them anyway, with "never" or without
// the mode file not at all, and growing it by 180 MB would buy nothing.
TEST(FreedMemory, TheHeapIsAdvisedOnlyWhereHugePagesComeOnRequest)
{
    if (!std::filesystem::exists(hugePageModeFile))
        GTEST_SKIP() << "this system has no transparent huge pages to advise";
    const struct {
        const char* mode; // the mode file's text; none: no file
        bool advised;
    } cases[] = {
        {"always [madvise] never\n", true},
        {"[always] madvise never\n", false},
        {"always madvise [never]\n", false},
        {nullptr, false},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "no mode file");
        const std::string path = c.mode ? dir.write("enabled", c.mode) : dir.file("none");
        const bool advised = c.advised && !mallocIsTheSanitizers;
        EXPECT_EQ(adviceGiven(path), advised ? "advised" : "not advised");
    }
}

} // namespace

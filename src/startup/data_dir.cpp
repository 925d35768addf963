#include "startup/data_dir.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsData(const std::string& dir)
{
    const fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
    std::error_code ignored;
    return fs::is_directory(base / "shaders", ignored) && fs::is_directory(base / "models", ignored);
}

// <bin>/../share/zidevev for the running executable, wherever it was
// installed; empty when the executable's path cannot be read.
std::string dataDirBesideExecutable()
{
    std::error_code failed;
    const fs::path executable = fs::read_symlink("/proc/self/exe", failed);
    if (failed)
        return "";
    return (executable.parent_path() / ZIDEVEV_DATA_DIR_FROM_BIN).lexically_normal().string();
}

} // namespace

std::optional<std::string> findDataDir(const std::vector<std::string>& candidates)
{
    for (const std::string& dir : candidates)
        if (holdsData(dir))
            return dir;
    return std::nullopt;
}

std::vector<std::string> dataDirCandidates()
{
    std::vector<std::string> candidates = {""};
    const std::string besideExecutable = dataDirBesideExecutable();
    if (!besideExecutable.empty())
        candidates.push_back(besideExecutable);
    candidates.push_back(ZIDEVEV_INSTALLED_DATA_DIR);
    candidates.push_back(ZIDEVEV_SOURCE_DATA_DIR);
    return candidates;
}

std::string locateDataDir()
{
    const std::vector<std::string> candidates = dataDirCandidates();
    const std::optional<std::string> found = findDataDir(candidates);
    if (found) {
        if (!found->empty())
            std::fprintf(stderr, "Reading shaders/ and models/ from %s\n", found->c_str());
        return *found;
    }
    std::string places;
    for (size_t i = 1; i < candidates.size(); ++i)
        places += (i == 1 ? "" : ", ") + candidates[i];
    std::fprintf(stderr, "No shaders/ and models/ in the working directory, nor in %s\n", places.c_str());
    return "";
}

std::string dataFile(const std::string& dataDir, const std::string& relativePath)
{
    return dataDir.empty() ? relativePath : (fs::path(dataDir) / relativePath).string();
}

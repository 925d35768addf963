/*
 * Finds the one directory that holds all the data folders the program needs and builds file paths
 * inside it. A list of candidate places is tried in order, and the first complete one wins. The
 * working directory is written as "" throughout, which lets its file paths stay relative and
 * unchanged.
 */
#include "startup/data_dir.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool holdsData(const std::string& dir, const std::vector<std::string>& folders)
{
    const fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
    // With an error code, is_directory does not throw: a folder that cannot be examined counts as
    // missing, and the search moves on.
    std::error_code ignored;
    for (const std::string& folder : folders)
        if (!fs::is_directory(base / folder, ignored))
            return false;
    return true;
}

// "shaders/ and models/", "shaders/, models/ and bench/"
std::string folderList(const std::vector<std::string>& folders)
{
    std::string list;
    for (size_t i = 0; i < folders.size(); ++i)
        list += (i == 0 ? "" : i + 1 == folders.size() ? " and " : ", ") + folders[i] + "/";
    return list;
}

// <bin>/../share/zidevev for the running executable, wherever it was
// installed; empty when the executable's path cannot be read.
std::string dataDirBesideExecutable()
{
    // /proc/self/exe is Linux's link to the running program's file. When it cannot be read,
    // dataDirCandidates leaves this place out.
    std::error_code failed;
    const fs::path executable = fs::read_symlink("/proc/self/exe", failed);
    if (failed)
        return "";
    // lexically_normal folds the ".." by text alone, without looking at the disk.
    return (executable.parent_path() / ZIDEVEV_DATA_DIR_FROM_BIN).lexically_normal().string();
}

} // namespace

std::optional<std::string> findDataDir(const std::vector<std::string>& candidates,
                                       const std::vector<std::string>& folders)
{
    for (const std::string& dir : candidates)
        if (holdsData(dir, folders))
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

std::string locateDataDir(const std::vector<std::string>& folders)
{
    const std::vector<std::string> candidates = dataDirCandidates();
    const std::optional<std::string> found = findDataDir(candidates, folders);
    // This asks whether anything was found; a found "" is the working directory, which needs no
    // message.
    if (found) {
        if (!found->empty())
            std::fprintf(stderr, "Reading %s from %s\n", folderList(folders).c_str(), found->c_str());
        return *found;
    }
    std::string places;
    // Starts at 1 because the first candidate is "", which the message already names as the
    // working directory.
    for (size_t i = 1; i < candidates.size(); ++i)
        places += (i == 1 ? "" : ", ") + candidates[i];
    std::fprintf(stderr, "No %s in the working directory, nor in %s\n", folderList(folders).c_str(),
                 places.c_str());
    return "";
}

std::string dataFile(const std::string& dataDir, const std::string& relativePath)
{
    return dataDir.empty() ? relativePath : (fs::path(dataDir) / relativePath).string();
}

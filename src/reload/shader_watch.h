#pragma once

#include <set>
#include <string>

// Tells which files of a folder were saved: inotify on the folder, read
// without waiting. Editors that save by writing a new file and renaming it
// over the old one are seen as well as those that write in place.
class ShaderWatch {
public:
    // Watches `folder`. When it cannot be watched, one line says so on
    // standard error and changedFiles() stays empty.
    explicit ShaderWatch(const std::string& folder);
    ~ShaderWatch();
    ShaderWatch(const ShaderWatch&) = delete;
    ShaderWatch& operator=(const ShaderWatch&) = delete;

    // The names (without the folder) of the files saved since the last call.
    std::set<std::string> changedFiles();

private:
    int inotify = -1;
};

#pragma once

#include <set>
#include <string>

// What was saved in the watched folder since the last look.
struct SavedShaders {
    // Events were lost (the kernel's queue overflowed) or the folder itself
    // was replaced: any file may have changed.
    bool everyFile = false;
    std::set<std::string> files; // names without the folder
    bool any() const { return everyFile || !files.empty(); }
};

// Tells which files of a folder were saved: inotify on the folder, read
// without waiting. Editors that save by writing a new file and renaming it
// over the old one are seen as well as those that write in place, and a
// folder that is removed and made again (a checkout, a copy) is watched
// again once it is back. The page's files are packed with it and nothing
// saves them: there nothing is ever reported saved.
class ShaderWatch {
public:
    // Watches `folder`. When it cannot be watched, one line says so on
    // standard error and nothing is ever reported saved.
    explicit ShaderWatch(const std::string& folder);
    ~ShaderWatch();
    ShaderWatch(const ShaderWatch&) = delete;
    ShaderWatch& operator=(const ShaderWatch&) = delete;

    // What was saved since the last call.
    SavedShaders saved();

private:
    bool watchFolder();

    std::string folder;
    int inotify = -1;
    int watch = -1; // -1 while the folder is gone
};

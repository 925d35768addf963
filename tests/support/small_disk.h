#pragma once

#include <string>

#include "support/temp_dir.h"

// A file system of a few kilobytes, a tmpfs mounted on a fresh directory, for
// tests of a disk that fills up; unmounted at the end. Mounting needs root
// (as the test command runs here and in CI): mounted() says whether it worked.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return isMounted; }
    const std::string& path() const { return dir.path(); }
    std::string file(const std::string& name) const { return dir.file(name); }

private:
    TempDir dir;
    bool isMounted = false;
};

#pragma once

#include <string>

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + "/" + name; }
    // Writes text (or bytes) to a file below the directory, making its parents.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::string dir;
};

std::string readFile(const std::string& path);

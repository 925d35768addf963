/*
 * Makes a uniquely named directory, writes files into it and deletes the whole tree; readFile
 * reads a file back byte for byte.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir()
{
    char pattern[] = "/tmp/zidevev-test-XXXXXX";
    // mkdtemp fills in the X's and returns pattern itself, so dir must copy the text before the
    // array goes.
    const char* made = mkdtemp(pattern);
    dir = made != nullptr ? made : "";
}

TempDir::~TempDir()
{
    // With an error_code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!dir.empty())
        std::filesystem::remove_all(dir, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& content) const
{
    const std::string path = file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened gives an empty string, just as an empty file does.
    content << in.rdbuf();
    return content.str();
}

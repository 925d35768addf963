/*
 * Creates directories and writes files, turning failures into a console line and false.
 */
#include "output_files.h"

#include <filesystem>
#include <fstream>
#include <iostream>

bool makeDirectory(const std::string& path)
{
    // With an error code, failures don't throw; an existing directory is no error.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        std::cout << "Cannot create directory " << path << ": " << error.message() << std::endl;
        return false;
    }
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing flushes the buffer, so the test below also catches late write errors.
    file.close();
    if (!file) {
        std::cout << "Cannot write " << path << std::endl;
        return false;
    }
    return true;
}

#pragma once

#include <optional>
#include <string>

// The whole text of a file, or nothing when it cannot be read (a folder in
// its place included); errno then says why.
std::optional<std::string> readTextFile(const std::string& path);

// Writes `text` to path + ".tmp" beside the file first, flushed to the disk,
// and renames it over the file only once all of it is there, so a failed
// save leaves the earlier file as it was and a crash never leaves half a
// file. A symbolic link in the temporary file's place is refused rather than
// followed. Gives why the file was not saved, in the system's words
// (strerror's), or an empty text when it was; the temporary file is gone
// either way.
std::string writeTextFileAtomically(const std::string& path, const std::string& text);

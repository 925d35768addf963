#pragma once

#include <string>

// A line of the demo file `fileName` that is not a sample. The desktop names
// each one on standard error as it is read; the page, where a file of stray
// bytes would flood the console a line at a time, names none of them and
// says how many there were once, when the file is opened.
void reportSkippedLine(long lineNumber, const std::string& fileName);

#pragma once

#include <string>
#include <vector>

// Pictures of the frame: read back from the window's back buffer after the
// composite and before the swap, as large as the window's framebuffer, and
// written as PNG.

// The window's back buffer as RGB rows, top row first.
std::vector<unsigned char> readBackBuffer(int width, int height);

// Reads the window's back buffer as RGB rows, bottom row first, into
// `destination`, or, when it is null, into the bound pixel pack buffer.
void readBackBufferRows(int width, int height, void* destination);
// RGB rows read bottom row first, turned top row first.
std::vector<unsigned char> topRowFirst(const unsigned char* bottomUp, int width, int height);

// Writes the picture to `path`. With `mustBeNew` an existing file is never
// touched: the write fails instead. Returns 0, or the errno of the failure.
int writeFramePng(const std::string& path, bool mustBeNew);

// Writes the picture to a new file zidevev-<date>-<time>.png in the working
// directory (zidevev-<date>-<time>-2.png and so on when that name is taken)
// and prints its path, or the failure, as one line on standard error.
void saveNumberedScreenshot();

// Whether a file can be made or replaced at `path`: its folder exists and may
// be written, and the path is not a folder or a read-only file. A screenshot
// run checks this before it opens a window.
bool canWriteFile(const std::string& path);

// The line a screenshot prints: "Saved the picture to <path>" or the failure.
void reportScreenshot(const std::string& path, int error);

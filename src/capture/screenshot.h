#pragma once

#include <string>

#include "capture/picture.h"

// The desktop's picture files: the picture's PNG bytes (capture/picture.h)
// written to a file a screenshot run names, or to a new time-stamped one.

// Writes the picture to `path`. With `mustBeNew` an existing file is never
// touched: the write fails instead. Returns 0, or the errno of the failure.
int writePicturePng(const std::string& path, const PictureSource& source, bool mustBeNew);

// Writes the picture to a new file zidevev-<date>-<time>.png in the working
// directory (zidevev-<date>-<time>-2.png and so on when that name is taken)
// and prints its path, or the failure, as one line on standard error.
void saveNumberedScreenshot(const PictureSource& source);

// Whether a file can be made or replaced at `path`: its folder exists and may
// be written, and the path is not a folder or a read-only file. A screenshot
// run checks this before it opens a window.
bool canWriteFile(const std::string& path);

// The line a screenshot prints: "Saved the picture to <path>" or the failure.
void reportScreenshot(const std::string& path, int error);

#pragma once

#include <string>
#include <vector>

#include "gl/gl.h"

// Pictures of the frame: read back from the framebuffer the frame drew its
// picture into, as large as the window's framebuffer, and written as PNG.

// Where a picture is read: the first colour attachment of `framebuffer`,
// kept top row first (see app/picture_target.h).
struct PictureSource {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
};

// The picture as RGB rows, top row first.
std::vector<unsigned char> readPicture(const PictureSource& source);

// Reads the picture as RGB rows, top row first, into `destination`, or,
// when it is null, into the bound pixel pack buffer.
void readPictureRows(const PictureSource& source, void* destination);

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

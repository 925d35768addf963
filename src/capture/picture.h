#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "gl/gl.h"

// Pictures of the frame: read back from the framebuffer the frame drew its
// picture into (the window's framebuffer size times the render scale),
// encoded as PNG and named as a screenshot. The desktop writes them to files
// (capture/screenshot.h), the page hands them to the browser to download.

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
// when it is null, into the bound pixel pack buffer (the desktop's alone).
void readPictureRows(const PictureSource& source, void* destination);

// The picture as the bytes of a PNG file; empty when it has no pixels or
// the encoder fails.
std::vector<unsigned char> picturePng(const PictureSource& source);

// The file name of a screenshot taken at `when`: zidevev-<date>-<time>.png
// in local time (zidevev-20240131-235959.png), and for the `number`th
// picture of the same second from the second on, -<number> before ".png".
std::string screenshotName(std::time_t when, int number = 1);

// The same name with `extension` (".webm") in place of ".png".
std::string timeStampedName(std::time_t when, const std::string& extension, int number = 1);

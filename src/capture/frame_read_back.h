#pragma once

#include <vector>

#include "capture/picture.h"
#include "gl/gl.h"

// Pictures of the frame read back through two pixel buffers, a frame late:
// each frame's read starts after its composite and is copied out only once
// the next frame's read has started, so the renderer does not wait for it.
// Reads the picture as readPicture does, with the same bytes.
class FrameReadBack {
public:
    explicit FrameReadBack(const PictureSource& source);
    ~FrameReadBack(); // while the GL context exists
    FrameReadBack(const FrameReadBack&) = delete;
    FrameReadBack& operator=(const FrameReadBack&) = delete;

    // Starts reading this frame's picture and gives the previous frame's:
    // RGB rows, top row first. Empty on the first call, or when the buffer
    // cannot be mapped.
    std::vector<unsigned char> next();
    // The picture of the last frame next() started to read; empty when there is none.
    std::vector<unsigned char> last();

private:
    std::vector<unsigned char> take(GLuint buffer);

    PictureSource source;
    GLuint buffers[2] = {0, 0};
    int reads = 0; // started so far; the last one is in buffers[(reads - 1) % 2]
    bool lastTaken = true;
};

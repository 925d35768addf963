#include "capture/frame_read_back.h"

#include "capture/screenshot.h"

namespace {

size_t rowBytes(PictureSize size)
{
    return size_t(size.width) * 3;
}

} // namespace

FrameReadBack::FrameReadBack(PictureSize size_) : size(size_)
{
    glGenBuffers(2, buffers);
    for (int i = 0; i < 2; ++i) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers[i]);
        glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(rowBytes(size) * size_t(size.height)), nullptr,
                     GL_STREAM_READ);
        glObjectLabel(GL_BUFFER, buffers[i], -1, i == 0 ? "video read-back 1" : "video read-back 2");
    }
    // A pack buffer left bound would take every later glReadPixels.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

FrameReadBack::~FrameReadBack()
{
    glDeleteBuffers(2, buffers);
}

std::vector<unsigned char> FrameReadBack::next()
{
    std::vector<unsigned char> previous = last();
    const GLuint buffer = buffers[reads % 2];
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    readBackBufferRows(size.width, size.height, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    ++reads;
    lastTaken = false;
    return previous;
}

std::vector<unsigned char> FrameReadBack::last()
{
    if (lastTaken)
        return {};
    lastTaken = true;
    return take(buffers[(reads - 1) % 2]);
}

std::vector<unsigned char> FrameReadBack::take(GLuint buffer)
{
    const size_t bytes = rowBytes(size) * size_t(size.height);
    std::vector<unsigned char> topDown;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    const auto* bottomUp =
        static_cast<const unsigned char*>(glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(bytes), GL_MAP_READ_BIT));
    if (bottomUp != nullptr) {
        topDown = topRowFirst(bottomUp, size.width, size.height);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return topDown;
}

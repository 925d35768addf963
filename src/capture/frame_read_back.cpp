#include "capture/frame_read_back.h"

#include <cstring>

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
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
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
    const size_t row = rowBytes(size);
    const size_t bytes = row * size_t(size.height);
    std::vector<unsigned char> topDown;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    const auto* bottomUp =
        static_cast<const unsigned char*>(glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(bytes), GL_MAP_READ_BIT));
    if (bottomUp != nullptr) {
        topDown.resize(bytes);
        for (size_t y = 0; y < size_t(size.height); ++y)
            std::memcpy(&topDown[y * row], bottomUp + (size_t(size.height) - 1 - y) * row, row);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return topDown;
}

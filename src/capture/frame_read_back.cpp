/*
 * Takes pictures through two pixel pack buffers used in turn. Each next() copies out the picture
 * the call before it asked for, then starts a read into the other buffer, and last() collects the
 * final one. The count of reads picks the buffer, and lastTaken keeps a picture from being given
 * out twice.
 */
#include "capture/frame_read_back.h"

#include "capture/picture.h"
#include "gl/object_label.h"

namespace {

size_t pictureBytes(const PictureSource& source)
{
    return size_t(source.width) * 3 * size_t(source.height);
}

} // namespace

FrameReadBack::FrameReadBack(const PictureSource& source_) : source(source_)
{
    glGenBuffers(2, buffers);
    for (int i = 0; i < 2; ++i) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers[i]);
        glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(pictureBytes(source)), nullptr, GL_STREAM_READ);
        labelObject(GlObject::Buffer, buffers[i], i == 0 ? "video read-back 1" : "video read-back 2");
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
    // Must run before reads goes up, since last() finds its buffer from reads - 1. On the third
    // call reads is 2: buffers[1] is copied out, then buffers[0] is filled.
    std::vector<unsigned char> previous = last();
    const GLuint buffer = buffers[reads % 2];
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    readPictureRows(source, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    ++reads;
    lastTaken = false;
    return previous;
}

std::vector<unsigned char> FrameReadBack::last()
{
    // Also covers the first next(), when reads is 0 and the index below would be -1.
    if (lastTaken)
        return {};
    lastTaken = true;
    return take(buffers[(reads - 1) % 2]);
}

std::vector<unsigned char> FrameReadBack::take(GLuint buffer)
{
    const size_t bytes = pictureBytes(source);
    std::vector<unsigned char> picture;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    const auto* rows =
        static_cast<const unsigned char*>(glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(bytes), GL_MAP_READ_BIT));
    if (rows != nullptr) {
        // Copied because the mapped pointer is no longer valid after the unmap.
        picture.assign(rows, rows + bytes);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return picture;
}

#pragma once

#include <string>
#include <vector>

#include "gl/gl.h"

// A current OpenGL 4.3 core debug context on a window of its own, for tests
// that talk to the real driver. Debug messages are recorded, not printed.
class GlContext {
public:
    struct Message {
        GLenum source;
        GLenum type;
        GLuint id;
        GLenum severity;
        std::string text;
    };

    explicit GlContext(int width = 64, int height = 64, bool visible = false);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return window != nullptr; }
    // Messages of type error raised since construction or the last clear.
    std::vector<Message> errors() const;
    void clearMessages() { messages.clear(); }

    GLFWwindow* window = nullptr;
    std::vector<Message> messages;
};

// Reads back the RGBA8 pixels of the bound read framebuffer, bottom row first.
std::vector<unsigned char> readPixelsRgba(int x, int y, int width, int height);

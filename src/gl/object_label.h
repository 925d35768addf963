#pragma once

#include <string>

#include "gl/gl.h"

// The kinds of GL object the program names.
enum class GlObject { Buffer, Framebuffer, Program, Query, Renderbuffer, Shader, Texture, VertexArray };

// Names a GL object for graphics debuggers (RenderDoc, apitrace) and for
// the GL's debug messages. A label longer than 255 characters keeps its
// first 255, which every GL takes (the page's WebGL takes none: it says so
// once on the console).
void labelObject(GlObject kind, GLuint name, const std::string& label);

#pragma once

// The version line of the GLSL the GL compiles: "#version 430 core" on the
// desktop, "#version 300 es" on the page. Dear ImGui's renderer writes its
// own shaders in it.
extern const char* const glslVersionLine;

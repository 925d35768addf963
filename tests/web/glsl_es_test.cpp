/*
 * Checks the rewriting of desktop GLSL into GLSL ES 3.00 by comparing whole output strings, so
 * that a change in any other line or space fails too. One sample source for each stage goes
 * through glslEsFromDesktop, whose second argument is true for the vertex stage. A last test feeds
 * it sources that must come back unchanged.
 */
#include <string>

#include <gtest/gtest.h>

#include "gl/glsl_es.h"

namespace {

// The flat matrix output shows that an interpolation qualifier after the layout is kept when the
// layout goes.
const char* const desktopVertex = "#version 430 core\n"
                                  "// comment\n"
                                  "layout(location = 0) in vec3 position;\n"
                                  "layout(location = 1) out vec2 uv;\n"
                                  "layout(location = 4) flat out mat3 frame;\n"
                                  "void main() { uv = position.xy; }\n";

// The inputs vary the spacing: a space before the parenthesis, none around the equals sign, an
// indented line. The expected text keeps the two spaces of indentation but drops those between the
// layout and `in`.
const char* const desktopFragment = "#version 430 core\n"
                                    "layout(location = 0) in vec2 uv;\n"
                                    "layout (location=3) flat in mat3 frame;\n"
                                    "  layout(location = 2)   in vec3 indented;\n"
                                    "layout(location = 0) out vec4 color;\n"
                                    "layout(location = 1) out vec3 bright;\n"
                                    "void main() { color = vec4(uv, 0.0, 1.0); }\n";

const std::string esHeader = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n#line 2\n";

} // namespace

// The vertex stage keeps its input locations and loses its outputs'; the
// fragment stage the other way round: ES matches the stages by name.
TEST(GlslEs, EachStageLosesTheLocationsOfWhatPassesBetweenTheStages)
{
    // Only the uv and frame outputs change; position keeps location 0, by which vertex attributes
    // are bound.
    EXPECT_EQ(glslEsFromDesktop(desktopVertex, true), esHeader +
                                                          "// comment\n"
                                                          "layout(location = 0) in vec3 position;\n"
                                                          "out vec2 uv;\n"
                                                          "flat out mat3 frame;\n"
                                                          "void main() { uv = position.xy; }\n");
    // Both outputs keep their locations, which choose the colour attachment each one is written
    // to.
    EXPECT_EQ(glslEsFromDesktop(desktopFragment, false), esHeader +
                                                             "in vec2 uv;\n"
                                                             "flat in mat3 frame;\n"
                                                             "  in vec3 indented;\n"
                                                             "layout(location = 0) out vec4 color;\n"
                                                             "layout(location = 1) out vec3 bright;\n"
                                                             "void main() { color = vec4(uv, 0.0, 1.0); }\n");
}

// Only the desktop's own form is changed: Dear ImGui's ES shaders and
// anything else come through untouched.
TEST(GlslEs, ASourceWithoutTheDesktopsVersionLineIsLeftAsItIs)
{
    // In turn: a source already in ES form, the desktop's version line present but not first,
    // another desktop version, and an empty source. The first two hold an output location that a
    // vertex conversion would strip, so they would show a wrong match.
    for (const std::string& source : {std::string("#version 300 es\nlayout(location = 0) out vec2 uv;\n"),
                                     std::string("layout(location = 0) out vec2 uv;\n#version 430 core\n"),
                                     std::string("#version 330 compatibility\nvoid main() {}\n"), std::string()})
        EXPECT_EQ(glslEsFromDesktop(source, true), source) << source;
}

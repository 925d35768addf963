#include <string>

#include <gtest/gtest.h>

#include "gl/glsl_es.h"

namespace {

const std::string esHeader = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";

struct Case {
    const char* name;
    std::string desktop;
    std::string es;
};

} // namespace

// The directive is found as GLSL finds it, past white space and comments,
// and changed; every other line comes through as it was, with its number.
// Both languages match the stages by name, so the layout locations stay.
TEST(GlslEs, TheVersionDirectiveBecomesESAndEveryOtherLineKeepsItsNumber)
{
    const std::string body = "layout(location = 0) in vec3 position;\n"
                             "out vec2 uv;\n"
                             "void main() { uv = position.xy; }\n";
    const Case cases[] = {
        {"on the first line", "#version 430 core\n" + body, esHeader + "#line 2\n" + body},
        {"after comments and blank lines",
         "// A stage.\n\n/* Written for\n   the desktop. */\n#version 430 core\n" + body,
         esHeader + "#line 1\n// A stage.\n\n/* Written for\n   the desktop. */\n\n#line 6\n" + body},
        {"after a tab and a comment on its line", "\t/* first */ #version 430 core\n" + body,
         esHeader + "#line 1\n\t/* first */ \n#line 2\n" + body},
        {"spaced, its profile left to the default, a comment and a CR after it",
         "#  version\t430 // the desktop's\r\n" + body, esHeader + "#line 2\n" + body},
        {"with a block comment over two of its lines", "#version 430 /* the desktop's\n profile */ core\n" + body,
         esHeader + "#line 3\n" + body},
        {"alone, with no line end", "#version 430 core", esHeader + "#line 1\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glslEsFromDesktop(c.desktop), c.es) << c.name;
}

// Only the desktop's own directive is changed: Dear ImGui's ES shaders,
// other versions and anything GLSL would not take as that directive come
// through untouched, for the compiler to judge.
TEST(GlslEs, ATextWithoutTheDesktopsVersionDirectiveIsLeftAsItIs)
{
    const char* const sources[] = {
        "#version 300 es\nout vec2 uv;\n",
        "#version 330 core\nvoid main() {}\n",
        "#version 430 compatibility\nvoid main() {}\n",
        "#version 4300 core\nvoid main() {}\n",
        "#version430 core\nvoid main() {}\n",
        "#version 430 core uniform float x;\n",
        "out vec2 uv;\n#version 430 core\n",
        "/* a comment never closed\n#version 430 core\n",
        "// #version 430 core\nvoid main() {}\n",
        "",
    };
    for (const std::string source : sources)
        EXPECT_EQ(glslEsFromDesktop(source), source) << source;
}

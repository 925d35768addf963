// Prints the GLSL ES 3.00 form that the web page gives a shader file as it
// loads it, so that other tools (glslang, in the tests) check that very form:
//   glsl_es_form FILE
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gl/glsl_es.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: glsl_es_form FILE\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    std::ostringstream source;
    source << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "glsl_es_form: cannot read %s\n", argv[1]);
        return 1;
    }
    std::cout << glslEsFromDesktop(source.str());
    return std::cout ? 0 : 1;
}

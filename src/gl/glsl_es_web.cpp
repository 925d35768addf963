/*
 * Rewrites a shader line by line: the first line must match the desktop's version pattern and is
 * replaced by an ES header, then layout locations are stripped from one direction of the stage's
 * interface.
 */
#include "gl/glsl_es.h"

#include <regex>
#include <sstream>

namespace {

const std::regex desktopVersion(R"(^\s*#\s*version\s+4[0-9]0\s+core\s*$)");
const std::regex locatedOutput(R"(^(\s*)layout\s*\(\s*location\s*=\s*[0-9]+\s*\)\s*((flat|smooth)\s+)?out\b)");
const std::regex locatedInput(R"(^(\s*)layout\s*\(\s*location\s*=\s*[0-9]+\s*\)\s*((flat|smooth)\s+)?in\b)");

} // namespace

std::string glslEsFromDesktop(const std::string& source, bool vertexStage)
{
    std::istringstream lines(source);
    std::string line;
    if (!std::getline(lines, line) || !std::regex_match(line, desktopVersion))
        return source;
    // The lines after the version line keep their numbers, so that the
    // compiler's messages name the file's own lines.
    std::string es = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n#line 2\n";
    // Vertex inputs and fragment outputs keep their locations, which ES 3.00 accepts.
    const std::regex& located = vertexStage ? locatedOutput : locatedInput;
    const char* const direction = vertexStage ? "out" : "in";
    while (std::getline(lines, line)) {
        std::smatch match;
        // Keeps the indentation and any qualifier: "layout(location = 1) flat out int id;" becomes
        // "flat out int id;".
        if (std::regex_search(line, match, located))
            line = match[1].str() + match[2].str() + direction + match.suffix().str();
        es += line + "\n";
    }
    return es;
}

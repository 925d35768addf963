#include "gl/glsl_es.h"

#include <algorithm>
#include <cstring>

namespace {

// No such place in the text: what was looked for is not there.
constexpr size_t none = std::string::npos;

bool inIdentifier(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Past the white space and the comments from `at`, as GLSL's preprocessor
// passes them: across lines before the directive, within the directive's
// line after its '#', where a newline ends it (a block comment is a space
// there, whatever lines it spans). `none` from `none`, or for a block
// comment left open.
size_t pastBlanks(const std::string& text, size_t at, bool acrossLines)
{
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || (acrossLines && c == '\n')) {
            ++at;
        } else if (text.compare(at, 2, "//") == 0) {
            at = std::min(text.find('\n', at), text.size());
        } else if (text.compare(at, 2, "/*") == 0) {
            const size_t end = text.find("*/", at + 2);
            if (end == none)
                return none;
            at = end + 2;
        } else {
            break;
        }
    }
    return at;
}

// Past `word` at `at`, where it stands as a whole token; `none` when it
// does not.
size_t pastWord(const std::string& text, size_t at, const char* word)
{
    const size_t length = std::strlen(word);
    if (at == none || text.compare(at, length, word) != 0)
        return none;
    const size_t end = at + length;
    return end < text.size() && inIdentifier(text[end]) ? none : end;
}

} // namespace

std::string glslEsFromDesktop(const std::string& source)
{
    const size_t hash = pastBlanks(source, 0, true);
    if (hash == none || source.compare(hash, 1, "#") != 0)
        return source;
    size_t end = pastWord(source, pastBlanks(source, hash + 1, false), "version");
    end = pastWord(source, pastBlanks(source, end, false), "430");
    if (end == none)
        return source;
    if (const size_t core = pastWord(source, pastBlanks(source, end, false), "core"); core != none)
        end = core;
    // Nothing but blanks may follow on the directive's line.
    const size_t lineEnd = pastBlanks(source, end, false);
    if (lineEnd == none || (lineEnd < source.size() && source[lineEnd] != '\n'))
        return source;
    // ES wants its directive on the first line: the comments before it
    // come after it, on their own lines, and the line after the directive
    // keeps its number.
    const size_t next = std::min(lineEnd + 1, source.size());
    const long nextLine = 1 + long(std::count(source.begin(), source.begin() + long(next), '\n'));
    const std::string before = hash > 0 ? "#line 1\n" + source.substr(0, hash) + "\n" : "";
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n" + before + "#line " +
           std::to_string(nextLine) + "\n" + source.substr(next);
}

/*
 * Turns a GL debug message into a block of text on standard output. The callback passes its
 * arguments to the writer, which drops the ignored ids and otherwise puts out a rule, the id with
 * the message, and one line each for source, type and severity. The label functions are pure
 * lookups from GL's enums to fixed strings, and no state is kept between messages.
 */
#include "app/debug_output.h"

#include <iostream>

namespace {

bool isIgnoredMessage(GLuint id)
{
    // Driver chatter about buffer placement and shader recompiles.
    return id == 131169 || id == 131185 || id == 131218 || id == 131204;
}

// A value outside the list gives an empty label, as in the two functions below, so its line in the
// block is left blank and the block keeps its shape.
const char* sourceLabel(GLenum source)
{
    switch (source) {
    case GL_DEBUG_SOURCE_API: return "Source: API";
    case GL_DEBUG_SOURCE_WINDOW_SYSTEM: return "Source: Window System";
    case GL_DEBUG_SOURCE_SHADER_COMPILER: return "Source: Shader Compiler";
    case GL_DEBUG_SOURCE_THIRD_PARTY: return "Source: Third Party";
    case GL_DEBUG_SOURCE_APPLICATION: return "Source: Application";
    case GL_DEBUG_SOURCE_OTHER: return "Source: Other";
    default: return "";
    }
}

const char* typeLabel(GLenum type)
{
    switch (type) {
    case GL_DEBUG_TYPE_ERROR: return "Type: Error";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "Type: Deprecated Behaviour";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "Type: Undefined Behaviour";
    case GL_DEBUG_TYPE_PORTABILITY: return "Type: Portability";
    case GL_DEBUG_TYPE_PERFORMANCE: return "Type: Performance";
    case GL_DEBUG_TYPE_OTHER: return "Type: Other";
    case GL_DEBUG_TYPE_MARKER: return "Type: Marker";
    case GL_DEBUG_TYPE_PUSH_GROUP: return "Type: Push Group";
    case GL_DEBUG_TYPE_POP_GROUP: return "Type: Pop Group";
    default: return "";
    }
}

const char* severityLabel(GLenum severity)
{
    switch (severity) {
    case GL_DEBUG_SEVERITY_HIGH: return "Severity: high";
    case GL_DEBUG_SEVERITY_MEDIUM: return "Severity: medium";
    case GL_DEBUG_SEVERITY_LOW: return "Severity: low";
    case GL_DEBUG_SEVERITY_NOTIFICATION: return "Severity: notification";
    default: return "";
    }
}

} // namespace

void writeDebugMessage(std::ostream& out, GLenum source, GLenum type, GLuint id, GLenum severity,
                       const GLchar* message)
{
    // Checked before the first write, so an ignored id such as 131185 leaves no trace, not even
    // the rule.
    if (isIgnoredMessage(id))
        return;
    // std::endl flushes each line, so the block is already out if the program dies right after the
    // message.
    out << "---------------" << std::endl;
    out << "Debug message (" << id << "): " << message << std::endl;
    out << sourceLabel(source) << std::endl;
    out << typeLabel(type) << std::endl;
    out << severityLabel(severity) << std::endl;
    out << std::endl;
}

// The length can go unused because GL ends the message with a null character.
void GLAPIENTRY printDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei,
                                  const GLchar* message, const void*)
{
    writeDebugMessage(std::cout, source, type, id, severity, message);
}

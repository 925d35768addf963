/*
 * Checks the text that writeDebugMessage produces for given OpenGL debug values. Each message is
 * written to a string stream and compared as text, so the tests need only GL's constants and make
 * no GL calls themselves.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/debug_output.h"

namespace {

std::string block(GLenum source, GLenum type, GLuint id, GLenum severity, const char* text)
{
    std::ostringstream out;
    writeDebugMessage(out, source, type, id, severity, text);
    return out.str();
}

TEST(DebugOutput, HighSeverityCompilerErrorPrintsSixLines)
{
    // The six lines are the dashes, the message, its source, type and severity, and a closing
    // blank line.
    EXPECT_EQ(block(GL_DEBUG_SOURCE_SHADER_COMPILER, GL_DEBUG_TYPE_ERROR, 1, GL_DEBUG_SEVERITY_HIGH,
                    "0:3(1): error: syntax error"),
              "---------------\n"
              "Debug message (1): 0:3(1): error: syntax error\n"
              "Source: Shader Compiler\n"
              "Type: Error\n"
              "Severity: high\n"
              "\n");
}

TEST(DebugOutput, IgnoredIdsPrintNothing)
{
    // Source, type and severity all have labels of their own, so only the id can be the reason for
    // the empty output. Streaming the id shows which one failed.
    for (GLuint id : {131169u, 131185u, 131218u, 131204u})
        EXPECT_EQ(block(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, id, GL_DEBUG_SEVERITY_LOW, "noise"), "") << id;
}

TEST(DebugOutput, UnlistedValuesLeaveEmptyLines)
{
    // Of the five line ends after "odd", one ends the message line, three are the empty source,
    // type and severity lines, and the last is the closing blank line.
    EXPECT_EQ(block(0x1234, 0x5678, 7, 0x9abc, "odd"),
              "---------------\nDebug message (7): odd\n\n\n\n\n");
}

TEST(DebugOutput, IdAboveTwoToThe31IsPrintedUnsigned)
{
    // Printed as a signed 32-bit number, this id would come out as -1294967296.
    const std::string text = block(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 3000000000u, GL_DEBUG_SEVERITY_HIGH, "x");
    EXPECT_NE(text.find("Debug message (3000000000): x\n"), std::string::npos) << text;
}

// One message's values with the complete lines expected for them, prefix included.
struct LabelCase {
    GLenum source, type, severity;
    const char* sourceLabel;
    const char* typeLabel;
    const char* severityLabel;
};

TEST(DebugOutput, EveryListedLabel)
{
    // Shader Compiler and Error are absent here because the first test covers them. Where a row is
    // about its type alone, the source and severity repeat.
    const LabelCase cases[] = {
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR, GL_DEBUG_SEVERITY_MEDIUM, "Source: API",
         "Type: Deprecated Behaviour", "Severity: medium"},
        {GL_DEBUG_SOURCE_WINDOW_SYSTEM, GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR, GL_DEBUG_SEVERITY_LOW,
         "Source: Window System", "Type: Undefined Behaviour", "Severity: low"},
        {GL_DEBUG_SOURCE_THIRD_PARTY, GL_DEBUG_TYPE_PORTABILITY, GL_DEBUG_SEVERITY_NOTIFICATION,
         "Source: Third Party", "Type: Portability", "Severity: notification"},
        {GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_PERFORMANCE, GL_DEBUG_SEVERITY_HIGH, "Source: Application",
         "Type: Performance", "Severity: high"},
        {GL_DEBUG_SOURCE_OTHER, GL_DEBUG_TYPE_OTHER, GL_DEBUG_SEVERITY_HIGH, "Source: Other", "Type: Other",
         "Severity: high"},
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_MARKER, GL_DEBUG_SEVERITY_HIGH, "Source: API", "Type: Marker",
         "Severity: high"},
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_PUSH_GROUP, GL_DEBUG_SEVERITY_HIGH, "Source: API", "Type: Push Group",
         "Severity: high"},
        {GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_POP_GROUP, GL_DEBUG_SEVERITY_HIGH, "Source: API", "Type: Pop Group",
         "Severity: high"},
    };
    for (const LabelCase& c : cases) {
        // The id and text stay the same for every row, so a mismatch points to a label.
        const std::string expected = std::string("---------------\nDebug message (5): m\n") + c.sourceLabel + "\n" +
                                     c.typeLabel + "\n" + c.severityLabel + "\n\n";
        EXPECT_EQ(block(c.source, c.type, 5, c.severity, "m"), expected);
    }
}

} // namespace

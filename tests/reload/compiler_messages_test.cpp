// The compiler's and the linker's lines as the rebuild logs them, each led
// by its file, read into the file, the line and the message, in the forms
// of the drivers the program meets: Mesa on the desktop, ANGLE in the
// browsers, NVIDIA's.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reload/compiler_messages.h"

namespace {

TEST(CompilerMessages, EachLogLineGivesItsFileItsLineAndItsMessage)
{
    struct Case {
        const char* logLine;
        CompilerMessage read;
    };
    const Case cases[] = {
        {"shaders/parallax.frag: 0:12(3): error: syntax error, unexpected '}'",
         {"shaders/parallax.frag", 12, "error: syntax error, unexpected '}'"}},
        {"/tmp/x/shaders/texture.frag: 0:221(2): preprocessor error: Invalid tokens",
         {"/tmp/x/shaders/texture.frag", 221, "preprocessor error: Invalid tokens"}},
        {"shaders/parallax.frag: ERROR: 0:12: 'fogColour' : undeclared identifier",
         {"shaders/parallax.frag", 12, "ERROR: 'fogColour' : undeclared identifier"}},
        {"shaders/bloom.fs: WARNING: 0:3: extension not supported",
         {"shaders/bloom.fs", 3, "WARNING: extension not supported"}},
        {"shaders/base.vert: 0(7) : error C0000: syntax error", {"shaders/base.vert", 7, "error C0000: syntax error"}},
        // A link names no line; a line number no int holds is no line.
        {"shaders/a.vert + shaders/a.frag: error: fragment shader lacks `main'",
         {"shaders/a.vert + shaders/a.frag", 0, "error: fragment shader lacks `main'"}},
        {"shaders/a.frag: 0:99999999999(1): error: far", {"shaders/a.frag", 0, "0:99999999999(1): error: far"}},
        {"shaders/a.frag: cannot be read", {"shaders/a.frag", 0, "cannot be read"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        const std::vector<CompilerMessage> messages = compilerMessages(std::string(c.logLine) + "\n");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].file, c.read.file);
        EXPECT_EQ(messages[0].line, c.read.line);
        EXPECT_EQ(messages[0].text, c.read.text);
    }
}

TEST(CompilerMessages, AWholeLogGivesAMessageALineInItsOrder)
{
    const std::string log = "shaders/p.frag: 0:4(1): error: one\n"
                            "\n"
                            "shaders/p.frag: 0:9(5): warning: two\n"
                            "shaders/p.vert + shaders/p.frag: error: three";
    const std::vector<CompilerMessage> expected = {
        {"shaders/p.frag", 4, "error: one"},
        {"shaders/p.frag", 9, "warning: two"},
        {"shaders/p.vert + shaders/p.frag", 0, "error: three"},
    };
    EXPECT_EQ(compilerMessages(log), expected);
}

} // namespace

#pragma once

#include <string>
#include <vector>

// One line of a rebuild's log: the file it is about, the line of that file
// the compiler names (0 when it names none, as a link's messages) and what
// it says.
struct CompilerMessage {
    std::string file;
    int line = 0;
    std::string text;
    bool operator==(const CompilerMessage& other) const
    {
        return file == other.file && line == other.line && text == other.text;
    }
};

// The messages of a log whose lines are each led by their file, as the
// rebuild writes them ("shaders/parallax.frag: 0:12(3): error: ..."). The
// line is read from the drivers' ways of giving it: Mesa's "0:12(3): error:
// ...", ANGLE's and so the browsers' "ERROR: 0:12: ..." and NVIDIA's
// "0(12) : error ...". A log line led by no file is a message about none.
std::vector<CompilerMessage> compilerMessages(const std::string& log);

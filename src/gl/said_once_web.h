#pragma once

#include <cstdio>
#include <set>
#include <string>

// Says `line` on the page's console the first time it is asked to, and
// never again: what the browser lacks is said once, not every frame.
inline void sayOnce(const std::string& line)
{
    static std::set<std::string> said;
    if (said.insert(line).second)
        std::fprintf(stderr, "%s\n", line.c_str());
}

// Said of the object labels and the debug groups alike.
constexpr const char* noDebugNames =
    "WebGL has no object labels or debug groups: a graphics debugger sees the page's objects and passes unnamed";

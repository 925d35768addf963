#pragma once

#include <string>

// A named group of GL commands for as long as it lives: graphics debuggers
// (RenderDoc, apitrace) show the commands inside it under its name. The
// page's WebGL has none: it says so once on the console.
class DebugGroup {
public:
    explicit DebugGroup(const std::string& name);
    ~DebugGroup();
    DebugGroup(const DebugGroup&) = delete;
    DebugGroup& operator=(const DebugGroup&) = delete;
};

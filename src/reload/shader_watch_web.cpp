#include "reload/shader_watch.h"

// The page's shader files are packed with it and nothing saves them while
// it runs (the browser has no inotify either): nothing is ever saved.

ShaderWatch::ShaderWatch(const std::string& folder_) : folder(folder_) {}

ShaderWatch::~ShaderWatch() = default;

SavedShaders ShaderWatch::saved()
{
    return {};
}

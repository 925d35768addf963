/*
 * Gives out shader texts by file name, a text applied in memory going before the file's own. File
 * texts are not kept here: each request goes to readTextFile() again.
 */
#include "reload/shader_texts.h"

#include <utility>

#include "files/text_file.h"

ShaderTexts::ShaderTexts(std::string folder_) : folder(std::move(folder_)) {}

std::string ShaderTexts::path(const std::string& name) const
{
    return folder + "/" + name;
}

StageText ShaderTexts::stage(const std::string& name) const
{
    if (const std::string* text = applied(name))
        return {path(name), *text};
    return {path(name), fileText(name)};
}

std::optional<std::string> ShaderTexts::fileText(const std::string& name) const
{
    return readTextFile(path(name));
}

void ShaderTexts::apply(const std::string& name, const std::string& text)
{
    appliedTexts[name] = text;
}

void ShaderTexts::forget(const std::string& name)
{
    appliedTexts.erase(name);
}

const std::string* ShaderTexts::applied(const std::string& name) const
{
    const auto found = appliedTexts.find(name);
    // Points into the map, so it holds only until forget() drops that name; another apply() to the
    // name changes the text it points to.
    return found == appliedTexts.end() ? nullptr : &found->second;
}

#pragma once

#include <map>
#include <optional>
#include <string>

#include "reload/program_build.h"

// The texts the programs are built from, by the names of their files in the
// shader folder: the file's own, or a text applied in its place (the shader
// editor's, until it is saved or reverted).
class ShaderTexts {
public:
    explicit ShaderTexts(std::string folder);

    std::string path(const std::string& name) const;
    // The applied text, or else the file's.
    StageText stage(const std::string& name) const;
    // The file's own text, whatever is applied.
    std::optional<std::string> fileText(const std::string& name) const;

    void apply(const std::string& name, const std::string& text);
    void forget(const std::string& name); // the file's own text again
    // The text applied in the file's place, if any.
    const std::string* applied(const std::string& name) const;

private:
    std::string folder;
    std::map<std::string, std::string> appliedTexts;
};

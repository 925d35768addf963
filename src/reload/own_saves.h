#pragma once

#include <map>
#include <string>

#include "reload/shader_texts.h"
#include "reload/shader_watch.h"

// The shader files the program saved itself, which the folder's watch then
// reports as it reports any save. A report of such a file whose text is still
// the one written is the program's own save coming back: it is taken out of
// what was saved, so that nothing is built again or offered for reloading.
// A later save of another text by anyone is a save as any other.
class OwnSaves {
public:
    void wrote(const std::string& name, const std::string& text);
    // Takes this program's own saves out of `saved`, each once.
    void takeOut(SavedShaders& saved, const ShaderTexts& texts);

private:
    std::map<std::string, std::string> written;
};

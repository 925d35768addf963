/*
 * Remembers the texts the program wrote and strikes each from the watch's report when the file
 * still holds it.
 */
#include "reload/own_saves.h"

void OwnSaves::wrote(const std::string& name, const std::string& text)
{
    written[name] = text;
}

void OwnSaves::takeOut(SavedShaders& saved, const ShaderTexts& texts)
{
    for (auto file = written.begin(); file != written.end();) {
        if (saved.files.count(file->first) == 0) {
            ++file;
            continue;
        }
        if (texts.fileText(file->first) == file->second)
            saved.files.erase(file->first);
        // Forgotten whether or not the text matched, so that each write excuses one report at
        // most.
        file = written.erase(file);
    }
}

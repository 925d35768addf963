// The shader editor's asks, answered between frames through the same
// rebuild as F5 and the folder's watch.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "files/text_file.h"
#include "reload/compiler_messages.h"

void App::answerEditor(FrameRequests& requests)
{
    if (!overlay)
        return;
    ShaderEditor& editor = overlay->editor;
    const std::optional<EditorAsk> ask = editor.takeAsked();
    if (!ask)
        return;
    ShaderTexts& texts = world.texts;
    const std::string& name = ask->file;
    const std::string path = texts.path(name);
    switch (ask->kind) {
    case EditorAsk::Kind::Open: {
        const std::optional<std::string> fileText = texts.fileText(name);
        if (!fileText) {
            editor.failed(path + " cannot be read: " + std::strerror(errno));
            break;
        }
        editor.open(name, path, *fileText, texts.applied(name));
        break;
    }
    case EditorAsk::Kind::Apply:
        texts.apply(name, ask->text);
        editor.built(compilerMessages(rebuild({name})));
        break;
    case EditorAsk::Kind::Revert:
        texts.forget(name);
        editor.built(compilerMessages(rebuild({name})));
        break;
    case EditorAsk::Kind::Save: {
        if (const std::string why = writeTextFileAtomically(path, ask->text); !why.empty()) {
            const std::string failure = "Couldn't save " + path + ": " + why;
            std::fprintf(stderr, "%s\n", failure.c_str());
            editor.failed(failure);
            break;
        }
        ownSaves.wrote(name, ask->text);
        std::fprintf(stderr, "Saved %s\n", path.c_str());
        // The programs already run (or failed to build) the text applied.
        const std::string* applied = texts.applied(name);
        const bool builtAlready = applied != nullptr && *applied == ask->text;
        texts.forget(name);
        if (!builtAlready)
            editor.built(compilerMessages(rebuild({name})));
        editor.saved();
        break;
    }
    case EditorAsk::Kind::Download:
        requests.download = std::make_pair(name, ask->text);
        break;
    }
}

void App::offerOutsideSave(const SavedShaders& saved)
{
    if (!overlay)
        return;
    ShaderEditor& editor = overlay->editor;
    const std::string& name = editor.openFile();
    if (name.empty() || !(saved.everyFile || saved.files.count(name) > 0))
        return;
    const std::optional<std::string> onDisk = world.texts.fileText(name);
    if (onDisk && *onDisk != editor.fileText())
        editor.savedOutside(*onDisk);
}

std::vector<std::string> App::editsNeitherAppliedNorSaved() const
{
    std::vector<std::string> files;
    if (!overlay)
        return files;
    for (const auto& [name, text] : overlay->editor.heldTexts()) {
        const std::string* applied = world.texts.applied(name);
        if ((applied == nullptr || *applied != text) && world.texts.fileText(name) != text)
            files.push_back(name);
    }
    return files;
}

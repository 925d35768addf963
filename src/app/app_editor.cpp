// The shader editor's asks, answered between frames through the same
// rebuild as F5 and the folder's watch.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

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
        tellBuilt(name, rebuild({name}));
        break;
    case EditorAsk::Kind::Revert:
        texts.forget(name);
        tellBuilt(name, rebuild({name}));
        break;
    case EditorAsk::Kind::Save: {
        // Only a text that has built, and whose frame has come back from
        // the GL, is written. The text applied last, if it built, had that
        // frame already (or the program would have ended); any other is
        // applied first, and written once this frame has come back.
        const std::string* applied = texts.applied(name);
        if (applied == nullptr || *applied != ask->text || world.buildOf(name) != Scene::FileBuild::built) {
            texts.apply(name, ask->text);
            const std::string failures = rebuild({name});
            tellBuilt(name, failures);
            if (!failures.empty()) {
                failedSaves.insert(name);
                editor.failed("Not saved: " + name + " does not build");
                break;
            }
        }
        saveWhenDrawn = std::make_pair(name, ask->text);
        break;
    }
    case EditorAsk::Kind::Download:
        requests.download = std::make_pair(name, ask->text);
        break;
    }
}

void App::tellBuilt(const std::string& name, const std::string& failures)
{
    ShaderEditor& editor = overlay->editor;
    editor.built(compilerMessages(failures));
    if (world.buildOf(name) == Scene::FileBuild::nothingDraws)
        editor.failed("Did not build: nothing draws with it");
}

void App::writeDrawnSave()
{
    if (!saveWhenDrawn)
        return;
    const auto [name, text] = *std::exchange(saveWhenDrawn, std::nullopt);
    ShaderEditor& editor = overlay->editor;
    // Another ask of the same frame (a Revert, an Apply of other text) may
    // have taken the saved text's place: it built, but no frame drew it.
    const std::string* applied = world.texts.applied(name);
    if (applied == nullptr || *applied != text) {
        failedSaves.insert(name);
        editor.failed("Not saved: " + name + " changed before a frame was drawn with it; Save again");
        return;
    }
    const std::string path = world.texts.path(name);
    if (const std::string why = writeTextFileAtomically(path, text); !why.empty()) {
        const std::string failure = "Couldn't save " + path + ": " + why;
        std::fprintf(stderr, "%s\n", failure.c_str());
        failedSaves.insert(name);
        editor.failed(failure);
        return;
    }
    ownSaves.wrote(name, text);
    std::fprintf(stderr, "Saved %s\n", path.c_str());
    failedSaves.erase(name);
    world.texts.forget(name);
    editor.saved(text);
}

void App::offerOutsideSave(const SavedShaders& saved)
{
    if (!overlay)
        return;
    ShaderEditor& editor = overlay->editor;
    const std::string& name = editor.openFile();
    if (name.empty() || !(saved.everyFile || saved.files.count(name) > 0))
        return;
    // The texts decide, not the report of a save: a file saved with the text the editor already
    // holds brings no offer.
    const std::optional<std::string> onDisk = world.texts.fileText(name);
    if (onDisk && *onDisk != editor.fileText())
        editor.savedOutside(*onDisk);
}

std::vector<std::string> App::editsAQuitWouldLose() const
{
    std::vector<std::string> files;
    if (!overlay)
        return files;
    for (const auto& [name, text] : overlay->editor.heldTexts()) {
        if (world.texts.fileText(name) == text)
            continue;
        const std::string* applied = world.texts.applied(name);
        if (applied == nullptr || *applied != text || failedSaves.count(name) > 0)
            files.push_back(name);
    }
    return files;
}

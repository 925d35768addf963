#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "reload/compiler_messages.h"

// What the shader editor asks of the app, which alone builds programs and
// writes files.
struct EditorAsk {
    enum class Kind {
        Open,     // show `file`: its applied text, or the file's own
        Apply,    // build the programs made from `file` with `text` in its place
        Revert,   // the file's own text again, and the programs built from it
        Save,     // write `text` to `file`, and build from it
        Download, // hand `text` to the host to download as `file`
    };
    Kind kind;
    std::string file; // a name in shaders/
    std::string text;
};

// The shader editor (F7) on the window's left: the shader files to choose
// from, the chosen one's text to edit, "Apply" (and Ctrl+Enter), "Revert",
// "Save" and, where the host offers it, "Download". A build that fails
// lists the compiler's messages, each with its line, and marks those lines
// in the text beside their numbers. A save of the open file from outside is
// offered for reloading. The text of each file opened is kept as it was
// left, for the file's next opening, until the program ends. Dear ImGui's
// text field holds no NUL byte: a file with one is not opened.
class ShaderEditor {
public:
    ShaderEditor(std::vector<std::string> files, bool downloads);

    // Lays the panel out; gives where it was drawn: left, top, right, bottom.
    ImVec4 draw();
    // What was asked since the last call.
    std::optional<EditorAsk> takeAsked();

    // The app's answers.
    // `file` shown: with the text it was left with, else with the text
    // `applied` in its place, else with `fileText`, what the file itself
    // holds. A file that holds a NUL byte is refused in words, and the
    // editor stays as it was.
    void open(const std::string& file, const std::string& path, const std::string& fileText,
              const std::string* applied);
    // The build after Apply, Revert or Save: no messages when it built.
    void built(const std::vector<CompilerMessage>& messages);
    // `writtenText` is now the file's own.
    void saved(const std::string& writtenText);
    // One line on what went wrong.
    void failed(const std::string& why);
    // The open file holds `diskText` now, saved by someone else.
    void savedOutside(const std::string& diskText);

    const std::string& openFile() const { return file; }
    const std::string& fileText() const { return onDisk; }
    const std::string& editedText() const { return text; }
    // The text of every file opened, by the file's name.
    std::map<std::string, std::string> heldTexts() const;
    // The line under the buttons: what was done last, or why it failed.
    const std::string& shownStatus() const { return status; }
    // The messages of the last build, and whether a save from outside is offered.
    const std::vector<CompilerMessage>& shownMessages() const { return messages; }
    bool offersReload() const { return outsideText.has_value(); }
    // Whether its text field has the keys.
    bool editing() const { return fieldActive; }
    // Leaves the text field, keeping what was typed (Esc).
    void leaveField() { leaving = true; }
    // Ctrl+Enter in the text field, which stays.
    void applyAsked() { ask(EditorAsk::Kind::Apply); }

private:
    void drawFileChoice();
    void drawButtons();
    void drawStatus();
    void drawMessages();
    void drawText();
    void ask(EditorAsk::Kind kind);

    std::vector<std::string> files;
    bool downloads;
    std::optional<EditorAsk> asked;

    std::string file; // empty until one is chosen
    std::string path; // as the compiler's messages name it
    std::string text;
    std::string onDisk;
    std::optional<std::string> outsideText; // a save from outside, offered for reloading
    std::string status;
    bool statusIsFailure = false;
    std::vector<CompilerMessage> messages;
    // The files opened before, as they were left.
    struct KeptText {
        std::string text;
        std::string onDisk;
    };
    std::map<std::string, KeptText> keptTexts;

    bool fieldActive = false;
    bool leaving = false;
    int cursorLine = 0;    // from 0, while the field is active
    int shownCursorLine = -1;
    int scrollToLine = 0;  // from 1; 0: none asked
};

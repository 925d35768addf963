/*
 * Lays out the editor panel each frame and keeps the text being edited, without building or
 * writing anything itself. Clicks and Ctrl+Enter leave a request in `asked`, which the caller
 * collects with takeAsked() and answers through open(), built(), saved(), failed() or
 * savedOutside(). Two texts steer the behaviour: `text` is what the field edits, and `onDisk` is
 * the file's text as last accepted, so a difference between them means unsaved changes. Within
 * draw() the messages come before the text, because a click on one sets the line that drawText()
 * scrolls to.
 */
#include "panels/shader_editor.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <utility>

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include "gl/gl.h"
#include "panels/panel_style.h"

namespace {

const ImVec4 failureColor(1.0f, 0.45f, 0.4f, 1.0f);
const ImU32 markerColor = IM_COL32(230, 40, 40, 255);
const ImU32 markedLineColor = IM_COL32(230, 40, 40, 70);
const ImU32 lineNumberColor = IM_COL32(140, 140, 140, 255);

// While the text field is active, the line of its cursor is noted.
int noteCursorLine(ImGuiInputTextCallbackData* data)
{
    *static_cast<int*>(data->UserData) = int(std::count(data->Buf, data->Buf + data->CursorPos, '\n'));
    // The newlines before the cursor give its line counted from 0: in "a\nb" with the cursor at
    // the end, 1.
    return 0;
}

// Why a text cannot be shown in the editor's field, which ends at a NUL
// byte; empty when it can.
std::string whyNotShown(const std::string& text)
{
    const size_t nul = text.find('\0');
    if (nul == std::string::npos)
        return "";
    // find() counts from 0, so a NUL as the very first byte is reported as byte 1.
    return "holds a NUL byte (byte " + std::to_string(nul + 1) + "), which the editor cannot show";
}

// Outside the text field (inside, the panels take it before Dear ImGui).
bool ctrlEnterPressed()
{
    const ImGuiIO& io = ImGui::GetIO();
    // The `false` turns key repeat off: holding the keys down asks for one build, not one per
    // repeat.
    return io.KeyCtrl && (ImGui::IsKeyPressed(GLFW_KEY_ENTER, false) || ImGui::IsKeyPressed(GLFW_KEY_KP_ENTER, false));
}

} // namespace

ShaderEditor::ShaderEditor(std::vector<std::string> files_, bool downloads_)
    : files(std::move(files_)), downloads(downloads_)
{
}

std::optional<EditorAsk> ShaderEditor::takeAsked()
{
    // Emptying the slot hands each request out once. There is a single slot, so a second request
    // made before this call replaces the first.
    return std::exchange(asked, std::nullopt);
}

void ShaderEditor::ask(EditorAsk::Kind kind)
{
    // File name and text are copied now, so a caller that changes `text` must do so before asking.
    asked = EditorAsk{kind, file, text};
}

void ShaderEditor::open(const std::string& file_, const std::string& path_, const std::string& fileText,
                        const std::string* applied)
{
    // Checked before any other state changes, so a refusal touches only the status line and the
    // file open until now stays editable.
    if (const std::string why = whyNotShown(fileText); !why.empty()) {
        failed(file_ + " " + why + ": it is not opened, and the file is left as it is");
        return;
    }
    // Must come before `file` is overwritten. An offer to reload is not kept along with it, since
    // the comparison with `fileText` on the next opening finds it again.
    if (!file.empty())
        keptTexts[file] = {text, onDisk};
    file = file_;
    path = path_;
    outsideText.reset();
    messages.clear();
    statusIsFailure = false;
    // extract() removes the entry either way, so the open file is never also in `keptTexts`. Only
    // a text with unsaved changes wins: one left as "b" over "a" comes back as "b", and if the
    // file now holds "c", that is offered for reloading. A text left unchanged is dropped in
    // favour of the applied or current one.
    if (auto kept = keptTexts.extract(file); kept && kept.mapped().text != kept.mapped().onDisk) {
        text = kept.mapped().text;
        onDisk = kept.mapped().onDisk;
        if (onDisk != fileText)
            outsideText = fileText; // saved by someone else meanwhile
    } else {
        text = applied ? *applied : fileText;
        onDisk = fileText;
    }
    if (text == onDisk)
        status = "";
    else if (applied && text == *applied)
        status = "Shows the text applied in the file's place";
    else
        status = "Shows the changes left in it, neither applied nor saved";
}

std::map<std::string, std::string> ShaderEditor::heldTexts() const
{
    std::map<std::string, std::string> texts;
    for (const auto& [name, kept] : keptTexts)
        texts[name] = kept.text;
    // The open file has no entry in `keptTexts`, so its live text is added here.
    if (!file.empty())
        texts[file] = text;
    return texts;
}

void ShaderEditor::built(const std::vector<CompilerMessage>& messages_)
{
    messages = messages_;
    statusIsFailure = !messages.empty();
    status = statusIsFailure ? "Did not build: the one before still draws" : "Built: the picture draws it";
}

void ShaderEditor::saved(const std::string& writtenText)
{
    // `text` is left alone: if it differs from what was written, it still counts as unsaved.
    onDisk = writtenText;
    status = "Saved " + file;
    statusIsFailure = false;
}

void ShaderEditor::failed(const std::string& why)
{
    status = why;
    statusIsFailure = true;
}

void ShaderEditor::savedOutside(const std::string& diskText)
{
    if (const std::string why = whyNotShown(diskText); !why.empty()) {
        failed(file + ", saved outside the editor, " + why + ": the text here is kept");
        return;
    }
    // Only noted: `text` and `onDisk` stay until a button is chosen. A further save from outside
    // replaces this one, so the latest is offered.
    outsideText = diskText;
}

ImVec4 ShaderEditor::draw()
{
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(panelCornerMargin, panelCornerMargin), ImGuiCond_Always);
    // The right edge ends half a margin short of the middle: with a width of 1280 and a margin of
    // 10, the panel is 625 wide and ends at 635.
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.5f - 1.5f * panelCornerMargin, io.DisplaySize.y * 0.85f));
    ImGui::Begin("Shader editor (F7)", nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    drawFileChoice();
    if (!file.empty())
        drawButtons();
    drawStatus();
    if (!file.empty()) {
        drawMessages();
        drawText();
    }
    // Read before End(), while this window is still the current one.
    const ImVec2 corner = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    return ImVec4(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
}

void ShaderEditor::drawFileChoice()
{
    if (!ImGui::BeginCombo("file", file.empty() ? "choose a shader file" : file.c_str(), ImGuiComboFlags_HeightLargest))
        return;
    for (const std::string& name : files)
        if (ImGui::Selectable(name.c_str(), name == file)) {
            // Built by hand because ask() would send the open file's name. `file` itself changes
            // only once open() accepts the new one.
            asked = EditorAsk{EditorAsk::Kind::Open, name, ""};
        }
    ImGui::EndCombo();
}

void ShaderEditor::drawButtons()
{
    if (ImGui::Button("Apply") || ctrlEnterPressed())
        ask(EditorAsk::Kind::Apply);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Build the programs made from this file with the text below (Ctrl+Enter)");
    ImGui::SameLine();
    if (ImGui::Button("Revert")) {
        // Set before ask(), which copies `text` into the request.
        text = onDisk;
        ask(EditorAsk::Kind::Revert);
    }
    ImGui::SameLine();
    if (ImGui::Button("Save"))
        ask(EditorAsk::Kind::Save);
    if (downloads) {
        ImGui::SameLine();
        if (ImGui::Button("Download"))
            ask(EditorAsk::Kind::Download);
    }
    if (outsideText) {
        ImGui::TextColored(failureColor, "%s was saved outside the editor", file.c_str());
        if (ImGui::Button("Reload it")) {
            // Both texts become the outside save, leaving nothing unsaved, and the Revert request
            // has the programs built from it.
            text = onDisk = *outsideText;
            outsideText.reset();
            ask(EditorAsk::Kind::Revert);
        }
        ImGui::SameLine();
        if (ImGui::Button("Keep this text")) {
            // Accepting the outside save as the new `onDisk` keeps the offer from returning on the
            // next opening. The edited text now counts as a change to it, and "Revert" would go to
            // the outside version.
            onDisk = *outsideText;
            outsideText.reset();
        }
    }
}

// Wrapped at the panel's edge: a failure names a path and a reason.
void ShaderEditor::drawStatus()
{
    if (status.empty())
        return;
    if (statusIsFailure)
        ImGui::PushStyleColor(ImGuiCol_Text, failureColor);
    // Passed through "%s" because the status may itself contain a percent sign.
    ImGui::TextWrapped("%s", status.c_str());
    if (statusIsFailure)
        ImGui::PopStyleColor();
}

// Each message with its line, a click scrolling the text to it; those about
// other files (the other stage, the link) named by their file.
void ShaderEditor::drawMessages()
{
    for (size_t i = 0; i < messages.size(); ++i) {
        const CompilerMessage& message = messages[i];
        const bool here = message.file == path;
        std::string line = message.line > 0 ? "line " + std::to_string(message.line) + ": " : "";
        if (!here)
            line = message.file + ": " + line;
        // Messages with the same wording would otherwise share one Dear ImGui ID.
        ImGui::PushID(int(i));
        ImGui::PushStyleColor(ImGuiCol_Text, failureColor);
        if (ImGui::Selectable((line + message.text).c_str()) && here && message.line > 0)
            scrollToLine = message.line;
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
}

// The text in a field tall enough for all of it, inside a region that
// scrolls, with the line numbers in a gutter on its left: the lines of the
// compiler's messages are marked there and across the text.
void ShaderEditor::drawText()
{
    ImGui::BeginChild("source", ImVec2(0.0f, 0.0f), true, ImGuiWindowFlags_HorizontalScrollbar);
    const float lineHeight = ImGui::GetFontSize();
    const ImGuiStyle& style = ImGui::GetStyle();
    // A final newline opens one more, empty line: "a\nb\n" has 3.
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    const float gutter = ImGui::CalcTextSize("0000").x + style.ItemInnerSpacing.x;
    // Taken before the field moves the cursor. Being a screen position, it already includes the
    // scrolling, so the numbers and marks drawn from it move with the text.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float firstLineY = origin.y + style.FramePadding.y;

    if (scrollToLine > 0)
        ImGui::SetScrollY(std::max(0.0f, float(scrollToLine - 4) * lineHeight));
    scrollToLine = 0;
    // The exchange comes first so that the wish to leave is used up even when the field was not
    // active. `fieldActive` is still the previous frame's here.
    if (std::exchange(leaving, false) && fieldActive)
        ImGui::ClearActiveID();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + gutter);
    ImGui::InputTextMultiline("##text", &text,
                              ImVec2(-FLT_MIN, float(lines + 1) * lineHeight + 2.0f * style.FramePadding.y),
                              ImGuiInputTextFlags_AllowTabInput | ImGuiInputTextFlags_CallbackAlways, noteCursorLine,
                              &cursorLine);
    // This and the two rectangle calls refer to the last item, so nothing may be drawn between
    // them and the field.
    fieldActive = ImGui::IsItemActive();
    const ImVec2 fieldMin = ImGui::GetItemRectMin();
    const ImVec2 fieldMax = ImGui::GetItemRectMax();

    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const float top = ImGui::GetWindowPos().y;
    const float bottom = top + ImGui::GetWindowHeight();
    for (int line = std::max(1, int((top - firstLineY) / lineHeight)); line <= lines; ++line) {
        const float y = firstLineY + float(line - 1) * lineHeight;
        if (y > bottom)
            break;
        char number[16];
        std::snprintf(number, sizeof number, "%4d", line);
        draw.AddText(ImVec2(origin.x, y), lineNumberColor, number);
    }
    for (const CompilerMessage& message : messages) {
        // The text may have been shortened since the build, so a message can name a line past its
        // end.
        if (message.file != path || message.line < 1 || message.line > lines)
            continue;
        const float y = firstLineY + float(message.line - 1) * lineHeight;
        // Covers the grey number, which is why the number is drawn again in white afterwards.
        draw.AddRectFilled(ImVec2(origin.x, y), ImVec2(origin.x + gutter - style.ItemInnerSpacing.x, y + lineHeight),
                           markerColor);
        char number[16];
        std::snprintf(number, sizeof number, "%4d", message.line);
        draw.AddText(ImVec2(origin.x, y), IM_COL32_WHITE, number);
        draw.AddRectFilled(ImVec2(fieldMin.x, y), ImVec2(fieldMax.x, y + lineHeight), markedLineColor);
    }
    // The cursor's line brought into sight when it moves.
    if (fieldActive && std::exchange(shownCursorLine, cursorLine) != cursorLine) {
        const float y = firstLineY + float(cursorLine) * lineHeight;
        if (y < top + lineHeight || y + 2.0f * lineHeight > bottom)
            ImGui::SetScrollFromPosY(y - top, 0.5f);
    }
    ImGui::EndChild();
}

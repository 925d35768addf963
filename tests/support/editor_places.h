#pragma once

#include <string>
#include <vector>

#include "app/scene.h"

// Where the shader editor (F7, the 1280 x 960 window's left half) has its
// controls, in the window's units. The page's tests read these lines too
// (tests/web/driver/constants.mjs): each place is a `constexpr double`.
namespace editorPlaces {

constexpr double fileChoiceX = 150.0;
constexpr double fileChoiceY = 64.0;
constexpr double buttonsY = 100.0;
constexpr double applyX = 55.0;
constexpr double revertX = 140.0;
constexpr double saveX = 234.0;
// The page's editor alone has "Download", after Save.
constexpr double downloadX = 333.0;
// Somewhere in the text of a file just opened.
constexpr double textX = 400.0;
constexpr double textY = 300.0;
// The list the file choice opens: its first row's middle, and a row's height.
constexpr double fileListTop = 101.0;
constexpr double fileRowHeight = 30.0;
// The text's lines in a file just opened, scrolled to its top: the top of
// the first, the height of each, and the gutter of line numbers on their left.
constexpr double firstLineTop = 191.0;
constexpr double lineHeight = 26.0;
constexpr double gutterLeft = 10.0;
constexpr double gutterRight = 90.0;

// The top of the text's line `line`, counted from 1.
inline double lineTop(int line)
{
    return firstLineTop + lineHeight * double(line - 1);
}

// A file of the list the file choice opens.
inline double fileY(const std::string& file)
{
    const std::vector<std::string> files = Scene::shaderFileNames();
    size_t row = 0;
    while (row < files.size() && files[row] != file)
        ++row;
    return fileListTop + fileRowHeight * double(row);
}

} // namespace editorPlaces

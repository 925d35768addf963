#pragma once

#include <string>

// A demo file the person chose, copied into the page's files at
// `chosenPath`. When it holds a sample it becomes `demoFile`, which P plays;
// otherwise it is removed and `demoFile` stays as it was. `words` is the one
// sentence that says which, with `shownName`, the chosen file's own name:
// "Opened walk.txt as demo.txt: 412 samples; 3 lines skipped. P plays it".
struct DemoOpening {
    bool opened = false;
    std::string words;
};

DemoOpening openChosenDemo(const std::string& chosenPath, const std::string& shownName, const std::string& demoFile);

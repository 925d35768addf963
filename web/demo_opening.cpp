/*
 * Checks a chosen demo by reading it through, then moves it over the current one or deletes it.
 * Each failure path removes the chosen file and returns before demoFile is touched, so the old
 * demo survives.
 */
#include "demo_opening.h"

#include <cstdio>

#include "input/demo_file.h"

namespace {

std::string counted(long count, const char* one, const char* many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string skipped(long lines)
{
    return counted(lines, "line", "lines") + " skipped";
}

} // namespace

DemoOpening openChosenDemo(const std::string& chosenPath, const std::string& shownName, const std::string& demoFile)
{
    std::FILE* file = openDemoToRead(chosenPath);
    if (file == nullptr) {
        std::remove(chosenPath.c_str());
        return {false, "Couldn't read " + shownName + ": " + demoFile + " stays as it was"};
    }
    const DemoLines read = readDemo(file, shownName);
    // Reading is over, so the file is closed before it is removed or renamed.
    std::fclose(file);
    // Skipped lines alone don't reject a file; one good sample is enough.
    if (read.samples.empty()) {
        std::remove(chosenPath.c_str());
        const std::string lines = read.skippedLines > 0 ? " (" + skipped(read.skippedLines) + ")" : "";
        return {false, shownName + " holds no demo sample" + lines + ": " + demoFile + " stays as it was"};
    }
    // The rename replaces an existing demoFile in one step, with no copying.
    if (std::rename(chosenPath.c_str(), demoFile.c_str()) != 0) {
        std::remove(chosenPath.c_str());
        return {false, "Couldn't open " + shownName + " as " + demoFile + ": it stays as it was"};
    }
    std::string summary = counted(long(read.samples.size()), "sample", "samples");
    if (read.skippedLines > 0)
        summary += "; " + skipped(read.skippedLines);
    return {true, "Opened " + shownName + " as " + demoFile + ": " + summary + ". P plays it"};
}

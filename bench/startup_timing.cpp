/*
 * Turns the progress lines printed during set-up into durations. splitStartup keeps the lines that
 * stepOf recognises and that finished between sceneStart and sceneEnd, then charges each one the
 * time up to the next kept line, or up to sceneEnd for the last. The window, first-frame and total
 * times come from the marks alone.
 */
#include "startup_timing.h"

#include <algorithm>
#include <set>

namespace {

// These must match the printed text to the letter: a reworded line becomes Step::None, and its
// time joins the step before.
const std::string shaderLine = "Loading shaders";
const std::string modelLinePrefix = "Loading model at path: ";
const std::string modelsDoneLine = "Model loaded, entering rendering loop";

enum class Step { Shader, Model, RenderTargets, None };

Step stepOf(const std::string& text)
{
    if (text == shaderLine)
        return Step::Shader;
    if (text.compare(0, modelLinePrefix.size(), modelLinePrefix) == 0)
        return Step::Model;
    if (text == modelsDoneLine)
        return Step::RenderTargets;
    return Step::None; // error lines and GL debug messages belong to the step before them
}

double millisecondsBetween(LineClock::Clock::time_point from, LineClock::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

double StartupTiming::modelImportsMs() const
{
    double sum = 0.0;
    for (const ModelImport& import : modelImports)
        sum += import.ms;
    return sum;
}

const ModelImport* StartupTiming::slowestModelImport() const
{
    const auto slowest = std::max_element(modelImports.begin(), modelImports.end(),
                                          [](const ModelImport& a, const ModelImport& b) { return a.ms < b.ms; });
    // Points into modelImports, so it is good only until that vector changes; of equal times the
    // first wins.
    return slowest == modelImports.end() ? nullptr : &*slowest;
}

size_t StartupTiming::modelFilesRead() const
{
    std::set<std::string> paths;
    for (const ModelImport& import : modelImports)
        paths.insert(import.path);
    return paths.size();
}

StartupTiming splitStartup(const StartupMarks& marks, const std::vector<LineClock::Line>& lines)
{
    std::vector<const LineClock::Line*> steps;
    // Time between sceneStart and the first kept line falls in no step, so the parts can add up to
    // less than totalMs.
    for (const LineClock::Line& line : lines)
        if (line.finished >= marks.sceneStart && line.finished <= marks.sceneEnd && stepOf(line.text) != Step::None)
            steps.push_back(&line);

    StartupTiming timing;
    timing.windowAndContextMs = millisecondsBetween(marks.start, marks.sceneStart);
    timing.firstFrameMs = millisecondsBetween(marks.sceneEnd, marks.firstFrame);
    timing.totalMs = millisecondsBetween(marks.start, marks.firstFrame);
    for (size_t i = 0; i < steps.size(); ++i) {
        const LineClock::Line& line = *steps[i];
        // Kept lines finished at 10, 25 and 60 ms with sceneEnd at 100 ms last 15, 35 and 40 ms.
        const auto end = i + 1 < steps.size() ? steps[i + 1]->finished : marks.sceneEnd;
        const double ms = millisecondsBetween(line.finished, end);
        switch (stepOf(line.text)) {
        case Step::Shader:
            timing.shaderMs.push_back(ms);
            break;
        case Step::Model:
            timing.modelImports.push_back({line.text.substr(modelLinePrefix.size()), ms});
            break;
        case Step::RenderTargets:
            timing.renderTargetsMs = ms;
            break;
        case Step::None:
            break;
        }
    }
    return timing;
}

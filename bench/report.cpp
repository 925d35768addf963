/*
 * Turns the results of a benchmark into two reports of the same figures, a table to read and one
 * line of JSON. The helpers reduce each run's samples to a median and a p95, form the ratios and
 * format the cells. printTable and printJson both walk framePasses, so rows and keys follow its
 * order, and both take the goals from targetsOf, so a figure and its verdict agree in the two. The
 * results are only read, and nothing is kept between calls.
 */
#include "report.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "statistics.h"

namespace {

// The passes a run times: every pass of the frame but the panels, which a
// benchmark never shows.
bool timedInBench(const FramePassName& pass)
{
    return pass.pass != FramePass::Panels;
}

// The scene constructs its programs in this order.
const char* const shaderNames[] = {"base", "texture", "bloom", "parallax", "depth"};

// Goals for the program, shown beside the figures; missing one fails nothing.
struct Target {
    // The name in the JSON; label is the name in the table.
    const char* key;
    const char* label;
    // A ratio or milliseconds, as the label says, in the same unit as limit.
    double value;
    double limit;
    bool met;
};

// A pass the run did not time gives a default Spread. The lookup uses find because operator[]
// would add an entry and cannot be used on a const map.
Spread passSpread(const RunTimes& run, FramePass pass)
{
    const auto found = run.passMs.find(pass);
    return found == run.passMs.end() ? Spread{} : spreadOf(found->second);
}

// Infinite or not a number when the floor took no measurable time.
double passRatio(const BenchResults& results, FramePass pass)
{
    // Bloom on is the run compared, because the floor run has bloom on too and so a blur to match.
    // Medians of 3 ms and 1.5 ms give 2.
    return passSpread(results.bloomOn, pass).median / passSpread(results.floor, pass).median;
}

// Compares whole frames by wall time, so it also holds the work between the passes and the swap;
// it cannot be worked out from the pass ratios.
double frameRatio(const BenchResults& results)
{
    return spreadOf(results.bloomOn.frameMs).median / spreadOf(results.floor.frameMs).median;
}

// Both figures are means over a whole run. Finishing the file happens once, and a median of single
// frames would hide its cost.
double videoRatio(const BenchResults& results)
{
    return results.video.encodingMs / results.video.plainMs;
}

// A figure equal to its limit meets it: 12 ms encoding against 10 ms without is 1.2, within 1.25.
// An infinite or NaN ratio fails the comparison, so a floor too short to measure shows as not met.
// Each limit stands twice in its row, as the number shown and in the comparison, and the two must
// change together.
std::vector<Target> targetsOf(const BenchResults& results)
{
    const double blur = passRatio(results, FramePass::Blur);
    const double scene = passRatio(results, FramePass::Scene);
    const double frame = frameRatio(results);
    const double startup = results.startup.totalMs;
    const double video = videoRatio(results);
    return {
        {"blur", "blur, times its floor", blur, 2.0, blur <= 2.0},
        {"scene", "scene pass, times its floor", scene, 2.5, scene <= 2.5},
        {"frame_bloom_on", "frame with bloom on, times the floor frame", frame, 2.0, frame <= 2.0},
        {"startup_ms", "start-up to the first frame, ms", startup, 500.0, startup <= 500.0},
        {"video", "frame encoding to .mp4, times without", video, 1.25, video <= 1.25},
    };
}

// The pattern may take one or two doubles and nothing else; snprintf ignores b when only one is
// used. Text beyond 63 characters is cut.
std::string format(const char* pattern, double a, double b = 0.0)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Text longer than the width is kept whole and pushes the later columns to the right.
std::string padded(std::string text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// The dashes fill the same 17 characters as two figures of eight and the space between them, which
// keeps the columns in line.
std::string spreadCells(const Spread& spread, bool present)
{
    return present ? format("%8.2f %8.2f", spread.median, spread.p95) : "       -        -";
}

// JSON has no infinity or NaN; such a figure is written as null.
std::string number(double value)
{
    // Six significant digits: 16.6666667 is written as 16.6667.
    return std::isfinite(value) ? format("%.6g", value) : "null";
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // The cast below matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative and taken for control characters. They are copied unchanged.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string spreadJson(const Spread& spread)
{
    return "{\"median\":" + number(spread.median) + ",\"p95\":" + number(spread.p95) + "}";
}

// The frame entry is always written, so each pass can begin with its comma. A pass the run did not
// time gets no key.
std::string runJson(const RunTimes& run)
{
    std::string json = "{\"frame\":" + spreadJson(spreadOf(run.frameMs));
    for (const FramePassName& row : framePasses)
        if (run.passMs.count(row.pass) != 0)
            json += ",\"" + std::string(row.key) + "\":" + spreadJson(passSpread(run, row.pass));
    return json + "}";
}

// Where each step's time goes, as measured on llvmpipe (docs/benchmark.md
// has the measurements).
void printStartup(std::ostream& out, const StartupTiming& startup)
{
    const auto line = [&out](const std::string& label, double ms, const std::string& note = "") {
        out << "  " << padded(label, 30) << format("%12.1f", ms) << (note.empty() ? "" : "  " + note) << "\n";
    };
    out << "Start-up                                    ms\n";
    line("window, context and input", startup.windowAndContextMs, "GLFW, GLX, loading llvmpipe and LLVM");
    // Names are matched by position alone, so a change in the order the scene builds its programs
    // must be made in shaderNames too. A sixth program would appear as "shader 6".
    for (size_t i = 0; i < startup.shaderMs.size(); ++i)
        line("shader " + (i < std::size(shaderNames) ? std::string(shaderNames[i]) : std::to_string(i + 1)),
             startup.shaderMs[i], i == 0 ? "the first starts Mesa's GLSL compiler" : "");
    line("model imports (" + std::to_string(startup.modelImports.size()) + ")", startup.modelImportsMs(),
         std::to_string(startup.modelFilesRead()) + " files read, each once");
    // A null pointer means there is no import to name, and the row is left out.
    if (const ModelImport* slowest = startup.slowestModelImport())
        line("  slowest", slowest->ms, slowest->path);
    line("render targets and uniforms", startup.renderTargetsMs, "llvmpipe clears each new target's memory");
    line("first frame", startup.firstFrameMs, "llvmpipe compiles what it draws with, then draws");
    line("total, to the first frame", startup.totalMs);
}

} // namespace

void printTable(std::ostream& out, const BenchResults& results)
{
    out << "ZidevEV benchmark: " << results.frameCount << " frames per run, a fixed step of 1/60 s, "
        << "camera path " << results.cameraPath << (results.setOptions.empty() ? "" : ", " + results.setOptions)
        << "\n\n";
    printStartup(out, results.startup);

    out << "\nFrames, ms        bloom off          bloom on          floor            ratio\n"
        << "                  median      p95    median      p95    median      p95  on/floor\n";
    out << "  frame, wall   " << spreadCells(spreadOf(results.bloomOff.frameMs), true) << "  "
        << spreadCells(spreadOf(results.bloomOn.frameMs), true) << "  "
        << spreadCells(spreadOf(results.floor.frameMs), true) << format("%9.2f", frameRatio(results)) << "\n";
    for (const FramePassName& row : framePasses) {
        if (!timedInBench(row))
            continue;
        // Only the bloom-off cells can show dashes, for a pass that run did not time.
        out << "  " << padded(row.name, 14)
            << spreadCells(passSpread(results.bloomOff, row.pass), results.bloomOff.passMs.count(row.pass) != 0)
            << "  " << spreadCells(passSpread(results.bloomOn, row.pass), true) << "  "
            << spreadCells(passSpread(results.floor, row.pass), true) << format("%9.2f", passRatio(results, row.pass))
            << "\n";
    }
    out << "  Pass times are GL_TIME_ELAPSED; the frame is wall time to glFinish, swap included.\n";

    out << "\nVideo, bloom off, ms a frame   without  encoding to .mp4    ratio\n"
        << "  frame, wall, mean          " << format("%10.2f %18.2f", results.video.plainMs, results.video.encodingMs)
        << format("%9.2f", videoRatio(results)) << "\n"
        << "  The mean over the whole run, finishing the file included.\n";

    out << "\nTargets\n";
    // The limit is padded on the right to seven characters, so that the verdicts start in one
    // column.
    for (const Target& target : targetsOf(results))
        out << "  " << padded(target.label, 44)
            << format("%9.2f  limit %-7g", target.value, target.limit) << (target.met ? "met" : "not met") << "\n";

    out << "\nPeak resident memory: " << format("%.1f", results.peakResidentMb) << " MB\n";
}

// Builds the object by hand in one string, so each piece has to bring its own commas and braces.
// Paths and settings go through quoted() and measured figures through number(), which keeps the
// line valid JSON whatever they hold.
void printJson(std::ostream& out, const BenchResults& results)
{
    const StartupTiming& startup = results.startup;
    std::string json = "{\"frames\":" + std::to_string(results.frameCount);
    json += ",\"camera_path\":" + quoted(results.cameraPath);
    json += ",\"settings\":" + quoted(results.setOptions);
    json += ",\"frame_step_s\":" + number(fixedFrameTime);

    json += ",\"startup_ms\":{\"total\":" + number(startup.totalMs);
    json += ",\"window_and_context\":" + number(startup.windowAndContextMs);
    json += ",\"shaders\":[";
    for (size_t i = 0; i < startup.shaderMs.size(); ++i)
        json += (i == 0 ? "" : ",") + number(startup.shaderMs[i]);
    json += "],\"model_imports\":" + number(startup.modelImportsMs());
    json += ",\"model_import_count\":" + std::to_string(startup.modelImports.size());
    // Without a slowest import both keys are absent, so a reader of the JSON cannot count on them.
    if (const ModelImport* slowest = startup.slowestModelImport())
        json += ",\"slowest_model_import\":" + number(slowest->ms) + ",\"slowest_model_path\":" + quoted(slowest->path);
    json += ",\"model_files_read\":" + std::to_string(startup.modelFilesRead());
    json += ",\"render_targets\":" + number(startup.renderTargetsMs);
    json += ",\"first_frame\":" + number(startup.firstFrameMs) + "}";

    json += ",\"bloom_off_ms\":" + runJson(results.bloomOff);
    json += ",\"bloom_on_ms\":" + runJson(results.bloomOn);
    json += ",\"floor_ms\":" + runJson(results.floor);
    json += ",\"video_ms\":{\"without\":" + number(results.video.plainMs) +
            ",\"encoding_mp4\":" + number(results.video.encodingMs) + "}";

    json += ",\"ratios\":{";
    // Each pass can end with a comma because frame_bloom_on follows in every case.
    for (const FramePassName& row : framePasses)
        if (timedInBench(row))
            json += "\"" + std::string(row.key) + "\":" + number(passRatio(results, row.pass)) + ",";
    json += "\"frame_bloom_on\":" + number(frameRatio(results)) + ",\"video\":" + number(videoRatio(results)) + "}";

    json += ",\"targets\":{";
    // Nothing follows the last target, so here the comma goes before each entry except the first.
    bool first = true;
    for (const Target& target : targetsOf(results)) {
        json += (first ? "\"" : ",\"") + std::string(target.key) + "\":{\"value\":" + number(target.value) +
                ",\"limit\":" + number(target.limit) + ",\"met\":" + (target.met ? "true" : "false") + "}";
        first = false;
    }
    json += "}";

    json += ",\"peak_rss_mb\":" + number(results.peakResidentMb) + "}";
    out << json << std::endl;
}

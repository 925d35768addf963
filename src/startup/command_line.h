#pragma once

#include <optional>
#include <string>

#include "camera/camera_pose.h"
#include "input/demo_file.h"
#include "passes/frame_view.h"
#include "settings/settings.h"

// What the command line asks of the program. No arguments give today's
// program: demo.txt, no frame limit, no screenshot, every switch off.
struct Options {
    std::string demoFile = demoFileName;
    bool demoGiven = false;     // --demo named the file: only then does a screenshot play it
    std::optional<int> frames;  // quit by itself after this many frames
    std::string screenshotFile; // empty: no screenshot
    std::string videoFile;      // empty: no video
    int framesPerSecond = 60;   // the fixed step of a screenshot or video run is 1/this
    Settings settings;          // --set, --bloom, --wireframe and --view
    std::optional<CameraPose> camera; // --camera: where the first view is seen from
    bool logFrames = false;     // a line on standard error as each frame is shown (for tests)
    bool help = false;
};

// The frames a screenshot run draws when --frames is not given, and a video
// run when there is no recording to play.
constexpr int defaultScreenshotFrames = 60;
constexpr int maxFrames = 1000000;
constexpr int maxFramesPerSecond = 100;

// The parsed options, or the one line that says what is wrong with them.
struct ParsedCommandLine {
    std::optional<Options> options;
    std::string error;
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

// What a start makes of its command line, on the desktop and the page
// alike: the options to run with, or the exit status to end with at once,
// its lines printed: 2 after the one line that says what is wrong (on
// standard error), 0 after --help's text (on standard output).
struct CommandLineStart {
    std::optional<Options> run; // empty: end with `exitStatus`
    int exitStatus = 0;
};
CommandLineStart startFromCommandLine(int argc, const char* const* argv);

// `text` as a whole number from 1 to `max` in decimal, as the C library
// reads one: white space and a plus sign before it are taken ("+5", " 5");
// nothing otherwise (other characters, a number out of range, "-3" among
// them).
std::optional<int> countFrom(const char* text, long max);

// The text --help prints.
extern const char* const usageText;

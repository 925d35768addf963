/*
 * Turns the program's arguments into Options, or into one line of error and an exit status.
 * startFromCommandLine calls parseCommandLine, prints what has to be printed and says whether to
 * run. The parser goes through the arguments once from left to right, stops at the first mistake,
 * and checks rules between options only after the loop, so their order does not matter there.
 * Values are read by helpers that report failure to it: countFrom for whole numbers, assignSetting
 * for --set, and others for views, poses and video names.
 */
#include "startup/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "capture/video_format.h"

// The literals join into one string. Its limits and names are typed by hand, so a change to
// maxFrames, maxFramesPerSecond, defaultScreenshotFrames or the settings table has to be repeated
// here.
const char* const usageText = "usage: zidevev [options]\n"
                              "  --demo FILE        record to and play back from FILE instead of demo.txt\n"
                              "  --frames N         quit after N frames (1 to 1000000)\n"
                              "  --screenshot FILE  draw --frames frames (default 60) at a fixed step with no\n"
                              "                     input, playing --demo FILE when one is named, save the\n"
                              "                     picture to FILE as PNG and quit\n"
                              "  --video FILE       play the recording (--demo FILE, else demo.txt) from its\n"
                              "                     first sample to its last at a fixed step with no input,\n"
                              "                     every frame into FILE, and quit; --frames caps the length;\n"
                              "                     FILE ends in .mp4, .webm, .mkv (lossless), .webp or .gif\n"
                              "  --fps N            the fixed step is 1/N s (1 to 100, default 60)\n"
                              "  --bloom            start with bloom on (--set bloom=1)\n"
                              "  --wireframe        start with wireframe on (--set wireframe=1)\n"
                              "  --set NAME=VALUE   start with a value of the settings panel (F6) changed:\n"
                              "                     fogStart, fogEnd, parallaxStr, exposure, bloomStrength,\n"
                              "                     lampPos=x,y,z, sunPos=x,y,z, spinSpeed (0 holds the\n"
                              "                     crates still), renderScale (0.25 to 1: the picture\n"
                              "                     drawn smaller, for speed; auto: as large as\n"
                              "                     frameTarget allows), frameTarget (ms), bloom,\n"
                              "                     wireframe\n"
                              "  --camera X,Y,Z,YAW,PITCH\n"
                              "                     start with the camera at X,Y,Z looking YAW degrees about\n"
                              "                     the vertical (-90 looks along -z) and PITCH degrees up\n"
                              "                     (-89 to 89); the settings panel (F6) shows the current\n"
                              "                     view and settings as a command line\n"
                              "  --view NAME        show one of the frame's images instead of the picture\n"
                              "                     (F2 shows the next): picture, scene, bright, bloom,\n"
                              "                     depth, shadow\n"
                              "  --log-frames       print \"Frame N shown\" on standard error as each frame\n"
                              "                     is shown (for tests that wait for frames)\n"
                              "  --help             print this and quit\n";

namespace {

// Leaves `options` empty, which is how startFromCommandLine tells an error from a result. The
// message gets the program's name before it and the hint after it.
ParsedCommandLine failure(const std::string& message)
{
    return {std::nullopt, "zidevev: " + message + " (see zidevev --help)"};
}

} // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv)
{
    Options options;
    // framesPerSecond already holds 60, so its value cannot tell "--fps 60" from no --fps; the
    // check after the loop needs this flag.
    bool fpsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--bloom") {
            // Writes the same field as --set bloom, so the later of the two wins: "--bloom --set
            // bloom=0" starts with bloom off.
            options.settings.bloom = true;
        } else if (option == "--wireframe") {
            options.settings.wireframe = true;
        } else if (option == "--log-frames") {
            options.logFrames = true;
        } else if (option == "--help") {
            // Parsing goes on, so a mistake after --help is still reported instead of the help
            // text.
            options.help = true;
        } else if (option == "--demo" || option == "--frames" || option == "--screenshot" || option == "--video" ||
                   option == "--fps" || option == "--set" || option == "--view" || option == "--camera") {
            // Checked before the step to the next argument, which would otherwise go past the last
            // one.
            if (i + 1 == argc)
                return failure(option + " needs a value");
            // The next argument is the value whatever it looks like, so a camera position may
            // begin with a minus sign, and "--demo --bloom" names a file called --bloom. The
            // increment keeps the loop from reading it again as an option.
            const char* value = argv[++i];
            if (option == "--view") {
                const std::optional<FrameView> view = frameViewNamed(value);
                if (!view)
                    return failure("--view knows no \"" + std::string(value) + "\" (it knows " + frameViewNames() + ")");
                options.settings.view = *view;
            } else if (option == "--camera") {
                std::string wrong;
                options.camera = parsePose(value, wrong);
                if (!options.camera)
                    return failure("--camera " + wrong);
            } else if (option == "--set") {
                // Applied at once to the settings gathered so far, so when a name is given twice
                // the last value holds. The message already names --set and is passed on as it is.
                const std::string wrong = assignSetting(options.settings, value);
                if (!wrong.empty())
                    return failure(wrong);
            } else if (option == "--frames") {
                options.frames = countFrom(value, maxFrames);
                if (!options.frames)
                    return failure("--frames needs a whole number from 1 to " + std::to_string(maxFrames) +
                                   ", not \"" + value + "\"");
            } else if (option == "--fps") {
                fpsGiven = true;
                const std::optional<int> fps = countFrom(value, maxFramesPerSecond);
                if (!fps)
                    return failure("--fps needs a whole number from 1 to " + std::to_string(maxFramesPerSecond) +
                                   ", not \"" + value + "\"");
                options.framesPerSecond = *fps;
            } else if (*value == '\0') {
                // The options left from here on take file names. An empty one is refused because
                // an empty screenshotFile or videoFile means that none was asked for, and the
                // checks after the loop rely on that.
                return failure(option + " needs a file name");
            } else if (option == "--video") {
                // The ending is checked now, so an unknown format stops the start and not a run
                // already under way.
                if (videoFormatOf(value) == nullptr)
                    return failure("--video needs a file name ending in one of " + knownVideoExtensions() +
                                   ", not \"" + value + "\"");
                options.videoFile = value;
            } else if (option == "--demo") {
                options.demoFile = value;
                // demoFile has a default name, so only this flag shows that the user chose the
                // file.
                options.demoGiven = true;
            } else {
                options.screenshotFile = value;
            }
        } else {
            return failure("unknown option \"" + option + "\"");
        }
    }
    // Both names are known only once all arguments are read, so either order of the two options is
    // caught.
    if (!options.screenshotFile.empty() && !options.videoFile.empty())
        return failure("--screenshot and --video cannot be used together");
    if (fpsGiven && options.screenshotFile.empty() && options.videoFile.empty())
        return failure("--fps needs --screenshot or --video");
    return {options, ""};
}

std::optional<int> countFrom(const char* text, long max)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would make a good number fail.
    errno = 0;
    const long count = std::strtol(text, &end, 10);
    // `end == text` means no digits were found, as in "" or "abc"; a character left at `end`
    // refuses "12x"; errno refuses a number too big for long.
    if (end == text || *end != '\0' || errno != 0 || count < 1 || count > max)
        return std::nullopt;
    // The cast keeps the value as long as `max` fits an int, as the 1000000 and 100 passed above
    // do.
    return int(count);
}

CommandLineStart startFromCommandLine(int argc, const char* const* argv)
{
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    // Errors come before help: "--help --frames 0" prints the error and ends with 2, while --help
    // alone ends with 0.
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return {std::nullopt, 2};
    }
    if (parsed.options->help) {
        std::fputs(usageText, stdout);
        return {std::nullopt, 0};
    }
    return {parsed.options, 0};
}

#include "startup/command_line.h"

#include <cerrno>
#include <cstdlib>

const char* const usageText = "usage: zidevev [options]\n"
                              "  --demo FILE        record to and play back from FILE instead of demo.txt\n"
                              "  --frames N         quit after N frames (1 to 1000000)\n"
                              "  --screenshot FILE  draw --frames frames (default 60) at a fixed step of 1/60 s\n"
                              "                     with no input and no demo, save the picture to FILE as PNG\n"
                              "                     and quit\n"
                              "  --bloom            start with bloom on (--set bloom=1)\n"
                              "  --wireframe        start with wireframe on (--set wireframe=1)\n"
                              "  --set NAME=VALUE   start with a value of the settings panel (F6) changed:\n"
                              "                     fogStart, fogEnd, parallaxStr, exposure, bloomStrength,\n"
                              "                     lampPos=x,y,z, sunPos=x,y,z, spinSpeed (0 holds the\n"
                              "                     crates still), bloom, wireframe\n"
                              "  --view NAME        start showing one of the frame's images instead of the\n"
                              "                     picture (F2 shows the next): picture, scene, bright,\n"
                              "                     bloom, depth, shadow\n"
                              "  --help             print this and quit\n";

namespace {

constexpr long maxFrames = 1000000;

ParsedCommandLine failure(const std::string& message)
{
    return {std::nullopt, "zidevev: " + message + " (see zidevev --help)"};
}

} // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--bloom") {
            options.settings.bloom = true;
        } else if (option == "--wireframe") {
            options.settings.wireframe = true;
        } else if (option == "--help") {
            options.help = true;
        } else if (option == "--demo" || option == "--frames" || option == "--screenshot" || option == "--set" ||
                   option == "--view") {
            if (i + 1 == argc)
                return failure(option + " needs a value");
            const char* value = argv[++i];
            if (option == "--view") {
                const std::optional<FrameView> view = frameViewNamed(value);
                if (!view)
                    return failure("--view knows no \"" + std::string(value) + "\" (it knows " + frameViewNames() + ")");
                options.view = *view;
            } else if (option == "--set") {
                const std::string wrong = assignSetting(options.settings, value);
                if (!wrong.empty())
                    return failure(wrong);
            } else if (option == "--frames") {
                options.frames = countFrom(value, maxFrames);
                if (!options.frames)
                    return failure("--frames needs a whole number from 1 to " + std::to_string(maxFrames) +
                                   ", not \"" + value + "\"");
            } else if (*value == '\0') {
                return failure(option + " needs a file name");
            } else {
                (option == "--demo" ? options.demoFile : options.screenshotFile) = value;
            }
        } else {
            return failure("unknown option \"" + option + "\"");
        }
    }
    return {options, ""};
}

std::optional<int> countFrom(const char* text, long max)
{
    char* end = nullptr;
    errno = 0;
    const long count = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || count < 1 || count > max)
        return std::nullopt;
    return int(count);
}

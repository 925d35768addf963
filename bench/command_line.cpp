/*
 * Reads the arguments as pairs of option and value and gives up at the first it cannot accept. A
 * repeated --frames, --demo or --dump-frames, or an empty path, fails its branch's condition and
 * falls to the last else, as an unknown option does.
 */
#include "command_line.h"

#include <cstring>

#include "frame_runs.h"
#include "startup/command_line.h"

std::optional<BenchOptions> parseCommandLine(int argc, char** argv)
{
    BenchOptions options;
    bool demoGiven = false;
    for (int i = 1; i < argc; i += 2) {
        // With "--frames 10 --demo", argc is 4, so i = 3 stops here before argv[4] is taken for a
        // value.
        if (i + 1 == argc)
            return std::nullopt; // an option without its value
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--frames") == 0 && !options.frameCount) {
            options.frameCount = countFrom(value, maxFrameCount);
            if (!options.frameCount)
                return std::nullopt;
        } else if (std::strcmp(argv[i], "--demo") == 0 && !demoGiven && *value != '\0') {
            options.cameraPath = value;
            demoGiven = true;
        } else if (std::strcmp(argv[i], "--dump-frames") == 0 && options.dumpDirectory.empty() && *value != '\0') {
            options.dumpDirectory = value;
        } else if (std::strcmp(argv[i], "--set") == 0) {
            if (!assignSetting(options.settings, value).empty())
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Every value of the settings, given as the command line gives it, reaches
// the picture: a value that goes nowhere (a uniform never set, a field the
// passes never read) leaves the picture as it was and fails here. Each
// picture is a new start of the program with its settings.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_on_a_window.h"
#include "settings/setting_fields.h"
#include "startup/command_line.h"

namespace {

struct Case {
    std::vector<std::string> base; // the options the change is made to
    std::string set;               // the --set assignment
    float step = 0.0f;             // the changed frames' time step: the spin needs one
    bool same = false;             // the picture must stay as it was
    int frames = 1;                // drawn after the change: an automatic scale needs a few
};

// The crates still, so that only the scale changes the picture.
const std::vector<std::string> automatic = {"--set", "renderScale=auto", "--set", "spinSpeed=0"};

// Cases for each field of the settings table, by its name. The picture
// before is drawn with a time step of 0, the crates still.
const std::multimap<std::string, Case> cases = {
    {"fogStart", {{}, "fogStart=2"}},
    {"fogEnd", {{}, "fogEnd=8"}},
    {"parallaxStr", {{}, "parallaxStr=0.15"}},
    {"exposure", {{}, "exposure=2.5"}},
    {"bloomStrength", {{"--bloom"}, "bloomStrength=5"}},
    {"lampPos", {{}, "lampPos=2,-1,-2"}},
    {"sunPos", {{}, "sunPos=3,4,-1"}},
    {"spinSpeed", {{}, "spinSpeed=-8", 0.2f}},
    {"spinSpeed", {{}, "spinSpeed=0", 0.2f, true}},
    {"renderScale", {{}, "renderScale=0.5"}},
    // Frames of 0.2 s against a target of 33 ms: drawn smaller.
    {"renderScale", {{"--set", "spinSpeed=0"}, "renderScale=auto", 0.2f, false, 4}},
    {"frameTarget", {automatic, "frameTarget=500", 0.2f, true, 4}},
    {"frameTarget", {{"--set", "renderScale=auto", "--set", "spinSpeed=0", "--set", "frameTarget=500"},
                     "frameTarget=20", 0.2f, false, 4}},
    {"bloom", {{}, "bloom=1"}},
    {"wireframe", {{}, "wireframe=1"}},
};

Settings parsed(std::vector<std::string> words)
{
    words.insert(words.begin(), "zidevev");
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const ParsedCommandLine commandLine = parseCommandLine(int(argv.size()), argv.data());
    EXPECT_TRUE(commandLine.options.has_value()) << commandLine.error;
    return commandLine.options ? commandLine.options->settings : Settings{};
}

using SettingsPictureTest = AppOnAWindow;

TEST_F(SettingsPictureTest, EverySettingGivenWithSetChangesThePicture)
{
    for (const SettingField& field : settingFields) {
        SCOPED_TRACE(field.name);
        const auto [first, last] = cases.equal_range(field.name);
        ASSERT_NE(first, last) << "no case for a setting";
        for (auto found = first; found != last; ++found) {
            const Case& c = found->second;
            makeApp(parsed(c.base));
            const std::vector<unsigned char> before = framePicture();
            std::vector<std::string> changed = c.base;
            changed.insert(changed.end(), {"--set", c.set});
            makeApp(parsed(changed));
            for (int i = 1; i < c.frames; ++i)
                frame(c.step);
            if (c.same)
                EXPECT_TRUE(framePicture(c.step) == before) << "--set " << c.set << " changed the picture";
            else
                EXPECT_FALSE(framePicture(c.step) == before) << "--set " << c.set << " changed nothing";
        }
    }
}

} // namespace

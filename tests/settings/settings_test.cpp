// The values of the settings by name: what --set accepts and refuses, and the
// --set options that give the same values back.
#include <gtest/gtest.h>

#include "settings/settings.h"

namespace {

TEST(Settings, EachKindOfValueIsSetByItsName)
{
    Settings settings;
    // All the assignments go to one object in turn, so a later one must also leave the earlier
    // values alone. An empty string back means the value was accepted. bloom and wireframe take
    // the two spellings of true, on and 1.
    for (const char* assignment : {"fogStart=2", "fogEnd=8.25", "parallaxStr=0", "exposure=1e-1", "bloomStrength=3",
                                   "lampPos=-1,2.5,3", "sunPos=1,4,-2", "spinSpeed=-0.5", "bloom=on", "wireframe=1"})
        EXPECT_EQ(assignSetting(settings, assignment), "") << assignment;
    EXPECT_EQ(settings.fogStart, 2.0f);
    EXPECT_EQ(settings.fogEnd, 8.25f);
    EXPECT_EQ(settings.parallaxStr, 0.0f);
    // The comparison is exact: 1e-1 has to come out as the very float that the literal 0.1f is.
    EXPECT_EQ(settings.exposure, 0.1f);
    EXPECT_EQ(settings.bloomStrength, 3.0f);
    EXPECT_EQ(settings.lampPos, glm::vec3(-1.0f, 2.5f, 3.0f));
    EXPECT_EQ(settings.sunPos, glm::vec3(1.0f, 4.0f, -2.0f));
    EXPECT_EQ(settings.spinSpeed, -0.5f);
    EXPECT_TRUE(settings.bloom);
    EXPECT_TRUE(settings.wireframe);
    // bloom is on from the loop above, so this shows a real change from on to off whatever the
    // default is.
    EXPECT_EQ(assignSetting(settings, "bloom=off"), "");
    EXPECT_FALSE(settings.bloom);
}

TEST(Settings, AWrongAssignmentSaysWhatIsWrongAndChangesNothing)
{
    struct Case {
        const char* assignment;
        // A part of the message is enough, as it is searched for and not compared whole.
        const char* says;
    };
    // 1e39 is a valid decimal but above the largest float, about 3.4e38, so it is refused as no
    // number instead of becoming infinity.
    const Case cases[] = {
        {"nosuch=1", "--set knows no \"nosuch\" (it knows fogStart, fogEnd, parallaxStr, exposure, bloomStrength, "
                     "lampPos, sunPos, spinSpeed, renderScale, frameTarget, bloom, wireframe)"},
        {"FogEnd=1", "knows no \"FogEnd\""},
        {"=1", "knows no \"\""},
        {"fogEnd", "--set fogEnd needs a value: --set fogEnd=15.5"},
        {"fogEnd=x", "fogEnd needs a number, not \"x\""},
        {"fogEnd=", "fogEnd needs a number, not \"\""},
        {"fogEnd= 8", "not \" 8\""},
        {"fogEnd=8m", "not \"8m\""},
        {"fogEnd=nan", "not \"nan\""},
        {"fogEnd=inf", "not \"inf\""},
        {"fogEnd=1e39", "not \"1e39\""},
        {"fogEnd=-1", "fogEnd needs a number from 0 to 100, not \"-1\""},
        {"exposure=0", "exposure needs a number from 0.05 to 8"},
        {"renderScale=0.2", "renderScale needs auto or a number from 0.25 to 1, not \"0.2\""},
        {"renderScale=Auto", "renderScale needs auto or a number from 0.25 to 1, not \"Auto\""},
        {"frameTarget=1", "frameTarget needs a number from 5 to 500, not \"1\""},
        {"lampPos=1,2", "lampPos needs three numbers x,y,z, not \"1,2\""},
        {"lampPos=1,2,3,4", "not \"1,2,3,4\""},
        {"lampPos=1,,3", "not \"1,,3\""},
        {"sunPos=0,9,0", "sunPos needs each of x,y,z from -6 to 6, not \"0,9,0\""},
        {"bloom=yes", "bloom needs 1 or 0 (on or off), not \"yes\""},
    };
    for (const Case& c : cases) {
        // New for each case, so that a value let in by one cannot show up in the next.
        Settings settings;
        const std::string said = assignSetting(settings, c.assignment);
        EXPECT_NE(said.find(c.says), std::string::npos) << c.assignment << ": " << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << said;
        // Default settings give no options, so an empty string here means that a refused text left
        // nothing behind, not even the first two numbers of lampPos=1,2.
        EXPECT_EQ(setOptions(settings), "") << c.assignment;
    }
}

// The line the panel shows starts the program with exactly what it shows,
// the shortest way the values can be written.
TEST(Settings, TheSetOptionsGiveTheSameValuesBack)
{
    Settings changed;
    changed.fogEnd = 8.0f;
    changed.exposure = 0.1f + 0.2f; // no short decimal
    // A third has no finite decimal, so the text needs enough digits to lead back to the same
    // float.
    changed.sunPos = glm::vec3(0.5f, 3.0f, -1.0f / 3.0f);
    changed.spinSpeed = 0.0f;
    changed.wireframe = true;
    const std::string options = setOptions(changed);
    // The match is at position 0 only, and the end stays open: more digits may follow 0.3.
    EXPECT_EQ(options.rfind("--set fogEnd=8 --set exposure=0.3", 0), 0u) << options;

    Settings again;
    size_t from = 0;
    while ((from = options.find("--set ", from)) != std::string::npos) {
        // "--set " is 6 characters long. With the first option at 0, fogEnd=8 starts at 6 and the
        // next space is at 14, which gives a length of 8. The last option has no space after it
        // and runs to the end.
        const size_t end = options.find(' ', from + 6);
        const std::string assignment = options.substr(from + 6, end == std::string::npos ? end : end - from - 6);
        EXPECT_EQ(assignSetting(again, assignment), "") << assignment;
        // Without this step the search would find the same option forever.
        from += 6;
    }
    EXPECT_EQ(setOptions(again), options);
    // Equal texts alone would not show digits lost in writing, since both could be rounded alike;
    // the floats themselves must match.
    EXPECT_EQ(again.exposure, changed.exposure);
    EXPECT_EQ(again.sunPos, changed.sunPos);
    EXPECT_EQ(setOptions(Settings{}), "");
}

} // namespace

/*
 * Feeds word lists to the program's command-line parsing and checks both outcomes: options that
 * were filled in, or a one-line refusal. Most tests go through a small helper that puts the
 * program's name in front, as a shell would, while the start-up test calls the layer above and
 * also checks the exit status and what reaches standard output and error. Settings are mostly
 * compared through the text that setOptions writes, so an empty text stands for untouched
 * defaults. The tests share no state and can run in any order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup/command_line.h"

namespace {

// Takes the list by value because it inserts the program's name at the front. The array has no
// null pointer after its last word, unlike main's, so the parser must go by the count.
ParsedCommandLine parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "zidevev");
    return parseCommandLine(int(arguments.size()), arguments.data());
}

TEST(CommandLine, NoArgumentsGiveTodaysProgram)
{
    const ParsedCommandLine parsed = parse({});
    // An ASSERT rather than an EXPECT: it leaves the test here, before the lines below dereference
    // an empty optional.
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->demoFile, "demo.txt");
    EXPECT_FALSE(parsed.options->frames.has_value());
    EXPECT_EQ(parsed.options->screenshotFile, "");
    EXPECT_EQ(setOptions(parsed.options->settings), "");
    EXPECT_EQ(parsed.options->settings.view, FrameView::Picture);
    EXPECT_FALSE(parsed.options->help);
}

TEST(CommandLine, EveryOptionInAnyOrder)
{
    const ParsedCommandLine parsed = parse(
        {"--wireframe", "--screenshot", "out.png", "--frames", "7", "--bloom", "--demo", "my demo.txt", "--help",
         "--view", "shadow"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->demoFile, "my demo.txt");
    // Compares the optional itself with 7, and an empty optional equals no number, so this also
    // checks that a value is present.
    EXPECT_EQ(parsed.options->frames, 7);
    EXPECT_EQ(parsed.options->screenshotFile, "out.png");
    EXPECT_TRUE(parsed.options->settings.bloom);
    EXPECT_TRUE(parsed.options->settings.wireframe);
    EXPECT_TRUE(parsed.options->help);
    EXPECT_EQ(parsed.options->settings.view, FrameView::Shadow);

    // Values are taken as they stand, even when they look like options.
    EXPECT_EQ(parse({"--demo", "--bloom"}).options->demoFile, "--bloom");
    // This and the next line are the two ends of the accepted range; 0 and 1000001, just outside
    // it, are among the refusals in the next test.
    EXPECT_EQ(parse({"--frames", "1000000"}).options->frames, 1000000);
    EXPECT_EQ(parse({"--frames", "1"}).options->frames, 1);
    // A number as the C library reads one.
    EXPECT_EQ(parse({"--frames", "+1"}).options->frames, 1);
    EXPECT_EQ(parse({"--frames", " 25"}).options->frames, 25);
}

TEST(CommandLine, AWrongCommandLineIsOneLineThatSaysWhat)
{
    // `says` is searched for inside the error, so a row may give just the part that matters to it,
    // such as the quoted value.
    struct Case {
        std::vector<const char*> arguments;
        const char* says;
    };
    // The rows sit on edges: 99999999999999999999 is too big for 64 bits and must be refused, not
    // wrapped or clamped; "5x" starts as a number but has a tail; "nan" is something the C library
    // reads as a float, yet it is no coordinate; 1e7 is well formed but beyond the yaw's 1000000.
    const Case cases[] = {
        {{"--frames", "-3"}, "--frames needs a whole number from 1 to 1000000, not \"-3\""},
        {{"--frames", "x"}, "not \"x\""},
        {{"--frames", "0"}, "not \"0\""},
        {{"--frames", "5x"}, "not \"5x\""},
        {{"--frames", ""}, "not \"\""},
        {{"--frames", "1000001"}, "not \"1000001\""},
        {{"--frames", "99999999999999999999"}, "not \"99999999999999999999\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--bloom", "--demo"}, "--demo needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--demo", ""}, "--demo needs a file name"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"demo.txt"}, "unknown option \"demo.txt\""},
        {{"--bloom", "-b"}, "unknown option \"-b\""},
        {{"--set", "nosuch=1"}, "--set knows no \"nosuch\" (it knows fogStart, fogEnd,"},
        {{"--set", "fogEnd=x"}, "fogEnd needs a number, not \"x\""},
        {{"--set", "fogEnd"}, "--set fogEnd needs a value: --set fogEnd=15.5"},
        {{"--set"}, "--set needs a value"},
        {{"--view", "normals"}, "--view knows no \"normals\" (it knows picture, scene, bright, bloom, depth, shadow)"},
        {{"--view", "Depth"}, "--view knows no \"Depth\""},
        {{"--view"}, "--view needs a value"},
        {{"--video", "flight.avi"},
         "--video needs a file name ending in one of .mp4, .webm, .mkv, .webp, .gif, not \"flight.avi\""},
        {{"--video", "flight"}, "not \"flight\""},
        {{"--video", ""}, "--video needs a file name"},
        {{"--video"}, "--video needs a value"},
        {{"--video", "v.mp4", "--fps", "0"}, "--fps needs a whole number from 1 to 100, not \"0\""},
        {{"--video", "v.mp4", "--fps", "101"}, "not \"101\""},
        {{"--video", "v.mp4", "--fps", "29.97"}, "not \"29.97\""},
        {{"--video", "v.mp4", "--fps"}, "--fps needs a value"},
        {{"--fps", "30"}, "--fps needs --screenshot or --video"},
        {{"--video", "v.mp4", "--screenshot", "s.png"}, "--screenshot and --video cannot be used together"},
        {{"--camera"}, "--camera needs a value"},
        {{"--camera", "1,2,3,-90"}, "--camera needs five numbers x,y,z,yaw,pitch, not \"1,2,3,-90\""},
        {{"--camera", "1,2,3,-90,0,0"}, "not \"1,2,3,-90,0,0\""},
        {{"--camera", "1,2,x,-90,0"}, "not \"1,2,x,-90,0\""},
        {{"--camera", "1,,3,-90,0"}, "not \"1,,3,-90,0\""},
        {{"--camera", "1 2 3 -90 0"}, "not \"1 2 3 -90 0\""},
        {{"--camera", "nan,0,3,-90,0"}, "not \"nan,0,3,-90,0\""},
        {{"--camera", "0,0,3,-90,90"}, "--camera needs a pitch from -89 to 89 degrees, not \"0,0,3,-90,90\""},
        {{"--camera", "0,2000,3,-90,0"}, "--camera needs x,y,z each from -1000 to 1000"},
        {{"--camera", "0,0,3,1e7,0"}, "--camera needs a yaw from -1000000 to 1000000 degrees"},
    };
    for (const Case& c : cases) {
        // The checks below don't stop the loop, so the trace tells which row a failure belongs to.
        SCOPED_TRACE(c.says);
        const ParsedCommandLine parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" check.
        EXPECT_EQ(parsed.error.rfind("zidevev: ", 0), 0u) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

// --camera gives the pose exactly as its text says; the settings panel's
// command line, read back, gives the same view and look.
TEST(CommandLine, CameraGivesThePoseAndThePanelsLineReadsBackToTheSameViewAndLook)
{
    // The numbers are compared exactly, so each text must give the same float as the literal
    // below: 3e-2 becomes 0.03f. The pitch of -89 is the lowest one allowed.
    const ParsedCommandLine parsed = parse({"--camera", "1.5,-0.25,3e-2,-123.456,-89"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    ASSERT_TRUE(parsed.options->camera.has_value());
    EXPECT_EQ(parsed.options->camera->position, glm::vec3(1.5f, -0.25f, 0.03f));
    EXPECT_EQ(parsed.options->camera->yaw, -123.456f);
    EXPECT_EQ(parsed.options->camera->pitch, -89.0f);
    EXPECT_FALSE(parse({}).options->camera.has_value());

    Settings look;
    ASSERT_EQ(assignSetting(look, "fogEnd=8.483"), "");
    ASSERT_EQ(assignSetting(look, "lampPos=0.1,2,-3.3333333"), "");
    // Values that a short decimal form would lose: 1/3 has no finite decimal, and 12.0000019 is
    // two float steps above 12, so six significant digits would print it as 12. The yaw of 910.3
    // is more than two full turns and must come back unwrapped.
    const CameraPose pose{{0.1f, 1.0f / 3.0f, -7.123456789f}, 910.3f, 12.0000019f};
    const std::string line = commandLineOf(pose, look);
    EXPECT_EQ(line.rfind("--camera ", 0), 0u) << line;
    // The line as a command line: its words are the arguments.
    std::vector<std::string> words;
    // Splits at single spaces. For "a b", of size 3, the words start at 0 and 2; the last search
    // finds no space, min turns that into 3, and `from` becomes 4, which ends the loop. Two spaces
    // in a row would give an empty word.
    for (size_t from = 0; from <= line.size();) {
        const size_t space = std::min(line.find(' ', from), line.size());
        words.push_back(line.substr(from, space - from));
        from = space + 1;
    }
    // Filled only once `words` is complete: the pointers lead into its strings, and a growing
    // vector may move them.
    std::vector<const char*> arguments;
    for (const std::string& word : words)
        arguments.push_back(word.c_str());
    const ParsedCommandLine back = parse(arguments);
    ASSERT_TRUE(back.options.has_value()) << back.error;
    ASSERT_TRUE(back.options->camera.has_value());
    EXPECT_EQ(back.options->camera->position, pose.position);
    EXPECT_EQ(back.options->camera->yaw, pose.yaw);
    EXPECT_EQ(back.options->camera->pitch, pose.pitch);
    EXPECT_EQ(setOptions(back.options->settings), setOptions(look));
}

TEST(CommandLine, SetChangesOneValueEachAndTheLastOfOneNameWins)
{
    // fogEnd is given twice and keeps 9.5. The --bloom flag is undone by the later bloom=0, which
    // puts that setting back at its default, so the expected text leaves it out.
    const ParsedCommandLine parsed =
        parse({"--set", "fogEnd=8", "--set", "spinSpeed=0", "--bloom", "--set", "fogEnd=9.5", "--set", "bloom=0"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(setOptions(parsed.options->settings), "--set fogEnd=9.5 --set spinSpeed=0");
}

TEST(CommandLine, VideoTakesItsFileAndFpsItsStep)
{
    // --fps comes before the --video it depends on, so whether it has a partner can be decided
    // only after all the words are read. The ending is accepted in capitals, and the path keeps
    // its case.
    const ParsedCommandLine video = parse({"--fps", "30", "--video", "out/flight.WEBP", "--demo", "path.txt"});
    ASSERT_TRUE(video.options.has_value()) << video.error;
    EXPECT_EQ(video.options->videoFile, "out/flight.WEBP");
    EXPECT_EQ(video.options->framesPerSecond, 30);
    EXPECT_TRUE(video.options->demoGiven);
    EXPECT_EQ(parse({"--screenshot", "s.png", "--fps", "100"}).options->framesPerSecond, 100);
    // Without them: 60, and demo.txt not named.
    EXPECT_EQ(parse({"--video", "v.mkv"}).options->framesPerSecond, 60);
    EXPECT_FALSE(parse({"--video", "v.mkv"}).options->demoGiven);

}

TEST(CommandLine, HelpNamesEveryOption)
{
    for (const char* option :
         {"--demo FILE", "--frames N", "--screenshot FILE", "--video FILE", "--fps N", "--bloom", "--wireframe",
          "--set NAME=VALUE", "--camera X,Y,Z,YAW,PITCH", "--view NAME", "--help"})
        EXPECT_NE(std::string(usageText).find(option), std::string::npos) << option;
}

// The desktop's start and the page's alike: a wrong command line ends with
// its one line and status 2, before --help is looked at; --help ends with
// its text and status 0; anything else runs.
TEST(CommandLine, AStartEndsAtOnceWithTheRefusalOrTheHelpOrRunsTheOptions)
{
    // The whole of standard error, compared exactly. The parser's own error holds no line break,
    // as checked above, so the one at the end here is added when the refusal is printed.
    const std::string refusal =
        "zidevev: --frames needs a whole number from 1 to 1000000, not \"x\" (see zidevev --help)\n";
    // `out` and `err` are full texts, so an empty one demands that nothing was printed on that
    // stream. The row with --help ahead of the bad --frames shows that the refusal wins whatever
    // the order.
    const struct {
        std::vector<const char*> arguments;
        bool runs;
        int exitStatus;
        std::string out, err;
    } cases[] = {
        {{"--frames", "x"}, false, 2, "", refusal},
        {{"--help", "--frames", "x"}, false, 2, "", refusal},
        {{"--bloom", "--help"}, false, 0, usageText, ""},
        {{"--bloom"}, true, 0, "", ""},
        {{}, true, 0, "", ""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "zidevev");
        // The captures enclose just the call, and both are ended before any check runs, so failure
        // messages go to the real output. GoogleTest allows one capture per stream at a time, so
        // each round must end its own.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const CommandLineStart start = startFromCommandLine(int(arguments.size()), arguments.data());
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string label = c.arguments.empty() ? "no arguments" : c.arguments[0];
        EXPECT_EQ(start.run.has_value(), c.runs) << label;
        EXPECT_EQ(start.exitStatus, c.exitStatus) << label;
        EXPECT_EQ(out, c.out) << label;
        EXPECT_EQ(err, c.err) << label;
        if (start.run) {
            // Relies on the rows that run: {"--bloom"} has one word and expects bloom, the empty
            // list has none and expects it off. A further running row with a different single word
            // would need another condition.
            EXPECT_EQ(start.run->settings.bloom, c.arguments.size() == 1) << label;
        }
    }
}

} // namespace

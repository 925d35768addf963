// What the window says of a demo file found at start-up, which plays at once
// and keeps a person's keys and mouse off the camera until P.
#include <string>

#include <gtest/gtest.h>

#include "controller_fixture.h"
#include "input/demo_notice.h"

namespace {

struct StartupFile {
    const char* name;
    std::string text;
    std::string notice;
};

void PrintTo(const StartupFile& file, std::ostream* out)
{
    *out << file.name;
}

const StartupFile startupFiles[] = {
    {"OneSample", "0.000000 0 0\n", "Playing demo.txt: P gives you the camera"},
    {"SamplesAndAStrayLine", "0.100000 0 0\nnot a sample\n0.200000 0 0 87\n",
     "Playing demo.txt (1 line skipped): P gives you the camera"},
    {"RandomBytes", std::string("\x89PNG\r\n\x1a\n\0\0\x03\xff\xfe\n", 14),
     "demo.txt holds no sample (3 lines skipped) and plays nothing: P gives you the camera"},
    // "0.1 0 0\n" saved as UTF-16: every byte of the number has a NUL after it.
    {"Utf16", std::string("\xff\xfe" "0\0.\0" "1\0 \0" "0\0 \0" "0\0\n\0", 18),
     "demo.txt holds no sample (2 lines skipped) and plays nothing: P gives you the camera"},
    {"Empty", "", "demo.txt is empty and plays nothing: P gives you the camera"},
};

class StartupDemoNotice : public ControllerTest, public testing::WithParamInterface<StartupFile> {};

TEST_P(StartupDemoNotice, NamesTheFileAndWhetherItMovesTheCameraUntilP)
{
    dir.write("demo.txt", GetParam().text);
    testing::internal::CaptureStderr(); // the lines skipped, each named
    start();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(controller->playsStartupDemo());
    EXPECT_EQ(startupDemoNotice(controller->demo()), GetParam().notice);
    frame(0.5f);
    EXPECT_TRUE(controller->playsStartupDemo());

    testing::internal::CaptureStderr();
    tap({GLFW_KEY_P});
    EXPECT_FALSE(controller->playsStartupDemo());
    // Played again by P, the demo is the person's choice: nothing to say.
    tap({GLFW_KEY_P});
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(controller->demo().playing());
    EXPECT_FALSE(controller->playsStartupDemo());
}

INSTANTIATE_TEST_SUITE_P(Input, StartupDemoNotice, testing::ValuesIn(startupFiles),
                         [](const testing::TestParamInfo<StartupFile>& file) { return std::string(file.param.name); });

TEST_F(ControllerTest, WithoutADemoFileAtStartUpNothingPlaysAndNothingIsSaid)
{
    testing::internal::CaptureStderr();
    start();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(controller->playsStartupDemo());
    EXPECT_FALSE(InputController::withoutDemoFile().playsStartupDemo());
}

} // namespace

// InputController::loadDemo on arbitrary bytes written to a file. Property:
// every sample loaded formats to a line that parses, and a demo saved from the
// loaded samples loads back as the same lines; saving that again changes nothing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "input/demo_file.h"
#include "input/input_controller.h"

namespace {

std::vector<std::string> lines(const std::vector<DemoFrame>& frames)
{
    std::vector<std::string> result;
    for (const DemoFrame& frame : frames)
        result.push_back(frame.toString());
    return result;
}

InputController& controller()
{
    // The constructor loads "demo.txt" from the working directory: it is
    // made in the scratch directory, which has none, so it starts out live.
    // The working directory is put back, since libFuzzer's paths are relative to it.
    static InputController* made = [] {
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(scratchDir());
        auto* controller = new InputController();
        std::filesystem::current_path(before);
        return controller;
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputController& input = controller();
    const std::string input_file = scratchDir() + "/input.txt";
    writeFile(input_file, data, size);

    input.playing = true;
    input.demoTime = 1.0f;
    input.playIndex = 7;
    input.loadDemo(input_file);
    FUZZ_CHECK(input.playing && input.demoTime == 0.0f && input.playIndex == 0);
    for (const DemoFrame& frame : input.frames)
        FUZZ_CHECK(DemoFrame::parse(frame.toString()).has_value());
    const std::vector<std::string> loaded = lines(input.frames);

    const std::string saved = scratchDir() + "/saved.txt";
    saveDemo(input.frames, saved);
    input.loadDemo(saved);
    const std::vector<std::string> reloaded = lines(input.frames);
    FUZZ_CHECK(reloaded == loaded);

    saveDemo(input.frames, saved);
    input.loadDemo(saved);
    FUZZ_CHECK(input.frames.size() == reloaded.size());
    FUZZ_CHECK(lines(input.frames) == reloaded);
    return 0;
}

// Demo::load on arbitrary bytes written to a file. Property:
// every sample loaded formats to a line that parses, and a demo saved from the
// loaded samples loads back as the same lines; saving that again changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "input/demo_file.h"
#include "input/demo.h"

namespace {

std::vector<std::string> lines(const std::vector<DemoFrame>& frames)
{
    std::vector<std::string> result;
    for (const DemoFrame& frame : frames)
        result.push_back(frame.toString());
    return result;
}

// One demo for every input, as a program keeps one: each load must leave
// nothing of the one before.
Demo& demo()
{
    static Demo* made = new Demo(scratchDir() + "/demo.txt", true);
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Demo& input = demo();
    const std::string input_file = scratchDir() + "/input.txt";
    writeFile(input_file, data, size);

    // Played a while, so that the load has a clock and a place to put back.
    input.setPlaying(true);
    input.playbackStep(1.0f, [](const DemoFrame&, float) {}, [] {});
    input.load(input_file);
    FUZZ_CHECK(input.playing() && input.time() == 0.0f && input.playIndex() == 0);
    for (const DemoFrame& frame : input.frames())
        FUZZ_CHECK(DemoFrame::parse(frame.toString()).has_value());
    const std::vector<std::string> loaded = lines(input.frames());

    const std::string saved = scratchDir() + "/saved.txt";
    saveDemo(input.frames(), saved);
    input.load(saved);
    const std::vector<std::string> reloaded = lines(input.frames());
    FUZZ_CHECK(reloaded == loaded);

    saveDemo(input.frames(), saved);
    input.load(saved);
    FUZZ_CHECK(input.frames().size() == reloaded.size());
    FUZZ_CHECK(lines(input.frames()) == reloaded);
    return 0;
}

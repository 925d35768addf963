#include "input/demo.h"

#include <cstdio>
#include <utility>

#include "input/demo_file.h"

void Demo::startRecording()
{
    std::fprintf(stderr, "recording...\n");
    isRecording = true;
    samples.clear();
    demoTime = 0.0f;
}

void Demo::recordStep(float deltaTime, double x, double y, std::vector<int> keys)
{
    demoTime += deltaTime;
    DemoFrame frame;
    frame.time = demoTime;
    frame.x = static_cast<float>(x);
    frame.y = static_cast<float>(y);
    frame.keys = std::move(keys);
    samples.push_back(std::move(frame));
}

bool Demo::stopRecording()
{
    isRecording = false;
    const bool saved = saveDemo(samples, demoFile);
    std::fprintf(stderr, "stopped recording\n");
    return saved;
}

void Demo::load(const std::string& fileName)
{
    std::fprintf(stderr, "loading demo...\n");
    std::FILE* opened = openDemoToRead(fileName);
    if (opened == nullptr) {
        std::fprintf(stderr, "Couldn't open the demo file to read\n");
        isPlaying = false;
        return;
    }
    DemoLines read = readDemo(opened, fileName);
    samples = std::move(read.samples);
    skipped = read.skippedLines;
    std::fclose(opened);
    demoTime = 0.0f;
    replayed = 0;
}

// Sample 0 comes round only when the demo wraps. Times are never negative,
// so after a wrap the clock at 0 stops the loop.
void Demo::playbackStep(float deltaTime, const Replay& replay, const std::function<void()>& wrapped)
{
    demoTime += deltaTime;
    while (replayed < samples.size() && demoTime > samples[replayed].time) {
        ++replayed;
        // Past the last sample, the camera stays where it took it.
        if (replayed == samples.size() && !looping)
            return;
        if (replayed == samples.size()) {
            replayed = 0;
            wrapped();
            demoTime = 0.0f; // the time beyond the last sample is dropped
        }
        const DemoFrame& sample = samples[replayed];
        replay(sample, replayed == 0 ? sample.time : sample.time - samples[replayed - 1].time);
    }
}

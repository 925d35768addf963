// The controller's demo operations: recording a sample per frame, loading a
// demo file and replaying it in step with the recorded times.
#include <algorithm>
#include <cstdio>

#include "input/demo_file.h"
#include "input/input_controller.h"

void InputController::recordStep(float deltaTime, double xpos, double ypos)
{
    demoTime += deltaTime;
    DemoFrame frame;
    frame.time = demoTime;
    frame.x = static_cast<float>(xpos);
    frame.y = static_cast<float>(ypos);
    for (const KeyBinding& binding : bindings)
        if (binding.pressed)
            frame.keys.push_back(binding.key);
    frames.push_back(std::move(frame));
}

void InputController::loadDemo(std::string fileName)
{
    std::fprintf(stderr, "loading demo...\n");
    std::FILE* file = openDemoToRead(fileName);
    if (file == nullptr) {
        std::fprintf(stderr, "Couldn't open the demo file to read\n");
        playing = false;
        return;
    }
    frames = readDemo(file, fileName);
    std::fclose(file);
    demoTime = 0.0f;
    playIndex = 0;
}

// Replays every sample whose predecessor's time the demo clock has passed, so
// the camera covers the recorded distances at any frame rate. Sample 0 comes
// round only when the demo wraps. Times are never negative, so after a wrap
// the clock at 0 stops the loop.
void InputController::playbackStep(float deltaTime)
{
    demoTime += deltaTime;
    while (playIndex < frames.size() && demoTime > frames[playIndex].time) {
        ++playIndex;
        // Past the last sample, the camera stays where it took it.
        if (playIndex == frames.size() && !looping)
            return;
        if (playIndex == frames.size()) {
            playIndex = 0;
            resetToDefaultPose(*camera);
            demoTime = 0.0f; // the time beyond the last sample is dropped
        }
        const DemoFrame& sample = frames[playIndex];
        const float dt = playIndex == 0 ? sample.time : sample.time - frames[playIndex - 1].time;
        replay(sample, dt);
    }
}

void InputController::replay(const DemoFrame& sample, float dt)
{
    look(double(sample.x), double(sample.y));
    for (KeyBinding& binding : bindings) {
        binding.pressed = std::find(sample.keys.begin(), sample.keys.end(), binding.key) != sample.keys.end();
        if (binding.pressed)
            binding.action(dt);
    }
}

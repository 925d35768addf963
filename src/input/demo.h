#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "input/demo_frame.h"

// A demo in memory and where it stands: recorded a sample per frame and
// saved to its file, or loaded from its file and played back in step with
// the recorded times. Messages go to standard error.
class Demo {
public:
    // A demo kept in `file`. Playback goes on from the first sample after
    // the last when `looping`, and stays at the last otherwise.
    Demo(std::string file, bool loops) : demoFile(std::move(file)), looping(loops) {}

    const std::string& file() const { return demoFile; }
    const std::vector<DemoFrame>& frames() const { return samples; }
    float time() const { return demoTime; }
    std::uint32_t playIndex() const { return replayed; }
    bool recording() const { return isRecording; }
    bool playing() const { return isPlaying; }
    bool loops() const { return looping; }
    // The lines of the file last loaded that were not samples.
    long skippedLines() const { return skipped; }

    // Empties the demo and starts its clock.
    void startRecording();
    // One frame's sample: the clock advanced by `deltaTime`, the cursor and
    // the movement keys down.
    void recordStep(float deltaTime, double x, double y, std::vector<int> keys);
    // Saves the samples to the file (they stay in memory); true when saved.
    bool stopRecording();

    // Replaces the samples with the file's, clock and place at the start; on
    // a file that cannot be read, says so and stops playing, the samples kept.
    void load(const std::string& fileName);
    void setPlaying(bool playing) { isPlaying = playing; }

    // Called for each sample replayed, with the time span it covered.
    using Replay = std::function<void(const DemoFrame& sample, float dt)>;
    // One frame of playback: replays every sample whose predecessor's time
    // the clock has passed. Past the last sample it starts over, calling
    // `wrapped` first (the camera back at its start), or with `looping`
    // off stays there.
    void playbackStep(float deltaTime, const Replay& replay, const std::function<void()>& wrapped);

private:
    std::string demoFile;
    std::vector<DemoFrame> samples;
    float demoTime = 0.0f;
    std::uint32_t replayed = 0; // the sample last replayed
    long skipped = 0;
    bool isRecording = false;
    bool isPlaying = true;
    bool looping;
};

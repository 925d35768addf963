/*
 * Opens a demo for a single playback and tells its failures apart.
 */
#include "input/recording_once.h"

#include <cstdio>

#include "input/demo_file.h"

RecordingOnce playOnce(const std::string& demoFile)
{
    // Tried separately because the controller reports a failed open only by not playing, which
    // below would count as NoSample.
    std::FILE* readable = openDemoToRead(demoFile);
    if (readable == nullptr)
        return {RecordingOnce::Problem::Unreadable, nullptr};
    std::fclose(readable);
    auto controller = std::make_unique<InputController>(demoFile, ControllerKeys{}, Playback::Once);
    if (!controller->demo().playing() || controller->demo().frames().empty())
        return {RecordingOnce::Problem::NoSample, nullptr};
    return {RecordingOnce::Problem::None, std::move(controller)};
}

#pragma once

#include <memory>
#include <string>

#include "capture/frame_read_back.h"
#include "capture/video_writer.h"

// A render loop's frames into a video: each frame read back a frame late and
// encoded on the writer's thread, one video frame for every frame drawn.
class VideoCapture {
public:
    VideoCapture(std::unique_ptr<VideoWriter> writer, const PictureSource& source);

    // After the frame has drawn its picture. False once the video cannot be
    // written; failure() says why.
    bool captureFrame();
    std::string failure() const;

    // Hands over the last frame and finishes the file. Empty, or why it failed.
    std::string finish();

    // Frames drawn and captured so far.
    int frames() const { return captured; }

private:
    bool hand(std::vector<unsigned char> picture);

    std::unique_ptr<VideoWriter> writer;
    FrameReadBack readBack;
    size_t pictureBytes;
    int captured = 0;
    std::string readFailure;
};

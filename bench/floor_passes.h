#pragma once

#include <string>

#include "app/app.h"
#include "assets/shader.h"

// The cheapest passes that do the same work as the frame's passes, on the
// same targets: what the hardware costs before any shading. Each pass sets
// all the GL state it depends on.
class FloorPasses {
public:
    // Loads its programs from bench/shaders/ in `dataDir` ("" for the
    // working directory); draws into the targets of `app`'s scene.
    FloorPasses(const App& app, const std::string& dataDir);
    FloorPasses(const FloorPasses&) = delete;
    FloorPasses& operator=(const FloorPasses&) = delete;

    // False when a program file could not be read.
    bool loaded() const;

    void run(FramePass pass);

private:
    // Every model's depth from the light, with no fragment work.
    void shadow();
    // Every model into the three HDR targets, each written with a constant.
    void scenePass();
    // As many plain copies between the bloom targets as the blur has passes.
    void blur();
    // One plain copy of the scene image into the picture.
    void composite();
    void drawEveryModel(const Shader& shader);

    const App& app;
    const Scene& scene;
    const PictureTarget& picture;
    Shader depthProgram;
    Shader constantProgram;
    Shader copyProgram;
};

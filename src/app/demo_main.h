#pragma once

// The whole program: the command line, start-up, the frame loop and
// teardown. Returns the process exit status: 0 after a normal quit (or
// --help, or a screenshot or video saved), 1 when the screenshot or video
// cannot be written or its recording played, 2 for a wrong command line, -1
// when no window or GL.
int runDemo(int argc, const char* const* argv);

struct GLFWwindow;
class InputController;
struct Scene;
class Panels;
class ShaderWatch;

// One frame: input and camera, the programs rebuilt that F5 or a saved file
// asks for (no watch: only F5), the render passes, the panels that are shown,
// the picture F12 asked for, then the swap.
void runFrame(GLFWwindow* window, InputController& inputController, Scene& scene, Panels& panels,
              ShaderWatch* shaderWatch, float frameTime);

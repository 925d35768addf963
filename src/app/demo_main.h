#pragma once

// The whole program: start-up, the frame loop and teardown. Returns the
// process exit status: 0 after a normal quit, -1 when no window or GL.
int runDemo();

struct GLFWwindow;
class InputController;
struct Scene;
class FiguresPanel;

// One frame: input and camera, the render passes, the figures panel when it
// is shown, then the swap.
void runFrame(GLFWwindow* window, InputController& inputController, Scene& scene, FiguresPanel& figuresPanel,
              float frameTime);

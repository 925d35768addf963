// The page's cursor is captured by the browser's pointer lock, which it
// gives on a click on the picture (shell.html) where asking here is not enough.
#include <emscripten.h>

#include "app/cursor_capture.h"

namespace {

// clang-format off
EM_JS(void, wantPointerLocked, (int wanted), {
    Module.pointerWanted = wanted !== 0;
    if (wanted)
        Module.lockPointer();
    else if (document.pointerLockElement)
        document.exitPointerLock();
});
// clang-format on

} // namespace

void setCursorCaptured(GLFWwindow*, bool captured)
{
    wantPointerLocked(captured ? 1 : 0);
}

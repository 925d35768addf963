#pragma once

#include <memory>
#include <string>

// The exit status of a program ended by its frame watch.
constexpr int hungFrameExitStatus = 3;

// Ends the program when the GL does not finish the draws of programs just
// built: a shader that never ends (a loop that never stops) would otherwise
// hold the frame, and the person, for good, with Esc and every other key
// unanswered.
//
// The frame calls watch() before a pass that draws with a program that has
// not drawn since it was built, and waitForGl() after the pass's draws.
// waitForGl waits on a fence put after those draws, not on the swap of the
// buffers: the fence is the GL's own word that the draws are done, on every
// driver, whereas a hardware driver's swap returns before the GPU has drawn
// the frame and may wait for the display's refresh, which is no work of
// ours. (llvmpipe draws as it is flushed, so it is in this wait, or in the
// draws themselves, that the main thread stays while the shader runs.)
//
// A watchdog thread looks at the clock every tenth of a second while a pass
// is watched. When the pass has not come back `limitSeconds` after it began,
// counting only the time the process ran (a stop, SIGSTOP, is left out; see
// watchdog/hang_judge.h), it writes one line on standard error that names
// the programs and says that nothing was saved, and ends the process at once
// with hungFrameExitStatus: the main thread is stuck inside the GL, so no
// file is written and nothing else can run. A slow pass (the checked build,
// a loaded machine, llvmpipe compiling a new program's code at its first
// draw) comes back in a few seconds.
//
// The page has no threads, and WebGL never blocks on a fence: there the
// browser's own watchdog loses the context of a shader that never ends, and
// nothing here waits or watches.
class FrameWatch {
public:
    explicit FrameWatch(double limitSeconds);
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // The GL work queued from now on is watched; were it not to come back,
    // the line would name `programs` ("shaders/texture.vert +
    // shaders/texture.frag").
    void watch(const std::string& programs);
    // Waits until the GL has finished everything queued so far; then nothing
    // is watched.
    void waitForGl();

private:
    struct Watchdog;
    std::unique_ptr<Watchdog> watchdog; // none on the page
};

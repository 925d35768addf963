/*
 * Runs a pass through its runner while a debug group named for it is in scope.
 */
#include "passes/frame_pass.h"

#include "gl/debug_group.h"

void runFramePass(const PassRunner& runner, FramePass pass, const std::function<void()>& work)
{
    const DebugGroup group(framePassName(pass));
    runner(pass, work);
}

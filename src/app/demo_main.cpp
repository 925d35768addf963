/*
 * Runs the program from its arguments to its exit status. The command line is parsed first, then a
 * picture or video run is prepared, and only then is the window made, so a run that cannot go ends
 * without one. After that the window goes either to the fixed-step run or to the interactive loop.
 */
#include "app/demo_main.h"

#include <iostream>
#include <string>

#include "app/fixed_step_runs.h"
#include "app/window.h"
#include "app/window_loop.h"
#include "memory/freed_memory.h"
#include "startup/command_line.h"
#include "startup/data_dir.h"

int runDemo(int argc, const char* const* argv)
{
    // Everything the command line can get wrong is found before a window opens.
    const CommandLineStart start = startFromCommandLine(argc, argv);
    if (!start.run)
        return start.exitStatus;
    const Options& options = *start.run;
    // Either output file selects the fixed-step run; with neither, the window's loop runs.
    const bool fixedStep = !options.screenshotFile.empty() || !options.videoFile.empty();
    FixedStepRun fixedStepRun;
    if (fixedStep) {
        fixedStepRun = prepareFixedStepRun(options);
        if (fixedStepRun.failedStatus != 0)
            return fixedStepRun.failedStatus;
    }

    keepFreedMemoryForReuse();
    std::cout << "Start program" << std::endl;
    const std::string dataDir = locateDataDir();
    GLFWwindow* window = createWindow();
    if (window == nullptr)
        return -1;
    if (fixedStep)
        return runFixedStep(window, options, fixedStepRun, dataDir);
    runInWindow(window, options, dataDir);
    return 0;
}

/*
 * Words the start-up notice from the demo's samples, file name and skipped-line count.
 */
#include "input/demo_notice.h"

namespace {

std::string linesSkipped(long count)
{
    return std::to_string(count) + (count == 1 ? " line" : " lines") + " skipped";
}

} // namespace

std::string startupDemoNotice(const Demo& demo)
{
    const std::string giveBack = ": P gives you the camera";
    const long skipped = demo.skippedLines();
    if (!demo.frames().empty())
        return "Playing " + demo.file() + (skipped > 0 ? " (" + linesSkipped(skipped) + ")" : "") + giveBack;
    // With no samples and 3 skipped lines this begins "demo.txt holds no sample (3 lines
    // skipped)"; with none skipped, "demo.txt is empty".
    const std::string why = skipped > 0 ? demo.file() + " holds no sample (" + linesSkipped(skipped) + ")"
                                        : demo.file() + " is empty";
    return why + " and plays nothing" + giveBack;
}

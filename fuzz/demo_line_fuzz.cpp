// DemoFrame::parse on arbitrary bytes taken as one line of a demo file.
// Property: a line it accepts formats (toString) to a line that parses again,
// to a sample that formats to that same line, with the same keys, the cursor
// truncated toward zero and the time within the "%f" rounding of the first.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "input/demo_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::optional<DemoFrame> first = DemoFrame::parse(line);
    if (!first)
        return 0;
    FUZZ_CHECK(std::isfinite(first->time) && first->time >= 0.0f);
    FUZZ_CHECK(std::isfinite(first->x) && std::isfinite(first->y));

    const std::string written = first->toString();
    FUZZ_CHECK(written.find('\n') == std::string::npos);
    const std::optional<DemoFrame> second = DemoFrame::parse(written);
    FUZZ_CHECK(second.has_value());
    FUZZ_CHECK(second->toString() == written);
    FUZZ_CHECK(second->keys == first->keys);
    FUZZ_CHECK(second->x == std::trunc(first->x));
    FUZZ_CHECK(second->y == std::trunc(first->y));
    // "%f" rounds to six decimals, then the text is read back as a float.
    const double tolerance = 5e-7 + std::fabs(double(first->time)) * 1.2e-7;
    FUZZ_CHECK(std::fabs(double(second->time) - double(first->time)) <= tolerance);
    // The same line with "\n" or "\r\n" after it is the same sample.
    const std::optional<DemoFrame> withNewline = DemoFrame::parse(written + "\r\n");
    FUZZ_CHECK(withNewline.has_value() && withNewline->toString() == written);
    return 0;
}

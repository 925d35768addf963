#include "input/demo_frame.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string format(const char* pattern, double value)
{
    char text[64]; // the widest float in "%f" or "%.0f" takes 48 characters
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The cursor truncated toward zero, printed as an integer. Formatting the
// truncated float keeps cursors beyond the int range well defined; adding
// 0.0 turns the -0 of a truncated -0.5 into 0.
std::string truncatedCursor(float value)
{
    return format("%.0f", std::trunc(double(value)) + 0.0);
}

// A field must be a number and nothing else; the C conversions would
// otherwise skip leading blanks and stop quietly at trailing junk.
bool startsLikeANumber(const std::string& field)
{
    return !field.empty() && !std::isspace(static_cast<unsigned char>(field[0]));
}

std::optional<float> parseFloat(const std::string& field)
{
    if (!startsLikeANumber(field))
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(field.c_str(), &end);
    if (end != field.c_str() + field.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInt(const std::string& field)
{
    if (!startsLikeANumber(field))
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(field.c_str(), &end, 10);
    if (end != field.c_str() + field.size() || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> splitAtSpaces(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ' ')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

} // namespace

std::string DemoFrame::toString() const
{
    std::string line = format("%f", double(time));
    line += ' ' + truncatedCursor(x);
    line += ' ' + truncatedCursor(y);
    for (int key : keys)
        line += ' ' + std::to_string(key);
    return line;
}

std::optional<DemoFrame> DemoFrame::parse(std::string line)
{
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }

    const std::vector<std::string> fields = splitAtSpaces(line);
    if (fields.size() < 3)
        return std::nullopt;
    const std::optional<float> time = parseFloat(fields[0]);
    const std::optional<float> x = parseFloat(fields[1]);
    const std::optional<float> y = parseFloat(fields[2]);
    // A negative time is never recorded, and playback could never get past it.
    if (!time || *time < 0.0f || !x || !y)
        return std::nullopt;

    DemoFrame frame;
    frame.time = *time;
    frame.x = *x;
    frame.y = *y;
    for (size_t i = 3; i < fields.size(); ++i) {
        const std::optional<int> key = parseInt(fields[i]);
        if (!key)
            return std::nullopt;
        frame.keys.push_back(*key);
    }
    return frame;
}

/*
 * Strict conversion between text and floats, built on strtof, which alone would accept more than
 * is wanted here.
 */
#include "text/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

bool parseNumber(const std::string& text, float& number)
{
    // strtof skips leading blanks, so they are refused first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value))
        return false;
    number = value;
    return true;
}

std::vector<float> parseNumbers(const std::string& text, size_t count)
{
    std::vector<float> numbers;
    size_t from = 0;
    for (size_t i = 0; i < count; ++i) {
        // The last number runs to the end of the text, so for a count of 3, "1,2,3,4" fails on
        // "3,4".
        const size_t comma = i + 1 < count ? text.find(',', from) : text.size();
        float number = 0.0f;
        if (comma == std::string::npos || !parseNumber(text.substr(from, comma - from), number))
            return {};
        numbers.push_back(number);
        from = comma + 1;
    }
    return numbers;
}

std::string formatNumber(float value)
{
    char text[32];
    // Nine significant digits are enough for any finite float; 0.1f already stops at six, as
    // "0.1".
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return text;
}

#include "line_clock.h"

LineClock::LineClock(std::streambuf* forwardTo_) : forwardTo(forwardTo_)
{
}

LineClock::int_type LineClock::overflow(int_type character)
{
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    const char c = traits_type::to_char_type(character);
    if (c == '\n') {
        lines.push_back({Clock::now(), current});
        current.clear();
    } else {
        current += c;
    }
    if (forwardTo != nullptr)
        forwardTo->sputc(c);
    return character;
}

int LineClock::sync()
{
    return forwardTo != nullptr ? forwardTo->pubsync() : 0;
}

/*
 * Collects characters into the current line, stamps it at its end and passes the text on at each
 * end of line or flush.
 */
#include "line_clock.h"

LineClock::LineClock(std::streambuf* forwardTo_) : forwardTo(forwardTo_)
{
}

LineClock::int_type LineClock::overflow(int_type character)
{
    // An end-of-file argument carries no character; not_eof reports success.
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return traits_type::not_eof(character);
    current += traits_type::to_char_type(character);
    if (current.back() == '\n') {
        // Stamped before forwarding, so a slow write does not count towards this line.
        const Clock::time_point finished = Clock::now();
        forwardPending();
        current.pop_back();
        lines.push_back({finished, current});
        current.clear();
        forwarded = 0;
    }
    return character;
}

int LineClock::sync()
{
    forwardPending();
    return forwardTo != nullptr ? forwardTo->pubsync() : 0;
}

void LineClock::forwardPending()
{
    // After "abc" is flushed, forwarded is 3, so a later "de" goes on alone.
    if (forwardTo != nullptr && forwarded < current.size())
        forwardTo->sputn(current.data() + forwarded, std::streamsize(current.size() - forwarded));
    forwarded = current.size();
}

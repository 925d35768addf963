#pragma once

#include <ostream>
#include <streambuf>

// Puts another buffer under a stream for the lifetime of this object.
class StreamRedirect {
public:
    StreamRedirect(std::ostream& stream_, std::streambuf* buffer) : stream(stream_), previous(stream_.rdbuf(buffer))
    {
    }
    ~StreamRedirect() { stream.rdbuf(previous); }
    StreamRedirect(const StreamRedirect&) = delete;
    StreamRedirect& operator=(const StreamRedirect&) = delete;

    std::streambuf* original() const { return previous; }

private:
    std::ostream& stream;
    std::streambuf* previous;
};

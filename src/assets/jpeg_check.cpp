#include "assets/jpeg_check.h"

#include <fstream>
#include <vector>

namespace {

constexpr unsigned dhtMarker = 0xC4;
constexpr unsigned sosMarker = 0xDA;
constexpr unsigned eoiMarker = 0xD9;

using Bytes = std::vector<unsigned char>;

// The whole file when it starts with FF, as every JPEG does; nothing for any
// other file, which is not read past its first byte.
Bytes readIfItMayBeAJpeg(const std::string& path)
{
    // istream::read turns a read error (a directory, say) into a failed
    // stream; a streambuf iterator would throw it instead.
    std::ifstream in(path, std::ios::binary);
    Bytes data;
    if (in.peek() != 0xFF)
        return data;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        data.insert(data.end(), chunk, chunk + in.gcount());
    return data;
}

// The decoder reads bytes past the end as 0.
unsigned byteAt(const Bytes& data, size_t i)
{
    return i < data.size() ? data[i] : 0u;
}

unsigned segmentLength(const Bytes& data, size_t marker)
{
    return byteAt(data, marker + 2) << 8 | byteAt(data, marker + 3);
}

// Calls defined(class, id) for each table of the DHT segment at `marker`, as
// the decoder reads them; false when one declares more than 256 codes.
template <typename Defined>
bool readHuffmanTables(const Bytes& data, size_t marker, Defined defined)
{
    long remaining = long(segmentLength(data, marker)) - 2;
    size_t at = marker + 4;
    while (remaining > 0) {
        const unsigned tableClass = byteAt(data, at) >> 4;
        const unsigned id = byteAt(data, at) & 15;
        if (tableClass > 1 || id > 3)
            return true; // the decoder stops at this error itself
        unsigned codes = 0;
        for (size_t length = 1; length <= 16; ++length)
            codes += byteAt(data, at + length);
        if (codes > 256)
            return false;
        defined(tableClass, id);
        at += 17 + codes;
        remaining -= long(17 + codes);
    }
    return true;
}

// Every "FF C4" anywhere in the file is read as a DHT segment, so no
// placement of an oversized table can get past, whatever the decoder makes
// of the bytes around it.
bool hasOversizedTable(const Bytes& data)
{
    for (size_t marker = 0; marker + 1 < data.size(); ++marker)
        if (data[marker] == 0xFF && data[marker + 1] == dhtMarker && !readHuffmanTables(data, marker, [](unsigned, unsigned) {}))
            return true;
    return false;
}

// Walks the markers in the order the decoder meets them: bytes that are not
// a marker (entropy-coded data, junk) are passed over up to the next FF, and
// fill FFs, stuffed zeros and restart markers carry no segment.
bool scanNamesAnUndefinedTable(const Bytes& data, size_t start)
{
    bool defined[2][4] = {};
    size_t at = start;
    while (at + 1 < data.size()) {
        if (data[at] != 0xFF) {
            ++at;
            continue;
        }
        size_t marker = at;
        while (marker + 1 < data.size() && data[marker + 1] == 0xFF)
            ++marker;
        const unsigned code = byteAt(data, marker + 1);
        if (code == 0x00 || (code >= 0xD0 && code <= 0xD7)) {
            at = marker + 2;
            continue;
        }
        if (code == eoiMarker)
            return false;
        if (code == dhtMarker)
            readHuffmanTables(data, marker, [&defined](unsigned tableClass, unsigned id) { defined[tableClass][id] = true; });
        if (code == sosMarker) {
            // Components, then for each a selector (DC table << 4 | AC table),
            // then the spectral range: DC tables serve scans from 0, AC
            // tables scans that reach past 0.
            const unsigned components = byteAt(data, marker + 4);
            const size_t range = marker + 5 + 2 * components;
            const bool usesDc = byteAt(data, range) == 0;
            const bool usesAc = byteAt(data, range + 1) > 0;
            for (unsigned c = 0; c < components; ++c) {
                const unsigned selector = byteAt(data, marker + 6 + 2 * c);
                if ((usesDc && ((selector >> 4) > 3 || !defined[0][selector >> 4])) ||
                    (usesAc && ((selector & 15) > 3 || !defined[1][selector & 15])))
                    return true;
            }
        }
        at = marker + 2 + segmentLength(data, marker);
    }
    return false;
}

} // namespace

bool isUnsafeJpeg(const std::string& path)
{
    const Bytes data = readIfItMayBeAJpeg(path);
    // The decoder takes a file for a JPEG when it starts with FF, any further
    // FF fill bytes, then D8.
    size_t start = 0;
    while (start < data.size() && data[start] == 0xFF)
        ++start;
    if (start == 0 || start == data.size() || data[start] != 0xD8)
        return false;
    return hasOversizedTable(data) || scanNamesAnUndefinedTable(data, start + 1);
}

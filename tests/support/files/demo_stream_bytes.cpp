/*
 * Builds recorded-call streams from small byte pieces joined with operator+, which Cut can then
 * end early to make a damaged one.
 */
#include "tests/support/files/demo_stream_bytes.h"

#include <cstring>

Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes Count(uint32_t count)
{
    // Low byte first whatever the host's order: 7 gives 07 00 00 00.
    return {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count >> 16),
            static_cast<uint8_t>(count >> 24)};
}

Bytes Name(const char* name)
{
    return Bytes(name, name + std::strlen(name) + 1);
}

// The cut counts from the front; a keep beyond the size would pad with zeros instead.
Bytes Cut(Bytes bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

Bytes OpeningRecord()
{
    return Count(7) + Bytes{0x00} + Name("!CDemoRecorder::ReInitFromStream");
}

Bytes PlaySoundRecord()
{
    return Count(7) + Bytes{0x04} + Name("!StandIn::PlaySoundFromStream") + Count(7) + Bytes{0x01} +
           Name("Brick Break.wav") + Bytes{0xCE, 0x01};
}

Bytes EndOfFrameRecord()
{
    return Bytes{0x01} + Name("!EndOfFrameBlockReader");
}

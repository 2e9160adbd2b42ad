#include "engine/core/files/crc32.h"

#include <zlib.h>

// zlib's CRC is this one, taken a word at a time instead of a byte: it
// conditions the value on the way in and out, which the running value here
// leaves to Crc32Init and Crc32Final.
uint32_t Crc32Init()
{
    return 0xFFFFFFFFu;
}

uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t length)
{
    return ~static_cast<uint32_t>(crc32_z(~crc & 0xFFFFFFFFu, static_cast<const Bytef*>(bytes), length));
}

uint32_t Crc32Final(uint32_t crc)
{
    return ~crc;
}

uint32_t Crc32(const void* bytes, size_t length)
{
    return Crc32Final(Crc32Update(Crc32Init(), bytes, length));
}

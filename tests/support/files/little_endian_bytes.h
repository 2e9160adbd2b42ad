#pragma once

#include <cstdint>
#include <string>

// Fields of the files tests build by hand (zip archives, wave sounds) are
// little-endian.
inline void Append16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Append32(std::string& out, uint32_t value)
{
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

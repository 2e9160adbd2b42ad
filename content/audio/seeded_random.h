#pragma once

#include <cstdint>

// The fixed-seed xorshift generator the generated sounds and music draw
// from, so every machine draws the same numbers. Seed 0 (which would stay
// 0 for ever) takes a fixed other seed.
class CSeededRandom
{
public:
    explicit CSeededRandom(uint32_t seed)
        : m_State(seed ? seed : 0x9E3779B9u)
    {
    }

    uint32_t Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }

    // White noise from -1 up to 1.
    double NextWhite() { return static_cast<double>(Next()) / 2147483648.0 - 1.0; }

private:
    uint32_t m_State;
};

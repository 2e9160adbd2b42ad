#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/formats/nearest_colour_map.h"

class CColorTable;

// Error diffusion over an image given pixel by pixel in row order. Only
// one row (plus one cell) of error is kept, in a ring whose cells hold the
// three channels side by side in one vector: a neighbour's share is one
// vector operation.
//
// A pixel whose chosen colour lies farther than the limit from the colour
// it came in with is chosen again from that incoming colour, and only the
// second choice's error is carried on: a large carried error never turns
// a pixel into a colour far from its own.
class FloydSteinbergDither
{
public:
    // Without a palette and lookup the caller chooses colours itself
    // (TakePixel, Diffuse).
    FloydSteinbergDither(int32_t width, float limit, const CColorTable* palette, CColorTable* lookup);

    // Channels in 0..1; answers the chosen palette index (1 to 255).
    uint8_t ChooseIndex(float red, float green, float blue);

    void TakePixel(float c1, float c2, float c3);
    // The channels with the carried error, clamped to 0..1.
    float Adjusted(int32_t channel) const { return m_Adjusted[channel]; }
    // Passes on the chosen colour's error; true when the caller must choose
    // again from Adjusted (now the incoming colour) and call again.
    bool Diffuse(float c1, float c2, float c3);

private:
    // Three channels and a spare (always 0). A vector type, not an array:
    // a cell stored channel by channel and then read whole waits for the
    // stores to land, and every pixel waits on the one before it.
    typedef float Channels __attribute__((vector_size(16)));

    // The ring cell offset cells past the next pixel's.
    inline size_t Cell(int32_t offset) const;
    // TakePixel and Diffuse, made here so that ChooseIndex has them inline.
    [[gnu::always_inline]] inline void Take(const Channels& incoming);
    [[gnu::always_inline]] inline bool Spread(const Channels& chosen);

    int32_t m_Width;
    int32_t m_RingSize;
    // The cell below and left of a pixel, past the next pixel's (one row
    // less two, kept inside the ring).
    int32_t m_BelowLeft;
    int32_t m_Position;
    int32_t m_Column;
    std::vector<Channels> m_Errors;
    Channels m_Incoming;
    Channels m_Adjusted;
    float m_LimitSquared;
    bool m_Retry;
    // The palette's entries as channels in 0..1, when there is a lookup.
    std::vector<Channels> m_Entries;
    // The lookup's answers for entries 1 to 255, when there is a lookup.
    std::unique_ptr<CNearestColourMap> m_pNearest;
};

// Takes one pixel (channels 0..1) and answers its red, green and blue
// bytes reduced to 5-6-5 levels (truncated), with the error passed on.
void DitherPixelTo565(FloydSteinbergDither& ditherer, float red, float green, float blue, uint8_t out[3]);

// The single-precision 1/255 that colour channels are scaled by.
constexpr float CHANNEL_SCALE = 0.003921569f;

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture as the X tests compare it: 8-bit red, green, blue, rows top
// first.
struct Picture
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb; // rows top first

    const uint8_t* At(int32_t x, int32_t y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

std::string ReadBytes(const std::string& path);

// The program's 24-bit screenshot; its descriptor says which row comes
// first. Empty when the bytes are not one.
Picture ReadScreenshot(const std::string& bytes);

// An xwd dump of a true-colour root window. Empty when the bytes are not
// one.
Picture ReadWindowDump(const std::string& bytes);

struct Comparison
{
    uint32_t differing = 0; // screen pixels of the picture that match no source pixel near their own
    uint32_t litBars = 0;   // screen pixels outside the picture that are not black
    // The rows of the picture the differing pixels lie in.
    int32_t firstRow = INT32_MAX;
    int32_t lastRow = -1;
};

// The screen against the screenshot scaled to the given rectangle, each
// channel within 2 of the source pixels around the screen pixel's place
// (of the one at its place when the sizes are equal): scaling takes one of
// them or mixes them.
Comparison CompareScaled(const Picture& screen, const Picture& shot, int32_t left, int32_t top, int32_t width,
                         int32_t height);


// A rectangle of the screen, right and bottom excluded.
struct ScreenRectangle
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The rectangles of what moves on a screen read several times a while
// apart: the tiles of 32 pixels square in which a dump differs from the
// first, each grown by a tile on every side (what moved before the first
// dump moves on near where it was seen). The dumps are of one size.
std::vector<ScreenRectangle> WhatMoves(const std::vector<Picture>& dumps);

// Paints the rectangles black, so that a comparison passes over them.
void Cover(Picture& picture, const std::vector<ScreenRectangle>& rectangles);

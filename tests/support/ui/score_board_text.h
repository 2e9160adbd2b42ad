#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/recording_frame.h"

// Texts read back from a recording frame: each run of glyph blits of one
// font, each glyph right after the last, is one text, with where its ink starts and ends.
struct CDrawnText
{
    const CFont* font;
    std::string text;
    int32_t left;
    int32_t right;
    int32_t y;
};

// A font whose every printable character is a 6 x 10 block of its own.
class CScoreBoardTestFont : public CBlockFont
{
public:
    CScoreBoardTestFont();
    static constexpr int32_t kCharWidth = 6;
};

std::vector<CDrawnText> ReadDrawnTexts(const CRecordingFrame& frame, const std::vector<CFont*>& fonts);

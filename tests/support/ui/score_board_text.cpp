/*
 * Rebuilds drawn texts from a recording frame: each blit is matched by its source to a glyph of
 * the given fonts, and glyphs that join up form one text.
 */
#include "tests/support/ui/score_board_text.h"

#include "engine/graphics/frames/frame.h"

CScoreBoardTestFont::CScoreBoardTestFont()
    : CBlockFont(10)
{
    // One width for all glyphs lets the reader foretell where the next one stands.
    StoreBlockGlyphs(*this, 32, 126, kCharWidth, 10);
}

std::vector<CDrawnText> ReadDrawnTexts(const CRecordingFrame& frame, const std::vector<CFont*>& fonts)
{
    std::vector<CDrawnText> texts;
    const CFont* lastFont = nullptr;
    for (const CRecordingFrame::Call& call : frame.calls)
    {
        const CFont* font = nullptr;
        char code = 0;
        for (CFont* candidate : fonts)
        {
            for (uint32_t c = 32; c <= 126 && font == nullptr; c++)
            {
                // Glyphs are told apart by address, so the fonts must be the very ones drawn with.
                if (call.kind == CRecordingFrame::BLIT && call.source == static_cast<const CFrameInterface*>(candidate->GetDrawableGlyph(c)))
                {
                    font = candidate;
                    code = static_cast<char>(c);
                }
            }
        }
        if (font == nullptr)
        {
            // Any other call ends the text, and the null also keeps texts.back() from being read
            // while texts is empty.
            lastFont = nullptr;
            continue;
        }
        const int32_t x = static_cast<int32_t>(call.x0);
        const int32_t y = static_cast<int32_t>(call.y0);
        // A glyph that does not follow on from the last one starts a text.
        if (font != lastFont || texts.back().right != x || texts.back().y != y)
            texts.push_back(CDrawnText{font, "", x, x, y});
        texts.back().text += code;
        texts.back().right = x + CScoreBoardTestFont::kCharWidth;
        lastFont = font;
    }
    return texts;
}

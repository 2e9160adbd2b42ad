// Measuring and drawing single lines and texts split at line feeds.

#include "engine/graphics/fonts/font.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/core/strings/text_characters.h"
#include "engine/graphics/fonts/glyph_line.h"
#include "engine/graphics/fonts/text_lines.h"
#include "engine/graphics/frames/frame.h"

namespace {

// Lines kept for drawing again; past this many they are all made anew.
constexpr size_t kMaxJoinedLines = 256;

// Halves as an unsigned number, as the placement arithmetic always has.
int32_t HalfUnsigned(int32_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) / 2);
}

} // namespace

int32_t CFont::GetCharWidth(uint32_t code)
{
    // A combining mark is drawn over the character before it.
    if (code < 20 || IsCombiningMark(code))
        return 0;
    const CFrame* glyph = GetGlyphFrame(code);
    return glyph != nullptr ? glyph->GetWidth() : 0;
}

int32_t CFont::GetTextWidth(const CString& text, int32_t limit)
{
    const uint32_t length = text.GetLength();
    return GetUnitsWidth(text, 0, limit < 0 ? length : std::min(length, static_cast<uint32_t>(limit)));
}

int32_t CFont::GetUnitsWidth(const CString& text, uint32_t from, uint32_t to)
{
    // Not measured again: callers go character by character through long
    // texts.
    const CTextView units = text.GetUnits();
    int32_t width = 0;
    for (uint32_t i = from, taken = 0; i < to; i += taken)
        width += GetCharWidth(CodePointAt(units, to, i, taken));
    return width;
}

int32_t CFont::GetTextWidthN(const char* text, int32_t limit)
{
    return GetTextWidth(CString(text), limit);
}

const std::u16string* CFont::FindJoinedLineText(const CFrameInterface* frame) const
{
    for (const auto& [text, line] : m_JoinedLines)
    {
        if (line.frame != nullptr && static_cast<const CFrameInterface*>(line.frame.get()) == frame)
            return &text;
    }
    return nullptr;
}

void CFont::ForgetJoinedLines()
{
    m_JoinedLines.clear();
    m_TextsDrawnOnce.fill(0);
}

CFrame* CFont::GetJoinedLine(CTextView text, uint32_t length)
{
    m_Key.resize(length);
    for (uint32_t i = 0; i < length; i++)
        m_Key[i] = static_cast<char16_t>(text[i]);
    auto found = m_JoinedLines.find(m_Key);
    if (found == m_JoinedLines.end())
    {
        // Never 0, which marks an empty slot.
        const size_t hash = std::hash<std::u16string>{}(m_Key) | 1;
        size_t& slot = m_TextsDrawnOnce[hash % m_TextsDrawnOnce.size()];
        if (slot != hash)
        {
            slot = hash;
            return nullptr;
        }
        if (m_JoinedLines.size() >= kMaxJoinedLines)
            m_JoinedLines.clear();
        found = m_JoinedLines.emplace(m_Key, CJoinedLine{}).first;
    }
    CJoinedLine& line = found->second;
    if (!line.joined)
    {
        std::vector<const CFrame*> glyphs;
        const CTextView units{found->first.c_str(), true};
        for (uint32_t i = 0, taken = 0; i < length; i += taken)
        {
            const uint32_t code = CodePointAt(units, length, i, taken);
            if (code < 20)
                continue;
            // Side by side has no place for a mark drawn over its letter.
            if (IsCombiningMark(code))
                return nullptr;
            const CFrame* glyph = GetGlyphFrame(code);
            if (glyph == nullptr)
                return nullptr;
            glyphs.push_back(glyph);
        }
        line.frame = JoinGlyphLine(glyphs);
        line.joined = true;
    }
    return line.frame.get();
}

void CFont::DrawText(CFrameInterface& destination, int32_t x, int32_t y, const CString& text, int32_t justification,
                     uint32_t fixedAdvanceCode)
{
    const int32_t advance = fixedAdvanceCode >= 20 ? GetCharWidth(fixedAdvanceCode) : 0;
    // Measured once: GetAt measures the text on every call. The units are
    // read in place, not through a call each.
    const uint32_t length = text.GetLength();
    if (length == 0)
        return;
    const CTextView units = text.GetUnits();

    int32_t start = x;
    if (justification == JUSTIFY_CENTER || justification == JUSTIFY_RIGHT)
    {
        int32_t extent;
        if (advance > 0)
        {
            // Only printable characters count for the placement, although
            // codes 20 to 31 take a cell as well.
            int32_t printable = 0;
            for (uint32_t i = 0, taken = 0; i < length; i += taken)
            {
                const uint32_t code = CodePointAt(units, length, i, taken);
                printable += code >= 32 && !IsCombiningMark(code) ? 1 : 0;
            }
            extent = advance * printable;
        }
        else
        {
            extent = GetTextWidth(text);
        }
        start -= justification == JUSTIFY_CENTER ? HalfUnsigned(extent) : extent;
    }

    // Glyphs of the font's own blit type side by side draw as one frame;
    // other blit types may treat a frame as a whole (scale or tile it).
    if (advance == 0 && m_pBlitType == &GetBlitTransparentMask())
    {
        if (CFrame* line = GetJoinedLine(units, length))
        {
            destination.BlitAt(line, start, y, m_pBlitType);
            return;
        }
    }

    // Where the last character was drawn, for the marks over it.
    int32_t cellLeft = start;
    int32_t cellWidth = 0;
    for (uint32_t i = 0, taken = 0; i < length; i += taken)
    {
        const uint32_t code = CodePointAt(units, length, i, taken);
        if (code < 20)
            continue;
        CFrame* glyph = GetGlyphFrame(code);
        // A glyph with nothing to draw only moves the pen.
        const bool draws = glyph != nullptr &&
                           std::find(m_BlankGlyphs.begin(), m_BlankGlyphs.end(), glyph) == m_BlankGlyphs.end();
        if (IsCombiningMark(code))
        {
            if (draws)
                destination.BlitAt(glyph, cellLeft + (cellWidth - glyph->GetWidth()) / 2, y, m_pBlitType);
            continue;
        }
        cellLeft = start;
        cellWidth = advance > 0 ? advance : glyph != nullptr ? glyph->GetWidth() : 0;
        if (advance > 0)
        {
            if (draws)
                destination.BlitAt(glyph, start + (advance - glyph->GetWidth()) / 2, y, m_pBlitType);
            start += advance;
        }
        else if (glyph != nullptr)
        {
            if (draws)
                destination.BlitAt(glyph, start, y, m_pBlitType);
            start += glyph->GetWidth();
        }
    }
}

void CFont::DrawNumber(CFrameInterface& destination, int32_t x, int32_t y, int32_t value, int32_t justification)
{
    CString text;
    text.FromInt(value);
    DrawText(destination, x, y, text, justification);
}

int32_t CFont::DrawMultiLineText(CFrameInterface& destination, int32_t x, int32_t y, const CString& text, int32_t gap,
                                 int32_t justification, int32_t* endY)
{
    int32_t lines = 0;
    ForEachTextLine(text, [&](const CString& line) {
        DrawText(destination, x, y, line, justification);
        lines++;
        y += GetLineHeight() + gap;
    });
    if (endY != nullptr)
        *endY = y;
    return lines;
}

int32_t CFont::GetMultiLineWidth(const CString& text)
{
    int32_t widest = 0;
    ForEachTextLine(text, [&](const CString& line) { widest = std::max(widest, GetTextWidth(line)); });
    return widest;
}

int32_t CFont::GetTextBlockHeight(const CString& text, int32_t gap)
{
    return static_cast<int32_t>(text.CountLines(0)) * (GetLineHeight() + gap);
}

// Word wrapping: the line breaker under every wrapping operation, the
// wrapped drawing and the cached layout that sizing code asks for.
//
// Widths compare as unsigned 32-bit numbers throughout, so a negative width
// (or a room that indents pushed below zero) fits everything: data relies on
// "-1" meaning "no wrapping".

#include <algorithm>

#include "engine/core/strings/text_characters.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/text_lines.h"

namespace {

bool IsBlankAt(const CString& text, uint32_t position)
{
    return text.GetAt(position) == ' ';
}

uint32_t Unsigned(int32_t value)
{
    return static_cast<uint32_t>(value);
}

} // namespace

// Takes whole words from the start of the text while they fit and returns how many units the line
// uses up, its blanks and line feed included. What lands in out is appended and then trimmed on
// the right, so it can be shorter than the count; callers advance by the count, not by the length
// of out. A result of 0 means that nothing was taken, which the callers' loops use as their end.
int32_t CFont::FitLine(const CString& text, int32_t width, CString* out, bool splitLongWords)
{
    const uint32_t length = text.GetLength();
    uint32_t position = 0;
    uint32_t accumulated = 0;
    bool taken = false;
    bool firstEndsWithFeed = false;

    while (position < length)
    {
        // A word runs to the next blank or line feed and takes it along; a
        // blank at the position is a word of its own.
        uint32_t end = position;
        while (end < length && text.GetAt(end) != ' ' && text.GetAt(end) != '\n')
            end++;
        if (end < length)
            end++;
        const uint32_t wordWidth = Unsigned(GetUnitsWidth(text, position, end));
        const bool endsWithFeed = text.GetAt(end - 1) == '\n';
        if (position == 0)
            firstEndsWithFeed = endsWithFeed;
        // The sum must stay below the width: with width 100 and 60 already taken, a word of 39
        // goes in and one of 40 ends the line. The blank that a word takes along counts as part of
        // it.
        if (accumulated + wordWidth >= Unsigned(width))
            break;
        if (out != nullptr)
        {
            CString word;
            out->Append(text.Mid(word, position, end - position));
        }
        accumulated += wordWidth;
        position = end;
        taken = true;
        // A line feed closes the line even when room is left. It is already counted, so the next
        // line starts after it.
        if (endsWithFeed)
            break;
    }

    uint32_t count = position;
    if (!taken && !firstEndsWithFeed)
    {
        count = 0;
        if (splitLongWords)
        {
            // The first word alone is too wide: as many of its whole
            // characters as fit.
            uint32_t sum = 0;
            // Steps by character boundaries, so a character made of several units is never cut in
            // two. When not even the first one fits, count stays 0.
            while (count < length)
            {
                const uint32_t next = NextCharacterBoundary(text, count);
                sum += Unsigned(GetUnitsWidth(text, count, next));
                if (sum >= Unsigned(width))
                    break;
                count = next;
            }
            if (out != nullptr)
            {
                CString prefix;
                out->Append(text.Left(prefix, count));
            }
        }
    }
    if (out != nullptr)
        out->TrimRight();
    return static_cast<int32_t>(count);
}

// Breaks the text line by line and returns the height used; a null destination only measures. The
// gap is added after the last line too: three lines of height 20 with gap 2 give 66. Since x goes
// to DrawText unchanged, centred and right-justified lines are placed about x itself, not within
// the width.
int32_t CFont::DrawWrappedLines(CFrameInterface* destination, int32_t x, int32_t y, const CString& text, int32_t width,
                                int32_t gap, int32_t justification)
{
    const uint32_t length = text.GetLength();
    uint32_t position = 0;
    int32_t total = 0;
    for (;;)
    {
        // Blanks at the start of a line are dropped before fitting, so they neither indent the
        // line nor take up its room.
        while (position < length && IsBlankAt(text, position))
            position++;
        CString rest;
        CString line;
        const int32_t count = FitLine(text.Mid(rest, position), width, &line, true);
        if (count == 0)
            break;
        if (destination != nullptr)
            DrawText(*destination, x, y + total, line, justification);
        total += gap + GetLineHeight();
        position += static_cast<uint32_t>(count);
    }
    return total;
}

// Breaks each paragraph with FitLine and hands the lines to the visitor, so drawing and measuring
// share the same breaks. The first line of each paragraph uses the style's first indents and
// justification, later lines the next ones. The text passed to the visitor is a local string,
// valid only during that call.
int32_t CFont::WrapParagraphs(const CString& text, int32_t width, int32_t gap, const CTextWrapStyle& style,
                              LineVisitor visitor, void* context)
{
    // Subtracting as unsigned numbers wraps, where signed overflow would be undefined: width 100
    // less indents of 70 and 50 gives -20.
    const int32_t firstRoom =
        static_cast<int32_t>(Unsigned(width) - Unsigned(style.firstLeftIndent) - Unsigned(style.firstRightIndent));
    const int32_t nextRoom =
        static_cast<int32_t>(Unsigned(width) - Unsigned(style.nextLeftIndent) - Unsigned(style.nextRightIndent));
    int32_t lines = 0;
    int32_t y = 0;
    ForEachTextLine(text, [&](const CString& paragraph) {
        int32_t room = firstRoom;
        int32_t justification = style.firstJustification;
        int32_t left = style.firstLeftIndent;
        int32_t lineOffset = 0;
        uint32_t position = 0;
        for (;;)
        {
            while (position < paragraph.GetLength() && IsBlankAt(paragraph, position))
                position++;
            CString rest;
            CString line;
            // Long words are split only when this line has at least the room of the later ones.
            // With 40 on the first line and 100 after it, a word of 80 moves down whole. From the
            // second line on both rooms are equal, so roomy holds and a count of 0 is sure to end
            // the loop.
            const bool roomy = Unsigned(room) >= Unsigned(nextRoom);
            const int32_t count = FitLine(paragraph.Mid(rest, position), room, &line, roomy);
            // Nothing fits: the end of the paragraph, or, on a first line
            // narrower than the rest, an empty line before them.
            if (count == 0 && roomy)
                break;
            // A null text tells the visitor that the line is empty; it still counts as a line and
            // moves the following ones down.
            visitor(*this, context, {count > 0 ? &line : nullptr, left, room, justification, y + lineOffset});
            lines++;
            lineOffset += GetLineHeight() + gap;
            position += static_cast<uint32_t>(count);
            room = nextRoom;
            justification = style.nextJustification;
            left = style.nextLeftIndent;
        }
        y += lineOffset;
    });
    return lines;
}

namespace {

struct CDrawContext
{
    CFrameInterface* destination;
    int32_t x;
    int32_t y;
};

// Gathered over the lines of one layout. The widest value is the furthest right edge, left indents
// included, not the greatest text width.
struct CLayoutContext
{
    uint32_t widest = 0;
    int32_t lastRight = 0;
};

} // namespace

int32_t CFont::DrawWrappedText(CFrameInterface& destination, int32_t x, int32_t y, const CString& text, int32_t width,
                               int32_t gap, const CTextWrapStyle& style)
{
    CDrawContext context{&destination, x, y};
    return WrapParagraphs(
        text, width, gap, style,
        [](CFont& font, void* pointer, const CWrappedLine& line) {
        if (line.text == nullptr)
            return;
        const CDrawContext& draw = *static_cast<CDrawContext*>(pointer);
        int32_t lineX = draw.x + line.left;
        // DrawText places centred and right-justified text about the x it gets, so x first moves
        // to the middle or the right edge of the room: left 10 and room 100 give 60 or 110.
        if (line.justification == JUSTIFY_CENTER)
            lineX += static_cast<int32_t>(Unsigned(line.room) / 2);
        else if (line.justification == JUSTIFY_RIGHT)
            lineX += line.room;
        font.DrawText(*draw.destination, lineX, draw.y + line.y, *line.text, line.justification);
        },
        &context);
}

// Remembers only the latest layout, so asking for the height and then the width of the same text
// wraps it once. The result refers to a member that the next different request overwrites.
const CFont::CLayoutResult& CFont::LayoutCached(const CString& text, int32_t width, int32_t gap,
                                                const CTextWrapStyle& style)
{
    // The address alone would miss a string edited in place, so the content is compared with the
    // kept copy as well. An equal string at another address is laid out again.
    if (m_LayoutValid && m_pLayoutString == &text && text.Compare(m_LayoutText) == 0 && m_LayoutWidth == width &&
        m_LayoutGap == gap && m_LayoutStyle == style)
        return m_Layout;

    m_pLayoutString = &text;
    m_LayoutText = text;
    m_LayoutWidth = width;
    m_LayoutGap = gap;
    m_LayoutStyle = style;
    m_LayoutValid = true;
    m_LayoutCount++;

    CLayoutContext context;
    const int32_t lines = WrapParagraphs(
        m_LayoutText, width, gap, style,
        [](CFont& font, void* pointer, const CWrappedLine& line) {
        CLayoutContext& layout = *static_cast<CLayoutContext*>(pointer);
        // An empty line keeps the right edge of the line before it.
        if (line.text != nullptr)
        {
            const int32_t lineWidth = font.GetTextWidth(*line.text);
            // A centred line ends half its width past the middle of the room: left 0, room 100 and
            // width 40 give (100 + 40) / 2 = 70.
            if (line.justification == JUSTIFY_CENTER)
                layout.lastRight = line.left + static_cast<int32_t>(Unsigned(line.room + lineWidth) / 2);
            else if (line.justification == JUSTIFY_RIGHT)
                layout.lastRight = line.left + line.room;
            else
                layout.lastRight = line.left + lineWidth;
        }
        layout.widest = std::max(layout.widest, Unsigned(layout.lastRight));
        },
        &context);
    m_Layout.lines = lines;
    // The gap counts between lines only: three lines of height 20 with gap 2 give 64.
    m_Layout.height = lines * GetLineHeight() + (lines - 1) * gap;
    m_Layout.widest = context.widest;
    m_Layout.lastRight = context.lastRight;
    return m_Layout;
}

int32_t CFont::GetWrappedTextHeight(const CString& text, int32_t width, int32_t gap, const CTextWrapStyle& style)
{
    return LayoutCached(text, width, gap, style).height;
}

int32_t CFont::GetWrappedTextWidth(const CString& text, int32_t width, int32_t gap, const CTextWrapStyle& style)
{
    return static_cast<int32_t>(LayoutCached(text, width, gap, style).widest);
}

// Adds up what FitLine uses for each line, without building any line text. A width too small for
// one character ends the count instead of looping forever.
int32_t CFont::CountWrappedLines(const char* text, int32_t width)
{
    const CString whole(text);
    const uint32_t length = whole.GetLength();
    uint32_t position = 0;
    int32_t lines = 0;
    while (position < length)
    {
        CString rest;
        const int32_t count = FitLine(whole.Mid(rest, position), width, nullptr, true);
        if (count == 0)
            break;
        lines++;
        position += static_cast<uint32_t>(count);
    }
    return lines;
}

// Returns the text with a line feed at each break, in place of the blanks and feeds that ended the
// line. If "ab cd" breaks after its blank, the count is 3, two units are kept, and the result is
// "ab", a line feed and "cd".
CString CFont::WrapText(const CString& text, int32_t width)
{
    const uint32_t length = text.GetLength();
    CString result;
    result.Reserve(length);
    uint32_t consumed = 0;
    int32_t count = FitLine(text, width, nullptr, true);
    while (count > 0)
    {
        uint32_t kept = static_cast<uint32_t>(count);
        while (kept > 0 && (text.GetAt(consumed + kept - 1) == ' ' || text.GetAt(consumed + kept - 1) == '\n'))
            kept--;
        CString line;
        result.Append(text.Mid(line, consumed, kept));
        consumed += static_cast<uint32_t>(count);
        if (consumed < length)
            result += '\n';
        CString rest;
        count = FitLine(text.Mid(rest, consumed), width, nullptr, true);
    }
    return result;
}

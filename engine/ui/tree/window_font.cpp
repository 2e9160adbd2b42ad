#include "engine/ui/tree/window_font.h"

#include "engine/core/strings/ref_string.h"
#include "engine/core/strings/text_characters.h"
#include "engine/graphics/fonts/font.h"

int32_t GetFontHeight(CFont* font)
{
    return font != nullptr ? font->GetHeight() : 0;
}

int32_t GetFontTextWidth(CFont* font, const CString& text)
{
    return font != nullptr ? font->GetTextWidth(text) : 0;
}

CString FitTextToWidth(CFont* font, const CString& text, int32_t width)
{
    if (font == nullptr || text.Find("\n") >= 0 || font->GetTextWidth(text) <= width)
        return text;
    const int32_t room = width - font->GetTextWidth(CString(kCutMark));
    // A text's width is the sum of its characters': the start that fits is
    // measured in one pass, as lists cut their rows at every draw, and cut
    // between whole characters.
    uint32_t kept = 0;
    for (int32_t used = 0; kept < text.GetLength();)
    {
        const uint32_t next = NextCharacterBoundary(text, kept);
        used += font->GetUnitsWidth(text, kept, next);
        if (used > room)
            break;
        kept = next;
    }
    // The dots alone would say nothing: a box too small for a letter and
    // them (a close box's "X") shows its text as it always did.
    if (kept == 0)
        return text;
    CString shown;
    text.Left(shown, kept);
    shown.TrimRight();
    shown += kCutMark;
    return shown;
}

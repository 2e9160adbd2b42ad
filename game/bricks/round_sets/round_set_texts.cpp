#include "game/bricks/round_sets/round_set_texts.h"

#include "engine/core/localization/localized_string.h"

namespace {
CLocalizedString s_Name("Name");
CLocalizedString s_Rounds("Rounds");
CLocalizedString s_CannotBeRead("cannot be read", "after the file name of a damaged round set");
CLocalizedString
    s_CopyTheRound("Make a round set of your own with File > Select/Create Round Set and copy the round into it",
                   "what to do with a round whose file cannot be written, such as one that comes with the game");
} // namespace

const CString& NameColumnText()
{
    return s_Name.GetText();
}

const CString& RoundsText()
{
    return s_Rounds.GetText();
}

const CString& CannotBeReadText()
{
    return s_CannotBeRead.GetText();
}

const CString& CopyTheRoundText()
{
    return s_CopyTheRound.GetText();
}

void LimitShownLength(CString& text)
{
    if (text.GetLength() <= kMaxShownNameLength)
        return;
    uint32_t keep = kMaxShownNameLength;
    // An 8-bit text is Latin-1, a character a byte; a wide one holds a
    // character beyond U+FFFF as two code units, and the cut goes before
    // the pair, never into it.
    const char16_t unit = text.GetAt(keep);
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        keep--;
    CString shown;
    shown.AssignLeft(text, keep);
    shown.Append("...");
    text = shown;
}

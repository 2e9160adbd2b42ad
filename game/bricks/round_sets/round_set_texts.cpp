#include "game/bricks/round_sets/round_set_texts.h"

#include "engine/core/localization/localized_string.h"

namespace {
CLocalizedString s_Name("Name");
CLocalizedString s_Rounds("Rounds");
CLocalizedString s_CannotBeRead("cannot be read", "after the file name of a damaged round set");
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

void LimitShownLength(CString& text)
{
    if (text.GetLength() <= kMaxShownNameLength)
        return;
    uint32_t keep = kMaxShownNameLength;
    // An 8-bit text is UTF-8: the cut goes before a character, never into one.
    while (!text.IsWide() && keep > 0 && (text.GetAt(keep) & 0xC0) == 0x80)
        keep--;
    CString shown;
    shown.AssignLeft(text, keep);
    shown.Append("...");
    text = shown;
}

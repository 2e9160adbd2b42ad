/*
 * Holds the translatable texts of the round-set windows and hands them out through functions.
 * Fixed texts come back as references to the stored strings. The two notes that name a player are
 * put together at each call, since the current player may change, and so come back by value.
 * LimitShownLength stands apart: it shortens in place a name about to be shown.
 */
#include "game/bricks/round_sets/round_set_texts.h"

#include "engine/core/localization/localized_string.h"
#include "game/bricks/round_sets/round_set_user_made.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {
CLocalizedString s_Name("Name");
CLocalizedString s_Rounds("Rounds");
// Has no leading space: BuildRoundSetRows puts one between the file name and this text.
CLocalizedString s_CannotBeRead("cannot be read", "after the file name of a damaged round set");
CLocalizedString
    s_CopyTheRound("Make a round set of your own with File > Select/Create Round Set and copy the round into it",
                   "what to do with a round whose file cannot be written, such as one that comes with the game");
CLocalizedString s_LetTheSetBeWritten(
    "The round set is your own: once the game may write its file again (its permissions, or its folder's), save "
    "the round again",
    "what to do with a round of a set of the player's own whose file cannot be written");
CLocalizedString s_RoundNotReached("Finish the rounds before this one in a game as %s[PlayerName] to edit it",
                                   "Why the round list's Edit is greyed on a round the player has not reached; the "
                                   "name is the player last chosen to play, whose finished rounds the editor opens");
CLocalizedString s_NextRoundNotReached("Finish this round in a game as %s[PlayerName] to edit the next one",
                                       "The tooltip of the editor's greyed button to the next round; the name is "
                                       "the player last chosen to play, whose finished rounds the editor opens");

CString WithCurrentPlayerName(const CString& note)
{
    CString named = note;
    const CPlayerStats* player = GetStats().GetCurrentPlayer();
    // A translation must carry the marker letter for letter for the name to appear. Without a
    // current player the marker is replaced by an empty text, so it is not shown.
    named.ReplaceAll(CString("%s[PlayerName]"), player != nullptr ? player->m_Name : CString());
    return named;
}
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

const CString& WhereTheRoundCanBeKeptText(const CObject* saveObject)
{
    // A null object counts as not the player's own, and so gets the advice to copy the round.
    const bool ownSet = saveObject != nullptr && saveObject->IsKindOf(CRoundSetUserMade::SGetClassInfo());
    return ownSet ? s_LetTheSetBeWritten.GetText() : s_CopyTheRound.GetText();
}

CString RoundNotReachedNote()
{
    return WithCurrentPlayerName(s_RoundNotReached.GetText());
}

CString NextRoundNotReachedNote()
{
    return WithCurrentPlayerName(s_NextRoundNotReached.GetText());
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
    // A second half at index 100 has its first half at index 99, so 99 units are kept. Otherwise a
    // text of 101 units becomes its first 100 and the dots, while one of exactly 100 has already
    // returned unchanged.
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        keep--;
    CString shown;
    shown.AssignLeft(text, keep);
    shown.Append("...");
    text = shown;
}

#pragma once

#include <cstdint>

class CString;

// Texts the round-set windows and the editor show, registered for
// translation once.

// The column of set and round names.
const CString& NameColumnText();
// "Rounds": the screen's column of round counts and the round list's title.
const CString& RoundsText();
// " cannot be read": what the set list shows after the file name of a set
// whose file does not read.
const CString& CannotBeReadText();
// Where a round whose file cannot be written (the game's own) can be kept:
// in a set of the person's own, made in the level editor's File menu.
const CString& CopyTheRoundText();
// The notes of the lock on the rounds a player has not reached, each naming
// the player last chosen to play, whose finished rounds the editor opens:
// that player need not be the designer, and a designer who chose another
// one learns why their own set is closed. The round list's, on a round
// beyond them; the palette's, on its button to the next round.
CString RoundNotReachedNote();
CString NextRoundNotReachedNote();

// Names and notes come from the players' files: a name shown in a list or
// a label is cut to this many characters (with "..." after it), so a set
// that names itself with megabytes still draws at once.
constexpr uint32_t kMaxShownNameLength = 100;
void LimitShownLength(CString& text);

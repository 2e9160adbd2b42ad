#pragma once

#include <cstdint>

class CObject;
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
// What a person may do with a round whose file cannot be written, by the
// object that saves it: a round of the game's own sets can be kept in a
// set of the person's own, made in the level editor's File menu; a set of
// the person's own (which saves its rounds itself) is theirs to let the
// game write again.
const CString& WhereTheRoundCanBeKeptText(const CObject* saveObject);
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

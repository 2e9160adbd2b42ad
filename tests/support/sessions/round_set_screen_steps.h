#pragma once

#include <string>

class CGameSessionDriver;
class SelectRoundSetScreen;

// The "Select Round Set" screen, where it shows; null elsewhere.
SelectRoundSetScreen* ShownSetScreen();
// The editor's File > Select/Create Round Set clicked: the screen it
// opened, or null.
SelectRoundSetScreen* OpenTheSetScreen(CGameSessionDriver& session);
// The whole row the screen's list shows for the set of that name (its
// columns parted by tabs); empty when none.
std::string SetRow(SelectRoundSetScreen& screen, const std::u16string& name);
// "; the list shows" and the name of each set listed, for a failure's
// message.
std::string ShownSets(SelectRoundSetScreen& screen);
// What the front "Error" box says, its lines joined, after it is closed
// with Enter; empty when none shows.
std::string TakeRefusal(CGameSessionDriver& session);
// The set screen's "New", the name typed key by key (typed) or pasted,
// "Save": what the refusal said, empty when the set was made; a refused
// box is cancelled.
std::string NewSet(CGameSessionDriver& session, SelectRoundSetScreen& screen, const std::u16string& name,
                   bool typed = false);
// A start in the editor in which the person makes a set of that name on
// the set screen (which opens all its rounds to its maker), and leaves; the
// kept-running script is the session's.
void MakeSetAndLeave(CGameSessionDriver& first, const std::string& script, const std::u16string& name,
                     bool typed = false);
// Whether the screen's list has a row of that name.
bool IsListed(SelectRoundSetScreen& screen, const std::u16string& name);
// The set of that name chosen in the editor's set screen: the editor opens
// again on its first round.
void ChooseSet(CGameSessionDriver& session, const std::u16string& name);
// The set of that name chosen in the editor's set screen, and a brick placed
// with the right button on an empty spot of its first round: the field
// holds the keys.
void ChooseSetAndPlaceABrick(CGameSessionDriver& session, const std::u16string& name);

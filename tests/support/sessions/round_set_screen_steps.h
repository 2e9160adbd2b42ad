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
// Whether the screen's list has a row of that name.
bool IsListed(SelectRoundSetScreen& screen, const std::u16string& name);

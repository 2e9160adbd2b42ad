#pragma once

class CGameSessionDriver;
class SelectRoundSetScreen;

// The "Select Round Set" screen, where it shows; null elsewhere.
SelectRoundSetScreen* ShownSetScreen();
// The editor's File > Select/Create Round Set clicked: the screen it
// opened, or null.
SelectRoundSetScreen* OpenTheSetScreen(CGameSessionDriver& session);

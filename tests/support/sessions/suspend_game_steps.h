#pragma once

#include <string>

class CGameSessionDriver;

// The titles of the windows on the screen, front first, for a failure's
// message: "; the screen shows" and each in quotes.
std::string ShownWindows();

// A game on the current set's first round, put aside from the pause menu
// as a person does: Escape, "Suspend Game", its confirmation, and the box
// that says it is suspended closed.
void SuspendAGame(CGameSessionDriver& session);

// The "About Your Files" box the start showed: its text, lines joined,
// after it is closed with Enter; empty when none showed.
std::string TakeFileNotices(CGameSessionDriver& session);

// "Play Game" on the main menu and the player's button in "Select
// Player": the title of the window that follows ("Resume Game" where a
// suspended game waits, "New Game Options" where none does), which is then
// closed with Escape, back to the main menu.
std::string WhatPlayGameOffers(CGameSessionDriver& session, const char* player);

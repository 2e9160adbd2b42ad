#pragma once

#include <string>

class CGameSessionDriver;
class CJWindow;
class CPlayerDetailsDialog;
class CPlayerStats;
class CStatisticsWindow;

// The real program started on a script that waits, passed on to its main
// menu, with the player "Ada" added to the records, not saved yet: the
// test gives her what it needs, then saves. Null when the menu never came.
CPlayerStats* StartAtTheMainMenuWithAda(CGameSessionDriver& session);

// The player details dialog shown in the window's tree, if any.
CPlayerDetailsDialog* ShownDetailsDialog(CJWindow* window);
// The main menu's "Play Game", then "New Player": a new player's details.
CPlayerDetailsDialog* NewPlayerFromTheMenu(CGameSessionDriver& session);
// The statistics window shown on the screen, if any.
CStatisticsWindow* ShownStatistics();
// The main menu's "High Scores", clicked: the window it opened, or null.
CStatisticsWindow* OpenStatisticsFromTheMainMenu(CGameSessionDriver& session);
// The statistics window of the main menu, then "Edit Player" on the
// player's row: the player's details.
CPlayerDetailsDialog* EditPlayerFromTheMenu(CGameSessionDriver& session, const std::string& name);

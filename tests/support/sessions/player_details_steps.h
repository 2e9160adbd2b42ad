#pragma once

#include <string>

class CGameSessionDriver;
class CJWindow;
class CPlayerDetailsDialog;

// The player details dialog shown in the window's tree, if any.
CPlayerDetailsDialog* ShownDetailsDialog(CJWindow* window);
// The main menu's "Play Game", then "New Player": a new player's details.
CPlayerDetailsDialog* NewPlayerFromTheMenu(CGameSessionDriver& session);
// The statistics window of the main menu, then "Edit Player" on the
// player's row: the player's details.
CPlayerDetailsDialog* EditPlayerFromTheMenu(CGameSessionDriver& session, const std::string& name);

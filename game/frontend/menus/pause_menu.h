#pragma once

// Opens the pause menu over the game; answers whether it opened. Nothing
// opens yet.
bool OpenPauseMenu();

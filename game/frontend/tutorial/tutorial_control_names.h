#pragma once

#include "engine/core/strings/ref_string.h"

// A page that names a game control writes "{Shoot}" or "{Timeout}" where
// the control goes: each becomes the action's name and the inputs the first
// player's controls bind to it now, as the controls window lists them
// ("Shoot (Space, Mouse Button 1)"), so that a page never names a key the
// player has taken the action away from. An action bound to nothing says
// how to bind it; without controls (no game running) the action's name
// stands alone.
CString NameBoundControls(const CString& pageText);

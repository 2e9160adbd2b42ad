#pragma once

#include <cstdint>

class CCommercial;
class CPlayerControls;

// Least forms of calls whose full forms are being built beside the
// controller (the control bindings, module information and commercials).
// Each keeps the controller's call in its place; the full forms replace
// this file.

// A control set for the player with its default bindings.
CPlayerControls* CreatePlayerControls(int32_t player);
// One poll of the player's controls (while a window is open, mouse buttons
// do not count).
void PollPlayerControls(CPlayerControls& controls, bool windowOpen);
// Initialises "Module Info" and stamps its entry "TheGame".
void InitModuleInfo();
// Initialises "Commercial" and the demo clip list.
void LoadCommercials();
// A running commercial's lines for this step.
void UpdateCommercialText(CCommercial& commercial, float step);

#pragma once

#include <cstdint>

class CCommercial;
class CJWindow;
class CString;

// Least forms of the commercials' calls, kept in the controller's places
// until the commercials exist: nothing is loaded, no line is shown.

// Initialises "Commercial" and the demo clip list.
void LoadCommercials();
// A running commercial's lines for this step.
void UpdateCommercialText(CCommercial& commercial, float step);

// The player-details dialog, titled as given, for the player, modal and
// centred on the window. The least form opens nothing.
void OpenEditPlayerDialog(CJWindow* over, uint32_t player, const CString& title);

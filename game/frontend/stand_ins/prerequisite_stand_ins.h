#pragma once

class CCommercial;
class CFrameInterface;

// Least forms of the commercials' calls, kept in the controller's places
// until the commercials exist: nothing is loaded, no line is shown.

// Initialises "Commercial" and the demo clip list.
void LoadCommercials();
// A running commercial's lines for this step.
void UpdateCommercialText(CCommercial& commercial, float step);
// The last commercial of the list; none while no commercial is loaded.
CCommercial* GetLastCommercial();
// Starts the commercial into the frame; false when it does not start.
bool PlayCommercial(CCommercial& commercial, CFrameInterface& target);

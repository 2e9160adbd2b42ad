#pragma once

class CCommercial;

// Least forms of the commercials' calls, kept in the controller's places
// until the commercials exist: nothing is loaded, no line is shown.

// Initialises "Commercial" and the demo clip list.
void LoadCommercials();
// A running commercial's lines for this step.
void UpdateCommercialText(CCommercial& commercial, float step);

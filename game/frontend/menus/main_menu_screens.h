#pragma once

class CJInputCaptureWindow;

// The screens the main menu's buttons open over it. Each opens nothing
// until its screen exists; the screen's own code replaces the body.

// The select-player dialog, in front of the game.
void OpenSelectPlayerOver(CJInputCaptureWindow& menu);
// The statistics window, with no game to highlight.
void OpenStatisticsOver(CJInputCaptureWindow& menu);
// The options menu.
void OpenOptionsMenuOver(CJInputCaptureWindow& menu);

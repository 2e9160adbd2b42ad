#pragma once

class CJInputCaptureWindow;

// Opens the controls configuration window of player 0 in the options
// menu's place; the menu comes back when it closes.
void OpenControlsWindowFromOptions(CJInputCaptureWindow* optionsMenu);

#pragma once

class CJInputCaptureWindow;

// The options menu the main menu's "Options" button opens over it. It opens
// nothing until the options screens exist; their code replaces the body.
void OpenOptionsMenuOver(CJInputCaptureWindow& menu);

#include "game/frontend/options/controls_window_opener.h"

void OpenControlsWindowFromOptions(CJInputCaptureWindow*)
{
    // The controls window opens here.
}

#pragma once

#include <cstdint>

class CGameSessionDriver;

// "Timeout" bound to the key as a person binds it: the controls window
// opened by its key, a click on the control's button, the key pressed,
// then OK.
void BindTimeoutInTheControlsWindow(CGameSessionDriver& session, int32_t keyScan);

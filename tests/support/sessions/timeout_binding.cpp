/*
 * Rebinds the timeout action through the controls window with real key taps and clicks, running
 * passes after each so that the window has acted before the next. A missing window at the start,
 * or one still open at the end, is a fatal test failure.
 */
#include "tests/support/sessions/timeout_binding.h"

#include <gtest/gtest.h>

#include "game/frontend/controls/binding_button.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/playfield/ship/player_controls.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_centre.h"

void BindTimeoutInTheControlsWindow(CGameSessionDriver& session, int32_t keyScan)
{
    Tap(session, 0, kF1Scan);
    RunPasses(session, 5);
    CConfigControlWindow* window = CConfigControlWindow::GetOpenWindow();
    ASSERT_NE(window, nullptr) << "no controls window";
    ClickAt(session, CentreOf(window->GetBindingButton(CPlayerControls::ACTION_TIMEOUT)), kLeftButton);
    RunPasses(session, 5);
    // The click before this has to be handled first, because the tap is meant for the binding
    // button and not for the window's own keys.
    Tap(session, 0, keyScan);
    RunPasses(session, 5);
    ClickAt(session, CentreOf(window->GetOkButton()), kLeftButton);
    RunPasses(session, 5);
    ASSERT_EQ(CConfigControlWindow::GetOpenWindow(), nullptr) << "OK left the controls window open";
}

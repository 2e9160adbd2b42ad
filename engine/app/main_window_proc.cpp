#include "engine/app/main_window_proc.h"

#include <cstdlib>

#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/main_window.h"
#include "engine/app/program_entry.h"
#include "engine/core/program/main_window.h"
#include "engine/core/settings/kept_settings.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/display/video_system.h"
#include "engine/platform/display/window_placement.h"

namespace {

bool s_Active = false;
bool s_Minimised = false;
bool s_GameCreated = false;

bool IsRunning()
{
    return s_Active && !s_Minimised;
}

// Ends the process from wherever it stands: a game that runs is shut down
// as the end of the main loop shuts it down; a half-built one keeps its
// objects (its constructor is still on the stack), but the music its start
// may already play is stopped and its readers freed before the process
// ends.
[[noreturn]] void EndProgramNow(int exitCode)
{
    ShutDownGame();
    GetGameServices().ShutDownSound();
    std::exit(exitCode);
}

// Once the game runs, the loop ends after this pass and shuts it down;
// during its set-up the process ends at once.
void Close()
{
    if (s_GameCreated)
    {
        RequestProgramEnd(0);
        return;
    }
    EndProgramNow(0);
}

void Activate(const SystemEvent& event)
{
    s_Active = event.character != 0;
    s_Minimised = event.button != 0;
    if (CGameBase* game = GetGameObject())
    {
        game->SetAppActive(IsRunning());
        CKeyboardState& keyboard = GetKeyboardState();
        keyboard.ClearAll(true);
        keyboard.ClearPressedBits(true);
        keyboard.ClearDownBits(true);
        game->ResetFrameTimers();
    }
    // Entering the window shows the game's pointer, or the system's where
    // the game has given it back.
    if (s_Active)
        GetMouseState().ApplySystemCursor();
}

void ToggleFullScreen()
{
    CScreenFrame* screen = GetScreenFrame();
    if (screen->IsFullScreen())
    {
        EnterWindowedStyle();
        screen->RestoreFullScreen(false);
    }
    else
    {
        EnterFullScreenWindowStyle();
        screen->RestoreFullScreen(true);
    }
    if (CGameBase* game = GetGameObject())
        game->SetAppActive(IsRunning());
}

} // namespace

void MainWindowProc(const SystemEvent& event)
{
    CScreenFrame* screen = GetScreenFrame();
    switch (event.kind)
    {
    case SystemEventKind::WindowClose:
        Close();
        break;
    case SystemEventKind::WindowActivated:
        Activate(event);
        break;
    case SystemEventKind::WindowMovedOrSized:
        s_Minimised = IsIconic(GetMainWindow());
        if (CGameBase* game = GetGameObject())
            game->SetAppActive(IsRunning());
        // A full screen covers the display from its corner; a window
        // manager that dragged it away would leave part of the picture off
        // the display.
        if (screen->IsModeSet() && screen->IsFullScreen())
            MoveWindowTo(GetMainWindow(), 0, 0);
        break;
    case SystemEventKind::WindowExposed:
        if (screen->IsModeSet() && !screen->IsFullScreen())
            screen->Present();
        break;
    case SystemEventKind::SwitchFullScreen:
        if (screen->IsModeSet())
            ToggleFullScreen();
        break;
    default:
        break;
    }
}

bool IsApplicationActive()
{
    return s_Active;
}

bool IsApplicationMinimised()
{
    return s_Minimised;
}

void SetApplicationMinimised(bool minimised)
{
    s_Minimised = minimised;
}

void SetGameCreated()
{
    s_GameCreated = true;
}

void EndAfterDisplayLost()
{
    // Lost while the program already ends: that end goes on, and the exit
    // Xlib calls next runs what it has left.
    if (IsShuttingDown())
        return;
    EndProgramNow(kDisplayLostExitCode);
}

void ShutDownGame()
{
    GetGameServices().StopAllSounds();
    SetShuttingDown();
    CGameBase* game = GetGameObject();
    if (game && s_GameCreated)
        delete game;
    s_GameCreated = false;
    SaveKeptSettingsAtEnd();
    // The input the game's window left goes with it: a program started
    // again in the process (a test's next session) starts, as the first,
    // with no key or button down, no cursor and the pointer in the corner.
    GetMouseState().Reset();
    CKeyboardState& keyboard = GetKeyboardState();
    keyboard.ClearAll(true);
    keyboard.SetInputBlocked(false);
}

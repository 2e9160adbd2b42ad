#include "engine/app/program_entry.h"

#include <cstdlib>

#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/app/main_loop_wait.h"
#include "engine/app/information_requests.h"
#include "engine/app/main_window.h"
#include "engine/app/main_window_proc.h"
#include "engine/app/pump_system_events.h"
#include "engine/app/second_start.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/file.h"
#include "engine/core/files/stream.h"
#include "engine/core/maths/random_r250.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/main_window.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/program/outside_programs.h"
#include "engine/core/program/profiler.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/system/end_request_signals.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/platform/display/display_loss.h"
#include "engine/platform/display/video_system.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/home_folder.h"
#include "engine/platform/files/player_files.h"

namespace {

bool s_EndRequested = false;
int s_RequestedExitCode = 0;

[[noreturn]] void FailStart(const char* text)
{
    ShowErrorReport(CString("FATAL ERROR"), CString(text));
    std::exit(-1);
}

// HOME set aside for another home: the person hears which is used in its
// place, both named as they read.
void TellHomeSetAside()
{
    const std::string home = HomeSetAside();
    if (home.empty())
        return;
    const std::string used = FindHomeFolder();
    CString notice;
    if (used.empty())
        FormatNotice(notice, {CFileNameView(home.c_str())},
                     "HOME is \"%s\", which is not an absolute folder: it is set aside, and no other home folder is "
                     "known.",
                     kFileNamePlace);
    else
        FormatNotice(notice, {CFileNameView(home.c_str()), CFileNameView(used.c_str())},
                     "HOME is \"%s\", which is not an absolute folder: it is set aside, and the home folder your "
                     "password entry names, \"%s\", is used instead.",
                     kFileNamePlace, kFileNamePlace);
    ShowDataNotice(notice);
}

} // namespace

void RequestProgramEnd(int exitCode)
{
    if (s_EndRequested)
        return;
    s_EndRequested = true;
    s_RequestedExitCode = exitCode;
}

bool IsProgramEndRequested()
{
    return s_EndRequested;
}

int GetRequestedExitCode()
{
    return s_RequestedExitCode;
}

void RunMainLoopPass()
{
    ProfilerBeginFrame();
    AdvanceFakeClock(FAKE_CLOCK_STEP_NANOSECONDS);
    PumpSystemEvents();
    const bool running = IsApplicationActive() && !IsApplicationMinimised();
    CGameBase* game = GetGameObject();
    if (game)
        game->SetRunning(running);
    const bool gameRuns = running && game;
    const float untilNextStep = gameRuns ? game->RunFrame() : 0.0f;
    ProfilerEndFrame();
    if (!IsProgramEndRequested())
        WaitAfterMainLoopPass(gameRuns, untilNextStep);
}

bool StartProgram(int argc, const char* const* argv, int& exitCode)
{
    if (AnswerInformationRequest(argc, argv))
    {
        exitCode = 0;
        return false;
    }
    // Before any box names a folder below the home used in its place.
    TellHomeSetAside();
    // The lock and every file of the person's lie in their folders.
    if (!ArePlayerFoldersKnown())
        FailStart("No home folder: HOME is not set and no password entry names one, so the game has nowhere to "
                  "keep your settings and records. Set HOME (or XDG_CONFIG_HOME, XDG_DATA_HOME and "
                  "XDG_CACHE_HOME) to a folder of yours and start it again.");
    // Checked before the single instance is claimed: a start from a text
    // console or ssh without X must not hold up the next one on a desktop.
    if (!CanStartVideoSystem())
        FailStart("No display found: the game needs a graphical desktop (an X11 or Wayland display) to show its "
                  "window. To run it without one, set SDL_VIDEODRIVER=dummy.");
    const SingleInstance instance = TakeSingleInstanceLock();
    if (instance != SingleInstance::kTaken)
    {
        AnswerSecondStart(instance);
        exitCode = -1;
        return false;
    }
    // No other copy saves the person's files now: what saves that a kill
    // cut short left beside them is no one's.
    RemoveLeftoverSavesOfPlayerFiles(FindGameFolder(GetProgramFilePath()));
    s_EndRequested = false;
    s_RequestedExitCode = 0;
    // Before the video system, whose own handler would make SIGTERM a plain
    // quit and leave SIGHUP to kill the program with its work unsaved.
    StartListeningForEndRequests();
    SeedStartUpGenerators();
    SetCommandLineArguments(argc, argv);
    SetDisplayLostHook(EndAfterDisplayLost);
    if (!StartVideoSystem())
        FailStart("Can't register my game class");
    if (!CreateMainWindow())
        FailStart("Can't allocate my window");
    NameMainWindowToSecondStarts();
    SetCurrentFolderToProgram();
    // A program folder no one may write (an install for every user) runs
    // all the same: the player's files go to the player's own folders
    // (GetPlayerFilePath).
    GetGameServices().CreateGame();
    SetGameCreated();
    const CScreenFrame* screen = GetScreenFrame();
    if (screen->IsModeSet() && !screen->IsFullScreen())
        EnterWindowedStyle();
    return true;
}

int WinMain(int argc, const char* const* argv)
{
    int exitCode = 0;
    if (!StartProgram(argc, argv, exitCode))
        return exitCode;
    while (!IsProgramEndRequested())
        RunMainLoopPass();
    ShutDownGame();
    return GetRequestedExitCode();
}

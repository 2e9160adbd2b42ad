#include "tests/support/sessions/game_session_driver.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "editor/install/level_editor_install.h"
#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/app/program_entry.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/system/end_request_signals.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/tree/window_toolkit.h"
#include "game/frontend/autopilot/autopilot.h"
#include "game/frontend/controller/game_controller.h"
#include "game/records/stats.h"
#include "tests/support/sessions/generated_content.h"

CGameSessionDriver::CGameSessionDriver()
    : m_PreviousFolder(std::filesystem::current_path().string())
{
    CopyGeneratedContent(Folder(), Conversions::Kept);
    std::filesystem::create_directories(Folder() + ".runtime");
    std::filesystem::create_directories(Folder() + ".config");
}

CGameSessionDriver::~CGameSessionDriver()
{
    if (m_Started && !m_ShutDown)
        ShutDown();
    PutBackWhatStartSet();
    SetProgramFilePath(std::string());
    std::filesystem::current_path(m_PreviousFolder);
}

void CGameSessionDriver::AddFile(const std::string& name, const std::string& bytes)
{
    m_Folder.WriteFile(name, bytes);
}

void CGameSessionDriver::TakeFilesLeftBy(const CGameSessionDriver& earlier)
{
    // With their times, as the person's machine keeps them between starts:
    // a copy made now would be newer than the pictures converted from it,
    // and the next start would convert them all again.
    CopyFolderKeepingTimes(earlier.Folder(), Folder(), ".runtime");
}

bool CGameSessionDriver::Start(const std::string& scriptPath)
{
    static CGameControllerServices s_Services;
    m_StartSetState = true;
    m_Environment.Set("VP_FAKE_CLOCK", "1");
    m_Environment.Set("VP_AUTOPILOT", scriptPath);
    m_Environment.Set("XDG_RUNTIME_DIR", Folder() + ".runtime");
    m_Environment.Set("XDG_CONFIG_HOME", Folder() + ".config");
    m_PreviousClock = GetNanosecondClock();
    StartFakeClock();
    m_PreviousServices = SetGameServices(&s_Services);
    InstallWindowToolkit();
    InstallLevelEditor();
    SetProgramFilePath(Folder() + "vantrell");
    static const char* const arguments[] = {"vantrell"};
    int exitCode = 0;
    m_Started = StartProgram(1, arguments, exitCode);
    return m_Started;
}

bool CGameSessionDriver::Pass()
{
    if (IsProgramEndRequested())
        return false;
    RunMainLoopPass();
    return !IsProgramEndRequested();
}

int CGameSessionDriver::RunToEnd(int32_t maxPasses, const std::function<void()>& afterPass)
{
    for (int32_t pass = 0; pass < maxPasses; pass++)
    {
        if (!Pass())
            return GetRequestedExitCode();
        if (afterPass)
            afterPass();
    }
    return -1;
}

bool CGameSessionDriver::RunUntil(int32_t maxPasses, const std::function<bool()>& done)
{
    for (int32_t pass = 0; pass < maxPasses && !done(); pass++)
    {
        if (!Pass())
            return false;
    }
    return done();
}

void CGameSessionDriver::ShutDown()
{
    ShutDownGame();
    m_ShutDown = true;
    PutBackWhatStartSet();
}

// What the start set for the program goes back as found, so that the next
// session of the process starts as the first did.
void CGameSessionDriver::PutBackWhatStartSet()
{
    if (!m_StartSetState)
        return;
    m_StartSetState = false;
    CAutopilot::EndRun();
    CStats::EndProgramRun();
    StopListeningForEndRequests();
    SetGameServices(m_PreviousServices);
    SetNanosecondClock(m_PreviousClock);
    m_Environment.PutBack();
}

CGameController* CGameSessionDriver::GetController() const
{
    return dynamic_cast<CGameController*>(GetGameObject());
}

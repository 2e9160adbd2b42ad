/*
 * Runs the program in the test's own process on a temporary folder, which the constructor fills
 * and whose layout decides where the person's files go. Start sets the environment first, then the
 * clock, services, toolkit and editor, and only then starts the program; Pass runs one main-loop
 * pass, which RunToEnd and RunUntil repeat. ShutDown closes the game and puts the changed state
 * back, and the destructor does the same for a session left open. That state belongs to the whole
 * process, so two started sessions must not overlap.
 */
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
#include "engine/platform/system/single_instance.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/tree/window_toolkit.h"
#include "game/frontend/autopilot/autopilot.h"
#include "game/frontend/controller/game_controller.h"
#include "game/records/stats.h"
#include "tests/support/sessions/generated_content.h"

namespace {

const char* const kInstalledProgramFolder = "usr/share/games/vantrell-pellucine/";

} // namespace

// The program folder's path is built from m_Folder, which the header declares first and so
// constructs first; keep that order.
CGameSessionDriver::CGameSessionDriver(Layout layout)
    : m_Layout(layout)
    , m_ProgramFolder(m_Folder.Path() + (layout == Layout::Installed ? kInstalledProgramFolder : ""))
    , m_PreviousFolder(std::filesystem::current_path().string())
{
    CopyGeneratedContent(Folder(), Conversions::Kept);
    std::filesystem::create_directories(m_Folder.Path() + ".runtime");
    if (layout == Layout::ProgramFolder)
    {
        std::filesystem::create_directories(Folder() + ".config");
        return;
    }
    // An install's pictures are converted into the person's cache folder:
    // the conversions the copy holds (where the run made them) go there,
    // found fresh as they are.
    const std::string cache = PersonsFolder() + "cache/Vantrell Pellucine/";
    std::filesystem::create_directories(cache);
    if (std::filesystem::exists(Folder() + "Data/Cache"))
        std::filesystem::rename(Folder() + "Data/Cache", cache + "Cache");
    std::filesystem::create_directories(PersonsFolder() + "home");
}

CGameSessionDriver::~CGameSessionDriver()
{
    // A start that failed has no game to close, but what it set is still put back below.
    if (m_Started && !m_ShutDown)
        ShutDown();
    PutBackWhatStartSet();
    SetProgramFilePath(std::string());
    // The process leaves the session's folders here, before the members, the temporary folder
    // among them, are destroyed.
    std::filesystem::current_path(m_PreviousFolder);
}

void CGameSessionDriver::AddFile(const std::string& name, const std::string& bytes)
{
    m_Folder.WriteFile(ProgramFolderPart() + name, bytes);
}

std::string CGameSessionDriver::ReadFile(const std::string& name) const
{
    return m_Folder.ReadFile(ProgramFolderPart() + name);
}

std::string CGameSessionDriver::ProgramFolderPart() const
{
    return m_Layout == Layout::Installed ? kInstalledProgramFolder : "";
}

// A program folder is copied over what already stands there, so a file only this session holds
// stays; a person's folder is replaced whole.
void CGameSessionDriver::TakeFilesLeftBy(const CGameSessionDriver& earlier)
{
    // With their times, as the person's machine keeps them between starts:
    // a copy made now would be newer than the pictures converted from it,
    // and the next start would convert them all again.
    if (m_Layout == Layout::Installed)
        TakePersonsFiles(earlier.PersonsFolder());
    else
        CopyFolderKeepingTimes(earlier.Folder(), Folder(), ".runtime");
}

void CGameSessionDriver::TakePersonsFiles(const std::string& copy)
{
    // Emptied first because the copy only adds and overwrites. The source must lie outside this
    // folder, or it would be gone before it is read.
    std::filesystem::remove_all(PersonsFolder());
    CopyFolderKeepingTimes(copy, PersonsFolder(), std::string());
}

bool CGameSessionDriver::Start(const std::string& scriptPath)
{
    static CGameControllerServices s_Services;
    // Set before anything is changed, so that a failed start is put back too.
    m_StartSetState = true;
    m_ShutDown = false;
    m_Environment.Set("VP_FAKE_CLOCK", "1");
    m_Environment.Set("VP_AUTOPILOT", scriptPath);
    m_Environment.Set("XDG_RUNTIME_DIR", m_Folder.Path() + ".runtime");
    if (m_Layout == Layout::Installed)
    {
        m_Environment.Set("HOME", PersonsFolder() + "home");
        m_Environment.Unset("XDG_CONFIG_HOME");
        m_Environment.Unset("XDG_DATA_HOME");
        m_Environment.Set("XDG_CACHE_HOME", PersonsFolder() + "cache");
    }
    else
    {
        m_Environment.Set("XDG_CONFIG_HOME", Folder() + ".config");
    }
    // Applied after the settings above, so that a test's value wins over them, and before the
    // program starts and reads them.
    for (const auto& [name, value] : m_Variables)
    {
        if (value.empty())
            m_Environment.Unset(name);
        else
            m_Environment.Set(name, value);
    }
    // Kept before the fake clock replaces it; read any later, the fake clock itself would be what
    // is put back.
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
    // An end asked for during the third pass answers its exit code with afterPass run twice.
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
        // A pass that ends the program answers false even if it also made the condition hold.
        if (!Pass())
            return false;
    }
    // Asked once more after the last pass: with a limit of 2, a condition the second pass fulfils
    // still answers true.
    return done();
}

void CGameSessionDriver::ShutDown()
{
    // The game closes while its clock, services and environment still stand.
    ShutDownGame();
    m_ShutDown = true;
    m_Variables.clear();
    PutBackWhatStartSet();
}

// What the start set for the program goes back as found, so that the next
// session of the process starts as the first did.
void CGameSessionDriver::PutBackWhatStartSet()
{
    // The destructor comes here again after ShutDown; a second run could undo what a later session
    // has set.
    if (!m_StartSetState)
        return;
    m_StartSetState = false;
    CAutopilot::EndRun();
    CStats::EndProgramRun();
    // Once the records are saved: the files they guarded are no one's.
    ReleaseProgramLocks();
    StopListeningForEndRequests();
    SetGameServices(m_PreviousServices);
    SetNanosecondClock(m_PreviousClock);
    m_Environment.PutBack();
}

CGameController* CGameSessionDriver::GetController() const
{
    // Null when there is no game object or it is of another type.
    return dynamic_cast<CGameController*>(GetGameObject());
}

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/system/tick_counter.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/process/scoped_environment.h"

class CGameController;
class CGameServices;

// The real program run inside the test's process: a temporary program
// folder holding the generated data and the test's own files, the
// program's start, its main-loop passes driven by a script (the autopilot,
// on the fake clock) and its close, without the process ending. The test
// reads the controller, the playfield, the records and the recorder
// directly between passes. Sessions of one process follow one another, each
// starting as the first did; a session shut down may start again, the
// program's next start on the same folders.
//
// A session may run the program as installed: its program folder lies where
// an install puts it (.../share/games/vantrell-pellucine/), which the game
// never writes, and the person's files go to their home's XDG folders, in
// the session's person folder: "home/" (HOME), their defaults below it and
// "cache/" (XDG_CACHE_HOME, holding the generated pictures' conversions),
// unless the test names others.
class CGameSessionDriver
{
public:
    enum class Layout
    {
        ProgramFolder,
        Installed,
    };

    explicit CGameSessionDriver(Layout layout = Layout::ProgramFolder);
    ~CGameSessionDriver();

    // A file of the program folder, bytes as given.
    void AddFile(const std::string& name, const std::string& bytes);
    // The program folder (an installed session's person folder) as an
    // earlier session left it, the player's records and sets included, but
    // for its runtime files: the program's next start.
    void TakeFilesLeftBy(const CGameSessionDriver& earlier);
    // An installed session's person folder as the copy holds it (the files
    // an earlier start left, copied with CopyFolderKeepingTimes), whatever
    // it held before: a start on the very folder the files were left in.
    void TakePersonsFiles(const std::string& copy);
    const std::string& Folder() const { return m_ProgramFolder; }
    // An installed session's person folder, with its trailing "/".
    std::string PersonsFolder() const { return m_Folder.Path() + "person/"; }
    // A variable of the environment the next start runs with (HOME,
    // XDG_DATA_HOME, ...), and no later one; an empty value unsets it.
    void SetVariable(const char* name, const std::string& value) { m_Variables.emplace_back(name, value); }

    // Starts the program with the script (a path); false when it did not
    // start (the exit code it answered is kept).
    bool Start(const std::string& scriptPath);
    // One pass of the main loop; false once the program asked to end.
    bool Pass();
    // Passes until the program asks to end, at most the given number, the
    // test looking on after each pass that goes on; answers the exit code
    // asked for, -1 when the passes ran out.
    int RunToEnd(int32_t maxPasses, const std::function<void()>& afterPass = {});
    // Passes until the condition holds, looked at before each pass (none
    // runs when it holds already), at most the given number; false when the
    // passes ran out or the program asked to end first.
    bool RunUntil(int32_t maxPasses, const std::function<bool()>& done);
    // The close box's steps; the session is over, and what its start set
    // for the program (the clock, the game's services, the environment,
    // the script's autopilot) is back as found.
    void ShutDown();

    CGameController* GetController() const;
    // The lines of a CRC log the script wrote ("pass state crc" each).
    std::string ReadFile(const std::string& name) const;

    CGameSessionDriver(const CGameSessionDriver&) = delete;
    CGameSessionDriver& operator=(const CGameSessionDriver&) = delete;

private:
    void PutBackWhatStartSet();
    // The program folder's path below the session's folder.
    std::string ProgramFolderPart() const;

    ScopedTempFolder m_Folder;
    Layout m_Layout;
    std::string m_ProgramFolder;
    std::vector<std::pair<const char*, std::string>> m_Variables;
    std::string m_PreviousFolder;
    ScopedEnvironment m_Environment;
    bool m_StartSetState = false;
    NanosecondClock m_PreviousClock = nullptr;
    CGameServices* m_PreviousServices = nullptr;
    bool m_Started = false;
    bool m_ShutDown = false;
};

#pragma once

#include <cstdint>
#include <functional>
#include <string>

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
// starting as the first did.
class CGameSessionDriver
{
public:
    CGameSessionDriver();
    ~CGameSessionDriver();

    // A file of the program folder, bytes as given.
    void AddFile(const std::string& name, const std::string& bytes);
    // The program folder as an earlier session left it, the player's records
    // and sets included, but for its runtime files: the program's next start.
    void TakeFilesLeftBy(const CGameSessionDriver& earlier);
    const std::string& Folder() const { return m_Folder.Path(); }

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
    std::string ReadFile(const std::string& name) const { return m_Folder.ReadFile(name); }

    CGameSessionDriver(const CGameSessionDriver&) = delete;
    CGameSessionDriver& operator=(const CGameSessionDriver&) = delete;

private:
    void PutBackWhatStartSet();

    ScopedTempFolder m_Folder;
    std::string m_PreviousFolder;
    ScopedEnvironment m_Environment;
    bool m_StartSetState = false;
    NanosecondClock m_PreviousClock = nullptr;
    CGameServices* m_PreviousServices = nullptr;
    bool m_Started = false;
    bool m_ShutDown = false;
};

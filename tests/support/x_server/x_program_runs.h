#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_server.h"
#include "tests/support/x_server/x_server_screen.h"

// The shipped program driven by a script (on the fake clock), each run in
// a fresh copy of a generated program folder so that no run reads what
// another saved: headless, or on an X server whose screen is read while the
// script waits for the file "captured", or on an X server the test works
// with real input while the script waits for it. The copies keep the
// pictures the test run converted once and every file's time, as a
// person's folder is from one start to the next, so that no start converts
// every picture anew. What a run writes to its error stream, the message
// boxes among it, lands in its folder's "program.errors".

// The screen read while the program waits, by default eight times over
// seven seconds: where they differ is what moves, the slow things too (the
// score board's text box turns its lines every few seconds).
using ScreenDumps = std::vector<Picture>;
class ScriptedProgramRuns
{
public:
    // The generated folder holds the program ("vantrell") and its data;
    // the runs' folders are made below runsFolder.
    ScriptedProgramRuns(const std::string& generatedFolder, const std::string& scriptPath,
                        const std::string& runsFolder);

    std::string NewProgramFolder();
    // A headless run: its wait for the capture is over at once. Answers
    // the wait status.
    int RunHeadless(const std::string& folder) const;
    // A run on the server: once the script has written the awaited file,
    // the server's screen is read while the program waits, then the
    // program is let go. Answers the wait status; the dumps stay empty
    // when the program ended before the file came.
    int RunOnServer(const ScopedXServer& server, const std::string& folder, const std::string& awaitedFile,
                    ScreenDumps& screen, int32_t dumps = 8) const;
    // A run on the server left to the test, which types and clicks on the
    // server meanwhile; answers the program's process (-1 when it did not
    // start), the leader of a process group of its own, so that the test
    // finds every process the program leaves, to be waited for with
    // waitpid (or ended by kill). A second run in the same
    // folder (a second start of the program) writes its errors elsewhere.
    pid_t StartOnServer(const ScopedXServer& server, const std::string& folder,
                        const std::string& errorsFile = "program.errors") const;

    // A run on the server worked from outside while it lasts: work is
    // called every 50 ms (the test's real pointer and keys). Answers the
    // wait status.
    int RunOnServerWorkedBy(const ScopedXServer& server, const std::string& folder,
                            const std::function<void()>& work) const;

    // The later runs show their message boxes on the screen, as on a
    // person's desktop, where they wait for a click; they still write them
    // to their errors.
    void ShowMessageBoxes() { m_BoxesShown = true; }

private:
    std::string Environment(const std::string& folder) const;

    std::string m_Generated;
    std::string m_Script;
    std::string m_Runs;
    int m_RunCount = 0;
    bool m_BoxesShown = false;
};

// Waits for the program to write the file, as long as it runs; false when
// it ended or the time ran out (generous for the sanitizer build).
bool AwaitFile(const std::string& path, pid_t program);

// What every scripted run starts from: the built program and the generated
// data copied into the folder "generated" of temp, beside the script the
// test put there.
ScriptedProgramRuns PrepareScriptedRuns(const ScopedTempFolder& temp, const std::string& programPath,
                                        const std::string& script);

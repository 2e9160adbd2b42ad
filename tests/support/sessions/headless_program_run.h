#pragma once

#include <string>

// The built program started as a person starts it, but headless and silent,
// without message boxes, with its runtime and XDG folders in the test's
// temporary folder, and on the fake clock: a start does the same work, its
// fades and slide shows taking as many passes as on a display, without
// waiting out a display's time between them (an "/exit" start takes a
// fifth of the time it takes on the system's clock). A line that names
// VP_FAKE_CLOCK itself overrides it.
std::string HeadlessProgramEnvironment(const std::string& tempFolder);

// What a run of the program ended with.
struct HeadlessProgramRun
{
    // The exit code, as the shell reports it: 128 + the signal for a
    // program a signal ended (a crash); -1 when the shell itself did not
    // end by itself.
    int exitCode;
    std::string stderrText;

    // The program's own codes are 0 to 4, and 255 for a fatal report.
    bool EndedBySignal() const { return exitCode < 0 || (exitCode > 128 && exitCode <= 128 + 64); }
};

// Runs the shell line in the folder, in the environment above; stderr is
// kept in <tempFolder>stderr as well.
HeadlessProgramRun RunHeadlessProgram(const std::string& folder, const std::string& line,
                                      const std::string& tempFolder);

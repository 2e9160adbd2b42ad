#pragma once

#include <string>

#include "tests/support/sessions/sanitized_build.h"

// The shipped program driven by a script as a person runs it:
// scripts/autopilot.sh SCRIPT --headless, in a temporary copy of the
// program folder of the build the program belongs to (<build>/game), the
// build folder wherever it is. The files the script wrote
// ("screenshot", "crc-log") land in the given folder.
// Answers the program's exit code (-1 when it did not end by itself).
// Given an X display, the program runs on it in a window instead (without
// the sanitizer's leak check, which the X libraries' unloading defeats).
// Given a folder of saved files (laid out as the program folder), the
// program starts over them, as it starts again after an earlier run.
int RunAutopilotProgram(const std::string& programPath, const std::string& scriptPath, const std::string& outputFolder,
                        const std::string& display = "", const std::string& savedFiles = "");

// The script's text run so, from a folder of its own that goes after: the
// program's exit code and what the autopilot reported of a failed wait or
// expectation ("autopilot.errors").
struct AutopilotScriptRun
{
    int exitCode = -1;
    std::string errors;
};
AutopilotScriptRun RunAutopilotScript(const std::string& programPath, const std::string& script);

// How often a session runs the program beside its in-process run: twice,
// the two runs' pictures agreeing with each other and with the in-process
// run's; once under the sanitizers, whose runs are many times slower.
#ifdef VP_SANITIZED_BUILD
constexpr int kAutopilotProgramRuns = 1;
#else
constexpr int kAutopilotProgramRuns = 2;
#endif

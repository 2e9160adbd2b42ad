#pragma once

#include <string>

// The shipped program driven by a script as a person runs it:
// scripts/autopilot.sh SCRIPT --headless, in a temporary copy of the
// program folder of the build the program belongs to
// (<source>/build/<name>/game/vantrell). The files the script wrote
// ("screenshot", "crc-log") land in the given folder. Runs share the
// build's generated data, so they go one at a time across processes.
// Answers the program's exit code (-1 when it did not end by itself).
int RunAutopilotProgram(const std::string& programPath, const std::string& scriptPath,
                        const std::string& outputFolder);

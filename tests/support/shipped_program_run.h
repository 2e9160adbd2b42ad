#pragma once

#include <map>
#include <string>
#include <vector>

// The shipped program run as its own process, headless, on the fake clock:
// a fresh program folder of generated content, the program copied in, the
// script written in as "autopilot/<name>". Answers the exit code (-1 when
// the folder could not be made or the program did not end by itself), what
// it printed, and the files of the folder the caller names, empty where
// missing.
struct ShippedProgramRun
{
    int exitCode = -1;
    std::string output;
    std::map<std::string, std::string> files;
};

ShippedProgramRun RunShippedProgram(const std::string& programPath, const std::string& scriptName,
                                    const std::string& script, const std::vector<std::string>& files);

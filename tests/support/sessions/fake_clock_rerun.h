#pragma once

#include <string>

// Scripted runs keep their pictures' CRCs only when the fake clock runs
// from the process's start, as scripts/autopilot.sh starts the program: a
// test run without it runs itself again in a child process that has it.
// A session started earlier in the process sets the variable on its way:
// the process's starting environment is read.
bool IsFakeClockFromStart();

// The current test again in a child process on the fake clock, with the
// environment assignments given ("NAME='value'", or none) besides; answers
// the child's exit status.
int RunCurrentTestOnTheFakeClock(const std::string& environment = std::string());

#pragma once

#include <string>

// Some of a process's state cannot be undone once set: the fake clock from
// the start, the pixel format tables once built, the image handlers
// registered, the screen's mode once set. A test that needs the process as
// it was at its start runs itself again, alone, in a child process of the
// same test program.

// The current test again, alone, in a child process, with the environment
// assignments given ("NAME='value' ...", or none) besides; answers the
// child's exit status (0 when the test passed there).
int RunCurrentTestInAChildProcess(const std::string& environment = std::string());

// A test that needs the process as it starts calls this first. When the
// process runs other tests as well (the test program run whole), the test
// runs again alone in a child process and this answers true: the child's
// result is the test's, and the test returns. Otherwise false: the test is
// the process's only one and goes on here.
bool RanAloneInAChildProcess();

// The variable's value in the environment the process started with, which
// the process's own setenv calls since have not changed ("" when unset).
std::string StartingEnvironmentValue(const std::string& name);

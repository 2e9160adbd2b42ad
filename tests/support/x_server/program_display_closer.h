#pragma once

#include <SDL.h>

// The X connection of a program run in the test's process, closed before
// the test's X server ends: declared after the server and before the
// session, it goes after the program's close and before the server, so
// that the server's end is not the program's lost display (which ends the
// process with a failure).
struct ScopedProgramDisplayCloser
{
    ScopedProgramDisplayCloser() = default;
    ~ScopedProgramDisplayCloser() { SDL_Quit(); }
    ScopedProgramDisplayCloser(const ScopedProgramDisplayCloser&) = delete;
    ScopedProgramDisplayCloser& operator=(const ScopedProgramDisplayCloser&) = delete;
};

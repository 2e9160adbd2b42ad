#pragma once

#include "engine/platform/display/window_handle.h"

// The program's one main window; none until the runtime has created it.
WindowHandle GetMainWindow();
void SetMainWindow(WindowHandle window);

// The arguments the program was started with, after its own path, joined by
// blanks; an argument holding a blank is quoted. Empty until recorded.
const char* GetCommandLineText();

// Whether one argument is exactly the word (letter case kept).
bool HasCommandLineArgument(const char* word);

// Called once at entry with main's arguments.
void SetCommandLineArguments(int argc, const char* const* argv);

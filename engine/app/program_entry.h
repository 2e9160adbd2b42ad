#pragma once

// The program: answers "--help" and "--version" and ends (0); refuses a
// second copy (-1, after bringing the running copy's window to the front,
// or saying so where it cannot: second_start.h), makes the main window,
// enters the program folder, has the installed game services build the
// game, then runs the main loop until a close is asked for, then shuts the
// game down and answers the code asked for; a fatal report ends the process
// with -1.
int WinMain(int argc, const char* const* argv);

// What WinMain does before its loop. Answers true when the game was built
// and the loop may run; otherwise false with the code the process ends
// with.
bool StartProgram(int argc, const char* const* argv, int& exitCode);

// The close box's steps without the process's end: the sounds stop, the
// shutdown flag goes up and the game object goes. A test that started the
// program in-process closes it so.
void ShutDownGame();

// A close asked for once the game runs (the close box, a quit request, a
// scripted run's end): the loop of WinMain ends after its pass, shuts the
// game down and answers the code.
void RequestProgramEnd(int exitCode);
bool IsProgramEndRequested();
int GetRequestedExitCode();

// One pass of the main loop: the events, then, while the application is
// active and not minimised, the game's fixed-step pass, then the wait for
// the next step or input (main_loop_wait.h). On the fake clock the pass
// first moves the clock one step and never waits.
void RunMainLoopPass();

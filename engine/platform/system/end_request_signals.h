#pragma once

// SIGTERM (a logout, a shutdown) and SIGHUP (the terminal the program was
// started from closed, a session hung up) ask the program to end with
// nobody at the screen: it keeps what it can, as a close does, but shows
// no box that waits for a click, and it ends whatever box stands.

// Listens for both from now on; a box standing outside the game's windows
// when one comes is ended. Stopping puts back what was there before (a
// test's process runs the program more than once).
void StartListeningForEndRequests();
void StopListeningForEndRequests();

// Whether the system asked the program to end since listening started.
bool IsEndRequestedBySystem();
// True once for each request: the event pump's cue to close the program.
bool TakeEndRequest();

// The process that shows the box standing now, ended when the system asks
// the program to end; zero when no box stands. Called by that process as
// it starts, it answers false when the request came first: the box must
// not be shown. Safe in a child just forked.
bool SetStandingBoxProcess(int process);

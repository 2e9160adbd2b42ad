#pragma once

#include "engine/platform/display/window_handle.h"

// Receives every message box instead of the screen; tests install one to see
// what the player would have been shown.
typedef void (*MessageBoxSink)(const char* caption, const char* text);

// Installs a sink (none restores the screen); answers the previous one.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// Writes the caption and text (UTF-8, CR LF or LF lines) to stderr, then
// hands them to the sink when one is installed, else shows a modal box with
// an OK button over the owner (none: no owner) where a display exists, its
// lines broken to fit the screen.
// Without a display, or with the environment switch VP_NO_MESSAGE_BOXES set,
// it returns at once so that nothing ever waits for a click that cannot come;
// so it does once the system asked the program to end (SIGTERM, SIGHUP),
// and a box standing then is ended.
void ShowPlatformMessageBox(WindowHandle owner, const char* caption, const char* text);

// Answers a question in tests, where the sink takes the boxes; none answers
// "give up". Answers the previous one.
typedef bool (*TryAgainAnswerer)(const char* caption, const char* text);
TryAgainAnswerer SetTryAgainAnswerer(TryAgainAnswerer answerer);

// Takes the place of the system's box while installed (none: the system's
// again), where no sink takes the message first: it is handed what the box
// would show, its caption, its text as broken into lines to fit the
// screen, and its buttons' captions, and answers the index of the button
// pressed (-1: the box closed without one). Someone is taken to be at the
// screen meanwhile, as long as the system has not asked the program to
// end. Tests install one to read what a person's box shows. Answers the
// previous one.
typedef int (*SystemBoxStandIn)(const char* caption, const char* text, const char* const* buttons, int buttonCount);
SystemBoxStandIn SetSystemBoxStandIn(SystemBoxStandIn standIn);

// Asks, as ShowPlatformMessageBox tells, whether to try again what failed
// (a save as the program ends); the text says what is lost otherwise. The
// buttons are tryAgain (Enter) and giveUp (Escape); true for tryAgain.
// Where nobody can answer (no display, boxes switched off, the system
// asked the program to end) it answers false after the stderr copy.
bool AskPlatformTryAgain(WindowHandle owner, const char* caption, const char* text, const char* tryAgain,
                         const char* giveUp);

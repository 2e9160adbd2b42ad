#pragma once

// The display going away under the running program: its X server ended, or
// the connection to it broke. Xlib then ends the process from inside its
// call, and the exit's own shutdown of the video system waits for ever on
// the dead connection, a core spinning. Watched, the loss is told on
// stderr, the hook set below ends the program instead (it never returns),
// and from then on nothing of the program waits on the display: the video
// system is left as it stands, and HasDisplay answers false.

// Ends the program as a closed window does, without the display. Called
// once, from inside the library call that found the connection dead: it
// must not draw, nor wait for any event. A hook that returns leaves the
// end to Xlib, which calls exit (code 1); the exit's handlers then leave
// the video system alone.
using DisplayLostHook = void (*)();
void SetDisplayLostHook(DisplayLostHook hook);

// Called once the video system has started; watches only an X display
// (the video driver "x11").
void WatchForDisplayLoss();

bool IsDisplayLost();

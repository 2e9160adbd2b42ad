#pragma once

// Waits until the events the X server made of the input sent before (by
// xdotool, which ends only once the server took all it sent) are in the
// queue of the program run in the test's own process, where its next pass
// reads them: a round trip on the program's own X connection, whose answer
// the server sends after them. Without the program's window on X there is
// nothing to wait for.
void AwaitSentInputInThisProgram();

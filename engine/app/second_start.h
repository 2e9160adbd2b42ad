#pragma once

// One copy of the program runs at a time. The copy that runs leaves word,
// in the lock that keeps later starts out, of how to reach its window; a
// later start brings that window to the front and ends at once.

// Takes the lock; false when another copy holds it. The copy that takes it
// tells later starts that it is starting, until it names its window.
bool TakeSingleInstanceLock();
// Once the main window exists: names it (or none, on no X display).
void NameMainWindowToSecondStarts();
// A start the lock turned away: the running copy's window comes to the
// front, as the terminal is told; where it cannot (no window of it on this
// display), a box says so, and the terminal.
void AnswerSecondStart();

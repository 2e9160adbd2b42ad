#pragma once

// One copy of the program runs at a time, and one at a time on a person's
// files. The copy that runs leaves word, in the lock that keeps later
// starts on its desktop out, of how to reach its window; a later start
// brings that window to the front and ends at once. Its other locks are
// on the folders of the person's files (GetPlayerFileFolders) and a file in
// each, known by what they are, whatever their paths' spelling, so that a
// copy started on the same files from elsewhere (another login, another
// computer sharing the home folder, another runtime folder) is turned away
// too: two copies saving one records file would each write the other's
// players out of it.

enum class SingleInstance
{
    kTaken,
    // Another copy runs on this desktop.
    kRunningHere,
    // Another copy, here or elsewhere, has the person's files.
    kRunningOnTheseFiles,
};

// Takes the locks. The copy that takes them tells later starts that it is
// starting, until it names its window, and the person of a lock it could
// not hold.
SingleInstance TakeSingleInstanceLock();
// Where a lock on the person's files could not be held (its file a
// folder, a link, a pipe, or another user's), the person is told what is
// no longer guaranteed and how to mend it: on stderr as the locks are
// taken, and on the screen once the game shows what waits there; called at
// the engine's start, when notices start waiting for the screen.
void KeepLocksNotHeldForThePerson();
// Once the main window exists: names it (or none, on no X display).
void NameMainWindowToSecondStarts();
// A start the locks turned away. Where another copy runs on this desktop,
// its window comes to the front, as the terminal is told; where it cannot
// (no window of it on this display), or the copy has the person's files
// from elsewhere, a box says so, and the terminal.
void AnswerSecondStart(SingleInstance refused);

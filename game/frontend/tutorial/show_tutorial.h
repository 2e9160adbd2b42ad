#pragma once

#include <cstdint>

// Shows the page of the "Tutorial" library to the current player unless
// the player has seen it: forced, or with a Shift key held, it shows
// again. Index 0 is no page.
void ShowTutorial(int32_t page, bool force);
// The same by page name; a name the library does not hold stops the
// program with the library's not-found report.
void ShowTutorialPage(const char* pageName);
// A tutorial page is on screen (fading in, waiting or fading out).
bool IsTutorialPageOpen();
// A key the windows never hear (Pause, bound to a game control) pressed
// while a tutorial page is the window in front: the page takes it as the
// any key it waits for. Nothing when another window is in front.
void PressAnyKeyOnTutorialPageInFront();
// Every tutorial page on screen goes at its next update, without waiting
// for its delay or fading (scripted runs, which cannot wait for a key).
void DismissTutorialPages();

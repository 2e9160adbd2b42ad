#pragma once

#include "engine/ui/tree/window_weak_pointer.h"

// Ties a window to the window it was opened for, where that window does
// not own it: a popup on the root acting for a browser, a box beside a menu
// whose buttons call that menu, a screen opened in the place of another or
// over the main menu. Once the window tied to is deleted, the tied window is
// destroyed as well, so no window stays on the screen whose commands reach a
// window that is gone, or that would give back a screen that is no more.
// Watching nothing, or another window, unties it; that destroys nothing.
class CWindowTie : public CWindowWatch
{
public:
    explicit CWindowTie(CJWindow* tied)
        : m_pTied(tied)
    {
    }

private:
    void OnWindowGone() override;

    CJWindow* m_pTied;
};

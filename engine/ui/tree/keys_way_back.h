#pragma once

#include <deque>

#include "engine/ui/tree/window_weak_pointer.h"

// The way back of the keys of a window opened in front (a dialog, a box, a
// menu, a list): the place they were as it opened, then, for when that
// place is gone by the time it closes, the way back of the window that
// held that place, and so on out to the window the chain began over. The
// window keeps its own way back, so however many windows and clicks come
// between its opening and its close, nothing pushes the place out; a place
// gone meanwhile is passed over. A place is kept once, nearest first.
class CKeysWayBack
{
public:
    // The place, then the places of the way back onward (null: none).
    CKeysWayBack(CJWindow* place, const CKeysWayBack* onward);

    // The first place still there that the test accepts; null when none is.
    template <typename Test>
    CJWindow* FindFirst(Test accepts) const
    {
        for (const CWindowWeakPointer<CJWindow>& place : m_Places)
            if (CJWindow* window = place.Get(); window != nullptr && accepts(window))
                return window;
        return nullptr;
    }

private:
    void Append(CJWindow* place);

    // Each watched where it stands: the weak pointers neither copy nor move.
    std::deque<CWindowWeakPointer<CJWindow>> m_Places;
};

// The window a place of the keys belongs to: the nearest one, itself or
// above it, that was opened in front or stands on the root. The keys move
// within it as the person works in it (a click on its "Save" after a name
// was typed), and come to it from another window when it opens or is
// pressed.
CJWindow* WindowHoldingKeysAt(CJWindow* place);

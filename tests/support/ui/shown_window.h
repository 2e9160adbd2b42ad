#pragma once

#include <string>

#include "engine/core/strings/utf8_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window.h"

// The first window shown below this one (itself and every window between
// them visible), front to back, whose text starts so; none when no shown
// window's does.
inline CJWindow* FindShownWindow(CJWindow* window, const std::string& start)
{
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        if (std::string(child->GetText().GetText()).rfind(start, 0) == 0)
            return child;
        if (CJWindow* found = FindShownWindow(child, start))
            return found;
    }
    return nullptr;
}

// The first window shown below this one whose whole text reads as the
// UTF-8 (in any letters).
inline CJWindow* FindShownReading(CJWindow* window, const std::string& utf8)
{
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        if (ShownAsUtf8(child->GetText()) == utf8)
            return child;
        if (CJWindow* found = FindShownReading(child, utf8))
            return found;
    }
    return nullptr;
}

// Whether a window shown below the root reads so at its start.
inline bool IsShownOnScreen(const std::string& start)
{
    return FindShownWindow(GetScreenWindow(), start) != nullptr;
}

// The first window of the kind shown below this one, front to back; none
// when no shown window is of it. A window going (closed, not yet gone) is
// no longer shown.
template <typename Kind>
Kind* FindShownOfKind(CJWindow* window)
{
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible() || child->IsDying())
            continue;
        if (auto* kind = dynamic_cast<Kind*>(child))
            return kind;
        if (Kind* found = FindShownOfKind<Kind>(child))
            return found;
    }
    return nullptr;
}

// The window the person works in: the dialog in front of the screen; none
// when the window in front is no dialog or none is shown.
inline CJDialog* FrontDialog()
{
    for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (child->IsVisible() && !child->IsDying())
            return dynamic_cast<CJDialog*>(child);
    return nullptr;
}

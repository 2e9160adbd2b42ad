#pragma once

#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/window_tie.h"

// A popup opened at the pointer for a window (a browser's grid, an editor
// tool), whose rows act for that window. It lies on the root over
// everything, outside the window's subtree, so it is tied to the window
// instead: it closes when the window is deleted, and until it is gone
// itself its rows reach the window only as a command that holds it weakly
// does (member_command.h), answering disabled and running nothing once the
// window went.
class CJContextMenu : public CJPopupMenu
{
public:
    explicit CJContextMenu(CJWindow* window);

    // A row that runs the action for the window, greyed while the enable
    // test answers false.
    void AddCommand(const char* text, CMemberCommand::Action action, CMemberCommand::Query enable = {});
    // On the root at the pointer, the rows' states read; nowhere without a
    // root, and the popup goes.
    void OpenAtPointer();

    CJWindow* GetWindow() const { return m_Tie.GetWindow(); }

private:
    CWindowTie m_Tie;
};

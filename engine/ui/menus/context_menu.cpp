#include "engine/ui/menus/context_menu.h"

#include "engine/ui/menus/menu_item.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/placement_codes.h"

// Styled by the root it opens on, as every popup is, not by the window it
// acts for: a transparent browser still gets a menu that can be read.
CJContextMenu::CJContextMenu(CJWindow* window)
    : CJPopupMenu(GetScreenWindow())
    , m_Tie(this)
{
    m_Tie.Watch(window);
}

void CJContextMenu::AddCommand(const char* text, CMemberCommand::Action action, CMemberCommand::Query enable)
{
    AddItem(new CJMenuItem(this, text, new CMemberCommand(GetWindow(), std::move(action), std::move(enable)), 0));
}

void CJContextMenu::OpenAtPointer()
{
    CScreenWindow* root = GetScreenWindow();
    if (root == nullptr || GetWindow() == nullptr)
    {
        Destroy();
        return;
    }
    root->AddChildFront(this, place::AT_POINTER);
    RefreshState();
}

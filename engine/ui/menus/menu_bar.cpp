/*
 * Opens, closes and drives menus as a chain running from a popup to its owner item and on to the
 * menu holding that item. OpenSubmenu puts a popup into the window tree by its item; Close takes
 * it out and hands it back, so the same popup can open again. CloseChain repeats this upward until
 * a menu refuses to close, as the horizontal bar does. The front child stands for the focused
 * item, and Enter runs that one.
 */
#include "engine/ui/menus/menu_bar.h"

#include "engine/blit/types/blit_tiling.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/drawing/bevel.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
// At a point of the parent, in pixels and clamped into it.
constexpr int32_t POPUP_FLAGS = CJWindow::PLACE_GAPS_IN_PIXELS | CJWindow::PLACE_CLAMP_INTO_PARENT;
constexpr int32_t MENU_MARGIN = 2;
} // namespace

CJMenuBar::CJMenuBar(CJWindow* parent)
    : CJPanel(parent, "Menu")
{
    SetMargin(MENU_MARGIN);
    SetSpacing(0);
    m_BevelWidth = 0;
}

void CJMenuBar::OpenSubmenu(CJMenuItem* item, CJPopupMenu* popup)
{
    const CRect& itemRect = item->GetVisibleRect();
    int32_t x = itemRect.right;
    int32_t y = itemRect.top;
    if (CScreenWindow* root = GetScreenWindowOf(this))
    {
        // The popup flips only when the right side is too narrow and the left side wide enough. On
        // a root 800 wide, an item ending at 700 in a menu 100 wide gives a popup of 150 the x 700
        // - 250 = 450, so it ends at 600, where the menu begins.
        if (root->GetWidth() - x < popup->GetWidth() && x - (GetWidth() + popup->GetWidth()) >= 0)
            x -= GetWidth() + popup->GetWidth();
        // Raised, the popup ends level with the item: an item from 560 to 580 and a popup 120 high
        // give 560 - (120 - 20) = 460.
        int32_t raised = y - (popup->GetHeight() - (itemRect.bottom - itemRect.top));
        if (root->GetHeight() - y < popup->GetHeight() && raised >= 0)
            y = raised;
    }
    // The popup becomes a sibling in front of this menu. m_pParent must be set, which
    // CJMenuItem::Activate checks before calling.
    m_pParent->AddChildFront(popup, place::AT, nullptr, x, y, POPUP_FLAGS);
}

bool CJMenuBar::CloseChain()
{
    if (m_pParent == nullptr)
        return false;
    // Read first: closing gives this menu back to its item and unlinks it.
    CJMenuItem* owner = m_pOwnerItem;
    if (!Close())
        return false;
    return owner != nullptr ? owner->CloseMenus() : true;
}

void CJMenuBar::HideMenu()
{
}

void CJMenuBar::AddSeparator()
{
    CJMenuItem* last = dynamic_cast<CJMenuItem*>(m_pBackChild);
    if (last == nullptr || last->IsSeparator())
        return;
    AddItem(new CJMenuSeparator());
}

bool CJMenuBar::ActivateFrontItem()
{
    CJMenuItem* item = dynamic_cast<CJMenuItem*>(m_pFrontChild);
    if (item == nullptr)
        return false;
    item->Activate();
    return true;
}

void CJMenuBar::SetFocused(bool focused)
{
    RefreshState();
    CJPanel::SetFocused(focused);
}

bool CJMenuBar::HoldsKeysInPassing() const
{
    return true;
}

bool CJMenuBar::KeyDown(int32_t key)
{
    if (key == KEY_ENTER && ActivateFrontItem())
        return true;
    return CJPanel::KeyDown(key);
}

bool CJMenuBar::Close()
{
    CJMenuItem* owner = m_pOwnerItem;
    if (owner == nullptr)
        return CJPanel::Close();
    // A popup being destroyed must not be stored in its item again; its destructor clears the
    // item's link instead.
    if (IsDying())
        return true;
    // Cut before the popup is handed back, so its destructor finds no item to notify. The cast
    // relies on Activate giving owner items to popups alone.
    m_pOwnerItem = nullptr;
    owner->TakeBackSubmenu(static_cast<CJPopupMenu*>(this));
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
    return true;
}

void CJMenuBar::Draw(CFrameInterface& frame)
{
    CRect content{0, 0, GetWidth(), GetHeight()};
    if (!IsTransparent())
        if (CFrameInterface* texture = GetWindowTexture())
        {
            CRect source = content;
            CRect destination = content;
            frame.Blit(texture, source, destination, &GetBlitTile());
        }
    DrawBevel(m_pFont, frame, content, m_HighlightColor, m_TextColor, true, BEVEL_ALL_EDGES, false);
    CJPanel::Draw(frame);
}

CJHorizontalMenuBar::CJHorizontalMenuBar(CJWindow* parent)
    : CJMenuBar(parent)
{
}

void CJHorizontalMenuBar::OpenSubmenu(CJMenuItem* item, CJPopupMenu* popup)
{
    CScreenWindow* root = GetScreenWindowOf(this);
    if (root == nullptr)
    {
        // Outside the tree there is nowhere to show it.
        popup->Close();
        return;
    }
    const CRect& itemRect = item->GetVisibleRect();
    int32_t y = itemRect.bottom;
    // Room above is not tested: a popup too tall for it gets a negative y, left to the clamp flag.
    if (root->GetHeight() < y + popup->GetHeight())
        y = itemRect.top - popup->GetHeight();
    root->AddChildFront(popup, place::AT, nullptr, itemRect.left, y, POPUP_FLAGS);
}

void CJHorizontalMenuBar::AddItem(CJMenuItem* item)
{
    AddChild(item, HasChildren() ? 14 : 1, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
}

bool CJHorizontalMenuBar::KeyDown(int32_t key)
{
    if (key == KEY_LEFT)
        return FocusPrevTabStop();
    if (key == KEY_RIGHT)
        return FocusNextTabStop();
    return CJMenuBar::KeyDown(key);
}

bool CJHorizontalMenuBar::Close()
{
    return false;
}

bool CJHorizontalMenuBar::MouseDown(int32_t button, CPoint point)
{
    CJMenuBar::MouseDown(button, point);
    return true;
}

CJPopupMenu::CJPopupMenu(CJWindow* parent)
    : CJMenuBar(parent)
{
    SetModal(true);
}

CJPopupMenu::~CJPopupMenu()
{
    // Destroyed while open (the tree torn down): the item must not keep a
    // pointer to it.
    if (m_pOwnerItem != nullptr)
        m_pOwnerItem->ForgetOpenSubmenu();
}

void CJPopupMenu::AddItem(CJMenuItem* item)
{
    AddChild(item, HasChildren() ? 8 : 1, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
    // A new item may be the widest, so the widths are levelled after each addition.
    EqualizeWidths(m_pFrontChild, m_pBackChild, 0);
}

void CJPopupMenu::HideMenu()
{
    // Hidden first: shown, the modal popup would stand before every place
    // the keys could go back to.
    const bool hadTheKeys = IsFocused();
    Show(false, false);
    // When the keys cannot be given back, the next sibling is raised to take them from the hidden
    // popup. The popup stays in the tree until Activate closes the menus after the command.
    if (hadTheKeys && !GiveKeysBack() && m_pParent != nullptr && m_pNextSibling != nullptr)
        m_pParent->BringToFront(m_pNextSibling);
}

bool CJPopupMenu::KeyDown(int32_t key)
{
    if (key == KEY_UP)
        return FocusPrevTabStop();
    if (key == KEY_DOWN)
        return FocusNextTabStop();
    if (key == KEY_ESCAPE)
        return Close();
    return CJMenuBar::KeyDown(key);
}

bool CJPopupMenu::MouseDown(int32_t button, CPoint point)
{
    if (CJMenuBar::MouseDown(button, point))
        return true;
    // A press inside that no item took, say on the margin, leaves the menu open but still goes no
    // further.
    if (!RectContains(m_VisibleRect, point))
        CloseChain();
    return true;
}

/*
 * Pairs a one-row list with an arrow button and, while open, a popup list that takes over the
 * display's source, filter and sort order. Both constructors make the arrow first, build the
 * display from the width that is left, then join the two. Clicks and keys lead to OpenPopup; the
 * popup's commands come back through OnCommand to FinishPopup, which moves the display to the
 * chosen row and tells the parent. m_pPopup records whether the list is open and is null while it
 * is closed.
 */
#include "engine/ui/controls/drop_down.h"

#include <algorithm>

#include "engine/core/lists/tree_source.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/window_font.h"

namespace {
constexpr int32_t DROP_DOWN_BUTTON = 0;
} // namespace

CJDropDown::CJDropDown(CJWindow* parent, VirtualArray* list, int32_t widthUnits, CListFilter* filter)
    : CJWindow(parent)
{
    // Has to run before the list box is made: DisplayWidthUnits reads the width and the arrow set
    // here.
    StartArrowAndWidth(widthUnits);
    Assemble(new CJListBox(this, list, filter, DisplayWidthUnits(), true));
}

CJDropDown::CJDropDown(CJWindow* parent, CTreeSource* source, int32_t widthUnits, CListFilter* filter)
    : CJWindow(parent)
{
    StartArrowAndWidth(widthUnits);
    Assemble(new CJListBox(this, source, filter, DisplayWidthUnits(), true));
}

CJDropDown::~CJDropDown()
{
    ClosePopup();
}

int32_t CJDropDown::GetDisplayUnit() const
{
    // Fonts under 5 pixels give a unit of 0, which the widths divide by.
    return std::max(1, GetFontHeight(m_pFont) / 5);
}

void CJDropDown::StartArrowAndWidth(int32_t widthUnits)
{
    // A null display marks a window still being put together: SetRect and BringToFront test for
    // it, and Assemble fills it in.
    m_pDisplay = nullptr;
    m_pPopup = nullptr;
    m_ClickOpens = false;
    m_EnterConfirms = false;
    m_KeysComeBackToIt = false;
    // A font height of 16 gives a unit of 3, so 40 units make 120 pixels. With an arrow 18 wide,
    // DisplayWidthUnits then leaves (120 - 18) / 3 = 34 units.
    m_Width = widthUnits * (GetFontHeight(m_pFont) / 5);
    SetSpacing(0);
    SetTabStop(true);
    SetAlwaysOutlined(true);
    m_pArrowButton = CreateArrowButton(this);
}

int32_t CJDropDown::DisplayWidthUnits() const
{
    return (m_Width - m_pArrowButton->GetWidth()) / GetDisplayUnit();
}

void CJDropDown::Assemble(CJListBox* display)
{
    m_pDisplay = display;
    display->SetTabStop(false);
    display->SetAlwaysOutlined(false);
    display->SetTypingCaret(true);
    display->SetSingleRowDisplay(true);
    display->SetHeadingsSelectable(false);
    display->SetVisibleRows(1);
    AddChild(display, 0);
    AddChild(m_pArrowButton, place::RIGHT_OF_ANCHOR, display, -1, 0);
    int32_t unit = GetFontHeight(m_pFont) / 5;
    display->SetWidth(std::min(display->GetWidestText(), display->GetMaximumWidth()) + 2 * unit + 3);
    // Placed again because the width just set moves the display's right edge.
    m_pArrowButton->Place(place::RIGHT_OF_ANCHOR, display, -1, 0, 0);
    // As high as the one row shown: the arrow takes that height, and the
    // popup opens right under the row.
    SetSize(m_pArrowButton->GetRect().right, display->GetHeight());
    BringToFront(display);
}

CJButton* CJDropDown::CreateArrowButton(CJWindow* parent)
{
    CJButton* arrow = new CJButton(parent, CString(DOWN_TRIANGLE));
    arrow->SetTabStop(false);
    arrow->SetAlwaysOutlined(false);
    return arrow;
}

void CJDropDown::SetRect(const CRect& rect)
{
    CJWindow::SetRect(rect);
    if (m_pDisplay == nullptr)
        return;
    int32_t arrowWidth = m_pArrowButton->GetWidth();
    int32_t width = GetWidth();
    int32_t unit = GetFontHeight(m_pFont) / 5;
    // The display is one pixel wider than the space beside the arrow: a width of 120 and an arrow
    // of 18 give it 103 pixels, while the arrow starts at 102. At 4 pixels or less it keeps its
    // old width.
    int32_t displayWidth = width - arrowWidth + 1;
    CRect display = m_pDisplay->GetRect();
    if (displayWidth > 4)
        display.right = display.left + displayWidth;
    display.bottom = display.top + m_pDisplay->GetRowHeight() + 2 * unit + 2;
    m_pDisplay->SetRect(display);
    m_pArrowButton->SetRect(CRect{width - arrowWidth, 0, width, GetHeight()});
}

int32_t CJDropDown::GetSelectedId() const
{
    return m_pDisplay->GetSelectedId();
}

void CJDropDown::GetSelectedText(CString& out)
{
    m_pDisplay->GetSelectedText(out);
}

void CJDropDown::SetText(const CString& text)
{
    m_pDisplay->SetText(text);
}

const CString& CJDropDown::GetText() const
{
    return m_pDisplay->GetText();
}

void CJDropDown::BringToFront(CJWindow* child)
{
    CJWindow::BringToFront(m_pDisplay != nullptr ? m_pDisplay : child);
}

bool CJDropDown::TakeKeysFromLabel()
{
    if (m_pParent == nullptr)
        return false;
    m_pParent->BringToFront(this);
    return true;
}

void CJDropDown::SetSourceWithOwner(VirtualArray* list, CListFilter* filter)
{
    m_pDisplay->SetSourceWithOwner(list, filter);
    if (m_pPopup != nullptr)
        m_pPopup->SetSourceWithOwner(list, filter);
}

CTreeSource* CJDropDown::GetSource() const
{
    return m_pDisplay->GetSource();
}

// Moves the display alone; an open popup stays on its own row.
void CJDropDown::SelectItem(int32_t id, bool silent)
{
    m_pDisplay->SelectId(id, silent);
}

void CJDropDown::Refresh()
{
    m_pDisplay->SetSource(m_pDisplay->GetSource(), m_pDisplay->GetFilter(), false);
}

void CJDropDown::SetSorted(bool sorted)
{
    m_pDisplay->SetSorted(sorted);
    if (m_pPopup != nullptr)
        m_pPopup->SetSorted(sorted);
}

void CJDropDown::OpenPopup()
{
    if (m_pPopup != nullptr || GetRootWindow() == nullptr || m_pDisplay->GetSource() == nullptr)
        return;
    // Read before the popup is made, since the popup takes the keys.
    m_KeysComeBackToIt = IsFocused();
    CJPopupList* popup = new CJPopupList(this);
    // Stored before the popup is filled, so that OnCommand can tell a command from it as browsing.
    m_pPopup = popup;
    popup->SetSorted(m_pDisplay->IsSorted());
    popup->SetSource(m_pDisplay->GetSource(), m_pDisplay->GetFilter(), false);
    popup->SelectId(m_pDisplay->GetSelectedId(), true);
    popup->CentreSelection();
}

void CJDropDown::ClosePopup()
{
    CJPopupList* popup = m_pPopup;
    if (popup == nullptr)
        return;
    // Both links are cut before Destroy, so a call back during the teardown finds no popup here
    // and a second ClosePopup returns at once.
    m_pPopup = nullptr;
    popup->ForgetOwner();
    popup->Destroy();
}

void CJDropDown::BringOwnerToFront()
{
    if (m_pParent != nullptr)
        m_pParent->BringToFront(this);
}

void CJDropDown::FinishPopup(bool confirm)
{
    // The popup's row has to be read first, as ClosePopup destroys the popup.
    const bool taken = confirm && m_pPopup != nullptr && m_pPopup->StandsOnChoice();
    const int32_t chosen = taken ? m_pPopup->GetSelectedId() : -1;
    ClosePopup();
    if (m_KeysComeBackToIt)
        BringOwnerToFront();
    if (!taken)
        return;
    // Not silent, so that a changed choice is reported before code 0 goes out.
    m_pDisplay->SelectId(chosen, false);
    SendCommand(0);
}

bool CJDropDown::MouseDown(int32_t button, CPoint point)
{
    if (button == DROP_DOWN_BUTTON && m_ClickOpens && RectContains(m_pDisplay->GetVisibleRect(), point))
    {
        OpenPopup();
        return true;
    }
    return CJWindow::MouseDown(button, point);
}

bool CJDropDown::MouseUp(int32_t button, CPoint point)
{
    bool handled = CJWindow::MouseUp(button, point);
    // The arrow opens the list from here, on release, since OnCommand drops what the arrow sends.
    if (m_pArrowButton->TakeClicked() && RectContains(m_VisibleRect, point))
        OpenPopup();
    return handled;
}

bool CJDropDown::KeyDown(int32_t key)
{
    // With the list open, an Enter that reaches the drop-down itself closes it without taking the
    // popup's row; other keys go to the base.
    if (m_pPopup != nullptr)
    {
        if (key != KEY_ENTER)
            return CJWindow::KeyDown(key);
        ClosePopup();
        CJWindow::BringToFront(m_pDisplay);
        return true;
    }
    switch (key)
    {
    case KEY_UP:
    case KEY_DOWN:
    case KEY_HOME:
    case KEY_END:
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
        OpenPopup();
        // The key that opened the list also moves in it. OpenPopup may have refused, as it does
        // without a source, so the pointer is tested again and the key then counts as unhandled.
        return m_pPopup != nullptr && m_pPopup->KeyDown(key);
    case KEY_F4:
        OpenPopup();
        return true;
    case KEY_ENTER:
        if (!m_EnterConfirms)
            break;
        SendCommand(0);
        return true;
    default:
        break;
    }
    return CJWindow::KeyDown(key);
}

void CJDropDown::OnCommand(CJWindow* source, int32_t code)
{
    if (source == m_pArrowButton)
        return;
    if (source != nullptr && source == m_pPopup)
    {
        // The popup's own moves are browsing; a double click takes its row.
        if (code == 0)
            FinishPopup(true);
        return;
    }
    // Codes from the display pass on to the parent unchanged.
    SendCommand(code);
}

CJDropDownList::CJDropDownList(CJWindow* parent, VirtualArray* list, int32_t widthUnits, CListFilter* filter)
    : CJDropDown(parent, list, widthUnits, filter)
{
    // Both settings follow the base constructor because it sets them the other way.
    m_ClickOpens = true;
    m_pDisplay->SetTypingCaret(false);
}

CJDropDownList::CJDropDownList(CJWindow* parent, CTreeSource* source, int32_t widthUnits, CListFilter* filter)
    : CJDropDown(parent, source, widthUnits, filter)
{
    m_ClickOpens = true;
    m_pDisplay->SetTypingCaret(false);
}

#include "engine/ui/controls/tab_control.h"

#include <algorithm>

#include "engine/graphics/fonts/font.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/window_font.h"

namespace {
// Pages stand under the tab row, placed in pixels.

// What the keys reach a tab by. The control paints the tab; the button
// only stands over it, so that it is walked to, framed and pressed as any
// button is, and the page switch sounds as a tab's.
class CTabButton : public CJButton
{
public:
    explicit CTabButton(CJWindow* parent)
        : CJButton(parent)
    {
        // The tab's own edges stand for the button's.
        SetAlwaysOutlined(false);
    }

    void Draw(CFrameInterface&) override {}
    void PlayClickSound() override {}
};
} // namespace

CJTabControl::CJTabControl(CJWindow* parent)
    : CJWindow(parent, "~CJTabControl")
    , m_TabsShown(true)
    , m_TabRowHeight(0)
    , m_CurrentPage(-1)
    , m_Overlap(0)
{
    m_TabRowHeight = ComputeTabRowHeight();
    SetMargin(0);
    SetTabStop(true);
}

CJTabControl::~CJTabControl() = default;

int32_t CJTabControl::ComputeTabRowHeight() const
{
    return m_TabsShown ? GetFontHeight(m_pFont) + 2 * m_BevelWidth + 2 : 0;
}

CJWindow* CJTabControl::GetPage(int32_t index) const
{
    return IsPageIndex(index) ? m_Pages[static_cast<uint32_t>(index)] : nullptr;
}

int32_t CJTabControl::IndexOfPage(const CJWindow* page) const
{
    for (uint32_t i = 0; i < m_Pages.GetCount(); ++i)
    {
        if (m_Pages[i] == page)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t CJTabControl::AddPage(CJWindow* page)
{
    const int32_t previous = m_CurrentPage;
    const int32_t index = static_cast<int32_t>(m_Pages.Add(page));
    AddChild(page, place::AT, nullptr, 0, m_TabRowHeight, PLACE_GAPS_IN_PIXELS);
    if (m_PagesShownUnchosen)
        page->KeepKeysFromChildren();
    if (CJWindow* hidden = GetPage(previous))
        hidden->Show(false, false);
    m_CurrentPage = index;
    if (m_pTabRow == nullptr && m_TabsWalkedByKeys)
    {
        m_pTabRow = new CJWindow(this);
        AddChild(m_pTabRow, 0, nullptr, 0, 0, PLACE_NO_GROWTH);
    }
    // A page that went left its button, hidden, for the next.
    if (m_pTabRow != nullptr && m_TabButtons.size() < m_Pages.GetCount())
    {
        CJWindow* tab = new CTabButton(m_pTabRow);
        m_pTabRow->AddChild(tab, 0, nullptr, 0, 0, PLACE_NO_GROWTH);
        m_TabButtons.push_back(tab);
    }
    LayoutTabs();
    int32_t widest = 0;
    for (CJWindow* each : m_Pages)
        widest = std::max(widest, each->GetWidth());
    for (CJWindow* each : m_Pages)
        each->SetWidth(widest);
    return index;
}

CJWindow* CJTabControl::GetTabButton(int32_t index) const
{
    return IsPageIndex(index) && index < static_cast<int32_t>(m_TabButtons.size())
               ? m_TabButtons[static_cast<size_t>(index)]
               : nullptr;
}

void CJTabControl::SelectPage(int32_t index)
{
    ChangePage(index, true);
}

void CJTabControl::ChangePage(int32_t index, bool quiet)
{
    if (index == m_CurrentPage || !IsPageIndex(index))
        return;
    if (!quiet)
        PlayToolkitSound(BUTTON_SWITCH_SOUND);
    CJWindow* shown = GetPage(index);
    shown->Show(true, false);
    // Shown from its tab, the page comes up behind the keys on the tabs.
    if (m_pFrontChild != m_pTabRow)
        BringToFront(shown);
    if (m_PagesShownUnchosen)
        shown->KeepKeysFromChildren();
    if (CJWindow* hidden = GetPage(m_CurrentPage))
        hidden->Show(false, false);
    m_CurrentPage = index;
}

void CJTabControl::SelectPageWindow(CJWindow* page)
{
    const int32_t index = IndexOfPage(page);
    if (index != -1)
        SelectPage(index);
}

CJWindow* CJTabControl::FindPage(const CString& caption) const
{
    return FindChildByText(caption);
}

void CJTabControl::FitToPages()
{
    for (CJWindow* page : m_Pages)
        GrowToContain(page, DEFAULT_GAP);
}

void CJTabControl::SetTabsShown(bool shown)
{
    m_TabsShown = shown;
    m_TabRowHeight = ComputeTabRowHeight();
    for (CJWindow* page : m_Pages)
        page->MoveTo(0, m_TabRowHeight);
    LayoutTabs();
    SizePages();
}

void CJTabControl::LayoutTabs()
{
    LayOutTabRects();
    PlaceTabButtons();
}

void CJTabControl::LayOutTabRects()
{
    m_Overlap = 0;
    m_TabRects.RemoveAll();
    if (!m_TabsShown)
        return;
    int32_t x = 0;
    for (CJWindow* page : m_Pages)
    {
        const int32_t width = GetFontTextWidth(m_pFont, page->GetText()) + 2 * m_BevelWidth + 2;
        m_TabRects.Add(CRect{x, 0, x + width, m_TabRowHeight});
        x += width;
    }
    const int32_t count = GetPageCount();
    const int32_t total = x;
    const int32_t width = GetWidth();
    if (width <= 0 || total <= width || count < 2)
        return;
    const int64_t excess = total - width;
    m_Overlap = static_cast<int32_t>(excess / (count - 1));
    for (int32_t i = 1; i < count; ++i)
    {
        const int32_t shift = static_cast<int32_t>(excess * i / (count - 1));
        CRect& tab = m_TabRects[static_cast<uint32_t>(i)];
        tab.left -= shift;
        tab.right -= shift;
    }
}

void CJTabControl::PlaceTabButtons()
{
    if (m_pTabRow == nullptr)
        return;
    // As far as the tabs reach: a press beside them is the control's.
    const uint32_t tabs = m_TabRects.GetCount();
    m_pTabRow->SetRect(CRect{0, 0, tabs > 0 ? m_TabRects[tabs - 1].right : 0, m_TabRowHeight});
    if (m_pTabRow->IsVisible() != m_TabsShown)
        m_pTabRow->Show(m_TabsShown, false);
    // A pixel inside its tab: the frame drawn around the button is the
    // tab's edge.
    for (size_t i = 0; i < m_TabButtons.size(); i++)
    {
        const bool shown = i < m_TabRects.GetCount();
        if (m_TabButtons[i]->IsVisible() != shown)
            m_TabButtons[i]->Show(shown, false);
        if (!shown)
            continue;
        const CRect& tab = m_TabRects[static_cast<uint32_t>(i)];
        m_TabButtons[i]->SetRect(CRect{tab.left + 1, tab.top + 1, tab.right - 1, tab.bottom - 1});
    }
}

void CJTabControl::SetRect(const CRect& rect)
{
    CJWindow::SetRect(rect);
    if (m_Pages.GetCount() == 0)
        return;
    LayoutTabs();
    SizePages();
}

namespace {
// How far right and how far down the page's rows reach: its controls, not
// its scroll bars.
CPoint RowsReach(const CJWindow& page)
{
    CPoint reach{0, 0};
    for (const CJWindow* child = page.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (dynamic_cast<const CJScrollBar*>(child) == nullptr)
        {
            reach.x = std::max(reach.x, child->GetRect().right);
            reach.y = std::max(reach.y, child->GetRect().bottom);
        }
    return reach;
}
} // namespace

void CJTabControl::SizePages()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight() - m_TabRowHeight;
    for (CJWindow* page : m_Pages)
    {
        // A page given less room than its rows (its window narrowed or
        // shortened, kept on the screen) scrolls to them, the last row
        // clear of the bottom edge by the page's margin, rather than cut
        // off what lies past its edges.
        const CPoint rows = RowsReach(*page);
        const int32_t rowsHeight = rows.y + page->GetMargin();
        if (rows.x > width || rowsHeight > height)
        {
            page->SetContentSize(rows.x, rowsHeight);
            page->EnableScrollBars(true);
        }
        page->SetSize(width, height);
    }
}

void CJTabControl::RemoveChild(CJWindow* child)
{
    CJWindow::RemoveChild(child);
    if (child == m_pTabRow)
    {
        m_pTabRow = nullptr;
        m_TabButtons.clear();
        return;
    }
    const int32_t index = IndexOfPage(child);
    if (index == -1)
        return;
    m_Pages.RemoveAt(static_cast<uint32_t>(index));
    if (index < m_CurrentPage)
        --m_CurrentPage;
    else if (index == m_CurrentPage)
    {
        // The first remaining page takes the place of the one that went,
        // without the switch sound: nobody asked for a switch.
        m_CurrentPage = m_Pages.GetCount() == 0 ? -1 : 0;
        if (CJWindow* shown = GetPage(m_CurrentPage))
            shown->Show(true, false);
    }
    LayoutTabs();
}

bool CJTabControl::MouseDown(int32_t button, CPoint point)
{
    if (!m_TabsShown || button != 0)
        return CJWindow::MouseDown(button, point);
    const CPoint local = ToContent(point);
    if (local.y >= m_TabRowHeight)
        return CJWindow::MouseDown(button, point);
    for (int32_t i = static_cast<int32_t>(m_TabRects.GetCount()) - 1; i >= 0; --i)
    {
        if (RectContains(m_TabRects[static_cast<uint32_t>(i)], local))
        {
            ChangePage(i, false);
            // The tab clicked has the keys, as a button clicked has.
            if (CJWindow* tab = GetTabButton(i); tab != nullptr && !m_PagesShownUnchosen)
                tab->TakeFocusBelow(this);
            break;
        }
    }
    return true;
}

bool CJTabControl::KeyDown(int32_t key)
{
    const int32_t count = GetPageCount();
    if (!m_TabsShown || key != KEY_TAB || !IsCtrlHeld() || count == 0)
        return CJWindow::KeyDown(key);
    const int32_t step = IsShiftHeld() ? count - 1 : 1;
    ChangePage((m_CurrentPage + step) % count, false);
    return true;
}

void CJTabControl::OnCommand(CJWindow* source, int32_t code)
{
    const auto tab = std::find(m_TabButtons.begin(), m_TabButtons.end(), source);
    if (code == 0 && tab != m_TabButtons.end())
    {
        ChangePage(static_cast<int32_t>(tab - m_TabButtons.begin()), false);
        return;
    }
    CJWindow::OnCommand(source, code);
}

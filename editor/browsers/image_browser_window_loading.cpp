// The image browser's placeholders: which one loads next, how a load
// replaces its cell, and how long the next one waits.
//
// A loaded picture is seldom the placeholder's size, and its size is known
// only once it has loaded (a sequence's bounds are its frames'): the grid
// lays its cells out again for it, and every cell after it moves. So the
// loaded pictures wait while Auto Load still has placeholders to load and
// while the pointer is over the grid, then take their cells together: the
// cells stand still while a person aims at them, and once loading is done
// the grid is laid out as if every picture had been there from the start.

#include <algorithm>

#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/platform/system/tick_counter.h"

namespace {
// Twice a load's time from here on waits the longest delay.
constexpr uint32_t kLoadDelayCutOffMs = 10002;
} // namespace

void CImageBrowserWindow::MakeLoadDue(uint32_t delayMs)
{
    m_LoadDue = GetTickCount() + delayMs;
    if (m_LoadDue == 0)
        m_LoadDue = 1;
}

bool CImageBrowserWindow::HasPlaceholder() const
{
    return std::any_of(m_Items.begin(), m_Items.end(),
                       [](const CImageBrowserItem* item) { return item->IsUnloaded(); });
}

int32_t CImageBrowserWindow::NextPlaceholder() const
{
    const CImageBrowserItem* selected = GetSelectedCell();
    if (selected != nullptr && selected->IsUnloaded())
        return m_Selected;
    if (m_Hovered >= 0 && static_cast<size_t>(m_Hovered) < m_Items.size() &&
        m_Items[static_cast<size_t>(m_Hovered)]->IsUnloaded())
        return m_Hovered;
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i]->IsUnloaded())
            return static_cast<int32_t>(i);
    return -1;
}

void CImageBrowserWindow::LoadCell(int32_t cell)
{
    if (cell < 0 || static_cast<size_t>(cell) >= m_Items.size() || !m_Items[static_cast<size_t>(cell)]->IsUnloaded())
        return;
    CImageBrowserItem* slot = m_Items[static_cast<size_t>(cell)];
    const int32_t itemIndex = slot->GetItemIndex();
    // Loading may end the program on a broken file: the round being edited
    // is written first, so that nothing edited is lost.
    SaveEditedRound();
    const uint32_t start = GetTickCount();
    if (m_pList->HoldsObjects())
        m_pList->GetItem(static_cast<uint32_t>(itemIndex));
    slot->m_pLoaded = new CImageBrowserItem(MakeThumbnail(itemIndex), false, slot->m_Label, m_pLabelFont, -1);
    ShowLoadedPicturesWhenStill();
    const uint32_t twice = 2 * (GetTickCount() - start);
    MakeLoadDue(twice >= kLoadDelayCutOffMs ? kLongestLoadDelayMs : twice);
}

void CImageBrowserWindow::ShowLoadedPictures()
{
    for (CImageBrowserItem*& item : m_Items)
    {
        if (item->m_pLoaded == nullptr)
            continue;
        CImageBrowserItem* loaded = item->m_pLoaded;
        item->m_pLoaded = nullptr;
        delete item;
        item = loaded;
        m_LayoutDirty = true;
    }
}

void CImageBrowserWindow::ShowLoadedPicturesWhenStill()
{
    if (!IsPointerOverGrid() && !(m_AutoLoad && HasPlaceholder()))
        ShowLoadedPictures();
}

bool CImageBrowserWindow::IsPointerOverGrid() const
{
    return IsVisible() && RectContains(m_VisibleRect, GetMouseState().GetPosition());
}

void CImageBrowserWindow::LoadEveryPlaceholder()
{
    for (size_t i = 0; i < m_Items.size(); ++i)
        LoadCell(static_cast<int32_t>(i));
}

void CImageBrowserWindow::SetAutoLoad(bool autoLoad)
{
    m_AutoLoad = autoLoad;
    if (!autoLoad)
        m_LoadDue = 0;
    else if (HasPlaceholder())
        MakeLoadDue(0);
}

void CImageBrowserWindow::Update(float step)
{
    if (m_LoadDue != 0 && !IsTickAfter(m_LoadDue, GetTickCount()))
    {
        m_LoadDue = 0;
        if (m_AutoLoad)
            LoadCell(NextPlaceholder());
    }
    ShowLoadedPicturesWhenStill();
    for (CImageBrowserItem* item : m_Items)
        item->m_pReference->Update(step);
    Layout();
    CJWindow::Update(step);
}

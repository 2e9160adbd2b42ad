// The list's keys: tree keys, moving keys that skip disabled rows, and
// type-to-search. A search grows with each key typed within two seconds of
// the last; it looks for a leaf row starting with the text, then one
// containing it, then any row containing it, then an item of the whole
// list, whose folders open to show it. Only an item that gets a row counts
// as found: a filtered or hidden item would leave nothing selected. While
// the selection is held from keys, the keys that would move it are taken
// and do nothing.

#include <algorithm>

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/tree_source.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/strings/text_characters.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/controls/list_box.h"

namespace {
constexpr uint32_t SEARCH_TIMEOUT_MS = 2000;
// Longer than a keyboard waits before it repeats a held key, so that a key
// held on keeps the hold; short enough that a person who has read what the
// list shows and types finds the list answering.
constexpr uint32_t KEY_HOLD_QUIET_MS = 1000;
constexpr int32_t KEY_PLUS = '+';
constexpr int32_t KEY_STAR = '*';
constexpr int32_t KEY_MINUS = '-';
constexpr int32_t KEY_SLASH = '/';
constexpr int32_t KEY_DEL = 127;

// A typed letter of any script searches; DEL, typed by no key that types,
// does not.
bool IsSearchLetter(int32_t key)
{
    return IsTypedCharacter(key) && key != KEY_DEL;
}

// The keys that move the selection a row or a page at a time, or to an end.
bool IsMoveKey(int32_t key)
{
    switch (key)
    {
    case KEY_HOME:
    case KEY_UP:
    case KEY_DOWN:
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
    case KEY_END:
        return true;
    default:
        return false;
    }
}
} // namespace

bool CJListBox::KeyDown(int32_t key)
{
    if (CJWindow::KeyDown(key))
        return true;
    if (m_pSource == nullptr)
        return false;
    if (HoldsKeys())
        return MovesSelection(key);
    if (m_TreeMode && TreeKey(key))
        return true;
    if (IsMoveKey(key))
        return MoveKey(key);
    switch (key)
    {
    case KEY_TAB:
        return FindNext();
    case KEY_SLASH:
        ExtendSearchToSlash();
        break;
    default:
        break;
    }
    return TypeToSearch(key);
}

void CJListBox::HoldSelectionFromKeys()
{
    ClearSearch();
    m_HoldingKeys = true;
    m_LastHeldKeyTime = GetTickCount();
}

bool CJListBox::HoldsKeys()
{
    if (!m_HoldingKeys)
        return false;
    const uint32_t now = GetTickCount();
    if (now - m_LastHeldKeyTime >= KEY_HOLD_QUIET_MS)
    {
        m_HoldingKeys = false;
        return false;
    }
    m_LastHeldKeyTime = now;
    return true;
}

bool CJListBox::MovesSelection(int32_t key) const
{
    if (IsMoveKey(key))
        return true;
    if (key == KEY_LEFT || key == KEY_RIGHT)
        return m_TreeMode;
    return IsSearchLetter(key);
}

bool CJListBox::TreeKey(int32_t key)
{
    switch (key)
    {
    case KEY_LEFT:
        if (m_Selection >= 0)
        {
            const CListRow& row = m_Rows[static_cast<size_t>(m_Selection)];
            if (row.m_Expanded)
                Collapse(m_Selection);
            else if (row.m_ParentId != m_pSource->GetRoot())
                SelectId(row.m_ParentId, false);
        }
        return true;
    case KEY_RIGHT:
    case KEY_PLUS:
        Expand(m_Selection);
        return true;
    case KEY_STAR:
        ExpandAll();
        return true;
    case KEY_MINUS:
        Collapse(m_Selection);
        return true;
    case KEY_SLASH:
        CollapseAll();
        return true;
    default:
        return false;
    }
}

void CJListBox::ExpandAll()
{
    for (int32_t row = 0; row < GetRowCount(); ++row)
        Expand(row);
}

void CJListBox::CollapseAll()
{
    for (int32_t row = 0; row < GetRowCount(); ++row)
        Collapse(row);
}

int32_t CJListBox::ScanEnabled(int32_t start, int32_t step) const
{
    for (int32_t row = start; row >= 0 && row < GetRowCount(); row += step)
        if (IsRowEnabled(row))
            return row;
    return -1;
}

bool CJListBox::MoveKey(int32_t key)
{
    ClearSearch();
    int32_t count = GetRowCount();
    int32_t page = static_cast<int32_t>(m_VisibleRows);
    int32_t target;
    switch (key)
    {
    case KEY_HOME:
        target = ScanEnabled(0, 1);
        break;
    case KEY_UP:
        if (m_Selection == 0)
            return true;
        target = m_Selection < 0 ? ScanEnabled(0, 1) : ScanEnabled(m_Selection - 1, -1);
        break;
    case KEY_DOWN:
        if (m_Selection >= 0 && m_Selection == count - 1)
            return true;
        target = m_Selection < 0 ? ScanEnabled(0, 1) : ScanEnabled(m_Selection + 1, 1);
        break;
    case KEY_PAGE_UP:
        target = m_Selection < page ? ScanEnabled(0, 1) : ScanEnabled(m_Selection - page, 1);
        break;
    case KEY_PAGE_DOWN:
        if (m_Selection < 0)
            target = ScanEnabled(0, 1);
        else if (m_Selection + page >= count)
            target = ScanEnabled(count - 1, -1);
        else
            target = ScanEnabled(m_Selection + page, -1);
        break;
    default:
        target = ScanEnabled(count - 1, -1);
        break;
    }
    // No row to move to that way: the selection stays where it is.
    if (target >= 0)
        Select(target, false);
    return true;
}

void CJListBox::ClearSearch()
{
    m_SearchText.Empty();
    m_MatchOffset = 0;
    m_LastSearchTime = 0;
}

void CJListBox::ExtendSearchToSlash()
{
    if (m_Selection < 0)
        return;
    CString text;
    GetRowText(text, m_Selection);
    if (m_SearchText.GetLength() >= text.GetLength())
        return;
    int32_t slash = text.FindChar(u'/', m_SearchText.GetLength(), true);
    if (slash < 0)
        return;
    text.Left(m_SearchText, static_cast<uint32_t>(slash));
    m_LastSearchTime = GetTickCount();
}

void CJListBox::DropLastSearchLetter()
{
    uint32_t length = m_SearchText.GetLength();
    const bool pairEnds = length >= 2 && IsLowSurrogate(m_SearchText.GetAt(length - 1)) &&
                          IsHighSurrogate(m_SearchText.GetAt(length - 2));
    m_SearchText.Delete(length - (pairEnds ? 2 : 1), pairEnds ? 2 : 1);
}

bool CJListBox::TypeToSearch(int32_t key)
{
    if (!IsSearchLetter(key) && key != KEY_BACKSPACE)
    {
        ClearSearch();
        return false;
    }
    uint32_t now = GetTickCount();
    if (now - m_LastSearchTime > SEARCH_TIMEOUT_MS)
        ClearSearch();
    m_LastSearchTime = now;
    bool wasEmpty = m_SearchText.IsEmpty();
    if (key == KEY_BACKSPACE)
    {
        if (wasEmpty)
            return false;
        DropLastSearchLetter();
    }
    else
    {
        // The letter typed, whatever its script; one beyond 16 bits as its
        // two units.
        m_SearchText += CodePointText(static_cast<uint32_t>(key));
    }
    if (SearchRows(true, true) || SearchRows(false, true) || SearchRows(false, false) || SearchList(0))
        return true;
    if (!wasEmpty && key != KEY_BACKSPACE)
    {
        DropLastSearchLetter();
        if (m_ErrorBeep)
            PlayRefusalSound();
    }
    return true;
}

bool CJListBox::SearchRows(bool prefix, bool leavesOnly)
{
    CString text;
    for (int32_t row = 0; row < GetRowCount(); ++row)
    {
        if (leavesOnly && m_Rows[static_cast<size_t>(row)].m_HasChildren)
            continue;
        GetRowText(text, row);
        int32_t offset = prefix ? (text.CompareNoCaseN(m_SearchText, m_SearchText.GetLength()) == 0 ? 0 : -1)
                                : text.FindNoCase(m_SearchText);
        if (offset >= 0 && IsRowEnabled(row))
        {
            Select(row, false);
            m_MatchOffset = offset;
            return true;
        }
    }
    return false;
}

bool CJListBox::SelectFound(int32_t id, int32_t offset)
{
    if (!m_pSource->IsShown(id) || !m_pSource->IsEnabled(id))
        return false;
    SelectId(id, false);
    if (m_SelectedId != id)
        return false;
    m_MatchOffset = offset;
    return true;
}

bool CJListBox::SearchList(uint32_t start)
{
    VirtualArray* list = m_pSource->GetList();
    if (list == nullptr || m_SearchText.IsEmpty())
        return false;
    uint32_t count = list->GetCount();
    for (uint32_t pass = 0; pass < (start != 0 ? 2u : 1u); ++pass)
    {
        uint32_t from = pass == 0 ? start : 0;
        uint32_t to = pass == 0 ? count : std::min(start, count);
        for (uint32_t index = from; index < to; ++index)
        {
            // The typed text is matched against the name as the rows show it.
            const int32_t match = TextOfFileName(list->GetName(index).FilePart()).FindNoCase(m_SearchText);
            if (match >= 0 && SelectFound(static_cast<int32_t>(index), match))
                return true;
        }
    }
    return false;
}

bool CJListBox::FindNext()
{
    if (m_SearchText.IsEmpty())
        return false;
    uint32_t start = m_SelectedId >= 0 ? static_cast<uint32_t>(m_SelectedId) + 1 : 0;
    SearchList(start);
    m_LastSearchTime = GetTickCount();
    return true;
}

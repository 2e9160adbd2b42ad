// Column widths kept in the editor settings file beside the placement of
// the dialog that owns the header.

#include "engine/core/settings/settings.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/tree/toolkit_state.h"

namespace {
// A stored width outside this range was edited by hand or damaged: the
// column keeps the width it has.
constexpr int32_t NARROWEST_STORED = 4;
constexpr int32_t WIDEST_STORED = 10000;

CString WidthKey(const CString& title)
{
    CString key;
    key.Format("%s Column Width", title.GetText());
    return key;
}
} // namespace

void CJHeader::SaveColumnWidths() const
{
    const char* file = GetEditorSettingsFileName();
    if (file == nullptr || m_pParent == nullptr || !m_pParent->HasPlacementName())
        return;
    CString section = m_pParent->GetPlacementName();
    for (const CColumn& column : m_Columns)
        WriteSettingInt(file, section.GetText(), WidthKey(column.m_Text).GetText(), column.m_Width);
}

void CJHeader::LoadColumnWidths()
{
    const char* file = GetEditorSettingsFileName();
    if (file == nullptr || m_pParent == nullptr || !m_pParent->HasPlacementName())
        return;
    CString section = m_pParent->GetPlacementName();
    for (CColumn& column : m_Columns)
    {
        // Text that is no number reads as 0, which the range refuses.
        int32_t stored = ReadSettingInt(file, section.GetText(), WidthKey(column.m_Text).GetText(), column.m_Width);
        if (stored >= NARROWEST_STORED && stored <= WIDEST_STORED)
            column.m_Width = stored;
    }
    RecomputeOffsets();
}

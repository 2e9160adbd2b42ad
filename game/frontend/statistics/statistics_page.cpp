#include "game/frontend/statistics/statistics_page.h"

#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

CStatisticsPage::CStatisticsPage(CJWindow* parent, const CString& name)
    : CJPanel(parent, name)
{
}

void CStatisticsPage::BuildList()
{
    m_pHeader = new CJHeader(this);
    m_pHeader->SetWidth(kListWidth);
    AddChild(m_pHeader, place::TOP_LEFT);
    SetUpColumns();
    FillRows();
    // The rows come once the header is bound, so that they are sorted by
    // its column from the first: rows with equal cells keep the entries'
    // order, where a first sort by the whole row's text would leave them
    // in the order of the players' names.
    m_pListBox = new CJListBox(this, static_cast<VirtualArray*>(nullptr), nullptr, 0, true);
    PrepareListBox(*m_pListBox);
    m_pListBox->SetHeader(m_pHeader);
    m_pListBox->SetSourceWithOwner(&m_Rows, nullptr);
    m_pListBox->SetWidth(kListWidth);
    m_pListBox->SetHeight(kListHeight);
    AddChild(m_pListBox, place::BELOW_PREVIOUS, nullptr, 0, 1);
}

void CStatisticsPage::AddMessageUnderList(const CString& message)
{
    CJStaticText* text = new CJStaticText(this, message);
    text->SetWrap(m_pListBox->GetWidth(), -1);
    text->SetWidth(m_pListBox->GetWidth());
    m_pListBox->SetHeight(m_pListBox->GetHeight() - text->GetHeight() - GetSpacing());
    AddChild(text, place::BELOW_ANCHOR, m_pListBox);
}

void CStatisticsPage::RebuildRows()
{
    m_Rows.RemoveAll();
    FillRows();
    m_pListBox->SetSourceWithOwner(&m_Rows, nullptr);
}

int32_t CStatisticsPage::GetSelectedPlayer()
{
    const int32_t entry = m_pListBox != nullptr ? m_pListBox->GetSelectedId() : -1;
    if (entry < 0 || static_cast<uint32_t>(entry) >= m_Rows.GetCount())
        return -1;
    return m_Rows.GetEntry(static_cast<uint32_t>(entry)).value;
}

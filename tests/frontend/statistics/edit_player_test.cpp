#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/records/stats.h"
#include "tests/support/player_flow_fixture.h"

namespace {

// The statistics window from a menu over the players "A", "Bob" and the
// guest, with the pictures the details dialog shows.
class EditPlayerTest : public PlayerFlowTest
{
protected:
    void SetUp() override
    {
        PlayerFlowTest::SetUp();
        CPlayerStats* bob = new CPlayerStats;
        bob->m_Name = "Bob";
        GetStats().AddPlayer(bob);
        m_pWindow = new CStatisticsWindow(&m_pTree->Root(), -1, nullptr, nullptr);
        m_pTree->Root().AddChildFront(m_pWindow, 6);
        m_pTree->UpdateTree();
    }

    // Selects the row showing the name first.
    void SelectRow(const std::string& name)
    {
        CJListBox& list = *m_pWindow->GetPlayersPage()->GetListBox();
        for (int32_t row = 0; row < list.GetRowCount(); row++)
        {
            CString text;
            list.GetRowText(text, row);
            if (std::string(text.GetText()).rfind(name + "\t", 0) == 0)
                list.Select(row, true);
        }
    }

    CStatisticsWindow* m_pWindow = nullptr;
};

} // namespace

// "Edit Player" opens the chosen player's details titled "Edit Player",
// modal and centred on the statistics window, which stays beneath them.
TEST_F(EditPlayerTest, EditOpensThePlayersDetailsCentredOverTheWindow)
{
    CPlayersPage& page = *m_pWindow->GetPlayersPage();
    CPlayerStats* bob = nullptr;
    for (uint32_t i = 0; i < GetStats().GetPlayerCount(); i++)
    {
        if (std::string(GetStats().GetPlayer(i)->m_Name.GetText()) == "Bob")
            bob = GetStats().GetPlayer(i);
    }
    ASSERT_NE(bob, nullptr);
    SelectRow("Bob");
    Fire(page.GetEditButton());
    CPlayerDetailsDialog* details = dynamic_cast<CPlayerDetailsDialog*>(m_pWindow->GetFrontChild());
    ASSERT_NE(details, nullptr);
    EXPECT_STREQ(details->GetText().GetText(), "Edit Player");
    EXPECT_TRUE(details->IsModal());
    EXPECT_EQ(details->GetPlayer(), bob);
    EXPECT_STREQ(details->GetNameBox()->GetText().GetText(), "Bob");
    const CRect& rect = details->GetRect();
    EXPECT_EQ(rect.left, (m_pWindow->GetWidth() - details->GetWidth()) / 2);
    EXPECT_EQ(rect.top, (m_pWindow->GetHeight() - details->GetHeight()) / 2);
    EXPECT_EQ(Front(), m_pWindow);
    EXPECT_TRUE(m_pWindow->IsVisible());
    EXPECT_TRUE(page.IsChanged());

    // Its "Cancel" leaves the statistics window open as it was.
    const uint32_t players = GetStats().GetPlayerCount();
    Fire(details->GetCancelButton());
    m_pTree->UpdateTree();
    EXPECT_EQ(dynamic_cast<CPlayerDetailsDialog*>(m_pWindow->GetFrontChild()), nullptr);
    EXPECT_EQ(Front(), m_pWindow);
    EXPECT_EQ(GetStats().GetPlayerCount(), players);
}

// Activating a player's row edits as the button does.
TEST_F(EditPlayerTest, ActivatingARowEditsItsPlayer)
{
    CPlayersPage& page = *m_pWindow->GetPlayersPage();
    SelectRow("Bob");
    page.OnCommand(page.GetListBox(), 0);
    CPlayerDetailsDialog* details = dynamic_cast<CPlayerDetailsDialog*>(m_pWindow->GetFrontChild());
    ASSERT_NE(details, nullptr);
    EXPECT_STREQ(details->GetNameBox()->GetText().GetText(), "Bob");
}

// A name saved in the details shows in the players' rows once the window
// is back in front.
TEST_F(EditPlayerTest, ASavedNameShowsInTheRows)
{
    CPlayersPage& page = *m_pWindow->GetPlayersPage();
    SelectRow("Bob");
    Fire(page.GetEditButton());
    CPlayerDetailsDialog* details = dynamic_cast<CPlayerDetailsDialog*>(m_pWindow->GetFrontChild());
    ASSERT_NE(details, nullptr);
    details->GetNameBox()->SetText(CString("Rob"));
    Fire(details->GetSaveButton());
    m_pTree->UpdateTree();
    EXPECT_EQ(dynamic_cast<CPlayerDetailsDialog*>(m_pWindow->GetFrontChild()), nullptr);
    CJListBox& list = *page.GetListBox();
    std::vector<std::string> names;
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        names.push_back(std::string(text.GetText()).substr(0, std::string(text.GetText()).find('\t')));
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "Rob"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Bob"), names.end());
}

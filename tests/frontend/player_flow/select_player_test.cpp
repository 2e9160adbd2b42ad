/*
 * Opens the select dialog over the menu and checks its buttons, its limit on new players and the
 * window each choice leads to. Buttons follow the order of the player records, so a button's index
 * is also the player's index. Picking a player makes it current, and whether it has a suspended
 * game for the round set decides which dialog comes next. Escape walks back one window at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/tree/key_codes.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/player_flow/resume_game_dialog.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/records/stats.h"
#include "tests/support/sessions/player_flow_fixture.h"

namespace {

// Players are placed ahead of the guest in the order given: "A" and "B" end up at 0 and 1, with
// the guest at 2.
void AddPlayers(std::vector<const char*> names)
{
    for (const char* name : names)
    {
        CPlayerStats* player = new CPlayerStats;
        player->m_Name = name;
        GetStats().AddPlayer(player);
    }
}

class SelectPlayerTest : public PlayerFlowTest
{
};

} // namespace

TEST_F(SelectPlayerTest, OneWideButtonPerPlayerInOrderWithTheCurrentOneDefaultAndFocused)
{
    AddPlayers({"A", "B"});
    GetStats().SetCurrentPlayer(1);
    CSelectPlayerDialog* dialog = OpenSelectPlayerDialog(m_pMenu);
    ASSERT_EQ(Front(), dialog);
    EXPECT_FALSE(m_pMenu->IsVisible());
    EXPECT_EQ(std::string(dialog->GetText().GetText()), "Select Player");
    const std::vector<CJButton*>& buttons = dialog->GetPlayerButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const char* names[] = {"A", "B", "Anonymous Guest"};
    for (size_t i = 0; i < buttons.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(buttons[i]->GetText().GetText()), names[i]);
        EXPECT_EQ(buttons[i]->GetWidth(), 230);
        // The first button has none above it to compare with. The others must start at or below
        // the bottom of the one before, so they never overlap.
        if (i > 0)
        {
            EXPECT_GE(buttons[i]->GetRect().top, buttons[i - 1]->GetRect().bottom);
        }
    }
    EXPECT_GT(dialog->GetNewPlayerButton()->GetRect().top, buttons[2]->GetRect().bottom);
    // Index 1 is "B", the current player, so the focus follows the records and not simply the
    // first button.
    EXPECT_EQ(dialog->GetFrontChild(), buttons[1]);

    // Enter picks the current player.
    m_pTree->Type(KEY_ENTER);
    // "B" has no suspended game, so Enter leads straight to the new game options.
    EXPECT_NE(dynamic_cast<CNewGameOptionsDialog*>(Front()), nullptr);
}

TEST_F(SelectPlayerTest, NewPlayerIsOfferedUpToTwelveProfiles)
{
    // The counts include the guest. Twelve players are the guest and eleven profiles, so a twelfth
    // may be added; thirteen are the guest and twelve profiles, and the button is disabled.
    for (uint32_t players : {12u, 13u})
    {
        SCOPED_TRACE(players);
        // Starts each round from fresh records, or the second would add its players to those of
        // the first. One player is present after the rules are applied, which is why the loop
        // counts from 1.
        GetStats().CopyFrom(CStats());
        GetStats().ApplyPlayerRules();
        for (uint32_t i = 1; i < players; i++)
            AddPlayers({"P"});
        ASSERT_EQ(GetStats().GetPlayerCount(), players);
        CSelectPlayerDialog* dialog = new CSelectPlayerDialog(&m_pTree->Root());
        EXPECT_EQ(dialog->GetNewPlayerButton()->IsEnabled(), players < 13);
        dialog->DeleteNow();
    }
}

TEST_F(SelectPlayerTest, EscapeGoesBackToTheMenu)
{
    OpenSelectPlayerDialog(m_pMenu);
    m_pTree->Type(KEY_ESCAPE);
    m_pTree->UpdateTree();
    EXPECT_EQ(Front(), m_pMenu);
    EXPECT_TRUE(m_pMenu->IsVisible());
}

TEST_F(SelectPlayerTest, APickedPlayerBecomesCurrentAndGetsTheResumePromptOnlyWithASuspendedGame)
{
    AddPlayers({"A", "B"});
    // Only player 0 gets a suspended game, filed under the round set in use, so the other two
    // serve as the contrast.
    GetStats().GetPlayer(0)->GetRoundSetStats(GetStats().GetRoundSetName())->m_pSuspendedGame =
        new CSuspendedGameStats;
    struct Case
    {
        uint32_t player;
        bool resume;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.player);
        CSelectPlayerDialog* dialog = OpenSelectPlayerDialog(m_pMenu);
        Fire(dialog->GetPlayerButtons()[c.player]);
        EXPECT_EQ(GetStats().m_CurrentPlayer, c.player);
        // The static cast gives access to the return window, which both possible dialogs have. The
        // dynamic casts below then tell which of the two was opened.
        CJInputCaptureWindow* opened = static_cast<CJInputCaptureWindow*>(Front());
        EXPECT_EQ(dynamic_cast<CResumeGameDialog*>(opened) != nullptr, c.resume);
        EXPECT_EQ(dynamic_cast<CNewGameOptionsDialog*>(opened) != nullptr, !c.resume);
        EXPECT_EQ(opened->GetReturnWindow(), dialog);
        // Closing it brings the select dialog back, and Escape the menu.
        m_pTree->Type(KEY_ESCAPE);
        m_pTree->UpdateTree();
        EXPECT_EQ(Front(), dialog);
        EXPECT_TRUE(dialog->IsVisible());
        // The second Escape closes the select dialog, so the next case opens its own from the menu
        // again.
        m_pTree->Type(KEY_ESCAPE);
        m_pTree->UpdateTree();
        EXPECT_EQ(Front(), m_pMenu);
    }
}

/*
 * Presses the player dialog's buttons and checks what that does to the global records, to the
 * records on disk and to the window in front. The fixture starts with "A" at index 0 and the
 * guest, who is current, at index 1. New players come in through the select dialog, while edits
 * build the dialog directly on a stored player. In most tests the window tree is updated after a
 * button fires and before the front window is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/playfield/round/tutorial.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_window.h"
#include "game/records/stats.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/playfield/ball_fixtures.h"
#include "tests/support/playfield/sprite_fixtures.h"
#include "tests/support/sessions/player_flow_fixture.h"

namespace {

// Returning the whole list lets one comparison check the count, the order and the spelling of the
// names together.
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < GetStats().GetPlayerCount(); i++)
        names.push_back(GetStats().GetPlayer(i)->m_Name.GetText());
    return names;
}

class PlayerDetailsTest : public PlayerFlowTest
{
protected:
    // The base set-up must run first, as it provides the records and windows used here. "A" lands
    // ahead of the guest, so index 1 is the guest and becomes the current player. Several tests
    // rely on exactly these two positions.
    void SetUp() override
    {
        PlayerFlowTest::SetUp();
        CPlayerStats* a = new CPlayerStats;
        a->m_Name = "A";
        GetStats().AddPlayer(a);
        GetStats().SetCurrentPlayer(1);
    }

    // "New Player" pressed in a select dialog opened over the menu.
    CPlayerDetailsDialog* OpenNewPlayer()
    {
        CSelectPlayerDialog* select = OpenSelectPlayerDialog(m_pMenu);
        Fire(select->GetNewPlayerButton());
        m_pTree->UpdateTree();
        // The cast gives null when another window is in front, so callers assert the result before
        // using it.
        return dynamic_cast<CPlayerDetailsDialog*>(Front());
    }

    // Reads the saved file into a separate object, so a check on the result shows what was written
    // and not merely what the global records hold in memory.
    std::unique_ptr<CStats> Reloaded()
    {
        std::unique_ptr<CStats> stats = std::make_unique<CStats>();
        stats->Reload();
        return stats;
    }
};

} // namespace

TEST_F(PlayerDetailsTest, ANewPlayerIsTitledSoAndHasNoTutorialToReset)
{
    CPlayerDetailsDialog* details = OpenNewPlayer();
    ASSERT_NE(details, nullptr);
    EXPECT_STREQ(details->GetText().GetText(), "New Player");
    EXPECT_EQ(details->GetResetTutorialButton(), nullptr);
    // The front child is the one with the focus, so a name can be typed straight away.
    EXPECT_EQ(details->GetFrontChild(), details->GetNameBox());
    EXPECT_STREQ(details->GetNameBox()->GetText().GetText(), "");
}

TEST_F(PlayerDetailsTest, ABlankNameIsRefusedAndTheDialogStays)
{
    // Empty, spaces only, and tab with line breaks: any name made of nothing but white space
    // counts as blank.
    for (const char* blank : {"", "  ", "\t \r\n"})
    {
        SCOPED_TRACE(blank);
        CPlayerDetailsDialog* details = OpenNewPlayer();
        ASSERT_NE(details, nullptr);
        details->GetNameBox()->SetText(blank);
        Fire(details->GetSaveButton());
        CJMessageBox* box = dynamic_cast<CJMessageBox*>(Front());
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->GetText().GetText(), "Incomplete Player");
        EXPECT_NE(box->FindChildByText(CString("You must enter a name for the new player.")), nullptr);
        EXPECT_EQ(Names(), (std::vector<std::string>{"A", "Anonymous Guest"}));
        // The message box goes first, to show that the details dialog is still there beneath it.
        // Then that dialog goes too, and the next blank name starts from a newly opened one.
        box->DeleteNow();
        EXPECT_EQ(Front(), details);
        details->DeleteNow();
    }
}

TEST_F(PlayerDetailsTest, SavingANewPlayerPutsItBeforeTheGuestWritesTheRecordsAndFocusesIt)
{
    CPlayerDetailsDialog* details = OpenNewPlayer();
    ASSERT_NE(details, nullptr);
    // The leading space is deliberate input: blank names are refused, but a name with other
    // characters is kept untrimmed, in memory and on disk alike.
    details->GetNameBox()->SetText(" Bob");
    Fire(details->GetNextShipButton());
    // Read before "Save" fires, because saving closes the dialog and the pointer must not be used
    // after that.
    const int32_t ship = details->GetChosenShip();
    Fire(details->GetSaveButton());
    m_pTree->UpdateTree();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", " Bob", "Anonymous Guest"}));
    // The number is the same as before the save, but it now means another player: Bob was inserted
    // at 1 and the guest moved on to 2.
    EXPECT_EQ(GetStats().m_CurrentPlayer, 1u);
    EXPECT_EQ(GetStats().GetCurrentPlayer()->m_ShipArt, ship);

    std::unique_ptr<CStats> back = Reloaded();
    ASSERT_EQ(back->GetPlayerCount(), 3u);
    EXPECT_STREQ(back->GetPlayer(1)->m_Name.GetText(), " Bob");
    EXPECT_EQ(back->GetPlayer(1)->m_ShipArt, ship);

    CSelectPlayerDialog* select = dynamic_cast<CSelectPlayerDialog*>(Front());
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->GetPlayerButtons().size(), 3u);
    // Button 1 matches index 1, so the focus is on Bob, the new current player.
    EXPECT_EQ(select->GetFrontChild(), select->GetPlayerButtons()[1]);
    // The fresh dialog still leads back to the menu.
    EXPECT_EQ(select->GetReturnWindow(), m_pMenu);
}

TEST_F(PlayerDetailsTest, CancelLeavesTheRecordsAsTheyWereAndShowsAFreshSelectDialog)
{
    CPlayerDetailsDialog* details = OpenNewPlayer();
    ASSERT_NE(details, nullptr);
    // A name is typed so that "Cancel" has something to throw away. The guest must still be
    // current at index 1, with no third button in the dialog that follows.
    details->GetNameBox()->SetText("Carl");
    Fire(details->GetCancelButton());
    m_pTree->UpdateTree();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "Anonymous Guest"}));
    EXPECT_EQ(GetStats().m_CurrentPlayer, 1u);
    CSelectPlayerDialog* select = dynamic_cast<CSelectPlayerDialog*>(Front());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetPlayerButtons().size(), 2u);
    EXPECT_EQ(select->GetReturnWindow(), m_pMenu);
}

TEST_F(PlayerDetailsTest, ShipsStepOverTheSelectableOnesOnlyAndWrapRound)
{
    const int32_t heron = SequenceIndex("Player Ships/Selectable Player Ships/Heron");
    const int32_t kestrel = SequenceIndex("Player Ships/Selectable Player Ships/Kestrel");
    // The expected steps below depend on this order: going forward reaches Heron before Kestrel.
    ASSERT_LT(heron, kestrel);
    CPlayerDetailsDialog details(&m_pTree->Root(), CString("Edit"), GetStats().GetPlayer(0));
    struct Step
    {
        int32_t direction;
        int32_t expected;
    } steps[] = {{1, heron}, {1, kestrel}, {1, heron}, {-1, kestrel}, {-1, heron}};
    for (const Step& step : steps)
    {
        details.StepShip(step.direction);
        EXPECT_EQ(details.GetChosenShip(), step.expected);
    }
    EXPECT_NE(details.GetPreview()->GetSprite(), nullptr);
}

TEST_F(PlayerDetailsTest, WithoutASelectableShipTheChoiceStaysAndTheRefusalSounds)
{
    CPlayerDetailsDialog details(&m_pTree->Root(), CString("Edit"), GetStats().GetPlayer(0));
    // The dialog already exists when both selectable ships are taken out of the list. Each index
    // is looked up just before its removal, so the second does not rest on a number found while
    // the first ship was still listed.
    for (const char* ship : {"Player Ships/Selectable Player Ships/Kestrel", "Player Ships/Selectable Player Ships/Heron"})
        GetSequenceList().RemoveAt(static_cast<uint32_t>(SequenceIndex(ship)));
    const int32_t before = details.GetChosenShip();
    const size_t soundsBefore = m_pTree->Sounds().size();
    details.StepShip(1);
    EXPECT_EQ(details.GetChosenShip(), before);
    // Exactly one more sound than before, so the refusal is heard once and nothing else plays with
    // it.
    ASSERT_EQ(m_pTree->Sounds().size(), soundsBefore + 1);
    EXPECT_EQ(m_pTree->Sounds().back(), "Player Error.wav");
}

// "Reset Tutorial" greys itself and empties the history with "Save";
// "Cancel" leaves it as it was.
TEST_F(PlayerDetailsTest, ResetTutorialEmptiesTheHistoryOnSaveAndCancelKeepsIt)
{
    CPlayerStats* player = GetStats().GetPlayer(0);
    {
        CPlayerDetailsDialog details(&m_pTree->Root(), CString("Edit"), player);
        ASSERT_NE(details.GetResetTutorialButton(), nullptr);
        EXPECT_FALSE(details.GetResetTutorialButton()->IsEnabled());
    }
    GetTutorialHistory(*player).Add(2);
    // "Cancel" has to come first. It leaves the entry in place for the "Save" round; the other way
    // round, the history would already be empty and the button would start grey in the second
    // round.
    for (const bool save : {false, true})
    {
        SCOPED_TRACE(save ? "Save" : "Cancel");
        CPlayerDetailsDialog* details = new CPlayerDetailsDialog(&m_pTree->Root(), CString("Edit"), player);
        m_pTree->Root().AddChildFront(details);
        EXPECT_TRUE(details->GetResetTutorialButton()->IsEnabled());
        Fire(details->GetResetTutorialButton());
        EXPECT_FALSE(details->GetResetTutorialButton()->IsEnabled());
        Fire(save ? details->GetSaveButton() : details->GetCancelButton());
        m_pTree->UpdateTree();
        EXPECT_EQ(GetTutorialHistory(*player).HasEntries(), !save);
        // An existing player's dialog simply closes.
        EXPECT_EQ(Front(), m_pMenu);
    }
}

TEST_F(PlayerDetailsTest, AKilledSaveLeavesTheOldOrTheNewRecords)
{
    CPlayerStats* player = GetStats().GetPlayer(0);
    // Puts a complete file with the name "A" on disk, so that a kill before the first new save is
    // finished still has old records to fall back on.
    ASSERT_TRUE(GetStats().Save());
    for (uint32_t kill : {300u, 1500u, 4000u})
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
                CPlayerDetailsDialog* details = new CPlayerDetailsDialog(&m_pTree->Root(), CString("Edit"), player);
                m_pTree->Root().AddChildFront(details);
                // The name alternates from round to round, so successive saves differ in content:
                // round 0 writes "Even", round 1 "Odd", round 2 "Even" again.
                details->GetNameBox()->SetText(round % 2 == 0 ? "Even" : "Odd");
                Fire(details->GetSaveButton());
            },
            kill));
        const std::string name = Reloaded()->GetPlayer(0)->m_Name.GetText();
        // Which save was reached depends on the kill, so all three complete names are accepted. A
        // lost or half-written name matches none of them and fails.
        EXPECT_TRUE(name == "A" || name == "Even" || name == "Odd") << "kill " << kill << ": " << name;
    }
}

TEST_F(PlayerDetailsTest, SavingThePlayerInPlayChangesTheFlyingShipAtOnce)
{
    struct Case
    {
        bool inPlay;
        uint32_t edited;
        bool changes;
    } cases[] = {{true, 1, true}, {false, 1, false}, {true, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inPlay << " " << c.edited);
        AddTestShip(*m_pPlayfield, Vector2{300.0f, 400.0f});
        ScopedPlayfieldHooks::s_InPlay = c.inPlay;
        CPlayerDetailsDialog* details =
            new CPlayerDetailsDialog(&m_pTree->Root(), CString("Edit"), GetStats().GetPlayer(c.edited));
        m_pTree->Root().AddChildFront(details);
        details->StepShip(1);
        // Taken while the dialog is still open, since "Save" closes it. The pointer identifies the
        // sequence that the ship's first part is compared with.
        const CSequence* chosen = GetSequenceList().GetItemObject(static_cast<uint32_t>(details->GetChosenShip()));
        Fire(details->GetSaveButton());
        const CGameSprite* sprite = static_cast<const CGameSprite*>(m_pPlayfield->GetShipSprite());
        // Compares two truth values, so the cases without a change also fail if the ship does take
        // the chosen sequence.
        EXPECT_EQ(sprite->GetPart(0)->GetSequence() == chosen, c.changes);
        // Removes this round's ship, so the next case looks at a ship it added itself.
        m_pPlayfield->m_pShip->DeleteAll();
    }
}

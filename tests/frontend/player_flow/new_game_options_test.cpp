/*
 * Checks how a new game is set up: which checkpoints the options dialog offers, which are locked,
 * and what choosing one does. Each test first shapes the current round set and the player's
 * record, since the dialog is built from them, then opens the dialog over a menu window and fires
 * its buttons or types keys. A choice leads to a message box, to the picker of single rounds, or
 * straight to a game. Started games land in s_Games as "start", the difficulty and the zero-based
 * round, so "start 2 3" is difficulty 2 on the fourth round. The closing tests read geometry and
 * drawn pixels instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/windowed_browsable_image.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/key_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/player_flow/round_thumbnail_button.h"
#include "game/frontend/player_flow/starting_round_picker.h"
#include "game/records/stats.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/sessions/player_flow_fixture.h"

namespace {

// Adds to the player flow fixture the opening of the dialog and the reading of its buttons. The
// helpers look only at captions, child windows and tooltips, so they serve the dialog's
// checkpoints and the picker's rounds alike.
class NewGameOptionsTest : public PlayerFlowTest
{
protected:
    // Looked up anew on each call, so after UseRoundSet it gives the record of the set then
    // current. There must be a current record, because the pointer is dereferenced unchecked.
    CPlayerStatsForRoundSet& Record() { return *GetStats().GetCurrentRoundSetStats(); }

    // Opens the dialog through m_pMenu, so a test that opens more than one has to put a usable
    // menu there before each call. The pointer returned is good only until the dialog is closed or
    // deleted.
    CNewGameOptionsDialog* Open()
    {
        CNewGameOptionsDialog* dialog = new CNewGameOptionsDialog(&m_pTree->Root());
        m_pMenu->OpenOver(dialog, true);
        return dialog;
    }

    // Captions are one-based while the record and s_Games count rounds from zero: the button "11"
    // stands for round index 10.
    static std::vector<std::string> Captions(const std::vector<CRoundThumbnailButton*>& buttons)
    {
        std::vector<std::string> captions;
        for (CRoundThumbnailButton* button : buttons)
            captions.push_back(button->GetText().GetText());
        return captions;
    }

    // The overlay pictures of a button: its lock and its ring marker.
    static std::vector<CButtonOverlayImage*> Overlays(CJWindow* button)
    {
        std::vector<CButtonOverlayImage*> overlays;
        // Goes through the direct children from the front one on; the cast leaves out children of
        // other kinds.
        for (CJWindow* child = button->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (auto* overlay = dynamic_cast<CButtonOverlayImage*>(child))
                overlays.push_back(overlay);
        return overlays;
    }

    // A lock is told from a ring marker by its tooltip: the lock has none, the marker's says what
    // was collected. A marker without a text would be taken for a lock here.
    static bool IsLocked(CJWindow* button)
    {
        for (CButtonOverlayImage* overlay : Overlays(button))
            if (overlay->GetTooltipText().IsEmpty())
                return true;
        return false;
    }

    // Gives the tooltip of the first overlay that has one, or an empty string when the button
    // carries no ring marker, which is what the tests expect where no ring was found.
    static std::string MarkerText(CJWindow* button)
    {
        for (CButtonOverlayImage* overlay : Overlays(button))
            if (!overlay->GetTooltipText().IsEmpty())
                return overlay->GetTooltipText().GetText();
        return "";
    }
};

} // namespace

// With nothing completed, the second checkpoint is shown but locked, and difficulty 1 alone is
// ticked.
TEST_F(NewGameOptionsTest, AFreshRecordOpensTheFirstCheckpointOnly)
{
    CNewGameOptionsDialog* dialog = Open();
    EXPECT_STREQ(dialog->GetText().GetText(), "New Game Options");
    EXPECT_EQ(Captions(dialog->GetCheckpointButtons()), (std::vector<std::string>{"1", "11"}));
    EXPECT_FALSE(IsLocked(dialog->GetCheckpointButtons()[0]));
    EXPECT_TRUE(IsLocked(dialog->GetCheckpointButtons()[1]));
    EXPECT_NE(dialog->GetDifficultyButton(1)->GetChecked(), 0);
    for (uint32_t i : {0u, 2u, 3u})
        EXPECT_EQ(dialog->GetDifficultyButton(i)->GetChecked(), 0);
    // The difficulty row starts right below the title bar, never over it.
    ASSERT_GT(dialog->GetTitleHeight(), 0);
    for (uint32_t i = 0; i < CNewGameOptionsDialog::kDifficulties; i++)
        EXPECT_GE(dialog->GetDifficultyButton(i)->GetRect().top, dialog->GetTitleHeight()) << i;
    EXPECT_GT(dialog->GetRoundSetLabel()->GetRect().top, dialog->GetDifficultyButton(0)->GetRect().top);
    EXPECT_STREQ(dialog->GetRoundSetLabel()->GetText().GetText(), "Round Set: Standard");
    EXPECT_EQ(dialog->GetChangeButton()->GetRect().right, dialog->GetClientWidth() - dialog->GetMargin());
    EXPECT_STREQ(dialog->GetButtonHolder()->GetText().GetText(), "~StartingLevelButtonHolder");
    EXPECT_EQ(dialog->GetButtonHolder()->GetHeight(), 382);
    ASSERT_NE(dialog->GetButtonHolder()->FindScrollState(), nullptr);
    EXPECT_TRUE(dialog->GetButtonHolder()->FindScrollState()->m_ScrollBarsEnabled);
    // The first showing moves the dialog to its place below the title.
    m_pTree->DrawTree();
    EXPECT_EQ(dialog->GetRect().top, 58);
}

TEST_F(NewGameOptionsTest, ALockedCheckpointExplainsItselfAndAnOpenOneStarts)
{
    CNewGameOptionsDialog* dialog = Open();
    // Firing the locked checkpoint must open a message and start nothing, hence the check that
    // s_Games is still empty.
    Fire(dialog->GetCheckpointButtons()[1]);
    CJMessageBox* box = dynamic_cast<CJMessageBox*>(Front());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText().GetText(), "Round not enabled yet");
    EXPECT_TRUE(s_Games.empty());
    m_pTree->Type(KEY_ENTER);
    m_pTree->UpdateTree();
    EXPECT_EQ(Front(), dialog);
    // The first Enter went to the message box; this one reaches the dialog, whose default button
    // is the first checkpoint, so the game starts without a click.
    EXPECT_TRUE(m_pTree->Type(KEY_ENTER));
    m_pTree->UpdateTree();
    EXPECT_EQ(s_Games, (std::vector<std::string>{"start 1 0"}));
    // The game started: nothing of the chain comes back.
    EXPECT_EQ(Front(), nullptr);
}

// The highest completed round is a zero-based index and a block holds ten rounds. With 9 the
// rounds 0 to 9 are done, so checkpoint 0 opens the picker; with 8 the tenth is missing and the
// game starts at round 0. A short last block counts as completed at its own last round: of 25
// rounds, checkpoint 2 covers 20 to 24, and 24 is enough.
TEST_F(NewGameOptionsTest, ACompletedBlockLeadsToThePickerAndAnUnfinishedOneStartsAtOnce)
{
    struct Case
    {
        uint32_t roundCount;
        uint32_t highest;
        uint32_t checkpoint;
        std::vector<std::string> checkpoints;
        std::vector<std::string> picker;
        std::string started;
    } cases[] = {
        {12, 9, 0, {"1", "11"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, ""},
        {12, 8, 0, {"1", "11"}, {}, "start 1 0"},
        {12, 9, 1, {"1", "11"}, {}, "start 1 10"},
        {25, 24, 2, {"1", "11", "21"}, {"21", "22", "23", "24", "25"}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.roundCount << " " << c.highest << " " << c.checkpoint);
        // The list is shared by the cases, so a start left from the one before would spoil the
        // comparison.
        s_Games.clear();
        UseRoundSet(c.roundCount);
        Record().m_HighestRoundCompleted = c.highest;
        CNewGameOptionsDialog* dialog = Open();
        ASSERT_EQ(Captions(dialog->GetCheckpointButtons()), c.checkpoints);
        EXPECT_FALSE(IsLocked(dialog->GetCheckpointButtons()[c.checkpoint]));
        Fire(dialog->GetCheckpointButtons()[c.checkpoint]);
        // The checkpoint is remembered as soon as it is chosen, also when the picker opens and no
        // game has started yet.
        EXPECT_EQ(Record().m_LastSelectedCheckPoint, c.checkpoint);
        auto* picker = dynamic_cast<CStartingRoundPicker*>(Front());
        if (c.picker.empty())
        {
            EXPECT_EQ(picker, nullptr);
            EXPECT_EQ(s_Games, (std::vector<std::string>{c.started}));
        }
        else
        {
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(Captions(picker->GetRoundButtons()), c.picker);
            EXPECT_TRUE(s_Games.empty());
            // The return window has to be dropped first, as the picker cannot be used after
            // DeleteNow. The fresh menu below gives the next case a window of its own to open the
            // dialog over.
            picker->DropReturnWindow();
            picker->DeleteNow();
        }
        m_pMenu = new CJInputCaptureWindow(&m_pTree->Root(), "Menu");
        m_pTree->Root().AddChildFront(m_pMenu);
    }
}

TEST_F(NewGameOptionsTest, ThePickerRemembersTheRoundAndStartsThere)
{
    // Index 9 completes the first block, without which the checkpoint would start a game instead
    // of opening the picker.
    Record().m_HighestRoundCompleted = 9;
    GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = 2;
    CNewGameOptionsDialog* dialog = Open();
    Fire(dialog->GetCheckpointButtons()[0]);
    auto* picker = dynamic_cast<CStartingRoundPicker*>(Front());
    ASSERT_NE(picker, nullptr);
    const std::vector<CRoundThumbnailButton*>& rounds = picker->GetRoundButtons();
    // Rows of five.
    EXPECT_EQ(rounds[4]->GetRect().top, rounds[0]->GetRect().top);
    EXPECT_GT(rounds[5]->GetRect().top, rounds[0]->GetRect().top);
    EXPECT_EQ(rounds[5]->GetRect().left, rounds[0]->GetRect().left);
    EXPECT_STREQ(rounds[3]->GetTooltipText().GetText(), "Round 4");
    Fire(rounds[3]);
    // The fourth button is remembered as index 3, and the game takes difficulty 2 from the
    // player's record, set before the dialog opened.
    EXPECT_EQ(Record().m_LastSelectedStartingRound, 3u);
    EXPECT_EQ(s_Games, (std::vector<std::string>{"start 2 3"}));
    m_pTree->UpdateTree();
    EXPECT_EQ(Front(), nullptr);
}

// The picker makes its status text the root's tooltip target. It must take that back when deleted,
// or the root would keep pointing at a window that is gone.
TEST_F(NewGameOptionsTest, ThePickerShowsTooltipsInItsStatusLineUntilItCloses)
{
    CStartingRoundPicker* picker = new CStartingRoundPicker(&m_pTree->Root(), 0, 9);
    m_pTree->Root().AddChildFront(picker);
    EXPECT_EQ(m_pTree->Root().GetTooltipTarget(), picker->GetStatusText());
    EXPECT_TRUE(picker->GetStatusText()->GetText().IsEmpty());
    picker->DeleteNow();
    EXPECT_EQ(m_pTree->Root().GetTooltipTarget(), nullptr);
}

// A checkpoint's marker adds up its block, a round's marker speaks for that round alone: rings 3
// and 4 give 7 and 3. Five rings are a full round here. With none in the first round the block
// reaches 9 * 5 = 45, which is everything if the round's note says "no rings" in whatever case,
// and "Only 45" if the note merely mentions rings.
TEST_F(NewGameOptionsTest, RingMarkersNameWhatWasFound)
{
    struct Case
    {
        std::vector<uint32_t> rings;
        const char* note;
        std::string checkpointText;
        std::string roundText;
    } cases[] = {
        {{}, "", "", ""},
        {{1}, "", "Only 1 ring collected", "Only 1 ring collected"},
        {{3, 4}, "", "Only 7 rings collected", "Only 3 rings collected"},
        {std::vector<uint32_t>(12, 5), "", "Every ring in this round set was collected",
         "Every ring on this round was collected"},
        // The first round may hold no rings at all.
        {{0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, "no RINGS here", "Every ring in this round set was collected", ""},
        {{0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, "Rings", "Only 45 rings collected", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.checkpointText + " / " + c.note);
        // Empties the counts of the case before, which would otherwise show through in a case that
        // records fewer rounds.
        Record().m_MostRingsFoundCount = 0;
        for (uint32_t round = 0; round < c.rings.size(); round++)
            Record().RecordRingsFound(round, c.rings[round]);
        m_SetRounds[0]->m_Note1 = c.note;
        // Index 11 is the last of the twelve rounds, so the first block is complete and its
        // checkpoint opens the picker needed below.
        Record().m_HighestRoundCompleted = 11;
        CNewGameOptionsDialog* dialog = Open();
        EXPECT_EQ(MarkerText(dialog->GetCheckpointButtons()[0]), c.checkpointText);
        // The last block of two rounds can be fully ringed.
        if (c.rings.size() == 12 && c.note[0] == '\0')
        {
            EXPECT_EQ(MarkerText(dialog->GetCheckpointButtons()[1]), c.checkpointText);
        }
        Fire(dialog->GetCheckpointButtons()[0]);
        auto* picker = dynamic_cast<CStartingRoundPicker*>(Front());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(MarkerText(picker->GetRoundButtons()[0]), c.roundText);
        picker->DropReturnWindow();
        picker->DeleteNow();
        m_pMenu = new CJInputCaptureWindow(&m_pTree->Root(), "Menu");
        m_pTree->Root().AddChildFront(m_pMenu);
    }
}

// The buttons stand for difficulties 0 to 3, so a remembered 5 matches none. Starting a game falls
// back to 1 and writes that to the player's record.
TEST_F(NewGameOptionsTest, AnUnknownDifficultyChecksNoneAndStartsNormal)
{
    GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = 5;
    CNewGameOptionsDialog* dialog = Open();
    for (uint32_t i = 0; i < CNewGameOptionsDialog::kDifficulties; i++)
        EXPECT_EQ(dialog->GetDifficultyButton(i)->GetChecked(), 0);
    Fire(dialog->GetCheckpointButtons()[0]);
    EXPECT_EQ(s_Games, (std::vector<std::string>{"start 1 0"}));
    EXPECT_EQ(GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty, 1u);
}

// The set has two checkpoints, 0 and 1. A remembered 2 or 77 leaves the dialog without a default
// button, so the key finds no taker and Type returns false.
TEST_F(NewGameOptionsTest, TheRememberedCheckpointIsTheDefaultWhileTheSetHasIt)
{
    struct Case
    {
        uint32_t remembered;
        bool enterStarts;
    } cases[] = {{0, true}, {1, true}, {2, false}, {77, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remembered);
        s_Games.clear();
        Record().m_HighestRoundCompleted = 9;
        Record().m_LastSelectedCheckPoint = c.remembered;
        CNewGameOptionsDialog* dialog = Open();
        EXPECT_EQ(m_pTree->Type(KEY_CONFIRM), c.enterStarts);
        if (!c.enterStarts)
        {
            EXPECT_TRUE(s_Games.empty());
            dialog->DropReturnWindow();
            dialog->DeleteNow();
        }
        m_pMenu = new CJInputCaptureWindow(&m_pTree->Root(), "Menu");
        m_pTree->Root().AddChildFront(m_pMenu);
    }
}

// Without a default button the confirm key starts nothing, while "Change" stays enabled as the way
// to another set.
TEST_F(NewGameOptionsTest, ASetWithoutRoundsOffersNoCheckpoint)
{
    UseRoundSet(0);
    CNewGameOptionsDialog* dialog = Open();
    EXPECT_TRUE(dialog->GetCheckpointButtons().empty());
    EXPECT_TRUE(dialog->GetChangeButton()->IsEnabled());
    m_pTree->Type(KEY_CONFIRM);
    EXPECT_TRUE(s_Games.empty());
}

// Five checkpoints: four to a row, the fifth under the first. Each shows
// the picture its first round carries.
TEST_F(NewGameOptionsTest, CheckpointsStandInRowsOfFourEachShowingItsFirstRoundsPicture)
{
    UseRoundSet(45);
    CFrame* picture = new CFrame;
    picture->Create(105, 80, 32);
    picture->Fill(CColor(255, 0, 255, 255));
    CRoundSet* set = GetCurrentRoundSet();
    ASSERT_EQ(set->GetRoundCount(), 45u);
    set->GetRound(10)->SetThumbnail(picture);
    ASSERT_TRUE(set->GetRound(10)->HasOwnThumbnail());
    ASSERT_FALSE(set->GetRound(20)->HasOwnThumbnail());

    CNewGameOptionsDialog* dialog = Open();
    const std::vector<CRoundThumbnailButton*>& checkpoints = dialog->GetCheckpointButtons();
    ASSERT_EQ(Captions(checkpoints), (std::vector<std::string>{"1", "11", "21", "31", "41"}));
    for (uint32_t i = 1; i < 4; i++)
    {
        EXPECT_EQ(checkpoints[i]->GetRect().top, checkpoints[0]->GetRect().top) << i;
        EXPECT_GT(checkpoints[i]->GetRect().left, checkpoints[i - 1]->GetRect().left) << i;
    }
    EXPECT_GT(checkpoints[4]->GetRect().top, checkpoints[0]->GetRect().top);
    EXPECT_EQ(checkpoints[4]->GetRect().left, checkpoints[0]->GetRect().left);

    // Reads the centre pixel of the 105 by 80 picture. Alpha is left out of the comparison.
    const auto middle = [](const CRoundThumbnailButton* button) {
        CColor colour;
        EXPECT_TRUE(button->GetImage()->GetPixel(52, 40, colour));
        return std::vector<int>{colour.m_Red, colour.m_Green, colour.m_Blue};
    };
    EXPECT_EQ(middle(checkpoints[1]), (std::vector<int>{255, 0, 255}));
    // A round without a picture of its own shows the folder.
    EXPECT_NE(middle(checkpoints[2]), (std::vector<int>{255, 0, 255}));
}

// A checkpoint's caption stands in its button's bottom-right corner, over
// the picture; the rest of the picture shows as it is. The locked one
// carries the "Locked Checkpoint" picture centred on it.
TEST_F(NewGameOptionsTest, TheCaptionStandsBottomRightAndTheLockIsCentred)
{
    CNewGameOptionsDialog* dialog = Open();
    // Has to come before the rectangles are read: the first drawing moves the dialog to its place
    // and fills the frame whose pixels are compared.
    m_pTree->DrawTree();
    const CRoundThumbnailButton* open = dialog->GetCheckpointButtons()[0];
    const CRect rect = open->GetScreenRect();
    CColor picture;
    ASSERT_TRUE(m_pTree->Frame().GetPixel(rect.left + 10, rect.top + 10, picture));
    // Counts the pixels that differ from the sample taken near the top left corner; right and
    // bottom are exclusive. This works because the picture has one colour over the parts measured.
    const auto differs = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        uint32_t count = 0;
        for (int32_t y = top; y < bottom; y++)
            for (int32_t x = left; x < right; x++)
            {
                CColor colour;
                m_pTree->Frame().GetPixel(x, y, colour);
                if (colour.m_Red != picture.m_Red || colour.m_Green != picture.m_Green ||
                    colour.m_Blue != picture.m_Blue)
                    count++;
            }
        return count;
    };
    const int32_t midX = (rect.left + rect.right) / 2;
    const int32_t midY = (rect.top + rect.bottom) / 2;
    // Keeps the measured areas off the button's border, which would count as different pixels.
    constexpr int32_t kEdge = 4;
    EXPECT_GT(differs(midX, midY, rect.right - kEdge, rect.bottom - kEdge), 0u);
    EXPECT_EQ(differs(rect.left + kEdge, rect.top + kEdge, midX, midY), 0u);
    EXPECT_EQ(differs(rect.left + kEdge, midY, midX, rect.bottom - kEdge), 0u);

    CRoundThumbnailButton* locked = dialog->GetCheckpointButtons()[1];
    std::vector<CButtonOverlayImage*> overlays = Overlays(locked);
    // No ring was recorded, so there is no marker and the one overlay must be the lock.
    ASSERT_EQ(overlays.size(), 1u);
    ASSERT_NE(overlays[0]->GetImage(), nullptr);
    EXPECT_EQ(overlays[0]->GetImage()->GetItemIndex(), SequenceIndex("Locked Checkpoint"));
    const CRect lock = overlays[0]->GetScreenRect();
    const CRect button = locked->GetScreenRect();
    // Halving whole pixels drops a half when the sum of the edges is odd, so centres may be one
    // pixel apart.
    EXPECT_NEAR((lock.left + lock.right) / 2, (button.left + button.right) / 2, 1);
    EXPECT_NEAR((lock.top + lock.bottom) / 2, (button.top + button.bottom) / 2, 1);
}

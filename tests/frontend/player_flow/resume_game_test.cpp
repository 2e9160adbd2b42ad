/*
 * Checks the prompt shown when the picked player has a suspended game, and where each answer
 * leads. The fixture stores such a game, opens the select dialog and picks the player, so every
 * test starts with the prompt in front. The tests then answer by keyboard, update the tree, and
 * read the requested games from a shared list and the next window from the front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/key_codes.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/player_flow/resume_game_dialog.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/records/stats.h"
#include "tests/support/sessions/player_flow_fixture.h"

namespace {

class ResumeGameTest : public PlayerFlowTest
{
protected:
    void SetUp() override
    {
        PlayerFlowTest::SetUp();
        // Must be in place before the player is picked, as the pick decides between this prompt
        // and the new game options.
        GetStats().GetCurrentRoundSetStats()->m_pSuspendedGame = new CSuspendedGameStats;
        m_pSelect = OpenSelectPlayerDialog(m_pMenu);
        // The records hold just one player here, so button 0 is the current player, who owns the
        // suspended game.
        Fire(m_pSelect->GetPlayerButtons()[0]);
        m_pPrompt = dynamic_cast<CResumeGameDialog*>(Front());
        // A fatal failure in the set-up keeps the test body from running, so the tests can use the
        // prompt without checking it again.
        ASSERT_NE(m_pPrompt, nullptr);
    }

    CSelectPlayerDialog* m_pSelect = nullptr;
    CResumeGameDialog* m_pPrompt = nullptr;
};

} // namespace

TEST_F(ResumeGameTest, ThePromptOffersResumeFirstWithTheButtonsCentredUnderItsText)
{
    EXPECT_STREQ(m_pPrompt->GetText().GetText(), "Resume Game");
    EXPECT_EQ(m_pPrompt->GetFrontChild(), m_pPrompt->GetResumeButton());
    const CRect cancel = m_pPrompt->GetCancelButton()->GetRect();
    const CRect resume = m_pPrompt->GetResumeButton()->GetRect();
    EXPECT_EQ(cancel.top, resume.top);
    // "Cancel" is on the left and "Resume Play" on the right, so the outer edges give the middle
    // of the pair. With edges at 100 and 300 the centre is 200, which fits a dialog 400 wide.
    const int32_t pairCentre = (cancel.left + resume.right) / 2;
    EXPECT_NEAR(pairCentre, m_pPrompt->GetWidth() / 2, 3);
    CJWindow* text = m_pPrompt->FindChildByText(
        CString("The selected player has a previously suspended game.  Press \"Resume Play\" to resume the previous "
                "game."));
    ASSERT_NE(text, nullptr);
    EXPECT_LE(text->GetWidth(), 500);
    // Taller than one line of the font, which shows that the long text was wrapped to stay within
    // the width limit.
    EXPECT_GT(text->GetHeight(), m_pPrompt->GetCancelButton()->GetFont()->GetHeight());
}

TEST_F(ResumeGameTest, EnterResumesAndClosesTheChain)
{
    // Enter reaches the resume button because that is the front child of the prompt.
    m_pTree->Type(KEY_ENTER);
    m_pTree->UpdateTree();
    EXPECT_EQ(s_Games, (std::vector<std::string>{"resume"}));
    EXPECT_EQ(Front(), nullptr);
}

TEST_F(ResumeGameTest, EscapeBringsTheSelectDialogBack)
{
    m_pTree->Type(KEY_ESCAPE);
    m_pTree->UpdateTree();
    EXPECT_TRUE(s_Games.empty());
    EXPECT_EQ(Front(), m_pSelect);
    EXPECT_TRUE(m_pSelect->IsVisible());
}

TEST_F(ResumeGameTest, ARefusedGameIsExplainedAndANewOneOfferedWhileTheRecordStays)
{
    // Makes the attempt to resume fail. The request is still entered in the list, so the refusal
    // comes after the game was asked for.
    s_ResumeAnswer = false;
    m_pTree->Type(KEY_ENTER);
    m_pTree->UpdateTree();
    EXPECT_EQ(s_Games, (std::vector<std::string>{"resume"}));
    CJMessageBox* box = dynamic_cast<CJMessageBox*>(Front());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText().GetText(), "Resume Game");
    // Joins the texts of all the box's children, so the search does not depend on which child
    // carries the explanation.
    std::string texts;
    for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        texts += std::string(child->GetText().GetText()) + "|";
    EXPECT_NE(texts.find("can not be resumed"), std::string::npos) << texts;
    EXPECT_NE(GetStats().GetCurrentRoundSetStats()->m_pSuspendedGame, nullptr);
    m_pTree->Type(KEY_ENTER);
    m_pTree->UpdateTree();
    CNewGameOptionsDialog* options = dynamic_cast<CNewGameOptionsDialog*>(Front());
    ASSERT_NE(options, nullptr);
    // A new game of the set can start, and closing the options brings the
    // select dialog back.
    EXPECT_EQ(options->GetReturnWindow(), m_pSelect);
    m_pTree->Type(KEY_ESCAPE);
    m_pTree->UpdateTree();
    EXPECT_EQ(Front(), m_pSelect);
}

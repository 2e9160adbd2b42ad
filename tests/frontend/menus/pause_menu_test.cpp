#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/options/options_menu.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/records/stats.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/ui/framed_default.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/ui/wrapped_text.h"

namespace {

std::string ReadWhole(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWhole(const char* path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes with every "End Time" emptied: a suspend stamps the moment it
// runs, which differs between two runs of the same suspend.
std::string WithoutEndTimes(const std::string& bytes)
{
    return std::regex_replace(bytes, std::regex("End Time=[0-9]+"), "End Time=");
}

// A game of the test set on round 1 under the toolkit's root.
class PauseMenuTest : public PlayfieldTest
{
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        m_pTree = std::make_unique<CWindowTestTree>();
        ASSERT_TRUE(m_pPlayfield->NewGame(1, 1, false, false, false, false));
    }

    void TearDown() override
    {
        m_pTree.reset();
        PlayfieldTest::TearDown();
    }

    CPauseMenu* Open()
    {
        EXPECT_TRUE(OpenPauseMenu());
        return CPauseMenu::GetOpenMenu();
    }

    void Click(CJButton* button)
    {
        CDeferredDestroyScope scope;
        button->Click();
    }

    // The message box in front of the root with the title, or none.
    CJMessageBox* Box(const char* title)
    {
        for (CJWindow* window = m_pTree->Root().GetFrontChild(); window != nullptr; window = window->GetNextSibling())
        {
            CJMessageBox* box = dynamic_cast<CJMessageBox*>(window);
            if (box != nullptr && !box->IsDying() && std::string(box->GetText().GetText()) == title)
                return box;
        }
        return nullptr;
    }

    static std::vector<std::string> Captions(CJWindow* window)
    {
        std::vector<std::string> captions;
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (dynamic_cast<CJButton*>(child) != nullptr)
                captions.push_back(child->GetText().GetText());
        }
        std::sort(captions.begin(), captions.end());
        return captions;
    }

    // The text of the box's label, as wrapped.
    static std::string BoxText(CJMessageBox* box)
    {
        for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (dynamic_cast<CJButton*>(child) == nullptr)
                return child->GetText().GetText();
        return "";
    }

    CJButton* ButtonOf(CJMessageBox* box, const char* caption)
    {
        for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (std::string(child->GetText().GetText()) == caption)
                return dynamic_cast<CJButton*>(child);
        }
        return nullptr;
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
};

TEST_F(PauseMenuTest, TheMenuIsBuiltCentredWithTimeoutAndFadesIn)
{
    CPauseMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->GetText().GetText(), "Pause");
    EXPECT_NE(menu->GetCloseBox(), nullptr);
    EXPECT_EQ(BoxLines(), std::vector<std::string>{"Timeout"});
    EXPECT_TRUE(m_pBox->IsBlinking());
    const CRect& rect = menu->GetRect();
    EXPECT_EQ(rect.left, (800 - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, (600 - (rect.bottom - rect.top)) / 2);
    EXPECT_EQ(Captions(menu),
              (std::vector<std::string>{"Abort Game", "Continue", "High Scores", "Options", "Suspend Game", "X"}));
    // The suspend button took its own width and 20 more; the others match it.
    CJButton plain(nullptr, "&Suspend Game");
    for (CJButton* button :
         {menu->GetOptionsButton(), menu->GetStatisticsButton(), menu->GetAbortButton(), menu->GetSuspendButton()})
        EXPECT_EQ(button->GetWidth(), plain.GetWidth() + 20);
    EXPECT_EQ(menu->GetOptionsButton()->GetRect().left, menu->GetSuspendButton()->GetRect().left);

    EXPECT_EQ(menu->GetOpacity(), 0.0f);
    for (int32_t step = 0; step < 12; step++)
        m_pTree->UpdateTree();
    EXPECT_EQ(menu->GetOpacity(), 1.0f);
    // The options open in the menu's place, under its parent, and their
    // "&Done" brings the menu back.
    Click(menu->GetOptionsButton());
    COptionsMenu* options = dynamic_cast<COptionsMenu*>(m_pTree->Root().GetFrontChild());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetReturnWindow(), menu);
    EXPECT_FALSE(menu->IsVisible());
    Click(options->GetDoneButton());
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), menu);
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), menu);
    // Escape continues after the fade-out, the playfield standing still.
    EXPECT_TRUE(m_pTree->Type(KEY_ESCAPE));
    for (int32_t step = 0; step < 3; step++)
        m_pTree->UpdateTree();
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), menu);
    for (int32_t step = 0; step < 6; step++)
        m_pTree->UpdateTree();
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_TRUE(BoxLines().empty());
    EXPECT_FALSE(m_pPlayfield->m_GameOver);
}

// The fade-in takes 0.1 s: six steps of 1/60 s, each raising the opacity
// by a sixth.
TEST_F(PauseMenuTest, TheFadeInTakesATenthOfASecond)
{
    CPauseMenu* menu = Open();
    for (int32_t step = 0; step < 5; step++)
        m_pTree->UpdateTree();
    EXPECT_NEAR(menu->GetOpacity(), 5.0f / 6.0f, 0.01f);
    m_pTree->UpdateTree();
    EXPECT_NEAR(menu->GetOpacity(), 1.0f, 0.0001f);
}

// "&Continue" keeps its own width, below the others; clicking it, Enter on
// the fresh menu, the default key and Escape each continue: the menu fades
// out over six steps and is gone, the game going on.
TEST_F(PauseMenuTest, ContinueIsTheDefaultAndTheCancelButton)
{
    struct Case
    {
        const char* way;
        int32_t key;
    };
    const Case cases[] = {{"click", 0}, {"Enter", KEY_ENTER}, {"default", KEY_CONFIRM}, {"Escape", KEY_ESCAPE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.way);
        CPauseMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        CJButton plain(nullptr, "&Continue");
        EXPECT_EQ(menu->GetContinueButton()->GetWidth(), plain.GetWidth());
        EXPECT_NE(menu->GetContinueButton()->GetWidth(), menu->GetAbortButton()->GetWidth());
        EXPECT_GT(menu->GetContinueButton()->GetRect().top, menu->GetSuspendButton()->GetRect().bottom);
        for (int32_t step = 0; step < 6; step++)
            m_pTree->UpdateTree();
        ASSERT_NEAR(menu->GetOpacity(), 1.0f, 0.0001f);
        if (c.key == 0)
            Click(menu->GetContinueButton());
        else
            EXPECT_TRUE(m_pTree->Type(c.key));
        for (int32_t step = 0; step < 5; step++)
        {
            m_pTree->UpdateTree();
            ASSERT_EQ(CPauseMenu::GetOpenMenu(), menu) << step;
            EXPECT_NEAR(menu->GetOpacity(), 1.0f - static_cast<float>(step + 1) / 6.0f, 0.01f) << step;
        }
        m_pTree->UpdateTree();
        EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
        EXPECT_TRUE(BoxLines().empty());
        EXPECT_FALSE(m_pPlayfield->m_GameOver);
    }
}

// Back from the statistics its button opened, the menu goes on playing at
// Enter, though the press had put that button in front.
TEST_F(PauseMenuTest, BackFromTheStatisticsEnterContinues)
{
    CPauseMenu* menu = Open();
    for (int32_t step = 0; step < 6; step++)
        m_pTree->UpdateTree();
    menu->BringToFront(menu->GetStatisticsButton());
    Click(menu->GetStatisticsButton());
    CStatisticsWindow* statistics = dynamic_cast<CStatisticsWindow*>(m_pTree->Root().GetFrontChild());
    ASSERT_NE(statistics, nullptr);
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(m_pTree->Type(KEY_ESCAPE));
    m_pTree->UpdateTree();
    ASSERT_EQ(m_pTree->Root().GetFrontChild(), menu);
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_TRUE(m_pTree->Type(KEY_ENTER));
    for (int32_t step = 0; step < 6; step++)
        m_pTree->UpdateTree();
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr);
}

// Every text the menu and its boxes show can be translated.
TEST_F(PauseMenuTest, EveryTextOfTheMenuIsLocalizable)
{
    std::vector<std::string> registered;
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        registered.push_back(registry[i].pText->GetText());
    for (const char* text :
         {"Pause", "Timeout", "Your historic best ring count for this round is %d[MostRings] rings.", "&Options",
          "&Abort Game", "&Suspend Game", "&Continue", "Keep &Playing", "&End Game", "End Game Confirmation",
          "Would you like to suspend this game so it can be continued later?", "Suspend Game Confirmation",
          "This option will stop the game in progress and allow you to continue playing it at a later time.  When "
          "you continue later, you will have to re-start from the beginning of this round.  Your score and the "
          "number of rings will be reset to the number you had when this round began.  You will keep the "
          "Quellorbs you have now, but never more than you had when this round began: a Quellorb lost in this "
          "round stays lost.",
          "Game Suspended", "Your game has been suspended.  Use the \"Play Game\" option to resume it at any time.",
          "Your game has been suspended, but the player records could not be saved."})
        EXPECT_NE(std::find(registered.begin(), registered.end(), text), registered.end()) << text;
}

// At most one pause menu: a second "Timeout" while one is open opens none.
TEST_F(PauseMenuTest, ASecondPauseOpensNothing)
{
    CPauseMenu* menu = Open();
    EXPECT_FALSE(OpenPauseMenu());
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), menu);
}

TEST_F(PauseMenuTest, TheBestRingCountOfTheRoundIsShownWhenThereIsOne)
{
    struct Case
    {
        uint32_t round;
        uint32_t rings;
        std::vector<std::string> lines;
    };
    const std::string best = "Your historic best ring count for this round is 3 rings.";
    const Case cases[] = {
        {1, 3, {"Timeout", "", "", "", "", best}},
        {1, 0, {"Timeout"}},
        {0, 3, {"Timeout"}},
        {7, 3, {"Timeout"}},
    };
    for (const Case& c : cases)
    {
        CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
        record.m_MostRingsFoundCount = 0;
        if (c.rings > 0)
            record.RecordRingsFound(c.round, c.rings);
        CPauseMenu* menu = Open();
        EXPECT_EQ(BoxLines(), c.lines) << c.round << " " << c.rings;
        CDeferredDestroyScope scope;
        menu->Close();
    }
}

TEST_F(PauseMenuTest, AbortEndsAGameWithoutPointsAtOnceAndAsksOtherwise)
{
    GetStats().GetCurrentGame().m_PointsScored = 0;
    m_pPlayfield->m_GameOverDelay = 5.0f;
    Click(Open()->GetAbortButton());
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_TRUE(m_pPlayfield->m_GameOver);
    // Ended at once (mode 0): no delay before the scores.
    EXPECT_EQ(m_pPlayfield->m_GameOverDelay, 0.0f);

    // After game over: no suspending, and abort ends at once.
    GetStats().GetCurrentGame().m_PointsScored = 500;
    CPauseMenu* over = Open();
    EXPECT_EQ(over->GetSuspendButton(), nullptr);
    Click(over->GetAbortButton());
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_EQ(Box("End Game Confirmation"), nullptr);

    ASSERT_TRUE(m_pPlayfield->NewGame(1, 1, false, false, false, false));
    GetStats().GetCurrentGame().m_PointsScored = 500;
    CPauseMenu* menu = Open();
    Click(menu->GetAbortButton());
    CJMessageBox* box = Box("End Game Confirmation");
    ASSERT_NE(box, nullptr);
    EXPECT_PRED2(ReadsAsWrapped, BoxText(box), "Would you like to suspend this game so it can be continued later?");
    EXPECT_EQ(Captions(box), (std::vector<std::string>{"End Game", "Keep Playing", "Suspend Game"}));
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), menu);
    m_pPlayfield->m_GameOverDelay = 5.0f;
    Click(ButtonOf(box, "End Game"));
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_TRUE(m_pPlayfield->m_GameOver);
    EXPECT_EQ(m_pPlayfield->m_GameOverDelay, 0.0f);
}

// "Abort Game" clicked in a game that scored: the question shows, as it
// opens, the button Enter presses, "Keep Playing", framed.
TEST_F(PauseMenuTest, TheEndGameQuestionOpensWithKeepPlayingFramed)
{
    GetStats().GetCurrentGame().m_PointsScored = 500;
    CPauseMenu* menu = Open();
    // The press of a click takes the frames away.
    GetToolkitState().m_FocusOutline = false;
    Click(menu->GetAbortButton());
    CJMessageBox* box = Box("End Game Confirmation");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(FramesTheButtonEnterPresses(*box)) << "the question opens with no button framed, though Enter presses "
                                                      "\"Keep Playing\"";
}

// The editor's test play must never replace the player's suspended game.
TEST_F(PauseMenuTest, TestPlayOffersNoSuspend)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(1, 1, false, true, false, false));
    CPauseMenu* menu = Open();
    EXPECT_EQ(menu->GetSuspendButton(), nullptr);
    // Nor does the question on ending a game with points offer it.
    GetStats().GetCurrentGame().m_PointsScored = 500;
    Click(menu->GetAbortButton());
    CJMessageBox* box = Box("End Game Confirmation");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Captions(box), (std::vector<std::string>{"End Game", "Keep Playing"}));
}

TEST_F(PauseMenuTest, SuspendingStoresTheGameAndSaysWhetherTheRecordsWereSaved)
{
    struct Case
    {
        bool writable;
        const char* text;
    };
    const Case cases[] = {
        {true, "Your game has been suspended.  Use the \"Play Game\" option to resume it at any time."},
        {false, "Your game has been suspended, but the player records could not be saved."},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all("Stats.dat");
        if (!c.writable)
            std::filesystem::create_directory("Stats.dat");
        ASSERT_TRUE(m_pPlayfield->NewGame(1, 1, false, false, false, false));
        GetStats().GetCurrentRoundSetStats();
        Click(Open()->GetSuspendButton());
        CJMessageBox* ask = Box("Suspend Game Confirmation");
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(Captions(ask), (std::vector<std::string>{"Keep Playing", "Suspend Game"}));
        Click(ButtonOf(ask, "Suspend Game"));
        EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
        const CSuspendedGameStats* stored = GetStats().GetCurrentRoundSetStats()->m_pSuspendedGame;
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->m_EndingRoundNumber, 1u);
        CJMessageBox* told = Box("Game Suspended");
        ASSERT_NE(told, nullptr) << c.writable;
        EXPECT_PRED2(ReadsAsWrapped, BoxText(told), c.text);
        EXPECT_EQ(std::filesystem::is_regular_file("Stats.dat"), c.writable);
        CDeferredDestroyScope scope;
        told->Close();
    }
    std::filesystem::remove_all("Stats.dat");
}

// A confirmation left behind by a menu that is gone stores nothing.
TEST_F(PauseMenuTest, AStaleConfirmationDoesNotSuspendAgain)
{
    CPauseMenu* menu = Open();
    Click(menu->GetSuspendButton());
    CJMessageBox* ask = Box("Suspend Game Confirmation");
    ASSERT_NE(ask, nullptr);
    {
        CDeferredDestroyScope scope;
        menu->Close();
    }
    EXPECT_EQ(Box("Suspend Game Confirmation"), nullptr);
    EXPECT_EQ(GetStats().GetCurrentRoundSetStats()->m_pSuspendedGame, nullptr);
}

// Killed at any moment of the suspend's save, the records file holds the
// old bytes or the new ones, and reads whole.
TEST_F(PauseMenuTest, AKilledSuspendLeavesARecordsFileThatReads)
{
    std::filesystem::remove_all("Stats.dat");
    ASSERT_TRUE(GetStats().Save());
    const std::string before = ReadWhole("Stats.dat");
    ASSERT_FALSE(before.empty());
    const uint32_t delays[] = {50, 400, 1500, 4000};
    std::vector<std::string> left;
    for (uint32_t delay : delays)
    {
        WriteWhole("Stats.dat", before);
        // One suspend only: its bytes are the new file.
        ASSERT_TRUE(KillWhileSaving(
            [this](uint32_t round) {
                if (round == 0)
                    m_pPlayfield->SuspendGame();
            },
            delay));
        left.push_back(ReadWhole("Stats.dat"));
        GetStats().Reload();
        EXPECT_GE(GetStats().GetPlayerCount(), 1u) << delay;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            EXPECT_EQ(entry.path().filename().string().rfind("Stats.dat.bad", 0), std::string::npos) << delay;
    }
    // The same suspend, run here to its end, writes the new bytes (but for
    // its moment).
    WriteWhole("Stats.dat", before);
    ASSERT_TRUE(m_pPlayfield->SuspendGame());
    const std::string after = ReadWhole("Stats.dat");
    ASSERT_NE(after, before);
    for (size_t i = 0; i < left.size(); i++)
        EXPECT_TRUE(left[i] == before || WithoutEndTimes(left[i]) == WithoutEndTimes(after))
            << delays[i] << ": " << left[i].size() << " bytes";
    std::filesystem::remove_all("Stats.dat");
}

} // namespace

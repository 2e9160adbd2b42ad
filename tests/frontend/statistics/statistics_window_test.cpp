/*
 * Opens the statistics window in a bare test tree, over records filled by hand, and reads back
 * what its tabs list, select and delete. The records are the one global store behind GetStats(),
 * so the fixture refills them before each test, and a test writes its names and games there before
 * it opens the window. Rows come back as tab-separated text in the order shown, and the helpers
 * find a player's row or split off a cell from that text. The opening and closing of the window
 * are followed through the named messages that a listening game object receives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/game_base.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/message_type.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_rows.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/records/stats.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/files/name_bytes.h"

namespace {

// A game object that only notes the named messages it hears.
class CListeningGame : public CGameBase
{
public:
    // Turns the message's type id into its registered name and keeps the name when it contains
    // "Window", in the order received, so a test can compare the whole sequence at once.
    bool ReceiveMessage(CMessage& message) override
    {
        const std::string name = BytesOf(GetMessageTypeTable().GetName(static_cast<uint32_t>(message.GetTypeId())));
        // Sounds of the toolkit pass by too.
        if (name.find("Window") != std::string::npos)
            m_Heard.push_back(name);
        return true;
    }

    std::vector<std::string> m_Heard;
};

// The records hold the named players and then the guest, current 0.
void SetPlayers(const std::vector<const char*>& names)
{
    // DeletePlayer(0) is repeated until it refuses, which leaves the guest alone in the records.
    // With "Ada", "Bob" and "Cy" added, they are players 0, 1 and 2 and the guest is player 3; the
    // tests use these numbers directly.
    CStats& stats = GetStats();
    while (stats.DeletePlayer(0))
    {
    }
    for (const char* name : names)
    {
        CPlayerStats* player = new CPlayerStats;
        player->m_Name = name;
        stats.AddPlayer(player);
    }
    // Set after the additions, so that index 0 means the first name of the new list.
    stats.SetCurrentPlayer(0);
}

// The player's live record for the current round set, not a copy: what a test writes through it is
// what the window reads. The index must be below the player count, as nothing here checks it.
CPlayerStatsForRoundSet& RecordOf(uint32_t player)
{
    return *GetCurrentSetRecord(*GetStats().GetPlayer(player));
}

// Stores a finished game in the player's record and returns the stored game, not the local one
// filled here. A test hands that pointer to the window to name the game just finished, or compares
// it with the record's slot.
CGameStats* Archive(uint32_t player, uint32_t points, uint32_t difficulty)
{
    CGameStats game;
    game.m_PointsScored = points;
    game.m_LevelOfDifficulty = difficulty;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so each part of the shown time differs
    // from zero.
    game.m_SecondsPlayed = 3725.0f;
    // Rounds count from 0 here and from 1 in the rows: 0 and 2 show as "1" and "3".
    game.m_StartingRoundNumber = 0;
    game.m_EndingRoundNumber = 2;
    return RecordOf(player).ArchiveGame(game);
}

// The rows from top to bottom, so an index into the result is also the list's row number under the
// present sort. The cells of a row are separated by tabs, the first being the player's name.
std::vector<std::string> RowTexts(CStatisticsPage& page)
{
    CJListBox& list = *page.GetListBox();
    std::vector<std::string> rows;
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        rows.push_back(text.GetText());
    }
    return rows;
}

// The row showing the player's name first.
int32_t RowOf(CStatisticsPage& page, const std::string& name)
{
    const std::vector<std::string> rows = RowTexts(page);
    for (size_t row = 0; row < rows.size(); row++)
    {
        // The tab belongs to the match, so "Ada" does not find a row of "Adam"; rfind from
        // position 0 accepts a match at the start of the text and nowhere else.
        if (rows[row].rfind(name + "\t", 0) == 0)
            return static_cast<int32_t>(row);
    }
    // A caller that indexes the rows with the result must know the player is listed: cast to
    // size_t, -1 becomes an index far past the end.
    return -1;
}

// The first static text among the page's direct children, or nullptr. A page opened without a
// message has no such child, which is how the tests tell that it shows none.
CJStaticText* MessageOf(CStatisticsPage& page)
{
    for (CJWindow* child = page.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (CJStaticText* text = dynamic_cast<CJStaticText*>(child))
            return text;
    }
    return nullptr;
}

// The index of the player of that name in the records, or -1.
int32_t PlayerNamed(const char* name)
{
    // Looked up afresh after a deletion, because the players behind the deleted one move down: Bob
    // is 1 while Ada is there and 0 once she is gone.
    for (uint32_t i = 0; i < GetStats().GetPlayerCount(); i++)
    {
        if (GetStats().GetPlayer(i)->m_Name.Compare(name) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// What "Delete Player" says on the guest's row.
std::string GuestRefusal(const std::string& guest)
{
    // The registered text with the guest's name in place of its "%s"; a change of wording there
    // has to be made here as well.
    return "\"" + guest +
           "\" is the guest player, kept for anyone who plays without a name of their own, and cannot be deleted.";
}

// Gives each test Ada, Bob and Cy as players 0 to 2 with fresh records, and the guest as player 3.
// The guest is not recreated, so a test that depends on the guest's numbers sets them itself.
class StatisticsWindowTest : public ::testing::Test
{
protected:
    static void Click(CJButton* button)
    {
        CDeferredDestroyScope scope;
        button->Click();
    }

    void SetUp() override { SetPlayers({"Ada", "Bob", "Cy"}); }

    // With the defaults the window opens as from a menu, on "Players". A difficulty counts from 0
    // for "Easy", while two tabs stand before the difficulties and one high-score page before
    // theirs: difficulty 2 is tab 4 and GetHighScoresPage(3), "Hard". The window joins the tree,
    // and no test deletes it directly.
    CStatisticsWindow* Open(int32_t difficulty = -1, const CGameStats* game = nullptr, const CString* message = nullptr)
    {
        CStatisticsWindow* window = new CStatisticsWindow(&m_Tree.Root(), difficulty, game, message);
        m_Tree.Root().AddChildFront(window, 6);
        return window;
    }

    // Members are destroyed in reverse order, so the listening game goes before the tree.
    CWindowTestTree m_Tree;
    CListeningGame m_Game;
};

TEST_F(StatisticsWindowTest, FromAMenuItShowsThePlayersWithoutAMessageAndClosesWithEscape)
{
    CStatisticsWindow* window = Open();
    EXPECT_STREQ(window->GetText().GetText(), "Statistics");
    ASSERT_NE(window->GetCloseBox(), nullptr);
    CJTabControl& tabs = *window->GetTabs();
    const char* labels[] = {"Players", "High Scores", "Easy", "Normal", "Hard", "Insane"};
    ASSERT_EQ(tabs.GetPageCount(), 6);
    for (int32_t page = 0; page < 6; page++)
        EXPECT_STREQ(tabs.GetPage(page)->GetText().GetText(), labels[page]) << page;
    EXPECT_EQ(tabs.GetCurrentPage(), 0);
    // Five pages, as the "High Scores" tab and the four difficulties count here from 0 without
    // "Players".
    for (int32_t page = 0; page < 5; page++)
        EXPECT_EQ(MessageOf(*window->GetHighScoresPage(page)), nullptr);
    EXPECT_STREQ(window->GetCloseButton()->GetText().GetText(), "Close");

    m_Tree.DrawTree();
    m_Tree.UpdateTree();
    EXPECT_EQ(window->GetRect().top, CStatisticsWindow::kShownY);
    EXPECT_EQ(m_Game.m_Heard, (std::vector<std::string>{"Full Screen Window Open"}));

    // The key alone is not enough for the check: the tree is updated once more before the messages
    // are compared and the window is expected to be gone.
    EXPECT_TRUE(m_Tree.Type(KEY_ESCAPE));
    m_Tree.UpdateTree();
    EXPECT_EQ(m_Game.m_Heard, (std::vector<std::string>{"Full Screen Window Open", "Stats Window Closing",
                                                        "Full Screen Window Not Open"}));
    EXPECT_EQ(m_Tree.Root().GetFrontChild(), nullptr);
}

// "Close" is the window's default button and its cancel button.
TEST_F(StatisticsWindowTest, CloseIsTheDefaultAndTheCancelButton)
{
    for (int32_t key : {KEY_CONFIRM, KEY_ESCAPE})
    {
        // One listener serves both keys; without the clearing, the second turn would compare three
        // expected names with six.
        m_Game.m_Heard.clear();
        Open();
        m_Tree.UpdateTree();
        EXPECT_TRUE(m_Tree.Type(key)) << key;
        m_Tree.UpdateTree();
        EXPECT_EQ(m_Game.m_Heard, (std::vector<std::string>{"Full Screen Window Open", "Stats Window Closing",
                                                            "Full Screen Window Not Open"}))
            << key;
        EXPECT_EQ(m_Tree.Root().GetFrontChild(), nullptr) << key;
    }
}

// Every text the window shows can be translated; "Edit Player" twice, once
// as the button's caption and once as the details' title.
TEST_F(StatisticsWindowTest, EveryTextOfTheWindowIsLocalizable)
{
    // The registry is read without opening a window. It holds the texts before any formatting, so
    // the expected ones keep their "%s".
    std::vector<std::string> registered;
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        registered.push_back(registry[i].pText->GetText());
    for (const char* text :
         {"Statistics", "High Scores", "Close", "Players", "Player", "Games", "Total Time", "Rounds", "Rings",
          "Best Score", "Delete Player", "Delete Confirmation",
          "Are you sure you want to permanently delete \"%s\" and all associated scores?", "Cancel",
          "\"%s\" is the guest player, kept for anyone who plays without a name of their own, and cannot be deleted."})
        EXPECT_NE(std::find(registered.begin(), registered.end(), text), registered.end()) << text;
    EXPECT_EQ(std::count(registered.begin(), registered.end(), "Edit Player"), 2);
}

// The players' widths add up to 690 and those of a high-score page to 644, while both lists have
// the same width.
TEST_F(StatisticsWindowTest, ColumnsHaveTheirWidthsAndTheBestScoreEndsAtTheListsEdge)
{
    CStatisticsWindow* window = Open();
    struct Case
    {
        CStatisticsPage* page;
        std::vector<int32_t> widths;
    };
    const Case cases[] = {
        {window->GetPlayersPage(), {212, 83, 122, 87, 77, 109}},
        {window->GetHighScoresPage(0), {199, 112, 103, 106, 62, 62}},
        {window->GetHighScoresPage(3), {199, 112, 103, 106, 62, 62}},
    };
    for (const Case& c : cases)
    {
        CJHeader& header = *c.page->GetHeader();
        ASSERT_EQ(header.GetColumnCount(), c.widths.size());
        for (uint32_t column = 0; column < header.GetColumnCount(); column++)
            EXPECT_EQ(header.GetColumnWidth(column), c.widths[column]) << column;
        EXPECT_EQ(c.page->GetListBox()->GetWidth(), CStatisticsPage::kListWidth);
    }
    CJHeader& players = *window->GetPlayersPage()->GetHeader();
    // The offset is the sum of the widths before the column: 212 + 83 + 122 + 87 + 77 = 581, and
    // the last column's 109 brings it to 690.
    EXPECT_EQ(players.GetColumnOffset(5) + players.GetColumnWidth(5), 690);
}

// Bob has played nothing and Ada has one game on "Normal", so one window shows an empty record, a
// filled one, and a difficulty page without rows.
TEST_F(StatisticsWindowTest, RowsShowTheRecordsOfTheCurrentRoundSet)
{
    // The best score is a field apart from the list of games, so the test sets it to agree with
    // the game archived next.
    RecordOf(0).m_CareerBest.m_PointsScored = 5700;
    Archive(0, 5700, 1);
    CStatisticsWindow* window = Open();
    const std::vector<std::string> players = RowTexts(*window->GetPlayersPage());
    CString time;
    time.FormatHoursMinutesSeconds(3725.0f);
    const std::string zero = "00:00:00";
    EXPECT_EQ(players[static_cast<size_t>(RowOf(*window->GetPlayersPage(), "Bob"))], "Bob\t0\t" + zero + "\t1\t0\t0");
    EXPECT_EQ(players[static_cast<size_t>(RowOf(*window->GetPlayersPage(), "Ada"))].substr(0, 4), "Ada\t");
    // The last six characters are the tab and "5,700": this compares the best score whole and
    // leaves the cells before it alone.
    EXPECT_EQ(players[static_cast<size_t>(RowOf(*window->GetPlayersPage(), "Ada"))].substr(
                  players[static_cast<size_t>(RowOf(*window->GetPlayersPage(), "Ada"))].size() - 6),
              "\t5,700");
    const std::string row = std::string("Ada\t5,700\tNormal\t") + time.GetText() + "\t1\t3";
    // Difficulty 1 is listed on page 0, which takes every difficulty, and on page 2, "Normal";
    // page 1, "Easy", stays empty.
    EXPECT_EQ(RowTexts(*window->GetHighScoresPage(0)), std::vector<std::string>{row});
    EXPECT_EQ(RowTexts(*window->GetHighScoresPage(2)), std::vector<std::string>{row});
    EXPECT_TRUE(RowTexts(*window->GetHighScoresPage(1)).empty());
}

TEST_F(StatisticsWindowTest, ScoresSortAsNumbersDifficultiesInOrderAndNamesWithoutCase)
{
    // 999 and 1000 tell the two orders apart: as text "999" would be the greater, as a number it
    // comes second.
    Archive(0, 999, 1);
    Archive(1, 1000, 1);
    CStatisticsWindow* window = Open();
    const std::vector<std::string> rows = RowTexts(*window->GetHighScoresPage(0));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 10), "Bob\t1,000\t");
    EXPECT_EQ(rows[1].substr(0, 8), "Ada\t999\t");

    struct Case
    {
        int32_t column;
        const char* a;
        const char* b;
        int expected;
    };
    // The pairs are chosen where a plain text order fails. "Normal" comes before "Hard" by
    // difficulty though not by alphabet, "10000" is more than "9999", and 4000000000 does not fit
    // a signed 32-bit number, where it would wrap to a negative one and fall below 3.
    const Case cases[] = {
        {1, "1000", "999", 1},     {2, "Easy", "Normal", -1}, {2, "Normal", "Hard", -1},
        {2, "Hard", "Insane", -1}, {2, "Insane", "Easy", 1},  {0, "ada", "Bob", -1},
        {0, "BOB", "bob", 0},      {3, "10000", "9999", 1},   {5, "4000000000", "3", 1},
    };
    for (const Case& c : cases)
    {
        const int result = CompareHighScoreCells(c.column, CString(c.a), CString(c.b));
        // Reduces the result to -1, 0 or 1, so the comparison may return any number of the right
        // sign.
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.column << " " << c.a << " " << c.b;
    }
}

// Ada's 900 stands between no other scores of hers, so the selected player identifies the finished
// game. The second case passes the message without a game: the tab and the message are the same,
// but no row is selected.
TEST_F(StatisticsWindowTest, AFinishedGameOpensItsDifficultyWithItsRowAndTheMessage)
{
    Archive(1, 300, 2);
    CGameStats* finished = Archive(0, 900, 2);
    Archive(2, 100, 2);
    const CString message("You ranked first.");
    struct Case
    {
        const CGameStats* game;
        bool selected;
    };
    for (const Case& c : {Case{finished, true}, Case{nullptr, false}})
    {
        CStatisticsWindow* window = Open(2, c.game, &message);
        EXPECT_EQ(window->GetTabs()->GetCurrentPage(), 4);
        CHighScoresPage& hard = *window->GetHighScoresPage(3);
        CJStaticText* text = MessageOf(hard);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->GetText().GetText(), "You ranked first.");
        // The message takes its room from the list: the list loses the text's height and the
        // spacing between them, and the text begins at or below the list's bottom edge.
        EXPECT_EQ(hard.GetListBox()->GetHeight(), CStatisticsPage::kListHeight - text->GetHeight() - hard.GetSpacing());
        EXPECT_GE(text->GetRect().top, hard.GetListBox()->GetRect().bottom);
        EXPECT_EQ(MessageOf(*window->GetHighScoresPage(0)), nullptr);
        if (c.selected)
            EXPECT_EQ(hard.GetSelectedPlayer(), 0);
        else
            EXPECT_EQ(hard.GetListBox()->GetSelectedRow(), -1);
        // Each turn closes its window, so the second case does not open over the first.
        CDeferredDestroyScope scope;
        window->Close();
    }
}

// Without a selection "Edit Player" and "Delete Player" do nothing; on the
// guest's row "Edit Player" does nothing and "Delete Player" says why the
// guest stays, asking nothing.
TEST_F(StatisticsWindowTest, EditAndDeleteDoNothingWithoutASelectionAndDeleteRefusesTheGuest)
{
    CStatisticsWindow* window = Open();
    CPlayersPage& page = *window->GetPlayersPage();
    const CString guest = GetStats().GetPlayer(3)->m_Name;
    // Both rows are found before the loop starts; -1 selects nothing.
    for (int32_t row : {-1, RowOf(page, guest.GetText())})
    {
        CDeferredDestroyScope scope;
        page.GetListBox()->Select(row, true);
        // The commands go straight to the page, so its own checks have to hold whatever the state
        // of the buttons.
        page.OnCommand(page.GetEditButton(), 0);
        page.OnCommand(page.GetDeleteButton(), 0);
        EXPECT_FALSE(page.IsChanged()) << row;
        CJMessageBox* box = FrontMessageBox(window);
        if (row < 0)
        {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr) << "deleting the guest said nothing";
        EXPECT_STREQ(box->GetText().GetText(), "Delete Player");
        // The box breaks its text into lines, so it is compared as wrapped text, not character by
        // character.
        EXPECT_PRED2(ReadsAsWrapped, MessageBoxText(box), GuestRefusal(guest.GetText()));
        box->Close();
    }
    EXPECT_EQ(GetStats().GetPlayerCount(), 4u);
}

// The guest's row, wherever a sort puts it, can be neither edited nor
// deleted; deleting it is refused in a box.
TEST_F(StatisticsWindowTest, TheGuestCannotBeEditedOrDeletedInAnySortOrder)
{
    // The guest leads the games and the best scores, and trails the time.
    RecordOf(3).m_CareerBest.m_PointsScored = 9000;
    // What is written to the guest outlasts this test, since the records keep that player when the
    // others are replaced.
    RecordOf(3).m_CareerTotals.m_GamesFinished = 7;
    RecordOf(0).m_CareerTotals.m_SecondsPlayed = 60.0f;
    CStatisticsWindow* window = Open();
    CPlayersPage& page = *window->GetPlayersPage();
    const std::string guest = GetStats().GetPlayer(3)->m_Name.GetText();
    // The guest's row under each of the six sort columns, kept to prove at the end that the loop
    // met the guest in different places.
    std::vector<int32_t> guestRows;
    for (int32_t column = 0; column < 6; column++)
    {
        CDeferredDestroyScope scope;
        page.GetHeader()->SetSortColumn(column);
        const int32_t row = RowOf(page, guest);
        ASSERT_GE(row, 0) << column;
        guestRows.push_back(row);
        page.GetListBox()->Select(row, true);
        // The row changes with the sort, but the selected player is given as an index into the
        // records, which stays 3.
        ASSERT_EQ(page.GetSelectedPlayer(), 3) << column;
        Click(page.GetEditButton());
        Click(page.GetDeleteButton());
        EXPECT_FALSE(page.IsChanged()) << column;
        // The details dialog would be a child of the window, so a walk over its children shows
        // that "Edit Player" opened none.
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            EXPECT_EQ(dynamic_cast<CPlayerDetailsDialog*>(child), nullptr) << column;
        CJMessageBox* box = FrontMessageBox(window);
        ASSERT_NE(box, nullptr) << column;
        EXPECT_PRED2(ReadsAsWrapped, MessageBoxText(box), GuestRefusal(guest)) << column;
        // Closed before the next column, whose own refusal must be the box that is found.
        box->Close();
    }
    // The sorts did move the guest's row.
    EXPECT_NE(std::min_element(guestRows.begin(), guestRows.end()),
              std::max_element(guestRows.begin(), guestRows.end()));
    // Row 0 is reached in the columns where the guest leads, so the refusal was tried at the top
    // of the list too.
    EXPECT_EQ(*std::min_element(guestRows.begin(), guestRows.end()), 0);
    EXPECT_EQ(GetStats().GetPlayerCount(), 4u);
}

// Each deletion refills the rows at once: a second one, with no change of
// focus between, deletes exactly the player chosen.
TEST_F(StatisticsWindowTest, TwoDeletionsInARowDeleteTheTwoChosenPlayers)
{
    // After Ada is deleted, Cy moves from player 2 to player 1. Rows still tied to the old numbers
    // would choose the wrong player, so each turn looks the row up by name and the end checks who
    // is left.
    CStatisticsWindow* window = Open();
    CPlayersPage& page = *window->GetPlayersPage();
    for (const char* name : {"Ada", "Cy"})
    {
        // The scope spans the whole turn: the box is still asked whether it is dying after the
        // click on its own button.
        CDeferredDestroyScope scope;
        page.GetListBox()->Select(RowOf(page, name), true);
        page.OnCommand(page.GetDeleteButton(), 0);
        CJMessageBox* box = nullptr;
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            // A box that is already closing may still be among the children, so dying ones are
            // passed over.
            if (CJMessageBox* found = dynamic_cast<CJMessageBox*>(child); found != nullptr && !found->IsDying())
                box = found;
        }
        ASSERT_NE(box, nullptr) << name;
        EXPECT_STREQ(box->GetText().GetText(), "Delete Confirmation");
        // The box's OK button is the one labelled "Cancel"; the button that deletes has to be
        // found by its caption below.
        EXPECT_STREQ(box->GetOkButton()->GetText().GetText(), "Cancel");
        std::vector<std::string> texts;
        for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            texts.push_back(child->GetText().GetText());
        }
        const std::string question =
            std::string("Are you sure you want to permanently delete \"") + name + "\" and all associated scores?";
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& text) { return ReadsAsWrapped(text, question); }))
            << name;
        // Stays nullptr when no child has the caption, or when the child that has it is not a
        // button.
        CJButton* confirm = nullptr;
        for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (std::string(child->GetText().GetText()) == "Delete Player")
                confirm = dynamic_cast<CJButton*>(child);
        }
        ASSERT_NE(confirm, nullptr) << name;
        confirm->Click();
        // The click may already have closed the box, and it is not closed twice.
        if (!box->IsDying())
            box->Close();
    }
    CStats& stats = GetStats();
    // Four players less two: Bob and the guest.
    ASSERT_EQ(stats.GetPlayerCount(), 2u);
    EXPECT_STREQ(stats.GetPlayer(0)->m_Name.GetText(), "Bob");
    EXPECT_EQ(RowTexts(page).size(), 2u);
    EXPECT_EQ(RowOf(page, "Ada"), -1);
    EXPECT_EQ(RowOf(page, "Cy"), -1);
}

// A game's end opened the window on "Hard" with Ada's game selected, and
// Bob's game is selected on "High Scores". Deleting Cy takes her game from
// both pages at once and leaves both selections on their games; deleting
// Ada then leaves "Hard" with Bob's game and nothing selected.
TEST_F(StatisticsWindowTest, ADeletionTakesThePlayersGamesFromEveryPageAndKeepsTheSelectedGames)
{
    // On "Hard" the scores stand as Cy 1000, Ada 900, Bob 300, which gives the order of the names
    // expected after each deletion.
    CGameStats* finished = Archive(0, 900, 2);
    Archive(1, 300, 2);
    Archive(2, 1000, 2);
    const CString message("You ranked second.");
    CStatisticsWindow* window = Open(2, finished, &message);
    CHighScoresPage& all = *window->GetHighScoresPage(0);
    CHighScoresPage& hard = *window->GetHighScoresPage(3);
    ASSERT_EQ(hard.GetSelectedPlayer(), 0);
    all.GetListBox()->Select(RowOf(all, "Bob"), true);
    CPlayersPage& players = *window->GetPlayersPage();
    struct Step
    {
        const char* deleted;
        std::vector<std::string> listed;
        // The player whose game stays selected on "Hard", or nullptr when no row may be selected.
        const char* selectedOnHard;
    };
    const Step steps[] = {
        {"Cy", {"Ada", "Bob"}, "Ada"},
        {"Ada", {"Bob"}, nullptr},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.deleted);
        CDeferredDestroyScope scope;
        players.GetListBox()->Select(RowOf(players, step.deleted), true);
        // Called directly, this deletes without the question, which another test goes through.
        players.DeleteSelectedPlayer();
        ASSERT_EQ(RowOf(players, step.deleted), -1);
        for (CHighScoresPage* page : {&all, &hard})
        {
            std::vector<std::string> names;
            for (const std::string& row : RowTexts(*page))
                names.push_back(row.substr(0, row.find('\t')));
            EXPECT_EQ(names, step.listed) << page->GetText().GetText();
        }
        EXPECT_EQ(all.GetSelectedPlayer(), PlayerNamed("Bob"));
        // Once Ada's game is gone, the selection must not pass to Bob's game, though that is the
        // row left in the list.
        if (step.selectedOnHard != nullptr)
            EXPECT_EQ(hard.GetSelectedPlayer(), PlayerNamed(step.selectedOnHard));
        else
            EXPECT_EQ(hard.GetListBox()->GetSelectedRow(), -1);
    }
}

// A hand-edited records file may leave a slot of the high-score list
// empty: the page shows the games there are.
TEST_F(StatisticsWindowTest, AnEmptySlotOfTheHighScoreListIsLeftOut)
{
    CGameStats* lost = Archive(0, 300, 1);
    Archive(0, 700, 1);
    CPlayerStatsForRoundSet& record = RecordOf(0);
    // Games keep the order they were archived in, so the 300 is in slot 0 ahead of the better 700.
    // This is checked before the delete, which must free the very game the slot points to.
    ASSERT_EQ(record.m_AllGamesPlayed[0], lost);
    delete lost;
    // Until this line the slot points to a deleted game, so nothing may read the record in
    // between.
    record.m_AllGamesPlayed[0] = nullptr;
    CStatisticsWindow* window = Open();
    const std::vector<std::string> rows = RowTexts(*window->GetHighScoresPage(0));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 8), "Ada\t700\t");
}

// A player's name keeps every character in every list: the "Players" row
// and the rows of the player's games start with the whole name, held as
// 16-bit text as a pasted name is (the characters are Latin-1 ones: the
// test's font has glyphs for those only).
TEST_F(StatisticsWindowTest, AWideNameShowsWholeInEveryList)
{
    const std::u16string name = u"Zo\u00EB \u00C6r\u00F8";
    GetStats().GetPlayer(1)->m_Name = CString(name.c_str());
    // Without 16-bit text the test would pass through the 8-bit path and prove nothing about wide
    // names.
    ASSERT_TRUE(GetStats().GetPlayer(1)->m_Name.IsWide());
    Archive(1, 800, 2);
    CStatisticsWindow* window = Open();
    for (CStatisticsPage* page : {static_cast<CStatisticsPage*>(window->GetPlayersPage()),
                                  static_cast<CStatisticsPage*>(window->GetHighScoresPage(0)),
                                  static_cast<CStatisticsPage*>(window->GetHighScoresPage(3))})
    {
        bool found = false;
        for (int32_t row = 0; row < page->GetListBox()->GetRowCount(); row++)
        {
            CString text;
            page->GetListBox()->GetRowText(text, row);
            // A row may be held in either width, so it is widened before its 16-bit text is read;
            // the length is passed along with the pointer.
            text.MakeWide();
            found = found || std::u16string(text.GetWideText(), text.GetLength()).rfind(name + u"\t", 0) == 0;
        }
        EXPECT_TRUE(found) << page->GetText().GetText();
    }
}

// The numbers of the column in the page's rows, top to bottom, read from
// each row's own text whatever width the row is held in.
std::vector<long long> ColumnNumbers(CStatisticsPage& page, uint32_t column)
{
    // For column 1, "Ada\t1,000\tNormal" loses its first cell, is cut at the next tab to "1,000"
    // and becomes 1000. The last column has no tab after it, and substr then takes the rest of the
    // text.
    CJListBox& list = *page.GetListBox();
    std::vector<long long> numbers;
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        std::string cell = ShownAsUtf8(text);
        for (uint32_t n = 0; n < column; n++)
            cell = cell.substr(cell.find('\t') + 1);
        cell = cell.substr(0, cell.find('\t'));
        // atoll stops at the first character that is not a digit, so "1,000" with its comma would
        // read as 1.
        cell.erase(std::remove(cell.begin(), cell.end(), ','), cell.end());
        numbers.push_back(std::atoll(cell.c_str()));
    }
    return numbers;
}

// Rows whose names hold letters beyond Latin-1 are held as 16-bit text, as
// a pasted name is (the characters here are Latin-1 ones: the test's font
// has glyphs for those only): every list still sorts them by the column's
// value among the 8-bit rows, the best score first, as the end of a game
// tells its place.
TEST_F(StatisticsWindowTest, RowsOfNamesBeyondLatinOneSortByTheirColumnsValue)
{
    GetStats().GetPlayer(0)->m_Name = CString(u"Zo\u00EB");
    GetStats().GetPlayer(1)->m_Name = CString(u"\u00C6r\u00F8");
    ASSERT_TRUE(GetStats().GetPlayer(0)->m_Name.IsWide());
    ASSERT_TRUE(GetStats().GetPlayer(1)->m_Name.IsWide());
    // The scores alternate between the widths: 140, 40 and 20 belong to 16-bit names and 90 to
    // Cy's 8-bit one. A list that sorted each width by itself could not give 140, 90, 40, 20.
    Archive(0, 140, 0);
    Archive(0, 40, 0);
    Archive(1, 20, 1);
    Archive(2, 90, 1);
    RecordOf(0).m_CareerBest.m_PointsScored = 140;
    RecordOf(1).m_CareerBest.m_PointsScored = 20;
    RecordOf(2).m_CareerBest.m_PointsScored = 90;
    // The guest, whom the records keep from test to test.
    RecordOf(3).m_CareerBest.m_PointsScored = 5;
    CStatisticsWindow* window = Open();
    struct Case
    {
        CStatisticsPage* page;
        uint32_t column;
        std::vector<long long> expected;
    };
    const Case cases[] = {
        {window->GetHighScoresPage(0), 1, {140, 90, 40, 20}},
        {window->GetHighScoresPage(1), 1, {140, 40}},
        {window->GetPlayersPage(), 5, {140, 90, 20, 5}},
    };
    for (const Case& c : cases)
    {
        c.page->GetHeader()->SetSortColumn(static_cast<int32_t>(c.column));
        EXPECT_EQ(ColumnNumbers(*c.page, c.column), c.expected)
            << "the list \"" << c.page->GetText().GetText() << "\" sorted by column " << c.column
            << " puts the rows of 16-bit names out of their scores' order";
    }
}

// A damaged records file may hold any time and any score: the rows show
// zero or the largest time, and scores past 2^31 as they are.
TEST_F(StatisticsWindowTest, TimesNoClockShowsAndHugeScoresReadSensibly)
{
    struct Case
    {
        float seconds;
        const char* time;
    };
    // NaN and a negative time read as zero. The hours of 1e30 seconds are far beyond a 32-bit
    // number, so they stop at 2147483647, with minutes and seconds at 59.
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
        {-5.0f, "00:00:00"},
        {1e30f, "2147483647:59:59"},
    };
    for (const Case& c : cases)
    {
        CGameStats game;
        game.m_SecondsPlayed = c.seconds;
        game.m_PointsScored = 4000000000u;
        game.m_LevelOfDifficulty = 0;
        // The formatters are called directly, so no window is opened. The game's rounds are left
        // as constructed and show as "1" and "1".
        const std::string row = FormatHighScoreRow(CString("Ada"), game).GetText();
        EXPECT_EQ(row, std::string("Ada\t4,000,000,000\tEasy\t") + c.time + "\t1\t1") << c.seconds;
        RecordOf(0).m_CareerTotals.m_SecondsPlayed = c.seconds;
        RecordOf(0).m_CareerBest.m_PointsScored = 4000000000u;
        const std::string player = FormatPlayerRow(*GetStats().GetPlayer(0), RecordOf(0)).GetText();
        EXPECT_EQ(player, std::string("Ada\t0\t") + c.time + "\t1\t0\t4,000,000,000") << c.seconds;
    }
}

} // namespace

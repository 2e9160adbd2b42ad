#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_rows.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/game_stats.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/colours_in.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/player_details_steps.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_text_fits.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

// What the statistics say of the player of a game and of its place agrees
// with what they show and do: "Delete Player" on the player of the game in
// progress and on the guest says why nothing happens, a deleted player's
// games leave every page at once, and a game's place in the end-of-game
// message is the row its list shows it at, the older of two equal scores
// listed first, and keeps showing it while keys pressed in play arrive; the
// box "Delete Player" raises keeps the keys, whatever arrows come.

namespace {

constexpr uint32_t kNormal = 1;

// The program at its main menu with Ada made: her index in the records.
uint32_t StartWithAda(CGameSessionDriver& session)
{
    session.AddFile("session.txt", ReadFixtureFile("autopilot/editor_session.txt"));
    EXPECT_TRUE(session.Start(session.Folder() + "session.txt"));
    EXPECT_TRUE(session.RunUntil(
        300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
    RunPasses(session, 30);
    CPlayerStats* ada = new CPlayerStats;
    ada->m_Name = "Ada";
    GetStats().AddPlayer(ada);
    for (uint32_t i = 0; i < GetStats().GetPlayerCount(); i++)
    {
        if (GetStats().GetPlayer(i) == ada)
            return i;
    }
    return 0;
}

// A game of round 1 on Normal for the current player, its first page
// dismissed, then paused by Escape.
CPauseMenu* PlayAndPause(CGameSessionDriver& session)
{
    StartRoundOneFromTheMenu(session);
    RunPasses(session, 2);
    DismissTutorialPages();
    RunPasses(session, 2);
    Tap(session, 0, kEscapeScan);
    RunPasses(session, 10);
    return CPauseMenu::GetOpenMenu();
}

// A game of 500 points for the current player on round 1, Normal, ended as
// a person ends it: the pause menu's "Abort Game", then "End Game". The
// Normal page of the statistics it ends into; null where a step is missing.
CHighScoresPage* EndAGameOf500Points(CGameSessionDriver& session)
{
    CPauseMenu* menu = PlayAndPause(session);
    if (menu == nullptr)
        return nullptr;
    GetStats().GetCurrentGame().m_PointsScored = 500;
    ClickAt(session, CentreOf(menu->GetAbortButton()), kLeftButton);
    RunPasses(session, 2);
    CJMessageBox* question = FrontMessageBox(GetScreenWindow());
    CJWindow* end = question != nullptr ? FindShownWindow(question, "End Game") : nullptr;
    if (end == nullptr)
        return nullptr;
    ClickAt(session, CentreOf(end), kLeftButton);
    if (!session.RunUntil(600, [] { return ShownStatistics() != nullptr; }))
        return nullptr;
    return ShownStatistics()->GetHighScoresPage(static_cast<int32_t>(kNormal) + 1);
}

// A game of the player's archived on Normal, ended at the given time.
void ArchiveNormalGame(uint32_t player, uint32_t points, int64_t endTime)
{
    CGameStats game;
    game.m_PointsScored = points;
    game.m_LevelOfDifficulty = kNormal;
    game.m_GamesFinished = 1;
    game.m_EndTime = endTime;
    GetCurrentSetRecord(*GetStats().GetPlayer(player))->ArchiveGame(game);
}

// The players page's row that starts with the text, clicked, then "Delete
// Player": the box that came over the window, or null.
CJMessageBox* PressDeleteOnTheRow(CGameSessionDriver& session, CStatisticsWindow& statistics, const std::string& row)
{
    CPlayersPage* players = statistics.GetPlayersPage();
    const CPoint at = RowStartingWith(*players->GetListBox(), row);
    if (at.x < 0)
        return nullptr;
    ClickAt(session, at, kLeftButton);
    ClickAt(session, CentreOf(players->GetDeleteButton()), kLeftButton);
    RunPasses(session, 5);
    return FrontMessageBox(&statistics);
}

} // namespace

// Pause menu, "High Scores", the playing player's row, "Delete Player": a
// box says the player is in the game and how to delete her; no question
// to confirm comes, and she stays.
TEST(PlayerRecordsTruths, DeletingThePlayerOfTheGameInProgressSaysWhyItCannot)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const uint32_t ada = StartWithAda(session);
    GetStats().SetCurrentPlayer(ada);
    CPauseMenu* menu = PlayAndPause(session);
    ASSERT_NE(menu, nullptr);
    CJWindow* scores = FindShownWindow(menu, HighScoresCaption().GetText());
    ASSERT_NE(scores, nullptr);
    ClickAt(session, CentreOf(scores), kLeftButton);
    RunPasses(session, 10);
    CStatisticsWindow* statistics = ShownStatistics();
    ASSERT_NE(statistics, nullptr);

    CJMessageBox* box = PressDeleteOnTheRow(session, *statistics, "Ada\t");
    ASSERT_NE(box, nullptr) << "Delete Player said nothing";
    EXPECT_STRNE(box->GetText().GetText(), "Delete Confirmation");
    EXPECT_PRED2(ReadsAsWrapped, MessageBoxText(box),
                 "\"Ada\" is playing the game in progress and cannot be deleted now. End the game first, then "
                 "delete the player.");
    ClickAt(session, CentreOf(box->GetOkButton()), kLeftButton);
    RunPasses(session, 5);
    EXPECT_EQ(FrontMessageBox(statistics), nullptr);
    EXPECT_STREQ(GetStats().GetPlayer(ada)->m_Name.GetText(), "Ada");
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Main menu, "High Scores", the guest's row, "Delete Player": with the
// refusal sound a box says why the guest stays; no question to confirm
// comes, and the guest is still there.
TEST(PlayerRecordsTruths, DeletingTheGuestSaysWhyItCannot)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartWithAda(session);
    const uint32_t players = GetStats().GetPlayerCount();
    const std::string guest = GetStats().GetPlayer(players - 1)->m_Name.GetText();
    ASSERT_EQ(guest, "Anonymous Guest");
    CStatisticsWindow* statistics = OpenStatisticsFromTheMainMenu(session);
    ASSERT_NE(statistics, nullptr);
    const uint32_t refusals = PlayerErrorSounds();

    CJMessageBox* box = PressDeleteOnTheRow(session, *statistics, guest + "\t");
    ASSERT_NE(box, nullptr) << "Delete Player said nothing";
    EXPECT_STRNE(box->GetText().GetText(), "Delete Confirmation");
    EXPECT_PRED2(ReadsAsWrapped, MessageBoxText(box),
                 "\"Anonymous Guest\" is the guest player, kept for anyone who plays without a name of their own, "
                 "and cannot be deleted.");
    EXPECT_EQ(PlayerErrorSounds(), refusals + 1);
    ClickAt(session, CentreOf(box->GetOkButton()), kLeftButton);
    RunPasses(session, 5);
    EXPECT_EQ(FrontMessageBox(statistics), nullptr);
    ASSERT_EQ(GetStats().GetPlayerCount(), players);
    EXPECT_EQ(GetStats().GetPlayer(players - 1)->m_Name.GetText(), guest);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Main menu, "High Scores", Ada's row, "Delete Player", the question
// answered "Cancel" or left with Escape: Ada stays, her row stays chosen,
// and "Delete Player" asks about her again.
TEST(PlayerRecordsTruths, ADeletionCancelledLeavesThePlayersRowChosen)
{
    for (const bool byEscape : {false, true})
    {
        SCOPED_TRACE(byEscape ? "left with Escape" : "answered \"Cancel\"");
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        StartWithAda(session);
        CStatisticsWindow* statistics = OpenStatisticsFromTheMainMenu(session);
        ASSERT_NE(statistics, nullptr);
        CJMessageBox* question = PressDeleteOnTheRow(session, *statistics, "Ada\t");
        ASSERT_NE(question, nullptr) << "Delete Player said nothing";
        ASSERT_STREQ(question->GetText().GetText(), "Delete Confirmation");
        if (byEscape)
            Tap(session, 0, kEscapeScan);
        else
            ClickAt(session, CentreOf(ButtonOf(question, "Cancel")), kLeftButton);
        RunPasses(session, 5);
        ASSERT_EQ(FrontMessageBox(statistics), nullptr) << "the question stayed";
        CJListBox* list = statistics->GetPlayersPage()->GetListBox();
        CString chosen;
        if (list->GetSelectedRow() >= 0)
            list->GetRowText(chosen, list->GetSelectedRow());
        EXPECT_EQ(std::string(chosen.GetText()).rfind("Ada\t", 0), 0u)
            << "the cancelled deletion left \"" << chosen.GetText() << "\" chosen, not Ada's row";
        RunPasses(session, 60);
        ClickAt(session, CentreOf(statistics->GetPlayersPage()->GetDeleteButton()), kLeftButton);
        RunPasses(session, 5);
        question = FrontMessageBox(statistics);
        EXPECT_TRUE(question != nullptr && std::string(question->GetText().GetText()) == "Delete Confirmation")
            << "\"Delete Player\" did not ask again about the row left chosen";
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

namespace {

// Who scored the same as the game about to end, earlier, or what else was
// listed before it.
struct EarlierGame
{
    const char* name;
    // The earlier game's player: Ada (listed before the guest) or the
    // guest; and who plays the new game.
    bool earlierByAda;
    bool newByAda;
    uint32_t earlierPoints;
    int32_t place;
    // A score the player reached before is no new personal best.
    bool personalBest;
};

const EarlierGame kEarlierGames[] = {
    {"TheSamePlayersEqualScore", false, false, 500, 2, false},
    {"AnEqualScoreOfAPlayerListedBefore", true, false, 500, 2, true},
    {"AnEqualScoreOfAPlayerListedAfter", false, true, 500, 2, true},
    {"AHigherScore", true, false, 800, 2, true},
    {"ALowerScore", true, false, 300, 1, true},
};

void PrintTo(const EarlierGame& c, std::ostream* out)
{
    *out << c.name;
}

class TiedScores : public testing::TestWithParam<EarlierGame>
{
};

} // namespace

// An earlier game archived on Normal, then a game of 500 points ended from
// the pause menu ("Abort Game", "End Game"): the end-of-game message names
// the place of the row the Normal list selects for it, and calls it a
// personal best only above every earlier game of the player's.
TEST_P(TiedScores, TheMessageNamesThePlaceTheListShows)
{
    const EarlierGame& c = GetParam();
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const uint32_t ada = StartWithAda(session);
    const uint32_t guest = GetStats().GetPlayerCount() - 1;
    ArchiveNormalGame(c.earlierByAda ? ada : guest, c.earlierPoints, 1);
    GetStats().SetCurrentPlayer(c.newByAda ? ada : guest);

    CHighScoresPage* page = EndAGameOf500Points(session);
    ASSERT_NE(page, nullptr) << "the game did not end into the statistics";
    CJListBox& list = *page->GetListBox();
    ASSERT_EQ(list.GetRowCount(), 2);
    ASSERT_GE(list.GetSelectedRow(), 0) << "the new game is not selected";
    CString selected;
    list.GetRowText(selected, list.GetSelectedRow());
    const std::string newPlayer = c.newByAda ? "Ada\t" : std::string(GetStats().GetPlayer(guest)->m_Name.GetText());
    EXPECT_EQ(std::string(selected.GetText()).rfind(newPlayer, 0), 0u) << selected.GetText();
    EXPECT_EQ(list.GetSelectedRow() + 1, c.place) << "the list";
    const std::string ranks = "Your score of 500 ranks number " + std::to_string(c.place) + " in the high scores list";
    CJWindow* message = FindShownWindow(page, "Your score of");
    ASSERT_NE(message, nullptr);
    EXPECT_PRED2(HoldsWrapped, std::string(message->GetText().GetText()), ranks);
    EXPECT_EQ(HoldsWrapped(message->GetText().GetText(), "personal best"), c.personalBest)
        << message->GetText().GetText();
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Earlier, TiedScores, testing::ValuesIn(kEarlierGames),
                         [](const testing::TestParamInfo<EarlierGame>& info) { return info.param.name; });

namespace {

// The screen's pixels in the rectangle, rows top first.
bool SamePixels(const std::vector<CColor>& a, const std::vector<CColor>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CColor& x, const CColor& y) {
        return x.m_Red == y.m_Red && x.m_Green == y.m_Green && x.m_Blue == y.m_Blue;
    });
}

// The share of the pixels within a few steps of the ink: a letter leaves
// most of its box to what it stands on, a block over it none.
double InkShare(const std::vector<CColor>& pixels, const CColor& ink)
{
    size_t inked = 0;
    for (const CColor& pixel : pixels)
    {
        if (std::abs(pixel.m_Red - ink.m_Red) + std::abs(pixel.m_Green - ink.m_Green) +
                std::abs(pixel.m_Blue - ink.m_Blue) <=
            60)
            inked++;
    }
    return pixels.empty() ? 1.0 : static_cast<double>(inked) / static_cast<double>(pixels.size());
}

} // namespace

// A game of Ada's ended from the pause menu: its row is selected in the
// Normal list, and the keys a person goes on pressing reach the list's
// search. A key that matches no row leaves the row as it was drawn; one
// that matches marks Ada's first letter without covering it: the letter
// keeps most of its box to the selection bar, and her name reads there.
TEST(PlayerRecordsTruths, KeysTypedAtTheEndOfAGameLeaveTheNewRowsNameReadable)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    GetStats().SetCurrentPlayer(StartWithAda(session));
    CHighScoresPage* page = EndAGameOf500Points(session);
    ASSERT_NE(page, nullptr) << "the game did not end into the statistics";
    CJListBox& list = *page->GetListBox();
    const CFrameInterface& screen = *session.GetController()->GetDirtyRectFrame();
    const CColor ink = list.GetFont()->GetGeneratedColor();

    for (const char* typed : {"q", "a"})
    {
        SCOPED_TRACE(typed);
        // Past the two seconds a search grows within: each key starts one.
        RunPasses(session, 150);
        const CRect row = SelectedRowTextOnScreen(list);
        ASSERT_GT(row.right, row.left) << "no row is selected";
        const CRect firstLetter{row.left, row.top, row.left + GetFontTextWidth(list.GetFont(), "A"), row.bottom};
        const std::vector<CColor> before = ColoursIn(screen, row);
        InjectText(typed);
        RunPasses(session, 3);
        ASSERT_STREQ(list.GetSearchText().GetText(), typed) << "the key did not reach the list";
        if (typed[0] == 'q')
            EXPECT_TRUE(SamePixels(ColoursIn(screen, row), before)) << "a key that matches nothing marked the row";
        else
            EXPECT_LT(InkShare(ColoursIn(screen, firstLetter), ink), 0.5) << "the matched letter is covered";
        ShownTexts shown;
        shown.readsInks = true;
        MeasureShownTexts(*GetScreenWindow(), screen, shown);
        const auto ada = shown.inks.find({"Statistics", "selected row: Ada"});
        ASSERT_NE(ada, shown.inks.end()) << "Ada's row is not measured";
        EXPECT_GE(ada->second, kLeastInkContrast);
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Main menu, "High Scores", Ada's row on "Players", "Delete Player", then
// "Delete Player" in the question: her game of 100 leaves the "High
// Scores" and "Normal" pages at once, from their rows before either page
// is shown and from the screen once it is, and the guest's game stays.
TEST(PlayerRecordsTruths, ADeletedPlayersScoresLeaveEveryPageAtOnce)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const uint32_t ada = StartWithAda(session);
    const uint32_t guest = GetStats().GetPlayerCount() - 1;
    const std::string guestName = GetStats().GetPlayer(guest)->m_Name.GetText();
    ArchiveNormalGame(ada, 100, 1);
    ArchiveNormalGame(guest, 300, 2);
    CStatisticsWindow* statistics = OpenStatisticsFromTheMainMenu(session);
    ASSERT_NE(statistics, nullptr);
    CJMessageBox* question = PressDeleteOnTheRow(session, *statistics, "Ada\t");
    ASSERT_NE(question, nullptr);
    ASSERT_STREQ(question->GetText().GetText(), "Delete Confirmation");
    CJButton* confirm = ButtonOf(question, "Delete Player");
    ASSERT_NE(confirm, nullptr);
    ClickAt(session, CentreOf(confirm), kLeftButton);
    RunPasses(session, 5);
    ASSERT_EQ(GetStats().GetPlayerCount(), guest) << "Ada was not deleted";

    // "High Scores" and "Normal", after "Players": their rows as the
    // deletion left them, read before either page is shown, so that
    // nothing the switch to a page does stands in for the deletion's own
    // listing.
    for (int32_t page : {0, 2})
    {
        SCOPED_TRACE(page);
        CJListBox& list = *statistics->GetHighScoresPage(page)->GetListBox();
        EXPECT_EQ(RowStartingWith(list, "Ada\t").x, -1) << "the deleted player's game is listed";
        EXPECT_GE(RowStartingWith(list, guestName + "\t").x, 0) << "the guest's game is gone";
        EXPECT_EQ(list.GetRowCount(), 1);
    }
    // Then each page shown by its tab, as drawn.
    const CFrameInterface& screen = *session.GetController()->GetDirtyRectFrame();
    for (int32_t page : {0, 2})
    {
        SCOPED_TRACE(page);
        ClickAt(session, TabCentreOf(*statistics->GetTabs(), page + 1), kLeftButton);
        RunPasses(session, 5);
        ASSERT_EQ(statistics->GetTabs()->GetCurrentPage(), page + 1);
        CJListBox& list = *statistics->GetHighScoresPage(page)->GetListBox();
        // Below the guest's row, where Ada's stood, the list shows no letter.
        const CRect below = RowOnScreen(list, 1);
        ASSERT_GT(below.right, below.left);
        EXPECT_EQ(InkShare(ColoursIn(screen, below), list.GetFont()->GetGeneratedColor()), 0.0)
            << "the deleted player's row is still drawn";
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Main menu, "High Scores", Ada's row on "Players", "Edit Player", the name
// typed over as "Bea" and "Save": her game of 100 stands under the new name
// on the "High Scores" and "Normal" pages at once, and the game chosen on
// "High Scores" stays chosen.
TEST(PlayerRecordsTruths, ANewNameShowsOnEveryPageAtOnce)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const uint32_t ada = StartWithAda(session);
    ArchiveNormalGame(ada, 100, 1);
    CStatisticsWindow* statistics = OpenStatisticsFromTheMainMenu(session);
    ASSERT_NE(statistics, nullptr);
    CJListBox& everyGame = *statistics->GetHighScoresPage(0)->GetListBox();
    everyGame.Select(everyGame.RowOfId(0), true);
    CPlayersPage* players = statistics->GetPlayersPage();
    const CPoint row = RowStartingWith(*players->GetListBox(), "Ada\t");
    ASSERT_GE(row.x, 0);
    ClickAt(session, row, kLeftButton);
    ClickAt(session, CentreOf(players->GetEditButton()), kLeftButton);
    RunPasses(session, 5);
    auto* details = dynamic_cast<CPlayerDetailsDialog*>(statistics->GetFrontChild());
    ASSERT_NE(details, nullptr);
    ClickAt(session, CentreOf(details->GetNameBox()), kLeftButton);
    details->GetNameBox()->SelectAll();
    InjectText("Bea");
    RunPasses(session, 2);
    ClickAt(session, CentreOf(details->GetSaveButton()), kLeftButton);
    RunPasses(session, 5);
    ASSERT_STREQ(GetStats().GetPlayer(ada)->m_Name.GetText(), "Bea");

    // "High Scores" and "Normal", after "Players".
    for (int32_t page : {0, 2})
    {
        SCOPED_TRACE(page);
        ClickAt(session, TabCentreOf(*statistics->GetTabs(), page + 1), kLeftButton);
        RunPasses(session, 5);
        ASSERT_EQ(statistics->GetTabs()->GetCurrentPage(), page + 1);
        CJListBox& list = *statistics->GetHighScoresPage(page)->GetListBox();
        EXPECT_EQ(RowStartingWith(list, "Ada\t").x, -1) << "the game is listed under the old name";
        EXPECT_GE(RowStartingWith(list, "Bea\t").x, 0) << "the game is not listed under the new name";
    }
    ASSERT_GE(everyGame.GetSelectedRow(), 0) << "the chosen game lost its selection";
    CString selected;
    everyGame.GetRowText(selected, everyGame.GetSelectedRow());
    EXPECT_EQ(std::string(selected.GetText()).rfind("Bea\t", 0), 0u) << "the chosen row does not show the new name";
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

// The keys a person goes on pressing as the game ends: the guest's name
// holds the letter, Ada's row none, and the arrow moves up from her row.
constexpr int32_t kGScan = 0x22;
constexpr int32_t kArrowUpScan = 0x148;

// How the person comes to work in the list after the game's end.
struct WayIntoTheList
{
    const char* name;
    bool click;
};

const WayIntoTheList kWaysIntoTheList[] = {
    {"ASecondWithoutKeys", false},
    {"AClickOnTheList", true},
};

void PrintTo(const WayIntoTheList& c, std::ostream* out)
{
    *out << c.name;
}

class KeysTypedAsTheGameEnds : public testing::TestWithParam<WayIntoTheList>
{
};

} // namespace

// The guest's game of 30 archived on Normal, then Ada's game of 20 whose
// last Quellorb is lost while "g" and the up arrow are pressed again and
// again, through the two seconds of "Game Over" and half a second of the
// statistics after them: in every pass the Normal list shows her new row
// selected, the place its message names, not the guest's row above it that
// either key would move to. Once the person works in the list (a second
// without keys, or a click on it), "g" searches: the guest's row is
// selected.
TEST_P(KeysTypedAsTheGameEnds, LeaveTheNewRowSelectedUntilThePersonWorksInTheList)
{
    const WayIntoTheList& c = GetParam();
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const uint32_t ada = StartWithAda(session);
    ArchiveNormalGame(GetStats().GetPlayerCount() - 1, 30, 1);
    GetStats().SetCurrentPlayer(ada);
    StartRoundOneFromTheMenu(session);
    CPlayfield* playfield = session.GetController()->GetPlayfield();
    // Enter lays the round's bricks at once.
    RunPasses(session, 2);
    DismissTutorialPages();
    Tap(session, 0, kEnterScan);
    ASSERT_TRUE(session.RunUntil(600, [&] {
        DismissTutorialPages();
        return !playfield->IsLayingBricks() && playfield->m_pBallsInPlay->GetHead() != nullptr;
    }));
    GetStats().GetCurrentGame().m_PointsScored = 20;
    playfield->m_BallsInReserve = 0;
    for (CSprite* ball = playfield->m_pBallsInPlay->GetHead(); ball != nullptr; ball = ball->GetNext())
        ball->Kill();

    int32_t passesShown = 0;
    int32_t passesOffTheNewRow = 0;
    for (int32_t pass = 0; pass < 600 && passesShown < 30; pass++)
    {
        if (pass % 10 == 0)
        {
            const int32_t key = pass % 20 == 0 ? kGScan : kArrowUpScan;
            InjectKey(key, true);
            InjectKey(key, false);
        }
        ASSERT_TRUE(session.Pass());
        if (CStatisticsWindow* statistics = ShownStatistics())
        {
            passesShown++;
            CJListBox& list = *statistics->GetHighScoresPage(static_cast<int32_t>(kNormal) + 1)->GetListBox();
            passesOffTheNewRow += list.GetSelectedRow() != 1;
        }
    }
    ASSERT_NE(ShownStatistics(), nullptr) << "the game did not end into the statistics";
    CHighScoresPage& normal = *ShownStatistics()->GetHighScoresPage(static_cast<int32_t>(kNormal) + 1);
    CJWindow* message = FindShownWindow(&normal, "Your score of");
    ASSERT_NE(message, nullptr);
    EXPECT_PRED2(HoldsWrapped, std::string(message->GetText().GetText()),
                 "Your score of 20 ranks number 2 in the high scores list");
    CJListBox& list = *normal.GetListBox();
    EXPECT_EQ(passesOffTheNewRow, 0) << "keys typed as the game ended moved the selection";
    ASSERT_EQ(list.GetSelectedRow(), 1);
    CString selected;
    list.GetRowText(selected, 1);
    EXPECT_EQ(std::string(selected.GetText()).rfind("Ada\t", 0), 0u) << selected.GetText();

    if (c.click)
        ClickAt(session, RowStartingWith(list, "Ada\t"), kLeftButton);
    else
        RunPasses(session, 70);
    ASSERT_EQ(list.GetSelectedRow(), 1);
    Tap(session, 0, kGScan);
    RunPasses(session, 2);
    EXPECT_STREQ(list.GetSearchText().GetText(), "g");
    EXPECT_EQ(list.GetSelectedRow(), 0) << "the search did not act once the person worked in the list";
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, KeysTypedAsTheGameEnds, testing::ValuesIn(kWaysIntoTheList),
                         [](const testing::TestParamInfo<WayIntoTheList>& info) { return info.param.name; });

namespace {

// Where the person asks to delete a player.
enum class StatisticsFrom
{
    TheMainMenu,
    ThePauseMenu,
};

} // namespace

// "High Scores" > a player > "Delete Player", from the main menu and over
// a game's pause menu: the box that answers (the guest's or the playing
// player's refusal, or the question to confirm) keeps the keys whatever
// arrows come before Escape or Enter. They move among its own buttons, and
// Escape or Enter then closes the box alone: the statistics stay, and the
// question deletes only when Enter answers on "Delete Player".
TEST(PlayerRecordsTruths, ArrowsInTheBoxOverTheStatisticsStayInTheBox)
{
    const struct
    {
        const char* what;
        StatisticsFrom from;
        bool ada;
        std::vector<int32_t> arrows;
        int32_t closingKey;
        bool adaDeleted;
    } cases[] = {
        {"the guest's refusal, Right then Escape", StatisticsFrom::TheMainMenu, false, {kRightScan}, kEscapeScan,
         false},
        {"the question, Left then Escape", StatisticsFrom::TheMainMenu, true, {kLeftScan}, kEscapeScan, false},
        {"the question, Down then Enter", StatisticsFrom::TheMainMenu, true, {kDownScan}, kEnterScan, true},
        {"the question, Right, Left then Enter", StatisticsFrom::TheMainMenu, true, {kRightScan, kLeftScan},
         kEnterScan, false},
        {"the playing player's refusal, Right then Enter", StatisticsFrom::ThePauseMenu, true, {kRightScan},
         kEnterScan, false},
        {"the playing player's refusal, Down then Escape", StatisticsFrom::ThePauseMenu, true, {kDownScan},
         kEscapeScan, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        const uint32_t ada = StartWithAda(session);
        const std::string guest = GetStats().GetPlayer(GetStats().GetPlayerCount() - 1)->m_Name.GetText();
        CStatisticsWindow* statistics = nullptr;
        CPauseMenu* menu = nullptr;
        if (c.from == StatisticsFrom::TheMainMenu)
            statistics = OpenStatisticsFromTheMainMenu(session);
        else
        {
            GetStats().SetCurrentPlayer(ada);
            menu = PlayAndPause(session);
            ASSERT_NE(menu, nullptr);
            CJWindow* scores = FindShownWindow(menu, HighScoresCaption().GetText());
            ASSERT_NE(scores, nullptr);
            ClickAt(session, CentreOf(scores), kLeftButton);
            RunPasses(session, 10);
            statistics = ShownStatistics();
        }
        ASSERT_NE(statistics, nullptr);
        CJMessageBox* box = PressDeleteOnTheRow(session, *statistics, c.ada ? std::string("Ada\t") : guest + "\t");
        ASSERT_NE(box, nullptr) << "Delete Player said nothing";

        for (const int32_t arrow : c.arrows)
            Tap(session, 0, arrow);
        RunPasses(session, 2);
        ASSERT_EQ(FrontMessageBox(statistics), box) << "an arrow closed the box";
        Tap(session, 0, c.closingKey);
        RunPasses(session, 5);
        EXPECT_EQ(FrontMessageBox(statistics), nullptr) << "the box stands after the closing key";
        EXPECT_EQ(ShownStatistics(), statistics)
            << "the arrows took the keys out of the box: its closing key closed the statistics behind it";
        if (menu != nullptr)
        {
            EXPECT_EQ(CPauseMenu::GetOpenMenu(), menu) << "the pause menu closed";
        }
        const bool adaListed =
            GetStats().GetPlayerCount() > ada && std::string(GetStats().GetPlayer(ada)->m_Name.GetText()) == "Ada";
        EXPECT_EQ(adaListed, !c.adaDeleted) << (c.adaDeleted ? "Ada was not deleted" : "Ada was deleted");
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

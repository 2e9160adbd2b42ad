#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/player_details_steps.h"
#include "tests/support/sessions/random_walk.h"
#include "tests/support/ui/framed_default.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

// The boxes over the statistics window, through the real input path from
// the main menu's "High Scores" with the guest and Ada listed: a seeded
// walk clicks the guest's row or Ada's, then again and again asks "Delete
// Player" there (a box that refuses for the guest, a question for Ada),
// presses arrows in the box and closes it by a random road (Escape, Enter
// where the box only tells, its "OK" or "Cancel"). The box has the keys as
// it opens and keeps them through the arrows; once it closes, the
// statistics window stands with the keys and the row clicked still
// chosen. A failing walk prints its seed and its steps.

namespace {

constexpr uint32_t kWalks = 8;
constexpr uint32_t kBoxesInAWalk = 6;
constexpr uint32_t kMostArrowsInABox = 3;

class StatisticsBoxesWalk : public testing::Test
{
protected:
    using Step = CRandomWalk::Step;

    void SetUp() override
    {
        ASSERT_NE(StartAtTheMainMenuWithAda(m_Session), nullptr);
        ASSERT_NE(OpenStatisticsFromTheMainMenu(m_Session), nullptr) << "\"High Scores\" opened no statistics";
    }

    void TearDown() override
    {
        m_Session.ShutDown();
        EXPECT_TRUE(m_Boxes.Boxes().empty());
    }

    Step Key(const char* what, int32_t scan)
    {
        return {what, [this, scan] {
                    Tap(m_Session, 0, scan);
                    return true;
                }};
    }

    // The roads that close the box. Enter only on a box that tells: on the
    // question, once an arrow reached "Delete Player", it deletes Ada.
    std::vector<Step> Closings(CJMessageBox* box)
    {
        std::vector<Step> closings = {Key("Escape", kEscapeScan)};
        if (CJButton* first = box->GetOkButton(); first != nullptr)
            closings.push_back({std::string("a click on \"") + first->GetText().GetText() + "\"", [this, first] {
                                    ClickAt(m_Session, CentreOf(first), kLeftButton);
                                    return true;
                                }});
        if (ButtonOf(box, "Delete Player") == nullptr)
            closings.push_back(Key("Enter", kEnterScan));
        return closings;
    }

    // One walk: a row clicked, then its boxes one after another. Empty
    // when each box kept the keys and gave them back to the statistics
    // with the row as it was.
    std::string Walk(uint32_t seed)
    {
        const bool guest = seed % 2 == 0;
        const std::string name = guest ? "Anonymous Guest" : "Ada";
        m_Walk.Begin(seed, "a click on " + name + "'s row");
        CStatisticsWindow* statistics = ShownStatistics();
        if (statistics == nullptr)
            return m_Walk.Told("the statistics window is not open");
        CPlayersPage* players = statistics->GetPlayersPage();
        const CPoint at = RowStartingWith(*players->GetListBox(), name + "\t");
        if (at.x < 0)
            return m_Walk.Told("the players' list shows no row of " + name);
        ClickAt(m_Session, at, kLeftButton);
        const int32_t row = players->GetListBox()->GetSelectedRow();
        const std::vector<Step> arrows = {Key("Left", kLeftScan), Key("Right", kRightScan), Key("Up", kUpScan),
                                          Key("Down", kDownScan)};
        for (uint32_t asked = 0; asked < kBoxesInAWalk; asked++)
        {
            // Apart in time from the click before on the button, which a
            // quick second one would make a double click.
            m_Walk.TakeOneOf({{"\"Delete Player\"", [&] {
                                   RunPasses(m_Session, 60);
                                   ClickAt(m_Session, CentreOf(players->GetDeleteButton()), kLeftButton);
                                   RunPasses(m_Session, 5);
                                   return true;
                               }}});
            CJMessageBox* box = FrontMessageBox(statistics);
            if (box == nullptr)
                return m_Walk.Told("\"Delete Player\" opened no box");
            if (!HoldsTheKeys(box))
                return m_Walk.Told("the box opened without the keys");
            if (!FramesTheButtonEnterPresses(*box))
                return m_Walk.Told(std::string("the box opened with no button framed, though Enter presses \"") +
                                   box->GetOkButton()->GetText().GetText() + "\"");
            for (uint32_t pressed = m_Walk.Draw() % (kMostArrowsInABox + 1); pressed > 0; pressed--)
            {
                m_Walk.TakeOneOf(arrows);
                if (ShownStatistics() != statistics || FrontMessageBox(statistics) != box || !HoldsTheKeys(box))
                    return m_Walk.Told("an arrow took the keys out of the box");
            }
            m_Walk.TakeOneOf(Closings(box));
            RunPasses(m_Session, 5);
            if (ShownStatistics() != statistics)
                return m_Walk.Told("the statistics window closed with the box");
            if (FrontMessageBox(statistics) != nullptr)
                return m_Walk.Told("the box stayed");
            if (!HoldsTheKeys(statistics))
                return m_Walk.Told("the statistics window does not have the keys");
            if (players->GetListBox()->GetSelectedRow() != row)
                return m_Walk.Told("the players' list has another row chosen");
        }
        return "";
    }

    ScopedMessageBoxCapture m_Boxes;
    CGameSessionDriver m_Session;
    CRandomWalk m_Walk;
};

} // namespace

TEST_F(StatisticsBoxesWalk, WhenTheBoxClosesTheStatisticsHaveTheKeysAndTheirRow)
{
    const uint32_t players = GetStats().GetPlayerCount();
    for (uint32_t seed = 1; seed <= kWalks; seed++)
        if (const std::string why = Walk(seed); !why.empty())
            FAIL() << why;
    EXPECT_EQ(GetStats().GetPlayerCount(), players) << "a player was deleted";
}

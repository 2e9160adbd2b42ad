#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/game_base.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/screen/screen_window.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"

// "Select Round Set" lists the sets in one order on every visit: the visit
// that made a set of the player's and the visit of the program's next
// start show the same rows in the same places, the player's set chosen on
// the same row, so that a set is found where it was last seen.

namespace {

constexpr int32_t kVisitPasses = 20000;

// The front end's way to the screen, for a new player or the one chosen
// last.
const char* const kNewPlayerToTheSets = "wait-until state 1 600\n"
                                        "wait 30\n"
                                        "click-window \"Play Game\"\n"
                                        "wait-until window \"Select Player\" 120\n"
                                        "wait 5\n"
                                        "click-window \"New Player\"\n"
                                        "wait-until window \"Name:\" 120\n"
                                        "wait 5\n"
                                        "type \"Ada\"\n"
                                        "click-window \"Save\"\n"
                                        "wait-until window \"Ada\" 120\n"
                                        "wait 5\n";
const char* const kPlayerToTheSets = "key Enter\n"
                                     "wait-until window \"New Game Options\" 120\n"
                                     "wait 5\n"
                                     "click-window \"Change\"\n"
                                     "wait-until window \"Select Round Set\" 120\n"
                                     "wait 5\n";
const char* const kMakeMySet = "click-window \"New\"\n"
                               "wait-until window \"New Round Set\" 120\n"
                               "wait 5\n"
                               "type \"My Set\"\n"
                               "click-window \"Save\"\n"
                               "wait-until file \"Rounds/My Set.VantrellZK\" 120\n"
                               "wait-until no-window-named \"New Round Set\" 120\n"
                               "wait 10\n";

// The rows the screen shows, top to bottom, the selected one marked "> ";
// none while it is not shown.
std::vector<std::string> ShownSetRows()
{
    std::vector<std::string> rows;
    CJWindow* screen = FindShownWindow(GetGameObject()->GetScreenWindow(), "Select Round Set");
    if (screen == nullptr)
        return rows;
    for (CJWindow* child = screen->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        auto* list = dynamic_cast<CJListBox*>(child);
        if (list == nullptr)
            continue;
        for (int32_t row = 0; row < list->GetRowCount(); row++)
        {
            CString text;
            list->GetRowText(text, row);
            rows.push_back((row == list->GetSelectedRow() ? "> " : "") + std::string(text.GetText()));
        }
    }
    return rows;
}

// The rows of the screen's last showing in one start of the program.
std::vector<std::string> RowsOfTheLastVisit(CGameSessionDriver& session, const std::string& script)
{
    session.AddFile("visit.txt", script + "quit\n");
    std::vector<std::string> seen;
    EXPECT_TRUE(session.Start(session.Folder() + "visit.txt"));
    EXPECT_EQ(session.RunToEnd(
                  kVisitPasses,
                  [&] {
        std::vector<std::string> rows = ShownSetRows();
        if (!rows.empty())
            seen = std::move(rows);
                  }),
              0);
    session.ShutDown();
    return seen;
}

} // namespace

TEST(RoundSetOrder, TheSetsStandInTheSameRowsOnEveryVisit)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    const std::vector<std::string> made =
        RowsOfTheLastVisit(first, std::string(kNewPlayerToTheSets) + kPlayerToTheSets + kMakeMySet);
    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    const std::vector<std::string> again =
        RowsOfTheLastVisit(next, std::string("wait-until state 1 600\nwait 30\nclick-window \"Play Game\"\n"
                                             "wait-until window \"Select Player\" 120\nwait 5\n") +
                                     kPlayerToTheSets);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(made.size(), 2u);
    // By name, the player's set first; the player's set is still the
    // standard one, and stays chosen.
    EXPECT_EQ(made[0].rfind("My Set\t", 0), 0u) << made[0];
    EXPECT_EQ(made[1].rfind("> Standard\t", 0), 0u) << made[1];
    EXPECT_EQ(again, made);
}

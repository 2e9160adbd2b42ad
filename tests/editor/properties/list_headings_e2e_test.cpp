#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/properties/property.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/menus/popup_list.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/window_centre.h"

// A list of a property window whose items lie in folders shows each
// folder's heading as a row the keys pass over, but a heading names no
// item: taken as the choice, it changes nothing, and the box goes on
// showing the item the object keeps.

namespace {

// "m" opens the round's window.
constexpr int32_t kRoundWindowKeyScan = 50;
// Where the field shows no brick, away from where the windows open.
constexpr CPoint kBricklessFieldPoint{150, 450};

class ListHeadings : public EditorAtRoundOneTest
{
protected:
    // The round's window opened with its key, and its "Background Type:"
    // list.
    CJDropDown* OpenBackgroundList()
    {
        ClickAt(m_Session, kBricklessFieldPoint, kLeftButton);
        Tap(m_Session, 0, kRoundWindowKeyScan);
        return RoundWindowsBackgroundList();
    }

    // Whether the row of the id is a folder's heading: folders' ids lie
    // past the list's items.
    static bool IsHeading(int32_t id) { return id >= static_cast<int32_t>(GetBackgroundLibrary().GetCount()); }
};

} // namespace

TEST_F(ListHeadings, AHeadingTakenAsTheChoiceLeavesTheBoxShowingWhatIsKept)
{
    const struct
    {
        const char* way;
        // Up pressed until the open list stands on a heading.
        bool upToHeading;
    } ways[] = {{"Home on the list, then Enter", false}, {"Up in the open list onto a heading, then Enter", true}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.way);
        CJDropDown* list = OpenBackgroundList();
        ASSERT_NE(list, nullptr);
        const int32_t kept = GetLevelEditor()->GetRound()->m_Background;
        ASSERT_FALSE(IsHeading(kept));
        ASSERT_EQ(list->GetSelectedId(), kept);
        CString shown;
        list->GetSelectedText(shown);
        ClickAt(m_Session, CentreOf(list->GetDisplay()), kLeftButton);
        if (way.upToHeading)
        {
            const auto onHeading = [list] {
                return list->GetPopup() != nullptr && IsHeading(list->GetPopup()->GetSelectedId());
            };
            for (int32_t step = 0; step < 40 && !onHeading(); step++)
                Tap(m_Session, 0, kUpScan);
            ASSERT_NE(list->GetPopup(), nullptr);
            ASSERT_TRUE(IsHeading(list->GetPopup()->GetSelectedId())) << "no heading above the kept item";
        }
        else
        {
            Tap(m_Session, 0, kHomeScan);
            ASSERT_TRUE(IsHeading(list->GetDisplay()->GetSelectedId()) || list->GetSelectedId() == kept)
                << "Home chose an item";
        }
        Tap(m_Session, 0, kEnterScan);
        RunPasses(m_Session, 2);
        EXPECT_EQ(GetLevelEditor()->GetRound()->m_Background, kept) << "a heading was taken as the round's background";
        list = RoundWindowsBackgroundList();
        ASSERT_NE(list, nullptr) << "the round's window went";
        CString now;
        list->GetSelectedText(now);
        EXPECT_EQ(list->GetSelectedId(), kept)
            << "the box shows \"" << now.GetText() << "\" while the round keeps \"" << shown.GetText() << "\"";
        EXPECT_STREQ(now.GetText(), shown.GetText());
        Tap(m_Session, 0, kEscapeScan);
        ASSERT_EQ(GetOpenPropertyWindow(), nullptr);
    }
}

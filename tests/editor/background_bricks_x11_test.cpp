#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <string>

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/background_bricks_steps.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

// Where the field shows no brick, away from where the windows open.
constexpr CPoint kFreeFieldPoint{150, 450};

std::string At(CPoint point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

// The level editor in this process on the test's X server over round 1,
// worked with the real pointer and keyboard.
class BackgroundBricksOnX : public XServerTest
{
protected:
    BackgroundBricksOnX()
        : XServerTest({"xdotool"})
    {
    }

    bool Send(const std::string& input)
    {
        const bool sent = SendInputToThisProcess(input);
        RunPasses(m_Session, 20);
        return sent;
    }
    bool ClickAt(CPoint point, int32_t button = 1)
    {
        return Send("mousemove --sync " + At(point) + " click " + std::to_string(button));
    }

    // A refusal told, since the count of refusal sounds given: the sound,
    // and the box that says why, closed with a click on its OK, which gives
    // the field the keys back.
    void ExpectTold(uint32_t refusalsBefore)
    {
        EXPECT_EQ(PlayerErrorSounds(), refusalsBefore + 1) << "refusal sounds";
        const ClosedBox box = CloseFrontBox([this](CPoint point) { ClickAt(point); });
        EXPECT_EQ(box.title, kPlaceTakenTitle);
        EXPECT_TRUE(ReadsAsWrapped(box.text, kPlaceTakenText)) << "no box, or it said \"" << box.text << "\"";
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(GetLevelEditor()))
            << "the field does not have the keys back";
    }

    // The background taken in the palette's list with the real pointer: a
    // click on its arrow, one on its row.
    void TakeInThePalette(const char* background)
    {
        CJDropDown* list = GetLevelEditor()->GetToolPalette()->GetBackgroundDropDown();
        ASSERT_TRUE(ClickAt(CentreOf(list->GetArrowButton())));
        ASSERT_NE(list->GetPopup(), nullptr) << "the palette's list did not open";
        const CPoint row = RowStartingWith(*list->GetPopup(), background);
        ASSERT_GE(row.x, 0) << "the list has no row " << background;
        ASSERT_TRUE(ClickAt(row));
        ASSERT_EQ(GetLevelEditor()->GetRound()->m_Background, GetBackgroundLibrary().Find(background, 0));
    }

    CGameSessionDriver m_Session;
};

} // namespace

// On a real X server, the editor over round 1 takes "Backgrounds/Arena
// Night" in the palette's list with clicks of the real pointer. With the
// pointer on the background's own brick, Insert typed on the keyboard and a
// click of the right button place no brick there, and a brick of the round
// dragged onto it with the real pointer stops short of it; each says why in
// a box, the release of the drag once the button is up. Taken again over a
// brick of the round standing where its own stands, the background moves
// that brick clear and names it.
TEST_F(BackgroundBricksOnX, TheRealPointerLaysNoBrickOnTheBackgroundsOwn)
{
    ScopedMessageBoxCapture boxes;
    ShowThisProcessOnTheServer();
    ASSERT_NO_FATAL_FAILURE(StartEditorAtRoundOne(m_Session, ReadFixtureFile("autopilot/editor_session.txt")));
    ASSERT_NO_FATAL_FAILURE(TakeInThePalette("Backgrounds/Arena Night"));
    CBrickLayout* round = GetLevelEditor()->GetRound();
    ASSERT_EQ(round->m_Background, GetBackgroundLibrary().Find("Backgrounds/Arena Night", 0));
    ASSERT_EQ(BackgroundsOwnBricks().size(), 1u);
    const CRect area = HitArea(*BackgroundsOwnBricks()[0]);
    const CPoint middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};

    struct Road
    {
        const char* what;
        std::string input;
    };
    const Road roads[] = {
        {"Insert", "mousemove --sync " + At(middle) + " key Insert"},
        {"a right click", "mousemove --sync " + At(middle) + " click 3"},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.what);
        ASSERT_TRUE(ClickAt(kFreeFieldPoint));
        const uint32_t bricks = round->GetBrickCount();
        const uint32_t refusals = PlayerErrorSounds();
        ASSERT_TRUE(Send(road.input));
        EXPECT_EQ(round->GetBrickCount(), bricks) << "a brick was placed";
        EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        ExpectTold(refusals);
    }

    CPoint from{};
    CBrickBase* brick = PickableBrick(from);
    ASSERT_NE(brick, nullptr);
    const uint32_t refusals = PlayerErrorSounds();
    ASSERT_TRUE(Send("mousemove --sync " + At(from) + " mousedown 1"));
    constexpr int32_t kSteps = 12;
    for (int32_t step = 1; step <= kSteps; step++)
    {
        ASSERT_TRUE(Send("mousemove --sync " + At(CPoint{from.x + (middle.x - from.x) * step / kSteps,
                                                         from.y + (middle.y - from.y) * step / kSteps})));
        EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "") << "step " << step;
    }
    ASSERT_TRUE(Send("mouseup 1"));
    const CPoint at = SpritePoint(brick->GetSprite());
    EXPECT_FALSE(at.x == middle.x && at.y == middle.y) << "the brick stands on the background's";
    EXPECT_LT(std::abs(middle.x - at.x) + std::abs(middle.y - at.y),
              (std::abs(middle.x - from.x) + std::abs(middle.y - from.y)) / 4)
        << "the brick did not follow the pointer up to the background's, at " << at.x << ", " << at.y;
    ExpectTold(refusals);

    // Back on the round's own background, the brick stood where "Arena
    // Night" stands its own: that background, taken again with the real
    // pointer, moves the brick clear and names it in a box.
    ASSERT_NO_FATAL_FAILURE(TakeInThePalette("Backgrounds/Arena"));
    StandBrickAt(*brick, middle);
    ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    ASSERT_NO_FATAL_FAILURE(TakeInThePalette("Backgrounds/Arena Night"));
    EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "") << "the background's own brick was laid on the round's";
    const ClosedBox box = CloseFrontBox([this](CPoint point) { ClickAt(point); });
    EXPECT_EQ(box.title, kPlaceTakenTitle) << "no box told which brick the background covered";
    EXPECT_NE(box.text.find(brick->GetName().GetText()), std::string::npos)
        << "the box does not name the brick moved: \"" << box.text << "\"";
    m_Session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/input/mouse_state.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

constexpr CPoint kFirst{100, 100};
constexpr CPoint kSecond{600, 400};

void PointAt(CPoint point)
{
    GetMouseState().SetPositionFromSystem(point.x, point.y);
}

void CopyFrame(CFrame& frame, CFrame& copy)
{
    copy.Create(static_cast<uint32_t>(frame.GetWidth()), static_cast<uint32_t>(frame.GetHeight()),
                frame.GetBitsPerPixel());
    copy.BlitAt(&frame, 0, 0, &GetBlitNormal());
}

// What the controller's frame shows now, kept aside.
void Keep(CGameController& controller, CFrame& copy)
{
    CopyFrame(*controller.GetDirtyRectFrame(), copy);
}

// The cursor's rectangle with a margin around it.
CRect AroundCursor()
{
    CRect rect{};
    EXPECT_TRUE(GetMouseState().GetCursorRect(rect));
    return CRect{rect.left - 4, rect.top - 4, rect.right + 4, rect.bottom + 4};
}

int32_t CellsApart(const CFrame& a, const CFrame& b, const CRect& rect)
{
    int32_t apart = 0;
    for (int32_t y = rect.top; y < rect.bottom; y++)
        for (int32_t x = rect.left; x < rect.right; x++)
            apart += a.GetPixelValue(x, y) != b.GetPixelValue(x, y) ? 1 : 0;
    return apart;
}

} // namespace

// While a window is open the frame shows the cursor at the pointer; when
// the pointer moves on, the next frame shows the background where it was.
// In play there is no cursor.
TEST(CursorDraw, TheFrameShowsTheCursorAtThePointerAndRestoresWhereItWas)
{
    CHeldMenuSession held(0);
    CGameSessionDriver& session = held.Driver();
    CGameController& controller = held.Controller();
    PointAt(kSecond);
    held.Passes(120);
    ASSERT_NE(GetOpenMainMenu(), nullptr);

    CFrame background;
    Keep(controller, background);
    PointAt(kFirst);
    session.Pass();
    ASSERT_TRUE(GetMouseState().IsPointerVisible());
    const CRect around = AroundCursor();
    CFrame withCursor;
    Keep(controller, withCursor);
    EXPECT_GT(CellsApart(withCursor, background, around), 0) << "the cursor is drawn at the pointer";
    // Exactly the cursor over the background, nothing else.
    CFrame expected;
    CopyFrame(background, expected);
    GetMouseState().DrawCursor(expected);
    EXPECT_EQ(CellsApart(withCursor, expected, around), 0);

    PointAt(kSecond);
    session.Pass();
    CFrame after;
    Keep(controller, after);
    EXPECT_EQ(CellsApart(after, background, around), 0) << "the background is back where the cursor was";
    EXPECT_GT(CellsApart(after, withCursor, AroundCursor()), 0) << "the cursor moved with the pointer";

    // In play the pointer is hidden: no cursor is drawn.
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    for (int32_t i = 0; i < 3; i++)
        session.Pass();
    EXPECT_FALSE(GetMouseState().IsPointerVisible());
    CRect rect{};
    EXPECT_FALSE(GetMouseState().GetCursorRect(rect));
}

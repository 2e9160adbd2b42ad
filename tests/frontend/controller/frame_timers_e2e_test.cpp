#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/input/input_injection.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

// The top text line's strip, centred on the screen, where the frame-rate
// line is drawn (its box is some 200 cells wide; its colour follows the
// rate measured against this machine's thresholds, so the test compares
// with the screen as it is without the line instead).
constexpr int32_t kStripHalfWidth = 150;
constexpr int32_t kStripHeight = 8;

std::vector<uint32_t> ReadStrip()
{
    CScreenFrame* screen = GetScreenFrame();
    const int32_t centre = screen->GetWidth() / 2;
    std::vector<uint32_t> cells;
    for (int32_t y = 0; y < kStripHeight; y++)
    {
        for (int32_t x = centre - kStripHalfWidth; x < centre + kStripHalfWidth; x++)
            cells.push_back(screen->GetPixelValue(x, y));
    }
    return cells;
}

int32_t CellsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int32_t apart = 0;
    for (size_t i = 0; i < a.size(); i++)
        apart += a[i] != b[i] ? 1 : 0;
    return apart;
}

} // namespace

// With the frame rate shown, "~" typed on the keyboard restarts the rate
// meters: the line, drawn only once 30 intervals are measured, is gone on
// the next passes (the screen under it repainted) and back when 30 more
// are in.
TEST(FrameTimersSession, TildeRestartsTheMetersSoTheRateLineWaitsForThirtyNewIntervals)
{
    CHeldMenuSession held(120);
    CGameController& controller = held.Controller();
    ASSERT_TRUE(controller.IsInMainMenuState());
    ASSERT_FALSE(controller.IsDisplayingFps());
    const std::vector<uint32_t> without = ReadStrip();
    held.Passes(5);
    ASSERT_EQ(CellsApart(ReadStrip(), without), 0) << "nothing else moves in the strip";

    controller.SetDisplayFps(true);
    held.Passes(40);
    EXPECT_GT(CellsApart(ReadStrip(), without), 1000) << "the rate line is drawn at the top, centred";

    // The screen read back is the buffer the next pass draws into, so the
    // line is gone from it once every buffer of the chain is drawn again.
    const int32_t buffers = static_cast<int32_t>(GetScreenFrame()->GetBackBufferCount()) + 1;
    InjectText("~");
    for (int32_t pass = 1; pass <= 28; pass++)
    {
        held.Passes(1);
        if (pass >= buffers)
        {
            EXPECT_EQ(CellsApart(ReadStrip(), without), 0) << "pass " << pass << ": fewer than 30 new intervals";
        }
    }
    held.Passes(12);
    EXPECT_GT(CellsApart(ReadStrip(), without), 1000) << "the line is back once 30 are in";
    controller.SetDisplayFps(false);
}

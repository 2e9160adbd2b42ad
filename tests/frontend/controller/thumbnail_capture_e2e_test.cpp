#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "tests/support/pictures/thumbnail_planes.h"
#include "tests/support/sessions/editor_thumbnail_check.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/sdl_input_events.h"

// F9 during a game pictures the round for its chooser button: the capture
// rectangle of the screen, shrunk to 105 x 80. The picture is checked
// against a smooth shrink computed here, in doubles, straight from the
// screen's pixels.

namespace {

constexpr int32_t kF9Scan = 67;
constexpr int32_t kWidth = kThumbnailWidth;
constexpr int32_t kHeight = kThumbnailHeight;

// The cubic with B = C = 1/3.
double Cubic(double x)
{
    const double a = std::fabs(x);
    if (a < 1.0)
        return (7.0 * a * a * a - 12.0 * a * a + 16.0 / 3.0) / 6.0;
    if (a < 2.0)
        return (-7.0 / 3.0 * a * a * a + 12.0 * a * a - 20.0 * a + 32.0 / 3.0) / 6.0;
    return 0.0;
}

// Output position i of n taken from a line of m: centred on i x m / n,
// the cubic stretched by the shrink factor, mirrored at the ends.
double Sample(const std::vector<double>& line, int32_t m, int32_t n, int32_t i)
{
    const double scale = static_cast<double>(n) / m;
    const double centre = i / scale;
    const double reach = 2.0 / scale;
    double sum = 0.0;
    for (int32_t p = static_cast<int32_t>(std::ceil(centre - reach)); p <= std::floor(centre + reach); p++)
    {
        const int32_t mirrored = p < 0 ? -p : (p >= m ? 2 * m - p - 1 : p);
        sum += scale * Cubic(scale * (centre - p)) * line[static_cast<size_t>(mirrored)];
    }
    return sum;
}

Planes ShrinkSmoothly(Planes& source)
{
    Planes across;
    across.width = kWidth;
    across.height = source.height;
    Planes result;
    result.width = kWidth;
    result.height = kHeight;
    for (int32_t channel = 0; channel < 3; channel++)
    {
        across.channels[channel].resize(static_cast<size_t>(kWidth) * static_cast<size_t>(source.height));
        std::vector<double> line(static_cast<size_t>(source.width));
        for (int32_t y = 0; y < source.height; y++)
        {
            for (int32_t x = 0; x < source.width; x++)
                line[static_cast<size_t>(x)] = source.At(channel, x, y);
            for (int32_t x = 0; x < kWidth; x++)
                across.At(channel, x, y) = Sample(line, source.width, kWidth, x);
        }
        result.channels[channel].resize(static_cast<size_t>(kWidth) * static_cast<size_t>(kHeight));
        line.resize(static_cast<size_t>(source.height));
        for (int32_t x = 0; x < kWidth; x++)
        {
            for (int32_t y = 0; y < source.height; y++)
                line[static_cast<size_t>(y)] = across.At(channel, x, y);
            for (int32_t y = 0; y < kHeight; y++)
                result.At(channel, x, y) = std::clamp(Sample(line, source.height, kHeight, y), 0.0, 255.0);
        }
    }
    return result;
}

} // namespace

TEST(ThumbnailCapture, F9PicturesTheRoundSmoothlyFromTheScreen)
{
    CHeldMenuSession session(120);
    CloseMainMenu();
    ASSERT_TRUE(session.Controller().StartNewGame(1, 0));
    // Until the round's bricks are laid.
    session.Passes(400);
    CBrickLayout* round = session.Controller().GetPlayfield()->GetCurrentRound();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->IsCurrentRoundSavable());
    CDirtyRectFrame* screen = GetPlayfieldHooks().GetDrawFrame();
    ASSERT_NE(screen, nullptr);
    const uint32_t blockBefore = round->m_CompressedThumbnailSize;
    // The best JPEG quality keeps the block's own loss small.
    round->m_ThumbnailQuality = 100;

    PushKeyPress(kF9Scan);
    session.Passes(1);
    EXPECT_FALSE(round->m_AutomaticThumbnail);
    EXPECT_NE(round->m_CompressedThumbnailSize, blockBefore);
    // The capture read the field as the pass drew it, over which nothing
    // stands in play (no window, no pointer).
    Planes shown = ReadPlanes(*screen, round->GetCaptureRect());

    CFrame plain;
    plain.Create(kWidth, kHeight, 16);
    plain.BlitAt(round->GetThumbnail(), 0, 0, &GetBlitNormal());
    Planes thumbnail = ReadPlanes(plain, CRect{0, 0, kWidth, kHeight});
    Planes smooth = ShrinkSmoothly(shown);
    // A plain shrink (one screen pixel kept of each block) is off in 14% of
    // the values; the filtered picture in 2%, where the JPEG block lost
    // detail at the edges of the red, gold and blue bricks on the lit floor.
    EXPECT_LT(ShareOffByMoreThanAStep(thumbnail, smooth), 0.04);
    // The round's picture has detail to lose: no blank screen passes.
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < kHeight; y++)
        for (int32_t x = 0; x < kWidth; x++)
            colours.insert(plain.GetPixelValue(x, y));
    EXPECT_GT(colours.size(), 64u);
    session.Driver().ShutDown();
}

// The same keys through the program's event queue.
TEST(ThumbnailCapture, F9InTheEditorPicturesTheRoundWithoutThePalette)
{
    CHeldMenuSession session(120);
    CheckF9InTheEditorPicturesTheRoundWithoutThePalette(session, [&session](ThumbnailKey key) {
        PushKeyPress(key == ThumbnailKey::F9 ? kF9Scan : kF6Scan);
        session.Passes(2);
    });
}

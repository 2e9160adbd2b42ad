#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/sdl_input_events.h"

// F9 during a game pictures the round for its chooser button: the capture
// rectangle of the screen, shrunk to 105 x 80. The picture is checked
// against a smooth shrink computed here, in doubles, straight from the
// screen's pixels.

namespace {

constexpr int32_t kF9Scan = 67;
constexpr int32_t kWidth = 105;
constexpr int32_t kHeight = 80;

// A picture as red, green and blue planes of doubles, row after row.
struct Planes
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<double> channels[3];

    double& At(int32_t channel, int32_t x, int32_t y)
    {
        return channels[channel][static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

Planes ReadPlanes(const CFrameInterface& frame, const CRect& rect)
{
    Planes planes;
    planes.width = rect.right - rect.left;
    planes.height = rect.bottom - rect.top;
    for (std::vector<double>& channel : planes.channels)
        channel.resize(static_cast<size_t>(planes.width) * static_cast<size_t>(planes.height));
    for (int32_t y = 0; y < planes.height; y++)
        for (int32_t x = 0; x < planes.width; x++)
        {
            CColor colour;
            EXPECT_TRUE(frame.GetPixel(rect.left + x, rect.top + y, colour));
            planes.At(0, x, y) = colour.m_Red;
            planes.At(1, x, y) = colour.m_Green;
            planes.At(2, x, y) = colour.m_Blue;
        }
    return planes;
}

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

// The share of channel values of the picture more than one 5-6-5 step away
// from the reference (of the same size): the picture is kept in 5-6-5, so one step is
// rounding, more is a difference that shows.
double ShareOffByMoreThanAStep(Planes& picture, Planes& reference)
{
    const double steps[3] = {31.0, 63.0, 31.0};
    size_t off = 0;
    for (int32_t channel = 0; channel < 3; channel++)
        for (size_t i = 0; i < picture.channels[channel].size(); i++)
        {
            const double apart = std::fabs(picture.channels[channel][i] - reference.channels[channel][i]);
            if (apart * steps[channel] / 255.0 > 1.5)
                off++;
        }
    return static_cast<double>(off) / (3.0 * static_cast<double>(picture.channels[0].size()));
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

namespace {

// The round's stored picture, read back as planes.
Planes StoredPicture(CBrickLayout& round)
{
    CFrame plain;
    plain.Create(kWidth, kHeight, 16);
    plain.BlitAt(round.GetThumbnail(), 0, 0, &GetBlitNormal());
    return ReadPlanes(plain, CRect{0, 0, kWidth, kHeight});
}

// The part of the picture that shows the screen's area.
Planes PartShowing(Planes& picture, const CRect& capture, const CRect& area)
{
    const int32_t width = capture.right - capture.left;
    const int32_t height = capture.bottom - capture.top;
    const CRect part{(area.left - capture.left) * kWidth / width, (area.top - capture.top) * kHeight / height,
                     (area.right - capture.left) * kWidth / width, (area.bottom - capture.top) * kHeight / height};
    Planes cut;
    cut.width = part.right - part.left;
    cut.height = part.bottom - part.top;
    for (int32_t channel = 0; channel < 3; channel++)
        for (int32_t y = part.top; y < part.bottom; y++)
            for (int32_t x = part.left; x < part.right; x++)
                cut.channels[channel].push_back(picture.At(channel, x, y));
    return cut;
}

} // namespace

// F9 in the level editor, its palette standing over the capture rectangle:
// the stored picture shows the round where the palette stands, as F9 in
// play pictured the same round, not the palette.
TEST(ThumbnailCapture, F9InTheEditorPicturesTheRoundWithoutThePalette)
{
    CHeldMenuSession session(120);
    CGameController& controller = session.Controller();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    // No background creatures, which would move between the two pictures.
    controller.SetBackgroundDetailLevel(0);
    session.Passes(400);
    CBrickLayout* round = controller.GetPlayfield()->GetCurrentRound();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->IsCurrentRoundSavable());
    round->m_ThumbnailQuality = 100;
    PushKeyPress(kF9Scan);
    session.Passes(2);
    Planes inPlay = StoredPicture(*round);

    PushKeyPress(kF6Scan);
    session.Passes(120);
    ASSERT_NE(GetLevelEditor(), nullptr);
    DismissTutorialPages();
    session.Passes(2);
    ASSERT_EQ(controller.GetPlayfield()->GetCurrentRound(), round);
    const CRect capture = round->GetCaptureRect();
    const CRect palette = GetLevelEditor()->GetToolPalette()->GetScreenRect();
    const CRect covered{std::max(capture.left, palette.left), std::max(capture.top, palette.top),
                        std::min(capture.right, palette.right), std::min(capture.bottom, palette.bottom)};
    ASSERT_GT(covered.right - covered.left, 50) << "the palette stands beside the capture rectangle";
    ASSERT_GT(covered.bottom - covered.top, 50) << "the palette stands beside the capture rectangle";
    CTessivueDisplay& box = *controller.GetTessivueDisplay();
    box.Clear();
    PushKeyPress(kF9Scan);
    session.Passes(2);
    ASSERT_GT(box.GetLineCount(), 0u);
    ASSERT_STREQ(box.GetLine(0).GetText(), "Thumbnail Updated");
    Planes inEditor = StoredPicture(*round);

    Planes played = PartShowing(inPlay, capture, covered);
    Planes edited = PartShowing(inEditor, capture, covered);
    EXPECT_LT(ShareOffByMoreThanAStep(edited, played), 0.05);
    session.Driver().ShutDown();
}

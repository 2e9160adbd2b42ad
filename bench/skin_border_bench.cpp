// Window borders on an 800 x 600 16-bit frame: the alpha skin border (frames
// of the game skin's sizes and encodings: a 64 x 64 plain texture, 12 x 12
// alpha run-length corner masks, 12 x 12 corner highlights, three-pixel rim
// strips and a 48 x 12 title plate) drawn for dialogs of 800 x 600 and
// 400 x 300 and an 80 x 24 button, and the classic frame painter for the
// same dialogs, beside the floor: the same rectangles, recorded once, filled
// with our opaque FillRect and with pixman's fill (SRC, r5g6b5).

#include <benchmark/benchmark.h>

#include <pixman.h>

#include <memory>
#include <vector>

#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_border.h"
#include "engine/ui/skins/skin_painter.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/ui/skin_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// The window tree, frames and border shared by the benchmarks. The border is filled from the frame
// store and declared after it, so it is destroyed first.
struct Stage
{
    Stage()
    {
        // Rectangles are relative to the point where a piece is anchored. A right-hand corner runs
        // from -12 to 0 across and a bottom one from -12 to 0 down, so both reach inwards from
        // their corner of the window.
        border.m_BackgroundTexture = frames.Add("Texture", CRect{0, 0, 64, 64});
        border.m_TopLeftAlpha = frames.AddAlphaRunLength("TL", CRect{0, 0, 12, 12});
        border.m_TopRightAlpha = frames.AddAlphaRunLength("TR", CRect{-12, 0, 0, 12});
        border.m_BottomLeftAlpha = frames.AddAlphaRunLength("BL", CRect{0, -12, 12, 0});
        border.m_BottomRightAlpha = frames.AddAlphaRunLength("BR", CRect{-12, -12, 0, 0});
        border.m_TopLeftHighlight = frames.AddAlphaRunLength("TLH", CRect{0, 0, 12, 12});
        border.m_TopRightHighlight = frames.AddAlphaRunLength("TRH", CRect{-12, 0, 0, 12});
        border.m_BottomLeftHighlight = frames.AddAlphaRunLength("BLH", CRect{0, -12, 12, 0});
        border.m_BottomRightHighlight = frames.AddAlphaRunLength("BRH", CRect{-12, -12, 0, 0});
        // Rim strips are one pixel along the edge and three deep. The bottom one, {0, -3, 1, 0},
        // reaches up from its edge as the top one reaches down.
        border.m_TopCenterHighlight = frames.AddAlphaRunLength("TC", CRect{0, 0, 1, 3});
        border.m_BottomCenterHighlight = frames.AddAlphaRunLength("BC", CRect{0, -3, 1, 0});
        border.m_CenterLeftHighlight = frames.AddAlphaRunLength("CL", CRect{0, 0, 3, 1});
        border.m_CenterRightHighlight = frames.AddAlphaRunLength("CR", CRect{-3, 0, 0, 1});
        // Centred on its anchor: 24 pixels to either side and 6 above and below make the 48 x 12
        // plate.
        border.m_TopCenterDecal = frames.AddAlphaRunLength("Plate", CRect{-24, -6, 24, 6});
    }

    CWindowTestTree tree;
    SkinFrames frames;
    CAlphaSkinBorder border;
};

// Built on the first call and kept until the program ends. Callers reach it before their timed
// loop, so building the frames is not measured there.
Stage& GetStage()
{
    static Stage s_Stage;
    return s_Stage;
}

// Indexed by the benchmark argument, so the ranges registered at the end of the file must stay
// within 0 to 2.
const int32_t kSizes[][2] = {{800, 600}, {400, 300}, {80, 24}};

// Adds a dialog to the shared root. The caller must end it with Destroy, or it would stay in the
// tree for the benchmarks that follow.
CJWindow* Window(int32_t width, int32_t height)
{
    CJDialog* window = new CJDialog(&GetStage().tree.Root(), "Dialog");
    GetStage().tree.Root().AddChild(window);
    window->SetRect(CRect{0, 0, width, height});
    return window;
}

void AlphaBorder(benchmark::State& state)
{
    const int32_t* size = kSizes[state.range(0)];
    CJWindow* window = Window(size[0], size[1]);
    CFrame& frame = GetStage().tree.Frame();
    for (auto _ : state)
    {
        // A new proxy in each pass starts from the same offset and clip, whatever the last drawing
        // left behind; making it is part of the time.
        COffsetClippedProxyFrame proxy(&frame);
        CJWindowAlphaTheme::DrawBorder(window, proxy, CRect{0, 0, size[0], size[1]}, &GetStage().border, true, true);
        benchmark::ClobberMemory();
    }
    window->Destroy();
}

void ClassicFramePainter(benchmark::State& state)
{
    const int32_t* size = kSizes[state.range(0)];
    // Set before the dialog is made, so that both its construction and the request for its painter
    // happen under the classic theme.
    CSkinTheme::SetDefaultTheme(CJWindowClassicTheme::GetDefault());
    // The cast holds because Window always creates a CJDialog.
    CJDialog* dialog = static_cast<CJDialog*>(Window(size[0], size[1]));
    CFrame& frame = GetStage().tree.Frame();
    for (auto _ : state)
    {
        COffsetClippedProxyFrame proxy(&frame);
        dialog->GetFramePainter()->Paint(proxy);
        benchmark::ClobberMemory();
    }
    dialog->Destroy();
}

// The rectangles the alpha border covers, recorded once.
std::vector<CRect> RecordedRects(int32_t width, int32_t height)
{
    CJWindow* window = Window(width, height);
    CRecordingFrame recording;
    // The same bounds as the real frame, so the recorded rectangles are limited to the area the
    // pixel fills may write.
    recording.bounds = CRect{0, 0, 800, 600};
    COffsetClippedProxyFrame proxy(&recording);
    CJWindowAlphaTheme::DrawBorder(window, proxy, CRect{0, 0, width, height}, &GetStage().border, true, true);
    window->Destroy();
    std::vector<CRect> rects;
    // Repeats and overlaps are kept in drawing order, so the floor fills an area as often as the
    // border drew on it.
    for (const CRecordingFrame::Call& call : recording.calls)
        rects.push_back(call.rect);
    return rects;
}

void FloorFillRect(benchmark::State& state)
{
    const int32_t* size = kSizes[state.range(0)];
    std::vector<CRect> rects = RecordedRects(size[0], size[1]);
    CFrame& frame = GetStage().tree.Frame();
    const CColor colour(40, 60, 80, 255);
    for (auto _ : state)
    {
        for (const CRect& rect : rects)
            frame.FillRect(rect, colour);
        benchmark::ClobberMemory();
    }
}

void FloorPixman(benchmark::State& state)
{
    const int32_t* size = kSizes[state.range(0)];
    std::vector<CRect> rects = RecordedRects(size[0], size[1]);
    CFrame& frame = GetStage().tree.Frame();
    // The image wraps the frame's own pixels. Pixman wants the row stride in bytes while the pitch
    // counts 16-bit pixels, hence the doubling: a pitch of 800 gives 1600. The stride must also be
    // a multiple of four.
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_r5g6b5, 800, 600,
                                                     reinterpret_cast<uint32_t*>(frame.GetPixels()),
                                                     frame.GetPitch() * 2);
    std::vector<pixman_rectangle16_t> boxes;
    // Converted before the loop, so only filling is timed. Coordinates on an 800 x 600 frame fit
    // 16 bits, but a rectangle with right less than left would wrap to a huge width: -1 becomes
    // 65535.
    for (const CRect& rect : rects)
        boxes.push_back(pixman_rectangle16_t{static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
                                             static_cast<uint16_t>(rect.right - rect.left),
                                             static_cast<uint16_t>(rect.bottom - rect.top)});
    // The colour of FloorFillRect at 16 bits a channel: each byte is repeated, so 40 (0x28)
    // becomes 0x2828.
    const pixman_color_t colour{0x2828, 0x3c3c, 0x5050, 0xffff};
    for (auto _ : state)
    {
        // Passes all boxes in a single call, whereas FloorFillRect makes one call for each
        // rectangle.
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &colour, static_cast<int>(boxes.size()), boxes.data());
        benchmark::ClobberMemory();
    }
    // Releases the image but not the pixels, which still belong to the frame.
    pixman_image_unref(image);
}

} // namespace

BENCHMARK(AlphaBorder)->DenseRange(0, 2);
// Stops at index 1, because the 80 x 24 entry stands for a button and not a dialog.
BENCHMARK(ClassicFramePainter)->DenseRange(0, 1);
BENCHMARK(FloorFillRect)->DenseRange(0, 2);
BENCHMARK(FloorPixman)->DenseRange(0, 2);

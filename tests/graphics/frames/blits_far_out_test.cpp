#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/blit/types/blit_amplify_light.h"
#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_filtered_scale.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_normal_scale.h"
#include "engine/blit/types/blit_shadow.h"
#include "engine/blit/types/blit_tiling.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/blit/types/screen_blit_types.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/run_length_frames.h"

// Every kind of blit the game draws with, at every source format it draws,
// placed anywhere a position read from a file can put it: far past each
// side of the target, at the ends of the integers (where the source's
// rectangle reaches past them), and across each edge. Only the pixels of
// the target the source covers change, as they would had the target been
// large enough to hold it whole; the pixels around the target's, in the
// same block, never do.

namespace {

constexpr int32_t kWidth = 24;
constexpr int32_t kHeight = 16;
constexpr int32_t kMargin = 8;
constexpr int32_t kPitch = kWidth + 2 * kMargin;
constexpr uint16_t kGuard = 0xA5A5;
// The source's size and its upper-left offset from its hot spot.
constexpr int32_t kSourceWidth = 16;
constexpr int32_t kSourceHeight = 8;
constexpr int32_t kSourceX = -5;
constexpr int32_t kSourceY = -3;
// Room round the reference picture for a source across any edge.
constexpr int32_t kRoom = 32;

uint16_t Background(int32_t x, int32_t y)
{
    return static_cast<uint16_t>(0x4210 + 37 * x + 1031 * y);
}

// A 16-bit frame over the middle of a larger block, as the screen's frame
// lies over its surface: rows a pitch apart, the margin round them the
// guard.
class GuardedFrame
{
public:
    GuardedFrame()
        : m_Block(static_cast<size_t>(kPitch * (kHeight + 2 * kMargin)), kGuard)
    {
        for (int32_t y = 0; y < kHeight; y++)
            m_Rows.push_back(y * kPitch);
        frame.SetFormatWord(DepthBitsOf(16) | FRAME_BORROWED_PIXELS);
        frame.SetSize(kWidth, kHeight);
        frame.SetPixelData(reinterpret_cast<uint8_t*>(&m_Block[static_cast<size_t>(kMargin * kPitch + kMargin)]),
                           m_Rows.data());
        for (int32_t y = 0; y < kHeight; y++)
            for (int32_t x = 0; x < kWidth; x++)
                WritePixel(frame, x, y, Background(x, y));
    }
    GuardedFrame(const GuardedFrame&) = delete;
    GuardedFrame& operator=(const GuardedFrame&) = delete;

    // The first word of the margin that changed, as text; empty when none.
    std::string ChangedGuard() const
    {
        for (int32_t y = 0; y < kHeight + 2 * kMargin; y++)
            for (int32_t x = 0; x < kPitch; x++)
            {
                const bool inside = x >= kMargin && x < kMargin + kWidth && y >= kMargin && y < kMargin + kHeight;
                if (!inside && m_Block[static_cast<size_t>(y * kPitch + x)] != kGuard)
                    return "(" + std::to_string(x - kMargin) + ", " + std::to_string(y - kMargin) + ")";
            }
        return "";
    }

    CFrame frame;

private:
    std::vector<uint16_t> m_Block;
    std::vector<int32_t> m_Rows;
};

// The sources: plain frames at each depth and the two run-length forms,
// every pixel drawn something other than the background.
struct Sources
{
    CFrame plain8;
    CFrame plain16;
    CFrame plain32;
    RunLengthFixture rle8{kSourceWidth, kSourceHeight, 8, FRAME_ENCODING_RLE8};
    RunLengthFixture alpha16{kSourceWidth, kSourceHeight, 16, FRAME_ENCODING_RLE_ALPHA};

    Sources()
    {
        for (CFrame* frame : {&plain8, &plain16, &plain32})
        {
            frame->Create(kSourceWidth, kSourceHeight, frame == &plain8 ? 8 : frame == &plain16 ? 16 : 32);
            for (int32_t y = 0; y < kSourceHeight; y++)
                for (int32_t x = 0; x < kSourceWidth; x++)
                    WritePixel(*frame, x, y, 0xFF000000u | static_cast<uint32_t>(0x8421 * (x + 3) + 0x1111 * y));
        }
        std::vector<RunRow> rows;
        for (int32_t y = 0; y < kSourceHeight; y++)
            rows.push_back(Codes({Literal(1, {7, 8, 9}), Skip(2), Fill(1, 5, static_cast<uint32_t>(20 + y)),
                                  Literal(1, {40, 41}), Fill(1, 4, 60)}));
        rle8.SetStream(0, rows);
        std::mt19937 random(41);
        MakeRandomAlphaFrame(alpha16, random, kSourceWidth, kSourceHeight, [](uint16_t v) { return v | 0x0821; });
        for (CFrame* frame : {&plain8, &plain16, &plain32, &rle8.frame, &alpha16.frame})
            frame->SetUpperLeftOffset(kSourceX, kSourceY);
    }
};

struct BlitKind
{
    const char* name;
    CBlitType* type;
    CFrame* source;
    // A filtered scale samples the part shown afresh: cut by an edge, its
    // pixels are its own.
    bool resamples = false;
};

std::vector<BlitKind> EveryBlitKind(Sources& sources, CBlitType& brighten)
{
    CFrame* p8 = &sources.plain8;
    CFrame* p16 = &sources.plain16;
    CFrame* p32 = &sources.plain32;
    CFrame* rle8 = &sources.rle8.frame;
    CFrame* alpha = &sources.alpha16.frame;
    return {
        {"Normal, 8-bit", &GetBlitNormal(), p8},
        {"Normal, 16-bit", &GetBlitNormal(), p16},
        {"Normal, 32-bit", &GetBlitNormal(), p32},
        {"Normal, 8-bit run-length", &GetBlitNormal(), rle8},
        {"Normal, 16-bit alpha run-length", &GetBlitNormal(), alpha},
        {"Transparent Mask, 8-bit", &GetBlitTransparentMask(), p8},
        {"Transparent Mask, 16-bit", &GetBlitTransparentMask(), p16},
        {"Transparent Mask, 16-bit alpha run-length", &GetBlitTransparentMask(), alpha},
        {"Blit As Shadow", &GetBlitAsShadow(), alpha},
        {"Blend Black Bias, 16-bit", &GetBlitBlendBlackBias(), p16},
        {"Blend Black Bias, 16-bit alpha run-length", &GetBlitBlendBlackBias(), alpha},
        {"Blend Test Light", &GetBlitBlendTestLight(), alpha},
        {"Blend Amplify Light", &GetBlitBlendAmplifyLight(), alpha},
        {"Normal Scale", &GetBlitNormalScale(), p16},
        {"Filtered Scale", &GetBlitFilteredScale(), p16, true},
        {"Tile", &GetBlitTile(), p16},
        {"Repeat", &GetBlitRepeat(), alpha},
        {"Brighten", &brighten, alpha},
    };
}

struct Placing
{
    const char* name;
    int32_t x;
    int32_t y;
    // Within reach of the target: the reference picture holds the source
    // whole there.
    bool near;
};

const Placing kPlacings[] = {
    {"inside", 6, 5, true},
    {"across the top left corner", -2, 1, true},
    {"across the right edge", kWidth - 4, 7, true},
    {"across the bottom edge", 9, kHeight, true},
    {"across the bottom right corner", kWidth + 2, kHeight + 1, true},
    {"just past the left edge", -kSourceWidth - kSourceX, 4, true},
    {"just past the bottom edge", 3, kHeight - kSourceY, true},
    {"a billion left", -1000000000, 4, false},
    {"a billion down", 4, 1000000000, false},
    {"a billion right and up", 1000000000, -1000000000, false},
    {"at the left end of the integers", INT32_MIN, 4, false},
    {"at the right end of the integers", INT32_MAX, 4, false},
    {"at the top end of the integers", 4, INT32_MIN, false},
    {"at the bottom end of the integers", 4, INT32_MAX, false},
    {"reaching past the right end", INT32_MAX + kSourceX + 3, 4, false},
    {"reaching past the left end", INT32_MIN - kSourceX - 3, 4, false},
    {"reaching past both ends down", INT32_MAX - 2, INT32_MAX - 1, false},
    {"at both far corners", INT32_MIN, INT32_MAX, false},
};

class BlitsFarOut : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
};

// Where the source placed near the target lies.
CRect Placed(const Placing& placing)
{
    return CRect{placing.x + kSourceX, placing.y + kSourceY, placing.x + kSourceX + kSourceWidth,
                 placing.y + kSourceY + kSourceHeight};
}

bool Inside(const CRect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The picture the source drawn at (x, y), whole, would give.
void DrawReference(CFrame& reference, const BlitKind& kind, const Placing& placing)
{
    reference.Create(kWidth + 2 * kRoom, kHeight + 2 * kRoom, 16);
    for (int32_t y = 0; y < kHeight + 2 * kRoom; y++)
        for (int32_t x = 0; x < kWidth + 2 * kRoom; x++)
            WritePixel(reference, x, y, Background(x - kRoom, y - kRoom));
    if (placing.near)
        reference.BlitAt(kind.source, placing.x + kRoom, placing.y + kRoom, kind.type);
}

// The four-lane blends round differently from the one-pixel ones, and
// which pixels of a run take the lanes depends on where the run starts: a
// run cut by an edge may come out one level apart in a channel.
bool AlikeBut4LaneRounding(uint32_t a, uint32_t b)
{
    auto apart = [&](int32_t shift, uint32_t mask) {
        return std::abs(static_cast<int32_t>((a >> shift) & mask) - static_cast<int32_t>((b >> shift) & mask));
    };
    return apart(11, 0x1F) <= 1 && apart(5, 0x3F) <= 1 && apart(0, 0x1F) <= 1;
}

testing::AssertionResult DrewOnly(const GuardedFrame& target, const CFrame& reference, const BlitKind& kind,
                                  const Placing& placing, const CRect& shown)
{
    if (const std::string guard = target.ChangedGuard(); !guard.empty())
        return testing::AssertionFailure() << "the word at " << guard << " past the target changed";
    for (int32_t y = 0; y < kHeight; y++)
        for (int32_t x = 0; x < kWidth; x++)
        {
            const bool visible = x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom;
            const bool covered = visible && placing.near && Inside(Placed(placing), x, y);
            const uint32_t expected = covered ? ReadPixel(reference, x + kRoom, y + kRoom) : Background(x, y);
            const uint32_t word = ReadPixel(target.frame, x, y);
            if (word != expected && !(covered && (kind.resamples || AlikeBut4LaneRounding(word, expected))))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << word << ", not " << expected;
        }
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(BlitsFarOut, NothingPastTheTargetIsTouchedAndWhatIsInsideIsDrawnAsWhole)
{
    Sources sources;
    CBlitBrighten565 brighten(true);
    brighten.SetAmount(40);
    // The frame itself, and a window's view of it: moved by (3, 2) and cut
    // to a part, as the window toolkit draws.
    const CRect window{3, 2, 3 + 14, 2 + 9};
    for (const BlitKind& kind : EveryBlitKind(sources, brighten))
        for (const Placing& placing : kPlacings)
            for (const bool throughAWindow : {false, true})
            {
                SCOPED_TRACE(std::string(kind.name) + ", " + placing.name + (throughAWindow ? ", in a window" : ""));
                CFrame reference;
                DrawReference(reference, kind, placing);
                GuardedFrame target;
                bool drew = false;
                CRect shown{0, 0, kWidth, kHeight};
                if (throughAWindow)
                {
                    COffsetClippedProxyFrame view(&target.frame);
                    view.SetOffset(-window.left, -window.top);
                    view.SetClipRect(CRect{0, 0, window.right - window.left, window.bottom - window.top});
                    // The window's own coordinates, which a far position
                    // keeps far.
                    const int32_t x = placing.near ? placing.x - window.left : placing.x;
                    const int32_t y = placing.near ? placing.y - window.top : placing.y;
                    drew = view.BlitAt(kind.source, x, y, kind.type);
                    shown = window;
                }
                else
                {
                    drew = target.frame.BlitAt(kind.source, placing.x, placing.y, kind.type);
                }
                ASSERT_TRUE(DrewOnly(target, reference, kind, placing, shown));
                CRect overlap;
                EXPECT_EQ(drew, placing.near && IntersectRects(Placed(placing), shown, overlap));
            }
}

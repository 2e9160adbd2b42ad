/*
 * Checks how the skin theme paints window borders by letting it draw into a frame that records its
 * calls, then comparing the recorded rectangles, sources and alphas with literal values. The alpha
 * fixture puts a clipping proxy between the theme and the recorder, so a test can also see whether
 * the clip rectangle is given back. Its border starts with no pictures set; a test adds pictures
 * and offsets, draws, and reads the calls in the order they were made. The remaining tests cover
 * the classic bevel, the texture filter, extreme offsets and a null border.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/blit/types/blit_tiling.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_border.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/ui/skin_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// Keeps the calls in drawing order and matches the source by address, so an expected list fixes
// both which rectangles a picture fills and in what sequence.
std::vector<std::string> BlitsOf(const CRecordingFrame& frame, const CFrameInterface* source)
{
    std::vector<std::string> rects;
    for (const CRecordingFrame::Call& call : frame.calls)
        if (call.kind == CRecordingFrame::BLIT && call.source == source)
            rects.push_back(RectText(call.rect));
    return rects;
}

// A 100 x 50 window at (20, 30) in a 200 x 100 parent, drawn through a
// proxy over a recording frame much larger than both, in the window's own
// coordinates.
class AlphaBorder : public ::testing::Test
{
protected:
    // The probe rectangles are relative to the parent, so 20 to 120 and 30 to 80 give the 100 x 50
    // window. The proxy's clip starts as wide as the recorder, which means that a narrower
    // rectangle in the calls comes from the theme and not from this setup.
    AlphaBorder()
    {
        CProbeWindow* parent = m_Tree.AddProbe(&m_Tree.Root(), "parent", CRect{0, 0, 200, 100});
        m_pWindow = m_Tree.AddProbe(parent, "window", CRect{20, 30, 120, 80});
        m_Recording.bounds = CRect{-1000, -1000, 1000, 1000};
        m_Proxy.SetTarget(&m_Recording);
        m_Proxy.SetClipRect(m_Recording.bounds);
    }

    CRect ClipNow() const { return m_Proxy.GetClipRect(); }

    CWindowTestTree m_Tree;
    SkinFrames m_Frames;
    CProbeWindow* m_pWindow;
    // Declared before the proxy that points at it, so it is destroyed after the proxy.
    CRecordingFrame m_Recording;
    COffsetClippedProxyFrame m_Proxy;
    CAlphaSkinBorder m_Border;
};

TEST_F(AlphaBorder, CornersTakeTheTextureUnderThemAndBandsFillBetween)
{
    // The texture is larger than the 100 x 50 window, so no tile repeats and a window pixel has
    // the same coordinates in the texture.
    m_Border.m_BackgroundTexture = m_Frames.Add("texture", CRect{0, 0, 128, 64});
    m_Border.m_TopLeftAlpha = m_Frames.Add("tl", CRect{0, 0, 6, 6});
    // The rectangle is relative to the picture's hot spot, which is put on the window's corner: -6
    // to 0 placed at x 100 covers 94 to 100. The bottom pictures work the same way from y 50,
    // covering 44 to 50.
    m_Border.m_TopRightAlpha = m_Frames.Add("tr", CRect{-6, 0, 0, 6});
    m_Border.m_BottomLeftAlpha = m_Frames.Add("bl", CRect{0, -6, 6, 0});
    m_Border.m_BottomRightAlpha = m_Frames.Add("br", CRect{-6, -6, 0, 0});
    m_Border.m_LeftSideOffset = 5;
    m_Border.m_RightSideOffset = 5;
    CFrame* texture = m_Frames.Get(m_Border.m_BackgroundTexture);
    // Taken before drawing, because the theme may change the proxy's clip while it paints and has
    // to put this one back.
    CRect before = ClipNow();

    CJWindowAlphaTheme::DrawBorderBackground(m_pWindow, m_Proxy, CRect{0, 0, 100, 50}, &m_Border);

    // Each corner holds the texture as it lies under that corner.
    const struct
    {
        int32_t corner;
        int32_t textureX;
        int32_t textureY;
    } corners[] = {{m_Border.m_TopLeftAlpha, 0, 0},
                   {m_Border.m_TopRightAlpha, 94, 0},
                   {m_Border.m_BottomLeftAlpha, 0, 44},
                   {m_Border.m_BottomRightAlpha, 94, 44}};
    for (const auto& row : corners)
    {
        CFrame* corner = m_Frames.Get(row.corner);
        for (int32_t y = 0; y < 6; y++)
            for (int32_t x = 0; x < 6; x++)
                ASSERT_EQ(ReadPixel(*corner, x, y), ReadPixel(*texture, row.textureX + x, row.textureY + y))
                    << row.corner << " at " << x << "," << y;
        // The corner pictures themselves receive the texture's pixels, and then go to the window
        // in a single blit.
        EXPECT_EQ(BlitsOf(m_Recording, corner).size(), 1u);
    }
    // The middle band comes first, from below the 6 pixel top corners to 50 - 6 = 44, widened by
    // the side offsets to 0 - 5 and 100 + 5. The top and bottom bands follow between the corners,
    // from 6 to 94, and take no side offset.
    EXPECT_EQ(BlitsOf(m_Recording, texture),
              (std::vector<std::string>{"(-5,6,105,44)", "(6,0,94,6)", "(6,44,94,50)"}));
    EXPECT_EQ(RectText(ClipNow()), RectText(before));
}

TEST_F(AlphaBorder, NothingIsDrawnBeyondWhatShowsOfTheParent)
{
    m_Border.m_BackgroundTexture = m_Frames.Add("texture", CRect{0, 0, 64, 64});
    m_Border.m_TopLeftAlpha = m_Frames.Add("tl", CRect{0, 0, 6, 6});
    // An offset of 1000 asks for a band from -1000 to 1100. The parent is 200 wide and the window
    // starts at x 20 in it, so the band is cut to -20 on the left and 200 - 20 = 180 on the right.
    // The top stays at 6, under the corner picture, and the bottom at 50, as no bottom corner is
    // set.
    m_Border.m_LeftSideOffset = 1000;
    m_Border.m_RightSideOffset = 1000;
    CFrame* texture = m_Frames.Get(m_Border.m_BackgroundTexture);

    CJWindowAlphaTheme::DrawBorderBackground(m_pWindow, m_Proxy, CRect{0, 0, 100, 50}, &m_Border);
    // The parent's client area in the window's coordinates.
    EXPECT_EQ(BlitsOf(m_Recording, texture).front(), "(-20,6,180,50)");

    // A panel half out of its page shows only its upper half: the border
    // of a control in it stops there, not at the panel's own bottom.
    CProbeWindow* page = m_Tree.AddProbe(&m_Tree.Root(), "page", CRect{300, 0, 500, 100});
    // The page is 100 high and the panel starts at y 50 in it, so the panel shows down to its own
    // y 50. The control starts at y 10 in the panel, which makes the limit 50 - 10 = 40 in the
    // control's coordinates, less than its height of 50.
    CProbeWindow* panel = m_Tree.AddProbe(page, "panel", CRect{0, 50, 200, 200});
    CProbeWindow* control = m_Tree.AddProbe(panel, "control", CRect{20, 10, 120, 60});
    m_Recording.calls.clear();
    CJWindowAlphaTheme::DrawBorderBackground(control, m_Proxy, CRect{0, 0, 100, 50}, &m_Border);
    EXPECT_EQ(BlitsOf(m_Recording, texture).front(), "(-20,6,180,40)");
}

TEST_F(AlphaBorder, WithoutCornersTheTextureOrColourCoversTheWindow)
{
    // The border is still in its default state here: with neither corners nor texture, one fill in
    // the default background colour covers the window.
    CJWindowAlphaTheme::DrawBorderBackground(m_pWindow, m_Proxy, CRect{0, 0, 100, 50}, &m_Border);
    ASSERT_EQ(m_Recording.calls.size(), 1u);
    EXPECT_EQ(m_Recording.calls[0].kind, CRecordingFrame::FILL);
    EXPECT_EQ(RectText(m_Recording.calls[0].rect), "(0,0,100,50)");
    EXPECT_EQ(m_Recording.calls[0].alpha, 24);

    // Cleared so that the fill recorded above does not mix with the calls of the textured drawing.
    m_Recording.calls.clear();
    m_Border.m_BackgroundTexture = m_Frames.Add("texture", CRect{0, 0, 64, 64});
    CJWindowAlphaTheme::DrawBorderBackground(m_pWindow, m_Proxy, CRect{0, 0, 100, 50}, &m_Border);
    EXPECT_EQ(BlitsOf(m_Recording, m_Frames.Get(m_Border.m_BackgroundTexture)),
              (std::vector<std::string>{"(0,0,100,50)"}));
}

// 8 x 8 corners, strips of 1 x 3 and 3 x 1 pieces, the hot spots on the
// window's corners and edges.
class AlphaFrame : public AlphaBorder
{
protected:
    AlphaFrame()
    {
        m_Border.m_TopLeftHighlight = m_Frames.Add("tl", CRect{0, 0, 8, 8});
        m_Border.m_TopRightHighlight = m_Frames.Add("tr", CRect{-8, 0, 0, 8});
        m_Border.m_BottomLeftHighlight = m_Frames.Add("bl", CRect{0, -8, 8, 0});
        m_Border.m_BottomRightHighlight = m_Frames.Add("br", CRect{-8, -8, 0, 0});
        m_Border.m_TopCenterHighlight = m_Frames.Add("tc", CRect{0, 0, 1, 3});
        m_Border.m_BottomCenterHighlight = m_Frames.Add("bc", CRect{0, -3, 1, 0});
        m_Border.m_CenterLeftHighlight = m_Frames.Add("cl", CRect{0, 0, 3, 1});
        m_Border.m_CenterRightHighlight = m_Frames.Add("cr", CRect{-3, 0, 0, 1});
        m_Border.m_TopCenterDecal = m_Frames.Add("top decal", CRect{-4, -2, 4, 2});
        m_Border.m_LeftCenterDecal = m_Frames.Add("left decal", CRect{-2, -4, 2, 4});
    }

    // Returns the first blit of the picture, or null if it was not drawn. The pointer leads into
    // the recorded calls, so it must not be kept across another Draw, which clears them.
    const CRecordingFrame::Call* BlitOf(int32_t reference) const
    {
        for (const CRecordingFrame::Call& call : m_Recording.calls)
            if (call.kind == CRecordingFrame::BLIT && call.source == m_Frames.Get(reference))
                return &call;
        return nullptr;
    }

    // Clears the recording first, so that BlitOf after it sees this drawing and no earlier one.
    void Draw(bool closeBox)
    {
        m_Recording.calls.clear();
        CJWindowAlphaTheme::DrawBorderFrame(m_pWindow, m_Proxy, CRect{0, 0, 100, 50}, &m_Border, closeBox);
    }
};

TEST_F(AlphaFrame, StripsJoinTheCornersAndDecalsSitOnTheEdges)
{
    CRect before = ClipNow();
    Draw(false);
    // A source rectangle is the destination seen from the strip's hot spot. The bottom strip hangs
    // from y 50, so 47 to 50 becomes -3 to 0; the right one hangs from x 100, so 96 to 100 becomes
    // -4 to 0. Lengthwise the strips start at 7, one pixel under the 8 pixel corner, and end where
    // the far corner begins, at 100 - 8 = 92 or 50 - 8 = 42.
    const struct
    {
        int32_t piece;
        const char* destination;
        const char* source;
    } strips[] = {{m_Border.m_TopCenterHighlight, "(7,0,92,3)", "(7,0,92,3)"},
                  {m_Border.m_BottomCenterHighlight, "(7,47,92,50)", "(7,-3,92,0)"},
                  {m_Border.m_CenterLeftHighlight, "(0,7,3,42)", "(0,7,3,42)"},
                  {m_Border.m_CenterRightHighlight, "(96,7,100,42)", "(-4,7,0,42)"}};
    for (const auto& strip : strips)
    {
        const CRecordingFrame::Call* call = BlitOf(strip.piece);
        ASSERT_NE(call, nullptr) << strip.destination;
        // The source is far longer than the one pixel piece, so the strip needs the repeating
        // blit; comparing addresses works because the getter hands out a shared object.
        EXPECT_EQ(call->blitType, &GetBlitRepeat());
        EXPECT_EQ(RectText(call->rect), strip.destination);
        EXPECT_EQ(RectText(call->sourceRect), strip.source);
    }
    EXPECT_EQ(RectText(BlitOf(m_Border.m_BottomRightHighlight)->rect), "(92,42,100,50)");
    // Decals are centred on their edge: x 50 with -4 to 4 gives 46 to 54, and for the left one y
    // 25 gives 21 to 29. Their -2 to 2 across the edge leaves half of the picture outside the
    // window.
    EXPECT_EQ(RectText(BlitOf(m_Border.m_TopCenterDecal)->rect), "(46,-2,54,2)");
    EXPECT_EQ(RectText(BlitOf(m_Border.m_LeftCenterDecal)->rect), "(-2,21,2,29)");
    EXPECT_EQ(RectText(ClipNow()), RectText(before));
}

// With overlap on, the strip no longer stops at the corners: it runs from 0 - 2 to 100 + 2,
// whatever the corner width.
TEST_F(AlphaFrame, OverlappedTopStripRunsPastBothEnds)
{
    m_Border.m_OverlapCorners = true;
    m_Border.m_TopOverlapAmount = 2;
    Draw(false);
    EXPECT_EQ(RectText(BlitOf(m_Border.m_TopCenterHighlight)->rect), "(-2,0,102,3)");
}

// The special picture replaces the usual top right corner and is not added to it, hence the check
// for the absence of the other one in both drawings.
TEST_F(AlphaFrame, TheSpecialTopRightCornerNeedsACloseBox)
{
    m_Border.m_SpecialTopRightHighlight = m_Frames.Add("special", CRect{-8, 0, 0, 8});
    Draw(false);
    EXPECT_NE(BlitOf(m_Border.m_TopRightHighlight), nullptr);
    EXPECT_EQ(BlitOf(m_Border.m_SpecialTopRightHighlight), nullptr);
    Draw(true);
    EXPECT_EQ(BlitOf(m_Border.m_TopRightHighlight), nullptr);
    EXPECT_NE(BlitOf(m_Border.m_SpecialTopRightHighlight), nullptr);
}

TEST_F(AlphaFrame, WithoutTheTopLeftHighlightNothingIsDrawnAndMissingPiecesAreSkipped)
{
    // Kept aside because both the zeroing and the reset below would lose the reference.
    int32_t topLeft = m_Border.m_TopLeftHighlight;
    m_Border.m_TopLeftHighlight = 0;
    Draw(false);
    EXPECT_TRUE(m_Recording.calls.empty());

    // Set alone, the others unset: only what is set draws.
    m_Border = CAlphaSkinBorder();
    m_Border.m_TopLeftHighlight = topLeft;
    Draw(false);
    ASSERT_EQ(m_Recording.calls.size(), 1u);
    EXPECT_EQ(m_Recording.calls[0].source, m_Frames.Get(topLeft));
}

// The fill is the 20 x 12 rectangle less 3 on each side. Two rings of bevel lines follow, the
// second one pixel further in; in each ring the top and left lines carry alpha 24, the right and
// bottom ones 128. The right line starts one pixel down and the bottom line one pixel in, so the
// top right and bottom left pixels stay with the lines of alpha 24.
TEST(ClassicBorder, FillsInsideTheMarginThenTheEightBevelLines)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "button", CRect{0, 0, 20, 12});
    CClassicSkinBorder border;
    border.m_TextureMargin = 3;
    CRecordingFrame frame;
    CJWindowAlphaTheme::DrawBorder(window, frame, CRect{0, 0, 20, 12}, &border, true, false);
    std::vector<std::string> fills;
    for (const CRecordingFrame::Call& call : frame.calls)
        fills.push_back(RectText(call.rect) + " " + std::to_string(call.alpha));
    EXPECT_EQ(fills, (std::vector<std::string>{"(3,3,17,9) 24", "(0,0,20,1) 24", "(0,0,1,12) 24",
                                                "(19,1,20,11) 128", "(1,11,20,12) 128", "(1,1,19,2) 24",
                                                "(1,1,2,11) 24", "(18,2,19,10) 128", "(2,10,19,11) 128"}));
}

TEST(SkinTextureFilter, TakesOnlyPlainFramesWithPowerOfTwoSides)
{
    // Each refused row breaks one condition alone: 48 is no power of two, and the 64 x 64 frame
    // fails by its format bit. A side of 1 counts as a power of two.
    const struct
    {
        int32_t width;
        int32_t height;
        bool runLength;
        bool accepted;
    } cases[] = {{64, 32, false, true}, {48, 64, false, false}, {64, 64, true, false}, {1, 1, false, true}};
    for (const auto& row : cases)
    {
        CFrame frame;
        frame.Create(static_cast<uint32_t>(row.width), static_cast<uint32_t>(row.height), 16);
        // Sets the one bit and keeps the rest of the format as Create left it.
        if (row.runLength)
            frame.SetFormatWord(frame.GetFormat() | 0x04);
        EXPECT_EQ(IsSkinTexture(&frame), row.accepted) << row.width << "x" << row.height;
    }
    EXPECT_FALSE(IsSkinTexture(nullptr));
}

TEST(SkinBorderOverflow, ExtremeOffsetsFromAFileStayBounded)
{
    CWindowTestTree tree;
    SkinFrames frames;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "window", CRect{0, 0, 100, 50});
    CAlphaSkinBorder border;
    border.m_BackgroundTexture = frames.Add("texture", CRect{0, 0, 64, 64});
    border.m_TopLeftAlpha = frames.Add("tl", CRect{0, 0, 6, 6});
    // Added to or subtracted from a window coordinate, these values leave the 32 bit range: 100 +
    // INT32_MAX does not fit, nor does the negation of INT32_MIN.
    border.m_LeftSideOffset = INT32_MAX;
    border.m_RightSideOffset = INT32_MAX;
    border.m_BottomSideOffset = INT32_MIN;
    border.m_TopLeftHighlight = frames.Add("hl", CRect{0, 0, 8, 8});
    border.m_TopOverlapAmount = INT32_MIN;
    CClassicSkinBorder classic;
    classic.m_TextureMargin = INT32_MIN;
    CRecordingFrame frame;
    frame.bounds = CRect{-1000, -1000, 1000, 1000};
    // Undefined behaviour would stop the sanitized build here.
    CJWindowAlphaTheme::DrawBorder(window, frame, CRect{0, 0, 100, 50}, &border, true, false);
    CJWindowAlphaTheme::DrawBorder(window, frame, CRect{0, 0, 100, 50}, &classic, true, false);
    // The last call is the inner bottom bevel line: for 100 x 50 it lies at y 48 and runs from 2
    // to 99, untouched by the margin.
    EXPECT_EQ(RectText(frame.calls.back().rect), "(2,48,99,49)");
    // Eight bevel lines end the drawing, so the ninth call from the end is the classic fill. A
    // margin of INT32_MIN would move its sides out by 2^31; they stop at 2^30 in both directions.
    EXPECT_EQ(RectText(frame.calls[frame.calls.size() - 9].rect), "(-1073741824,-1073741824,1073741824,1073741824)");
}

// A missing border is an accepted input, and leaves the frame without a single call.
TEST(SkinBorderNull, ANullBorderDrawsNothing)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "window", CRect{0, 0, 100, 50});
    CRecordingFrame frame;
    CJWindowAlphaTheme::DrawBorder(window, frame, CRect{0, 0, 100, 50}, nullptr, true, true);
    EXPECT_TRUE(frame.calls.empty());
}

} // namespace

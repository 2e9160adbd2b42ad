/*
 * Checks the proxy frames, which pass drawing on to a target frame after clipping, shifting or
 * fading it. Each drawing test sets up a target, puts a proxy over it, draws through the proxy,
 * then reads the target's pixels back or looks at the values a spy target recorded. Clip and
 * bounds rectangles are given in the proxy's own coordinates, and right and bottom edges are
 * exclusive throughout. The last tests cover proxies that have no target and the parent each class
 * is registered under.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/graphics/frames/opacity_proxy_frame.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

// A 16-bit frame that remembers the alpha of every colour and the opacity
// of every blit type that reached it.
class CSpyFrame : public CFrame
{
public:
    // Sixteen bits per pixel is what makes white read back as 0xFFFF in the tests below.
    CSpyFrame(uint32_t width, uint32_t height) { Create(width, height, 16); }

    void FillRect(const CRect& rect, const CColor& colour) override
    {
        // Recorded before the base class draws, so a call counts even if it changes no pixel. An
        // empty list therefore proves that the proxy stopped the call itself.
        alphas.push_back(colour.m_Alpha);
        CFrame::FillRect(rect, colour);
    }
    using CFrameInterface::FillRect;
    void SetPixel(int32_t x, int32_t y, const CColor& colour) override
    {
        alphas.push_back(colour.m_Alpha);
        CFrame::SetPixel(x, y, colour);
    }
    bool Blit(CFrameInterface* source, CRect& sourceRect, CRect& destinationRect, CBlitType* blitType) override
    {
        // Read during the call, because the opacity proxy puts the caller's value back once the
        // blit returns.
        opacities.push_back(blitType->GetOpacity());
        return CFrame::Blit(source, sourceRect, destinationRect, blitType);
    }

    // One entry for each FillRect or SetPixel call, in call order. Lines have no override here and
    // leave no entry.
    std::vector<int32_t> alphas;
    std::vector<float> opacities;
};

// Every pixel set is inside the rectangle and every pixel inside is set.
testing::AssertionResult OnlyInside(const CFrame& frame, const CRect& rect, uint32_t value)
{
    for (int32_t y = 0; y < frame.GetHeight(); y++)
        for (int32_t x = 0; x < frame.GetWidth(); x++)
        {
            // An empty rectangle holds no pixel, so passing one asserts that the whole frame is
            // zero.
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (ReadPixel(frame, x, y) != (inside ? value : 0u))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << ReadPixel(frame, x, y);
        }
    return testing::AssertionSuccess();
}

bool SameRect(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(CClippedProxyFrame, DrawsAndReadsOnlyInsideItsClip)
{
    CSpyFrame target(32, 32);
    CClippedProxyFrame proxy(&target);
    proxy.SetClipRect(CRect{10, 10, 20, 20});
    // Column 20 is the exclusive right edge of the clip, though it is well inside the 32-wide
    // target. The empty alpha list below shows that the target was never asked.
    proxy.SetPixel(20, 15, ColorWhite);
    CColor colour;
    EXPECT_FALSE(proxy.GetPixel(9, 12, colour));
    EXPECT_TRUE(target.alphas.empty());
    proxy.FillRect(CRect{0, 0, 100, 100}, ColorWhite);
    EXPECT_TRUE(OnlyInside(target, CRect{10, 10, 20, 20}, 0xFFFF));
    EXPECT_TRUE(proxy.GetPixel(10, 12, colour));
    // The size is that of the clip, 20 - 10 = 10, not the target's 32.
    EXPECT_EQ(proxy.GetWidth(), 10);
    EXPECT_EQ(proxy.GetHeight(), 10);
    EXPECT_EQ(proxy.GetRealFrame(), &target);
}

TEST(CClippedProxyFrame, ClipOutsideTheTargetAnswersEmptyBounds)
{
    CFrame target;
    target.Create(10, 10, 16);
    CClippedProxyFrame proxy(&target);
    // The clip starts beyond the 10x10 target on both axes. Plain intersection would give a width
    // of 10 - 20 = -10, so the bounds must be brought to zero size.
    proxy.SetClipRect(CRect{20, 30, 40, 50});
    CRect bounds;
    proxy.GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 0);
    EXPECT_EQ(bounds.bottom - bounds.top, 0);
    proxy.FillRect(CRect{0, 0, 100, 100}, ColorWhite);
    EXPECT_TRUE(OnlyInside(target, CRect{0, 0, 0, 0}, 0));
}

TEST(COffsetClippedProxyFrame, MovesIntoTheWindowAndClipsToIt)
{
    CFrame target;
    target.Create(200, 100, 16);
    COffsetClippedProxyFrame proxy(&target);
    // The offset is subtracted on the way to the target: proxy (5, 5) lands at 5 + 100 = 105 and 5
    // + 50 = 55. With the clip below, the window covers target columns 100 to 139 and rows 50 to
    // 79.
    proxy.SetOffset(-100, -50);
    proxy.SetClipRect(CRect{0, 0, 40, 30});
    proxy.SetPixel(5, 5, ColorWhite);
    EXPECT_EQ(ReadPixel(target, 105, 55), 0xFFFFu);
    CRect bounds;
    proxy.GetBounds(bounds);
    EXPECT_TRUE(SameRect(bounds, CRect{0, 0, 40, 30}));
    EXPECT_EQ(proxy.GetUpperLeftXOffset(), -100);
    EXPECT_EQ(proxy.GetPixelValue(5, 5), 0xFFFFu);
    EXPECT_EQ(proxy.GetPixelValue(40, 5), 0u);

    // A blit and a line land in the window and no further.
    WritePixel(target, 105, 55, 0);
    CFrame source;
    source.Create(60, 60, 16);
    source.Fill(ColorWhite);
    // The 60x60 source spans -10 to 50 on both axes and overhangs the 40x30 window on every side,
    // so all four edges get clipped.
    EXPECT_TRUE(proxy.BlitAt(&source, -10, -10, &GetBlitNormal()));
    EXPECT_TRUE(OnlyInside(target, CRect{100, 50, 140, 80}, 0xFFFF));
    target.Clear();
    proxy.DrawLine(-20, 3, 100, 3, ColorWhite);
    EXPECT_TRUE(OnlyInside(target, CRect{100, 53, 140, 54}, 0xFFFF));
}

TEST(COffsetClippedProxyFrame, ClearReachesTheWholeTargetAndTheMappedClearOnlyTheWindow)
{
    CFrame target;
    target.Create(200, 100, 16);
    COffsetClippedProxyFrame proxy(&target);
    proxy.SetOffset(-100, -50);
    proxy.SetClipRect(CRect{0, 0, 40, 30});
    // Starts from white so that cleared pixels stand out as 0.
    target.Fill(ColorWhite);
    proxy.ClearRectMapped(CRect{-5, -5, 500, 500});
    for (int32_t y = 0; y < 100; y++)
        for (int32_t x = 0; x < 200; x++)
        {
            const bool window = x >= 100 && x < 140 && y >= 50 && y < 80;
            ASSERT_EQ(ReadPixel(target, x, y), window ? 0u : 0xFFFFu) << x << ", " << y;
        }
    // Unlike the mapped clear, this ignores both offset and clip, so the white left around the
    // window goes too.
    proxy.Clear();
    EXPECT_TRUE(OnlyInside(target, CRect{0, 0, 0, 0}, 0));
}

TEST(COffsetProxyFrame, BoundsOffsetsAndPixelsMoveByTheOffset)
{
    CFrame target;
    target.Create(10, 10, 16);
    WritePixel(target, 2, 2, 0x1234);
    COffsetProxyFrame proxy(&target);
    // A positive offset moves the target's origin to proxy (3, 4). Proxy (5, 6) therefore reads
    // target (2, 2), and the two-pixel fill below lands on target columns 0 and 1 of row 0.
    proxy.SetOffset(3, 4);
    CRect bounds;
    proxy.GetBounds(bounds);
    EXPECT_TRUE(SameRect(bounds, CRect{3, 4, 13, 14}));
    EXPECT_EQ(proxy.GetUpperLeftXOffset(), 3);
    EXPECT_EQ(proxy.GetUpperLeftYOffset(), 4);
    EXPECT_EQ(proxy.GetPixelValue(5, 6), 0x1234u);
    proxy.FillRect(CRect{3, 4, 5, 5}, ColorWhite);
    EXPECT_EQ(ReadPixel(target, 0, 0), 0xFFFFu);
    EXPECT_EQ(ReadPixel(target, 1, 0), 0xFFFFu);
    EXPECT_EQ(ReadPixel(target, 2, 0), 0u);
}

TEST(COpacityProxyFrame, ScalesAlphaAndBlitOpacityForOneCall)
{
    CSpyFrame target(8, 8);
    COpacityProxyFrame proxy;
    proxy.SetTarget(&target);
    proxy.SetOpacity(0.5f);
    proxy.FillRect(CRect{0, 0, 1, 1}, CColor(10, 20, 30, 255));
    proxy.SetPixel(1, 1, CColor(10, 20, 30, 1));
    // 255 * 0.5 = 127.5 arrives as 128 and 1 * 0.5 = 0.5 arrives as 0, which fits rounding halves
    // to the even neighbour.
    EXPECT_EQ(target.alphas, (std::vector<int32_t>{128, 0}));

    CFrame source;
    source.Create(2, 2, 16);
    CBlitType& normal = GetBlitNormal();
    normal.SetOpacity(0.8f);
    proxy.BlitAt(&source, 0, 0, &normal);
    ASSERT_EQ(target.opacities.size(), 1u);
    // The target sees 0.8 * 0.5 = 0.4 during the blit, while the caller's blit type holds 0.8
    // again afterwards.
    EXPECT_FLOAT_EQ(target.opacities[0], 0.4f);
    EXPECT_FLOAT_EQ(normal.GetOpacity(), 0.8f);
    // The blit type is shared with the other tests, and the nested test counts on starting from
    // 1.0.
    normal.SetOpacity(1.0f);
}

TEST(COpacityProxyFrame, NestedProxiesMultiply)
{
    CSpyFrame target(8, 8);
    COpacityProxyFrame inner;
    inner.SetTarget(&target);
    inner.SetOpacity(0.5f);
    COpacityProxyFrame outer;
    outer.SetTarget(&inner);
    outer.SetOpacity(0.5f);
    outer.DrawLine(0, 0, 3, 0, CColor(1, 2, 3, 255));
    outer.FillRect(CRect{0, 0, 1, 1}, CColor(1, 2, 3, 255));
    // The outer proxy turns 255 into 128 and the inner one turns that into 64. The line drawn
    // first adds no entry, as the spy records fills and single pixels.
    EXPECT_EQ(target.alphas, (std::vector<int32_t>{64}));
    CFrame source;
    source.Create(2, 2, 16);
    outer.BlitAt(&source, 0, 0, &GetBlitNormal());
    ASSERT_EQ(target.opacities.size(), 1u);
    EXPECT_FLOAT_EQ(target.opacities[0], 0.25f);
    // Both proxies changed the same blit type in turn, so each has to undo its own scaling for
    // this to come back to 1.0.
    EXPECT_FLOAT_EQ(GetBlitNormal().GetOpacity(), 1.0f);
}

TEST(CProxyFrame, EveryKindWithoutATargetDrawsNothingAndAnswersNothing)
{
    std::vector<std::unique_ptr<CProxyFrame>> proxies;
    proxies.push_back(std::make_unique<CProxyFrame>());
    proxies.push_back(std::make_unique<CClippedProxyFrame>());
    proxies.push_back(std::make_unique<COffsetProxyFrame>());
    proxies.push_back(std::make_unique<COffsetClippedProxyFrame>());
    proxies.push_back(std::make_unique<COpacityProxyFrame>());
    CFrame source;
    source.Create(4, 4, 16);
    for (auto& proxy : proxies)
    {
        // Names the proxy class in any failure message, since all five kinds share this loop body.
        SCOPED_TRACE(proxy->GetClassInfo()->GetClassName());
        EXPECT_FALSE(proxy->BlitAt(&source, 0, 0, &GetBlitNormal()));
        proxy->Clear();
        proxy->ClearRect(CRect{0, 0, 4, 4});
        proxy->Fill(ColorWhite);
        proxy->FillBytes(1);
        proxy->FillRect(CRect{0, 0, 4, 4}, ColorWhite);
        proxy->DrawLine(0, 0, 3, 3, ColorWhite);
        proxy->DrawLineAA(0.0f, 0.0f, 3.0f, 3.0f, ColorWhite);
        proxy->SetPixel(1, 1, ColorWhite);
        proxy->RemapRect(CRect{0, 0, 4, 4}, nullptr);
        CColor colour;
        EXPECT_FALSE(proxy->GetPixel(1, 1, colour));
        EXPECT_EQ(proxy->GetPixelValue(1, 1), 0u);
        EXPECT_FALSE(proxy->HitTestPixel(1, 1));
        EXPECT_EQ(proxy->GetPixels(), nullptr);
        EXPECT_EQ(proxy->GetRowOffsets(), nullptr);
        EXPECT_EQ(proxy->GetRealFrame(), nullptr);
        EXPECT_EQ(proxy->GetFormat(), 0u);
        EXPECT_EQ(proxy->GetWidth(), 0);
        EXPECT_EQ(proxy->GetHeight(), 0);
        // Starts with a size of 2x2, so a GetBounds that returned without writing would fail the
        // zero-size checks.
        CRect bounds{1, 2, 3, 4};
        proxy->GetBounds(bounds);
        EXPECT_EQ(bounds.right - bounds.left, 0);
        EXPECT_EQ(bounds.bottom - bounds.top, 0);
    }
}

TEST(CProxyFrame, ClassesAreRegisteredUnderTheirParents)
{
    EXPECT_EQ(CProxyFrame::SGetClassInfo()->GetParent(), CFrameInterface::SGetClassInfo());
    // The offset-and-clip proxy is also registered directly under CProxyFrame, not under the
    // offset or the clipped one.
    for (CClassInfo* info : {CClippedProxyFrame::SGetClassInfo(), COffsetProxyFrame::SGetClassInfo(),
                             COffsetClippedProxyFrame::SGetClassInfo(), COpacityProxyFrame::SGetClassInfo()})
        EXPECT_EQ(info->GetParent(), CProxyFrame::SGetClassInfo()) << info->GetClassName();
}

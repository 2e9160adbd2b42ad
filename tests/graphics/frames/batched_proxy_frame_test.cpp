/*
 * Records drawing calls in a batch and plays them back onto a target frame, then compares pixels
 * with what direct drawing gives. The usual order is to set a target, draw, end the recording and
 * replay; the recording stays, so it can be replayed onto another target. Plain clears go straight
 * to the target instead. The fixture fills the pixel format tables before any colour is converted.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/batched_proxy_frame.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

class Recording : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
};

struct Canvas : CFrame
{
    Canvas() { Create(16, 8, 16); }
    // Compares 16 x 8 pixels of two bytes, 256 bytes in one piece, so the other frame must also be
    // 16-bit, of this size and without gaps between its rows.
    bool SamePixels(const CFrame& other) const { return std::memcmp(GetPixels(), other.GetPixels(), 16 * 8 * 2) == 0; }
};

// A little of everything that is recorded.
void DrawScene(CFrameInterface& frame, CFrame& sprite)
{
    frame.FillRect(CRect{1, 1, 5, 4}, CColor(200, 10, 10, 255));
    frame.DrawLine(0, 7, 15, 0, CColor(10, 200, 10, 255));
    frame.DrawLineAA(0.5f, 0.25f, 12.5f, 6.75f, CColor(10, 10, 200, 255));
    frame.SetPixel(15, 7, ColorWhite);
    frame.BlitAt(&sprite, 9, 1, &GetBlitNormal());
}

} // namespace

// First: the colour cache is fresh only once per process.
TEST_F(Recording, TheFirstReplayedColourIsRightEvenWhenItsValueIsZero)
{
    Canvas target;
    // White first, so that a pixel written as zero can be told from one not written. The fill
    // covers x 0 and 1, and x 2 has to stay white.
    target.Fill(ColorWhite);
    CBatchedProxyFrame batch;
    batch.SetTarget(&target);
    batch.FillRect(CRect{0, 0, 2, 1}, CColor(0, 0, 0, 0));
    batch.EndRecording();
    batch.Replay();
    EXPECT_EQ(ReadPixel(target, 0, 0), 0u);
    EXPECT_EQ(ReadPixel(target, 1, 0), 0u);
    EXPECT_EQ(ReadPixel(target, 2, 0), 0xFFFFu);
}

TEST_F(Recording, NothingIsDrawnUntilReplayAndThenTheSamePictureOnEveryTarget)
{
    CFrame sprite;
    sprite.Create(3, 3, 16);
    FillWithCounting(sprite);
    Canvas direct, first, second;
    DrawScene(direct, sprite);

    CBatchedProxyFrame batch;
    batch.SetTarget(&first);
    // Drawn through the interface, so the same scene code runs on a real frame and on the batch.
    CFrameInterface& asFrame = batch;
    DrawScene(asFrame, sprite);
    EXPECT_TRUE(EveryPixelIs(first, 0));
    batch.EndRecording();
    batch.Replay();
    // The target is changed after the recording ended: it is looked up at replay, not stored with
    // the entries.
    batch.SetTarget(&second);
    batch.Replay();
    EXPECT_TRUE(first.SamePixels(direct));
    EXPECT_TRUE(second.SamePixels(direct));
}

TEST_F(Recording, ATranslucentFillReplaysOpaque)
{
    Canvas target;
    CBatchedProxyFrame batch;
    batch.SetTarget(&target);
    // Blended at alpha 128 over black, this would come out grey; the recorded fill does not use
    // the alpha.
    batch.FillRect(CRect{0, 0, 1, 1}, CColor(255, 255, 255, 128));
    batch.EndRecording();
    batch.Replay();
    EXPECT_EQ(ReadPixel(target, 0, 0), 0xFFFFu);
}

TEST_F(Recording, ABlitReplaysAtItsRecordedOpacityAndLeavesTheTypeAsItWas)
{
    CFrame sprite;
    sprite.Create(1, 1, 16);
    WritePixel(sprite, 0, 0, 0xFFFF);
    Canvas target;
    CBatchedProxyFrame batch;
    batch.SetTarget(&target);
    CBlitType& normal = GetBlitNormal();
    normal.SetOpacity(0.5f);
    EXPECT_TRUE(batch.BlitAt(&sprite, 0, 0, &normal));
    // Changed between recording and replay. A replay that read the opacity now would draw plain
    // white instead of the half blend.
    normal.SetOpacity(1.0f);
    batch.EndRecording();
    batch.Replay();
    EXPECT_EQ(ReadPixel(target, 0, 0), Blend565(0, 0xFFFF, 128));
    // The blit type is shared, so the replay has to put back the opacity it found.
    EXPECT_EQ(normal.GetOpacity(), 1.0f);
}

TEST_F(Recording, ClearsActAtOnceAndTheMappedClearIsRecorded)
{
    Canvas target;
    target.Fill(ColorWhite);
    CBatchedProxyFrame batch;
    batch.SetTarget(&target);
    batch.ClearRect(CRect{0, 0, 1, 1});
    EXPECT_EQ(ReadPixel(target, 0, 0), 0u);
    batch.Clear();
    EXPECT_TRUE(EveryPixelIs(target, 0));
    // Nothing was recorded: a replay leaves the target as it is.
    target.Fill(ColorWhite);
    batch.Replay();
    EXPECT_EQ(ReadPixel(target, 0, 0), 0xFFFFu);
    // Covers x 2 and 3; the pixels at 1 and 4 on either side must stay white.
    batch.ClearRectMapped(CRect{2, 0, 4, 1});
    EXPECT_EQ(ReadPixel(target, 2, 0), 0xFFFFu);
    batch.EndRecording();
    batch.Replay();
    EXPECT_EQ(ReadPixel(target, 1, 0), 0xFFFFu);
    EXPECT_EQ(ReadPixel(target, 2, 0), 0u);
    EXPECT_EQ(ReadPixel(target, 3, 0), 0u);
    EXPECT_EQ(ReadPixel(target, 4, 0), 0xFFFFu);
}

TEST_F(Recording, IdenticalDrawingGivesTheSameRecordingAndResetStartsAnew)
{
    CFrame sprite;
    sprite.Create(3, 3, 16);
    // Neither batch has a target: recording does not need one.
    CBatchedProxyFrame first, second;
    DrawScene(first, sprite);
    DrawScene(second, sprite);
    first.EndRecording();
    second.EndRecording();
    EXPECT_TRUE(first.GetRecording().SameContents(second.GetRecording()));
    second.Reset();
    second.SetPixel(0, 0, ColorWhite);
    second.EndRecording();
    EXPECT_FALSE(first.GetRecording().SameContents(second.GetRecording()));
}

TEST_F(Recording, ARecordingWithoutItsEndReplaysWhatItHoldsAndStops)
{
    Canvas target;
    CBatchedProxyFrame batch;
    batch.SetTarget(&target);
    batch.SetPixel(3, 2, ColorWhite);
    batch.DrawLine(0, 0, 2, 0, ColorWhite);
    batch.Replay();
    EXPECT_EQ(ReadPixel(target, 3, 2), 0xFFFFu);
    EXPECT_EQ(ReadPixel(target, 2, 0), 0xFFFFu);

    // Entries after the end entry are never replayed.
    Canvas other;
    batch.SetTarget(&other);
    // The reset drops the two earlier entries, so the end entry comes first and the pixel after it
    // is out of reach.
    batch.Reset();
    batch.EndRecording();
    batch.SetPixel(1, 1, ColorWhite);
    batch.Replay();
    EXPECT_TRUE(EveryPixelIs(other, 0));
}

TEST_F(Recording, RemapsAreRecordedWithTheirMap)
{
    CFrame target;
    target.Create(4, 1, 8);
    WritePixel(target, 1, 0, 5);
    // Each index maps to the next, so 0 becomes 1 and 5 becomes 6, while 255 wraps to 0. The pixel
    // at x 2 lies outside the rectangle and keeps its 0.
    uint8_t map[256];
    for (int32_t i = 0; i < 256; i++)
        map[i] = static_cast<uint8_t>(i + 1);
    CBatchedProxyFrame batch;
    batch.SetTarget(&target);
    batch.RemapRect(CRect{0, 0, 2, 1}, map);
    EXPECT_EQ(ReadPixel(target, 1, 0), 5u);
    batch.EndRecording();
    batch.Replay();
    EXPECT_EQ(ReadPixel(target, 0, 0), 1u);
    EXPECT_EQ(ReadPixel(target, 1, 0), 6u);
    EXPECT_EQ(ReadPixel(target, 2, 0), 0u);
}

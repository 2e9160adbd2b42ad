/*
 * Checks how the score board's advertisement box gathers, centres, turns and draws its pictures.
 * The tests of turning advance a rotator with Update or Next, then read its indexes, fade and
 * countdown. Repaint requests arrive through a callback that appends to one shared vector, which
 * must be empty at the start of a test for the counts to hold. Drawing goes into a recording
 * frame, so slats are checked as blits and fills. The last test gathers from files, a mounted
 * archive and the process-wide frame list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/blit/types/blit_normal_scale.h"
#include "engine/core/archives/mount_archives.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "tests/support/archive_test_folder.h"
#include "tests/support/recording_frame.h"
#include "tests/support/sequence_fixtures.h"

namespace {

// The callback is a plain function with no test object to write to, so the rectangles land here,
// one entry for each request.
std::vector<CRect> s_Redraws;

void RecordRedraw(const CRect& rect)
{
    s_Redraws.push_back(rect);
}

class AdvertisementRotatorTest : public testing::Test
{
protected:
    void SetUp() override { s_Redraws.clear(); }

    // A rotator over no data: no channel picture, keys or frames.
    static std::unique_ptr<CAdvertisementRotator> MakeRotator(int32_t pictures)
    {
        // The constructor gathers pictures by itself, so the requested count holds only while
        // there are no channel files and no advertisement frames in the frame list.
        auto rotator = std::make_unique<CAdvertisementRotator>(CPoint{649, 16}, 32, RecordRedraw);
        for (int32_t i = 0; i < pictures; i++)
        {
            std::unique_ptr<CFrame> picture(MakeTestFrame(144, 146));
            rotator->AddImage(*picture);
        }
        return rotator;
    }
};

} // namespace

TEST_F(AdvertisementRotatorTest, PicturesAreCentredOnTheBox)
{
    CAdvertisementRotator rotator(CPoint{649, 16}, 32, RecordRedraw);
    // Offsets are half the space left over: (144 - 100) / 2 = 22 across and (146 - 50) / 2 = 48
    // down. A picture of 145 x 147 is larger than the box, so it starts at 0, 0 and loses its last
    // column and row.
    const struct
    {
        int32_t width;
        int32_t height;
        int32_t x;
        int32_t y;
    } cases[] = {{100, 50, 22, 48}, {145, 147, 0, 0}, {144, 146, 0, 0}};
    for (const auto& c : cases)
    {
        CFrame* picture = MakeTestFrame(c.width, c.height);
        rotator.AddImage(*picture);
        CFrame* added = rotator.GetPicture(rotator.GetPictureCount() - 1);
        EXPECT_EQ(added->GetWidth(), 144);
        EXPECT_EQ(added->GetHeight(), 146);
        // The picture's first pixel lands at the centring offset.
        CColor corner;
        ASSERT_TRUE(picture->GetPixel(0, 0, corner));
        CColor landed;
        const int32_t landX = c.x == 0 && c.width > 144 ? 0 : c.x;
        ASSERT_TRUE(added->GetPixel(landX, c.y, landed));
        if (c.width <= 144)
        {
            EXPECT_EQ(landed.m_Red, corner.m_Red) << c.width;
            EXPECT_EQ(landed.m_Green, corner.m_Green) << c.width;
            EXPECT_EQ(landed.m_Blue, corner.m_Blue) << c.width;
        }
        // Every pixel of the box: the picture's own where it lands (a
        // picture larger than the box from its top-left corner), black
        // around it; a picture placed one pixel off changes every row.
        uint32_t wrong = 0;
        for (int32_t y = 0; y < 146; y++)
        {
            for (int32_t x = 0; x < 144; x++)
            {
                CColor expected{0, 0, 0, 255};
                const int32_t px = x - c.x;
                const int32_t py = y - c.y;
                if (px >= 0 && py >= 0 && px < c.width && py < c.height)
                {
                    ASSERT_TRUE(picture->GetPixel(px, py, expected));
                }
                CColor actual;
                ASSERT_TRUE(added->GetPixel(x, y, actual));
                // Adds 1 for a pixel with any channel off, so a shifted picture gives one failure
                // with a total instead of up to 21,024 separate ones.
                wrong += actual.m_Red != expected.m_Red || actual.m_Green != expected.m_Green ||
                         actual.m_Blue != expected.m_Blue;
            }
        }
        EXPECT_EQ(wrong, 0u) << c.width << " x " << c.height;
        delete picture;
    }
}

TEST_F(AdvertisementRotatorTest, ShowsTenSecondsThenTurnsRepaintingWhenTheLookChanges)
{
    const auto ownedRotator = MakeRotator(2);
    CAdvertisementRotator& rotator = *ownedRotator;
    const float step = 1.0f / 60.0f;
    int32_t steps = 0;
    while (rotator.GetFade() == 0.0f && steps < 1000)
    {
        rotator.Update(step);
        steps++;
    }
    // The countdown runs out on the 600th step (float steps, give or take one).
    EXPECT_NEAR(steps, 600, 1);
    EXPECT_EQ(rotator.GetCurrentIndex(), 1);
    EXPECT_EQ(rotator.GetPreviousIndex(), 0);
    ASSERT_FALSE(s_Redraws.empty());
    EXPECT_EQ(s_Redraws[0].left, 649);
    EXPECT_EQ(s_Redraws[0].top, 16);
    EXPECT_EQ(s_Redraws[0].right, 649 + 144);
    EXPECT_EQ(s_Redraws[0].bottom, 16 + 146);
    const size_t atChange = s_Redraws.size();
    int32_t turnSteps = 0;
    while (rotator.GetFade() > 0.0f && turnSteps < 200)
    {
        rotator.Update(step);
        turnSteps++;
    }
    // 1.5 s at 60 steps a second; the alpha changes every step, so each
    // step repaints.
    EXPECT_NEAR(turnSteps, 90, 1);
    EXPECT_EQ(static_cast<int32_t>(s_Redraws.size() - atChange), turnSteps);
    // With the fade back at 0 the picture stands still, and a further step must ask for no
    // repaint.
    s_Redraws.clear();
    rotator.Update(step);
    EXPECT_TRUE(s_Redraws.empty());
}

TEST_F(AdvertisementRotatorTest, MidTurnSlatsSplitTheOldAndNewPictures)
{
    const auto ownedRotator = MakeRotator(2);
    CAdvertisementRotator& rotator = *ownedRotator;
    // Next makes picture 1 current and picture 0 previous; SetFade then puts the turn at a fixed
    // point, so no timing enters the expected numbers.
    rotator.Next();
    rotator.SetFade(0.7f);
    CRecordingFrame target;
    rotator.Draw(target);
    // left and right are measured from the box's left edge, while drawnTo and shaded stay in
    // screen coordinates and drawnFrom in the picture's.
    struct Half
    {
        int32_t left;
        int32_t right;
        const CFrame* picture;
        int32_t alpha;
        CRect drawnTo;
        CRect drawnFrom;
        CRect shaded;
    };
    std::vector<Half> halves;
    const CRecordingFrame::Call* lastBlit = nullptr;
    for (const CRecordingFrame::Call& call : target.calls)
    {
        if (call.kind == CRecordingFrame::BLIT)
        {
            EXPECT_EQ(call.blitType, &GetBlitNormalScale());
            lastBlit = &call;
        }
        else if (call.kind == CRecordingFrame::FILL)
        {
            // A fill is paired with the last blit before it, since a strip is drawn first and then
            // shaded. Without an earlier blit there is no picture to pair.
            ASSERT_NE(lastBlit, nullptr);
            halves.push_back(Half{call.rect.left - 649, call.rect.right - 649,
                                  static_cast<const CFrame*>(lastBlit->source), call.alpha, lastBlit->rect,
                                  lastBlit->sourceRect, call.rect});
        }
    }
    // Each half is its slat's strip of the picture, 24 wide and the box's
    // height, squeezed into the half it shades.
    for (const Half& half : halves)
    {
        // Whole-number division finds the slat from either half: 48 / 24 and 66 / 24 both give 2,
        // so both halves of slat 2 must read columns 48 to 72.
        const int32_t slat = half.left / 24;
        EXPECT_EQ(half.drawnTo.left, half.shaded.left);
        EXPECT_EQ(half.drawnTo.right, half.shaded.right);
        EXPECT_EQ(half.drawnTo.top, 16);
        EXPECT_EQ(half.drawnTo.bottom, 162);
        EXPECT_EQ(half.shaded.top, 16);
        EXPECT_EQ(half.shaded.bottom, 162);
        EXPECT_EQ(half.drawnFrom.left, slat * 24) << half.left;
        EXPECT_EQ(half.drawnFrom.right, slat * 24 + 24) << half.left;
        EXPECT_EQ(half.drawnFrom.top, 0);
        EXPECT_EQ(half.drawnFrom.bottom, 146);
    }
    const CFrame* before = rotator.GetPicture(0);
    const CFrame* after = rotator.GetPicture(1);
    ASSERT_GE(halves.size(), 4u);
    // Slat 0: the old picture squeezed into 0..10 under alpha 153, the new
    // in 10..24 under 102.
    EXPECT_EQ(halves[0].left, 0);
    EXPECT_EQ(halves[0].right, 10);
    EXPECT_EQ(halves[0].picture, before);
    // The two alphas of a split slat add up to 255: 153 + 102 here, 68 + 187 in slat 2. The wider
    // half has the lower alpha.
    EXPECT_EQ(halves[0].alpha, 153);
    EXPECT_EQ(halves[1].left, 10);
    EXPECT_EQ(halves[1].right, 24);
    EXPECT_EQ(halves[1].picture, after);
    EXPECT_EQ(halves[1].alpha, 102);
    // Slat 2 splits at 66; slats 4 and 5 show the old picture whole.
    bool sawSlat2 = false;
    // Counted because the checks inside the loop would pass unnoticed if a slat were not drawn at
    // all; sawSlat2 guards slat 2 in the same way.
    uint32_t wholeOldSlats = 0;
    for (const Half& half : halves)
    {
        wholeOldSlats +=
            (half.left == 96 || half.left == 120) && half.right == half.left + 24 && half.picture == before;
        if (half.left == 48)
        {
            sawSlat2 = true;
            EXPECT_EQ(half.right, 66);
            EXPECT_EQ(half.alpha, 68);
        }
        if (half.left == 66)
        {
            EXPECT_EQ(half.alpha, 187);
        }
        if (half.left >= 96)
        {
            EXPECT_EQ(half.picture, before);
            EXPECT_EQ(half.right - half.left, 24);
        }
    }
    EXPECT_TRUE(sawSlat2);
    EXPECT_EQ(wholeOldSlats, 2u);
}

TEST_F(AdvertisementRotatorTest, OnePictureTurnsIntoItselfAndNoneDrawsNothing)
{
    const auto ownedOne = MakeRotator(1);
    CAdvertisementRotator& one = *ownedOne;
    one.Next();
    EXPECT_EQ(one.GetCurrentIndex(), 0);
    EXPECT_EQ(one.GetPreviousIndex(), 0);
    EXPECT_EQ(one.GetFade(), 1.0f);

    // No pictures: the countdown still runs, nothing turns to anything and
    // nothing is drawn.
    const auto ownedNone = MakeRotator(0);
    CAdvertisementRotator& none = *ownedNone;
    s_Redraws.clear();
    // 599 steps of 1/60 s use up about 9.983 s of the ten, leaving about 0.017 s, one step's
    // worth. The next step runs the countdown out and sets it back to its full length.
    for (int32_t i = 0; i < 599; i++)
        none.Update(1.0f / 60.0f);
    EXPECT_GT(none.GetCountdown(), 0.0f);
    EXPECT_LT(none.GetCountdown(), 0.02f);
    none.Update(1.0f / 60.0f);
    EXPECT_EQ(none.GetCountdown(), CAdvertisementRotator::kShowSeconds);
    for (int32_t i = 0; i < 100; i++)
        none.Update(1.0f / 60.0f);
    EXPECT_NEAR(none.GetCountdown(), CAdvertisementRotator::kShowSeconds - 100.0f / 60.0f, 0.01f);
    EXPECT_EQ(none.GetCurrentIndex(), 0);
    EXPECT_EQ(none.GetFade(), 0.0f);
    EXPECT_TRUE(s_Redraws.empty());
    none.Next();
    EXPECT_EQ(none.GetFade(), 0.0f);
    EXPECT_TRUE(s_Redraws.empty());
    CRecordingFrame target;
    // Drawn both at rest and with a fade forced to 0.5, since a turn in progress needs a current
    // and a previous picture and there is neither.
    none.Draw(target);
    none.SetFade(0.5f);
    none.Draw(target);
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(AdvertisementRotatorTest, NextTurnsAtOnce)
{
    const auto ownedRotator = MakeRotator(3);
    CAdvertisementRotator& rotator = *ownedRotator;
    // Leaves 7 s on the countdown without a repaint. Next has to set it back to 10 s, or the new
    // picture would get only those 7.
    rotator.Update(3.0f);
    rotator.Next();
    EXPECT_EQ(rotator.GetCurrentIndex(), 1);
    EXPECT_EQ(rotator.GetFade(), 1.0f);
    EXPECT_EQ(rotator.GetCountdown(), 10.0f);
    EXPECT_EQ(s_Redraws.size(), 1u);
}

namespace {

// A JPEG file of the size in one colour.
std::string SolidJpeg(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue)
{
    std::vector<uint8_t> pixels;
    for (int32_t i = 0; i < width * height; i++)
        pixels.insert(pixels.end(), {red, green, blue});
    CMemoryStream* stream = new CMemoryStream;
    CFile file;
    file.Attach(stream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    EXPECT_TRUE(EncodeJpeg(file, pixels.data(), width, height, true, 90));
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

// The colour at the middle of a gathered picture.
CColor Middle(const CFrame& picture)
{
    CColor colour;
    EXPECT_TRUE(picture.GetPixel(72, 73, colour));
    return colour;
}

// JPEG is lossy, so a decoded colour can be a little off; each channel may differ by up to 11.
bool Near(const CColor& colour, int32_t red, int32_t green, int32_t blue)
{
    return std::abs(colour.m_Red - red) < 12 && std::abs(colour.m_Green - green) < 12 &&
           std::abs(colour.m_Blue - blue) < 12;
}

class AdvertisementGatheringTest : public ArchiveTestFolder
{
protected:
    void TearDown() override
    {
        // The frame list is shared by the whole process; advertisement frames left in it would be
        // gathered by the rotators of later tests.
        GetFrameList().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }
};

} // namespace

// The pictures come from the channel's own picture beside the program (one
// in the data or its archive is not the channel's), the channel's extra
// pictures up to the first that does not load, then every frame named as an
// advertisement that the channel does not skip.
TEST_F(AdvertisementGatheringTest, ChannelPictureExtraPicturesThenTheFramesNotSkipped)
{
    // The three JPEG files that must be passed over are green and the channel's own picture,
    // written later, is red, so a wrong source shows in the colour as well as in the count.
    TestZipMember archived;
    archived.name = "ChannelB.jpg";
    archived.data = SolidJpeg(144, 146, 0, 200, 0);
    WriteZip("Data.ZIP", {archived});
    m_Folder.WriteFile("Data/ChannelB.jpg", SolidJpeg(144, 146, 0, 200, 0));
    MountArchives("Data");
    m_Folder.WriteFile("Extra.jpg", SolidJpeg(144, 146, 0, 200, 0));
    // Number 1 names a file that does not exist, which ends the extra pictures before Extra.jpg is
    // tried. The names to skip are not cut off that way: number 3 works without a 1 or 2, and
    // matches Ads/Summer Advertisement despite its capitals and the absent folder.
    m_Folder.WriteFile("Date2.dat", "[Channel]\r\nAdditional Advertisement 1=Missing.jpg\r\n"
                                    "Additional Advertisement 2=Extra.jpg\r\n"
                                    "Name Of Advertisement To Skip 3=SUMMER ADVERTISEMENT\r\n");
    CFrame* summer = MakeTestFrame(144, 146);
    CFrame* winter = MakeTestFrame(144, 146);
    winter->Clear();
    GetFrameList().AddItemWithObject(summer, "Ads/Summer Advertisement");
    GetFrameList().AddItemWithObject(winter, "Ads/Winter Advertisement");
    GetFrameList().AddItemWithObject(MakeTestFrame(144, 146), "Ads/Winter Poster");
    CColor winterMiddle;
    ASSERT_TRUE(winter->GetPixel(72, 73, winterMiddle));

    // Constructing the rotator already gathers. Of all the sources only the winter frame
    // qualifies, hence a count of 1.
    CAdvertisementRotator rotator(CPoint{649, 16}, 32, RecordRedraw);
    ASSERT_EQ(rotator.GetPictureCount(), 1u) << "an archived or data-folder channel picture counts";
    EXPECT_TRUE(Near(Middle(*rotator.GetPicture(0)), winterMiddle.m_Red, winterMiddle.m_Green, winterMiddle.m_Blue));

    m_Folder.WriteFile("ChannelB.jpg", SolidJpeg(100, 50, 200, 0, 0));
    // LoadImages starts over instead of adding: the earlier picture plus the two gathered now
    // would make 3. The channel picture comes ahead of the frames. It is 100 x 50 and centred, so
    // the middle pixel 72, 73 reads its pixel 50, 25.
    rotator.LoadImages();
    ASSERT_EQ(rotator.GetPictureCount(), 2u);
    EXPECT_TRUE(Near(Middle(*rotator.GetPicture(0)), 200, 0, 0));
    EXPECT_TRUE(Near(Middle(*rotator.GetPicture(1)), winterMiddle.m_Red, winterMiddle.m_Green, winterMiddle.m_Blue));
}

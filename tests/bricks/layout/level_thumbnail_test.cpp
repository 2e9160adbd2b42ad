/*
 * Checks when a brick level captures its thumbnail, how the picture is stored as a JPEG block and
 * saved in the level file, and what is shown when the block cannot be used. The fixture writes one
 * level file, makes it the only round of the current set and gives the capture a plain green
 * screen to copy. The tests then ask for captures, or plant a block of their own, and compare the
 * stored bytes, the message box, the file text and single pixels. The level, the message box, the
 * frame list and the draw frame are shared by these steps, so the fixture sets them up in a fixed
 * order and empties the frame list afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/files/file.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "engine/object/libraries/library_catalogue.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_separate_files.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

// Must differ from what the tests' own pictures give: green is near 0x07E0 and grey 128 near
// 0x8410 in 16 bits, so reading 0x1234 can only mean the folder picture.
constexpr uint16_t kFolderPixel = 0x1234;

// A JPEG image of the size, all one grey.
std::vector<uint8_t> GreyJpeg(int32_t width, int32_t height)
{
    // Three bytes a pixel, so 105 by 80 needs 25200 bytes.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 128);
    CMemoryStream* stream = new CMemoryStream;
    CFile file;
    file.Attach(stream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    EXPECT_TRUE(EncodeJpeg(file, pixels.data(), width, height, true, 80));
    // The bytes are copied into the result before the local file object is destroyed.
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

// The middle pixel of a picture as drawn, whatever form it is kept in.
uint32_t MiddlePixel(CFrame* picture)
{
    CFrame plain;
    plain.Create(105, 80, 16);
    plain.BlitAt(picture, 0, 0, &GetBlitNormal());
    return ReadPixel(plain, 50, 40);
}

// The level "Shot" as the only round of the current set, its file writable,
// a green draw frame and the folder picture.
class LevelThumbnail : public PlayfieldTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the steps below use its folder and playfield. The
        // level file has to exist before the round library is filled, or Find returns -1 and the
        // set-up stops.
        PlayfieldTest::SetUp();
        m_Folder.WriteFile("Data/Resources/Shot.Vantrell", "CBrickLayout\r\n{\r\n}\r\n");
        InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
        const int32_t levelIndex = GetRoundLibrary().Find("Shot", -1);
        ASSERT_NE(levelIndex, -1);
        m_pLevel = GetRoundLibrary().GetItemObject(static_cast<uint32_t>(levelIndex));
        CRoundSetSeparateFiles* set = new CRoundSetSeparateFiles;
        set->AppendRoundIndex(levelIndex);
        // The set goes into the library first, because selecting needs the index that adding
        // returns. Round 0 of this set is then the level.
        SelectRoundSet(static_cast<uint32_t>(GetRoundSetLibrary().AddItemWithObject(set, "Thumbs")));
        m_pPlayfield->SetRoundRef(0, false);
        m_Screen.Create(800, 600, 16);
        m_Screen.FillRect(0, 0, 800, 600, CColor(0, 255, 0, 255));
        // The hook keeps a pointer to a fixture member, so the frame must outlive each capture
        // made in a test.
        ScopedPlayfieldHooks::s_pDrawFrame = &m_Screen;
        GetFrameList().AddItemWithObject(MakeSolidFrame(105, 80, kFolderPixel), "Large Folder");
    }

    void TearDown() override
    {
        // The frame list is global, so the folder picture is taken out again before the next test
        // adds its own.
        GetFrameList().DeleteAllItems();
        PlayfieldTest::TearDown();
    }

    std::string LevelFile() const { return FileBytes("Data/Resources/Shot.Vantrell"); }

    // The block as stored, then a capture request; whether it captured.
    bool Captures(bool force)
    {
        // Clearing comes first, because a line left from an earlier request would count as a
        // capture. The box is checked as well as the block, since a repeat capture of the
        // unchanged green screen may give the same bytes. A refusal that puts a line in the box
        // also returns true, so a caller that must tell the two apart compares Block itself.
        m_pBox->Clear();
        const std::vector<uint8_t> before = Block();
        m_pLevel->CaptureThumbnail(force);
        return m_pBox->GetLineCount() != 0 || Block() != before;
    }

    std::vector<uint8_t> Block() const
    {
        // A level without a thumbnail has a null pointer and gives an empty vector, so before and
        // after can be compared without a special case.
        const uint8_t* block = m_pLevel->m_pCompressedThumbnail;
        return block == nullptr ? std::vector<uint8_t>()
                                : std::vector<uint8_t>(block, block + m_pLevel->m_CompressedThumbnailSize);
    }

    void StoreBlock(const std::vector<uint8_t>& bytes)
    {
        // The old block is released with free and the new one comes from malloc, so whichever code
        // releases the block next can treat both alike. Pointer and size have to change together.
        std::free(m_pLevel->m_pCompressedThumbnail);
        m_pLevel->m_pCompressedThumbnail = static_cast<uint8_t*>(std::malloc(bytes.size()));
        std::memcpy(m_pLevel->m_pCompressedThumbnail, bytes.data(), bytes.size());
        m_pLevel->m_CompressedThumbnailSize = static_cast<uint32_t>(bytes.size());
    }

    // Belongs to the round library; the fixture does not delete it.
    CBrickLayout* m_pLevel = nullptr;
    CDirtyRectFrame m_Screen;
};

TEST_F(LevelThumbnail, AnAutomaticCaptureHappensOncePerLayoutAndIsSavedWithTheLevel)
{
    CBrickNormal* brick = new CBrickNormal;
    m_pLevel->AppendBrick(brick);
    ASSERT_TRUE(m_pLevel->IsCurrentRoundSavable());
    ASSERT_TRUE(Captures(false));
    const std::string size = std::to_string(m_pLevel->m_CompressedThumbnailSize) + " bytes";
    EXPECT_EQ(BoxLines(), (std::vector<std::string>{"Thumbnail Updated", size}));
    // Compares pointers: the box shows the level's own frame, not a copy.
    EXPECT_EQ(m_pBox->GetPicture(), m_pLevel->GetThumbnail());
    EXPECT_EQ(m_pBox->GetTimeout(), 10.0f);
    EXPECT_FALSE(m_pBox->IsBlinking());
    CFrame* thumbnail = m_pLevel->GetThumbnail();
    EXPECT_EQ(thumbnail->GetWidth(), 105);
    EXPECT_EQ(thumbnail->GetHeight(), 80);
    // The green screen, through the lossy block.
    EXPECT_GE(MiddlePixel(thumbnail) >> 5 & 0x3F, 0x3Cu);
    EXPECT_NE(LevelFile().find("Compressed Thumbnail"), std::string::npos);
    EXPECT_EQ(m_pLevel->m_CaptureChecksum, m_pLevel->ComputeChecksum());

    // The checksum noted by the last capture still matches the layout, so nothing is captured.
    // Moving the brick by 5 changes the layout and makes the next automatic request capture again.
    EXPECT_FALSE(Captures(false));
    brick->m_StartPosition.x += 5.0f;
    EXPECT_TRUE(Captures(false));
    EXPECT_TRUE(m_pLevel->m_AutomaticThumbnail);
}

TEST_F(LevelThumbnail, AForcedCaptureEndsAutomaticCaptures)
{
    EXPECT_TRUE(Captures(true));
    // A forced request ignores that the layout is unchanged since the one before.
    EXPECT_TRUE(Captures(true));
    EXPECT_FALSE(m_pLevel->m_AutomaticThumbnail);
    m_pLevel->m_CaptureWidth = 210;
    EXPECT_FALSE(Captures(false));
    EXPECT_NE(LevelFile().find("Automatic Thumbnail=0"), std::string::npos);
}

// F9 on the set's round whose file cannot be written captures nothing and
// says so on the board.
TEST_F(LevelThumbnail, OnlyTheCurrentSetsWritableRoundIsCaptured)
{
    struct Case
    {
        const char* what;
        int32_t roundIndex;
        bool readOnly;
        bool savable;
        bool toldNotSaved;
    };
    // The savable case comes first, while the level has no block yet, so the change in the block
    // shows without relying on two captures differing. Another round index is refused silently; a
    // read-only file is refused with a message.
    const Case cases[] = {
        {"the set's round", 0, false, true, false},
        {"another round index", 1, false, false, false},
        {"a read-only file", 0, true, false, true},
    };
    const std::string path = Absolute("Data/Resources/Shot.Vantrell");
    for (const Case& c : cases)
    {
        m_pPlayfield->SetRoundRef(c.roundIndex, false);
        SetFileReadOnly(path.c_str(), c.readOnly);
        EXPECT_EQ(m_pLevel->IsCurrentRoundSavable(), c.savable) << c.what;
        const std::vector<uint8_t> before = Block();
        EXPECT_EQ(Captures(true), c.savable || c.toldNotSaved) << c.what;
        EXPECT_EQ(Block() != before, c.savable) << c.what;
        if (c.toldNotSaved)
        {
            EXPECT_STREQ(m_pBox->GetLine(0).GetText(), "Thumbnail not saved") << c.what;
        }
        // Makes the file writable again, so the last case does not leave it read-only.
        SetFileReadOnly(path.c_str(), false);
    }
}

TEST_F(LevelThumbnail, ABlockThatIsNoThumbnailShowsTheFolderAndStaysAsStored)
{
    std::vector<uint8_t> huge = GreyJpeg(16, 16);
    // The frame header's height and width, big-endian after its marker.
    for (size_t i = 0; i + 8 < huge.size(); i++)
    {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0)
        {
            // 4000 is 15 * 256 + 160, so the high bytes become 15 and the low bytes 160. The data
            // still describes 16 by 16 pixels while the header claims 4000 by 4000.
            huge[i + 5] = huge[i + 7] = 4000 >> 8;
            huge[i + 6] = huge[i + 8] = 4000 & 0xFF;
            break;
        }
    }
    // Three ways to fail: bytes that are no JPEG, a header claiming a huge picture, and a sound
    // JPEG that is not 105 by 80.
    const std::vector<uint8_t> cases[] = {
        std::vector<uint8_t>{'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'},
        huge,
        GreyJpeg(50, 40),
    };
    for (const std::vector<uint8_t>& block : cases)
    {
        StoreBlock(block);
        m_pLevel->DecompressThumbnail();
        CFrame* shown = m_pLevel->GetThumbnail();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(MiddlePixel(shown), kFolderPixel) << block.size();
        EXPECT_EQ(Block(), block);
    }
    // The same grey at the right size is accepted, so the size alone made the 50 by 40 block fail.
    StoreBlock(GreyJpeg(105, 80));
    m_pLevel->DecompressThumbnail();
    EXPECT_NE(MiddlePixel(m_pLevel->GetThumbnail()), kFolderPixel);
}

TEST_F(LevelThumbnail, TheCaptureOutlineIsDrawnOnlyWhenShown)
{
    m_pLevel->m_CaptureCenter = CPoint{300, 300};
    m_pLevel->m_CaptureWidth = 210;
    for (bool shown : {false, true})
    {
        CFrame frame;
        frame.Create(800, 600, 16);
        frame.FillRect(0, 0, 800, 600, CColor(0, 0, 0, 255));
        m_pLevel->m_ShowCaptureRect = shown;
        m_pLevel->DrawCaptureRect(frame);
        // Width 210 at the thumbnail's 105 to 80 shape gives height 160. Around (300, 300) that
        // spans x from 195 to 404 and y from 220 to 379, so these are two opposite corners. The
        // centre stays black because only the outline is drawn.
        EXPECT_EQ(ReadPixel(frame, 195, 220) != 0, shown);
        EXPECT_EQ(ReadPixel(frame, 404, 379) != 0, shown);
        EXPECT_EQ(ReadPixel(frame, 300, 300), 0);
    }
}

} // namespace

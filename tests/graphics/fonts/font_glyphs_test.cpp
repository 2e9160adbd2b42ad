/*
 * Checks fonts whose glyphs are rendered from a TrueType face: when the face opens and closes,
 * which glyphs are kept, and how characters beyond 16 bits and combining accents are measured and
 * drawn. The fixture hands each test m_Font with its defaults set and its face still closed, so
 * the first glyph rendered is what opens it. Changing the size or releasing the glyphs closes it
 * again. Drawing is judged by the pixels of a 16-bit frame or by the blits a recording frame
 * collects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/truetype_face.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/recording_frame.h"

namespace {

// Fonts over DejaVu Sans, the data folder's "!default.ttf".
class FontGlyphsTest : public FontTestFolder
{
protected:
    void SetUp() override
    {
        // The base class puts the default font in place, which SetDefaults relies on, so it has to
        // run first.
        FontTestFolder::SetUp();
        m_Font.SetDefaults();
    }

    CFont m_Font;
};

} // namespace

TEST_F(FontGlyphsTest, DefaultsNameTheDefaultFontAtTwelvePointsInOpaqueWhite)
{
    EXPECT_EQ(m_Font.GetFontFamily(), 0);
    EXPECT_EQ(m_Font.GetPointSizeValue(), 12.0f);
    EXPECT_EQ(m_Font.GetBlitTypeIndex(), 1);
    EXPECT_EQ(m_Font.GetGeneratedColor().m_Alpha, 255);
    EXPECT_FALSE(m_Font.GetGenerateAllCaps());
}

TEST_F(FontGlyphsTest, FirstGlyphOpensTheFaceAndSizeChangesReopenIt)
{
    EXPECT_FALSE(m_Font.IsFaceOpen());
    CFrame* a = m_Font.GetGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(m_Font.IsFaceOpen());
    // The same pointer comes back because the rendered glyph is kept, not made anew.
    EXPECT_EQ(m_Font.GetGlyph('A'), a);
    // The width is copied now because SetPointSize releases the glyphs, so the frame must not be
    // read after it.
    const int32_t twelvePointWidth = a->GetWidth();

    m_Font.SetPointSize(24.0f);
    EXPECT_FALSE(m_Font.IsFaceOpen());
    CFrame* large = m_Font.GetGlyph('A');
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(m_Font.IsFaceOpen());
    EXPECT_GT(large->GetWidth(), twelvePointWidth);
}

TEST_F(FontGlyphsTest, LineHeightIsTheSameOnTheFirstCall)
{
    // No face is open before the first call. A height read before the face opens would lack the
    // ascender, and the two results would differ.
    const int32_t first = m_Font.GetLineHeight();
    const int32_t second = m_Font.GetLineHeight();
    EXPECT_EQ(first, second);
    // Height (the ascender) plus the glyphs' offset of 1 - descender.
    const CFrame* a = m_Font.GetGlyph('A');
    EXPECT_EQ(first, m_Font.GetHeight() + a->GetUpperLeftYOffset());
    EXPECT_GT(m_Font.GetHeight(), 0);
}

TEST_F(FontGlyphsTest, ControlCodesBelowTwentyAreNeverRendered)
{
    // 19 is the highest code that is refused. The face staying closed shows that the width of 0
    // was answered without any rendering; 20 is the first code that gets a glyph.
    EXPECT_EQ(m_Font.GetCharWidth(19), 0);
    EXPECT_FALSE(m_Font.IsFaceOpen());
    EXPECT_GT(m_Font.GetGlyph(20)->GetWidth(), 0);
}

TEST_F(FontGlyphsTest, LargeCodesGrowTheTableAndKeepEarlierGlyphs)
{
    CFrame* a = m_Font.GetGlyph('a');
    ASSERT_NE(m_Font.GetGlyphW(300), nullptr);
    // The table is indexed by code from 0, so holding code 300 takes 301 entries.
    EXPECT_EQ(m_Font.GetGlyphCount(), 301u);
    // Growing the table must not render or move glyphs already handed out, since callers hold
    // pointers to them.
    EXPECT_EQ(m_Font.GetGlyph('a'), a);
}

TEST_F(FontGlyphsTest, HeightWithoutAnOpenFaceIsZero)
{
    // The property window closes the face; the glyph of 'A' is kept, so
    // nothing reopens it and no ascender is known.
    m_Font.GetGlyph('A');
    m_Font.AddCustomEditorControls(nullptr);
    EXPECT_FALSE(m_Font.IsFaceOpen());
    EXPECT_EQ(m_Font.GetHeight(), 0);
    // A glyph not yet rendered opens it again.
    m_Font.GetGlyph('B');
    EXPECT_TRUE(m_Font.IsFaceOpen());
}

TEST_F(FontGlyphsTest, ReleasingGlyphsClosesTheFace)
{
    m_Font.GetGlyph('A');
    // The count is static and spans all fonts, so 1 holds only if no earlier test left a face
    // open.
    EXPECT_EQ(TrueTypeFace::GetOpenFaceCount(), 1);
    m_Font.ReleaseGlyphs();
    EXPECT_EQ(TrueTypeFace::GetOpenFaceCount(), 0);
    // The shared library goes with the last open face, so nothing remains once the count is 0.
    EXPECT_EQ(TrueTypeFace::GetSharedLibrary(), nullptr);
}

TEST_F(FontGlyphsTest, PointSizeThatIsNotANumberReadsAsTwelve)
{
    // The binary form carries the float as it is; text reads "nan" as 0,
    // which the range then raises to 3.
    CFont written;
    written.SetDefaults();
    // The size doubles as a search pattern: its four bytes are looked up in the written form
    // below, where the first match is taken to be the point size.
    written.SetPointSize(37.0f);
    std::string bytes = ObjectBinary(&written);
    const float size = 37.0f;
    const std::string sizeBytes(reinterpret_cast<const char*>(&size), sizeof size);
    const size_t at = bytes.find(sizeBytes);
    ASSERT_NE(at, std::string::npos);
    const float notANumber = std::nanf("");
    // Four bytes replace four bytes, so every field after the size stays where the reader expects
    // it.
    bytes.replace(at, sizeof notANumber, reinterpret_cast<const char*>(&notANumber), sizeof notANumber);

    CFont font;
    ASSERT_TRUE(ReadObjectBinary(&font, bytes));
    EXPECT_EQ(font.GetPointSizeValue(), 12.0f);
    EXPECT_NE(font.GetGlyph('A'), nullptr);
}

TEST_F(FontGlyphsTest, GlyphsAreRunLengthFramesWithAlphaDrawnByBlending)
{
    m_Font.SetPointSize(24.0f);
    const CFrame* a = m_Font.GetGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetFormat(), FRAME_DEPTH_16 | FRAME_ENCODING_RLE_ALPHA);

    CFrame target;
    target.Create(200, 40, 16);
    m_Font.DrawText(target, 4, 4, "Hello");
    int32_t white = 0;
    int32_t blended = 0;
    for (int32_t y = 0; y < 40; y++)
    {
        for (int32_t x = 0; x < 200; x++)
        {
            const uint32_t value = target.GetPixelValue(x, y);
            // The text is opaque white on a frame that starts at 0. A pixel of 0xFFFF is therefore
            // fully covered, while any other value but 0 is white partly blended with the
            // background.
            white += value == 0xFFFF ? 1 : 0;
            blended += value != 0 && value != 0xFFFF ? 1 : 0;
        }
    }
    // Solid strokes and anti-aliased edges.
    EXPECT_GT(white, 20);
    EXPECT_GT(blended, 20);
}

namespace {

// The columns of a 16-bit frame holding any ink, first and one past last;
// {0, 0} for a blank frame.
std::pair<int32_t, int32_t> InkColumns(const CFrame& frame)
{
    // The start values are crossed on purpose: a blank frame leaves first at the width and end at
    // 0, which the return turns into {0, 0}. Ink in columns 3 to 7 gives {3, 8}.
    int32_t first = frame.GetWidth();
    int32_t end = 0;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
        for (int32_t x = 0; x < frame.GetWidth(); x++)
            if (frame.GetPixelValue(x, y) != 0)
            {
                first = std::min(first, x);
                end = std::max(end, x + 1);
            }
    return first < end ? std::make_pair(first, end) : std::make_pair(0, 0);
}

// Counts pixels that are not 0, so faint blended edges weigh as much as solid strokes.
int32_t CountInk(const CFrame& frame)
{
    int32_t ink = 0;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
        for (int32_t x = 0; x < frame.GetWidth(); x++)
            ink += frame.GetPixelValue(x, y) != 0 ? 1 : 0;
    return ink;
}

} // namespace

// The face lacks the ideographs, the one beyond U+FFFF among them: each is
// drawn as the face's one box. It has the emoji, whose two units are one
// glyph.
TEST_F(FontGlyphsTest, ACharacterBeyondSixteenBitsIsOneGlyphWideAndDrawnOnce)
{
    // Four characters in six 16-bit units: the last two characters are surrogate pairs.
    const CString text(u"\u65E5\u672C\U0001F600\U00020000");
    const int32_t box = m_Font.GetCharWidth(0x65E5);
    ASSERT_GT(box, 0);
    EXPECT_EQ(m_Font.GetCharWidth(0x20000), box) << "a character beyond U+FFFF the face lacks is no box";
    const int32_t emoji = m_Font.GetCharWidth(0x1F600);
    EXPECT_GT(emoji, 0) << "the face's emoji is measured by no glyph";
    // Three of the four characters are missing from the face and measure as its box; only the
    // emoji has a width of its own.
    EXPECT_EQ(m_Font.GetTextWidth(text), 3 * box + emoji) << "a pair's two units are measured as two characters";

    CRecordingFrame frame;
    m_Font.DrawText(frame, 0, 0, text);
    int32_t blits = 0;
    // Only blits count, one for each glyph drawn, so any other recorded call does not disturb the
    // total.
    for (const CRecordingFrame::Call& call : frame.calls)
        blits += call.kind == CRecordingFrame::BLIT ? 1 : 0;
    EXPECT_EQ(blits, 4) << "a pair is drawn as a box for each of its two units";
}

namespace {

bool SamePixels(const CFrame& one, const CFrame& other)
{
    // Equal sizes are settled first, because the loops use the bounds of one frame to read both.
    if (one.GetWidth() != other.GetWidth() || one.GetHeight() != other.GetHeight())
        return false;
    for (int32_t y = 0; y < one.GetHeight(); y++)
        for (int32_t x = 0; x < one.GetWidth(); x++)
            if (one.GetPixelValue(x, y) != other.GetPixelValue(x, y))
                return false;
    return true;
}

} // namespace

// U+10041, a Linear B syllable the face lacks, ends in the 16 bits of "A":
// asked of the face by those bits alone, it would draw as the letter.
TEST_F(FontGlyphsTest, ACharacterBeyondSixteenBitsIsAskedOfTheFaceWhole)
{
    const CFrame* beyond = m_Font.GetGlyphFrame(0x10041);
    const CFrame* letter = m_Font.GetGlyphFrame('A');
    // Another character the face lacks, so its frame shows what the box looks like.
    const CFrame* box = m_Font.GetGlyphFrame(0x65E5);
    ASSERT_NE(beyond, nullptr);
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(SamePixels(*beyond, *letter)) << "U+10041 is drawn as the letter A";
    // Differing from the letter is not enough, as a blank glyph would differ too; the frame must
    // match the box exactly.
    EXPECT_TRUE(SamePixels(*beyond, *box)) << "U+10041, which the face lacks, is not drawn as the face's box";
}

TEST_F(FontGlyphsTest, ACombiningAccentIsDrawnOverItsLetterAndTakesNoRoom)
{
    const CString accented(u"e\u0301");
    // The bare letter's width is the yardstick both for the accented text and for the columns its
    // ink may cover.
    const int32_t letter = m_Font.GetTextWidth(CString("e"));
    EXPECT_EQ(m_Font.GetTextWidth(accented), letter) << "the accent takes room of its own beside the letter";

    CFrame plain;
    plain.Create(60, 40, 16);
    m_Font.DrawText(plain, 20, 4, "e");
    CFrame drawn;
    drawn.Create(60, 40, 16);
    m_Font.DrawText(drawn, 20, 4, accented);
    // Both frames draw the letter at the same place, so any extra ink comes from the accent.
    EXPECT_GT(CountInk(drawn), CountInk(plain)) << "the accent draws nothing";
    const auto [first, end] = InkColumns(drawn);
    // One column of slack is allowed on each side. With a letter 7 wide, end may reach 28, so ink
    // may lie in columns 19 to 27.
    EXPECT_GE(first, 20 - 1) << "the accent is drawn left of its letter";
    EXPECT_LE(end, 20 + letter + 1) << "the accent is drawn right of its letter";
}

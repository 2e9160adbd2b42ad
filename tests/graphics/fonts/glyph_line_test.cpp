#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/blit/types/scoped_blit_opacity.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/glyph_line.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/recording_frame.h"

namespace {

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 48;

// DejaVu Sans glyphs over a seeded 16-bit background: every joined line must
// draw what its glyphs draw one by one.
class GlyphLineTest : public FontTestFolder
{
protected:
    void SetUp() override
    {
        FontTestFolder::SetUp();
        m_Font.SetDefaults();
    }

    static CFrame Background()
    {
        CFrame frame;
        frame.Create(kWidth, kHeight, 16);
        std::mt19937 random(56);
        for (int32_t y = 0; y < kHeight; y++)
        {
            uint16_t* row = reinterpret_cast<uint16_t*>(frame.GetPixels()) + frame.GetRowOffsets()[y];
            for (int32_t x = 0; x < kWidth; x++)
                row[x] = static_cast<uint16_t>(random());
        }
        return frame;
    }

    static std::vector<uint8_t> Bytes(const CFrame& frame)
    {
        const uint8_t* pixels = frame.GetPixels();
        return {pixels, pixels + static_cast<size_t>(frame.GetPitch()) * kHeight * 2};
    }

    static std::vector<const CFrame*> GlyphsOf(CFont& font, const char* text)
    {
        std::vector<const CFrame*> glyphs;
        for (const char* at = text; *at != '\0'; at++)
            glyphs.push_back(font.GetGlyphFrame(static_cast<unsigned char>(*at)));
        return glyphs;
    }

    // The text drawn glyph by glyph from x, as the font drew every line
    // before lines were joined.
    static void DrawGlyphByGlyph(CFont& font, CFrameInterface& destination, int32_t x, int32_t y, const char* text)
    {
        for (const CFrame* glyph : GlyphsOf(font, text))
        {
            destination.BlitAt(const_cast<CFrame*>(glyph), x, y, font.GetBlitType());
            x += glyph->GetWidth();
        }
    }

    CFont m_Font;
};

// Glyphs that stay when the font releases them, as a bitmap font's do.
class CFontKeepingGlyphs : public CFont
{
public:
    void ReleaseGlyphs() override {}
};

// Texts with opaque stems, lone translucent edges, blanks and a glyph wide
// enough for runs of four and more.
const char* const kTexts[] = {"Il1|", "The quick brown fox 13", "W  mm %@", "a", ",.;:'"};

TEST_F(GlyphLineTest, AJoinedLineDrawsEveryRunOfItsGlyphsInPlace)
{
    for (const char* text : kTexts)
    {
        SCOPED_TRACE(text);
        const std::vector<const CFrame*> glyphs = GlyphsOf(m_Font, text);
        const std::unique_ptr<CFrame> line = JoinGlyphLine(glyphs);
        ASSERT_NE(line, nullptr);
        int32_t width = 0;
        for (const CFrame* glyph : glyphs)
            width += glyph->GetWidth();
        EXPECT_EQ(line->GetWidth(), width);
        EXPECT_EQ(line->GetHeight(), glyphs[0]->GetHeight());
        EXPECT_EQ(line->GetUpperLeftYOffset(), glyphs[0]->GetUpperLeftYOffset());

        CFrame expected = Background();
        DrawGlyphByGlyph(m_Font, expected, 3, 9, text);
        CFrame drawn = Background();
        drawn.BlitAt(line.get(), 3, 9, m_Font.GetBlitType());
        EXPECT_NE(Bytes(expected), Bytes(Background()));
        EXPECT_EQ(Bytes(drawn), Bytes(expected));
    }
}

// Where lines start against the clip (left, right, top, bottom edges and
// inside), at full opacity and faded, onto the frame and through a
// clipping proxy as list rows draw.
TEST_F(GlyphLineTest, DrawTextDrawsTheBytesOfItsGlyphsDrawnOneByOne)
{
    struct Case
    {
        int32_t x, y;
        float opacity;
        bool throughClip;
    };
    const Case cases[] = {
        {4, 10, 1.0f, false}, {-7, 10, 1.0f, false}, {120, 10, 1.0f, false}, {4, -6, 1.0f, false}, {4, 40, 1.0f, false},
        {4, 10, 0.4f, false}, {-3, 30, 0.5f, false}, {4, 10, 1.0f, true},    {-5, 12, 0.4f, true}, {90, 3, 1.0f, true},
    };
    for (const char* text : kTexts)
    {
        // Joined on the second draw.
        CFrame scratch = Background();
        m_Font.DrawText(scratch, 0, 0, CString(text));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << text << " at " << c.x << "," << c.y << " opacity " << c.opacity
                                            << (c.throughClip ? " clipped" : ""));
            CScopedBlitOpacity fade(GetBlitTransparentMask(), c.opacity);
            CFrame expected = Background();
            CFrame drawn = Background();
            std::optional<COffsetClippedProxyFrame> expectedClip, drawnClip;
            CFrameInterface* expectedTarget = &expected;
            CFrameInterface* drawnTarget = &drawn;
            if (c.throughClip)
            {
                const CRect clip{2, 5, 100, 38};
                expectedClip.emplace(&expected);
                expectedClip->SetClipRect(clip);
                drawnClip.emplace(&drawn);
                drawnClip->SetClipRect(clip);
                expectedTarget = &*expectedClip;
                drawnTarget = &*drawnClip;
            }
            DrawGlyphByGlyph(m_Font, *expectedTarget, c.x, c.y, text);
            m_Font.DrawText(*drawnTarget, c.x, c.y, CString(text));
            EXPECT_EQ(Bytes(drawn), Bytes(expected));
        }
    }
}

// A line kept from an earlier draw must not outlive the glyphs it was made
// of.
TEST_F(GlyphLineTest, ALineIsMadeAnewWhenItsGlyphsChange)
{
    enum Change
    {
        STORE_OVER,
        NEW_SIZE,
        CAPITALS_WITH_GLYPHS_KEPT
    };
    for (const Change change : {STORE_OVER, NEW_SIZE, CAPITALS_WITH_GLYPHS_KEPT})
    {
        SCOPED_TRACE(change);
        // A font whose glyphs stay, as a bitmap font's do, maps the codes
        // anew all the same.
        CFont plain;
        CFontKeepingGlyphs keeping;
        CFont& font = change == CAPITALS_WITH_GLYPHS_KEPT ? keeping : plain;
        font.SetDefaults();
        CFrame before = Background();
        font.DrawText(before, 4, 10, CString("bad"));
        font.DrawText(before, 4, 10, CString("bad"));
        if (change == STORE_OVER)
        {
            CFrame* o = new CFrame;
            o->CopyFrom(*font.GetGlyphFrame('o'));
            font.StoreGlyph('a', o);
        }
        else if (change == NEW_SIZE)
        {
            font.SetPointSize(15.0f);
        }
        else
        {
            font.SetGenerateAllCaps(true);
        }
        CFrame expected = Background();
        DrawGlyphByGlyph(font, expected, 4, 10, "bad");
        CFrame drawn = Background();
        font.DrawText(drawn, 4, 10, CString("bad"));
        EXPECT_NE(Bytes(expected), Bytes(before));
        EXPECT_EQ(Bytes(drawn), Bytes(expected));
    }
}

// A text drawn once goes glyph by glyph (its space, which draws nothing,
// is passed over); from its second draw on it is one blit of its joined
// line, placed where its first glyph would be.
TEST_F(GlyphLineTest, ATextIsJoinedOnItsSecondDraw)
{
    const CString text("Joined 42");
    const int32_t glyphs = static_cast<int32_t>(text.GetLength()) - 1;
    const int32_t blits[] = {glyphs, 1, 1};
    for (int32_t draw = 0; draw < 3; draw++)
    {
        SCOPED_TRACE(draw);
        CRecordingFrame recording;
        m_Font.DrawText(recording, 7, 5, text, JUSTIFY_LEFT);
        ASSERT_EQ(static_cast<int32_t>(recording.calls.size()), blits[draw]);
        EXPECT_EQ(recording.calls[0].rect.left, 7);
        EXPECT_EQ(recording.calls.back().rect.right, 7 + m_Font.GetTextWidth(text));
    }
    // A fixed advance centres each glyph in its cell: never joined.
    CRecordingFrame cells;
    m_Font.DrawText(cells, 7, 5, text, JUSTIFY_LEFT, '8');
    EXPECT_EQ(static_cast<int32_t>(cells.calls.size()), glyphs);
}

// A rendered glyph with nothing to draw is not blitted, yet moves the pen;
// a glyph stored over it is blitted again.
TEST_F(GlyphLineTest, AGlyphWithNothingToDrawOnlyMovesThePen)
{
    struct Case
    {
        const char* text;
        uint32_t fixedAdvanceCode;
        int32_t blits;
    };
    for (const Case c : {Case{"a b", 0, 2}, Case{"a b", '8', 2}, Case{"   ", 0, 0}})
    {
        SCOPED_TRACE(c.text);
        CFont font;
        font.SetDefaults();
        CRecordingFrame recording;
        font.DrawText(recording, 3, 4, CString(c.text), JUSTIFY_LEFT, c.fixedAdvanceCode);
        ASSERT_EQ(static_cast<int32_t>(recording.calls.size()), c.blits);
        if (c.blits == 2)
        {
            // Where a and b land: the space's width or cell lies between.
            const int32_t a = font.GetCharWidth('a'), b = font.GetCharWidth('b');
            const int32_t cell = c.fixedAdvanceCode != 0 ? font.GetCharWidth(c.fixedAdvanceCode) : 0;
            const int32_t expected[2] = {cell != 0 ? 3 + (cell - a) / 2 : 3,
                                         cell != 0 ? 3 + 2 * cell + (cell - b) / 2 : 3 + a + font.GetCharWidth(' ')};
            EXPECT_EQ(recording.calls[0].rect.left, expected[0]);
            EXPECT_EQ(recording.calls[1].rect.left, expected[1]);
        }
    }
    CFont font;
    font.SetDefaults();
    CRecordingFrame before;
    font.DrawText(before, 3, 4, CString("a b"));
    ASSERT_EQ(before.calls.size(), 2u);
    CFrame* o = new CFrame;
    o->CopyFrom(*font.GetGlyphFrame('o'));
    font.StoreGlyph(' ', o);
    CRecordingFrame after;
    font.DrawText(after, 3, 4, CString("a b"));
    EXPECT_EQ(after.calls.size(), 3u);
}

TEST_F(GlyphLineTest, GlyphsOfAnotherFormOrShapeAreNotJoined)
{
    CBlockFont blocks;
    StoreBlockGlyph(blocks, 'a', 5, 12, -2);
    EXPECT_EQ(JoinGlyphLine({blocks.GetGlyphFrame('a')}), nullptr);
    EXPECT_EQ(JoinGlyphLine({}), nullptr);

    const CFrame* a = m_Font.GetGlyphFrame('a');
    CFont large;
    large.SetDefaults();
    large.SetPointSize(20.0f);
    const CFrame* largeA = large.GetGlyphFrame('a');
    ASSERT_NE(a->GetHeight(), largeA->GetHeight());
    EXPECT_EQ(JoinGlyphLine({a, largeA}), nullptr);
    EXPECT_NE(JoinGlyphLine({a, a}), nullptr);
}

} // namespace

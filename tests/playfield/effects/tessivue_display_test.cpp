/*
 * Checks the text box CTessivueDisplay: startup text, word wrapping, font choice, line and height
 * limits, timeout with fade, and blinking. The fixture owns the fonts, which a box refers to by
 * pointer, and one recording frame. Tests put text in a box, run its timeout down with Update in
 * steps of 1/60 s, and read the result from the line getters or from the opacities of the blits
 * that Draw recorded. With letters a fixed 10 pixels wide, line breaks can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/blit/types/blit_type.h"
#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "game/playfield/effects/tessivue_display.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/recording_frame.h"

namespace {

constexpr float kDisplayStep = 1.0f / 60.0f;

// The registry is shared, so a test sees the opacity that drawing left on the type.
CBlitType* NamedBlitType(const char* name)
{
    return GetBlitTypeRegistry().GetBlitType(GetBlitTypeRegistry().Find(name, -1));
}

// Three fonts told apart by their point sizes; every letter of the normal
// and alternate fonts is 10 pixels wide, so a box 143 wide takes words of
// up to 14 letters per line.
class TessivueDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetPointSize(m_Normal, 11.0f);
        SetPointSize(m_Alternate, 14.0f);
        SetPointSize(m_Numbers, 12.0f);
    }

    // A new size drops the glyphs: they are stored again.
    static void SetPointSize(CBlockFont& font, float size)
    {
        font.SetPointSize(size);
        // The range from '!' to '~' leaves out the space, so the next call stores it with the
        // 10-pixel width that the wrapping sums count on.
        StoreBlockGlyphs(font, '!', '~', 10, 10);
        StoreBlockGlyph(font, ' ', 10, 10);
    }

    CTessivueDisplay MakeBox(int32_t width = 143, int32_t height = 166)
    {
        return CTessivueDisplay(&m_Normal, &m_Alternate, &m_Numbers, 648, 418, width, height);
    }

    // The opacity of each blit of one draw, in order.
    std::vector<float> DrawOpacities(CTessivueDisplay& box)
    {
        // The draws of a test share this frame, so calls kept from an earlier draw would be
        // counted again.
        m_Frame.calls.clear();
        box.Draw(m_Frame);
        std::vector<float> opacities;
        for (const CRecordingFrame::Call& call : m_Frame.calls)
            if (call.kind == CRecordingFrame::BLIT)
                opacities.push_back(call.opacity);
        return opacities;
    }

    CBlockFont m_Normal{10};
    CBlockFont m_Alternate{10};
    CBlockFont m_Numbers{10};
    CRecordingFrame m_Frame;
};

TEST_F(TessivueDisplayTest, OpensWithTheStartupTextForFourSeconds)
{
    // The startup text has 19 characters, 190 pixels, and would wrap at the usual width of 143.
    CTessivueDisplay box = MakeBox(400, 166);
    ASSERT_EQ(box.GetLineCount(), 1u);
    EXPECT_STREQ(box.GetLine(0).GetText(), "Tessivue BIOS v4.31");
    EXPECT_EQ(box.GetLineFont(0), &m_Alternate);
    EXPECT_FLOAT_EQ(box.GetTimeout(), 4.0f);
    // Making a box does not register it as the HUD display.
    EXPECT_EQ(GetHudDisplay(), nullptr);
    SetHudDisplay(&box);
    EXPECT_EQ(GetHudDisplay(), &box);
    // The box is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    SetHudDisplay(nullptr);
}

TEST_F(TessivueDisplayTest, FadesOutOverTheLastHalfSecondAndClearsWhenTheTimeIsUp)
{
    CTessivueDisplay box = MakeBox();
    box.ShowText("hello", CTessivueDisplay::kNormalFont, 4.0f, false);
    // Draw comes before Update, so the last pass shows the box after 210 updates: 3.5 s are gone,
    // the fade is just about to start and the opacity is still 1.
    for (int update = 0; update <= 210; update++)
    {
        const std::vector<float> opacities = DrawOpacities(box);
        ASSERT_EQ(opacities.size(), 5u);
        EXPECT_NEAR(opacities[0], 1.0f, 1e-5f) << update;
        box.Update(kDisplayStep);
    }
    // These 17 updates bring the total to 228, or 3.8 s. With 0.2 s left of a 0.5 s fade the
    // opacity is 0.2 / 0.5 = 0.4.
    for (int update = 211; update < 228; update++)
        box.Update(kDisplayStep);
    EXPECT_NEAR(DrawOpacities(box)[0], 0.4f, 1e-4f);
    // Twelve more make 240 updates, nominally the full 4 s, yet the line is still expected; the
    // 241st update clears it.
    for (int update = 228; update < 240; update++)
        box.Update(kDisplayStep);
    EXPECT_EQ(box.GetLineCount(), 1u);
    box.Update(kDisplayStep);
    EXPECT_EQ(box.GetLineCount(), 0u);
    EXPECT_EQ(box.GetTimeout(), 0.0f);
    EXPECT_TRUE(DrawOpacities(box).empty());
}

// Shown 0.75 s, fading 0.25 s, hidden 0.5 s: the picture and the first
// line blink, the second line stays.
TEST_F(TessivueDisplayTest, BlinkingTakesThePictureAndTheFirstLineOnly)
{
    CFrame picture;
    picture.Create(20, 20, 16);
    picture.Fill(ColorWhite);
    CTessivueDisplay box = MakeBox();
    // Setting a picture also drops the startup text, so the two words added next are the whole
    // text.
    box.SetPicture(&picture, 0.0f, true);
    box.AddText("game", CTessivueDisplay::kAlternateFont);
    box.AddText("over", CTessivueDisplay::kAlternateFont);
    ASSERT_EQ(box.GetLineCount(), 2u);
    for (int cycle = 0; cycle < 3; cycle++)
    {
        // No Update is called: the blink advances with the draws. A cycle of 1.5 s takes 90 draws,
        // 45 shown, 15 fading and 30 hidden.
        for (int draw = 1; draw <= 90; draw++)
        {
            SCOPED_TRACE(testing::Message() << "cycle " << cycle << " draw " << draw);
            const std::vector<float> opacities = DrawOpacities(box);
            ASSERT_EQ(opacities.size(), 9u);
            // Picture, then the first line's four letters, then the second's.
            for (int i = 1; i < 5; i++)
                EXPECT_EQ(opacities[i], opacities[0]);
            for (int i = 5; i < 9; i++)
                EXPECT_EQ(opacities[i], 1.0f);
            if (draw <= 45)
            {
                EXPECT_EQ(opacities[0], 1.0f);
            }
            // Draw 48 is three steps into the 15-step fade: 1 - 3 / 15 = 0.8.
            if (draw == 48)
            {
                EXPECT_NEAR(opacities[0], 0.8f, 1e-4f);
            }
            if (draw >= 61)
            {
                EXPECT_EQ(opacities[0], 0.0f);
            }
            // These types are shared, so a faded draw has to put their opacity back to 1, or later
            // blits would come out faint.
            for (const char* name : {"Transparent Mask", "Normal", "Blend Black Bias"})
                EXPECT_EQ(NamedBlitType(name)->GetOpacity(), 1.0f) << name;
        }
    }
}

TEST_F(TessivueDisplayTest, LinesBeyondTenOrBeyondTheHeightAreDropped)
{
    CTessivueDisplay box = MakeBox();
    // Eleven words too wide to share a line; eleven lines of 11 fit 166.
    box.ShowText("aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffffffff gggggggg hhhhhhhh iiiiiiii jjjjjjjj kkkkkkkk",
                 CTessivueDisplay::kNormalFont, 0.0f, false);
    ASSERT_EQ(box.GetLineCount(), 10u);
    EXPECT_STREQ(box.GetLine(9).GetText(), "jjjjjjjj");
    // An eleventh line would reach 121 of the 166 pixels, so it is the limit of ten lines, not the
    // height, that drops the last word and the blank line below.
    EXPECT_EQ(box.GetTotalHeight(), 110u);
    box.AddBlankLine();
    EXPECT_EQ(box.GetLineCount(), 10u);

    // Four lines of 40 fill 160 of the 166: a fifth line of any font is
    // dropped.
    SetPointSize(m_Alternate, 40.0f);
    // The box picks up the new size through its font pointer. A fifth line would need 200 pixels.
    box.ShowText("aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee", CTessivueDisplay::kAlternateFont, 0.0f, false);
    EXPECT_EQ(box.GetLineCount(), 4u);
    // Even the small font is too tall here: 160 + 11 = 171.
    box.AddText("x", CTessivueDisplay::kNormalFont);
    EXPECT_EQ(box.GetLineCount(), 4u);
    box.AddBlankLine();
    EXPECT_EQ(box.GetLineCount(), 4u);
}

TEST_F(TessivueDisplayTest, WrapsBetweenWordsAndTrimsEachLine)
{
    CTessivueDisplay box = MakeBox();
    // "one two three" takes 130 pixels and " four" would make it 180, so the line breaks there.
    // The spaces at the break and at the start, and the closing line end, are trimmed.
    box.ShowText("  one two three  four\r\n", CTessivueDisplay::kNormalFont, 0.0f, false);
    ASSERT_EQ(box.GetLineCount(), 2u);
    EXPECT_STREQ(box.GetLine(0).GetText(), "one two three");
    EXPECT_STREQ(box.GetLine(1).GetText(), "four");
    box.AddBlankLine();
    ASSERT_EQ(box.GetLineCount(), 3u);
    EXPECT_TRUE(box.GetLine(2).IsEmpty());
    EXPECT_EQ(box.GetLineFont(2), &m_Normal);
    EXPECT_EQ(box.GetTotalHeight(), 33u);
}

TEST_F(TessivueDisplayTest, BlanksAddNothing)
{
    CTessivueDisplay box = MakeBox();
    box.ShowText("", CTessivueDisplay::kNormalFont, 0.0f, false);
    box.AddText(" \t\r\n  ", CTessivueDisplay::kNormalFont);
    // ShowText replaces the old text even when the new one is empty, so the startup text is gone
    // as well.
    EXPECT_EQ(box.GetLineCount(), 0u);
    EXPECT_EQ(box.GetTotalHeight(), 0u);
}

TEST_F(TessivueDisplayTest, FontCodesChooseTheFont)
{
    // Codes without a font of their own, here 5 and -1, fall back to the alternate font.
    const struct
    {
        int32_t code;
        CFont* font;
    } cases[] = {{0, &m_Normal}, {1, &m_Alternate}, {2, &m_Numbers}, {5, &m_Alternate}, {-1, &m_Alternate}};
    CTessivueDisplay box = MakeBox();
    for (const auto& c : cases)
    {
        box.ShowText("x", c.code, 0.0f, false);
        ASSERT_EQ(box.GetLineCount(), 1u);
        EXPECT_EQ(box.GetLineFont(0), c.font) << c.code;
    }
}

TEST_F(TessivueDisplayTest, ExtendTimeoutGivesAMessageWithoutTimeoutALife)
{
    CTessivueDisplay box = MakeBox();
    // A timeout of 0 means the text stays: 1000 updates are over 16 s.
    box.ShowText("x", CTessivueDisplay::kNormalFont, 0.0f, false);
    for (int update = 0; update < 1000; update++)
        box.Update(kDisplayStep);
    EXPECT_EQ(box.GetLineCount(), 1u);
    box.ExtendTimeout(4.0f);
    EXPECT_FLOAT_EQ(box.GetTimeout(), 4.0f);
    // Extending raises the time left to at least the given value. It neither adds to it nor
    // shortens it.
    box.ExtendTimeout(1.0f);
    EXPECT_FLOAT_EQ(box.GetTimeout(), 4.0f);
    for (int update = 0; update < 241; update++)
        box.Update(kDisplayStep);
    EXPECT_EQ(box.GetLineCount(), 0u);
}

TEST_F(TessivueDisplayTest, ABoxNarrowerThanOneLetterTakesNoLineAndReturns)
{
    // A 10-pixel letter cannot fit in 4 pixels, so wrapping has to give up instead of trying the
    // same letter for ever.
    CTessivueDisplay box = MakeBox(4, 166);
    box.ShowText("hello world", CTessivueDisplay::kNormalFont, 0.0f, false);
    EXPECT_EQ(box.GetLineCount(), 0u);
}

TEST_F(TessivueDisplayTest, ATimeoutOfOneStepClears)
{
    CTessivueDisplay box = MakeBox();
    // One step taken from a timeout of one step leaves exactly 0, and reaching 0 is enough to
    // clear.
    box.ShowText("x", CTessivueDisplay::kNormalFont, kDisplayStep, false);
    box.Update(kDisplayStep);
    EXPECT_EQ(box.GetLineCount(), 0u);
    EXPECT_EQ(box.GetTimeout(), 0.0f);
}

} // namespace

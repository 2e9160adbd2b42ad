/*
 * Draws short texts through one window into a frame that records the calls, then checks the
 * recorded pixels, lines, fills and glyph blits; one test only cuts a text to a width. As each
 * plain character is 10 pixels wide, the expected positions can be worked out by hand. The default
 * font and the blit opacities are shared state outside the fixture, so it sets the font before
 * each test and resets both afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window.h"
#include "engine/ui/tree/window_font.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// A toolkit whose default font is 10 pixels high with every character 10
// wide, and one window 200 x 100 using it.
class WindowTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetToolkitState();
        // Covers the printable ASCII range, codes 32 to 126. The toolkit then keeps a plain
        // pointer to this member, which the reset in TearDown drops before the font is destroyed.
        StoreBlockGlyphs(m_Font, 32, 126, 10, 10);
        GetToolkitState().m_pDefaultFont = &m_Font;
        m_pWindow = new CJWindow(nullptr);
        m_pWindow->SetRect({0, 0, 200, 100});
    }

    void TearDown() override
    {
        // The fixture has to end the window itself, as it has no parent to do so, and does it
        // while the toolkit state is still set.
        m_pWindow->Destroy();
        GetBlitTransparentMask().SetOpacity(1.0f);
        GetBlitBlendBlackBias().SetOpacity(1.0f);
        ResetToolkitState();
    }

    // Copies the calls of one kind in the order they were drawn, so the first element is the
    // leftmost glyph of a text.
    std::vector<CRecordingFrame::Call> Calls(CRecordingFrame::Kind kind) const
    {
        std::vector<CRecordingFrame::Call> found;
        for (const CRecordingFrame::Call& call : m_Frame.calls)
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }

    CBlockFont m_Font{10};
    CJWindow* m_pWindow = nullptr;
    CRecordingFrame m_Frame;
};

} // namespace

// A row too long for its column is cut between whole characters: the
// emoji is 10 wide, as its two halves would measure on their own.
TEST_F(WindowTextTest, ATextCutToItsWidthKeepsWholeCharacters)
{
    // The halves get 5 pixels each so that a cut between them would fit: "ab" and one half take 25
    // of the 27 pixels left, while the whole emoji would need 30. Only a cut that respects the
    // pair drops it entirely.
    StoreBlockGlyph(m_Font, 0x1F600, 10, 10);
    StoreBlockGlyph(m_Font, 0xD83D, 5, 10);
    StoreBlockGlyph(m_Font, 0xDE00, 5, 10);
    // Room for 27 pixels beside the 30 of "...": "ab" and half the emoji.
    const CString cut = FitTextToWidth(&m_Font, CString(u"ab\U0001F600cdefgh"), 30 + 27);
    // The result is constant, so a copy is widened to compare it in UTF-16 units.
    CString wide(cut);
    wide.MakeWide();
    EXPECT_EQ(std::u16string(wide.GetWideText(), wide.GetLength()), u"ab...") << "the cut is made inside the emoji";
}

TEST_F(WindowTextTest, ArrowTextsSetTheirSixPixelsInTheHighlightColour)
{
    using Points = std::set<std::pair<int32_t, int32_t>>;
    // Both arrows share the stem at x 50 from y 38 to 41. The side pixels lie one row below the
    // top for the upward one and one row above the bottom for the downward one.
    const std::pair<const char*, Points> cases[] = {
        {"/\\", {{50, 38}, {50, 39}, {50, 40}, {50, 41}, {49, 39}, {51, 39}}},
        {"\\/", {{50, 38}, {50, 39}, {50, 40}, {50, 41}, {49, 40}, {51, 40}}},
    };
    for (const auto& [text, expected] : cases)
    {
        m_Frame.calls.clear();
        m_pWindow->SetText(text);
        m_pWindow->DrawText(m_Frame, 50, 40, 0);
        Points drawn;
        for (const CRecordingFrame::Call& call : m_Frame.calls)
        {
            ASSERT_EQ(call.kind, CRecordingFrame::PIXEL) << text;
            EXPECT_EQ(call.colour->m_Rgb565, m_pWindow->GetHighlightColor().m_Rgb565) << text;
            drawn.insert({static_cast<int32_t>(call.x0), static_cast<int32_t>(call.y0)});
        }
        // The set would hide a pixel drawn twice, so the number of calls is checked as well.
        EXPECT_EQ(m_Frame.calls.size(), 6u) << text;
        EXPECT_EQ(drawn, expected) << text;
    }
}

TEST_F(WindowTextTest, TheCrossIsTwoLines)
{
    m_pWindow->SetText("><");
    m_pWindow->DrawText(m_Frame, 50, 40, 0);
    auto lines = Calls(CRecordingFrame::LINE);
    // The total shows that nothing else is drawn: the two characters become a symbol and are not
    // blitted as glyphs.
    ASSERT_EQ(m_Frame.calls.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::make_tuple(lines[0].x0, lines[0].y0, lines[0].x1, lines[0].y1),
              std::make_tuple(47.f, 38.f, 51.f, 42.f));
    EXPECT_EQ(std::make_tuple(lines[1].x0, lines[1].y0, lines[1].x1, lines[1].y1),
              std::make_tuple(51.f, 38.f, 47.f, 42.f));
    EXPECT_EQ(lines[0].colour->m_Rgb565, m_pWindow->GetHighlightColor().m_Rgb565);
}

TEST_F(WindowTextTest, JustificationMovesTheTextStart)
{
    // Four characters are 40 wide: the text starts at 100, is centred at 100 - 20 = 80, or ends at
    // 100 and so starts at 60.
    const std::pair<int32_t, float> cases[] = {{0, 100.f}, {1, 80.f}, {2, 60.f}};
    m_pWindow->SetText("ABCD");
    for (const auto& [justification, start] : cases)
    {
        m_Frame.calls.clear();
        m_pWindow->DrawText(m_Frame, 100, 20, justification);
        auto blits = Calls(CRecordingFrame::BLIT);
        ASSERT_EQ(blits.size(), 4u) << justification;
        EXPECT_EQ(blits.front().x0, start) << justification;
    }
}

TEST_F(WindowTextTest, TheHotkeyLetterIsUnderlinedBelowTheLine)
{
    m_pWindow->SetText("&Options");
    m_pWindow->DrawText(m_Frame, 10, 5, 0);
    auto fills = Calls(CRecordingFrame::FILL);
    ASSERT_EQ(fills.size(), 1u);
    int32_t top = 5 + m_Font.GetLineHeight() + m_pWindow->GetBevelWidth() / 2;
    // The letter covers x 10 to 20, and the line is one pixel shorter at either end and one pixel
    // high.
    EXPECT_EQ(RectText(fills[0].rect), RectText({11, top, 19, top + 1}));
    EXPECT_EQ(fills[0].alpha, 255);
    // In the highlight's colour, packed when drawn: the highlight itself may
    // have been packed before the pixel format tables existed.
    const CColor& highlight = m_pWindow->GetHighlightColor();
    EXPECT_EQ(std::make_tuple(fills[0].fillColour.m_Red, fills[0].fillColour.m_Green, fills[0].fillColour.m_Blue),
              std::make_tuple(highlight.m_Red, highlight.m_Green, highlight.m_Blue));
    // Seven glyphs for "Options": the marker is not drawn and takes no room.
    EXPECT_EQ(Calls(CRecordingFrame::BLIT).size(), 7u);
}

TEST_F(WindowTextTest, DisabledTextFadesTheSharedBlitTypesForItsDrawOnly)
{
    // Two different values, neither of them the default, so that putting back a fixed opacity or
    // mixing up the two types would fail.
    GetBlitTransparentMask().SetOpacity(0.7f);
    GetBlitBlendBlackBias().SetOpacity(0.9f);
    m_pWindow->SetEnabled(false);
    // The empty text draws no glyphs, but the shared opacities must come through that path
    // unchanged too.
    for (const char* text : {"&Options", ""})
    {
        m_Frame.calls.clear();
        m_pWindow->SetText(text);
        m_pWindow->DrawText(m_Frame, 10, 5, 0);
        EXPECT_TRUE(Calls(CRecordingFrame::FILL).empty()) << "no underline while faded";
        // The faded opacity replaces the one set above and is not multiplied with it.
        for (const CRecordingFrame::Call& blit : Calls(CRecordingFrame::BLIT))
            EXPECT_FLOAT_EQ(blit.opacity, 0.4f);
        EXPECT_FLOAT_EQ(GetBlitTransparentMask().GetOpacity(), 0.7f) << '"' << text << '"';
        EXPECT_FLOAT_EQ(GetBlitBlendBlackBias().GetOpacity(), 0.9f) << '"' << text << '"';
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_file_name.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/frontend/credits/credits_control.h"
#include "game/frontend/credits/credits_lines.h"
#include "game/frontend/credits/credits_window.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/sprite_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

constexpr int32_t kLogoWidth = 100;
constexpr int32_t kLogoHeight = 40;

std::string Fixture(const std::string& name)
{
    ScopedTempFolder folder;
    folder.CopyFixture(name);
    return folder.ReadFile(name);
}

// The same text as a UTF-16 file: the byte-order mark, then two bytes a
// character.
std::string AsUtf16(const std::string& text)
{
    std::string wide = "\xFF\xFE";
    for (char c : text)
    {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// A roll under a font 12 pixels high (point size 12, every glyph 8 wide),
// the font of the tree's root, so the control is 640 x 400 and its roll
// 636 x 396; "CompanyLogo" is a 100 x 40 picture of "Frames".
class CreditsTest : public ArchiveTestFolder
{
protected:
    static constexpr int32_t kRollHeight = 396;
    static constexpr int32_t kCentre = 318;

    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        m_pTree = std::make_unique<CWindowTestTree>();
        // The point size first: setting it drops the glyphs and the height.
        m_Font.SetPointSize(12.0f);
        m_Font.SetHeight(12);
        StoreBlockGlyphs(m_Font, ' ', '~', 8, 12);
        // Windows take their font from the one they are built under.
        m_pTree->Root().SetFont(&m_Font);
        m_pLogo = MakeSolidFrame(kLogoWidth, kLogoHeight, 0x1234);
        GetFrameList().AddItemWithObject(m_pLogo, "CompanyLogo");
    }

    void TearDown() override
    {
        m_pTree.reset();
        GetFrameList().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }

    std::vector<CreditsLine> Read(const std::string& bytes)
    {
        auto* block = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
        std::memcpy(block, bytes.data(), bytes.size());
        // Opened by name, as the game opens the file, so the byte-order mark
        // is seen.
        auto* stream = new CMemoryStream(block, static_cast<uint32_t>(bytes.size()), true);
        CFile file;
        EXPECT_TRUE(file.Open(MakeMemoryFileName(stream, "Credits.txt").GetText(), OPEN_READ));
        return ReadCreditsLines(file, m_Font);
    }

    CJCreditsControl* Control(const std::string& bytes)
    {
        m_Folder.WriteFile("Data/Credits.txt", bytes);
        auto* control = new CJCreditsControl(&m_pTree->Root(), false, "Credits.txt");
        m_pTree->Root().AddChild(control);
        return control;
    }

    // The roll drawn now: the x of each line's first glyph (or picture) by
    // the line's top, with the opacity it was drawn at; fills apart.
    struct Drawn
    {
        std::map<int32_t, std::vector<int32_t>> blitXs;
        std::map<int32_t, float> opacities;
        std::vector<CRecordingFrame::Call> fills;
        std::vector<CRecordingFrame::Call> pictures;
    };
    Drawn DrawNow(CJCreditsControl& control)
    {
        CRecordingFrame frame;
        control.DrawRoll(frame);
        Drawn drawn;
        for (const CRecordingFrame::Call& call : frame.calls)
        {
            if (call.kind == CRecordingFrame::FILL)
                drawn.fills.push_back(call);
            else if (call.kind == CRecordingFrame::BLIT && call.source == m_pLogo)
                drawn.pictures.push_back(call);
            else if (call.kind == CRecordingFrame::BLIT)
            {
                drawn.blitXs[static_cast<int32_t>(call.y0)].push_back(static_cast<int32_t>(call.x0));
                drawn.opacities[static_cast<int32_t>(call.y0)] = call.opacity;
            }
        }
        return drawn;
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CBlockFont m_Font{12};
    CFrame* m_pLogo = nullptr;
};

TEST_F(CreditsTest, TheGrammarReadsAlikeFromEightBitAndUtf16Files)
{
    const std::string text = Fixture("credits/grammar.txt");
    for (const std::string& bytes : {text, AsUtf16(text)})
    {
        const std::vector<CreditsLine> lines = Read(bytes);
        ASSERT_EQ(lines.size(), 7u);
        const char* texts[] = {"Design~Ada", "~Ada", "", "_Cast", "+Thanks", "CompanyLogo", "Missing"};
        const int32_t heights[] = {12, 12, 12, 12, 12, kLogoHeight, 12};
        for (size_t i = 0; i < lines.size(); i++)
        {
            EXPECT_STREQ(lines[i].text.GetText(), texts[i]) << i;
            EXPECT_EQ(lines[i].height, heights[i]) << i;
            EXPECT_EQ(lines[i].picture, i == 5 ? m_pLogo : nullptr) << i;
        }
        // The roll reads the data file the same way.
        EXPECT_EQ(Control(bytes)->GetLines().size(), 7u);
    }
}

TEST_F(CreditsTest, EachKindOfLineIsPlacedByTheGrammar)
{
    CJCreditsControl* control = Control(Fixture("credits/grammar.txt"));
    EXPECT_EQ(control->GetWidth(), 640);
    EXPECT_EQ(control->GetHeight(), 400);
    EXPECT_STREQ(control->GetText().GetText(), "~CJCreditsControl");
    // The first line starts just inside the bottom edge; 20 pixels a second
    // later it stands at 100.
    EXPECT_EQ(DrawNow(*control).blitXs.begin()->first, kRollHeight - 12);
    m_pTree->AdvanceClock(14200);
    const Drawn drawn = DrawNow(*control);

    // Comments take no space; each line follows 2 pixels below the last;
    // the empty line at 128 draws nothing.
    std::vector<int32_t> tops;
    for (const auto& [top, xs] : drawn.blitXs)
        tops.push_back(top);
    EXPECT_EQ(tops, (std::vector<int32_t>{100, 114, 142, 156, 212}));
    // "Design" ends at the centre line and "~Ada" starts there.
    EXPECT_EQ(drawn.blitXs.at(100),
              (std::vector<int32_t>{270, 278, 286, 294, 302, 310, 318, 326, 334, 342}));
    // A leading tilde is plain centred text.
    EXPECT_EQ(drawn.blitXs.at(114).front(), kCentre - 16);
    EXPECT_EQ(drawn.blitXs.at(142).front(), kCentre - 16);
    EXPECT_EQ(drawn.blitXs.at(142).size(), 4u);
    EXPECT_EQ(drawn.blitXs.at(156).front(), kCentre - 24);
    EXPECT_EQ(drawn.blitXs.at(212).front(), kCentre - 28);

    // The headings' underlines, as wide as their text, one to two pixels
    // under the line height.
    ASSERT_EQ(drawn.fills.size(), 2u);
    EXPECT_EQ(RectText(drawn.fills[0].rect), RectText(CRect{kCentre - 16, 155, kCentre + 17, 156}));
    EXPECT_EQ(drawn.fills[0].fillColour.m_Red, 156);
    EXPECT_EQ(drawn.fills[0].fillColour.m_Green, 0);
    EXPECT_EQ(RectText(drawn.fills[1].rect), RectText(CRect{kCentre - 24, 169, kCentre + 25, 170}));
    EXPECT_EQ(drawn.fills[1].fillColour.m_Red, 0);
    EXPECT_EQ(drawn.fills[1].fillColour.m_Green, 156);

    ASSERT_EQ(drawn.pictures.size(), 1u);
    EXPECT_EQ(drawn.pictures[0].x0, kCentre - kLogoWidth / 2);
    EXPECT_EQ(drawn.pictures[0].y0, 170);
    EXPECT_EQ(drawn.pictures[0].blitType, &GetBlitTransparentMask());
    for (const auto& [top, opacity] : drawn.opacities)
        EXPECT_EQ(opacity, 1.0f) << top;
}

TEST_F(CreditsTest, LinesFadeAcrossTheTopAndBottomEighthsAndLeftLinesAreNotDrawn)
{
    CJCreditsControl* control = Control("One\r\nTwo\r\n");
    const float band = kRollHeight * 0.125f;
    // Inside the bottom eighth: "One" at 384 (bottom 396), "Two" below the
    // edge is not drawn at all.
    Drawn drawn = DrawNow(*control);
    ASSERT_EQ(drawn.opacities.size(), 1u);
    EXPECT_FLOAT_EQ(drawn.opacities.at(384), 1.0f - (396 - kRollHeight * 0.875f) / band);
    // "One" at 24 is inside the top eighth; "Two" at 38 too.
    m_pTree->AdvanceClock(18000);
    drawn = DrawNow(*control);
    ASSERT_EQ(drawn.opacities.size(), 2u);
    EXPECT_FLOAT_EQ(drawn.opacities.at(24), 24 / band);
    EXPECT_FLOAT_EQ(drawn.opacities.at(38), 38 / band);
    // The shared blit types are back at full opacity.
    EXPECT_EQ(GetBlitTransparentMask().GetOpacity(), 1.0f);
    EXPECT_EQ(GetBlitBlendBlackBias().GetOpacity(), 1.0f);
    // "One" wholly above the top (-14 to -2) is not drawn: only "Two" at 0.
    m_pTree->AdvanceClock(1900);
    drawn = DrawNow(*control);
    EXPECT_EQ(drawn.blitXs.size(), 1u);
    EXPECT_EQ(drawn.blitXs.begin()->first, 0);
}

// A palette frame cannot blend the underline: its shade is scaled by the
// line's opacity instead. Other frames blend it at the opacity byte.
TEST_F(CreditsTest, AFadingUnderlineIsShadedOnPaletteFramesAndBlendedElsewhere)
{
    struct CPaletteRecordingFrame : CRecordingFrame
    {
        int32_t GetBitsPerPixel() const override { return 8; }
    };
    CJCreditsControl* control = Control("_Cast\r\n");
    // The heading at 364, its bottom at 376, inside the bottom eighth.
    m_pTree->AdvanceClock(1000);
    const float opacity = 1.0f - (376 - kRollHeight * 0.875f) / (kRollHeight * 0.125f);
    GetBlitTransparentMask().SetOpacity(opacity);
    const int32_t opacityByte = GetBlitTransparentMask().GetOpacityByte();
    GetBlitTransparentMask().SetOpacity(1.0f);

    CPaletteRecordingFrame palette;
    control->DrawRoll(palette);
    CRecordingFrame plain;
    control->DrawRoll(plain);
    auto underline = [](const CRecordingFrame& frame) {
        for (const CRecordingFrame::Call& call : frame.calls)
        {
            if (call.kind == CRecordingFrame::FILL)
                return call;
        }
        return CRecordingFrame::Call{};
    };
    const CRecordingFrame::Call shaded = underline(palette);
    EXPECT_EQ(shaded.fillColour.m_Red, static_cast<uint8_t>(std::lround(opacity * 156)));
    EXPECT_EQ(shaded.alpha, 255);
    const CRecordingFrame::Call blended = underline(plain);
    EXPECT_EQ(blended.fillColour.m_Red, 156);
    EXPECT_EQ(blended.alpha, opacityByte);
    EXPECT_LT(opacityByte, 255);
}

TEST_F(CreditsTest, OnceTheLastLineLeavesTheTopTheFirstReturnsAtTheBottom)
{
    CJCreditsControl* control = Control("One\r\nTwo\r\n");
    // "Two" ends at -1 after (396 + 14 + 1) / 20 s beyond the start.
    m_pTree->AdvanceClock(20550);
    EXPECT_TRUE(DrawNow(*control).blitXs.empty());
    const Drawn drawn = DrawNow(*control);
    ASSERT_EQ(drawn.blitXs.size(), 1u);
    EXPECT_EQ(drawn.blitXs.begin()->first, kRollHeight - 12);
}

TEST_F(CreditsTest, TheWindowHoldsTheFramedRollAndDoneBelowIt)
{
    GetToolkitState().m_FocusOutline = true;
    m_Folder.WriteFile("Data/Credits.txt", Fixture("credits/grammar.txt"));
    auto* window = new CCreditsWindow(&m_pTree->Root(), "Credits.txt");
    m_pTree->Root().AddChildFront(window, 6);
    EXPECT_STREQ(window->GetText().GetText(), "Credits");
    EXPECT_FALSE(GetToolkitState().m_FocusOutline);
    CJButton* done = window->GetDoneButton();
    EXPECT_STREQ(done->GetText().GetText(), " DONE ");
    // 8 dialog units (a fifth of the font's height each) below the roll,
    // centred.
    EXPECT_EQ(done->GetRect().top, window->GetRoll()->GetRect().bottom + 8 * (12 / 5));
    EXPECT_NEAR((done->GetRect().left + done->GetRect().right) / 2, window->GetWidth() / 2, 1);
    EXPECT_EQ(window->GetFrontChild(), done);
    EXPECT_EQ(window->GetRoll()->GetLines().size(), 7u);
    EXPECT_TRUE(m_pTree->Type(KEY_ESCAPE));
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr);
    // " DONE " is the default button as well.
    m_pTree->Root().AddChildFront(new CCreditsWindow(&m_pTree->Root(), "Credits.txt"), 6);
    EXPECT_TRUE(m_pTree->Type(KEY_ENTER));
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr);
}

// A missing or empty file gives an empty roll, which draws nothing; " DONE "
// still closes.
TEST_F(CreditsTest, AMissingOrEmptyFileGivesAnEmptyRoll)
{
    for (bool present : {false, true})
    {
        if (present)
            m_Folder.WriteFile("Data/Credits.txt", "// only a comment\r\n");
        auto* window = new CCreditsWindow(&m_pTree->Root(), "Credits.txt");
        m_pTree->Root().AddChildFront(window, 6);
        EXPECT_TRUE(window->GetRoll()->GetLines().empty()) << present;
        m_pTree->AdvanceClock(5000);
        EXPECT_TRUE(DrawNow(*window->GetRoll()).blitXs.empty()) << present;
        {
            CDeferredDestroyScope scope;
            window->GetDoneButton()->Click();
        }
        EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr) << present;
    }
}

} // namespace

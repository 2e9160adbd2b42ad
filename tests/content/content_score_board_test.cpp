#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/input/typed_word_triggers.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/general_objects.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/typed_words.h"
#include "game/frontend/score_board/advertisement_rotator.h"
#include "game/frontend/score_board/flashing_number.h"
#include "game/frontend/score_board/score_board_look.h"
#include "game/frontend/score_board/ui_layout.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/records/game_stats.h"
#include "game/records/stats.h"
#include "tests/content/started_controller_fixture.h"
#include "tests/support/score_board_text.h"

namespace {

// The started controller, its score board drawn into a recording frame in
// block fonts that the generated "UI Layout" is pointed at, so the texts
// can be read back glyph by glyph.
class ScoreBoardControllerTest : public StartedControllerTest
{
protected:
    CGameController& StartWithBlockFonts()
    {
        CGameController& controller = Start();
        CFontLibrary& fonts = GetFontLibrary();
        CScoreBoardLayout& layout = EditableLayout().m_ScoreBoardLayout;
        layout.m_NumbersFont = fonts.AddItemWithObject(m_pNumbers = new CScoreBoardTestFont, "Block Numbers");
        layout.m_LabelFont = fonts.AddItemWithObject(m_pLabels = new CScoreBoardTestFont, "Block Labels");
        layout.m_HighlightedNumbersFont =
            fonts.AddItemWithObject(m_pHighlighted = new CScoreBoardTestFont, "Block Highlighted");
        layout.m_LevelNameFont = fonts.AddItemWithObject(m_pLevelName = new CScoreBoardTestFont, "Block Level Name");
        m_Frame.bounds = CRect{0, 0, 800, 600};
        return controller;
    }

    // The generated "UI Layout", which the controller reads its layout from.
    static CUILayout& EditableLayout()
    {
        CResourceLibrary<CObject>& objects = GetGeneralObjectList();
        const int32_t index = objects.Find("UI Layout", -1);
        EXPECT_GE(index, 0);
        return *static_cast<CUILayout*>(objects.GetItemObject(static_cast<uint32_t>(index)));
    }

    std::vector<CDrawnText> Texts() const
    {
        return ReadDrawnTexts(m_Frame, {m_pNumbers, m_pLabels, m_pHighlighted, m_pLevelName});
    }

    std::string TextEndingAt(const CFont* font, int32_t x, int32_t y) const
    {
        for (const CDrawnText& text : Texts())
        {
            if (text.font == font && text.right == x && text.y == y)
                return text.text;
        }
        return "<none>";
    }

    // Index of the first call that blits a glyph of the font; calls.size()
    // when there is none.
    size_t FirstGlyphOf(const CFont* font) const
    {
        for (size_t i = 0; i < m_Frame.calls.size(); i++)
        {
            for (uint32_t c = 32; c <= 126; c++)
            {
                if (m_Frame.calls[i].kind == CRecordingFrame::BLIT &&
                    m_Frame.calls[i].source ==
                        static_cast<const CFrameInterface*>(const_cast<CFont*>(font)->GetDrawableGlyph(c)))
                    return i;
            }
        }
        return m_Frame.calls.size();
    }

    CScoreBoardTestFont* m_pNumbers = nullptr;
    CScoreBoardTestFont* m_pLabels = nullptr;
    CScoreBoardTestFont* m_pHighlighted = nullptr;
    CScoreBoardTestFont* m_pLevelName = nullptr;
    CRecordingFrame m_Frame;
};

} // namespace

// The generated layout's references name the fonts and the effect made for
// the board, and the controller draws from that very item.
TEST_F(ScoreBoardControllerTest, TheGeneratedLayoutNamesTheBoardsFontsAndEffect)
{
    Start();
    CUILayout& generated = EditableLayout();
    EXPECT_EQ(&GetScoreBoardLayout(), &generated.m_ScoreBoardLayout);
    const CScoreBoardLook look = ResolveScoreBoardLook(GetScoreBoardLayout());
    CFontLibrary& fonts = GetFontLibrary();
    ASSERT_NE(fonts.FindFont("OCR Monospaced Numbers"), nullptr);
    EXPECT_EQ(look.numbers, fonts.FindFont("OCR Monospaced Numbers"));
    EXPECT_EQ(look.labels, fonts.FindFont("Small Blue"));
    EXPECT_EQ(look.highlighted, fonts.FindFont("Highlighted Numbers"));
    EXPECT_EQ(look.levelName, fonts.FindFont("Tessivue"));
    EXPECT_NE(look.highlighted, look.numbers);
    CSequenceList& sequences = GetSequenceList();
    const int32_t effect = sequences.Find("Number Changed", -1);
    ASSERT_GT(effect, 0);
    EXPECT_EQ(look.effect, sequences.GetItemObject(static_cast<uint32_t>(effect)));
    ASSERT_NE(look.effect, nullptr);
    EXPECT_EQ(look.effect->GetFrameCount(), 6u);
    EXPECT_EQ(look.effect->GetFramesPerSecond(), 30.0f);
    EXPECT_EQ(look.flashDuration, 2.5f);
    EXPECT_EQ(look.effectOffset.x, -15);
    EXPECT_EQ(look.effectOffset.y, 8);
    EXPECT_EQ(GetAdvertisementLayout().m_Position.x, 649);
    EXPECT_EQ(GetAdvertisementLayout().m_Position.y, 16);
    EXPECT_EQ(GetTessivueLayout().m_Position.x, 648);
    EXPECT_EQ(GetTessivueLayout().m_Position.y, 418);
}

// The still part: the advertisement at its box, the panel over it through
// its mask, then the five labels right-aligned in the label font.
TEST_F(ScoreBoardControllerTest, TheFrameIsTheAdvertisementThenThePanelThenTheLabels)
{
    CGameController& controller = StartWithBlockFonts();
    CAdvertisementRotator* rotator = controller.GetAdvertisementRotator();
    ASSERT_NE(rotator, nullptr);
    ASSERT_EQ(rotator->GetPictureCount(), 2u);
    ASSERT_EQ(rotator->GetFade(), 0.0f);
    CStandAloneFrameList& frames = GetFrameList();
    const int32_t panelIndex = frames.Find("Score Board Frame", -1);
    ASSERT_GE(panelIndex, 0);
    const CFrame* panel = frames.GetItemObject(static_cast<uint32_t>(panelIndex));

    controller.DrawScoreBoardFrame(m_Frame);
    ASSERT_GE(m_Frame.calls.size(), 3u);
    const CRecordingFrame::Call& picture = m_Frame.calls[0];
    EXPECT_EQ(picture.kind, CRecordingFrame::BLIT);
    EXPECT_EQ(picture.source, rotator->GetPicture(0));
    EXPECT_EQ(picture.x0, 649.0f);
    EXPECT_EQ(picture.y0, 16.0f);
    EXPECT_EQ(picture.x1, 144.0f);
    EXPECT_EQ(picture.y1, 146.0f);
    EXPECT_EQ(picture.blitType, &GetBlitNormal());
    const CRecordingFrame::Call& frame = m_Frame.calls[1];
    EXPECT_EQ(frame.kind, CRecordingFrame::BLIT);
    EXPECT_EQ(frame.source, panel);
    EXPECT_EQ(frame.x0, 0.0f);
    EXPECT_EQ(frame.y0, 0.0f);
    EXPECT_EQ(frame.blitType, &GetBlitTransparentMask());
    // Everything after the panel is a label glyph.
    EXPECT_EQ(FirstGlyphOf(m_pLabels), 2u);
    const std::vector<CDrawnText> texts = Texts();
    ASSERT_EQ(texts.size(), 5u);
    const struct
    {
        const char* text;
        int32_t y;
    } labels[] = {{"Time", 191}, {"Score", 230}, {"Speed", 270}, {"Quellorbs", 309}, {"Rings", 348}};
    for (size_t i = 0; i < texts.size(); i++)
    {
        EXPECT_EQ(texts[i].font, m_pLabels);
        EXPECT_EQ(texts[i].text, labels[i].text);
        EXPECT_EQ(texts[i].right, 780);
        EXPECT_EQ(texts[i].y, labels[i].y);
    }
}

// The values come from the game: the score (times the display factor, in
// 64 bits), the game's rings, the Quellorbs in reserve, the round's rings,
// the ball's speed and the round's time; the text box comes last, over them.
TEST_F(ScoreBoardControllerTest, TheValuesAreTheGamesAndTheTextBoxIsDrawnLast)
{
    CGameController& controller = StartWithBlockFonts();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    CPlayfield& playfield = *controller.GetPlayfield();
    CGameStats& game = GetStats().GetCurrentGame();
    game.m_CoinsCollected = 1234;
    playfield.m_BallsInReserve = 3;
    playfield.m_RingsThisRound = 4;
    playfield.m_LastSpeed = 285.0f;
    playfield.m_RoundTime = 125.5f;
    CFrame boxPicture;
    boxPicture.Create(10, 10, 16);
    controller.GetTessivueDisplay()->SetPicture(&boxPicture, 0.0f, false);

    struct Case
    {
        uint32_t score;
        int32_t factor;
        const char* shown;
    };
    for (const Case& c : {Case{1234567, 1, "1,234,567"}, Case{1234567, 57, "70,370,319"},
                          Case{4294967295u, 57, "244,813,135,815"}, Case{2147483648u, 1, "2,147,483,648"}})
    {
        m_Frame.calls.clear();
        ResetFlashingNumbers();
        game.m_PointsScored = c.score;
        CGameController::SetPointsDisplayFactor(c.factor);
        controller.DrawScoreBoardValues(m_Frame);
        EXPECT_EQ(TextEndingAt(m_pNumbers, 780, 240), c.shown) << c.score << " x " << c.factor;
        EXPECT_EQ(TextEndingAt(m_pNumbers, 780, 358), "1,234");
        EXPECT_EQ(TextEndingAt(m_pNumbers, 780, 319), "3");
        EXPECT_EQ(TextEndingAt(m_pNumbers, 680, 358), "4/5");
        EXPECT_EQ(TextEndingAt(m_pNumbers, 780, 280), "69");
        EXPECT_EQ(TextEndingAt(m_pNumbers, 780, 201), "2:05:50");
        // The banner first, the text box's picture last.
        EXPECT_LT(FirstGlyphOf(m_pLevelName), FirstGlyphOf(m_pNumbers));
        ASSERT_FALSE(m_Frame.calls.empty());
        const CRecordingFrame::Call& last = m_Frame.calls.back();
        EXPECT_EQ(last.source, &boxPicture);
        // Centred on the text box's 143 x 166 box at (648, 418).
        EXPECT_EQ(last.x0, 648.0f + 71 - 5);
        EXPECT_EQ(last.y0, 418.0f + 83 - 5);
    }
    CGameController::SetPointsDisplayFactor(1);
}

// Each playfield hook starts the flash of its own number and no other.
TEST_F(ScoreBoardControllerTest, EachHookStartsItsOwnNumbersFlash)
{
    Start();
    CPlayfieldHooks& hooks = GetPlayfieldHooks();
    const struct
    {
        void (*CPlayfieldHooks::*hook)();
        EFlashingNumber flashes;
        const char* name;
    } cases[] = {
        {&CPlayfieldHooks::RestartBallCountIndication, EFlashingNumber::kQuellorbs, "RestartBallCountIndication"},
        {&CPlayfieldHooks::FlashReserveCounter, EFlashingNumber::kQuellorbs, "FlashReserveCounter"},
        {&CPlayfieldHooks::FlashRingCounter, EFlashingNumber::kRingsOfGame, "FlashRingCounter"},
        {&CPlayfieldHooks::FlashRoundRingCount, EFlashingNumber::kRingsOfRound, "FlashRoundRingCount"},
        {&CPlayfieldHooks::FlashSpeedNumber, EFlashingNumber::kBallSpeed, "FlashSpeedNumber"},
    };
    for (const auto& c : cases)
    {
        ResetFlashingNumbers();
        (hooks.*c.hook)();
        for (EFlashingNumber record : {EFlashingNumber::kRingsOfGame, EFlashingNumber::kQuellorbs,
                                       EFlashingNumber::kRingsOfRound, EFlashingNumber::kBallSpeed})
        {
            EXPECT_EQ(GetFlashingNumber(record).GetCounter(), record == c.flashes ? 0 : -1)
                << c.name << " record " << static_cast<int>(record);
        }
    }
}

// The round's banner is its text twice over, as wide as the level-name font
// makes the text once; it moves a pixel on every playing step, and stands
// still behind the menu.
TEST_F(ScoreBoardControllerTest, TheBannerIsTheRoundsTextTwiceScrolledByPlayingSteps)
{
    CGameController& controller = StartWithBlockFonts();
    ASSERT_TRUE(controller.StartNewGame(1, 2));
    CPlayfield& playfield = *controller.GetPlayfield();
    CBrickLayout* round = playfield.GetCurrentRound();
    ASSERT_NE(round, nullptr);
    round->m_DisplayName.m_Shown = "Gate";
    GetPlayfieldHooks().SetRoundBanner();
    EXPECT_STREQ(controller.GetRoundBanner().GetText(), "Round 3: Gate   Round 3: Gate   ");
    EXPECT_EQ(controller.GetRoundBannerWidth(), 16 * CScoreBoardTestFont::kCharWidth);
    EXPECT_EQ(controller.GetRoundBannerScroll(), -99);

    m_Frame.calls.clear();
    controller.DrawScoreBoardValues(m_Frame);
    std::vector<CDrawnText> banner;
    for (const CDrawnText& text : Texts())
    {
        if (text.font == m_pLevelName)
            banner.push_back(text);
    }
    ASSERT_FALSE(banner.empty());
    EXPECT_EQ(banner[0].left, 763);
    EXPECT_EQ(banner[0].y, 380);
    EXPECT_EQ(banner[0].text.substr(0, 2), "Ro");

    for (int32_t step = 0; step < 5; step++)
        controller.Update(1.0f / 60.0f);
    ASSERT_TRUE(controller.IsPlaying());
    EXPECT_EQ(controller.GetRoundBannerScroll(), -94);

    round->m_DisplayName.m_Shown = "";
    GetPlayfieldHooks().SetRoundBanner();
    EXPECT_STREQ(controller.GetRoundBanner().GetText(), "Round 3: Round with no name   Round 3: Round with no name   ");
    EXPECT_EQ(controller.GetRoundBannerScroll(), -99);

    controller.GoToMainMenu();
    for (int32_t step = 0; step < 5; step++)
        controller.Update(1.0f / 60.0f);
    EXPECT_EQ(controller.GetRoundBannerScroll(), -99);
}

// Typing "zorbek" turns the advertisement box to its next picture at once.
TEST_F(ScoreBoardControllerTest, TypingZorbekTurnsTheAdvertisementAtOnce)
{
    CGameController& controller = Start();
    CAdvertisementRotator* rotator = controller.GetAdvertisementRotator();
    ASSERT_NE(rotator, nullptr);
    ASSERT_EQ(rotator->GetPictureCount(), 2u);
    ASSERT_EQ(rotator->GetCurrentIndex(), 0);
    for (const char c : std::string("zorbe"))
        CTypedWordTriggers::Match(&GetTypedWordTriggers(), c);
    EXPECT_EQ(rotator->GetCurrentIndex(), 0);
    CTypedWordTriggers::Match(&GetTypedWordTriggers(), 'k');
    EXPECT_EQ(rotator->GetCurrentIndex(), 1);
    EXPECT_EQ(rotator->GetPreviousIndex(), 0);
    EXPECT_EQ(rotator->GetFade(), 1.0f);
    EXPECT_EQ(rotator->GetCountdown(), CAdvertisementRotator::kShowSeconds);
}

namespace {

// Replaces a text in a file of the program folder while it lives.
class ScopedFileEdit
{
public:
    ScopedFileEdit(const std::string& path, const std::string& from, const std::string& to)
        : m_Path(path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        m_Original = bytes.str();
        std::string edited = m_Original;
        const size_t at = edited.find(from);
        found = at != std::string::npos;
        if (found)
            edited.replace(at, from.size(), to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
    }

    ~ScopedFileEdit() { std::ofstream(m_Path, std::ios::binary | std::ios::trunc) << m_Original; }

    bool found = false;

private:
    std::string m_Path;
    std::string m_Original;
};

} // namespace

// The text box takes its box from the layout's "Tessivue" part.
TEST_F(ScoreBoardControllerTest, TheTextBoxTakesItsBoxFromTheLayout)
{
    ScopedFileEdit edit(s_pFolder->Path() + "Data/Resources/UI Layout.Object.txt",
                        "Tessivue=CTessivueLayout\r\n\t{\r\n\t\tPosition=648,418\r\n\t\tSize=143,166",
                        "Tessivue=CTessivueLayout\r\n\t{\r\n\t\tPosition=600,400\r\n\t\tSize=100,120");
    ASSERT_TRUE(edit.found);
    CGameController& controller = Start();
    EXPECT_EQ(GetTessivueLayout().m_Position.x, 600);
    CFrame picture;
    picture.Create(10, 10, 16);
    controller.GetTessivueDisplay()->SetPicture(&picture, 0.0f, false);
    m_Frame.bounds = CRect{0, 0, 800, 600};
    controller.GetTessivueDisplay()->Draw(m_Frame);
    ASSERT_EQ(m_Frame.calls.size(), 1u);
    // Centred on (600, 400) 100 x 120.
    EXPECT_EQ(m_Frame.calls[0].x0, 600.0f + 50 - 5);
    EXPECT_EQ(m_Frame.calls[0].y0, 400.0f + 60 - 5);
}

// A font reference of none (or one past the list) draws with the first item
// of "Fonts"; an effect of none draws no effect.
TEST_F(ScoreBoardControllerTest, ReferencesOfNoneFallBackToTheFirstFontAndNoEffect)
{
    Start();
    CFontLibrary& fonts = GetFontLibrary();
    ASSERT_GT(fonts.GetCount(), 1u);
    CFont* first = fonts.GetFont(0);
    ASSERT_NE(first, nullptr);
    CScoreBoardLayout layout;
    for (const int32_t reference : {-1, 0, static_cast<int32_t>(fonts.GetCount())})
    {
        layout.m_NumbersFont = reference;
        layout.m_LabelFont = reference;
        layout.m_HighlightedNumbersFont = reference;
        layout.m_LevelNameFont = reference;
        const CScoreBoardLook look = ResolveScoreBoardLook(layout);
        EXPECT_EQ(look.numbers, first) << reference;
        EXPECT_EQ(look.labels, first) << reference;
        EXPECT_EQ(look.highlighted, first) << reference;
        EXPECT_EQ(look.levelName, first) << reference;
    }
    // The effect's none is item 0 of its list; one past the list is none too.
    for (const int32_t reference : {-1, 0, static_cast<int32_t>(GetSequenceList().GetCount())})
    {
        layout.m_NumberChangedEffect = reference;
        EXPECT_EQ(ResolveScoreBoardLook(layout).effect, nullptr) << reference;
    }
    // A reference that names an item keeps it.
    layout.m_NumbersFont = 1;
    layout.m_NumberChangedEffect = 1;
    EXPECT_EQ(ResolveScoreBoardLook(layout).numbers, fonts.GetFont(1));
    EXPECT_EQ(ResolveScoreBoardLook(layout).effect, GetSequenceList().GetItemObject(1));
}

namespace {

// The distinct pixel values of a rectangle of the frame.
std::vector<uint32_t> ValuesIn(const CFrame& frame, const CRect& rect)
{
    std::vector<uint32_t> values;
    for (int32_t y = rect.top; y < rect.bottom; y++)
    {
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            const uint32_t value = frame.GetPixelValue(x, y);
            if (std::find(values.begin(), values.end(), value) == values.end())
                values.push_back(value);
        }
    }
    return values;
}

} // namespace

// The generated panel leaves the advertisement box clear (the transparent
// value 0, so the picture beneath shows) and lays one plain well under each
// of the layout's default boxes: the figures, the banner and the text box.
TEST_F(ScoreBoardControllerTest, ThePanelLeavesTheAdvertisementClearAndWellsUnderTheBoxes)
{
    Start();
    CStandAloneFrameList& frames = GetFrameList();
    const int32_t index = frames.Find("Score Board Frame", -1);
    ASSERT_GE(index, 0);
    const CFrame* panel = frames.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetWidth(), 800);
    ASSERT_EQ(panel->GetHeight(), 600);
    EXPECT_EQ(ValuesIn(*panel, CRect{649, 16, 793, 162}), std::vector<uint32_t>{0u});
    const std::vector<uint32_t> figures = ValuesIn(*panel, CRect{647, 184, 790, 372});
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_NE(figures[0], 0u);
    EXPECT_EQ(ValuesIn(*panel, CRect{661, 360, 780, 420}), figures);
    EXPECT_EQ(ValuesIn(*panel, CRect{648, 418, 791, 584}), figures);
    // The rim round the box is drawn.
    EXPECT_NE(panel->GetPixelValue(700, 10), 0u);
    EXPECT_NE(panel->GetPixelValue(700, 170), 0u);
}

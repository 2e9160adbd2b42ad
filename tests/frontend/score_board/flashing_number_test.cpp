/*
 * Drives a flashing number of the score board draw by draw and checks what each draw shows. A draw
 * also moves the number on, so no clock is needed: 60 draws stand for a second. Start sets the
 * counter to 0, the effect plays beside the plain font, then two fonts alternate until the
 * duration is over and the counter returns to -1. Fonts, effect and duration come from the look
 * passed to each draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/frontend/score_board/flashing_number.h"
#include "game/frontend/score_board/score_board_look.h"
#include "tests/support/score_board_text.h"
#include "tests/support/sequence_fixtures.h"

namespace {

class FlashingNumberTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Effect.reset(ReadTestSequence({"Frames Per Second=30"}));
        // Six frames at 30 a second last 0.2 s, which is 12 draws.
        for (int32_t i = 0; i < 6; i++)
            m_Effect->AddFrame(MakeTestFrame(8, 8), false, false);
        m_Look.numbers = &m_Numbers;
        m_Look.highlighted = &m_Highlighted;
        m_Look.effect = m_Effect.get();
        m_Look.flashDuration = 2.5f;
    }

    // What one draw showed: the effect frame (-1 none) and the number's font.
    struct Shown
    {
        int32_t effectFrame;
        const CFont* font;
    };

    // Draws once, which also advances the number, and finds out what appeared. An effect frame is
    // recognised by its address among the recorded sources, so -1 remains when none was blitted.
    Shown DrawOnce(FlashingNumber& number)
    {
        CRecordingFrame frame;
        number.Draw(frame, CPoint{780, 358}, CString("12"), m_Look);
        Shown shown{-1, nullptr};
        for (const CRecordingFrame::Call& call : frame.calls)
        {
            for (uint32_t i = 0; i < m_Effect->GetFrameCount(); i++)
            {
                if (call.source == static_cast<const CFrameInterface*>(m_Effect->GetFrame(i)))
                {
                    shown.effectFrame = static_cast<int32_t>(i);
                    EXPECT_EQ(call.x0, 780 - 15);
                    EXPECT_EQ(call.y0, 358 + 8);
                }
            }
        }
        const std::vector<CDrawnText> texts = ReadDrawnTexts(frame, {&m_Numbers, &m_Highlighted});
        EXPECT_EQ(texts.size(), 1u);
        if (!texts.empty())
        {
            shown.font = texts[0].font;
            EXPECT_EQ(texts[0].right, 780);
        }
        return shown;
    }

    CScoreBoardTestFont m_Numbers;
    CScoreBoardTestFont m_Highlighted;
    std::unique_ptr<CSequence> m_Effect;
    CScoreBoardLook m_Look;
};

} // namespace

TEST_F(FlashingNumberTest, EffectPlaysThenTheFontsAlternateUntilTheDurationEnds)
{
    FlashingNumber number;
    EXPECT_EQ(DrawOnce(number).font, &m_Numbers);
    number.Start();
    // Two draws a frame of the effect at 30 frames a second.
    for (int32_t draw = 0; draw < 12; draw++)
    {
        const Shown shown = DrawOnce(number);
        EXPECT_EQ(shown.effectFrame, draw / 2) << draw;
        EXPECT_EQ(shown.font, &m_Numbers) << draw;
    }
    // Then the font follows bit 16 of the counter, until 150 frames passed.
    for (int32_t draw = 12; draw < 151; draw++)
    {
        const Shown shown = DrawOnce(number);
        EXPECT_EQ(shown.effectFrame, -1) << draw;
        // Bit 16 is clear for draws 12 to 15, set for 16 to 31 and clear again for 32 to 47. Draw
        // 150 still shows the highlighted font, as 150 = 128 + 16 + 4 + 2, and is the one that
        // ends the flash.
        EXPECT_EQ(shown.font, (draw & 16) != 0 ? &m_Highlighted : &m_Numbers) << draw;
    }
    EXPECT_EQ(number.GetCounter(), -1);
    EXPECT_EQ(DrawOnce(number).font, &m_Numbers);
}

TEST_F(FlashingNumberTest, ASecondStartDuringTheEffectReplaysItWhenItEnds)
{
    FlashingNumber number;
    number.Start();
    // Five draws show frames 0, 0, 1, 1 and 2, so the running effect still owes the second draw of
    // frame 2.
    for (int32_t draw = 0; draw < 5; draw++)
        DrawOnce(number);
    // The counter goes back to 0 at once, but the effect is not cut short; the restart waits as a
    // flag.
    number.Start();
    EXPECT_TRUE(number.IsRestartPending());
    EXPECT_EQ(number.GetCounter(), 0);
    std::vector<int32_t> frames;
    for (int32_t draw = 0; draw < 20; draw++)
        frames.push_back(DrawOnce(number).effectFrame);
    // The running effect finishes (frames 2 to 5), a draw ends it, then it
    // plays again from frame 0.
    const std::vector<int32_t> expected = {2, 3, 3, 4, 4, 5, 5, -1, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    EXPECT_EQ(frames, expected);
}

TEST_F(FlashingNumberTest, WithoutAnEffectOnlyTheFontsFlash)
{
    m_Look.effect = nullptr;
    FlashingNumber number;
    number.Start();
    // The font still follows bit 16 from the first draw, so 40 draws cover plain, highlighted and
    // plain again.
    for (int32_t draw = 0; draw < 40; draw++)
    {
        const Shown shown = DrawOnce(number);
        EXPECT_EQ(shown.effectFrame, -1);
        EXPECT_EQ(shown.font, (draw & 16) != 0 ? &m_Highlighted : &m_Numbers) << draw;
    }
}

TEST_F(FlashingNumberTest, DataThatMakesNoSenseGivesNoFlashOrEndsTheEffect)
{
    // A duration that is negative or not a number: no flash at all.
    for (float duration : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        m_Look.flashDuration = duration;
        FlashingNumber number;
        number.Start();
        const Shown shown = DrawOnce(number);
        EXPECT_EQ(shown.effectFrame, -1) << duration;
        EXPECT_EQ(shown.font, &m_Numbers) << duration;
        EXPECT_EQ(number.GetCounter(), -1) << duration;
    }
    // A rate that is not a finite number ends the effect at once; the
    // fonts flash.
    m_Look.flashDuration = 2.5f;
    for (float rate : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()})
    {
        m_Effect->SetFramesPerSecond(rate);
        FlashingNumber number;
        number.Start();
        EXPECT_EQ(DrawOnce(number).effectFrame, -1) << rate;
        // A NaN would fail this comparison, so the position must not have taken over a NaN rate.
        // The counter at 1 shows that the flash itself went on.
        EXPECT_LT(number.GetEffectPosition(), 0.0f) << rate;
        EXPECT_EQ(number.GetCounter(), 1) << rate;
    }
}

TEST(FlashingNumbers, EachRecordStartsOnItsOwn)
{
    // The records are shared by the whole process, so they are reset before and after; a flash
    // left running could change what later tests draw.
    ResetFlashingNumbers();
    GetFlashingNumber(EFlashingNumber::kBallSpeed).Start();
    EXPECT_EQ(GetFlashingNumber(EFlashingNumber::kBallSpeed).GetCounter(), 0);
    for (EFlashingNumber other : {EFlashingNumber::kRingsOfGame, EFlashingNumber::kQuellorbs,
                                  EFlashingNumber::kRingsOfRound})
        EXPECT_EQ(GetFlashingNumber(other).GetCounter(), -1);
    ResetFlashingNumbers();
}

/*
 * Runs the flash of a changed score-board number and keeps its state between frames. Start arms a
 * frame counter and the effect; each Draw then moves both on by one frame, and the font swapping
 * is held back until the effect is over. Draw calls are the only clock here, so a record has to be
 * drawn once per frame for its timing to hold.
 */
#include "game/frontend/score_board/flashing_number.h"

#include <cmath>

#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/frontend/score_board/score_board_look.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;
constexpr float kOneSixtieth = 0.016666668f;
// Bit 4 of the counter: the fonts swap every 16 frames.
constexpr int32_t kHighlightBit = 16;

// The flash length in frames; -1 when the duration is negative or not a
// number of frames at all (no flash then).
int32_t FlashFrames(float seconds)
{
    const float frames = std::round(seconds * kFramesPerSecond);
    if (!std::isfinite(frames) || frames < 0.0f)
        return -1;
    // 2147483520 is the largest float below 2^31, so the cast stays in range and the counter can
    // go one past the duration without overflow. A duration of 2.5 seconds gives 150.
    return frames >= 2147483520.0f ? 2147483520 : static_cast<int32_t>(frames);
}

FlashingNumber s_Numbers[4];

} // namespace

void FlashingNumber::Start()
{
    m_Counter = 0;
    if (m_EffectPosition < 0.0f)
        m_EffectPosition = 0.0f;
    else
        m_RestartEffect = true;
}

void FlashingNumber::Draw(CFrameInterface& target, const CPoint& position, const CString& text,
                          const CScoreBoardLook& look)
{
    const int32_t duration = FlashFrames(look.flashDuration);
    if (duration < 0)
        *this = FlashingNumber{};
    // A restart asked for during the effect is taken up here, once the effect has ended and while
    // the flash still runs.
    if (m_Counter != -1 && m_EffectPosition < 0.0f && m_RestartEffect)
    {
        m_RestartEffect = false;
        m_EffectPosition = 0.0f;
    }
    if (m_EffectPosition >= 0.0f)
        DrawEffect(target, position, look);
    // Read after DrawEffect, which may just have ended the effect. With no effect running, counts
    // 0 to 15 draw plain, 16 to 31 highlighted and 32 to 47 plain again.
    const bool highlighted = m_Counter != -1 && (m_Counter & kHighlightBit) != 0 && m_EffectPosition < 0.0f;
    CFont* font = highlighted ? look.highlighted : look.numbers;
    if (font != nullptr)
        font->DrawText(target, position.x, position.y, text, JUSTIFY_RIGHT);
    if (m_Counter != -1 && ++m_Counter > duration)
        m_Counter = -1;
}

void FlashingNumber::DrawInt(CFrameInterface& target, const CPoint& position, int32_t value,
                             const CScoreBoardLook& look)
{
    CString text;
    text.Format("%d", value);
    Draw(target, position, text, look);
}

void FlashingNumber::DrawEffect(CFrameInterface& target, const CPoint& position, const CScoreBoardLook& look)
{
    CSequence* effect = look.effect;
    const float rate = effect != nullptr ? effect->GetFramesPerSecond() : 0.0f;
    // Without an effect, or with a rate that never moves on sensibly, the
    // effect is over at once.
    if (effect == nullptr || !std::isfinite(rate))
    {
        m_EffectPosition = -1.0f;
        return;
    }
    const float frame = std::trunc(m_EffectPosition);
    if (frame >= static_cast<float>(effect->GetFrameCount()))
    {
        m_EffectPosition = -1.0f;
        return;
    }
    if (CFrame* picture = effect->GetFrame(static_cast<uint32_t>(frame)))
        target.BlitAt(picture, position.x + look.effectOffset.x, position.y + look.effectOffset.y,
                      effect->GetBlitType());
    // A sequence of 30 frames per second moves on by half a frame per draw, so each picture shows
    // for two draws.
    m_EffectPosition += rate * kOneSixtieth;
}

FlashingNumber& GetFlashingNumber(EFlashingNumber which)
{
    return s_Numbers[static_cast<int32_t>(which)];
}

void ResetFlashingNumbers()
{
    for (FlashingNumber& number : s_Numbers)
        number = FlashingNumber{};
}

#pragma once

#include <cstdint>

#include "engine/core/geometry/point.h"

class CFrameInterface;
class CString;
struct CScoreBoardLook;

// A score-board number that shows it changed: the look's effect plays once
// beside it, then the number alternates between the highlighted and the
// plain font every 16 frames until the flash duration has passed since the
// start.
class FlashingNumber
{
public:
    // The flash starts over; a running effect finishes first and then plays
    // again.
    void Start();
    // One frame of the number, right-aligned at the position.
    void Draw(CFrameInterface& target, const CPoint& position, const CString& text, const CScoreBoardLook& look);
    void DrawInt(CFrameInterface& target, const CPoint& position, int32_t value, const CScoreBoardLook& look);

    // -1 when not flashing, else the frames drawn since the start.
    int32_t GetCounter() const { return m_Counter; }
    // The effect's frame position; below 0 when no effect runs.
    float GetEffectPosition() const { return m_EffectPosition; }
    bool IsRestartPending() const { return m_RestartEffect; }

private:
    void DrawEffect(CFrameInterface& target, const CPoint& position, const CScoreBoardLook& look);

    int32_t m_Counter = -1;
    float m_EffectPosition = -1.0f;
    bool m_RestartEffect = false;
};

// The four numbers of the score board that flash.
enum class EFlashingNumber
{
    kRingsOfGame,
    kQuellorbs,
    kRingsOfRound,
    kBallSpeed,
};
FlashingNumber& GetFlashingNumber(EFlashingNumber which);
// Every record back to not flashing (a new controller).
void ResetFlashingNumbers();

#pragma once

#include <cstdint>

#include "engine/object/object.h"

// Where the loading animation is shown: the general object "Loading
// Feedback Display Options".
class CLoadingFeedbackDisplayOptions : public CObject
{
    VP_DECLARE_CLASS(CLoadingFeedbackDisplayOptions)
public:
    CLoadingFeedbackDisplayOptions();
    ~CLoadingFeedbackDisplayOptions() override;

    // An item of "Sequences"; -1 for none.
    int32_t m_SequenceToUse;
    int32_t m_XPosition;
    int32_t m_YPosition;
};

// The frame the animation clock points at: trunc(rate x now) modulo the
// frame count. No frames answers 0; a rate that is not finite counts as 0.
uint32_t GetLoadingClockFrame(float framesPerSecond, uint32_t nowMilliseconds, uint32_t frameCount);

// The loading animation, at most one screen update per 50 ms: each
// accepted call whose clock frame differs from the last drawn one draws the
// next frame of the sequence straight onto the screen and presents it, so a
// slow machine still shows every frame in turn.
void ShowLoadingFeedback();
// Forgets the last accepted time and frame (a new loading starts afresh).
void ResetLoadingFeedback();

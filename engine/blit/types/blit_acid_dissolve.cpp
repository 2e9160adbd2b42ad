/*
 * Draws a dissolving brick through a blit type with a single entry, whose routine passes the blit
 * on to Draw. Draw picks the mask and overlay frames for the current time and hands them to
 * DrawAcidComposite. Advance only moves the clock: the finished flag is set in FrameNow, hence
 * only by drawing, and nothing clears it.
 */
#include "engine/blit/types/blit_acid_dissolve.h"

#include "engine/blit/routines/acid_dissolve_composite.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"

namespace {

void AcidDissolveRle16AlphaTo16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                                const CRect& destinationRect, CBlitType* blitType)
{
    // The cast holds because only this class's constructor registers the routine.
    static_cast<CAcidDissolveBlitType*>(blitType)->Draw(source, sourceRect, destination, destinationRect);
}

} // namespace

CAcidDissolveBlitType::CAcidDissolveBlitType(int32_t maskSequence, int32_t overlaySequence, int32_t xOffset,
                                             int32_t yOffset)
    : m_MaskSequence(maskSequence)
    , m_OverlaySequence(overlaySequence)
    , m_XOffset(xOffset)
    , m_YOffset(yOffset)
    , m_Time(0.0f)
    , m_Finished(false)
{
    AddEntry(16, 4, 16, 0, AcidDissolveRle16AlphaTo16);
}

CSequence* CAcidDissolveBlitType::GetSequence(int32_t index)
{
    return GetSequenceList().GetItemObject(static_cast<uint32_t>(index));
}

CFrame* CAcidDissolveBlitType::FrameNow(int32_t sequenceIndex)
{
    CSequence* sequence = GetSequence(sequenceIndex);
    const uint32_t count = sequence ? sequence->GetFrameCount() : 0;
    if (count == 0)
    {
        m_Finished = true;
        return nullptr;
    }
    // Held in floating point before converting: a huge or NaN product
    // must not become an integer.
    const float position = sequence->GetEffectiveFps() * m_Time;
    // At 10 frames a second with 8 frames, 0.35 s gives 3.5 and frame 3, while 0.9 s gives 9 and
    // holds frame 7. The last frame thus gets its full time before the dissolve finishes. A
    // negative or NaN position fails the test and ends there too.
    uint32_t index = count - 1;
    if (position >= 0.0f && position < static_cast<float>(count))
        index = static_cast<uint32_t>(position);
    else
        m_Finished = true;
    return sequence->GetFrame(index);
}

void CAcidDissolveBlitType::Draw(CFrameInterface* brick, const CRect& sourceRect, CFrameInterface* destination,
                                 const CRect& destinationRect)
{
    // Both lookups run before the null test, so either sequence can finish the dissolve. If one
    // has no frame, the brick is not drawn either.
    CFrame* overlay = FrameNow(m_OverlaySequence);
    CFrame* mask = FrameNow(m_MaskSequence);
    if (overlay == nullptr || mask == nullptr)
        return;
    DrawAcidComposite(brick, sourceRect, destination, destinationRect, mask, overlay, m_XOffset, m_YOffset);
}

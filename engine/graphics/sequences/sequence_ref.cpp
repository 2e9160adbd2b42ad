/*
 * Keeps a fractional frame position for one sequence and draws the frame it falls in. Update moves
 * the position by elapsed time, while the step methods put it on whole frames. Draw and
 * SetCoordinate both turn it into an index through GetShownFrame, so a click edits the point of
 * the frame on screen.
 */
#include "engine/graphics/sequences/sequence_ref.h"

#include <cmath>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"

CSequenceRef::CSequenceRef(VirtualArray* list, int32_t itemIndex, CSequence* sequence)
    : CResourceRef(list, itemIndex)
    , m_Playing(true)
    , m_ShowHotSpot(false)
    , m_ShowCoordinates(false)
    , m_pSequence(sequence)
    , m_Position(0.0f)
{
}

CSequenceRef::CSequenceRef(CSequence* sequence)
    : CSequenceRef(nullptr, 0, sequence)
{
}

uint32_t CSequenceRef::GetShownFrame() const
{
    // Drops the fraction, so 2.9 shows frame 2. Negative and NaN positions, which SetPosition lets
    // in, give 0 instead of an undefined conversion.
    return m_Position > 0.0f ? static_cast<uint32_t>(m_Position) : 0;
}

void CSequenceRef::Draw(CFrameInterface* target, CPoint point)
{
    if (m_pSequence == nullptr)
        return;
    const uint32_t shown = GetShownFrame();
    CFrame* frame = m_pSequence->GetFrame(shown);
    // A missing frame is skipped, but the markers are still drawn.
    if (frame != nullptr)
        target->BlitAt(frame, point.x, point.y, m_pSequence->GetBlitType());
    if (m_ShowHotSpot)
        DrawPointMarker(target, point.x, point.y);
    if (m_ShowCoordinates)
    {
        const CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(m_pSequence);
        // The array can be shorter than the sequence, and GetCoordinate does not check its index.
        if (coordinates != nullptr && shown < coordinates->GetCount())
        {
            const CPoint& at = coordinates->GetCoordinate(shown);
            DrawPointMarker(target, point.x + at.x, point.y + at.y);
        }
    }
}

// The position wraps into the frames by fmod: a loop of subtractions never
// ends for a sequence without frames or a step that is not finite.
void CSequenceRef::Update(float seconds)
{
    if (!m_Playing || m_pSequence == nullptr)
        return;
    const uint32_t count = m_pSequence->GetFrameCount();
    const float advanced = m_Position + m_pSequence->GetEffectiveFps() * seconds;
    if (count == 0 || !std::isfinite(advanced))
        return;
    // With 8 frames, 7.5 advanced by 1 gives 8.5 and wraps to 0.5. The result of fmod keeps the
    // sign, so -0.5 stays negative and needs the count added, giving 7.5.
    float wrapped = std::fmod(advanced, static_cast<float>(count));
    if (wrapped < 0.0f)
        wrapped += static_cast<float>(count);
    m_Position = wrapped;
}

bool CSequenceRef::HandlePress(int32_t button, CPoint point)
{
    return SetCoordinate(button, point);
}

void CSequenceRef::GetBounds(CRect& bounds)
{
    if (m_pSequence == nullptr)
    {
        bounds = CRect{0, 0, 0, 0};
        return;
    }
    m_pSequence->GetBounds(bounds);
}

void CSequenceRef::StepBack()
{
    const uint32_t count = m_pSequence != nullptr ? m_pSequence->GetFrameCount() : 0;
    // From 3.7 this goes to 2. From 0.4 it reaches -1 and wraps to the last frame, or to 0 without
    // frames.
    m_Position = std::trunc(m_Position) - 1.0f;
    if (m_Position < 0.0f)
        m_Position = count != 0 ? static_cast<float>(count - 1) : 0.0f;
}

void CSequenceRef::StepForward()
{
    const uint32_t count = m_pSequence != nullptr ? m_pSequence->GetFrameCount() : 0;
    m_Position = std::trunc(m_Position) + 1.0f;
    // With 8 frames, 7.2 becomes 8 and wraps to 0; without frames the position also ends at 0.
    if (static_cast<float>(count) <= m_Position)
        m_Position = 0.0f;
}

bool CSequenceRef::SetCoordinate(int32_t button, CPoint point)
{
    if (!m_ShowCoordinates || m_Playing || button != 0 || m_pSequence == nullptr)
        return false;
    const uint32_t count = m_pSequence->GetFrameCount();
    // Negated so that NaN is refused as well; GetShownFrame would turn it into 0 and the click
    // would change frame 0.
    if (!(m_Position >= 0.0f && m_Position < static_cast<float>(count)))
        return false;
    CSequenceOfCoordinates* coordinates = GetSequenceCoordinates(m_pSequence);
    if (coordinates == nullptr)
        return false;
    // Must come before the write, which has no range check; the shown frame is below the count.
    coordinates->ExtendTo(count);
    // Stored as given, and Draw adds it to its drawing point, so callers pass it relative to that
    // point.
    coordinates->SetCoordinate(GetShownFrame(), point);
    return true;
}

void DrawPointMarker(CFrameInterface* target, int32_t x, int32_t y)
{
    const CColor white(255, 255, 255, 255);
    const CColor black(0, 0, 0, 255);
    target->SetPixel(x, y, white);
    // The eight neighbours without the centre, which keeps the white pixel visible.
    static const CPoint kRing[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const CPoint& step : kRing)
        target->SetPixel(x + step.x, y + step.y, black);
}

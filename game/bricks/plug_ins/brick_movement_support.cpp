/*
 * Shared arithmetic and helpers for plug-ins that move a brick. A position becomes a fraction
 * along a segment, seconds become a fraction per update, and an eased fraction can be turned back
 * into a point between two others. The rest builds the common script properties and draws the
 * editor's marks. Ask MayMoveByScript before GetBrickPosition or MoveBrickByScript, since neither
 * of them checks for null.
 */
#include "game/bricks/plug_ins/brick_movement_support.h"

#include <cmath>

#include "engine/blit/routines/antialiased_lines.h"
#include "engine/core/maths/maths_helpers.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/scalars/float_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_plug_in.h"
#include "game/bricks/scripts/script_position.h"
#include "game/playfield/sprites/game_sprite.h"

float ProjectOntoSegment(const Vector2& p1, const Vector2& p2, const Vector2& s, float* outAngle)
{
    const float dx = p2.x - p1.x;
    const float dy = p2.y - p1.y;
    const float angle = WrapAngle(std::atan2(dy, dx));
    if (outAngle != nullptr)
        *outAngle = angle;
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(angle, sine, cosine);
    // The dot product with the segment's direction. For p1 (0, 0), p2 (100, 0) and s (25, 40),
    // along is 25, length is 100 and the answer 0.25; the 40 pixels sideways do not count.
    const float along = (s.y - p1.y) * sine + (s.x - p1.x) * cosine;
    if (along < 0.0f)
        return 0.0f;
    const float length = dy * sine + dx * cosine;
    if (along > length)
        return 1.0f;
    // Keeps the division below away from a zero or tiny length. A point before the start or past
    // the far end has already been answered, even for a short segment.
    if (std::fabs(length) <= 1.0f)
        return 0.0f;
    return along / length;
}

float ProgressPerUpdate(float seconds)
{
    // The seconds must not be zero, which KeepMoveTimePositive can ensure beforehand. A move of 2
    // seconds gains half of kPlugInStep per update.
    return (1.0f / seconds) * CBrickBase::kPlugInStep;
}

float EaseProgress(float fraction, float easePercent)
{
    // Half the percentage goes to each end: 20 * 0.005 gives 0.1, a tenth of the move at the start
    // and a tenth at the finish.
    return EaseCurveSymmetric(fraction, easePercent * 0.005f);
}

Vector2 LerpPointRound(const Vector2& a, const Vector2& b, float fraction)
{
    return Vector2{LerpRound(a.x, b.x, fraction), LerpRound(a.y, b.y, fraction)};
}

void KeepMoveTimePositive(float& seconds)
{
    // The negated comparison also catches NaN, which a plain test for zero or less would let
    // through.
    if (!(seconds > 0.0f))
        seconds = 0.0001f;
}

Property* NewStopProperty(const char* unitText, CPropertyMember<float> member, bool withAtEnd)
{
    auto* stop = new FloatProperty("Stop", unitText, member, EDITOR_EDITABLE, STOP_NEVER, nullptr, 0.0f, 999999.0f,
                                   0.25f);
    // The named values, -1 and -2, lie below the 0 to 999999 range, so neither can be mistaken for
    // a count.
    if (withAtEnd)
        stop->AddNamedValue(STOP_AT_END, "At End");
    stop->AddNamedValue(STOP_NEVER, "Never");
    stop->SetOmitWhenDefault(true);
    return stop;
}

Property* NewEaseProperty(CPropertyMember<float> member, bool omitWhenDefault)
{
    auto* ease = new FloatProperty("Ease InOut", "%", member, EDITOR_EDITABLE, 20.0f, nullptr, 0.0f, 100.0f, 1.0f);
    ease->SetHelpText(
        "The Ease In/Out % defines what percent of the time the brick is accelerating and decelerating.  With the "
        "default value of 20%, the brick quickly accelerates for 10% of the time at the start of the path, moves at "
        "a constant speed 80% of the time, and decelerates the remaining 10% of the time at the end of the path.  A "
        "setting of 0% causes a jerky motion and the end points and a setting of 100% causes the brick to be always "
        "either accelerating or decelerating.");
    ease->SetOmitWhenDefault(omitWhenDefault);
    return ease;
}

// The slot owns its position. Passing the object it already holds would leave it pointing at
// deleted memory.
void ReplacePosition(CScriptPosition*& slot, CScriptPosition* position)
{
    if (slot != nullptr)
    {
        // Must come before the delete, so that the editor's history is told while the object still
        // exists.
        GetEditorHooks().ForgetObjectInPropertyHistory(slot);
        delete slot;
    }
    slot = position;
}

namespace {

uint8_t Scaled(float channel, float k)
{
    // The result fits a byte as long as the intensity is between 0 and 255, which keeps k from 0
    // to 1.
    return static_cast<uint8_t>(std::lround(channel * k));
}

} // namespace

OverlayColours GetOverlayColours(const EditorDrawContext& context)
{
    const float k = static_cast<float>(context.intensity) / 255.0f;
    return OverlayColours{CColor(Scaled(255, k), Scaled(100, k), Scaled(100, k), 255),
                          CColor(Scaled(100, k), Scaled(100, k), Scaled(255, k), 255),
                          CColor(Scaled(100, k), Scaled(255, k), Scaled(100, k), 255)};
}

void DrawOverlayDot(CFrameInterface& frame, const Vector2& point, const CColor& colour)
{
    DrawEllipse(frame, point, 2.0f, colour);
}

void DrawOverlayLine(CFrameInterface& frame, const Vector2& from, const Vector2& to, const CColor& colour)
{
    frame.DrawLineAA(from.x, from.y, to.x, to.y, colour);
}

Vector2 GetBrickPosition(const CBrickBase* brick)
{
    return brick->GetSprite()->m_Position;
}

void MoveBrickByScript(CBrickBase* brick, const Vector2& target)
{
    brick->MoveTo(target, false, false);
}

bool MayMoveByScript(const CBrickBase* brick)
{
    return brick != nullptr && brick->GetSprite() != nullptr && brick->CanBeMovedByPlugIns();
}

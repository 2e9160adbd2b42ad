/*
 * Swings a brick between two script positions by stepping a fraction from 0 at point 1 to 1 at
 * point 2 and back. Start chooses the first fraction and the offset from the line according to the
 * start type. Update advances the leg count and the fraction, lets TurnAtEnds reflect it at the
 * ends, then reads both points again and places the brick at the eased point plus the offset. An
 * elapsed count of -1 marks a run that ended at an end point.
 */
#include "game/bricks/plug_ins/brick_plug_in_move_between_points.h"

#include <cmath>

#include "engine/core/lists/named_value_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_movement_support.h"
#include "game/bricks/scripts/script_position.h"
#include "game/bricks/scripts/script_position_property.h"

VP_IMPLEMENT_CLASS(CBrickPlugInMoveBetweenPoints, CBrickPlugIn, 1.0f)

namespace {

CNamedValueList& GetStartTypeNames()
{
    static CNamedValueList names;
    if (names.GetCount() == 0)
    {
        names.Add("Start From Relative Position Along Line", CBrickPlugInMoveBetweenPoints::START_FROM_RELATIVE_POSITION);
        names.Add("Stay In Sync With Other Bricks On Same Line", CBrickPlugInMoveBetweenPoints::STAY_IN_SYNC);
        names.Add("Start From Point 1", CBrickPlugInMoveBetweenPoints::START_FROM_POINT_1);
    }
    return names;
}

} // namespace

void CBrickPlugInMoveBetweenPoints::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Move");
    classInfo->AddProperty(new ScriptPositionProperty("Point 1", VP_MEMBER(m_pPoint1), Vector2{0.0f, 0.0f}));
    classInfo->AddProperty(new ScriptPositionProperty("Point 2", VP_MEMBER(m_pPoint2), Vector2{100.0f, 0.0f}));
    classInfo->AddProperty(new FloatProperty("Time To Complete One Leg", "Seconds", VP_MEMBER(m_TimeToCompleteOneLeg),
                                             EDITOR_EDITABLE, 2.0f, nullptr, 0.0f, 0.0f, 0.1f));
    classInfo->GetLastProperty()->SetLegacyName("Time To Compleat One Leg");
    classInfo->AddProperty(NewStopProperty("After Leg", VP_MEMBER(m_Stop), true));
    classInfo->AddProperty(NewEaseProperty(VP_MEMBER(m_EaseInOut), true));
    auto* startType = new LibraryItemProperty("Start Type", VP_MEMBER(m_StartType), &GetStartTypeNames(),
                                              EDITOR_EDITABLE, "Start From Relative Position Along Line", nullptr,
                                              false);
    startType->SetOmitWhenDefault(true);
    classInfo->AddProperty(startType);
}

CBrickPlugInMoveBetweenPoints::CBrickPlugInMoveBetweenPoints()
    : m_pPoint1(nullptr)
    , m_pPoint2(nullptr)
    , m_TimeToCompleteOneLeg(2.0f)
    , m_Stop(STOP_NEVER)
    , m_EaseInOut(20.0f)
    , m_StartType(START_FROM_RELATIVE_POSITION)
    , m_ElapsedLegs(0.0f)
    , m_Fraction(0.0f)
    , m_Direction(1.0f)
    , m_Offset{-99999.0f, -99999.0f}
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInMoveBetweenPoints::~CBrickPlugInMoveBetweenPoints()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInMoveBetweenPoints::Start(CSprite*)
{
    // Set before the checks, so that a restart clears the earlier run, including its -1 mark, even
    // when the points or the sprite are absent.
    m_Fraction = 0.0f;
    m_Direction = 1.0f;
    m_ElapsedLegs = 0.0f;
    CBrickBase* owner = GetOwner();
    if (m_pPoint1 == nullptr || m_pPoint2 == nullptr || owner == nullptr || owner->GetSprite() == nullptr)
        return;
    const Vector2 p1 = m_pPoint1->GetPosition(owner);
    const Vector2 p2 = m_pPoint2->GetPosition(owner);
    const Vector2 brick = GetBrickPosition(owner);
    // Take points (0, 0) and (100, 0) and a brick at (30, 10). A relative start gives fraction 0.3
    // and offset (0, 10). Staying in sync keeps fraction 0 and offset (30, 10), so bricks started
    // together with the same leg time share one fraction. Starting from point 1 has no offset, so
    // the brick jumps onto the line.
    if (m_StartType == START_FROM_RELATIVE_POSITION)
        m_Fraction = ProjectOntoSegment(p1, p2, brick);
    // The offset is measured from the point at the chosen fraction, so the fraction must be
    // settled first.
    m_Offset = m_StartType == START_FROM_POINT_1 ? Vector2{0.0f, 0.0f}
                                                 : Vector2Subtract(brick, LerpPointRound(p1, p2, m_Fraction));
}

void CBrickPlugInMoveBetweenPoints::TurnAtEnds(PlugInStepRecord& record)
{
    const bool atEnd = m_Stop == STOP_AT_END;
    if (m_Fraction <= 0.0f)
    {
        if (atEnd)
        {
            // Ending here pins the fraction to exactly 0, so the brick comes to rest at the end of
            // its line and not a little beyond it.
            record.done = true;
            m_ElapsedLegs = -1.0f;
            m_Fraction = 0.0f;
        }
        else
        {
            // The overshoot is reflected into the next leg, so no time is lost in turning: -0.02
            // becomes 0.02.
            m_Fraction = std::fmod(-m_Fraction, 1.0f);
        }
        m_Direction = -m_Direction;
    }
    else if (m_Fraction >= 1.0f)
    {
        if (atEnd)
        {
            record.done = true;
            m_ElapsedLegs = -1.0f;
            m_Fraction = 1.0f;
        }
        else
        {
            // The same reflection at the far end: 1.02 becomes 1 - 0.02 = 0.98. Exactly 1 stays 1,
            // and the reversed direction leads away from it in the next step.
            m_Fraction = 1.0f - std::fmod(m_Fraction, 1.0f);
        }
        m_Direction = -m_Direction;
    }
}

void CBrickPlugInMoveBetweenPoints::Update(PlugInStepRecord& record)
{
    // A finished plug-in that is updated again reports done again and leaves the brick alone.
    if (m_ElapsedLegs == -1.0f || (m_Stop > 0.0f && m_ElapsedLegs >= m_Stop))
    {
        record.done = true;
        return;
    }
    CBrickBase* owner = GetOwner();
    // This comes before the leg count is raised, so time spent unable to move does not use up
    // legs.
    if (!MayMoveByScript(owner) || m_pPoint1 == nullptr || m_pPoint2 == nullptr)
        return;
    KeepMoveTimePositive(m_TimeToCompleteOneLeg);
    float advance = ProgressPerUpdate(m_TimeToCompleteOneLeg);
    m_ElapsedLegs += advance;
    if (m_Stop > 0.0f && m_ElapsedLegs >= m_Stop)
    {
        // The last step is cut short so that the legs run equal "Stop".
        record.done = true;
        // With a stop of 2, 1.95 legs elapsed and a step of 0.1, the count comes to 2.05 and the
        // step shrinks by 0.05 to 0.05.
        advance -= m_ElapsedLegs - m_Stop;
        // Stored as the exact stop value, so that the test at the top holds in the next update
        // without depending on rounding.
        m_ElapsedLegs = m_Stop;
    }
    m_Fraction += advance * m_Direction;
    TurnAtEnds(record);
    // Both points are read in each moving update, so the brick follows a line that shifts or
    // turns. The offset itself does not turn with the line.
    const Vector2 p1 = m_pPoint1->GetPosition(owner);
    const Vector2 p2 = m_pPoint2->GetPosition(owner);
    MoveBrickByScript(owner, Vector2Add(LerpPointRound(p1, p2, EaseProgress(m_Fraction, m_EaseInOut)), m_Offset));
}

void CBrickPlugInMoveBetweenPoints::DrawEditorOverlay(EditorDrawContext& context)
{
    CBrickBase* owner = GetOwner();
    if (m_pPoint1 == nullptr || m_pPoint2 == nullptr || owner == nullptr || context.frame == nullptr)
        return;
    const OverlayColours colours = GetOverlayColours(context);
    const Vector2 p1 = m_pPoint1->GetPosition(owner);
    const Vector2 p2 = m_pPoint2->GetPosition(owner);
    DrawOverlayDot(*context.frame, p1, colours.a);
    DrawOverlayDot(*context.frame, p2, colours.b);
    // The line runs from point to point without the offset, so a brick that keeps an offset
    // travels beside it.
    DrawOverlayLine(*context.frame, p1, p2, colours.c);
}

/*
 * Carries a brick from its starting place to an end point in a single move. Start records where
 * the brick stands and sets the progress to 0; Update raises the progress to 1 and places the
 * brick between the recorded start and the end point's present position. Start therefore has to
 * run before Update, or the move begins from an outdated place.
 */
#include "game/bricks/plug_ins/brick_plug_in_move_to_point.h"

#include "engine/object/properties/scalars/float_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_movement_support.h"
#include "game/bricks/scripts/script_position.h"
#include "game/bricks/scripts/script_position_property.h"
#include "game/playfield/sprites/sprite.h"

VP_IMPLEMENT_CLASS(CBrickPlugInMoveToPoint, CBrickPlugIn, 1.0f)

void CBrickPlugInMoveToPoint::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Move");
    classInfo->AddProperty(new ScriptPositionProperty("End Point", VP_MEMBER(m_pEndPoint), Vector2{100.0f, 0.0f}));
    classInfo->AddProperty(new FloatProperty("Time To Complete", "Seconds", VP_MEMBER(m_TimeToComplete),
                                             EDITOR_EDITABLE, 2.0f, nullptr, 0.0f, 0.0f, 0.1f));
    classInfo->AddProperty(NewEaseProperty(VP_MEMBER(m_EaseInOut), false));
}

CBrickPlugInMoveToPoint::CBrickPlugInMoveToPoint()
    : m_pEndPoint(nullptr)
    , m_TimeToComplete(2.0f)
    , m_EaseInOut(20.0f)
    , m_Progress(0.0f)
    , m_StartPosition{0.0f, 0.0f}
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInMoveToPoint::~CBrickPlugInMoveToPoint()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInMoveToPoint::Start(CSprite*)
{
    m_Progress = 0.0f;
    CBrickBase* owner = GetOwner();
    // The start is stored because the brick's own position changes with each step and could not
    // serve as the fixed end of the line. Without a sprite the earlier value stays.
    if (owner != nullptr && owner->GetSprite() != nullptr)
        m_StartPosition = GetBrickPosition(owner);
}

void CBrickPlugInMoveToPoint::Update(PlugInStepRecord& record)
{
    // Updates after the landing only repeat that the move is done; the brick no longer follows the
    // end point.
    if (m_Progress >= 1.0f)
    {
        record.done = true;
        return;
    }
    CBrickBase* owner = GetOwner();
    // A brick that may not move keeps its progress, so the move is delayed and not shortened.
    if (!MayMoveByScript(owner) || m_pEndPoint == nullptr)
        return;
    KeepMoveTimePositive(m_TimeToComplete);
    m_Progress += ProgressPerUpdate(m_TimeToComplete);
    if (m_Progress >= 1.0f)
    {
        // Held at 1 so that the last step does not pass the end: 0.99 plus 0.02 would give 1.01.
        // The final placement below still happens in the same update that reports done.
        m_Progress = 1.0f;
        record.done = true;
    }
    // Read afresh in each step, so an end point in motion bends the way there.
    const Vector2 end = m_pEndPoint->GetPosition(owner);
    MoveBrickByScript(owner, LerpPointRound(m_StartPosition, end, EaseProgress(m_Progress, m_EaseInOut)));
}

void CBrickPlugInMoveToPoint::DrawEditorOverlay(EditorDrawContext& context)
{
    CBrickBase* owner = GetOwner();
    if (m_pEndPoint == nullptr || owner == nullptr || context.frame == nullptr || context.sprite == nullptr)
        return;
    const OverlayColours colours = GetOverlayColours(context);
    // Drawn from the sprite's position at this moment and not from the recorded start, which is
    // set only when the script starts.
    const Vector2 brick = context.sprite->m_Position;
    const Vector2 end = m_pEndPoint->GetPosition(owner);
    DrawOverlayDot(*context.frame, brick, colours.a);
    DrawOverlayDot(*context.frame, end, colours.b);
    DrawOverlayLine(*context.frame, brick, end, colours.c);
}

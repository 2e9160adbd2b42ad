/*
 * Moves a brick along the outline of a path polygon brick by stepping a fraction from 0 to 1 and
 * asking the path for the point there. Start sets the fraction and direction from the loop type,
 * then shifts the fraction to the path point nearest to the brick. Each Update that may move the
 * brick adds to the elapsed loops, steps the fraction, lets TurnAtEnds wrap or reverse it and
 * places the brick. The path brick is found again by its reference each time and is not kept.
 */
#include "game/bricks/plug_ins/brick_plug_in_move_along_path.h"

#include "engine/core/lists/named_value_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "game/bricks/plug_ins/brick_movement_support.h"
#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"

VP_IMPLEMENT_CLASS(CBrickPlugInMoveAlongPath, CBrickPlugIn, 1.0f)

namespace {

CNamedValueList& GetLoopTypeNames()
{
    static CNamedValueList names;
    // The list is static and is filled on the first call only; later calls find it filled and add
    // nothing twice.
    if (names.GetCount() == 0)
    {
        names.Add("Loop Forward", CBrickPlugInMoveAlongPath::LOOP_FORWARD);
        names.Add("Loop Backwards", CBrickPlugInMoveAlongPath::LOOP_BACKWARDS);
        names.Add("Back And Forth", CBrickPlugInMoveAlongPath::BACK_AND_FORTH);
        names.Add("Forth And Back", CBrickPlugInMoveAlongPath::FORTH_AND_BACK);
    }
    return names;
}

} // namespace

void CBrickPlugInMoveAlongPath::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Move");
    classInfo->AddProperty(new NestedObjectProperty("Path", VP_MEMBER(m_Path), EDITOR_EDITABLE));
    classInfo->AddProperty(new FloatProperty("Time To Complete One Loop", "Seconds",
                                             VP_MEMBER(m_TimeToCompleteOneLoop), EDITOR_EDITABLE, 5.0f, nullptr, 0.0f,
                                             999999.0f, 0.1f));
    classInfo->GetLastProperty()->SetLegacyName("Time To Compleat One Loop");
    classInfo->AddProperty(NewStopProperty("After Loop", VP_MEMBER(m_Stop), true));
    auto* loopType = new LibraryItemProperty("Loop Type", VP_MEMBER(m_LoopType), &GetLoopTypeNames(), EDITOR_EDITABLE,
                                             "Loop Forward", nullptr, false);
    loopType->SetOmitWhenDefault(true);
    classInfo->AddProperty(loopType);
    classInfo->AddProperty(NewEaseProperty(VP_MEMBER(m_EaseInOut), true));
    // The note is put in front of the help text that the ease property already has.
    // GetLastProperty must still mean that property, so nothing may be added between its
    // AddProperty call and these lines.
    CString help("Ignored when looping. Only used for Back and Forth settings.\n\n");
    help += classInfo->GetLastProperty()->GetHelpText();
    classInfo->GetLastProperty()->SetHelpText(help.GetText());
}

CBrickPlugInMoveAlongPath::CBrickPlugInMoveAlongPath()
    : m_TimeToCompleteOneLoop(5.0f)
    , m_Stop(STOP_NEVER)
    , m_LoopType(LOOP_FORWARD)
    , m_EaseInOut(20.0f)
    , m_Fraction(0.0f)
    , m_Direction(1.0f)
    , m_ElapsedLoops(0.0f)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInMoveAlongPath::~CBrickPlugInMoveAlongPath()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInMoveAlongPath::ReadCustomProperties(const char* name, const char* value, CObjectStream& stream)
{
    // The reference gets the first look at the name; what it does not take goes on to the base
    // class.
    if (!m_Path.ReadLegacyName("Path Name", name, value))
        CBrickPlugIn::ReadCustomProperties(name, value, stream);
}

CBrickPathPolygon* CBrickPlugInMoveAlongPath::FindPath() const
{
    CPlayfield* playfield = GetPlayfield();
    CBrickBase* brick = playfield != nullptr ? playfield->FindBrickByReference(m_Path) : nullptr;
    // The kind check is what makes the cast below valid. The sprite is required too, because
    // StartNearestToBrick reads its position without a test.
    if (brick == nullptr || !brick->IsKindOf(CBrickPathPolygon::SGetClassInfo()) || brick->GetSprite() == nullptr)
        return nullptr;
    return static_cast<CBrickPathPolygon*>(brick);
}

void CBrickPlugInMoveAlongPath::Start(CSprite*)
{
    // A time of 0 would leave no length of time to spread the loop over, so it becomes a tenth of
    // a second.
    if (m_TimeToCompleteOneLoop == 0.0f)
        m_TimeToCompleteOneLoop = 0.1f;
    m_ElapsedLoops = 0.0f;
    // The backward types start at fraction 1 and count down. These values stand if no path is
    // found or the nearest point cannot be worked out.
    const bool backward = m_LoopType == LOOP_BACKWARDS || m_LoopType == FORTH_AND_BACK;
    m_Fraction = backward ? 1.0f : 0.0f;
    m_Direction = backward ? -1.0f : 1.0f;
    const CBrickPathPolygon* path = FindPath();
    if (path != nullptr && GetOwner() != nullptr && GetOwner()->GetSprite() != nullptr)
        StartNearestToBrick(*path);
}

void CBrickPlugInMoveAlongPath::StartNearestToBrick(const CBrickPathPolygon& path)
{
    const Polygon2D& polygon = path.m_Polygon;
    // Back and forth measures one edge fewer: a count of 5 gives 4 edges for a loop and 3 for the
    // open path. With no edge left, the fraction set by Start stays.
    const int32_t edges = static_cast<int32_t>(polygon.GetCount()) - (IsBackAndForth() ? 2 : 1);
    if (edges <= 0)
        return;
    // The polygon's points are relative to the path's sprite, so the brick's position is brought
    // into the same frame first.
    const Vector2 relative = Vector2Subtract(GetBrickPosition(GetOwner()), path.GetSprite()->m_Position);
    float distance = 0.0f;
    float along = 0.0f;
    const int32_t edge = polygon.FindNearestEdgeHit(relative, 99999.0f, &distance, edges, &along);
    const float total = polygon.GetLength(edges);
    // Written as a negated comparison so that it turns away a NaN length as well as 0, either of
    // which would spoil the division below.
    if (edge < 0 || !(total > 0.0f))
        return;
    // The length of no edge is 0: the polygon's own measure would count all.
    const float before = edge > 0 ? polygon.GetLength(edge) : 0.0f;
    // The length of the edges before the hit plus the way along the hit edge, as a share of the
    // whole. With edges of 100, 50 and 50 and a hit 25 along the second, this is (25 + 100) / 200
    // = 0.625.
    m_Fraction = (along + before) / total;
}

void CBrickPlugInMoveAlongPath::TurnAtEnds(PlugInStepRecord& record)
{
    const bool outside = m_Fraction <= 0.0f || m_Fraction >= 1.0f;
    if (!outside)
        return;
    if (m_Stop == STOP_AT_END)
    {
        record.done = true;
        // The value -1 marks the run as finished, and Update tests for it before moving again. The
        // fraction is still put in order below, so the last position is a valid one.
        m_ElapsedLoops = -1.0f;
    }
    const bool low = m_Fraction <= 0.0f;
    if (IsBackAndForth())
    {
        // An open path drops the overshoot: 1.02 becomes 1 and the next step leads back.
        m_Fraction = low ? 0.0f : 1.0f;
        m_Direction = -m_Direction;
    }
    else
    {
        // A closed loop keeps the overshoot, so the speed stays even across the seam: 1.02 becomes
        // 0.02, and -0.01 becomes 0.99.
        m_Fraction += low ? 1.0f : -1.0f;
    }
}

void CBrickPlugInMoveAlongPath::Update(PlugInStepRecord& record)
{
    const CBrickPathPolygon* path = FindPath();
    // A path emptied in the editor leaves its brick standing where it is.
    if (path == nullptr || path->m_Polygon.GetCount() == 0)
        return;
    // Comparing exactly with -1 works because that value is assigned and never calculated. Only a
    // stop value above 0 is a number of loops.
    if (m_ElapsedLoops == -1.0f || (m_Stop > 0.0f && m_ElapsedLoops >= m_Stop))
    {
        record.done = true;
        return;
    }
    CBrickBase* owner = GetOwner();
    // While the brick may not be moved, neither the elapsed loops nor the fraction advances, so
    // the move later goes on from where it was.
    if (!MayMoveByScript(owner))
        return;
    const float advance = ProgressPerUpdate(m_TimeToCompleteOneLoop);
    // Counts passes from one end of the fraction to the other, so going there and back on an open
    // path counts as 2. The step that reaches the stop value is still made in full.
    m_ElapsedLoops += advance;
    if (m_Stop > 0.0f && m_ElapsedLoops >= m_Stop)
        record.done = true;
    m_Fraction += advance * m_Direction;
    TurnAtEnds(record);
    const bool open = IsBackAndForth();
    // Easing shapes only the point asked for; the stored fraction keeps its even steps, which
    // TurnAtEnds relies on.
    const float along = open && m_EaseInOut > 0.0f ? EaseProgress(m_Fraction, m_EaseInOut) : m_Fraction;
    MoveBrickByScript(owner, path->GetPointAt(along, open, -1.0f));
}

void CBrickPlugInMoveAlongPath::DrawEditorOverlay(EditorDrawContext& context)
{
    const CBrickPathPolygon* path = FindPath();
    // The path is drawn only while the brick is selected.
    if (!context.selected || path == nullptr || context.frame == nullptr)
        return;
    path->DrawPath(*context.frame, IsBackAndForth(), GetOverlayColours(context).c);
}

/*
 * Restyles the bricks around it when it breaks, and until then wears the look and shapes of the
 * style it will give them. The target index lies in the brick, while the radii, delay, overlay and
 * idle particles lie in its style sheet. ApplyStyleSheet puts the target's look on the first
 * sprite part and the overlay after it, Update loops the overlay, and OnDestroyed plays the
 * breaking effects before ChangeBricksInArea queues the changes. Target index 0 means none: the
 * brick then keeps its own look and changes nothing.
 */
#include "game/bricks/kinds/brick_change_area.h"

#include "engine/blit/routines/antialiased_lines.h"
#include "engine/blit/types/scoped_blit_opacity.h"
#include "engine/core/color/color.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/maths/maths_helpers.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/platform/system/tick_counter.h"
#include "game/bricks/base/brick_editor_drawing.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/plug_ins/brick_plug_in_change_self.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_part.h"

VP_IMPLEMENT_CLASS(CBrickChangeArea, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetChangeArea, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextChangeArea("Change Area",
                                  "The kind of brick that turns the bricks round it into another style when it breaks");

// The reach preview grows over this many editor frames.
constexpr int32_t kReachGrowFrames = 6;
// The target look fades in over one second and stays for one.
constexpr uint32_t kFadeCycleMilliseconds = 2000;
// The product runs from 0 to just under 2 in a cycle and is capped at 1 where it is used: 300 ms
// give 0.3, 1500 ms give 1.5 and so full strength.
constexpr float kFadePerMillisecond = 0.001f;

// The shapes a target style lends: its own when it has points.
Polygon2D* LentPolygon(Polygon2D& target, Polygon2D* own)
{
    // The result points at the style's or the brick's own polygon, not at a copy, so a change made
    // through it would reach the style's other users.
    return target.GetCount() > 0 ? &target : own;
}

} // namespace

void CBrickChangeArea::RegisterProperties(CClassInfo* classInfo)
{
    // Kept in the brick and not in its sheet, so two bricks of one style can have different
    // targets.
    classInfo->AddProperty(new LibraryItemProperty("Change To Brick Style", VP_MEMBER(m_ChangeToBrickStyle),
                                                   &GetBrickStyleSheetLibrary(), EDITOR_EDITABLE, nullptr, nullptr,
                                                   false));
}

CBrickChangeArea::CBrickChangeArea()
    : m_ChangeToBrickStyle(0)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickChangeArea::~CBrickChangeArea()
{
    DestroyProperties(SGetClassInfo());
}

CBrickStyleSheet* CBrickChangeArea::GetTargetStyle() const
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    // Index 0 is the placeholder style and counts as no target, and an empty library has nothing
    // to fetch. Callers must therefore expect null.
    if (m_ChangeToBrickStyle == 0 || library.GetCount() == 0)
        return nullptr;
    return library.GetItemObject(static_cast<uint32_t>(m_ChangeToBrickStyle));
}

void CBrickChangeArea::Update(CSprite* sprite, int32_t argument)
{
    CGameSprite* gameSprite = GetSprite();
    // On a sprite that began empty, part 0 is the look, which UpdateAppearance loops, and part 1
    // the overlay, if there is one. With a single part there is nothing more to loop.
    if (gameSprite != nullptr && gameSprite->GetPartCount() > 1)
        gameSprite->GetPart(1)->AdvanceLooping();
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetChangeArea>(*this);
    CPlayfield* playfield = GetPlayfield();
    // Idle particles appear only while the sprite is active, and without the list of particle
    // types that the breaking burst passes.
    if (styleSheet != nullptr && playfield != nullptr && sprite != nullptr && sprite->IsActive())
        playfield->SpawnBreakParticles(sprite, styleSheet->m_IdleParticleGenerator, nullptr);
    CBrickBasicDestructible::Update(sprite, argument);
}

Polygon2D* CBrickChangeArea::GetCollisionPolygon(CSprite* sprite)
{
    Polygon2D* own = CBrickBasicDestructible::GetCollisionPolygon(sprite);
    CBrickStyleSheet* target = GetTargetStyle();
    // ApplyStyleSheet shows the target's sequence, so the collision shape follows the target too;
    // a target without points leaves the brick its own shape.
    return target != nullptr ? LentPolygon(target->m_CollisionPoly, own) : own;
}

Polygon2D* CBrickChangeArea::GetGridPolygon()
{
    Polygon2D* own = CBrickBasicDestructible::GetGridPolygon();
    CBrickStyleSheet* target = GetTargetStyle();
    // The same rule as for collisions, applied to the grid shape.
    return target != nullptr ? LentPolygon(target->m_GridPolygon, own) : own;
}

void CBrickChangeArea::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

void CBrickChangeArea::DrawEditorOverlay(EditorDrawContext& context)
{
    CBrickBasicDestructible::DrawEditorOverlay(context);
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetChangeArea>(*this);
    // The base overlay above is drawn in any case; the reach and the target look are added only
    // for a selected brick with some intensity.
    if (!context.selected || context.intensity == 0 || styleSheet == nullptr || context.frame == nullptr ||
        context.sprite == nullptr)
        return;
    const Vector2& at = context.sprite->m_Position;
    const float scale = GrowThenHoldScale(context.editorCounter, kReachGrowFrames);
    DrawEllipse(*context.frame, at, scale * styleSheet->m_ChangeXRadius, CColor(0, 255, 0, context.intensity));

    const CBrickStyleSheet* target = GetTargetStyle();
    CSequence* look = target != nullptr
                          ? GetSequenceList().GetItemObject(static_cast<uint32_t>(target->GetPrimarySequence()))
                          : nullptr;
    // The target is previewed as a still, the first frame of its sequence. A missing target,
    // sequence or frame ends the drawing with the ellipse alone.
    CFrame* image = look != nullptr ? look->GetFrame(0) : nullptr;
    if (image == nullptr)
        return;
    // Every sequence has a blit type: an unknown index reads the normal one.
    CBlitType& blitType = *look->GetBlitType();
    const float fade = static_cast<float>(GetTickCount24() % kFadeCycleMilliseconds) * kFadePerMillisecond;
    // The blit type belongs to the sequence and is used here by reference, so the lowered opacity
    // is held by a scoped object, which must live until the blit below is done. The fade
    // multiplies the type's own opacity: 250 ms into the cycle it is a quarter of it.
    const CScopedBlitOpacity faded(blitType, blitType.GetOpacity() * (fade > 1.0f ? 1.0f : fade));
    context.frame->BlitAt(image, RoundToInt(at.x), RoundToInt(at.y), &blitType);
}

const CString& CBrickChangeArea::GetTypeDisplayName() const
{
    return s_TextChangeArea.GetText();
}

// The round waits for this brick, unlike for a deflector.
bool CBrickChangeArea::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickChangeArea::GetStyleSheetClass() const
{
    return CBrickStyleSheetChangeArea::SGetClassInfo();
}

void CBrickChangeArea::ApplyStyleSheet()
{
    // Has to come first: it adds the part that ShowOnFirstPart changes below.
    CBrickBasicDestructible::ApplyStyleSheet();
    const CBrickStyleSheet* target = GetTargetStyle();
    // While the level editor is building, or without a target, the brick keeps its sheet's own
    // sequence and gets no overlay.
    if (GetEditorHooks().LevelEditorBuilding || target == nullptr)
        return;
    // A target without a sequence leaves the sheet's own look in place, but the overlay is still
    // added.
    if (target->GetPrimarySequence() != 0)
        ShowOnFirstPart(*this, target->GetPrimarySequence(), PartStart::AtRandom);
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetChangeArea>(*this);
    // Added last, so that it comes after the look and is the part Update loops.
    if (styleSheet != nullptr && styleSheet->m_OverlaySequence != 0 && GetSprite() != nullptr)
        GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_OverlaySequence)));
}

int32_t CBrickChangeArea::OnDestroyed(const BrickDestroyInfo& info)
{
    // The change is news the player must see, even when the acid's quiet
    // dissolve or a script's quiet removal set it off.
    CBrickBasicDestructible::OnDestroyed(BrickDestroyInfo{info.instigator, false});
    // Runs even when the base class left early, for example for want of a playfield, since it
    // makes its own tests.
    ChangeBricksInArea();
    return 0;
}

// Visits the bricks in an ellipse round the sprite and gives each willing one a timed change, with
// the wait growing with its distance, so the new style spreads outwards.
void CBrickChangeArea::ChangeBricksInArea()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetChangeArea>(*this);
    // Without a target every brick would become the placeholder style.
    if (styleSheet == nullptr || GetTargetStyle() == nullptr)
        return;
    const float radiusX = styleSheet->m_ChangeXRadius;
    const float delay = styleSheet->m_Delay;
    ForEachBrickInEllipse(GetSprite(), radiusX, styleSheet->m_ChangeYRadius,
                          [&](CBrickBase& brick, const Vector2&, float reachSquared) {
                              // The breaking brick itself is left out, and bricks that do not
                              // accept a style change keep theirs.
                              if (&brick == this || !brick.AcceptsStyleChange())
                                  return;
                              // The wait is the reach as a share of the X radius, times the delay.
                              // With the default 60 pixels and 0.25 seconds, a squared reach of
                              // 900 gives 30 / 60 * 0.25 = 0.125 seconds, and 3600 gives the full
                              // 0.25.
                              const float seconds = FastSqrt(reachSquared) / radiusX * delay;
                              // The neighbour carries the wait itself as a plug-in; nothing is
                              // restyled during this call.
                              brick.GetPlugIns().AddPlugIn(CreateChangeSelfAfterDelay(seconds, m_ChangeToBrickStyle));
                          });
}

void CBrickStyleSheetChangeArea::RegisterProperties(CClassInfo* classInfo)
{
    // Not the same wait for all bricks: it is the time for a reach of one full X radius, and
    // nearer bricks change sooner.
    classInfo->AddProperty(new FloatProperty("Delay", "Seconds", VP_MEMBER(m_Delay), EDITOR_EDITABLE, 0.25f, nullptr,
                                             0.0f, 0.0f, 0.05f));
    classInfo->AddProperty(new FloatProperty("Change X Radius", "pixels", VP_MEMBER(m_ChangeXRadius), EDITOR_EDITABLE,
                                             60.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Change Y Radius", "pixels", VP_MEMBER(m_ChangeYRadius), EDITOR_EDITABLE,
                                             60.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new LibraryItemProperty("Idle Particle Generator", VP_MEMBER(m_IdleParticleGenerator),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, nullptr, nullptr,
                                                   false));
    classInfo->AddProperty(new LibraryItemProperty("Overlay Sequence", VP_MEMBER(m_OverlaySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

CBrickStyleSheetChangeArea::CBrickStyleSheetChangeArea()
{
    // The base constructor has done the same with its own class info; this pair covers the
    // properties registered above.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetChangeArea::~CBrickStyleSheetChangeArea()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetChangeArea::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // Old infos of the exploding type become Change Area sheets; others are refused before
    // anything is copied.
    if (info.m_BrickType != BRICK_TYPE_EXPLODING)
        return false;
    // Fills only the shared looks and breaking effects. The radii, delay, overlay and idle
    // particles are not taken from the info and keep their values. The base answers false by
    // design, so its result is not used.
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    return true;
}

// Must stay the counterpart of CBrickChangeArea::GetStyleSheetClass, as the brick reads its radii
// and delay only from a sheet of this class.
CClassInfo* CBrickStyleSheetChangeArea::GetBrickClass() const
{
    return CBrickChangeArea::SGetClassInfo();
}

/*
 * Implements a brick whose destruction shoves its neighbours outward, with the style sheet that
 * sets the wave's size and strength. Destruction runs the inherited effects first, then hands the
 * style sheet's forces, scaled by the brick's own multiplier, to SendWave, which visits the bricks
 * in an ellipse and merges a motion into each one. The editor overlay shows the same reach as a
 * growing octagon and pushes nothing.
 */
#include "game/bricks/kinds/brick_concussion.h"

#include <cmath>

#include "engine/core/color/color.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/properties/scalars/float_property.h"
#include "game/bricks/base/brick_editor_drawing.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/sprites/game_sprite.h"

VP_IMPLEMENT_CLASS(CBrickConcussion, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetConcussion, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextConcussion("Concussion Wave Brick",
                                  "The kind of brick that pushes the bricks round it away when it breaks");

} // namespace

void CBrickConcussion::RegisterProperties(CClassInfo* classInfo)
{
    // Scales the centre and edge forces alike, so the falloff keeps its shape: 2.0 turns 33.3 at
    // the centre into 66.6, and 0 leaves the wave without force.
    classInfo->AddProperty(new FloatProperty("Force Multiplier", VP_MEMBER(m_ForceMultiplier), EDITOR_EDITABLE, 1.0f,
                                             nullptr, 0.0f, 10.0f, 0.1f));
}

CBrickConcussion::CBrickConcussion()
    : m_ForceMultiplier(1.0f)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickConcussion::~CBrickConcussion()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickConcussion::DrawEditorOverlay(EditorDrawContext& context)
{
    CBrickBasicDestructible::DrawEditorOverlay(context);
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetConcussion>(*this);
    if (!context.selected || context.intensity == 0 || styleSheet == nullptr || context.frame == nullptr ||
        context.sprite == nullptr)
        return;
    // The delay is per pixel, so the growth time follows the X radius: 0.0025 sec/pixel times 100
    // pixels is a quarter of a second. The Y radius shares the one scale, so both axes reach full
    // size together.
    const auto growFrames = static_cast<int32_t>(
        CountdownFrames(styleSheet->m_ConcussionDelay * styleSheet->m_ConcussionXRadius));
    const float scale = GrowThenHoldScale(context.editorCounter, growFrames);
    DrawAreaOctagon(*context.frame, context.sprite->m_Position, scale * styleSheet->m_ConcussionXRadius,
                    scale * styleSheet->m_ConcussionYRadius, CColor(0, 0, 255, context.intensity));
}

const CString& CBrickConcussion::GetTypeDisplayName() const
{
    return s_TextConcussion.GetText();
}

bool CBrickConcussion::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickConcussion::GetStyleSheetClass() const
{
    return CBrickStyleSheetConcussion::SGetClassInfo();
}

int32_t CBrickConcussion::OnDestroyed(const BrickDestroyInfo& info)
{
    // The inherited answer is not used. A brick without a concussion style sheet stops after this
    // call and sends no wave.
    CBrickBasicDestructible::OnDestroyed(info);
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetConcussion>(*this))
        SendWave(styleSheet->m_ConcussionXRadius, styleSheet->m_ConcussionYRadius,
                 styleSheet->m_ForceAtWaveCenter * m_ForceMultiplier,
                 styleSheet->m_ForceAtWaveEdge * m_ForceMultiplier);
    return 0;
}

void CBrickConcussion::SendWave(float radiusX, float radiusY, float centreForce, float edgeForce)
{
    ForEachBrickInEllipse(GetSprite(), radiusX, radiusY,
                          [&](CBrickBase& brick, const Vector2& offset, float reachSquared) {
                              // The walk can reach this brick itself, which must not be given a
                              // motion.
                              if (&brick == this)
                                  return;
                              // reachSquared is on the scale of the X radius, so its root over
                              // radiusX runs from 0 at the centre to 1 on the ellipse, whatever
                              // the Y radius is. With both radii 100, forces 33.3 and 0 and an
                              // offset of (30, 40), toEdge is 0.5 and the force 16.65.
                              const float toEdge = std::sqrt(reachSquared) / radiusX;
                              const float force = centreForce * (1.0f - toEdge) + edgeForce * toEdge;
                              // The push follows the real offset, not the scaled reach. In the
                              // same example 16.65 / 50 is 0.333, which turns (30, 40) into about
                              // (10, 13.3).
                              const float distance = Vector2Length(offset);
                              // A brick right at the centre has no direction to go.
                              CombineMotion(&brick, distance > 0.0f ? Vector2Scale(offset, force / distance)
                                                                    : Vector2{0.0f, 0.0f});
                          });
}

void CBrickStyleSheetConcussion::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("Concussion X Radius", "pixels", VP_MEMBER(m_ConcussionXRadius),
                                             EDITOR_EDITABLE, 100.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Concussion Y Radius", "pixels", VP_MEMBER(m_ConcussionYRadius),
                                             EDITOR_EDITABLE, 100.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Force at Wave Center", "pixels/sec", VP_MEMBER(m_ForceAtWaveCenter),
                                             EDITOR_EDITABLE, 33.3f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Force at Wave Edge", "pixels/sec", VP_MEMBER(m_ForceAtWaveEdge),
                                             EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Concussion Delay", "sec/pixel", VP_MEMBER(m_ConcussionDelay),
                                             EDITOR_HIDDEN, 0.0025f, nullptr, 0.0f, 0.0f, 0.0005f));
}

CBrickStyleSheetConcussion::CBrickStyleSheetConcussion()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetConcussion::~CBrickStyleSheetConcussion()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetConcussion::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // The type test comes first, so a record of another kind is turned down before anything is
    // converted.
    if (info.m_BrickType != BRICK_TYPE_PUSH_AWAY)
        return false;
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    return true;
}

CClassInfo* CBrickStyleSheetConcussion::GetBrickClass() const
{
    return CBrickConcussion::SGetClassInfo();
}

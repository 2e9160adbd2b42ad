/*
 * Implements a brick whose destruction arms countdowns on the bricks in an ellipse round it, so
 * they go off later instead of at once. A hard push from another brick leads through Destroy to
 * OnDestroyed, which runs the inherited effects and then calls DamageAreaAround with the radii and
 * the delay from GetExplosionDelay. Without an exploder style sheet the class's own constants
 * stand in during play, while the editor preview adds no octagon.
 */
#include "game/bricks/kinds/brick_exploder.h"

#include "engine/core/color/color.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/properties/scalars/float_property.h"
#include "game/bricks/base/brick_editor_drawing.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/sprites/sprite.h"

VP_IMPLEMENT_CLASS(CBrickExploder, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetExploder, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextExploder("Exploder", "The kind of brick that sets off the bricks round it when it breaks");

} // namespace

void CBrickExploder::RegisterProperties(CClassInfo*)
{
}

CBrickExploder::CBrickExploder()
{
    ConstructProperties(SGetClassInfo());
}

CBrickExploder::~CBrickExploder()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickExploder::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

float CBrickExploder::GetExplosionDelay() const
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetExploder>(*this);
    const float delay = styleSheet != nullptr ? styleSheet->m_ExplosionDelay : kShortestDelay;
    // Written so that the fallback also catches a NaN, which fails the comparison. A sheet delay
    // of 0 becomes 0.01, while 0.1 passes unchanged.
    return delay >= kShortestDelay ? delay : kShortestDelay;
}

void CBrickExploder::DrawEditorOverlay(EditorDrawContext& context)
{
    CBrickBasicDestructible::DrawEditorOverlay(context);
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetExploder>(*this);
    if (!context.selected || context.intensity == 0 || styleSheet == nullptr || context.frame == nullptr ||
        context.sprite == nullptr)
        return;
    // The preview takes the delay as the sheet holds it, without the minimum that
    // GetExplosionDelay applies in play.
    const auto growFrames = static_cast<int32_t>(CountdownFrames(styleSheet->m_ExplosionDelay));
    const float scale = GrowThenHoldScale(context.editorCounter, growFrames);
    DrawAreaOctagon(*context.frame, context.sprite->m_Position, scale * styleSheet->m_ExplosionXRadius,
                    scale * styleSheet->m_ExplosionYRadius, CColor(255, 0, 0, context.intensity));
}

const CString& CBrickExploder::GetTypeDisplayName() const
{
    return s_TextExploder.GetText();
}

bool CBrickExploder::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickExploder::GetStyleSheetClass() const
{
    return CBrickStyleSheetExploder::SGetClassInfo();
}

void CBrickExploder::OnPushedByBrick(CBrickBase* pusher, const Vector2&, bool hard)
{
    // Soft pushes leave the brick alone. The pusher goes into the info, so it travels with the
    // destruction.
    if (hard)
        Destroy(BrickDestroyInfo{pusher, false});
}

int32_t CBrickExploder::OnDestroyed(const BrickDestroyInfo& info)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetExploder>(*this);
    // A brick with no exploder sheet still explodes, over radii of 60 and 36 pixels. With a delay
    // of 0.1, if A reaches only B and B reaches C, C goes off about 0.2 seconds after A.
    const float radiusX = styleSheet != nullptr ? styleSheet->m_ExplosionXRadius : kDefaultRadiusX;
    const float radiusY = styleSheet != nullptr ? styleSheet->m_ExplosionYRadius : kDefaultRadiusY;
    CBrickBasicDestructible::OnDestroyed(info);
    // This brick is still live here and is armed too, which does no harm:
    // it is marked dead right after.
    DamageAreaAround(radiusX, radiusY, GetExplosionDelay());
    return 1;
}

void CBrickStyleSheetExploder::RegisterProperties(CClassInfo* classInfo)
{
    // Both radius defaults are the brick's fallback constants, so a fresh sheet and a missing one
    // give the same reach.
    classInfo->AddProperty(new FloatProperty("Explosion X Radius", "pixels", VP_MEMBER(m_ExplosionXRadius),
                                             EDITOR_EDITABLE, CBrickExploder::kDefaultRadiusX, nullptr, 0.0f, 0.0f,
                                             1.0f));
    classInfo->AddProperty(new FloatProperty("Explosion Y Radius", "pixels", VP_MEMBER(m_ExplosionYRadius),
                                             EDITOR_EDITABLE, CBrickExploder::kDefaultRadiusY, nullptr, 0.0f, 0.0f,
                                             1.0f));
    // The range starts at 0, because the raise to the minimum happens on reading. The default of
    // 0.1 is longer than the 0.01 a brick without a sheet uses.
    classInfo->AddProperty(new FloatProperty("Explosion Delay", "seconds", VP_MEMBER(m_ExplosionDelay),
                                             EDITOR_EDITABLE, 0.1f, nullptr, 0.0f, 500.0f, 0.05f));
}

CBrickStyleSheetExploder::CBrickStyleSheetExploder()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetExploder::~CBrickStyleSheetExploder()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetExploder::ConvertFromBrickInfo(const CBrickInfo& info)
{
    if (info.m_BrickType != BRICK_TYPE_EXPLODING)
        return false;
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    return true;
}

CClassInfo* CBrickStyleSheetExploder::GetBrickClass() const
{
    return CBrickExploder::SGetClassInfo();
}

/*
 * Drops a power-up when the brick is destroyed or, after an acid hit, when a countdown ends.
 * OnDestroyed calls Release directly, while OnAcidHit starts the countdown that UpdateAppearance
 * runs down to the same call. Both test m_Released, which Release sets first, so a brick drops at
 * most one power-up by these two ways. Release draws from the forced list when it has entries and
 * passes the disallowed kinds on to SpawnPowerUp.
 */
#include "game/bricks/spawning_kinds/brick_powerup.h"

#include "engine/core/color/color.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/platform/system/tick_counter.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/bricks/base/floating_brick.h"
#include "game/bricks/spawning_kinds/power_up_list_property.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/power_ups/power_up_base.h"

VP_IMPLEMENT_CLASS(CBrickPowerup, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetPowerup, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextPowerup("Power-Up", "The kind of brick that drops a power-up when it breaks");

// How long each forced kind's icon shows in the editor before the next.
constexpr uint32_t kIconTurnMilliseconds = 500;

// The lookup goes by name and the result is dereferenced at once, so the string must stay the same
// as the one in RegisterProperties.
const ArrayProperty& ForcedListProperty()
{
    return *static_cast<const ArrayProperty*>(CBrickPowerup::SGetClassInfo()->FindProperty("Forced Power-Ups"));
}

} // namespace

void CBrickPowerup::RegisterProperties(CClassInfo* classInfo)
{
    auto add = [classInfo](Property* property) {
        property->SetOmitWhenDefault(true);
        classInfo->AddProperty(property);
    };
    add(PowerUpListProperty("Forced Power-Ups", VP_MEMBER(m_ForcedCount), VP_MEMBER(m_ForcedCapacity),
                            VP_MEMBER(m_pForced), "m_PowerUpWhiteList", "Forced Power-Up"));
    auto* levelBreakers = new BoolProperty("Power-Ups/Disallowed Level Breakers", VP_MEMBER(m_DisallowLevelBreakers),
                                           EDITOR_EDITABLE, false, nullptr);
    levelBreakers->SetHelpText(kLevelBreakersHelp);
    add(levelBreakers);
    add(PowerUpListProperty("Power-Ups/Disallowed Power-Ups", VP_MEMBER(m_DisallowedCount),
                            VP_MEMBER(m_DisallowedCapacity), VP_MEMBER(m_pDisallowed), "m_PowerUpBlackList",
                            "Power-Ups/Disallowed"));
}

CBrickPowerup::CBrickPowerup()
    : m_Released(false)
    , m_ReleaseCountdown(0)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickPowerup::~CBrickPowerup()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPowerup::ReadCustomProperties(const char* name, const char* value, CObjectStream& stream)
{
    if (CompareItemNames(name, "Which Power-up") != 0)
    {
        CBrickBasicDestructible::ReadCustomProperties(name, value, stream);
        return;
    }
    // This entry names a single kind, which becomes one more element of the forced list. A name
    // the library does not know gives -1 and adds nothing.
    const int32_t kind = GetPowerUpLibrary().Find(value, -1);
    if (kind >= 0)
        *static_cast<int32_t*>(ForcedListProperty().AppendElement(this)) = kind;
}

void CBrickPowerup::OnAcidHit(AcidHitQuery&)
{
    // Only a hit that finds no countdown running starts one, so further acid hits do not put the
    // release off.
    if (m_ReleaseCountdown == 0)
        m_ReleaseCountdown = kAcidReleaseFrames;
}

void CBrickPowerup::AddForcedPowerUpFrom(CObject* source)
{
    if (source == nullptr || !source->IsKindOf(CFloatingBrick::SGetClassInfo()))
        return;
    const int32_t kind = static_cast<const CFloatingBrick*>(source)->m_ForcedPowerUp;
    // Kind 0 means that nothing is forced, the same value Release passes on when its list is
    // empty, so it is not added.
    if (kind != 0)
        *static_cast<int32_t*>(ForcedListProperty().AppendElement(this)) = kind;
}

void CBrickPowerup::DrawEditorOverlay(EditorDrawContext& context)
{
    static const CColor kCross(0, 0, 0, 255);
    CBrickBasicDestructible::DrawEditorOverlay(context);
    if (context.frame == nullptr || context.sprite == nullptr)
        return;
    const CPoint at = context.sprite->m_DrawnPosition;
    if (m_ForcedCount != 0)
    {
        // The icon follows the clock, with no state kept in the brick. With 3 forced kinds and a
        // tick count of 1700, 1700 / 500 is 3 and 3 % 3 is 0, so the first kind shows. The test
        // above keeps the count from being 0, which the remainder could not take.
        const uint32_t shown = GetTickCount() / kIconTurnMilliseconds % m_ForcedCount;
        if (CPowerUpBase* kind = GetPowerUpLibrary().GetItemObject(static_cast<uint32_t>(m_pForced[shown])))
            kind->DrawIcon(at.x, at.y, context.frame);
    }
    // Any restriction is marked by a cross 40 wide and 20 high round the sprite's position. It is
    // drawn after the icon and so lies over it.
    if (m_DisallowLevelBreakers || m_DisallowedCount != 0)
    {
        const Vector2& centre = context.sprite->m_Position;
        context.frame->DrawLineAA(centre.x - 20.0f, centre.y - 10.0f, centre.x + 20.0f, centre.y + 10.0f, kCross);
        context.frame->DrawLineAA(centre.x - 20.0f, centre.y + 10.0f, centre.x + 20.0f, centre.y - 10.0f, kCross);
    }
}

const CString& CBrickPowerup::GetTypeDisplayName() const
{
    return s_TextPowerup.GetText();
}

bool CBrickPowerup::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickPowerup::GetStyleSheetClass() const
{
    return CBrickStyleSheetPowerup::SGetClassInfo();
}

void CBrickPowerup::UpdateAppearance()
{
    CBrickBasicDestructible::UpdateAppearance();
    // The first test keeps the countdown resting at 0 instead of wrapping. A countdown of 1
    // reaches 0 and releases in the same call, unless OnDestroyed has released the power-up in the
    // meantime.
    if (m_ReleaseCountdown != 0 && --m_ReleaseCountdown == 0 && !m_Released)
        Release();
}

int32_t CBrickPowerup::OnDestroyed(const BrickDestroyInfo& info)
{
    const int32_t result = CBrickBasicDestructible::OnDestroyed(info);
    // The base class's destruction comes first, and the power-up follows only if that returned 0
    // and the sprite is still there, since the power-up is spawned from the sprite.
    if (result == 0 && GetSprite() != nullptr && !m_Released)
        Release();
    return result;
}

void CBrickPowerup::Release()
{
    // Set before the tests below, so a release that finds no playfield or sprite also counts as
    // done and is not tried again.
    m_Released = true;
    CPlayfield* playfield = GetPlayfield();
    if (playfield == nullptr || GetSprite() == nullptr)
        return;
    // The draw is among entries, not among different kinds, so a kind listed twice has two
    // chances.
    const int32_t kind = m_ForcedCount != 0 ? m_pForced[GameRandom().Below(m_ForcedCount)] : 0;
    // SpawnPowerUp takes a dynamic array, while the member is a plain pointer with a count, so the
    // kinds are copied over. The array is local, and its address must not be kept after the call.
    CDynamicArray<int32_t> disallowed;
    for (uint32_t i = 0; i < m_DisallowedCount; i++)
        disallowed.Add(m_pDisallowed[i]);
    playfield->SpawnPowerUp(GetSprite(), kind, m_DisallowLevelBreakers, &disallowed);
}

void CBrickStyleSheetPowerup::RegisterProperties(CClassInfo*)
{
}

CBrickStyleSheetPowerup::CBrickStyleSheetPowerup()
{
    ConstructProperties(SGetClassInfo());
}

CBrickStyleSheetPowerup::~CBrickStyleSheetPowerup()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetPowerup::GetBrickClass() const
{
    return CBrickPowerup::SGetClassInfo();
}

bool CBrickStyleSheetPowerup::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // The type is tested before the base class converts anything, so a description of another kind
    // of brick leaves this style sheet unchanged.
    if (info.m_BrickType != BRICK_TYPE_POWER_UP)
        return false;
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    return true;
}

/*
 * Runs a ring from its first picture to its pickup and registers the settings of its style sheet.
 * ApplyStyleSheet gives the sprite an animated part, which UpdateAppearance advances. A ball's
 * touch arrives in OnHit, which reports to the style sheet, starts the effects and then destroys
 * the coin itself. m_Collected ties that call to OnDestroyed, which refuses until the flag is set.
 * The amounts, messages and sounds of the round bonus and the extra ball are registered here for
 * the style sheet's ring bookkeeping.
 */
#include "game/bricks/goals/brick_coin.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/polygon_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_shape_defaults.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"
#include "game/playfield/round/tutorial.h"

VP_IMPLEMENT_CLASS(CBrickCoin, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetCoin, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextCoin("Coin", "The kind of brick that is a ring the ball collects by flying through it");

void AddSound(CClassInfo* classInfo, const char* name, CPropertyMember<int32_t> member)
{
    classInfo->AddProperty(
        new LibraryItemProperty(name, member, &GetSoundList(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

void AddTutorial(CClassInfo* classInfo, const char* name, CPropertyMember<int32_t> member)
{
    classInfo->AddProperty(
        new LibraryItemProperty(name, member, &GetTutorialLibrary(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

// Every ring counted up or down is a queued step that the next pickup may
// fire all at once, so amounts of rings stay within what one frame can
// fire; the other counts have no range.
constexpr uint32_t kMostRingsPerSeries = 1000;

// The lower end is always 0. A maximum left at 0 makes both ends equal, which means no range; 1000
// gives a range from 0 to 1000.
void AddCount(CClassInfo* classInfo, const char* name, CPropertyMember<uint32_t> member, const char* unit,
              uint32_t initial, uint32_t maximum = 0)
{
    classInfo->AddProperty(
        new UnsignedIntProperty(name, unit, member, EDITOR_EDITABLE, initial, nullptr, 0, maximum));
}

// The wait starts at one second, and its range is left open with zeros, as in AddCount.
void AddSeconds(CClassInfo* classInfo, const char* name, CPropertyMember<float> member)
{
    classInfo->AddProperty(
        new FloatProperty(name, "Seconds", member, EDITOR_EDITABLE, 1.0f, nullptr, 0.0f, 0.0f, 0.0f));
}

void AddText(CClassInfo* classInfo, const char* name, CPropertyMember<CStringPair> member, const char* initial)
{
    classInfo->AddProperty(new TextProperty(name, member, EDITOR_EDITABLE, initial));
}

} // namespace

void CBrickCoin::RegisterProperties(CClassInfo*)
{
}

CBrickCoin::CBrickCoin()
    : m_Collected(false)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickCoin::~CBrickCoin()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickCoin::OnAcidHit(AcidHitQuery& query)
{
    // Refuses without looking at the query, because nothing but a ball's touch may take a ring.
    query.refuse = true;
}

const CString& CBrickCoin::GetTypeDisplayName() const
{
    return s_TextCoin.GetText();
}

bool CBrickCoin::LetsBallPassThrough(CHitterOfBricks*) const
{
    // Flying through does not skip the hit: the touch still has to reach OnHit, which is where the
    // ring is collected.
    return true;
}

bool CBrickCoin::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickCoin::GetStyleSheetClass() const
{
    return CBrickStyleSheetCoin::SGetClassInfo();
}

void CBrickCoin::ApplyStyleSheet()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetCoin>(*this);
    // Without a coin style sheet or a sprite the ring gets no part, and UpdateAppearance then
    // finds nothing to advance.
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return;
    // Must come before the next line, which uses the first part without testing it for null.
    GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_PrimarySequence)));
    // A random start keeps rings placed side by side from turning in step.
    GetFirstPart(*this)->RandomizeProgress();
}

void CBrickCoin::UpdateAppearance()
{
    if (CSpritePart* part = GetFirstPart(*this))
        part->AdvanceLooping();
}

int32_t CBrickCoin::OnHit(CHitterOfBricks*, const Vector2&)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetCoin>(*this);
    CGameSprite* sprite = GetSprite();
    // With no coin style sheet or no sprite nothing is counted and the ring stays uncollected,
    // though the answer is the same as after a pickup.
    if (styleSheet == nullptr || sprite == nullptr)
        return 2;
    // The bookkeeping and the effects come before Destroy, while the sprite is still there to give
    // its position.
    styleSheet->OnCoinCollected(sprite->m_Position);
    PlaySpriteSound(styleSheet->m_PickupSound);
    // Without a playfield the ring is still counted, heard and destroyed; just the picture effect
    // and the particles are left out.
    if (CPlayfield* playfield = GetPlayfield())
    {
        // Entry 0 stands for no effect, here and for the particles below.
        if (styleSheet->m_PickupSequence != 0)
            playfield->SpawnEffectAtSprite(sprite, styleSheet->m_PickupSequence);
        if (styleSheet->m_PickupParticleGenerator != 0)
            playfield->SpawnBreakParticles(sprite, styleSheet->m_PickupParticleGenerator, nullptr);
    }
    // Must be set before Destroy, because OnDestroyed reads it. Set later, the coin would refuse
    // its own destruction and stay in place after it had been counted.
    m_Collected = true;
    Destroy(BrickDestroyInfo{nullptr, false});
    return 2;
}

bool CBrickCoin::BlocksBricks() const
{
    // A ring does not stand in the way of other bricks, just as it does not stop a ball.
    return false;
}

int32_t CBrickCoin::OnDestroyed(const BrickDestroyInfo&)
{
    // An explosion that comes before any ball finds the flag false and gets 2, a refusal; the
    // Destroy call in OnHit finds it true and gets 0, so the ring goes.
    return m_Collected ? 0 : 2;
}

void CBrickStyleSheetCoin::RegisterProperties(CClassInfo* classInfo)
{
    // A ring is smaller than a brick and snaps to a wider grid, so rings
    // placed side by side leave room for a ball between them.
    SetRectangleShapeDefaults(classInfo, 12.0f, 11.0f, 21.0f, 20.0f);

    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    AddSound(classInfo, "Pickup Sound", VP_MEMBER(m_PickupSound));
    classInfo->AddProperty(new LibraryItemProperty("Pickup Seq", VP_MEMBER(m_PickupSequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, "!None", nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Pickup Particle Gen", VP_MEMBER(m_PickupParticleGenerator),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, nullptr, nullptr,
                                                   false));

    // A number to reach, not a series of queued steps, so it has no maximum; the same holds for
    // the bonus points below.
    AddCount(classInfo, "Got All On Level/Coins Per Level", VP_MEMBER(m_CoinsPerLevel), "Coins", 5);
    // These rings are counted up one by one, hence the maximum. The defaults give 5 rings, one
    // second apart.
    AddCount(classInfo, "Got All On Level/Got All Coins Bonus Coins", VP_MEMBER(m_BonusCoins), "Coins", 5,
             kMostRingsPerSeries);
    AddSeconds(classInfo, "Got All On Level/Time Between Bonus Coin Count Up", VP_MEMBER(m_BonusCountUpSeconds));
    AddSound(classInfo, "Got All On Level/Bonus Count Up Sound", VP_MEMBER(m_BonusCountUpSound));
    AddCount(classInfo, "Got All On Level/Got All Coins Bonus Points", VP_MEMBER(m_BonusPoints), "Points", 5000);
    AddText(classInfo, "Got All On Level/Got All Coins On Level Message 1", VP_MEMBER(m_AllCoinsMessage1),
            "All Rings Collected");
    AddText(classInfo, "Got All On Level/Got All Coins On Level Message 2", VP_MEMBER(m_AllCoinsMessage2),
            "%d[BonusAmount] bonus rings awarded");
    AddSound(classInfo, "Got All On Level/Got All Coins On Level Sound", VP_MEMBER(m_AllCoinsSound));
    AddTutorial(classInfo, "Got All On Level/Got All Coins On Level Tutorial", VP_MEMBER(m_AllCoinsTutorial));

    // A redemption counts this many rings down, 25 by default, and each is a queued step, so the
    // amount has the same maximum as the bonus rings.
    AddCount(classInfo, "Extra Life/Coins Needed For Extra Life", VP_MEMBER(m_CoinsForExtraLife), "Coins", 25,
             kMostRingsPerSeries);
    AddText(classInfo, "Extra Life/Extra Life Message 1", VP_MEMBER(m_ExtraLifeMessage1), "Quellorb");
    AddText(classInfo, "Extra Life/Extra Life Message 2", VP_MEMBER(m_ExtraLifeMessage2),
            "%d[Quantity] Rings Redeemed for Additional Quellorb");
    AddSound(classInfo, "Extra Life/Extra Life Sound", VP_MEMBER(m_ExtraLifeSound));
    AddTutorial(classInfo, "Extra Life/Earned Extra Life Tutorial", VP_MEMBER(m_ExtraLifeTutorial));
    // The pause between two rings counted down, kept apart from the pause of the bonus count up so
    // that each can have its own pace.
    AddSeconds(classInfo, "Extra Life/Time Between Redeem Coins Count Down", VP_MEMBER(m_RedeemCountDownSeconds));
    AddSound(classInfo, "Extra Life/Redeem Coins Count Down Sound", VP_MEMBER(m_RedeemCountDownSound));
    AddSound(classInfo, "Extra Life/Received Extra Life Sound", VP_MEMBER(m_ReceivedExtraLifeSound));
}

CBrickStyleSheetCoin::CBrickStyleSheetCoin()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetCoin::~CBrickStyleSheetCoin()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetCoin::GetBrickClass() const
{
    // The other half of CBrickCoin::GetStyleSheetClass: a new coin kind needs both answers to name
    // each other.
    return CBrickCoin::SGetClassInfo();
}

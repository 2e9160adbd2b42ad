/*
 * Changes the speed of balls that touch a brick they can fly through. OnHit takes the multiplier,
 * sound and particle generators from the style sheet and the length from the brick's own boost
 * time, hands speed and trail to the ball and starts m_Cooldown. UpdateAppearance counts that
 * down, and until it reaches 0 further hits do nothing.
 */
#include "game/bricks/kinds/brick_speed_change.h"

#include <cmath>

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_shape_defaults.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickSpeedChange, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetSpeedChange, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextSpeedChange("Speed Changer",
                                   "The kind of brick that balls pass through and that changes their speed");

// Turns the boost time in seconds into the frame count that the ball is given.
constexpr float kFramesPerSecond = 60.0f;

} // namespace

void CBrickSpeedChange::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("Speed Boost Time", "seconds", VP_MEMBER(m_SpeedBoostTime),
                                             EDITOR_EDITABLE, 2.0f, nullptr, 0.0f, 0.0f, 0.1f));
}

CBrickSpeedChange::CBrickSpeedChange()
    : m_Cooldown(0)
{
    // m_Cooldown is not a registered property, so the initialiser list has to set it.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickSpeedChange::~CBrickSpeedChange()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickSpeedChange::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

const CString& CBrickSpeedChange::GetTypeDisplayName() const
{
    return s_TextSpeedChange.GetText();
}

bool CBrickSpeedChange::AppearsWithoutBrickLayer() const
{
    return true;
}

bool CBrickSpeedChange::LetsBallPassThrough(CHitterOfBricks*) const
{
    // The answer is the same for every hitter, though OnHit boosts only a CBallAI.
    return true;
}

bool CBrickSpeedChange::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickSpeedChange::GetStyleSheetClass() const
{
    return CBrickStyleSheetSpeedChange::SGetClassInfo();
}

void CBrickSpeedChange::ApplyStyleSheet()
{
    // Reset before the early return, so the brick is ready even when there is no sheet or sprite
    // to show.
    m_Cooldown = 0;
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSpeedChange>(*this);
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return;
    GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_PrimarySequence)));
    // A random start keeps bricks that share a sequence from looping in step.
    GetFirstPart(*this)->RandomizeProgress();
}

void CBrickSpeedChange::UpdateAppearance()
{
    // Counted before the part is looked up, so the rest runs out even for a brick with no part.
    // The test for 0 matters because the counter is unsigned and would wrap to a huge rest.
    if (m_Cooldown != 0)
        m_Cooldown--;
    if (CSpritePart* part = GetFirstPart(*this))
        part->AdvanceLooping();
}

int32_t CBrickSpeedChange::GetBoostFrames() const
{
    // Compared as floats first, so a huge or broken time cannot overflow.
    const float frames = std::trunc(m_SpeedBoostTime) * kFramesPerSecond;
    // A time of 2.7 drops to 2 and gives 120 frames; 60 seconds or more gives 3600.
    if (frames >= static_cast<float>(kLongestBoostFrames))
        return kLongestBoostFrames;
    // Times below one second, negative times and NaN all fail this test and give 1, so the boost
    // is never 0 frames long.
    return frames >= 1.0f ? static_cast<int32_t>(frames) : 1;
}

int32_t CBrickSpeedChange::OnHit(CHitterOfBricks* hitter, const Vector2&)
{
    // The cast gives null for a hitter that is not a ball, which then neither gets a boost nor
    // starts the rest.
    auto* ball = dynamic_cast<CBallAI*>(hitter);
    if (m_Cooldown != 0 || ball == nullptr)
        return 0;
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSpeedChange>(*this))
    {
        const int32_t frames = GetBoostFrames();
        ball->SetSpeedChange(styleSheet->m_Multiplier, frames);
        // The trail gets half the boost in whole frames: 120 gives 60, and 1 gives 0.
        if (styleSheet->m_BallTrailParticleGen != 0)
            ball->SetTrailParticles(styleSheet->m_BallTrailParticleGen, frames / 2);
        else
            ball->SetTrailParticles(0, 0);
        CPlayfield* playfield = GetPlayfield();
        if (GetSprite() != nullptr)
        {
            PlaySpriteSound(styleSheet->m_Sound);
            // Particles need the playfield as well as the sprite; the sound needs the sprite
            // alone.
            if (styleSheet->m_ActivationParticleGen != 0 && playfield != nullptr)
                playfield->SpawnBreakParticles(GetSprite(), styleSheet->m_ActivationParticleGen, nullptr);
        }
    }
    // Set even without a style sheet. Twenty calls of UpdateAppearance must pass before a ball is
    // boosted again.
    m_Cooldown = kCooldownFrames;
    return 0;
}

bool CBrickSpeedChange::BlocksBricks() const
{
    return false;
}

int32_t CBrickSpeedChange::OnDestroyed(const BrickDestroyInfo&)
{
    return 2;
}

void CBrickStyleSheetSpeedChange::RegisterProperties(CClassInfo* classInfo)
{
    SetRectangleShapeDefaults(classInfo, 10.875f, 11.0f, 11.0f, 20.0f);
    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Speed Change/Sound", VP_MEMBER(m_Sound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Speed Change/Multiplier", "X", VP_MEMBER(m_Multiplier),
                                             EDITOR_EDITABLE, 1.0f, nullptr, 0.0f, 0.0f, 0.1f));
    classInfo->AddProperty(new LibraryItemProperty("Speed Change/Particle Gen To Give To Ball",
                                                   VP_MEMBER(m_BallTrailParticleGen), &GetParticleGeneratorList(),
                                                   EDITOR_EDITABLE, "!None", nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Particles/Activation Particle Gen",
                                                   VP_MEMBER(m_ActivationParticleGen), &GetParticleGeneratorList(),
                                                   EDITOR_EDITABLE, "!None", nullptr, false));
}

CBrickStyleSheetSpeedChange::CBrickStyleSheetSpeedChange()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetSpeedChange::~CBrickStyleSheetSpeedChange()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetSpeedChange::GetBrickClass() const
{
    return CBrickSpeedChange::SGetClassInfo();
}

/*
 * Gives a ball its picture, overlay and particle trail, and adds the variants that run through
 * bricks or dissolve them. The base class does the shared work: Update leaves the trail,
 * DrawOverlay draws over the ball and OnBallSizeChanged swaps the picture, with the ball's small
 * flag choosing between paired properties. The variants inherit all of this and add their own
 * answers or properties. Each method that acts on the ball takes it from GetBall, so SetBall must
 * come first.
 */
#include "game/playfield/ball/ball_plug_in_type1.h"

#include <cmath>

#include "engine/app/sound/sound_list.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/core/maths/maths_helpers.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/power_ups/brick_plug_acid.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/sprite_sound.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/rotate_vector.h"

namespace {

// Keeps the flags of all these registrations alike; a default name is passed only where a property
// needs one.
LibraryItemProperty* Reference(const char* name, CPropertyMember<int32_t> member, VirtualArray* list,
                               const char* defaultName = nullptr)
{
    return new LibraryItemProperty(name, member, list, EDITOR_EDITABLE, defaultName, nullptr, false);
}

} // namespace

VP_IMPLEMENT_CLASS(CBallPlugInType1, CBallPlugIn, 0.0f)

void CBallPlugInType1::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(Reference("Bounce Sound", VP_MEMBER(m_BounceSound), &GetSoundList()));
    classInfo->AddProperty(Reference("Small Bounce Sound", VP_MEMBER(m_SmallBounceSound), &GetSoundList()));
    classInfo->AddProperty(Reference("Overlay Sequence", VP_MEMBER(m_OverlaySequence), &GetSequenceList()));
    classInfo->AddProperty(Reference("Primary Sequence", VP_MEMBER(m_PrimarySequence), &GetSequenceList()));
    classInfo->AddProperty(
        Reference("Small Primary Sequence", VP_MEMBER(m_SmallPrimarySequence), &GetSequenceList(), "Small Ball"));
    classInfo->AddProperty(
        Reference("Particle Generator", VP_MEMBER(m_ParticleGenerator), &GetParticleGeneratorList()));
    classInfo->AddProperty(Reference("Additional Particle Generator", VP_MEMBER(m_AdditionalParticleGenerator),
                                     &GetParticleGeneratorList()));
    classInfo->AddProperty(
        Reference("Small Particle Generator", VP_MEMBER(m_SmallParticleGenerator), &GetParticleGeneratorList()));
}

CBallPlugInType1::CBallPlugInType1()
{
    ConstructProperties(SGetClassInfo());
}

CBallPlugInType1::~CBallPlugInType1()
{
    DestroyProperties(SGetClassInfo());
}

bool CBallPlugInType1::KeepWhenAdding(CBallPlugIn* newcomer)
{
    // Derived classes count as well. A laser plug-in joining a fire ball removes the fire plug-in,
    // while a bomb, which derives straight from CBallPlugIn, leaves it in place.
    return !newcomer->IsKindOf(CBallPlugInType1::SGetClassInfo());
}

// The trail leaves straight behind the ball.
void CBallPlugInType1::Update()
{
    CBallAI* ball = GetBall();
    if (ball->m_Stopped)
        return;
    CSprite* sprite = ball->GetSprite();
    // Half a turn is added to the heading: a ball moving at angle 0 trails towards pi. The sum can
    // pass a full turn, so it is wrapped.
    const float behind = WrapAngle(FastAtan2(sprite->m_Velocity.y, sprite->m_Velocity.x) + kPi);
    if (GetParticleGeneratorList().GetCount() == 0)
        return;
    const int32_t radius = static_cast<int32_t>(ball->GetRadius());
    // Index 0 means no generator, so either trail can be left out. Size changes only the first
    // choice; the additional generator runs for small and large balls alike.
    for (int32_t generator : {ball->IsSmall() ? m_SmallParticleGenerator : m_ParticleGenerator,
                              m_AdditionalParticleGenerator})
        if (generator != 0)
            GetPlayfield()->SpawnHitSparks(sprite, radius, false, behind, generator);
}

void CBallPlugInType1::DrawOverlay(CFrameInterface* frame)
{
    // Index 0 means no overlay here, so the list's first entry cannot serve as one.
    if (m_OverlaySequence == 0)
        return;
    const CPoint at = GetBall()->GetSprite()->m_DrawnPosition;
    DrawSequenceOverlay(frame, m_OverlaySequence, at.x, at.y);
}

void CBallPlugInType1::OnAttached()
{
}

void CBallPlugInType1::OnBallSizeChanged()
{
    CBallAI* ball = GetBall();
    // The cast is unchecked and the part is used at once: the ball's sprite must be a CGameSprite
    // that already has its first part.
    CSpritePart* part = static_cast<CGameSprite*>(ball->GetSprite())->GetPart(0);
    // The point reached in the old picture means nothing in the new one, so the part goes back to
    // the start.
    part->SetProgress(0.0);
    const int32_t sequence = ball->IsSmall() ? m_SmallPrimarySequence : m_PrimarySequence;
    part->SetSequence(GetSequenceList().GetItemObject(static_cast<uint32_t>(sequence)));
}

// The class adds only its KeepsFullSize answer; picture, overlay and trail are the base's, driven
// by this plug-in's own property values.
VP_IMPLEMENT_CLASS(CBallPlugInFireBall, CBallPlugInType1, 0.0f)

void CBallPlugInFireBall::RegisterProperties(CClassInfo*)
{
}

CBallPlugInFireBall::CBallPlugInFireBall()
{
    ConstructProperties(SGetClassInfo());
}

CBallPlugInFireBall::~CBallPlugInFireBall()
{
    DestroyProperties(SGetClassInfo());
}

VP_IMPLEMENT_CLASS(CBallPlugInRailBall, CBallPlugInType1, 0.0f)

void CBallPlugInRailBall::RegisterProperties(CClassInfo*)
{
}

CBallPlugInRailBall::CBallPlugInRailBall()
{
    ConstructProperties(SGetClassInfo());
}

CBallPlugInRailBall::~CBallPlugInRailBall()
{
    DestroyProperties(SGetClassInfo());
}

bool CBallPlugInRailBall::PassesThrough(const BallPassQuery& query)
{
    // The answer rests on what was met, not on the motion in the query. A sprite that yields no
    // brick behaviour gives null and, like an indestructible brick, is not passed through.
    const CBrickBase* brick = FirstBehaviourAs<CBrickBase>(query.other);
    return brick != nullptr && !brick->IsIndestructible();
}

VP_IMPLEMENT_CLASS(CBallPlugInAcidBall, CBallPlugInType1, 0.0f)

void CBallPlugInAcidBall::RegisterProperties(CClassInfo* classInfo)
{
    // These come on top of the base's properties and are handed to the brick, not used for drawing
    // the ball.
    classInfo->AddProperty(Reference("Dissolve Effect Mask", VP_MEMBER(m_DissolveEffectMask), &GetSequenceList()));
    classInfo->AddProperty(
        Reference("Dissolve Effect Overlay", VP_MEMBER(m_DissolveEffectOverlay), &GetSequenceList()));
    classInfo->AddProperty(Reference("Dissolve Sound", VP_MEMBER(m_DissolveSound), &GetSoundList()));
}

CBallPlugInAcidBall::CBallPlugInAcidBall()
{
    ConstructProperties(SGetClassInfo());
}

CBallPlugInAcidBall::~CBallPlugInAcidBall()
{
    DestroyProperties(SGetClassInfo());
}

// The dissolve is placed where the ball met the brick.
void CBallPlugInAcidBall::AttachAcid(CBrickBase* brick)
{
    CSprite* ballSprite = GetBall()->GetSprite();
    PlaySpriteSound(m_DissolveSound);
    // Measured from the brick's position, so the mark is relative to the brick: a ball at x 110
    // against a brick at x 100 gives 10.
    const Vector2 offset = Vector2Subtract(ballSprite->m_Position, brick->GetSprite()->m_Position);
    brick->GetPlugIns().AddPlugIn(new CBrickPlugAcid(m_DissolveEffectMask, m_DissolveEffectOverlay,
                                                     RoundToInt(offset.x), RoundToInt(offset.y)));
}

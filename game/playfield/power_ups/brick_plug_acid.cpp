/*
 * Dissolves a brick and then removes it. Joining a brick switches its sprite to the plug-in's own
 * dissolve blit type and takes it out of collisions; each Update advances that dissolve and
 * destroys the brick once it has finished. Whether the animations can advance at all is settled
 * once, in the constructor.
 */
#include "game/playfield/power_ups/brick_plug_acid.h"

#include <cmath>

#include "engine/blit/types/blit_acid_dissolve.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/sprites/game_sprite.h"

namespace {

// A dissolve ends when one of its animations reaches its last frame; one
// whose sequences never advance would leave a brick that blocks nothing
// and keeps the round from ending.
bool Advances(int32_t sequenceIndex)
{
    CSequenceList& sequences = GetSequenceList();
    if (sequences.GetCount() == 0)
        return false;
    CSequence* sequence = sequences.GetItemObject(static_cast<uint32_t>(sequenceIndex));
    // A missing or empty sequence counts as advancing, so it does not mark the dissolve as
    // endless.
    if (sequence == nullptr || sequence->GetFrameCount() == 0)
        return true;
    const float fps = sequence->GetEffectiveFps();
    // The finite test is needed besides the comparison because infinity is also greater than 0.
    return std::isfinite(fps) && fps > 0.0f;
}

} // namespace

VP_IMPLEMENT_ABSTRACT_CLASS(CBrickPlugAcid, CBrickPlugIn, 0.0f)

void CBrickPlugAcid::RegisterProperties(CClassInfo*)
{
}

// One advancing animation is enough to end the dissolve, so m_NeverEnds needs both to stand still:
// a mask at 0 frames per second with an overlay at 12 still plays.
CBrickPlugAcid::CBrickPlugAcid(int32_t maskSequence, int32_t overlaySequence, int32_t xOffset, int32_t yOffset)
    : m_pDissolve(std::make_unique<CAcidDissolveBlitType>(maskSequence, overlaySequence, xOffset, yOffset))
    , m_NeverEnds(!Advances(maskSequence) && !Advances(overlaySequence))
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugAcid::~CBrickPlugAcid()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugAcid::SetOwner(CBrickBase* owner)
{
    CBrickPlugIn::SetOwner(owner);
    CGameSprite* sprite = owner != nullptr ? owner->GetSprite() : nullptr;
    // Without an owner or a sprite there is nothing to change.
    if (sprite == nullptr)
        return;
    sprite->m_Flags = (sprite->m_Flags & ~SPRITE_COLLIDABLE) | SPRITE_NOT_RECORDED;
    // The sprite gets a plain pointer to an object this plug-in owns, so the plug-in has to live
    // as long as the sprite draws with it.
    sprite->m_pBlitType = m_pDissolve.get();
    sprite->SetNoShadow(true);
}

void CBrickPlugAcid::Update(PlugInStepRecord& record)
{
    m_pDissolve->Advance(record.step);
    if (m_pDissolve->IsFinished() || m_NeverEnds)
        GetOwner()->Destroy(BrickDestroyInfo{nullptr, true});
}

/*
 * Stateless helpers the laying machines call to pace themselves, find and show bricks and draw
 * their parts, with CLaidBrickTarget as a weak hold on the brick being carried. Each caller keeps
 * its own speed, count and progress.
 */
#include "game/bricks/layer/brick_layer_rules.h"

#include <cmath>

#include "engine/app/sound/sound_list.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"

float RampedLayingSpeed(float speed, uint32_t placed, uint32_t firstRampFrom, float firstRampStep)
{
    float ramped = speed;
    if (placed >= firstRampFrom && ramped < 7.0f)
        ramped += firstRampStep;
    // Both ramps can add in one step: with 20 bricks placed, a speed of 5 and a first step of
    // 0.05, the result is 5.06. The limits are tested before adding, so a speed may end slightly
    // above them.
    if (placed >= 20 && ramped < 11.0f)
        ramped += 0.01f;
    return ramped;
}

bool IsHiddenMachineBrick(const CSprite* sprite)
{
    const CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
    return brick != nullptr && !sprite->IsActive() && !brick->AppearsWithoutBrickLayer() &&
           brick->m_SpawnedByBrickLayer;
}

void RevealAllLaidBricks(CSpriteList& bricks)
{
    for (CSprite* sprite = bricks.GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        const CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        // Kinds that appear without the machine are not left out here, unlike in
        // IsHiddenMachineBrick.
        if (brick != nullptr && !sprite->IsActive() && brick->m_SpawnedByBrickLayer)
            sprite->SetActive(true);
    }
}

void ShowPlacedBrick(CSprite* sprite)
{
    GetSoundList().PlayByName("Brick Placed.WAV");
    sprite->SetActive(true);
}

float TurningGearFraction(const CSequence* gears, float height)
{
    const float fps = gears != nullptr ? gears->GetEffectiveFps() : 0.0f;
    // At height 620 and 30 frames a second the remainder is 20, giving 1 - 20/30, about 0.33; a
    // rate of 0 gives no finite number, which the next line turns into 0.
    const float fraction = 1.0f - std::fmod(height, fps) / fps;
    return std::isfinite(fraction) ? fraction : 0.0f;
}

CFrame* FrameAtFraction(const CSequence* sequence, float fraction)
{
    return sequence != nullptr ? sequence->GetFrameAtFraction(fraction) : nullptr;
}

void DrawMachinePart(CFrameInterface* frame, CFrame* picture, float x, float y)
{
    if (picture != nullptr)
        frame->BlitAt(picture, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)),
                      &GetBlitTransparentMask());
}

void CLaidBrickTarget::Set(CSprite* sprite)
{
    m_Brick.Set(sprite != nullptr ? FirstBehaviourAs<CBrickBase>(sprite) : nullptr);
}

CSprite* CLaidBrickTarget::GetSprite() const
{
    return m_Brick ? m_Brick->GetSprite() : nullptr;
}

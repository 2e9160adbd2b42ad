/*
 * Steps the sprite's frame once per update and kills the sprite when the frame leaves the
 * sequence. Without a sequence, or with an empty one, the sprite is left alone; the next behaviour
 * in the chain runs in either case.
 */
#include "game/playfield/sprites/animate_sprite_ai.h"

#include "engine/core/maths/maths_helpers.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/playfield/sprites/sprite.h"

// Made by code with its speed, never by name.
VP_IMPLEMENT_ABSTRACT_CLASS(CAnimateSpriteAI, CSpriteAI, 1.0f)

void CAnimateSpriteAI::RegisterProperties(CClassInfo*)
{
}

CAnimateSpriteAI::CAnimateSpriteAI(float speed)
    : m_Speed(speed)
    , m_UnitSpeed(speed == 1.0f)
{
    ConstructProperties(SGetClassInfo());
}

CAnimateSpriteAI::~CAnimateSpriteAI()
{
    DestroyProperties(SGetClassInfo());
}

void CAnimateSpriteAI::Update(CSprite* sprite, int32_t argument)
{
    const CSequence* sequence = sprite->m_pSequence;
    const uint32_t frameCount = sequence != nullptr ? sequence->GetFrameCount() : 0;
    if (frameCount > 0)
    {
        if (m_UnitSpeed)
        {
            sprite->m_FrameIndex++;
            sprite->m_FramePosition = static_cast<float>(sprite->m_FrameIndex);
        }
        else
        {
            // At speed 0.5 from position 0 each frame shows for two steps, and a sequence of 3
            // frames ends when the position reaches 3.0.
            sprite->m_FramePosition += m_Speed;
            sprite->m_FrameIndex = FloorToInt(sprite->m_FramePosition);
            if (sprite->m_FramePosition < 0.0f)
            {
                // Back on frame 0, the range check below no longer fires, so Kill() is called
                // once. The index also stays valid for whoever still reads the sprite this step.
                sprite->m_FrameIndex = 0;
                sprite->m_FramePosition = 0.0f;
                sprite->Kill();
            }
        }
        if (sprite->m_FrameIndex < 0 || static_cast<uint32_t>(sprite->m_FrameIndex) >= frameCount)
        {
            sprite->m_FrameIndex = 0;
            sprite->m_FramePosition = 0.0f;
            sprite->Kill();
        }
    }
    if (GetNext() != nullptr)
        GetNext()->Update(sprite, argument);
}

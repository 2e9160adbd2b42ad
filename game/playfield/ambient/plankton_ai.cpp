/*
 * Gives an ambient sprite a random drift and a looping picture. OnAttach draws the speeds and the
 * place, writes them to the sprite and adds its part; Update then advances that part and wraps the
 * position at two edges of the ambient area. Neither method moves the sprite by its velocity; they
 * leave that value in the sprite.
 */
#include "game/playfield/ambient/plankton_ai.h"

#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/playfield/ambient/ambient_placement.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_part.h"

VP_IMPLEMENT_CLASS(CPlanktonAI, CSpriteAIBackground, 1.0f)

void CPlanktonAI::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Sequence", VP_MEMBER(m_Sequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Min Speed", "Pixels Per Second", VP_MEMBER(m_MinSpeed), EDITOR_EDITABLE,
                                             0.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Max Speed", "Pixels Per Second", VP_MEMBER(m_MaxSpeed), EDITOR_EDITABLE,
                                             5.0f, nullptr, 0.0f, 0.0f, 1.0f));
}

CPlanktonAI::CPlanktonAI()
    : m_pPart(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPlanktonAI::~CPlanktonAI()
{
    DestroyProperties(SGetClassInfo());
}

void CPlanktonAI::OnAttach(CSprite* sprite)
{
    CRandom& random = GameRandom();
    // The properties are in pixels per second and the sprite's velocity is per step, hence the
    // scaling: with a step of 0.01 seconds, 5 would become 0.05.
    const float minimum = m_MinSpeed * kSecondsPerStep;
    const float maximum = m_MaxSpeed * kSecondsPerStep;
    // The axes are drawn separately, so the direction varies as well as the speed. Swapping the
    // draws would change what the shared generator gives to each.
    const float vertical = random.BetweenFloat(minimum, maximum);
    const float horizontal = random.BetweenFloat(minimum, maximum);
    sprite->m_Velocity = Vector2{horizontal, vertical};
    const CPoint place = RandomAmbientPoint(random);
    sprite->SetPosition(Vector2{static_cast<float>(place.x), static_cast<float>(place.y)});
    m_pPart = AddAmbientPart(sprite, GetAmbientSequence(m_Sequence), true);
}

void CPlanktonAI::Update(CSprite* sprite, int32_t)
{
    if (m_pPart != nullptr)
        m_pPart->AdvanceLooping();
    CRandom& random = GameRandom();
    Vector2 position = sprite->m_Position;
    // A sprite past both edges gets a new y here, so the test below sees that y and not the old
    // one.
    if (position.x > static_cast<float>(kAmbientRight))
    {
        position.x = 0.0f;
        position.y = static_cast<float>(random.Between(0, kAmbientBottom));
    }
    if (position.y > static_cast<float>(kAmbientBottom))
    {
        position.y = 0.0f;
        position.x = static_cast<float>(random.Between(0, kAmbientRight));
    }
    sprite->SetPosition(position);
}

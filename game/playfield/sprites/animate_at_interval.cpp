/*
 * Shows one sequence as a picture of the background and plays it through now and then. OnAttach()
 * places the sprite, adds the part and draws the first wait; from then on Update() alternates
 * between counting the wait down and advancing the animation. The sign of m_TimeUntilNextAnimation
 * tells the two phases apart.
 */
#include "game/playfield/sprites/animate_at_interval.h"

#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "game/playfield/ambient/ambient_placement.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_part.h"

VP_IMPLEMENT_CLASS(CAnimateAtInterval, CSpriteAIBackground, 1.0f)

void CAnimateAtInterval::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Sequence", VP_MEMBER(m_Sequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new PointProperty("Position", VP_MEMBER(m_Position), EDITOR_EDITABLE, 0, 0, nullptr));
    classInfo->AddProperty(new FloatProperty("Time Between Animations", "Second", VP_MEMBER(m_TimeBetweenAnimations),
                                             EDITOR_EDITABLE, 5.0f, nullptr, 0.0f, 100000000.0f, 0.5f));
    classInfo->AddProperty(new FloatProperty("Time Variation", "Second", VP_MEMBER(m_TimeVariation), EDITOR_EDITABLE,
                                             0.0f, nullptr, 0.0f, 9999999.0f, 0.5f));
    classInfo->AddProperty(new FloatProperty("Time Until Next Animation", VP_MEMBER(m_TimeUntilNextAnimation),
                                             EDITOR_HIDDEN, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
}

CAnimateAtInterval::CAnimateAtInterval()
    : m_pPart(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CAnimateAtInterval::~CAnimateAtInterval()
{
    DestroyProperties(SGetClassInfo());
}

float CAnimateAtInterval::RandomVariation() const
{
    return CosmeticRandom().BetweenFloat(-m_TimeVariation, m_TimeVariation);
}

void CAnimateAtInterval::OnAttach(CSprite* sprite)
{
    sprite->SetPosition(Vector2{static_cast<float>(m_Position.x), static_cast<float>(m_Position.y)});
    m_pPart = AddAmbientPart(sprite, GetAmbientSequence(m_Sequence), false);
    if (m_pPart != nullptr)
        m_pPart->SetProgress(0.0);
    // The first wait is the variation alone, so pictures with a variation don't start together. A
    // negative draw starts the animation on the first update.
    m_TimeUntilNextAnimation = RandomVariation();
}

void CAnimateAtInterval::Update(CSprite*, int32_t)
{
    // Zero still counts as waiting: the animation begins on the update after the countdown has
    // gone below zero, and the countdown then stays negative while it plays.
    if (m_TimeUntilNextAnimation >= 0.0f)
    {
        m_TimeUntilNextAnimation -= kSecondsPerStep;
        return;
    }
    // Without a part the animation counts as finished at once, so the countdown goes on and
    // nothing is dereferenced.
    if (m_pPart == nullptr || m_pPart->AdvanceOnce())
    {
        if (m_pPart != nullptr)
            m_pPart->SetProgress(0.0);
        // The wait runs from the end of the animation, not its start: 5 seconds with a variation
        // of 1 gives 4 to 6 seconds of standing still.
        m_TimeUntilNextAnimation = m_TimeBetweenAnimations + RandomVariation();
    }
}

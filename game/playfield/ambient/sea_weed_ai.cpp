/*
 * Binds a seaweed to an ambient sprite. Steps and drawing pass straight to the nested seaweed,
 * which holds the chain and its settings.
 */
#include "game/playfield/ambient/sea_weed_ai.h"

#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/nested_object_property.h"

VP_IMPLEMENT_CLASS(CSeaWeedAI, CSpriteAIBackground, 1.0f)

void CSeaWeedAI::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new NestedObjectProperty("Sea Weed", VP_MEMBER(m_SeaWeed), EDITOR_EDITABLE));
    classInfo->AddProperty(MakeActiveProbabilityProperty(VP_MEMBER(m_IsActiveProbability)));
}

CSeaWeedAI::CSeaWeedAI()
{
    ConstructProperties(SGetClassInfo());
}

CSeaWeedAI::~CSeaWeedAI()
{
    DestroyProperties(SGetClassInfo());
}

void CSeaWeedAI::StepSimulation(float seconds)
{
    m_SeaWeed.Update(seconds);
}

// The guides flag goes through to the seaweed, which then adds its angle lines.
void CSeaWeedAI::DrawSimulation(CFrameInterface* frame, bool guides)
{
    m_SeaWeed.Draw(frame, guides);
}

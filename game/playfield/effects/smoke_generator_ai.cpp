/*
 * Gates smoke-showing background sprites by one count shared across the program: ClaimActivity
 * takes a place, the destructor of an active object returns it, and stepping and drawing go
 * straight to the object's smoke collection.
 */
#include "game/playfield/effects/smoke_generator_ai.h"

#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/nested_object_property.h"

namespace {

uint32_t s_ActiveSmoke = 0;

} // namespace

VP_IMPLEMENT_CLASS(CSmokeGeneratorAI, CSpriteAIBackground, 1.0f)

void CSmokeGeneratorAI::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new NestedObjectProperty("Smoke Generator", VP_MEMBER(m_SmokeGenerator), EDITOR_EDITABLE));
    classInfo->AddProperty(MakeActiveProbabilityProperty(VP_MEMBER(m_IsActiveProbability)));
}

CSmokeGeneratorAI::CSmokeGeneratorAI()
{
    ConstructProperties(SGetClassInfo());
}

CSmokeGeneratorAI::~CSmokeGeneratorAI()
{
    // The count is unsigned, so lowering it for an object that never claimed a place could turn 0
    // into 4294967295, and each later claim would then fail.
    if (m_Active)
        s_ActiveSmoke--;
    DestroyProperties(SGetClassInfo());
}

uint32_t CSmokeGeneratorAI::GetActiveCount()
{
    return s_ActiveSmoke;
}

bool CSmokeGeneratorAI::ClaimActivity()
{
    // A refused claim leaves the count as it is.
    if (s_ActiveSmoke >= kMaxActive)
        return false;
    s_ActiveSmoke++;
    return true;
}

void CSmokeGeneratorAI::StepSimulation(float seconds)
{
    m_SmokeGenerator.Update(seconds);
}

void CSmokeGeneratorAI::DrawSimulation(CFrameInterface* frame, bool)
{
    m_SmokeGenerator.Draw(frame);
}

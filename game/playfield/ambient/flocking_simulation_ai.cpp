/*
 * Binds a flock to an ambient sprite. The step and draw hooks pass straight to the flock, which is
 * held by value and edited as a nested object, so this class keeps no flock state of its own.
 */
#include "game/playfield/ambient/flocking_simulation_ai.h"

#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/nested_object_property.h"

VP_IMPLEMENT_CLASS(CFlockingSimulationAI, CSpriteAIBackground, 1.0f)

void CFlockingSimulationAI::RegisterProperties(CClassInfo* classInfo)
{
    // The name is spelt so in every stored background.
    classInfo->AddProperty(new NestedObjectProperty("Flacking Simulation Generator", VP_MEMBER(m_FlockingSimulation),
                                                    EDITOR_EDITABLE));
    classInfo->AddProperty(MakeActiveProbabilityProperty(VP_MEMBER(m_IsActiveProbability)));
}

CFlockingSimulationAI::CFlockingSimulationAI()
{
    ConstructProperties(SGetClassInfo());
}

CFlockingSimulationAI::~CFlockingSimulationAI()
{
    DestroyProperties(SGetClassInfo());
}

void CFlockingSimulationAI::StepSimulation(float seconds)
{
    m_FlockingSimulation.Update(seconds);
}

// The guides flag goes unused: the flock's drawing takes no such option.
void CFlockingSimulationAI::DrawSimulation(CFrameInterface* frame, bool)
{
    m_FlockingSimulation.Draw(frame);
}

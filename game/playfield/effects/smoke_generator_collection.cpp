/*
 * Passes steps and draws on to an array of smoke generators that all emit from the collection's
 * one position. The position and the array are registered as properties, so the class info sets
 * them up and tears them down.
 */
#include "game/playfield/effects/smoke_generator_collection.h"

#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "game/playfield/effects/smoke_generator.h"

VP_IMPLEMENT_CLASS(CSmokeGeneratorCollection, CObject, 1.0f)

void CSmokeGeneratorCollection::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new PointProperty("Position", VP_MEMBER(m_Position), EDITOR_EDITABLE, 0, 0, nullptr));
    // Pointer, count and capacity are registered together because they describe one array and have
    // to change together.
    classInfo->AddProperty(new ArrayProperty(
        "Smoke Generator", VP_MEMBER(m_SmokeGeneratorCount), VP_MEMBER(m_SmokeGeneratorCapacity),
        VP_MEMBER(m_pSmokeGenerators), "m_SmokeGenerators", true,
        new ObjectPointerProperty("Array Item", ArrayElementMember<CSmokeGenerator*>(),
                                  CSmokeGenerator::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
        EDITOR_EDITABLE));
}

CSmokeGeneratorCollection::CSmokeGeneratorCollection()
    : m_pSmokeGenerators(nullptr)
    , m_SmokeGeneratorCount(0)
    , m_SmokeGeneratorCapacity(0)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CSmokeGeneratorCollection::~CSmokeGeneratorCollection()
{
    // No delete stands here; the members are torn down through the class info.
    DestroyProperties(SGetClassInfo());
}

void CSmokeGeneratorCollection::Update(float seconds)
{
    for (uint32_t i = 0; i < m_SmokeGeneratorCount; i++)
    {
        // The position is handed over anew on each step, so a change to m_Position takes effect
        // with the next Update.
        if (m_pSmokeGenerators[i] != nullptr)
            m_pSmokeGenerators[i]->Update(seconds, m_Position);
    }
}

void CSmokeGeneratorCollection::Draw(CFrameInterface* frame)
{
    for (uint32_t i = 0; i < m_SmokeGeneratorCount; i++)
    {
        if (m_pSmokeGenerators[i] != nullptr)
            m_pSmokeGenerators[i]->Draw(frame);
    }
}

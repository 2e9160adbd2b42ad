/*
 * Declares a group of smoke generators that are stepped and drawn as one and share a single
 * emission point.
 */
#pragma once

#include <cstdint>

#include "engine/core/geometry/point.h"
#include "engine/object/object.h"
#include "engine/object/reflection.h"

class CFrameInterface;
class CSmokeGenerator;

// Several smoke generators emitting at one position.
class CSmokeGeneratorCollection : public CObject
{
    VP_DECLARE_CLASS(CSmokeGeneratorCollection)
public:
    CSmokeGeneratorCollection();
    ~CSmokeGeneratorCollection() override;

    // The array is owned through a plain pointer, so a memberwise copy would leave two collections
    // owning the same generators.
    CSmokeGeneratorCollection(const CSmokeGeneratorCollection&) = delete;
    CSmokeGeneratorCollection& operator=(const CSmokeGeneratorCollection&) = delete;

    // Every generator in order, empty entries skipped.
    virtual void Update(float seconds);
    virtual void Draw(CFrameInterface* frame);

    uint32_t GetGeneratorCount() const { return m_SmokeGeneratorCount; }
    // The index must be below GetGeneratorCount; the answer is null for an empty entry.
    CSmokeGenerator* GetGenerator(uint32_t index) const { return m_pSmokeGenerators[index]; }

    CPoint m_Position;
    // Owned.
    CSmokeGenerator** m_pSmokeGenerators;
    uint32_t m_SmokeGeneratorCount;
    uint32_t m_SmokeGeneratorCapacity;
};

#pragma once

#include <cstdint>

#include "engine/object/object.h"

// Points of a polygon on their way through the object clipboard. Whole: the
// arrays hold a whole polygon as it stood; otherwise they hold selected
// points relative to the centre of their selection.
class CPolygonPoints : public CObject
{
    VP_DECLARE_CLASS(CPolygonPoints)
public:
    CPolygonPoints();
    ~CPolygonPoints() override;

    void Append(float x, float y);
    uint32_t GetXCount() const { return m_XCount; }
    uint32_t GetYCount() const { return m_YCount; }
    float GetX(uint32_t index) const { return m_pXs[index]; }
    float GetY(uint32_t index) const { return m_pYs[index]; }
    // As many x as y values, every one finite: only such a block is pasted.
    bool IsSound() const;

    bool m_IsWhole;

private:
    uint32_t m_XCount;
    uint32_t m_XCapacity;
    float* m_pXs;
    uint32_t m_YCount;
    uint32_t m_YCapacity;
    float* m_pYs;
};

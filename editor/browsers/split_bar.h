#pragma once

#include <cstdint>

#include "engine/ui/tree/window.h"

// The divider the user drags sideways between two parts of a dialog. It
// keeps its x within its range and tells its parent code 1 when the x
// changed; the parent lays its parts out around it.
class CSplitBar : public CJWindow
{
public:
    static constexpr int32_t kThickness = 8;

    explicit CSplitBar(CJWindow* parent);

    void SetRange(int32_t lowest, int32_t highest);
    // Moves the bar to x held in its range; true when it moved.
    bool MoveToX(int32_t x);
    int32_t GetLowestX() const { return m_LowestX; }
    int32_t GetHighestX() const { return m_HighestX; }

    const CSequence* GetCursor(CPoint localPoint) override;
    bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor) override;

private:
    int32_t m_LowestX;
    int32_t m_HighestX;
};

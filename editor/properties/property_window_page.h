#pragma once

#include <cstdint>

#include "engine/ui/tree/window.h"

class CPropertyWindow;

// One tab of the property window. A left press beside a label makes that
// property's control current, and while the page has the focus the current
// editor's row is shaded: the band that shows which row has the keys.
//
// A tall page scrolls. The band and the presses are both worked out in the
// page's own coordinates, the ones its children are placed and drawn in,
// scroll offset included: the band lies on the row it marks wherever the
// page is scrolled, and goes out of view with it.
class CPropertyWindowPage : public CJWindow
{
public:
    CPropertyWindowPage(CPropertyWindow* owner, const char* groupName);

    bool MouseDown(int32_t button, CPoint point) override;
    // A press on the page's scroll bars scrolls it and leaves the keys on
    // the row that has them, the band with them.
    bool TakesKeysOnPress(CPoint point) const override;
    // The wheel over a page that scrolls scrolls it: a row's list or number
    // box takes the wheel only while it has the keys and the pointer is on
    // it, so turning the wheel to reach a row changes no value on the way.
    bool MouseWheel(int32_t steps, CPoint point) override;
    void Draw(CFrameInterface& frame) override;

    CPropertyWindow* GetOwner() const { return m_pOwner; }
    // The band of the row a label names, in the page's own coordinates.
    CRect GetRowBand(const CJWindow& label) const;

private:
    CPropertyWindow* m_pOwner;
};

// The control that follows a label among its siblings: the window an
// editor made right after the label, which takes the focus for it.
CJWindow* NextTabStopAfter(CJWindow* label);

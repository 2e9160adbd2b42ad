#pragma once

#include <cstdint>

#include "engine/ui/tree/window.h"

class CPropertyWindow;

// One tab of the property window. A left press beside a label makes that
// property's control current, and while the page has the focus the current
// editor's row is shaded.
class CPropertyWindowPage : public CJWindow
{
public:
    CPropertyWindowPage(CPropertyWindow* owner, const char* groupName);

    bool MouseDown(int32_t button, CPoint point) override;
    void Draw(CFrameInterface& frame) override;

    CPropertyWindow* GetOwner() const { return m_pOwner; }

private:
    CPropertyWindow* m_pOwner;
};

// The control that follows a label among its siblings: the window an
// editor made right after the label, which takes the focus for it.
CJWindow* NextTabStopAfter(CJWindow* label);

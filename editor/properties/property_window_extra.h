#pragma once

#include <cstdint>

class CJWindow;
class CObject;

// A pane an object adds to its property window beside the property editors
// (a preview, for example), on the page of its group. The window owns it,
// offers it the commands of its controls before the editors, and tells it
// (the window as source, code 1) whenever the current editor changes.
class CPropertyWindowExtra
{
public:
    // Null means "General".
    explicit CPropertyWindowExtra(const char* groupName)
        : m_pGroupName(groupName)
    {
    }
    virtual ~CPropertyWindowExtra() = default;
    CPropertyWindowExtra(const CPropertyWindowExtra&) = delete;
    CPropertyWindowExtra& operator=(const CPropertyWindowExtra&) = delete;

    // Builds the pane on the page, below its last label when there is one;
    // answers the pane's main window.
    virtual CJWindow* Create(CJWindow* page, CJWindow* lastLabel, CObject* object, CObject* fileContext) = 0;
    // True when the event was this pane's.
    virtual bool OnControlEvent(CJWindow* source, int32_t code) = 0;

    const char* GetGroupName() const { return m_pGroupName; }

private:
    const char* m_pGroupName;
};

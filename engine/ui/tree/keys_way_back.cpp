#include "engine/ui/tree/keys_way_back.h"

CKeysWayBack::CKeysWayBack(CJWindow* place, const CKeysWayBack* onward)
{
    Append(place);
    if (onward == nullptr)
        return;
    for (const CWindowWeakPointer<CJWindow>& next : onward->m_Places)
        Append(next.Get());
}

// A place gone already, or listed already, adds nothing: a chain of screens
// opened over one another and back keeps a way back no longer than the
// windows there are.
void CKeysWayBack::Append(CJWindow* place)
{
    if (place == nullptr)
        return;
    for (const CWindowWeakPointer<CJWindow>& listed : m_Places)
        if (listed.Get() == place)
            return;
    m_Places.emplace_back(place);
}

CJWindow* WindowHoldingKeysAt(CJWindow* place)
{
    CJWindow* window = place;
    while (window->GetParent() != nullptr && window->GetParent()->GetParent() != nullptr &&
           !window->IsOpenedInFront())
        window = window->GetParent();
    return window;
}

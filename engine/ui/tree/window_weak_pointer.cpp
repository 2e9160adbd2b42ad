/*
 * Moves a watch between the windows' intrusive lists, unlinking it before relinking.
 */
#include "engine/ui/tree/window_weak_pointer.h"

void CWindowWatch::Watch(CJWindow* window)
{
    if (m_pWindow != nullptr)
    {
        CWindowWatch** link = &m_pWindow->m_pFirstWatch;
        // Needs this watch to be listed; otherwise the walk runs past the end.
        while (*link != this)
            link = &(*link)->m_pNextWatch;
        *link = m_pNextWatch;
    }
    m_pWindow = window;
    m_pNextWatch = nullptr;
    if (window != nullptr)
    {
        m_pNextWatch = window->m_pFirstWatch;
        window->m_pFirstWatch = this;
    }
}

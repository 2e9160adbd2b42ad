/*
 * Destroys the tied window once the watched window is gone.
 */
#include "engine/ui/tree/window_tie.h"

void CWindowTie::OnWindowGone()
{
    m_pTied->Destroy();
}

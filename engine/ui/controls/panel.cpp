/*
 * Passes each clipboard command to the front child and returns its answer, or false without one;
 * hovering shows an empty tooltip and counts as handled.
 */
#include "engine/ui/controls/panel.h"

bool CJPanel::Cut(bool doIt)
{
    return m_pFrontChild != nullptr && m_pFrontChild->Cut(doIt);
}

bool CJPanel::Copy(bool doIt)
{
    return m_pFrontChild != nullptr && m_pFrontChild->Copy(doIt);
}

bool CJPanel::Paste(bool doIt)
{
    return m_pFrontChild != nullptr && m_pFrontChild->Paste(doIt);
}

bool CJPanel::Delete(bool doIt)
{
    return m_pFrontChild != nullptr && m_pFrontChild->Delete(doIt);
}

bool CJPanel::OnHover(CPoint)
{
    ShowTooltip(false, CString(), -1, -1);
    return true;
}

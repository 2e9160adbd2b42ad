/*
 * Holds the answers painters share unless a theme overrides them: no message understood, the
 * dialog's own font for the title, and the caption geometry of buttons.
 */
#include "engine/ui/skins/skin_painter.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"

bool CSkinPainter::HandleMessage(CMessage&)
{
    return false;
}

CFont* CFramePainter::GetTitleFont()
{
    return m_pDialog->GetFont();
}

bool CFramePainter::DrawsTitleAmongButtons() const
{
    return true;
}

int32_t CButtonPainter::PressedOffset() const
{
    const CJButton& button = *m_pButton;
    // The condition becomes 0 or 1, so it can serve directly as a shift in pixels.
    return (button.IsHeld() && button.IsPointerInside()) || button.IsFlashing() || button.GetChecked() != 0;
}

int32_t CButtonPainter::GetCaptionRoom() const
{
    // One more pixel is kept clear inside each bevel: width 100 with bevel 2 leaves 94.
    return m_pButton->GetWidth() - 2 * (m_pButton->GetBevelWidth() + 1);
}

int32_t CButtonPainter::CaptionX(int32_t shift) const
{
    const CJButton& button = *m_pButton;
    int32_t bevel = button.GetBevelWidth();
    // Width 100, bevel 2 and no shift give 3 for left, 50 for centred and 97 for right.
    switch (button.GetTextJustification())
    {
    case 0:
        return bevel + shift + 1;
    case 1:
        return button.GetWidth() / 2 + shift;
    default:
        return button.GetWidth() - bevel + shift - 1;
    }
}

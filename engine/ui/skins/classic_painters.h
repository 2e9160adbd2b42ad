/*
 * Declares the classic theme's painters for buttons, static texts and dialogs. Each stores the
 * theme it was made by and gives it back through GetTheme, while the drawing itself works from the
 * control and the toolkit state.
 */
#pragma once

#include "engine/ui/skins/skin_painter.h"

class CJWindowClassicTheme;

// The bevelled look: faces tiled with the shared window textures, which
// line up with the parent's background, and the shared bevel shades.
class CClassicButtonPainter : public CButtonPainter
{
public:
    CClassicButtonPainter(CJWindowClassicTheme* theme, CJButton* button)
        : CButtonPainter(button)
        , m_pTheme(theme)
    {
    }
    void Paint(CFrameInterface& frame) override;
    void UpdateMetrics() override;
    CJWindowClassicTheme* GetTheme() const { return m_pTheme; }

private:
    CJWindowClassicTheme* m_pTheme;
};

// Only stores its pointers, so the label keeps the font it already has.
class CClassicTextPainter : public CTextPainter
{
public:
    CClassicTextPainter(CJWindowClassicTheme* theme, CJStaticText* text)
        : CTextPainter(text)
        , m_pTheme(theme)
    {
    }
    CJWindowClassicTheme* GetTheme() const { return m_pTheme; }

private:
    CJWindowClassicTheme* m_pTheme;
};

// The title font is left to the base class, whose answer is the dialog's own font, the same one
// Paint uses.
class CClassicFramePainter : public CFramePainter
{
public:
    CClassicFramePainter(CJWindowClassicTheme* theme, CJDialog* dialog)
        : CFramePainter(dialog)
        , m_pTheme(theme)
    {
    }
    void Paint(CFrameInterface& frame) override;
    CJWindowClassicTheme* GetTheme() const { return m_pTheme; }

private:
    CJWindowClassicTheme* m_pTheme;
};

/*
 * Provides the base theme's neutral answers and the classic theme, whose create methods make a new
 * painter for each control to own. The default theme is a plain pointer in the shared toolkit
 * state, null until it is set.
 */
#include "engine/ui/skins/skin_theme.h"

#include "engine/ui/skins/classic_painters.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CSkinTheme, CObject, 1.0f)

void CSkinTheme::RegisterProperties(CClassInfo*)
{
}

CFrameInterface* CSkinTheme::GetWindowTexture()
{
    return nullptr;
}

CSkinTheme* CSkinTheme::GetDefaultTheme()
{
    return GetToolkitState().m_pDefaultTheme;
}

void CSkinTheme::SetDefaultTheme(CSkinTheme* theme)
{
    // Only the pointer changes hands: the previous theme is not deleted, and whoever deletes the
    // current one must clear it here first, as ReleaseSkins does.
    GetToolkitState().m_pDefaultTheme = theme;
}

VP_IMPLEMENT_CLASS(CJWindowClassicTheme, CSkinTheme, 1.0f)

void CJWindowClassicTheme::RegisterProperties(CClassInfo*)
{
}

void CJWindowClassicTheme::ApplyToWindow(CJWindow* window, CJWindow* parent)
{
    if (parent != nullptr)
        window->SetFont(parent->GetFont());
}

CButtonPainter* CJWindowClassicTheme::CreateButtonPainter(CJButton* button)
{
    return new CClassicButtonPainter(this, button);
}

CTextPainter* CJWindowClassicTheme::CreateTextPainter(CJStaticText* text)
{
    return new CClassicTextPainter(this, text);
}

CFramePainter* CJWindowClassicTheme::CreateFramePainter(CJDialog* dialog)
{
    return new CClassicFramePainter(this, dialog);
}

CJWindowClassicTheme* CJWindowClassicTheme::GetDefault()
{
    // The one shared instance is static, so callers must not delete it. Fetching it does not make
    // it the default theme.
    static CJWindowClassicTheme s_Default;
    return &s_Default;
}

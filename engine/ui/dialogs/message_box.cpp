#include "engine/ui/dialogs/message_box.h"

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/choice_order.h"
#include "engine/ui/tree/composite_command.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/modifier_keys.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/controls/static_text.h"

namespace {
CLocalizedString s_OkCaption("OK");

constexpr int32_t WRAP_WIDTH = 500;
} // namespace

const CString& OkButtonCaption()
{
    return s_OkCaption.GetText();
}

CJMessageBox::CJMessageBox(CJWindow* constructionParent, const CString& title, const CString& text, CJWindow* owner,
                           const CString* caption, CCommandCallback* command)
    : CJDialog(constructionParent, title)
{
    Build(text, owner, caption, command);
}

CJMessageBox::CJMessageBox(const char* title, const char* text, CJWindow* parent)
    : CJDialog(parent, title)
{
    Build(CString(text), parent, nullptr, nullptr);
}

void CJMessageBox::Build(const CString& text, CJWindow* owner, const CString* caption, CCommandCallback* command)
{
    SetModal(true);
    // The box has the keys as it opens, and Enter presses its button that
    // has them: its frame shows which, however the box was opened (the
    // click that opened it took the frames away until a key is used).
    GetToolkitState().m_FocusOutline = true;
    CString message = text;
    if (m_pFont != nullptr && m_pFont->GetTextWidth(text) > WRAP_WIDTH)
        message = m_pFont->WrapText(text, WRAP_WIDTH);
    m_pLabel = new CJStaticText(this, message);
    AddChild(m_pLabel, 1, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
    m_pOkButton = new CJButton(this, caption != nullptr ? *caption : OkButtonCaption());
    if (command != nullptr)
    {
        m_pOkButton->SetCommand(command);
        GoWithWindowReachedBy(*command);
    }
    AddChild(m_pOkButton, 12, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
    SetDefaultButton(m_pOkButton);
    if (owner != nullptr)
    {
        owner->AddChildFront(this, 6, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
        // The owner comes to the front with it.
        owner->BringToFront(this);
    }
}

CJButton* CJMessageBox::AddButton(const CString& caption, CCommandCallback* command)
{
    CJButton* button = new CJButton(this, caption);
    if (command != nullptr)
    {
        // The caller's command first, then the close, which waits for the
        // box's next update.
        CCompositeCommand* both = new CCompositeCommand(command);
        both->Add(new CMemberCommand(static_cast<CJWindow*>(this), &CJWindow::RequestClose));
        button->SetCommand(both);
        GoWithWindowReachedBy(*command);
    }
    AddChild(button, 1, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
    // The row is the run of siblings from OK to the new button; focusing
    // OK may have rotated the label in between, so it goes behind them.
    RemoveChild(m_pLabel);
    AddChild(m_pLabel, 0, nullptr, DEFAULT_GAP, DEFAULT_GAP, 0);
    WidenForRow(button);
    ArrangeRow(m_pOkButton, button, 0, true, true, GetSpacing());
    return button;
}

// A box's question is about the window its buttons call: once that window
// went, the buttons would reach nothing, and the box goes with it.
void CJMessageBox::GoWithWindowReachedBy(const CCommandCallback& command)
{
    if (CJWindow* window = command.GetWindowReached())
        GoWith(window);
}

void CJMessageBox::WidenForRow(CJButton* last)
{
    // A short message makes a box narrower than its row of buttons; the
    // row would then start left of the box and end right of it.
    int32_t count = 0;
    int32_t widest = 0;
    for (CJWindow* button = m_pOkButton; button != nullptr;
         button = button == last ? nullptr : button->GetNextSibling())
    {
        ++count;
        if (button->GetWidth() > widest)
            widest = button->GetWidth();
    }
    int32_t rowWidth = count * widest + (count - 1) * GetSpacing() + 2 * GetMargin();
    if (GetWidth() >= rowWidth)
        return;
    SetWidth(rowWidth);
    // A box is centred in its owner when it is built.
    if (m_pParent != nullptr)
        CentreHorizontallyInParent();
}

void CJMessageBox::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 0)
    {
        Close();
        return;
    }
    CJDialog::OnCommand(source, code);
}

bool CJMessageBox::KeyDown(int32_t key)
{
    // A click may close the box: it only becomes dying inside the scope,
    // and once it is closing nothing further runs on it.
    CDeferredDestroyScope scope;
    bool handled = CJDialog::KeyDown(key);
    if (IsDying())
        return true;
    // The arrows and Tab move among the box's own buttons and go no
    // further: the window behind would take them as its own and move the
    // keys out of the box, leaving its Escape and Enter to that window.
    // (In the level editor the toolkit's Tab moved among them already.)
    if (key == KEY_TAB && handled)
        return true;
    if (key == KEY_LEFT || key == KEY_UP || (key == KEY_TAB && IsShiftHeld()))
    {
        StepToChoice(*this, false);
        return true;
    }
    if (key == KEY_RIGHT || key == KEY_DOWN || key == KEY_TAB)
    {
        StepToChoice(*this, true);
        return true;
    }
    // Enter answered above, as the button the arrows moved to, OK until
    // they moved; OK keeps the letter its caption marks ("Keep &Playing"),
    // which acts as every other button's letter does.
    if (key != KEY_ENTER)
        handled = Hotkey(key) || handled;
    if (IsDying())
        return true;
    if (key != KEY_ENTER && key != KEY_ESCAPE)
        return handled;
    OnCommand(m_pOkButton, 0);
    return true;
}

CJMessageBox* ShowMessageBox(CJWindow* window, CJWindow* constructionParent, const CString& title, const CString& text,
                             bool)
{
    CJMessageBox* box = new CJMessageBox(constructionParent, title, text, nullptr, nullptr, nullptr);
    box->SetModal(true);
    CJWindow* target = window->GetParent() != nullptr ? window->GetParent() : window;
    target->AddChildFront(box, 6, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, 0);
    return box;
}

CJMessageBox* ShowMessageBox(CJWindow* window, const CString& title, const CString& text)
{
    return ShowMessageBox(window, window, title, text, false);
}

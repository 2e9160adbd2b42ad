/*
 * Joins an edit box and two arrow buttons into one number field. The edit box's text is the only
 * place the current number is kept: Step reads it, adds to it, clamps and writes it back. Arrow
 * presses and typing both arrive in OnCommand; arrows go on to Step, while typing sets
 * m_BeingTyped until CompleteTyping accepts the text or restores m_TextBeforeTyping. Changes are
 * announced by the change command first and then by code 1 to the parent, after the text is in
 * place.
 */
#include "engine/ui/controls/spin_box.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings/decimal_number.h"
#include "engine/core/strings/float_text.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/window_font.h"

namespace {
constexpr uint32_t RIGHT_BUTTON_MASK = 2;

// Three quarters of the box's height wide and half of it high, or as wide
// as the arrow's glyph and the bevel around it need.
CJButton* MakeArrowButton(CJWindow* parent, const char16_t* caption, int32_t boxHeight)
{
    const CString glyph(caption);
    CJButton* button = new CJButton(parent, glyph);
    button->SetAutoRepeat(true);
    button->SetTabStop(false);
    button->SetAlwaysOutlined(false);
    const int32_t glyphRoom = GetFontTextWidth(button->GetFont(), glyph) + 2 * (button->GetBevelWidth() + 1);
    // For a box 20 high this gives a button at least 15 wide and 11 high, so that the two stacked
    // arrows cover the box's height.
    button->SetSize(std::max(3 * boxHeight / 4, glyphRoom), (boxHeight + 2) / 2);
    return button;
}

// A fraction is a float's, and is written as the float it is, which may be
// whole (999999.9 and a step of 0.1 make the float 1000000).
CString NumberText(double value)
{
    // Infinities and NaN leave here, since the whole-number test below means nothing for them.
    if (!std::isfinite(value))
        return FormatFloatExactly(static_cast<float>(value));
    if (value != std::trunc(value))
    {
        const float single = static_cast<float>(value);
        if (single != std::trunc(single))
            return FormatFloatExactly(single);
        value = single;
    }
    CString text;
    // A sum that lands on zero from below is written "0", not "-0".
    text.Format("%.0f", value == 0.0 ? 0.0 : value);
    return text;
}
} // namespace

CJSpinBox::CJSpinBox(CJWindow* parent)
    : CJWindow(parent)
{
    Init(CString("19999"));
}

CJSpinBox::CJSpinBox(CJWindow* parent, const CString& name, const CString& widthTemplate)
    : CJWindow(parent)
{
    // Calls the base class by name: this class's own SetText writes to the edit box, which exists
    // only after Init.
    CJWindow::SetText(name);
    Init(widthTemplate);
}

CJSpinBox::CJSpinBox(CJWindow* parent, const char* name, const char* widthTemplate)
    : CJSpinBox(parent, CString(name), CString(widthTemplate))
{
}

CJSpinBox::~CJSpinBox()
{
    delete m_pChangeCommand;
}

void CJSpinBox::Init(const CString& widthTemplate)
{
    // While this is null, BringToFront passes on the child it is given. It is set only once all
    // three children have been added, and from then on the edit box is always the one brought
    // forward.
    m_pEditBox = nullptr;
    m_Minimum = 0.0;
    m_Maximum = 0.0;
    m_Step = 1.0;
    m_BeingTyped = false;
    m_pChangeCommand = nullptr;
    m_TooltipFromHover = 1;
    // The arrows sit flush against the edit box.
    SetMargin(0);
    SetSpacing(0);
    SetTabStop(true);
    SetAlwaysOutlined(true);

    CJEditBox* editBox = new CJEditBox(this);
    editBox->SetNumericOnly(true);
    editBox->SetTabStop(false);
    editBox->SetAlwaysOutlined(false);
    if (CFont* font = GetFont())
        editBox->SetWidth(font->GetTextWidth(widthTemplate) + 4);
    AddChild(editBox, 0);

    // Read after the edit box is added and before the arrows are, so that both arrows are sized
    // from the same height.
    int32_t height = GetHeight();
    m_pUpButton = MakeArrowButton(this, UP_TRIANGLE, height);
    AddChild(m_pUpButton, place::RIGHT_OF_PREVIOUS);
    m_pDownButton = MakeArrowButton(this, DOWN_TRIANGLE, height);
    AddChild(m_pDownButton, place::BELOW_PREVIOUS);

    m_pEditBox = editBox;
    BringToFront(m_pEditBox);
}

void CJSpinBox::SetRange(double minimum, double maximum)
{
    m_Minimum = minimum;
    m_Maximum = maximum;
}

void CJSpinBox::SetChangeCommand(CCommandCallback* command)
{
    // Null is accepted and leaves the box without a command; RunChangeCommand then does nothing.
    delete m_pChangeCommand;
    m_pChangeCommand = command;
}

void CJSpinBox::SetTooltip(const CString& text, int32_t fromHover)
{
    m_TooltipText = text;
    m_TooltipFromHover = fromHover;
}

void CJSpinBox::RunChangeCommand()
{
    if (m_pChangeCommand != nullptr)
        m_pChangeCommand->Execute();
}

void CJSpinBox::Step(double delta)
{
    // Starts from the text on show, so an arrow pressed in the middle of typing counts from what
    // was typed. With a range of 105 to 300, a step of 5 from 299 gives 304, which is refused with
    // the sound and becomes 300.
    double value = m_pEditBox->GetText().ToFloat() + delta;
    if (m_Minimum != 0.0 || m_Maximum != 0.0)
    {
        if (value < m_Minimum)
        {
            PlayRefusalSound();
            value = m_Minimum;
        }
        if (value > m_Maximum)
        {
            PlayRefusalSound();
            value = m_Maximum;
        }
    }
    // The text is written before either report, because the receivers read the number from the
    // edit box.
    ShowNumber(value);
    RunChangeCommand();
    SendCommand(1);
}

void CJSpinBox::ShowNumber(double value)
{
    WriteText(NumberText(value));
}

// The owner's text, or an arrow's: no typing under way.
void CJSpinBox::WriteText(const CString& text)
{
    m_BeingTyped = false;
    // This becomes the text that CompleteTyping falls back to if the next typing ends in something
    // unusable.
    m_TextBeforeTyping = text;
    m_pEditBox->SetText(text);
}

bool CJSpinBox::HoldsNumber() const
{
    const CString& text = m_pEditBox->GetText();
    // Numeric typing leaves only '-', '.' and digits, all of them ASCII.
    const char* start = text.IsWide() ? "" : text.GetText();
    // The parser moves end past what it could read, so an end still at the start means there was
    // no number, as with a sign alone.
    const char* end = start;
    ParseDecimalFloat(start, &end);
    return end != start;
}

bool CJSpinBox::HoldsNumberInRange() const
{
    if (!HoldsNumber())
        return false;
    const double value = m_pEditBox->GetText().ToFloat();
    // Both bounds belong to the range. With both at 0 there is no range and every number passes.
    return (m_Minimum == 0.0 && m_Maximum == 0.0) || (value >= m_Minimum && value <= m_Maximum);
}

// Reported only while the box stands in the tree of the screen: a window
// closing is taken off it before its controls lose the keys, and what its
// owner stored as the number was typed stays.
void CJSpinBox::CompleteTyping()
{
    if (!m_BeingTyped)
        return;
    // Cleared before the reports, so that a handler which moves the focus, and so calls this
    // again, does not report the same typing twice. It also makes Enter followed by a loss of
    // focus complete the number once.
    m_BeingTyped = false;
    CScreenWindow* root = GetScreenWindowOf(this);
    if (root == nullptr || root->IsTearingDown())
        return;
    if (HoldsNumberInRange())
        m_TextBeforeTyping = m_pEditBox->GetText();
    else
    {
        // With a range of 105 to 300, a typed 30 is refused with the sound, while a sign alone is
        // replaced silently.
        if (HoldsNumber())
            PlayRefusalSound();
        m_pEditBox->SetText(m_TextBeforeTyping);
    }
    RunChangeCommand();
    SendCommand(1);
}

bool CJSpinBox::TrackMouse(CPoint, CPoint movement, uint32_t buttons, const CSequence*& cursor)
{
    if ((buttons & RIGHT_BUTTON_MASK) == 0)
        return false;
    cursor = GetCursorFromTable(CURSOR_MOVING_Y);
    // Screen y grows downwards, so the sign is turned: 3 pixels up with a step of 0.5 adds 1.5. A
    // purely sideways move changes nothing but still counts as handled.
    if (movement.y != 0)
        Step(static_cast<double>(-movement.y) * m_Step);
    return true;
}

// Wheel turns work the arrow buttons instead of calling Step, so they take the same path through
// OnCommand as a press does. The size of the turn is ignored.
bool CJSpinBox::MouseWheel(int32_t steps, CPoint)
{
    (steps > 0 ? m_pUpButton : m_pDownButton)->ActivateByHotkey();
    return true;
}

bool CJSpinBox::KeyDown(int32_t key)
{
    if (key == KEY_UP)
        return m_pUpButton->ActivateByHotkey();
    if (key == KEY_DOWN)
        return m_pDownButton->ActivateByHotkey();
    if (CJWindow::KeyDown(key))
        return true;
    // Typing is completed but the key is still returned as unhandled, so that others can act on it
    // with the number already settled.
    if (key == KEY_ENTER || key == KEY_ESCAPE)
        CompleteTyping();
    return false;
}

void CJSpinBox::SetFocused(bool focused)
{
    CJWindow::SetFocused(focused);
    if (!focused)
        CompleteTyping();
}

void CJSpinBox::OnPressOutside()
{
    CompleteTyping();
}

void CJSpinBox::OnCommand(CJWindow* source, int32_t code)
{
    if (source == m_pUpButton)
        Step(m_Step);
    else if (source == m_pDownButton)
        Step(-m_Step);
    else if (source == m_pEditBox && code == 1)
    {
        // Set before the reports, so that an owner asking IsBeingTyped from its handler knows to
        // leave the text alone. Text that is no number in range yet stays unreported until
        // CompleteTyping deals with it.
        m_BeingTyped = true;
        if (HoldsNumberInRange())
        {
            RunChangeCommand();
            SendCommand(1);
        }
    }
    else if (source == m_pEditBox)
        SendCommand(code);
    else
        CJWindow::OnCommand(source, code);
}

void CJSpinBox::BringToFront(CJWindow* child)
{
    // The edit box keeps the focus: pressing an arrow must not take it.
    CJWindow::BringToFront(m_pEditBox != nullptr ? m_pEditBox : child);
}

bool CJSpinBox::TakeKeysFromLabel()
{
    return m_pEditBox->TakeKeysFromLabel();
}

void CJSpinBox::SetText(const CString& text)
{
    WriteText(text);
}

const CString& CJSpinBox::GetText() const
{
    return m_pEditBox->GetText();
}

float CJSpinBox::GetTextAsFloat() const
{
    return m_pEditBox->GetTextAsFloat();
}

void CJSpinBox::SetTextFloat(float value)
{
    // Ends any typing under way and sends no report, since the owner is the one setting the
    // number.
    ShowNumber(value);
}

bool CJSpinBox::OnHover(CPoint point)
{
    if (m_TooltipText.IsEmpty())
        return CJWindow::OnHover(point);
    ShowTooltipAt(m_TooltipFromHover != 0, NO_HOTKEY_POSITION, m_TooltipText, -1, -1, 1);
    return true;
}

#include "engine/ui/controls/edit_box.h"

#include <algorithm>

#include "engine/app/clipboard.h"
#include "engine/core/strings/text_characters.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"

namespace {
constexpr int32_t EDIT_BOX_BUTTON_HELD = 1;
constexpr int32_t PAGE_STEP = 20;

bool IsNumericCharacter(int32_t key)
{
    return key == '-' || key == '.' || (key >= '0' && key <= '9');
}

// Every way a text may end a line: the ASCII breaks, the vertical tab and
// form feed, NEXT LINE, and Unicode's line and paragraph separators.
bool IsLineBreak(uint32_t code)
{
    return (code >= '\n' && code <= '\r') || code == 0x85 || code == 0x2028 || code == 0x2029;
}

// The C0 and C1 control codes and DEL.
bool IsControlCode(uint32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The typed character, put at position, starts a character of its own
// rather than joining the one before it (an accent, a skin tone, a vowel
// sign, the second regional indicator of a flag).
bool StartsACharacter(const CString& text, int32_t position, const CString& typed)
{
    CString joined;
    text.Left(joined, static_cast<uint32_t>(position));
    joined += typed;
    return IsCharacterBoundary(joined, static_cast<uint32_t>(position));
}
} // namespace

CJEditBox::CJEditBox(CJWindow* parent)
    : CJWindow(parent)
{
    Init(CString());
}

CJEditBox::CJEditBox(CJWindow* parent, const CString& text)
    : CJWindow(parent)
{
    Init(text);
}

CJEditBox::CJEditBox(CJWindow* parent, const char* text)
    : CJEditBox(parent, CString(text))
{
}

CJEditBox::~CJEditBox() = default;

void CJEditBox::Init(const CString& text)
{
    m_Caret = 0;
    m_Anchor = 0;
    m_SelectionEnd = 0;
    m_ScrollOffset = 0;
    m_NumericOnly = false;
    m_MaximumLength = 0;
    m_Minimum = 0.0f;
    m_Maximum = 0.0f;
    m_UpperCase = false;
    m_ClipboardAllowed = true;
    m_Editable = true;
    m_ShowCaretAndSelection = true;
    m_SunkenBackground = true;
    m_InsertMode = true;
    // '&' is an ordinary character here.
    SetParseAmpersand(false);
    SetTabStop(true);
    SetAlwaysOutlined(true);
    SetText(text);
    if (m_pFont == nullptr)
        return;
    // A box nobody sized fits its first text with room for four more
    // characters, or twelve when it starts empty.
    if (GetWidth() == 0)
        SetWidth(m_Text.IsEmpty()
                     ? m_pFont->GetTextWidth(CString("XXXXXXXXXXXX"))
                     : m_pFont->GetTextWidth(m_Text) + m_BevelWidth + m_pFont->GetTextWidth(CString("XXXX")) + 1);
    SetHeight(m_pFont->GetLineHeight() + 2 * m_BevelWidth + 2);
}

void CJEditBox::SetText(const CString& text)
{
    m_ScrollOffset = 0;
    CJWindow::SetText(text);
    SelectAll();
}

void CJEditBox::SelectAll()
{
    m_Anchor = 0;
    m_Caret = m_SelectionEnd = Length();
}

void CJEditBox::SetRefusedCharacters(const char* characters)
{
    m_RefusedCharacters = characters != nullptr ? characters : "";
}

void CJEditBox::SetRange(float minimum, float maximum)
{
    m_Minimum = minimum;
    m_Maximum = maximum;
}

bool CJEditBox::AcceptText(const CString& text)
{
    if ((m_Minimum == 0.0f && m_Maximum == 0.0f) || text.IsEmpty())
        return true;
    double value = text.ToFloat();
    if (value >= m_Minimum && value <= m_Maximum)
        return true;
    PlayRefusalSound();
    return false;
}

int32_t CJEditBox::SelectionStart() const
{
    return std::min(m_Anchor, m_SelectionEnd);
}

int32_t CJEditBox::SelectionStop() const
{
    return std::max(m_Anchor, m_SelectionEnd);
}

void CJEditBox::MoveCaret(int32_t position, bool extend)
{
    m_Caret = m_SelectionEnd = std::clamp(position, 0, Length());
    // Never inside a character: a position within one stands for its start.
    if (!IsCharacterBoundary(m_Text, static_cast<uint32_t>(m_Caret)))
        m_Caret = m_SelectionEnd = CharacterBefore(m_Caret);
    if (!extend)
        m_Anchor = m_Caret;
}

int32_t CJEditBox::CharacterAfter(int32_t position) const
{
    return static_cast<int32_t>(NextCharacterBoundary(m_Text, static_cast<uint32_t>(std::max(position, 0))));
}

int32_t CJEditBox::CharacterBefore(int32_t position) const
{
    return static_cast<int32_t>(PreviousCharacterBoundary(m_Text, static_cast<uint32_t>(std::max(position, 0))));
}

int32_t CJEditBox::StepCharacters(int32_t position, int32_t count) const
{
    for (; count > 0; --count)
        position = CharacterAfter(position);
    for (; count < 0; ++count)
        position = CharacterBefore(position);
    return position;
}

int32_t CJEditBox::TextWidth(int32_t count) const
{
    return m_pFont != nullptr ? m_pFont->GetTextWidth(m_Text, count) : 0;
}

int32_t CJEditBox::CaretPositionAt(int32_t screenX)
{
    int32_t d = screenX - m_ScreenRect.left;
    if (d < 0 || d >= GetWidth() || m_pFont == nullptr)
        return 0;
    // Prefix widths grow with each character, so one pass finds the last
    // character boundary whose prefix ends (less two pixels) left of the
    // pointer.
    const int32_t length = Length();
    int32_t position = 0;
    int32_t prefix = 0;
    while (position < length)
    {
        const int32_t next = CharacterAfter(position);
        prefix += CharacterWidth(position, next);
        if (prefix - 2 >= d + m_ScrollOffset)
            break;
        position = next;
    }
    return position;
}

bool CJEditBox::MouseDown(int32_t button, CPoint point)
{
    if (button != 0)
        return false;
    return CJWindow::MouseDown(button, point);
}

bool CJEditBox::TrackMouse(CPoint point, CPoint, uint32_t buttons, const CSequence*&)
{
    if ((buttons & EDIT_BOX_BUTTON_HELD) == 0)
        return false;
    bool pressing = (m_CapturedButtons & EDIT_BOX_BUTTON_HELD) == 0;
    MoveCaret(CaretPositionAt(point.x), !pressing || IsShiftHeld());
    return true;
}

bool CJEditBox::KeyDown(int32_t key)
{
    if (!IsTypedCharacter(key))
        return HandleCommandKey(key);
    if (!TakesEdits())
        return true;
    return TypeCharacter(key);
}

bool CJEditBox::HandleCommandKey(int32_t key)
{
    bool extend = IsShiftHeld();
    switch (key)
    {
    case KEY_SELECT_ALL:
        SelectAll();
        return true;
    case KEY_HOME:
        MoveCaret(0, extend);
        return true;
    case KEY_END:
        MoveCaret(Length(), extend);
        return true;
    case KEY_LEFT:
        MoveCaret(CharacterBefore(m_Caret), extend);
        return true;
    case KEY_RIGHT:
        MoveCaret(CharacterAfter(m_Caret), extend);
        return true;
    case KEY_PAGE_UP:
        MoveCaret(StepCharacters(m_Caret, -PAGE_STEP), extend);
        return true;
    case KEY_PAGE_DOWN:
        MoveCaret(StepCharacters(m_Caret, PAGE_STEP), extend);
        return true;
    case KEY_BACKSPACE:
    {
        // A selection goes first, wherever the caret is: a selection made
        // leftwards ends with the caret at 0.
        CString before = m_Text;
        if (!HasSelection())
        {
            if (m_Caret == 0)
                return true;
            MoveCaret(CharacterBefore(m_Caret), extend);
        }
        DeleteAndAccept(before);
        return true;
    }
    case KEY_DELETE:
        DeleteAndAccept(m_Text);
        return true;
    case KEY_INSERT:
        return HandleInsertKey();
    default:
        return CJWindow::KeyDown(key);
    }
}

bool CJEditBox::HandleInsertKey()
{
    // Shift+Insert and Ctrl+Insert are the root's paste and copy keys.
    if (IsShiftHeld())
        return !TakesEdits();
    if (IsCtrlHeld())
        return false;
    SetInsertMode(!IsInsertMode());
    return true;
}

void CJEditBox::DeleteAndAccept(const CString& before)
{
    Delete(true);
    Accept(before);
}

bool CJEditBox::TypeCharacter(int32_t key)
{
    if (m_UpperCase)
        key = static_cast<int32_t>(UpperCaseLetter(static_cast<uint32_t>(key)));
    if (key <= 0xFFFF && m_RefusedCharacters.FindChar(static_cast<char16_t>(key), 0, true) >= 0)
    {
        TellRefusedCharacter();
        return false;
    }
    // Half of a surrogate pair is no character a person can mean.
    if ((m_NumericOnly && !IsNumericCharacter(key)) || IsSurrogate(static_cast<uint32_t>(key)))
    {
        PlayRefusalSound();
        return false;
    }
    const CString typed = CodePointText(static_cast<uint32_t>(key));
    // What the character replaces: the selection, or in overwrite mode the
    // whole character under the caret; what joins the character before the
    // caret (an accent, a skin tone) replaces nothing.
    int32_t start = m_Caret;
    int32_t replaced = 0;
    if (HasSelection())
    {
        start = SelectionStart();
        replaced = SelectionStop() - start;
    }
    else if (!IsInsertMode() && m_Caret < Length() && StartsACharacter(m_Text, m_Caret, typed))
        replaced = CharacterAfter(m_Caret) - m_Caret;
    CString before = m_Text;
    const int32_t grows = static_cast<int32_t>(typed.GetLength()) - replaced;
    if (grows > 0 && m_MaximumLength != 0 && Length() + grows > m_MaximumLength)
        PlayRefusalSound();
    else
    {
        CString text = m_Text;
        text.ReplaceRange(static_cast<uint32_t>(start), static_cast<uint32_t>(replaced), typed);
        CJWindow::SetText(text);
        // After the character typed and any marks it took over.
        MoveCaret(CharacterAfter(start), false);
    }
    Accept(before);
    return true;
}

void CJEditBox::TellRefusedCharacter()
{
    PlayRefusalSound();
    if (CJWindow* notice = m_RefusalNotice.Get())
        notice->Show(true, false);
}

void CJEditBox::Accept(const CString& before)
{
    if (AcceptText(m_Text))
        SendCommand(1);
    else
        SetText(before);
}

void CJEditBox::SetFocused(bool focused)
{
    if (focused)
        SelectAll();
    CJWindow::SetFocused(focused);
}

// A greyed box, or one in a greyed control, shows a value that cannot be
// changed there, as a read-only one does: the root asks the clipboard
// operations of the first visible box, greyed or not.
bool CJEditBox::TakesEdits() const
{
    return m_Editable && IsEnabledInTree();
}

bool CJEditBox::TakesTypedText() const
{
    return TakesEdits();
}

bool CJEditBox::TakeKeysFromLabel()
{
    if (m_pParent == nullptr)
        return false;
    // Taking the keys selects the whole text, as a Tab into the box does;
    // a click on the label only points at the box, and a letter typed next
    // must not replace what was typed before.
    const int32_t anchor = m_Anchor;
    const int32_t caret = m_Caret;
    const int32_t selectionEnd = m_SelectionEnd;
    m_pParent->BringToFront(this);
    m_Anchor = anchor;
    m_Caret = caret;
    m_SelectionEnd = selectionEnd;
    return true;
}

bool CJEditBox::Delete(bool doIt)
{
    if (!doIt)
        return true;
    if (!HasSelection())
    {
        if (m_Caret < Length() && TakesEdits())
        {
            CString text = m_Text;
            text.Delete(static_cast<uint32_t>(m_Caret), static_cast<uint32_t>(CharacterAfter(m_Caret) - m_Caret));
            CJWindow::SetText(text);
            // What stood on either side may now make one character (Hangul
            // jamo around a deleted letter): the caret goes to its start.
            MoveCaret(m_Caret, false);
            SendCommand(1);
        }
        return true;
    }
    int32_t start = SelectionStart();
    if (TakesEdits())
    {
        CString text = m_Text;
        text.Delete(static_cast<uint32_t>(start), static_cast<uint32_t>(SelectionStop() - start));
        CJWindow::SetText(text);
    }
    MoveCaret(start, false);
    SendCommand(1);
    return true;
}

bool CJEditBox::Copy(bool doIt)
{
    if (!m_ClipboardAllowed || !HasSelection())
        return false;
    if (!doIt)
        return true;
    CString selected;
    m_Text.Mid(selected, static_cast<uint32_t>(SelectionStart()),
               static_cast<uint32_t>(SelectionStop() - SelectionStart()));
    GetClipboard().SetText(selected);
    return true;
}

bool CJEditBox::Cut(bool doIt)
{
    bool answer = Copy(doIt);
    if (answer && doIt)
        Delete(true);
    return answer;
}

bool CJEditBox::Paste(bool doIt)
{
    CString pasted;
    if (!m_ClipboardAllowed || !GetClipboard().GetText(pasted))
        return false;
    if (!doIt)
        return true;
    if (HasSelection())
        Delete(true);
    // Each character is typed as if by the keyboard, so the box's own
    // refusals apply. A line break of any kind or a tab ends a word in the
    // pasted text and becomes a space on the one line; other control codes
    // would run as editing commands or stand invisible in the text, and are
    // refused with the excess, once.
    bool refused = false;
    uint32_t fed = 0;
    const CTextView units = pasted.GetUnits();
    const uint32_t length = pasted.GetLength();
    for (uint32_t i = 0; i < length;)
    {
        uint32_t taken = 0;
        uint32_t character = CodePointAt(units, length, i, taken);
        i += taken;
        if (character == '\r' && i < length && units[i] == '\n')
            ++i;
        if (IsLineBreak(character) || character == '\t')
            character = ' ';
        if (IsControlCode(character) || fed == PASTE_LIMIT)
        {
            refused = true;
            continue;
        }
        ++fed;
        KeyDown(static_cast<int32_t>(character));
    }
    if (refused)
        PlayRefusalSound();
    return true;
}

const CSequence* CJEditBox::GetCursor(CPoint localPoint)
{
    if (IsEnabledInTree())
        return GetCursorFromTable(CURSOR_TEXT);
    return CJWindow::GetCursor(localPoint);
}

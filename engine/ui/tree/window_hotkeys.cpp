/*
 * Carries a typed key down the window tree to the control that answers it, and chooses and marks
 * the hotkeys that captions show. Hotkey and FindHotkeyAmongChildren call each other level by
 * level, and a true result ends the search at every level above. The other half records a letter
 * and its span in the caption; letters go through UpperCaseKey first, and the search compares them
 * with what HotkeyOfTypedKey makes of the key.
 */
#include "engine/app/input/typed_key_hotkey.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/ui/tree/window.h"

namespace {
// Menu items show the key that runs them after their text, and a caption
// that names one of these keys in its marked span answers it; the names
// are fixed English, whatever the keyboard.
struct CNamedKey
{
    int32_t code;
    const char* name;
};
// Read both ways, code to name when a caption is written and name to code when its span is read
// back, so codes and names must both stay unique.
constexpr CNamedKey kNamedKeys[] = {{5, "Home"},       {7, "Page Up"}, {13, "Enter"}, {14, "End"},
                                    {15, "Page Down"}, {17, "Delete"}, {21, "F7"},    {28, "F6"}};

// Null for a key outside the table; SetHotkeyWithKeyName then shows the character itself.
const char* KeyNameForHotkey(int32_t keyCode)
{
    for (const CNamedKey& key : kNamedKeys)
        if (key.code == keyCode)
            return key.name;
    return nullptr;
}

int32_t LowerCaseKey(int32_t key)
{
    // 'F' (70) gives 70 - 65 + 97 = 102, 'f'; anything outside A to Z passes unchanged.
    return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

// The upper-case letter, else the lower-case one; -1 when neither is there.
int32_t FindLetter(const CString& text, int32_t upper)
{
    int32_t index = text.FindChar(static_cast<char16_t>(upper), 0, true);
    if (index < 0)
        index = text.FindChar(static_cast<char16_t>(LowerCaseKey(upper)), 0, true);
    return index;
}
} // namespace

bool CJWindow::Hotkey(int32_t key)
{
    return FindHotkeyAmongChildren(key, false);
}

// Walks the children from the front. With frontOnly the walk ends at the first eligible child, and
// passedOver is skipped without counting as that child.
bool CJWindow::FindHotkeyAmongChildren(int32_t key, bool frontOnly, const CJWindow* passedOver)
{
    const int32_t letter = HotkeyOfTypedKey(key);
    bool disabledMatch = false;
    for (CJWindow* child = m_pFrontChild; child != nullptr;)
    {
        CJWindow* next = child->m_pNextSibling;
        // A hidden child (a tab page behind another, a window restored
        // hidden) neither searches its subtree nor matches itself.
        if (child->m_Visible && !child->m_Dying && child != passedOver)
        {
            // The subtree goes first, so a match deeper down wins over the child's own letter.
            if (child->Hotkey(key))
                return true;
            // Zero means no hotkey, and must not match a key that has no letter either.
            if (child->m_HotkeyLetter != 0 && child->m_HotkeyLetter == letter)
            {
                CJWindow* matched = child;
                // A label hands its hotkey to the control after it.
                if (!child->m_TabStop && !child->m_OwnHotkey)
                    if (CJWindow* tabStop = child->NextTabStop())
                        matched = tabStop;
                if (matched->m_Enabled)
                {
                    if (IsVisibleInTree())
                        BringToFront(matched);
                    matched->ActivateByHotkey();
                    return true;
                }
                // Only remembered: a later sibling with the same letter may still be enabled and
                // take the key.
                disabledMatch = true;
            }
            if (frontOnly)
                break;
        }
        if (child->m_Modal)
            break;
        child = next;
    }
    // A disabled match still counts as handled: the refusal sounds and true keeps the parents from
    // searching on.
    if (!disabledMatch)
        return false;
    CPlaySoundMessage refusal("Player Error.wav");
    BroadcastMessage(refusal);
    return true;
}

bool CJWindow::ActivateByHotkey()
{
    return false;
}

// A position already stored is returned whatever the letter; otherwise the first match is stored,
// or -1 returned with nothing changed.
int32_t CJWindow::FindHotkeyInText(int32_t letter)
{
    int32_t upper = UpperCaseKey(letter);
    if (m_HotkeyPosition != NO_HOTKEY_POSITION)
        return m_HotkeyPosition;
    int32_t index = FindLetter(m_Text, upper);
    if (index < 0)
        return -1;
    StoreHotkeySpan(index, 1, upper);
    return index;
}

void CJWindow::SetHotkeyWithKeyName(int32_t keyCode)
{
    int32_t code = UpperCaseKey(keyCode);
    int32_t position = m_HotkeyPosition;
    int32_t length = 1;
    if (position == NO_HOTKEY_POSITION)
    {
        position = FindLetter(m_Text, code);
        if (position < 0)
        {
            // With "Play" and code 13 the span starts at 6, after "Play (", and is 5 long for
            // "Enter", giving "Play (Enter)".
            CString text = m_Text;
            text += " (";
            position = static_cast<int32_t>(text.GetLength());
            if (const char* name = KeyNameForHotkey(code))
                text += name;
            else
                text.AppendRepeated(static_cast<char16_t>(code), 1);
            length = static_cast<int32_t>(text.GetLength()) - position;
            text += ")";
            SetText(text);
        }
    }
    // Stored after SetText, as the span indexes the new caption.
    StoreHotkeySpan(position, length, code);
}

// Zero when there is no span or it holds no name from the table, as with a single marked letter.
int32_t CJWindow::KeyNamedByHotkeySpan() const
{
    if (m_HotkeyPosition == NO_HOTKEY_POSITION || m_HotkeyLength <= 0)
        return 0;
    CString span;
    m_Text.Mid(span, static_cast<uint32_t>(m_HotkeyPosition), static_cast<uint32_t>(m_HotkeyLength));
    for (const CNamedKey& key : kNamedKeys)
        if (span.Compare(key.name) == 0)
            return key.code;
    return 0;
}

bool CJWindow::AnyChildHasHotkey(int32_t letter) const
{
    for (CJWindow* child = m_pFrontChild; child != nullptr; child = child->m_pNextSibling)
        if (child->m_HotkeyLetter == letter)
            return true;
    return false;
}

void CJWindow::AssignAutoHotkeys()
{
    for (CJWindow* child = m_pFrontChild; child != nullptr; child = child->m_pNextSibling)
    {
        // Hotkeys already set are kept, and AnyChildHasHotkey counts them as taken even on
        // children further back.
        if (child->m_HotkeyLetter != 0 || !child->WantsAutoHotkey())
            continue;
        const CString& text = child->m_Text;
        for (uint32_t index = 0; index < text.GetLength(); ++index)
        {
            int32_t character = text.GetAt(index);
            if (character <= ' ' || AnyChildHasHotkey(UpperCaseKey(character)))
                continue;
            child->SetHotkeyChar(UpperCaseKey(character));
            child->m_HotkeyPosition = static_cast<int32_t>(index);
            child->m_HotkeyLength = 1;
            break;
        }
    }
}

bool CJWindow::WantsAutoHotkey() const
{
    return false;
}

bool CJWindow::TakeKeysFromLabel()
{
    return false;
}

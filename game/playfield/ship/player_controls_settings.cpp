// Where a player's bindings live in the game settings file, and the joystick
// whose model names their section.
#include <cerrno>
#include <cstdlib>

#include "engine/app/input/joystick.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/settings/settings.h"
#include "game/playfield/ship/player_controls.h"

namespace {

CLocalizedString s_NoJoystick("NO JOYSTICK", "Device name of the keyboard-and-mouse control bindings");

// Keys and modifiers are scan codes below this (extended keys included).
constexpr long long kLastKeyCode = 510;

// One decimal field of a stored binding, up to the comma or the end. Masks
// are stored through "%d", so a high bit reads back negative.
bool ParseField(const char*& text, long long lowest, long long highest, long long& value)
{
    if (*text == '\0' || *text == ',' || *text == ' ')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    if (end == text || errno != 0 || value < lowest || value > highest)
        return false;
    text = end;
    return true;
}

// A stored binding is exactly four integers: key, modifier, joystick mask
// and mouse mask. Anything else is refused whole, so a damaged value never
// leaves half a binding behind.
bool ParseBindingValue(const char* text, ActionBinding& out)
{
    long long fields[4];
    const long long lowest[4] = {0, 0, INT32_MIN, INT32_MIN};
    const long long highest[4] = {kLastKeyCode, kLastKeyCode, UINT32_MAX, UINT32_MAX};
    for (int i = 0; i < 4; i++)
    {
        if (i > 0 && *text++ != ',')
            return false;
        if (!ParseField(text, lowest[i], highest[i], fields[i]))
            return false;
    }
    if (*text != '\0')
        return false;
    out.m_Key = static_cast<int32_t>(fields[0]);
    out.m_Modifier = static_cast<int32_t>(fields[1]);
    out.m_JoystickMask = static_cast<uint32_t>(fields[2]);
    out.m_MouseMask = static_cast<uint32_t>(fields[3]);
    return true;
}

// Sections and keys may hold translated names beyond 8 bits.
CString Encoded(const CString& text)
{
    CString out;
    text.EncodeForText(out);
    return out;
}

} // namespace

void CPlayerControls::GetControllerKeyName(CString& out) const
{
    out = "Controler ID Number";
    if (m_PlayerIndex > 0)
        out.Format("Player %d Controler ID Number", m_PlayerIndex + 1);
}

// The first player's section is the device name alone; the others' put
// "Player N" straight before it, without a blank.
void CPlayerControls::GetSectionName(CString& out) const
{
    out.Empty();
    if (m_PlayerIndex > 0)
        out.Format("Player %d", m_PlayerIndex + 1);
    out += m_DeviceName;
    out += " Control Configuration";
}

void CPlayerControls::GetBindingKeyName(int32_t action, CString& out) const
{
    const ActionBinding& binding = Binding(action);
    out = binding.m_Group;
    out += " ";
    out += binding.m_Name;
}

void CPlayerControls::Save(const char* section)
{
    CString sectionName(section);
    if (section == nullptr)
        GetSectionName(sectionName);
    const CString encodedSection = Encoded(sectionName);
    for (uint32_t action = 0; action < m_ActionCount; action++)
    {
        const ActionBinding& binding = m_Bindings[action];
        CString key;
        GetBindingKeyName(static_cast<int32_t>(action), key);
        CString value;
        value.Format("%d,%d,%d,%d", binding.m_Key, binding.m_Modifier, static_cast<int32_t>(binding.m_JoystickMask),
                     static_cast<int32_t>(binding.m_MouseMask));
        WriteSettingString(GetGeneralSettings().GetFileName(), encodedSection.GetText(), Encoded(key).GetText(),
                           value.GetText());
    }
}

void CPlayerControls::Load(const char* section)
{
    m_DeviceName = m_pJoystick != nullptr ? m_pJoystick->GetName() : s_NoJoystick.GetText();
    CString sectionName(section);
    if (section == nullptr)
        GetSectionName(sectionName);
    const CString encodedSection = Encoded(sectionName);
    for (uint32_t action = 0; action < m_ActionCount; action++)
    {
        CString key;
        GetBindingKeyName(static_cast<int32_t>(action), key);
        // The value passed in is the default: empty, so that an absent key
        // leaves the binding alone.
        CString value;
        ReadSettingString(GetGeneralSettings().GetFileName(), encodedSection.GetText(), Encoded(key).GetText(), value);
        if (!value.IsEmpty())
            ParseBindingValue(value.GetText(), m_Bindings[action]);
    }
    RecomputeConflicts();
    m_SavedSnapshot = m_Bindings;
}

void CPlayerControls::SelectJoystick(int32_t number)
{
    m_pJoystick.reset();
    if (number < 0)
        m_DeviceName = s_NoJoystick.GetText();
    else
    {
        m_pJoystick = std::make_unique<CJoystick>(static_cast<uint32_t>(number));
        m_DeviceName = m_pJoystick->GetName();
    }
    CString key;
    GetControllerKeyName(key);
    WriteSettingInt(GetGeneralSettings().GetFileName(), "Options", key.GetText(), number + 1);
}

int32_t CPlayerControls::GetJoystickNumber() const
{
    return m_pJoystick != nullptr ? static_cast<int32_t>(m_pJoystick->GetDeviceId()) : -1;
}

bool CPlayerControls::CheckJoystickChange()
{
    m_NextJoystickCheckTime = m_Now + JOYSTICK_CHECK_MILLISECONDS;
    if (m_pJoystick == nullptr)
        return false;
    m_pJoystick->Open(m_pJoystick->GetDeviceId());
    if (m_pJoystick->GetName().Compare(m_DeviceName) == 0)
        return false;
    Save(nullptr);
    Load(nullptr);
    return true;
}

bool CPlayerControls::CheckJoystickIfDue()
{
    if (!IsTickAfter(m_Now, m_NextJoystickCheckTime - 1))
        return false;
    return CheckJoystickChange();
}

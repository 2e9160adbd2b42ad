#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/strings/ref_string.h"
#include "engine/platform/system/tick_counter.h"

class CJoystick;

// One game action's inputs: a key (with an optional modifier held with it),
// a chord of joystick inputs and a chord of mouse inputs, any of which
// triggers it. Keys are scan codes (+256 extended), masks those of
// CJoystick::Poll and of the mouse buttons (32 a wheel step toward the
// player, 64 one away).
struct ActionBinding
{
    int32_t m_Key = 0;
    int32_t m_Modifier = 0;
    uint32_t m_JoystickMask = 0;
    uint32_t m_MouseMask = 0;
    int32_t m_Kind = 1;
    int32_t m_RepeatDelay = 0;
    int32_t m_MinimumPressInterval = 0;
    uint32_t m_NextPressTime = 0;
    CString m_Name;
    CString m_Group;
    uint32_t m_NextRepeatTime = 0;
    // Inputs that, down with this action's own, belong to a longer chord of
    // another action and so suppress this one; derived, never stored.
    uint32_t m_JoystickConflictMask = 0;
    uint32_t m_MouseConflictMask = 0;
    int32_t m_ConflictModifier = 0;
};

// One player's set of input bindings: the numbered game actions ("Shoot" is
// action 0, "Timeout" action 1) as bits, worked out once per update step
// from the keyboard, the player's joystick and (first player only) the
// mouse. The bindings live in the game settings file, one section per
// player and joystick model, so each controller keeps its own layout.
class CPlayerControls
{
public:
    static constexpr int32_t ACTION_SHOOT = 0;
    static constexpr int32_t ACTION_TIMEOUT = 1;

    // Repeat actions report again every repeat delay while held; press
    // actions once per press; hold actions every step they are down.
    static constexpr int32_t KIND_REPEAT = 0;
    static constexpr int32_t KIND_PRESS = 1;
    static constexpr int32_t KIND_HOLD = 2;

    static constexpr uint32_t MOUSE_WHEEL_DOWN = 32;
    static constexpr uint32_t MOUSE_WHEEL_UP = 64;
    // How often a joystick is reopened to notice another model plugged in.
    static constexpr uint32_t JOYSTICK_CHECK_MILLISECONDS = 2000;

    // Reads the player's controller number from the settings (default:
    // the given number + 1) and selects that joystick, which writes the
    // number back.
    CPlayerControls(int32_t playerIndex, int32_t defaultControllerNumber, uint32_t actionCount);
    ~CPlayerControls();
    CPlayerControls(const CPlayerControls&) = delete;
    CPlayerControls& operator=(const CPlayerControls&) = delete;

    void SetActionInfo(int32_t action, const CString& group, const CString& name, int32_t kind, int32_t repeatDelay,
                       int32_t minimumPressInterval);
    // Takes exactly equal inputs away from the other actions first.
    void SetBinding(int32_t action, int32_t key, int32_t modifier, uint32_t joystickMask, uint32_t mouseMask);
    void RecomputeConflicts();

    // Once per update step; nothing while any set captures a binding.
    // Mouse buttons are ignored while a window is open, so clicks in it do
    // not shoot. Allocates nothing.
    void Poll(bool ignoreMouseButtons);
    // This step's filtered bit: a press action is down on its first step.
    bool IsActionDown(int32_t action) const { return m_ActionBits[static_cast<uint32_t>(action)] != 0; }
    // The raw bits of this poll and of the poll before.
    bool IsActionHeld(int32_t action) const { return m_HeldBits[static_cast<uint32_t>(action)] != 0; }
    bool WasActionHeld(int32_t action) const { return m_PreviousHeldBits[static_cast<uint32_t>(action)] != 0; }

    // One step of an interactive capture; true when it is over, with
    // restored set when Escape brought the old binding back.
    bool CaptureBinding(int32_t action, bool& restored);
    bool IsCapturing() const { return m_Capturing; }

    // Null means this player's section for the selected device.
    void Save(const char* section);
    void Load(const char* section);
    void GetSectionName(CString& out) const;

    // -1 for none.
    void SelectJoystick(int32_t number);
    int32_t GetJoystickNumber() const;
    CJoystick* GetJoystick() const { return m_pJoystick.get(); }
    const CString& GetDeviceName() const { return m_DeviceName; }
    // Reopens the joystick; when another model answers on its number, the
    // bindings are saved under the old model's section and the new one's
    // are loaded. True when the device changed.
    bool CheckJoystickChange();
    bool CheckJoystickIfDue();

    void SnapshotDefaults();
    void RestoreDefaults();
    void SnapshotForEdit();
    void RestoreEditSnapshot();
    bool HasChanges() const;

    void DescribeBinding(int32_t action, CString& out) const;
    const CString& GetActionName(int32_t action) const { return Binding(action).m_Name; }
    const CString& GetActionGroup(int32_t action) const { return Binding(action).m_Group; }
    const ActionBinding& GetBinding(int32_t action) const { return Binding(action); }
    uint32_t GetActionCount() const { return m_ActionCount; }
    int32_t GetPlayerIndex() const { return m_PlayerIndex; }
    bool UsesMouse() const { return m_UsesMouse; }

private:
    const ActionBinding& Binding(int32_t action) const { return m_Bindings[static_cast<uint32_t>(action)]; }
    ActionBinding& Binding(int32_t action) { return m_Bindings[static_cast<uint32_t>(action)]; }
    bool IsRawDown(const ActionBinding& binding, uint32_t joystickState, uint32_t mouseState) const;
    void FilterByKind(uint32_t action);
    bool IsReservedKey(int32_t key) const;
    uint32_t ReadCaptureMouse(const ActionBinding& binding) const;
    void SetCapturing(bool capturing);
    void GetControllerKeyName(CString& out) const;
    void GetBindingKeyName(int32_t action, CString& out) const;

    // One byte per action; every array is sized at construction, so a poll
    // never allocates and sets of any size can be polled in turn.
    std::vector<uint8_t> m_ActionBits;
    std::vector<uint8_t> m_NewBits;
    std::vector<uint8_t> m_HeldBits;
    std::vector<uint8_t> m_PreviousHeldBits;
    std::vector<int32_t> m_ReservedKeys;
    uint32_t m_ActionCount;
    std::vector<ActionBinding> m_Bindings;
    std::vector<ActionBinding> m_DefaultsSnapshot;
    std::vector<ActionBinding> m_SavedSnapshot;
    bool m_UsesMouse;
    uint32_t m_Now;
    std::unique_ptr<CJoystick> m_pJoystick;
    bool m_CheckJoystickOnNextPoll;
    bool m_Capturing = false;
    // The set whose capture is in progress; no set polls meanwhile.
    static CPlayerControls* s_pCapturingSet;
    ActionBinding m_CaptureBackup;
    CString m_DeviceName;
    uint32_t m_NextJoystickCheckTime;
    int32_t m_PlayerIndex;
};


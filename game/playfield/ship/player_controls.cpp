/*
 * Turns keyboard, joystick and mouse input into one bit per action for a player. Poll samples the
 * devices, tests each binding for its raw state, and passes the result with the previous poll's
 * through FilterByKind, which decides whether a held input is reported again. SetBinding keeps an
 * input from serving two actions and refreshes the conflict masks by which a longer chord silences
 * a shorter one. Snapshots are copies of all bindings, used to go back to the defaults or undo an
 * edit.
 */
#include "game/playfield/ship/player_controls.h"

#include "engine/app/input/joystick.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/system/tick_counter.h"

namespace {

// Escape, F1 and F10 stay the game's own keys.
constexpr int32_t kReservedKeys[] = {1, 59, 68};

} // namespace

CPlayerControls::CPlayerControls(int32_t playerIndex, int32_t defaultControllerNumber, uint32_t actionCount)
    : m_ActionBits(actionCount, 0)
    , m_NewBits(actionCount, 0)
    , m_HeldBits(actionCount, 0)
    , m_PreviousHeldBits(actionCount, 0)
    , m_ReservedKeys(std::begin(kReservedKeys), std::end(kReservedKeys))
    , m_ActionCount(actionCount)
    , m_Bindings(actionCount)
    , m_UsesMouse(playerIndex == 0)
    , m_Now(GetTickCount())
    , m_CheckJoystickOnNextPoll(true)
    , m_PlayerIndex(playerIndex)
{
    // No press is pending yet: a press at the next poll is already later.
    for (ActionBinding& binding : m_Bindings)
        binding.m_NextPressTime = m_Now - 1;
    // Filling both snapshots now gives them one entry per action, so HasChanges and the restore
    // methods can be called before any snapshot is taken.
    m_DefaultsSnapshot = m_Bindings;
    m_SavedSnapshot = m_Bindings;
    CString key;
    GetControllerKeyName(key);
    // The settings file counts controllers from one and the code from zero: a default of 0 is
    // offered as 1, and a stored 2 selects number 1.
    const int32_t number =
        ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", key.GetText(), defaultControllerNumber + 1);
    SelectJoystick(number - 1);
    m_NextJoystickCheckTime = m_Now + JOYSTICK_CHECK_MILLISECONDS;
}

CPlayerControls::~CPlayerControls()
{
    // The capturing set is shared between the control sets, and while one is set every Poll
    // returns early, so a set must not leave its capture behind.
    SetCapturing(false);
}

void CPlayerControls::SetActionInfo(int32_t action, const CString& group, const CString& name, int32_t kind,
                                    int32_t repeatDelay, int32_t minimumPressInterval)
{
    // Inputs are left as they are. The kind also affects conflicts, so a changed kind takes full
    // effect at the next RecomputeConflicts.
    ActionBinding& binding = Binding(action);
    binding.m_Group = group;
    binding.m_Name = name;
    binding.m_Kind = kind;
    binding.m_RepeatDelay = repeatDelay;
    binding.m_MinimumPressInterval = minimumPressInterval;
}

void CPlayerControls::SetBinding(int32_t action, int32_t key, int32_t modifier, uint32_t joystickMask,
                                 uint32_t mouseMask)
{
    for (uint32_t other = 0; other < m_ActionCount; other++)
    {
        if (other == static_cast<uint32_t>(action))
            continue;
        ActionBinding& binding = m_Bindings[other];
        // Key and modifier count as one input: taking Shift+Space leaves an action on plain Space
        // alone. The masks below are likewise compared whole, so taking buttons 3 does not clear a
        // binding to 1; such overlaps are left to the conflict masks.
        if (binding.m_Key == key && binding.m_Modifier == modifier)
        {
            binding.m_Key = 0;
            binding.m_Modifier = 0;
        }
        if (binding.m_JoystickMask == joystickMask)
            binding.m_JoystickMask = 0;
        if (binding.m_MouseMask == mouseMask)
            binding.m_MouseMask = 0;
    }
    ActionBinding& binding = Binding(action);
    binding.m_Key = key;
    binding.m_Modifier = modifier;
    binding.m_JoystickMask = joystickMask;
    binding.m_MouseMask = mouseMask;
    // The masks of the other actions depend on this binding too, so all are rebuilt.
    RecomputeConflicts();
}

// A chord bound to another action suppresses an action whose inputs are
// part of it: Shift+Space elsewhere keeps Space alone from firing while
// Shift is held.
void CPlayerControls::RecomputeConflicts()
{
    for (ActionBinding& binding : m_Bindings)
    {
        binding.m_JoystickConflictMask = 0;
        binding.m_MouseConflictMask = 0;
        binding.m_ConflictModifier = 0;
        // Hold actions keep empty conflict masks, so a chord elsewhere does not interrupt them.
        if (binding.m_Kind == KIND_HOLD)
            continue;
        for (const ActionBinding& other : m_Bindings)
        {
            if (&other == &binding)
                continue;
            // With this action on mask 1 and another on 3, the shared bit 1 makes the conflict 3 &
            // ~1 = 2, so pressing both buttons triggers only the other. Seen from the chord, 1 &
            // ~3 is 0, so it is not blocked in return.
            if ((other.m_JoystickMask & binding.m_JoystickMask) != 0)
                binding.m_JoystickConflictMask |= other.m_JoystickMask & ~binding.m_JoystickMask;
            if ((other.m_MouseMask & binding.m_MouseMask) != 0)
                binding.m_MouseConflictMask |= other.m_MouseMask & ~binding.m_MouseMask;
            if (other.m_Key == binding.m_Key)
                binding.m_ConflictModifier = other.m_Modifier;
        }
    }
}

void CPlayerControls::Poll(bool ignoreMouseButtons)
{
    m_Now = GetTickCount();
    // The keys pressed during a capture are the capture's: a poll of any
    // set would take their pressed marks before the capture sees them.
    if (s_pCapturingSet != nullptr)
        return;
    if (m_CheckJoystickOnNextPoll)
    {
        m_CheckJoystickOnNextPoll = false;
        CheckJoystickChange();
    }
    const uint32_t joystickState = m_pJoystick != nullptr ? m_pJoystick->Poll() : 0;
    uint32_t mouseState = 0;
    if (m_UsesMouse && !ignoreMouseButtons)
    {
        CMouseState& mouse = GetMouseState();
        // A click pressed and released since the last update (a touchpad's
        // tap) is down for this one. The root window takes the latched
        // presses after the controls are polled, so it counts only once.
        mouseState = mouse.GetButtonsDown() | mouse.GetButtonsPressed();
        // A wheel has no held state, so its turn is shown as a button that is down for this poll.
        // Several steps in the same direction between two polls count as one press.
        const int32_t steps = mouse.TakeWheelSteps();
        if (steps < 0)
            mouseState |= MOUSE_WHEEL_DOWN;
        else if (steps > 0)
            mouseState |= MOUSE_WHEEL_UP;
    }
    for (uint32_t action = 0; action < m_ActionCount; action++)
        m_NewBits[action] = IsRawDown(m_Bindings[action], joystickState, mouseState) ? 1 : 0;
    // Whatever was tapped since the last poll reached this set (the first
    // polled) and no other.
    GetKeyboardState().ClearPressedBits(true);
    // The last raw states become the previous ones, and the loop below overwrites everything
    // swapped into m_HeldBits. Raw and filtered bits stay apart because FilterByKind must know
    // whether the input was physically held, not whether it was reported.
    m_PreviousHeldBits.swap(m_HeldBits);
    for (uint32_t action = 0; action < m_ActionCount; action++)
    {
        m_HeldBits[action] = m_NewBits[action];
        m_ActionBits[action] = m_NewBits[action];
        FilterByKind(action);
    }
}

bool CPlayerControls::IsRawDown(const ActionBinding& binding, uint32_t joystickState, uint32_t mouseState) const
{
    CKeyboardState& keyboard = GetKeyboardState();
    // The conflicting modifier is tested before TakeKey, so a suppressed action does not take the
    // key.
    if (binding.m_Key != 0 && (binding.m_ConflictModifier == 0 || !keyboard.IsKeyDown(binding.m_ConflictModifier)) &&
        keyboard.TakeKey(binding.m_Key) && keyboard.IsKeyDown(binding.m_Modifier))
        return true;
    // Zero means no button is bound and has to be ruled out first, since (state & 0) == 0 would
    // otherwise match. All bits of a mask must be down together: mask 1 with conflict 2 accepts
    // state 1 but not 3.
    if (binding.m_JoystickMask != 0 && (joystickState & binding.m_JoystickMask) == binding.m_JoystickMask &&
        (joystickState & binding.m_JoystickConflictMask) == 0)
        return true;
    return binding.m_MouseMask != 0 && (mouseState & binding.m_MouseMask) == binding.m_MouseMask &&
           (mouseState & binding.m_MouseConflictMask) == 0;
}

void CPlayerControls::FilterByKind(uint32_t action)
{
    ActionBinding& binding = m_Bindings[action];
    if (m_ActionBits[action] == 0)
    {
        binding.m_NextRepeatTime = 0;
        // A press time long past stays just past, so the signed comparison
        // cannot turn over on a set left idle for weeks.
        if (IsTickAfter(m_Now, binding.m_NextPressTime))
            binding.m_NextPressTime = m_Now - 1;
        return;
    }
    // Still held since the last poll: a hold goes on, a repeat returns when its time has passed,
    // and other kinds report nothing more. A repeat time of zero marks a press that was refused,
    // so keeping that input down does not start repeats.
    if (m_PreviousHeldBits[action] != 0)
    {
        bool keep = binding.m_Kind == KIND_HOLD;
        if (binding.m_Kind == KIND_REPEAT && binding.m_NextRepeatTime != 0 &&
            IsTickAfter(m_Now, binding.m_NextRepeatTime))
        {
            // The next repeat counts from this poll, not from the missed due time, so a slow frame
            // is not followed by a burst of repeats.
            binding.m_NextRepeatTime = m_Now + static_cast<uint32_t>(binding.m_RepeatDelay);
            keep = true;
        }
        m_ActionBits[action] = keep ? 1 : 0;
        return;
    }
    // A new press counts only after the minimum interval from the last accepted one, except for
    // holds. With an interval of 300, a press at 1000 blocks one at 1100, which stays unreported
    // even if held past 1300 and does not extend the wait.
    if (binding.m_Kind == KIND_HOLD || IsTickAfter(m_Now, binding.m_NextPressTime))
    {
        binding.m_NextRepeatTime = m_Now + static_cast<uint32_t>(binding.m_RepeatDelay);
        binding.m_NextPressTime = m_Now + static_cast<uint32_t>(binding.m_MinimumPressInterval);
        return;
    }
    m_ActionBits[action] = 0;
}

bool CPlayerControls::IsReservedKey(int32_t key) const
{
    for (int32_t reserved : m_ReservedKeys)
    {
        if (reserved == key)
            return true;
    }
    return false;
}

void CPlayerControls::SnapshotDefaults()
{
    m_DefaultsSnapshot = m_Bindings;
}

void CPlayerControls::RestoreDefaults()
{
    // The copy brings back the conflict masks saved with the bindings, so they need no rebuilding
    // here.
    m_Bindings = m_DefaultsSnapshot;
}

void CPlayerControls::SnapshotForEdit()
{
    // This copy is also what HasChanges compares against.
    m_SavedSnapshot = m_Bindings;
}

void CPlayerControls::RestoreEditSnapshot()
{
    m_Bindings = m_SavedSnapshot;
}

bool CPlayerControls::HasChanges() const
{
    for (uint32_t action = 0; action < m_ActionCount; action++)
    {
        const ActionBinding& now = m_Bindings[action];
        const ActionBinding& saved = m_SavedSnapshot[action];
        // Only the four inputs are compared. Press and repeat times change during play and would
        // otherwise look like edits.
        if (now.m_Key != saved.m_Key || now.m_Modifier != saved.m_Modifier ||
            now.m_JoystickMask != saved.m_JoystickMask || now.m_MouseMask != saved.m_MouseMask)
            return true;
    }
    return false;
}

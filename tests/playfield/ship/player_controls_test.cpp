/*
 * Drives sets of player controls with simulated input and checks what each action reports, how
 * bindings are captured and described, and what reaches the settings file. Input goes into
 * process-wide state (keyboard, mouse, joystick devices, clock), which a fixture replaces or
 * resets before each of its tests and puts back afterwards. The usual path is to change a key,
 * button or wheel, advance the hand-moved clock by one frame, poll a set, then read the action's
 * state from that set. Captures differ: they are called repeatedly without a poll, and each call
 * looks at the input itself. Derived fixtures swap the direct key writes for SDL events, the fake
 * pad for an SDL virtual one, or add a mounted sound to count refusals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/app/input/apply_system_event.h"
#include "engine/app/input/joystick.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/localization/localization_table.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/settings/paths.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/input/input_injection.h"
#include "engine/platform/input/joystick_devices.h"
#include "engine/platform/input/system_events.h"
#include "engine/platform/system/tick_counter.h"
#include "game/frontend/controls/player_controls_defaults.h"
#include "game/playfield/ship/player_controls.h"
#include "tests/support/files/registered_texts_keeper.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/sound_fixtures.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/sdl_input_events.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

constexpr int32_t kSpace = 57;
constexpr int32_t kDelete = 339;
constexpr int32_t kF1 = 59;
constexpr int32_t kF10 = 68;
constexpr int32_t kShoot = CPlayerControls::ACTION_SHOOT;
constexpr int32_t kTimeout = CPlayerControls::ACTION_TIMEOUT;

// One pad whose buttons the test presses.
class CFakePad : public CJoystickDevices
{
public:
    // Both axes rest at 32768, the middle of the 0 to 65535 range given below, so the pad adds no
    // direction of its own. Tests change only the buttons, where bit 0 is the first button.
    JoystickReading reading = {32768, 32768, 0, JOYSTICK_HAT_CENTRED};
    const char* name = "Test Pad";

    uint32_t GetCount() override { return 1; }
    bool GetRanges(uint32_t device, JoystickRanges& out) override
    {
        out = {0, 65535, 0, 65535};
        return device == 0;
    }
    // The reading is filled in for any device number, but only device 0 is reported as present,
    // which agrees with a count of one.
    bool Read(uint32_t device, JoystickReading& out) override
    {
        out = reading;
        return device == 0;
    }
    bool GetName(uint32_t device, std::string& out) override
    {
        out = name;
        return device == 0;
    }
};

// The clock hook is a plain function and cannot capture a fixture, so the time it returns has to
// live at namespace scope.
int64_t g_Nanoseconds = 0;
int64_t ManualClock()
{
    return g_Nanoseconds;
}

// Each test has its own settings file, keys all up and a clock it moves.
class PlayerControlsTest : public testing::Test
{
protected:
    // Each setting is read before it is replaced, so that TearDown can put the earlier one back.
    // The file name is set before any test creates its controls, because creating a set already
    // reads and writes settings. The clock starts at 5000 ms rather than zero.
    void SetUp() override
    {
        m_PreviousFile = GetGeneralSettings().GetFileName();
        GetGeneralSettings().SetFileName(SettingsPath().c_str());
        m_PreviousClock = SetNanosecondClock(ManualClock);
        g_Nanoseconds = 5000000000;
        GetKeyboardState().ClearAll(true);
        m_PreviousDevices = SetJoystickDevices(&m_Pad);
        m_Pad.reading.buttons = 0;
    }

    // Keys are released again because the keyboard state outlives the fixture. The joystick
    // devices must be put back here, since the installed pointer refers to m_Pad, which is
    // destroyed with the fixture.
    void TearDown() override
    {
        GetKeyboardState().ClearAll(true);
        SetJoystickDevices(m_PreviousDevices);
        SetNanosecondClock(m_PreviousClock);
        GetGeneralSettings().SetFileName(m_PreviousFile.c_str());
    }

    std::string SettingsPath() const { return m_Folder.Path() + "Game.CFG"; }
    std::string SettingsText() const { return m_Folder.ReadFile("Game.CFG"); }

    // One update step: the clock moves a frame, then the set is polled.
    static void Step(CPlayerControls& controls)
    {
        // The time has to move before the poll, because the set measures repeat delays and
        // joystick checks by this clock. At about 16.67 ms a step, 60 steps make one second.
        g_Nanoseconds += FAKE_CLOCK_STEP_NANOSECONDS;
        controls.Poll(false);
    }

    static std::string Describe(const CPlayerControls& controls, int32_t action)
    {
        CString text;
        controls.DescribeBinding(action, text);
        return text.GetText();
    }

    // Puts a binding in the order key, modifier, joystick mask, mouse mask, the same order as in
    // the settings file. The 64-bit elements keep a mask such as 0x80000000 positive, so it
    // compares equal to the unsigned literal.
    static std::vector<int64_t> Values(const CPlayerControls& controls, int32_t action)
    {
        const ActionBinding& b = controls.GetBinding(action);
        return {b.m_Key, b.m_Modifier, b.m_JoystickMask, b.m_MouseMask};
    }

    ScopedTempFolder m_Folder;
    std::string m_PreviousFile;
    NanosecondClock m_PreviousClock = nullptr;
    CJoystickDevices* m_PreviousDevices = nullptr;
    CFakePad m_Pad;
};

TEST_F(PlayerControlsTest, DefaultsPerPlayerAndOnlyTheControllerNumbersAreWritten)
{
    std::unique_ptr<CPlayerControls> players[3] = {CreatePlayerControls(0), CreatePlayerControls(1),
                                                   CreatePlayerControls(2)};
    // Key 57 without a modifier, first pad button, first mouse button. Timeout's 256 is bit 8, the
    // ninth pad button, and its mouse mask 2 is the second bit.
    EXPECT_EQ(Values(*players[0], kShoot), (std::vector<int64_t>{57, 0, 1, 1}));
    EXPECT_EQ(Values(*players[0], kTimeout), (std::vector<int64_t>{69, 0, 256, 2}));
    EXPECT_EQ(Values(*players[1], kShoot), (std::vector<int64_t>{76, 0, 1, 0}));
    EXPECT_EQ(Values(*players[2], kShoot), (std::vector<int64_t>{29, 0, 1, 0}));
    // Pausing is left to the first player: the other two sets have Timeout as an action but
    // nothing bound to it.
    for (int32_t player = 1; player < 3; player++)
        EXPECT_EQ(Values(*players[player], kTimeout), (std::vector<int64_t>{0, 0, 0, 0}));
    const std::string text = SettingsText();
    EXPECT_NE(text.find("Controler ID Number=0"), std::string::npos);
    EXPECT_NE(text.find("Player 2 Controler ID Number=0"), std::string::npos);
    EXPECT_NE(text.find("Player 3 Controler ID Number=0"), std::string::npos);
    EXPECT_EQ(text.find("Configuration"), std::string::npos);
    EXPECT_EQ(text.find("Shoot"), std::string::npos);
    // Three equals signs in all means one controller number per set and no binding line: creating
    // a set must not store its defaults.
    EXPECT_EQ(std::count(text.begin(), text.end(), '='), 3) << text;
    // A stored number of 0 goes with joystick number -1, which is a set without a joystick.
    EXPECT_EQ(players[0]->GetJoystickNumber(), -1);
}

TEST_F(PlayerControlsTest, AHeldKeyShootsOnceAndAFreshPressShootsAgain)
{
    auto controls = CreatePlayerControls(0);
    // The key goes down once and is never pressed again in the loop, so the ten polls see one long
    // hold. Down marks only the first of them, Held stays true throughout, and WasHeld trails Held
    // by one poll.
    GetKeyboardState().SetKeyDown(kSpace);
    for (int32_t step = 0; step < 10; step++)
    {
        Step(*controls);
        EXPECT_EQ(controls->IsActionDown(kShoot), step == 0) << step;
        EXPECT_TRUE(controls->IsActionHeld(kShoot)) << step;
        EXPECT_EQ(controls->WasActionHeld(kShoot), step > 0) << step;
    }
    GetKeyboardState().SetKeyUp(kSpace);
    // This poll with the key up is what ends the hold. The next press is then a new one and
    // reports Down again.
    Step(*controls);
    EXPECT_FALSE(controls->IsActionHeld(kShoot));
    GetKeyboardState().SetKeyDown(kSpace);
    Step(*controls);
    EXPECT_TRUE(controls->IsActionDown(kShoot));
}

// The tick counter wraps after 49.7 days: presses on both sides of the
// wrap are accepted.
// The tick count crosses both of its edges: where an unsigned comparison
// and where a signed comparison of the two times turns over.
TEST_F(PlayerControlsTest, PressesAreAcceptedAcrossTheTickCounterWrap)
{
    for (const uint32_t start : {0x7FFFFF00u, 0xFFFFFF00u})
    {
        SCOPED_TRACE(start);
        // The start is a tick count in milliseconds, turned into nanoseconds. It is widened to 64
        // bits first, as 0xFFFFFF00 times a million does not fit in 32.
        g_Nanoseconds = int64_t{start} * 1000000;
        auto controls = CreatePlayerControls(0);
        int32_t shots = 0;
        // Forty presses of two steps each are 80 steps, about 1333 ms. The edge lies 0x100 = 256
        // ms after the start, so presses fall on both sides of it.
        for (int32_t press = 0; press < 40; press++)
        {
            GetKeyboardState().SetKeyDown(kSpace);
            Step(*controls);
            shots += controls->IsActionDown(kShoot) ? 1 : 0;
            GetKeyboardState().SetKeyUp(kSpace);
            Step(*controls);
        }
        // Unsigned subtraction makes this a two-sided check. Past the edge the difference is about
        // 1333 - 256 = 1077, below 4096; had the clock stopped short of the edge, it would wrap to
        // a huge number and fail.
        EXPECT_LT(GetTickCount() - (start + 0x100u), 0x1000u) << "the presses went past the edge";
        EXPECT_EQ(shots, 40);
    }
}

// A held repeat action reports every repeat delay, and the joystick is
// looked at again only after its two seconds, on both sides of the wrap.
TEST_F(PlayerControlsTest, RepeatsAndJoystickChecksKeepTheirPaceAcrossTheWrap)
{
    g_Nanoseconds = int64_t{0xFFFFFF00u} * 1000000;
    auto controls = CreatePlayerControls(0);
    // Timeout becomes a repeat action with a 250 ms delay while keeping its group and name. Its
    // default key, 69, stays bound and is the one held below.
    controls->SetActionInfo(kTimeout, controls->GetActionGroup(kTimeout), controls->GetActionName(kTimeout),
                            CPlayerControls::KIND_REPEAT, 250, 0);
    GetKeyboardState().SetKeyDown(69);
    int32_t reports = 0;
    // One second held from a quarter second before the wrap.
    for (int32_t step = 0; step < 60; step++)
    {
        Step(*controls);
        reports += controls->IsActionDown(kTimeout) ? 1 : 0;
    }
    GetKeyboardState().SetKeyUp(69);
    // With 250 ms equal to 15 steps, the reports come at steps 0, 15, 30 and 45, and a fifth would
    // need step 60. The wrap is 256 ms after the start, so the first report at about 17 ms and the
    // second at about 267 ms lie on either side of it.
    EXPECT_EQ(reports, 4) << "the press, then one report per 250 ms";

    // Sets the clock back to 1024 ms before the wrap, so that a wait of two seconds has to cross
    // it.
    g_Nanoseconds = int64_t{0xFFFFFC00u} * 1000000;
    controls->SelectJoystick(0);
    Step(*controls);
    // The pad still has the name it was selected under, so nothing has changed. The steps of the
    // wait are counted from this point.
    EXPECT_FALSE(controls->CheckJoystickChange());
    m_Pad.name = "Other Pad";
    int32_t stepsUntilNoticed = 0;
    // The pad is renamed at once, yet the change may be noticed only when the check is due. The
    // limit of 1000 keeps the loop finite if that never happens.
    while (!controls->CheckJoystickIfDue() && stepsUntilNoticed < 1000)
    {
        Step(*controls);
        stepsUntilNoticed++;
    }
    // One step before the loop and 120 in it make about 2017 ms, less the 1024 ms before the wrap:
    // the tick count ends near 993. Without the wrap it would still be a number close to the
    // 32-bit maximum.
    EXPECT_LT(GetTickCount(), 0x1000u) << "the check fell after the wrap";
    // 2000 ms at 1000 / 60 ms a step.
    EXPECT_EQ(stepsUntilNoticed, 120);
    EXPECT_STREQ(controls->GetDeviceName().GetText(), "Other Pad");
}

TEST_F(PlayerControlsTest, ATapBetweenPollsReachesOnlyTheFirstPlayer)
{
    auto first = CreatePlayerControls(0);
    auto second = CreatePlayerControls(1);
    second->SetBinding(kShoot, kSpace, 0, 0, 0);
    // The key is up again before any set polls, so only the remembered press can tell of the tap.
    // The first poll uses up that mark, which makes the polling order of the sets decide who gets
    // it.
    GetKeyboardState().SetKeyDown(kSpace);
    GetKeyboardState().SetKeyUp(kSpace);
    Step(*first);
    Step(*second);
    EXPECT_TRUE(first->IsActionDown(kShoot));
    EXPECT_FALSE(second->IsActionDown(kShoot));
}

TEST_F(PlayerControlsTest, LaterPlayersNeitherReportNorDescribeTheMouse)
{
    for (const int32_t player : {1, 2})
    {
        SCOPED_TRACE(player);
        auto later = CreatePlayerControls(player);
        EXPECT_FALSE(later->UsesMouse());
        // The mouse bit is bound directly, so the test shows that a later player's set ignores it
        // both when polling and when describing, not merely that no default uses it.
        later->SetBinding(kTimeout, 0, 0, 0, CMouseState::LEFT_BUTTON);
        GetMouseState().SetButtonsDown(CMouseState::LEFT_BUTTON);
        Step(*later);
        // Mouse state is shared by the whole process and the base fixture does not reset it.
        // Letting go here does not disturb the checks below, because the set recorded its action
        // states during the poll.
        GetMouseState().SetButtonsDown(0);
        EXPECT_FALSE(later->IsActionHeld(kTimeout));
        EXPECT_EQ(Describe(*later, kTimeout), "");
    }
}

TEST_F(PlayerControlsTest, BindingTakesExactlyEqualInputsFromTheOtherAction)
{
    auto controls = CreatePlayerControls(0);
    // Space with no modifier is exactly what Shoot has, so Shoot loses its key. Each device is
    // compared separately: Shoot's pad and mouse masks do not match anything here and stay.
    controls->SetBinding(kTimeout, kSpace, 0, 0, 0);
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{0, 0, 1, 1}));

    // Shift+Space elsewhere: Space alone no longer shoots while Shift is held.
    controls->SetBinding(kShoot, kSpace, 0, 1, 1);
    // The modifier makes this a different input from plain Space, so Shoot keeps its key. Which of
    // the two applies is settled at each poll by the larger combination being held.
    controls->SetBinding(kTimeout, kSpace, kShiftScan, 0, 0);
    GetKeyboardState().SetKeyDown(kShiftScan);
    GetKeyboardState().SetKeyDown(kSpace);
    Step(*controls);
    EXPECT_FALSE(controls->IsActionHeld(kShoot));
    EXPECT_TRUE(controls->IsActionDown(kTimeout));
}

TEST_F(PlayerControlsTest, AJoystickChordSuppressesItsPartOnTheOtherAction)
{
    auto controls = CreatePlayerControls(0);
    controls->SelectJoystick(0);
    // Mask 3 is buttons 1 and 2 together. Shoot's mask 1 is only a part of it and not equal, so
    // both bindings stay in place.
    controls->SetBinding(kTimeout, 0, 0, 3, 0);
    EXPECT_EQ(controls->GetBinding(kShoot).m_JoystickMask, 1u);
    Step(*controls); // every button seen released once
    m_Pad.reading.buttons = 1;
    Step(*controls);
    EXPECT_TRUE(controls->IsActionDown(kShoot));
    // Button 1 has been down since the previous poll and Shoot was active. Adding button 2
    // completes Timeout's chord, which must end Shoot even though its own button was never let go.
    m_Pad.reading.buttons = 3;
    Step(*controls);
    EXPECT_FALSE(controls->IsActionHeld(kShoot));
    EXPECT_TRUE(controls->IsActionHeld(kTimeout));
}

TEST_F(PlayerControlsTest, CaptureRestoresClearsChordsAndKeepsOtherDevices)
{
    auto controls = CreatePlayerControls(0);
    controls->SelectJoystick(0);
    bool restored = false;
    CKeyboardState& keyboard = GetKeyboardState();

    // The first call only starts the capture. Each later call looks at the input once and returns
    // true when the capture has ended, with the flag telling whether the old binding was put back.
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    keyboard.SetKeyDown(kEscapeScan);
    keyboard.SetKeyUp(kEscapeScan);
    EXPECT_TRUE(controls->CaptureBinding(kShoot, restored));
    EXPECT_TRUE(restored);
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{57, 0, 1, 1}));

    // Shift, then Space: Space with Shift; a reserved key in between is
    // refused and the capture goes on.
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    // Shift alone does not finish anything while it is down, since it may turn out to be the
    // modifier of a key still to come.
    keyboard.SetKeyDown(kShiftScan);
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    keyboard.SetKeyDown(kF1);
    keyboard.SetKeyUp(kF1);
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    keyboard.SetKeyDown(kSpace);
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    // The binding is settled on release, not on press: the call with both keys down still returned
    // false. The result is key 57 with modifier 42, while the pad and mouse masks of 1 are carried
    // over.
    keyboard.SetKeyUp(kSpace);
    keyboard.SetKeyUp(kShiftScan);
    EXPECT_TRUE(controls->CaptureBinding(kShoot, restored));
    EXPECT_FALSE(restored);
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{57, 42, 1, 1}));

    // A pad button pressed and let go binds it; the key stays.
    Step(*controls);
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    // Value 4 is bit 2, the third button. No poll happens between the calls, so the capture reads
    // the pad itself; it waits for the button to come up before it stores mask 4 over the old mask
    // 1.
    m_Pad.reading.buttons = 4;
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    m_Pad.reading.buttons = 0;
    EXPECT_TRUE(controls->CaptureBinding(kShoot, restored));
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{57, 42, 4, 1}));

    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    // Delete is a command here and not a key to bind. Unlike a captured key it clears the entire
    // binding, including the pad and mouse masks that other captures leave alone.
    keyboard.SetKeyDown(kDelete);
    keyboard.SetKeyUp(kDelete);
    EXPECT_TRUE(controls->CaptureBinding(kShoot, restored));
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{0, 0, 0, 0}));
}

// The game polls all three sets every update, each clearing the pressed
// marks: while the first player's set captures, no set polls, so a key
// tapped between two frames reaches the capture.
TEST_F(PlayerControlsTest, NoSetPollsWhileOneCaptures)
{
    std::unique_ptr<CPlayerControls> players[3] = {CreatePlayerControls(0), CreatePlayerControls(1),
                                                   CreatePlayerControls(2)};
    CKeyboardState& keyboard = GetKeyboardState();
    bool restored = false;
    // Capturing for one set holds back polling in every set, not just its own. Otherwise the three
    // steps below would use up the tap's pressed mark before the next capture call could see it.
    EXPECT_FALSE(players[0]->CaptureBinding(kTimeout, restored));
    keyboard.SetKeyDown(kSpace);
    keyboard.SetKeyUp(kSpace);
    for (auto& set : players)
        Step(*set);
    EXPECT_TRUE(players[0]->CaptureBinding(kTimeout, restored));
    // Only the key was captured: 57 replaces 69, while pad mask 256 and mouse mask 2 are kept.
    EXPECT_EQ(Values(*players[0], kTimeout), (std::vector<int64_t>{57, 0, 256, 2}));

    // Once the capture is over the sets poll again: a tap reaches the first.
    keyboard.SetKeyDown(kSpace);
    keyboard.SetKeyUp(kSpace);
    Step(*players[0]);
    EXPECT_TRUE(players[0]->IsActionDown(kTimeout));

    // A set deleted in the middle of a capture leaves the others polling.
    EXPECT_FALSE(players[1]->CaptureBinding(kShoot, restored));
    // The set is destroyed while its capture is still open, so its destruction has to end the hold
    // on polling; no later call on that set could do it.
    players[1].reset();
    // Space is up for this poll, so the tap that follows starts from a released key.
    Step(*players[0]);
    keyboard.SetKeyDown(kSpace);
    keyboard.SetKeyUp(kSpace);
    g_Nanoseconds += 1000000000;
    Step(*players[0]);
    EXPECT_TRUE(players[0]->IsActionDown(kTimeout));
}

TEST_F(PlayerControlsTest, DescriptionListsKeyJoystickAndMouseOnlyWithAJoystick)
{
    auto controls = CreatePlayerControls(0);
    const std::string space = GetKeyboardState().GetKeyName(kSpace).GetText();
    // Shoot also has pad mask 1, but without a joystick there is no device to name the button, so
    // that part is left out instead of shown as a bare number.
    EXPECT_EQ(Describe(*controls, kShoot), space + ", Mouse Button 1");
    controls->SelectJoystick(0);
    CString button;
    controls->GetJoystick()->DescribeInput(0, button);
    // Parts for different devices are joined by a comma, always key, then pad, then mouse. Within
    // one device, as with the two wheel directions below, the parts are joined by a plus sign.
    EXPECT_EQ(Describe(*controls, kShoot), space + ", Joy " + button.GetText() + ", Mouse Button 1");
    controls->SetBinding(kTimeout, 0, 0, 0, CPlayerControls::MOUSE_WHEEL_DOWN | CPlayerControls::MOUSE_WHEEL_UP);
    EXPECT_EQ(Describe(*controls, kTimeout), "Wheel Down+Wheel Up");
}

TEST_F(PlayerControlsTest, SaveWritesEachPlayersSectionAndLoadReadsItBack)
{
    auto first = CreatePlayerControls(0);
    auto second = CreatePlayerControls(1);
    first->Save(nullptr);
    second->Save(nullptr);
    const std::string text = SettingsText();
    // The section is named after the device, so each one keeps bindings of its own. A later
    // player's number goes in front with no space before the device name; that exact spelling is
    // what a load looks for.
    EXPECT_NE(text.find("[NO JOYSTICK Control Configuration]"), std::string::npos);
    // The entry name is the action's group, a space and its name; the value holds key, modifier,
    // pad mask and mouse mask.
    EXPECT_NE(text.find("General Shoot=57,0,1,1"), std::string::npos);
    EXPECT_NE(text.find("[Player 2NO JOYSTICK Control Configuration]"), std::string::npos);
    EXPECT_NE(text.find("General Shoot=76,0,1,0"), std::string::npos);

    // The top bit of the mask must survive the trip through text. Handled as a signed 32-bit
    // number it would come back negative and differ from 0x80000000.
    first->SetBinding(kShoot, 30, 0, 0x80000000u, 0);
    first->Save(nullptr);
    auto reloaded = CreatePlayerControls(0);
    EXPECT_EQ(Values(*reloaded, kShoot), (std::vector<int64_t>{30, 0, 0x80000000u, 0}));
    EXPECT_FALSE(reloaded->HasChanges());
}

// The controls window edits a set between two snapshots: the defaults of
// the set as made, and the bindings as they were when it opened.
TEST_F(PlayerControlsTest, SnapshotsBringBackTheDefaultsAndTheOpeningBindings)
{
    // Written before the set is made, so creation loads it. The built-in defaults must be recorded
    // before that load and the opening bindings after it, or the two restores below would give the
    // same result.
    WriteSettingString(SettingsPath().c_str(), "NO JOYSTICK Control Configuration", "General Shoot", "30,0,4,0");
    auto controls = CreatePlayerControls(0);
    EXPECT_FALSE(controls->HasChanges());
    controls->RestoreDefaults();
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{57, 0, 1, 1}));
    // Changes are measured against the opening snapshot, not against the defaults: going back to
    // 57 counts as a change because the set opened with 30.
    EXPECT_TRUE(controls->HasChanges());
    controls->RestoreEditSnapshot();
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{30, 0, 4, 0}));
    EXPECT_FALSE(controls->HasChanges());

    controls->SetBinding(kTimeout, 31, 0, 0, 0);
    EXPECT_TRUE(controls->HasChanges());
    // A new snapshot makes the present state the point of comparison. The later key 32 is undone
    // to 31, not to the default 69 the set opened with.
    controls->SnapshotForEdit();
    EXPECT_FALSE(controls->HasChanges());
    controls->SetBinding(kTimeout, 32, 0, 0, 0);
    controls->RestoreEditSnapshot();
    EXPECT_EQ(Values(*controls, kTimeout), (std::vector<int64_t>{31, 0, 0, 0}));
}

// A damaged value leaves the whole binding as it was, never half of it.
TEST_F(PlayerControlsTest, AMalformedStoredBindingKeepsTheCurrentOne)
{
    // The values cover text in place of a number, too few and too many numbers, a key out of
    // range, a negative modifier, trailing text and a skipped field. Taking numbers as they are
    // read would show at once: "57,x" would leave key 57 where 69 is expected.
    for (const char* value : {"57,x", "1,2,3", "99999,0,0,0", "", "5,6,7,8,9", "5,-1,0,0", "5,0,0,0x", "5,,0,0"})
    {
        SCOPED_TRACE(value);
        WriteSettingString(SettingsPath().c_str(), "NO JOYSTICK Control Configuration", "General Timeout", value);
        auto controls = CreatePlayerControls(0);
        EXPECT_EQ(Values(*controls, kTimeout), (std::vector<int64_t>{69, 0, 256, 2}));
    }
}

TEST_F(PlayerControlsTest, AnotherPadOnTheSameNumberSavesTheOldSectionAndLoadsItsOwn)
{
    auto controls = CreatePlayerControls(0);
    controls->SelectJoystick(0);
    controls->SetBinding(kShoot, 30, 0, 2, 0);
    // The second pad's section exists before the switch, with values unlike both the defaults and
    // the edited binding, so the result shows where the bindings came from.
    WriteSettingString(SettingsPath().c_str(), "Other Pad Control Configuration", "General Shoot", "31,0,8,0");
    m_Pad.name = "Other Pad";
    EXPECT_TRUE(controls->CheckJoystickChange());
    EXPECT_STREQ(controls->GetDeviceName().GetText(), "Other Pad");
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{31, 0, 8, 0}));
    // Save was never called here, so the edited binding can only have been written by the change
    // of pad. It must go out under the old name before the new section is loaded over it.
    EXPECT_NE(SettingsText().find("[Test Pad Control Configuration]\r\nGeneral Shoot=30,0,2,0"), std::string::npos);
    // The set has taken over the new name, so asking again finds nothing to do and does not save
    // or load a second time.
    EXPECT_FALSE(controls->CheckJoystickChange());
}

// Input as a player gives it: key events queued through the system's event
// translation and pumped into the key states, one update step apart.
class PlayerControlsInjectedTest : public PlayerControlsTest
{
protected:
    // Empties the event queue completely; one key change may not be the only event waiting, and a
    // key state is current only once the last of them is applied.
    static void Pump()
    {
        SystemEvent event;
        while (PollSystemEvent(event))
            ApplySystemEvent(event);
    }

    // ASSERT_TRUE works only in a function returning void, and a failure leaves just this helper.
    // The calling test carries on, so its own checks must cope with the key not having changed.
    static void Inject(int32_t key, bool down)
    {
        ASSERT_TRUE(InjectKey(key, down));
        Pump();
    }

    CScopedSdlEvents m_Sdl;
};

TEST_F(PlayerControlsInjectedTest, AHeldSpaceShootsOnceAndAnotherPressAgain)
{
    ASSERT_TRUE(m_Sdl.IsRunning());
    // Applies what is already queued before the set is made, so that the counts start from the
    // test's own key events.
    Pump();
    auto controls = CreatePlayerControls(0);
    Inject(kSpace, true);
    int32_t shots = 0;
    int32_t held = 0;
    for (int32_t step = 0; step < 10; step++)
    {
        Pump();
        Step(*controls);
        EXPECT_EQ(controls->IsActionDown(kShoot), step == 0) << step;
        shots += controls->IsActionDown(kShoot) ? 1 : 0;
        held += controls->IsActionHeld(kShoot) ? 1 : 0;
    }
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(held, 10);
    Inject(kSpace, false);
    Step(*controls);
    EXPECT_FALSE(controls->IsActionHeld(kShoot));
    EXPECT_FALSE(controls->IsActionDown(kShoot));
    Inject(kSpace, true);
    Step(*controls);
    EXPECT_TRUE(controls->IsActionDown(kShoot));
    Inject(kSpace, false);
}

// A tap between two polls is one press: the first set polled takes it.
TEST_F(PlayerControlsInjectedTest, ATapOfAKeyOfTwoPlayersReachesOnlyTheFirst)
{
    ASSERT_TRUE(m_Sdl.IsRunning());
    Pump();
    std::unique_ptr<CPlayerControls> players[3] = {CreatePlayerControls(0), CreatePlayerControls(1),
                                                   CreatePlayerControls(2)};
    // Taking equal inputs from other actions works within one set only: binding Space here leaves
    // the first player's Space in place, so all three sets now share the key.
    players[1]->SetBinding(kShoot, kSpace, 0, 0, 0);
    players[2]->SetBinding(kShoot, kSpace, 0, 0, 0);
    for (auto& set : players)
        Step(*set);
    // Press and release are both pumped before any set polls, so the key state is up again and
    // only the pressed mark is left for the first set to take.
    Inject(kSpace, true);
    Inject(kSpace, false);
    for (auto& set : players)
        Step(*set);
    EXPECT_TRUE(players[0]->IsActionDown(kShoot));
    EXPECT_FALSE(players[1]->IsActionDown(kShoot));
    EXPECT_FALSE(players[2]->IsActionDown(kShoot));
}

// A pad SDL simulates, read through the system's own joystick devices:
// button 1 (bit 0) and button 2 (bit 1) as a player presses them.
class PlayerControlsVirtualPadTest : public PlayerControlsTest
{
protected:
    void SetUp() override
    {
        // The base fixture installs the fake pad. The devices that were there before are put back
        // at once, so that the controls read SDL's joysticks.
        PlayerControlsTest::SetUp();
        SetJoystickDevices(m_PreviousDevices);
        ASSERT_TRUE(m_Sdl.IsRunning());
        GetJoystickDevices().GetCount();
        // Two axes, four buttons and no hat. SDL returns a device index, or a negative value on
        // failure, which TearDown uses to know whether there is a pad to detach.
        m_Device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
        ASSERT_GE(m_Device, 0) << SDL_GetError();
        m_pHandle = SDL_JoystickOpen(m_Device);
        ASSERT_NE(m_pHandle, nullptr);
    }

    // TearDown runs even when an assertion in SetUp failed, so both members may still hold their
    // starting values. The handle is closed before its device is detached, and m_Sdl is destroyed
    // only later, so SDL is still running for both.
    void TearDown() override
    {
        if (m_pHandle != nullptr)
            SDL_JoystickClose(m_pHandle);
        if (m_Device >= 0)
            SDL_JoystickDetachVirtual(m_Device);
        PlayerControlsTest::TearDown();
    }

    // SDL applies a virtual button's new state at its next joystick update, not at this call.
    void Press(int button, bool down) { SDL_JoystickSetVirtualButton(m_pHandle, button, down ? SDL_PRESSED : SDL_RELEASED); }

    CScopedSdlEvents m_Sdl;
    int m_Device = -1;
    SDL_Joystick* m_pHandle = nullptr;
};

TEST_F(PlayerControlsVirtualPadTest, AChordOnTimeoutHoldsBackShootAndACaptureBindsAButton)
{
    auto controls = CreatePlayerControls(0);
    controls->SelectJoystick(m_Device);
    ASSERT_NE(controls->GetJoystick(), nullptr);
    // Bindings are kept per model, under the name SDL gives the pad.
    EXPECT_STREQ(controls->GetDeviceName().GetText(), SDL_JoystickNameForIndex(m_Device));

    // The description: the key, the pad's button 1, the mouse button.
    const std::string space = GetKeyboardState().GetKeyName(kSpace).GetText();
    CString button;
    controls->GetJoystick()->DescribeInput(0, button);
    EXPECT_EQ(Describe(*controls, kShoot), space + ", Joy " + button.GetText() + ", Mouse Button 1");

    controls->SetBinding(kTimeout, 0, 0, 3, 0);
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{57, 0, 1, 1}));
    Step(*controls);
    // Button index 0 is bit 0, Shoot's mask. With index 1 added the mask reads 3, which is
    // Timeout's chord, and Shoot gives way to it.
    Press(0, true);
    Step(*controls);
    EXPECT_TRUE(controls->IsActionDown(kShoot));
    Press(1, true);
    Step(*controls);
    EXPECT_FALSE(controls->IsActionHeld(kShoot));
    EXPECT_TRUE(controls->IsActionDown(kTimeout));
    Press(0, false);
    Press(1, false);
    Step(*controls);

    // Button 3 pressed and let go during a capture binds its bit; the key stays.
    bool restored = false;
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    // Index 2 is bit 2, so the captured mask is 4. The step above already polled with every button
    // released, which keeps the chord's buttons out of this capture.
    Press(2, true);
    EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
    Press(2, false);
    EXPECT_TRUE(controls->CaptureBinding(kShoot, restored));
    EXPECT_FALSE(restored);
    EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{57, 0, 4, 1}));
}

// A translated action name beyond 8 bits names its key in the escaped
// form, and a set made under the same translation finds it again.
TEST_F(PlayerControlsTest, ATranslatedActionNameIsWrittenEscapedAndLoadsBack)
{
    RegisteredTextsKeeper texts;
    ScopedMessageBoxCapture boxes;
    // "Local.txt" in UTF-16: the translation of "Shoot" holds U+0416.
    const std::u16string local = u"\uFEFFENGLISH: Shoot[END] (Control action: fire, or launch a held ball)\r\n"
                                 u"LOCALIZED: \u0416ap[END]\r\n\r\n";
    // The text is written as raw bytes, two per character, beginning with the byte order mark.
    // Passing it as a narrow string would stop at the first zero byte, so the length is given
    // explicitly.
    m_Folder.WriteFile("Local.txt", std::string(reinterpret_cast<const char*>(local.data()), local.size() * 2));
    CLocalizationTable table;
    ASSERT_TRUE(table.Load((m_Folder.Path() + "Local.txt").c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());

    auto controls = CreatePlayerControls(0);
    EXPECT_EQ(controls->GetActionName(kShoot).Compare(CString(u"\u0416ap")), 0);
    controls->SetBinding(kShoot, 30, 0, 4, 0);
    controls->Save(nullptr);
    const std::string text = SettingsText();
    // "General " then the name, four hex digits per character, low byte first.
    EXPECT_NE(text.find("UNICODE-HEX<470065006E006500720061006C002000160461007000>=30,0,4,0"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("General Shoot"), std::string::npos) << text;

    auto reloaded = CreatePlayerControls(0);
    EXPECT_EQ(Values(*reloaded, kShoot), (std::vector<int64_t>{30, 0, 4, 0}));
}

// While a binding is captured, refused input sounds the error and the
// capture goes on: the game's reserved keys, and a wheel step where it
// cannot stand (it has no release, so it binds only a press action).
class PlayerControlsCaptureTest : public PlayerControlsTest
{
protected:
    // The data folder must point at the test's files before "Sounds" is mounted, and exactly one
    // sound is expected there. Mouse buttons and waiting wheel steps are cleared because a
    // leftover step would count as input to the first capture.
    void SetUp() override
    {
        PlayerControlsTest::SetUp();
        m_PreviousDataFolder = GetDataFolder();
        m_Folder.WriteFile("Data/Sounds/Player Error.wav",
                           PcmWave(1, 22050, 16, Samples16(std::vector<int16_t>(50, 500))));
        SetDataFolder((m_Folder.Path() + "Data").c_str());
        ASSERT_TRUE(GetSoundManager().Init());
        ASSERT_EQ(GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg"), 1u);
        GetMouseState().SetButtonsDown(0);
        GetMouseState().TakeWheelSteps();
    }

    // Mounts a folder the fixture never creates under the same list name, before the sound manager
    // shuts down and the earlier data folder returns.
    void TearDown() override
    {
        GetMouseState().TakeWheelSteps();
        GetSoundList().Mount("Sound List", "No Sounds", ".wav", ".ogg");
        GetSoundManager().Shutdown();
        SetDataFolder(m_PreviousDataFolder.c_str());
        PlayerControlsTest::TearDown();
    }

    // Counts refusals by how often the error sound was used; a sound missing from the list counts
    // as zero. The tests compare against plain totals, so they rely on each SetUp's mount starting
    // the count from zero.
    static uint32_t Refusals()
    {
        const int32_t index = GetSoundList().FindSound("Player Error.wav", -1);
        return index < 0 ? 0u : static_cast<uint32_t>(GetSoundList().GetUsage(static_cast<uint32_t>(index)).m_TotalUses);
    }

    std::string m_PreviousDataFolder;
};

TEST_F(PlayerControlsCaptureTest, ReservedKeysAreRefusedAloudAndTheCaptureGoesOn)
{
    auto controls = CreatePlayerControls(0);
    CKeyboardState& keyboard = GetKeyboardState();
    bool restored = false;
    EXPECT_FALSE(controls->CaptureBinding(kTimeout, restored));
    uint32_t refusals = 0;
    for (const int32_t key : {kF1, kF10})
    {
        SCOPED_TRACE(key);
        keyboard.SetKeyDown(key);
        keyboard.SetKeyUp(key);
        EXPECT_FALSE(controls->CaptureBinding(kTimeout, restored));
        EXPECT_EQ(Refusals(), ++refusals);
        EXPECT_TRUE(controls->IsCapturing());
        // The binding stays empty while the capture runs. The default pad and mouse masks come
        // back only when it ends, as the final values show.
        EXPECT_EQ(controls->GetBinding(kTimeout).m_Key, 0);
    }
    keyboard.SetKeyDown(kSpace);
    keyboard.SetKeyUp(kSpace);
    EXPECT_TRUE(controls->CaptureBinding(kTimeout, restored));
    EXPECT_FALSE(restored);
    EXPECT_EQ(Values(*controls, kTimeout), (std::vector<int64_t>{57, 0, 256, 2}));
    EXPECT_EQ(Refusals(), 2u);
}

TEST_F(PlayerControlsCaptureTest, AWheelStepBindsAPressActionAndIsRefusedOnAHoldAction)
{
    const struct
    {
        float steps;
        uint32_t mouseMask;
    } presses[] = {{-1.0f, CPlayerControls::MOUSE_WHEEL_DOWN}, {1.0f, CPlayerControls::MOUSE_WHEEL_UP}};
    for (const auto& press : presses)
    {
        SCOPED_TRACE(press.steps);
        auto controls = CreatePlayerControls(0);
        bool restored = false;
        EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
        GetMouseState().AddWheelSteps(press.steps);
        // A wheel step has no release to wait for, so the first call notes it and the next one
        // finishes. The wheel bit replaces the default mouse mask 1, while key and pad stay.
        EXPECT_FALSE(controls->CaptureBinding(kShoot, restored));
        EXPECT_TRUE(controls->CaptureBinding(kShoot, restored));
        EXPECT_EQ(Values(*controls, kShoot), (std::vector<int64_t>{57, 0, 1, press.mouseMask}));
    }
    EXPECT_EQ(Refusals(), 0u);

    auto controls = CreatePlayerControls(0);
    // As a hold action Timeout needs input that can stay down, which a wheel step cannot do.
    controls->SetActionInfo(kTimeout, controls->GetActionGroup(kTimeout), controls->GetActionName(kTimeout),
                            CPlayerControls::KIND_HOLD, 0, 0);
    bool restored = false;
    EXPECT_FALSE(controls->CaptureBinding(kTimeout, restored));
    GetMouseState().AddWheelSteps(-1.0f);
    EXPECT_FALSE(controls->CaptureBinding(kTimeout, restored));
    EXPECT_EQ(Refusals(), 1u);
    // An accepted step would have completed the capture on this second call. It returns false, so
    // the refused step was dropped and not kept for later.
    EXPECT_FALSE(controls->CaptureBinding(kTimeout, restored));
    EXPECT_TRUE(controls->IsCapturing());
    EXPECT_EQ(controls->GetBinding(kTimeout).m_MouseMask, 0u);
    GetKeyboardState().SetKeyDown(kEscapeScan);
    GetKeyboardState().SetKeyUp(kEscapeScan);
    EXPECT_TRUE(controls->CaptureBinding(kTimeout, restored));
    EXPECT_TRUE(restored);
    EXPECT_EQ(Values(*controls, kTimeout), (std::vector<int64_t>{69, 0, 256, 2}));
}

// Every word of the controls a player reads is offered to translators,
// each with a note on where it shows.
TEST(PlayerControlsTexts, EveryWordIsRegisteredForTranslators)
{
    const std::pair<const char*, const char*> words[] = {
        {"General", "Group of the game's control bindings; caption of the controls tab"},
        {"Shoot", "Control action: fire, or launch a held ball"},
        {"Timeout", "Control action: pause the game"},
        {"NO JOYSTICK", "Device name of the keyboard-and-mouse control bindings"},
        {"Mouse Button", "A mouse button in a control binding, followed by its number"},
        {"Wheel Down", "A mouse wheel step toward the player in a control binding"},
        {"Wheel Up", "A mouse wheel step away from the player in a control binding"},
    };
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (const auto& [text, comment] : words)
    {
        bool found = false;
        for (uint32_t i = 0; i < registry.GetCount(); i++)
        {
            const CLocalizedStringEntry& entry = registry[i];
            // Text and note must match on the same entry, as one word may be registered with
            // several notes. The null test comes first because a std::string must not be built
            // from a null pointer.
            found = found || (entry.pText->Compare(text) == 0 && entry.pComment != nullptr &&
                              std::string(entry.pComment) == comment);
        }
        EXPECT_TRUE(found) << text;
    }
}

// Sets of different sizes polled in turn each use arrays of their own.
TEST_F(PlayerControlsTest, SetsOfDifferentActionCountsPollInTurn)
{
    // The last argument is the number of actions, so the valid ones are 0 and 1 here and 0 to 4 in
    // the larger set.
    CPlayerControls small(0, -1, 2);
    CPlayerControls large(1, -1, 5);
    for (int32_t action = 0; action < 5; action++)
        large.SetBinding(action, 16 + action, 0, 0, 0);
    GetKeyboardState().SetKeyDown(20);
    for (int32_t step = 0; step < 3; step++)
    {
        Step(small);
        Step(large);
    }
    EXPECT_TRUE(large.IsActionHeld(4));
    EXPECT_FALSE(large.IsActionHeld(3));
    EXPECT_FALSE(small.IsActionHeld(1));
}

} // namespace

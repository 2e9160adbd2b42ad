/*
 * Checks how the root window hands out input: clicks, clipboard keys, hotkeys, tooltips, suspended
 * input and button repeats. The tests feed a pointer, button or key state into a window tree, run
 * a root update to have it delivered, and read the result from the log the probe windows share.
 * Keys that no window uses leave the tree as messages, which a listener on the bus collects.
 * Nothing fed arrives before the next root update, so the order of feeding and updating is part of
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/input/keyboard_state.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// The entries of the log that start with one of the operation names.
CallLog Only(const CallLog& log, std::initializer_list<const char*> operations)
{
    // The result follows the order of the log, whatever the order of the names passed, so tests
    // can check the sequence of calls.
    CallLog kept;
    for (const std::string& entry : log)
        for (const char* operation : operations)
            if (entry.find(std::string(".") + operation) != std::string::npos)
                kept.push_back(entry);
    return kept;
}

// Counts the typed-key messages on the bus, answering as told.
class CTypedKeyCounter : public CMessageListener
{
public:
    // The type is checked first because the cast below relies on it. The answer false, which is
    // the default for typed keys too, leaves the message to other listeners. The tests just
    // construct a counter; no further call is needed to hear the bus.
    bool ReceiveMessage(CMessage& message) override
    {
        if (message.GetTypeId() != CCharacterTypedMessage::GetClassTypeId())
            return false;
        keys.push_back(static_cast<CCharacterTypedMessage&>(message).m_KeyCode);
        return consume;
    }

    std::vector<int32_t> keys;
    bool consume = false;
};

class ScreenWindowTest : public ::testing::Test
{
protected:
    // The press and the release each get an update of their own, so the window sees them in
    // separate passes.
    void Click(int32_t button, int32_t x, int32_t y)
    {
        m_Tree.FeedMove(x, y);
        m_Tree.FeedButton(button, true);
        m_Tree.RunRootUpdate();
        m_Tree.FeedButton(button, false);
        m_Tree.RunRootUpdate();
    }

    // A modifier of 0 means none. It stays held across the update, since the root looks at it
    // while delivering the key, and is released afterwards so that the next key starts without it.
    void TypeWith(int32_t modifier, int32_t key)
    {
        if (modifier != 0)
            m_Tree.HoldKey(modifier);
        m_Tree.FeedTyped(key);
        m_Tree.RunRootUpdate();
        if (modifier != 0)
            m_Tree.ReleaseKey(modifier);
    }

    CWindowTestTree m_Tree;
};

} // namespace

TEST_F(ScreenWindowTest, ADoubleClickAWindowTakesGivesItsSecondPressNeitherPressNorRelease)
{
    CProbeWindow* list = m_Tree.AddProbe(&m_Tree.Root(), "list", {0, 0, 100, 100});
    Click(0, 10, 10);
    // Set after the first click, which is therefore an ordinary press and release.
    list->Answer(ProbeCall::DoubleClick, true);
    // Stands in for the second press. As the window takes it, the release fed below must not reach
    // the window either.
    m_Tree.FeedDoubleClick(0);
    m_Tree.RunRootUpdate();
    m_Tree.FeedButton(0, false);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(Only(m_Tree.Log(), {"MouseDown", "MouseUp", "DoubleClick"}),
              (CallLog{"list.MouseDown(0)", "list.MouseUp(0)", "list.DoubleClick(0)"}));

    // Nobody takes it: the second press is an ordinary one.
    list->Answer(ProbeCall::DoubleClick, false);
    m_Tree.ClearLog();
    m_Tree.FeedDoubleClick(0);
    m_Tree.RunRootUpdate();
    m_Tree.FeedButton(0, false);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(Only(m_Tree.Log(), {"MouseDown", "MouseUp", "DoubleClick"}),
              (CallLog{"list.DoubleClick(0)", "list.MouseDown(0)", "list.MouseUp(0)"}));
}

TEST_F(ScreenWindowTest, ClipboardKeysRunTheirOperationOnTheTree)
{
    CProbeWindow* edit = m_Tree.AddProbe(&m_Tree.Root(), "edit", {0, 0, 100, 100});
    for (ProbeCall call : {ProbeCall::Cut, ProbeCall::Copy, ProbeCall::Paste, ProbeCall::Delete})
        edit->Answer(call, true);
    struct Case
    {
        int32_t modifier;
        int32_t key;
        CallLog operations;
    };
    // Codes 3, 4, 22 and 24 act with no modifier held. Code 16 copies with Ctrl, pastes with Shift
    // and does nothing alone; code 17 cuts with Shift and deletes alone. The last row shows that
    // the letter x with Ctrl held is no cut: the typed code decides.
    const Case cases[] = {
        {0, 3, {"edit.Copy(1)"}},
        {0, 4, {"edit.Copy(1)"}},
        {kShiftScan, 16, {"edit.Paste(1)"}},
        {kCtrlScan, 16, {"edit.Copy(1)"}},
        {0, 16, {}},
        {kShiftScan, 17, {"edit.Cut(1)"}},
        {0, 17, {"edit.Delete(1)"}},
        {0, 22, {"edit.Paste(1)"}},
        {0, 24, {"edit.Cut(1)"}},
        {kCtrlScan, 'x', {}},
    };
    for (const Case& c : cases)
    {
        // One tree serves all the cases, so the calls of the case before must go first.
        m_Tree.ClearLog();
        TypeWith(c.modifier, c.key);
        EXPECT_EQ(Only(m_Tree.Log(), {"Cut", "Copy", "Paste", "Delete"}), c.operations)
            << c.key << " with " << c.modifier;
    }
}

TEST_F(ScreenWindowTest, AKeyNobodyTakesReachesTheBusOnceAndALetterWithAltGoesToHotkeysOnly)
{
    // The edit box and the button stand in one window, the one in front.
    CProbeWindow* dialog = m_Tree.AddProbe(&m_Tree.Root(), "dialog", {0, 0, 100, 120});
    m_Tree.AddProbe(dialog, "edit", {0, 0, 100, 100});
    // The ampersand makes the letter after it, Q, the button's hotkey.
    m_Tree.AddProbe(dialog, "button", {0, 100, 100, 120}, "&Quit");
    CTypedKeyCounter counter;

    // No hotkey matches z, so it passes the dialog and then the edit, and ends on the bus as 122.
    TypeWith(0, 'z');
    EXPECT_EQ(counter.keys, (std::vector<int32_t>{'z'}));
    EXPECT_EQ(Only(m_Tree.Log(), {"KeyDown"}), (CallLog{"dialog.KeyDown(122)", "edit.KeyDown(122)"}));

    m_Tree.ClearLog();
    // With Alt the letter skips KeyDown altogether and goes straight to the hotkeys. The counter
    // stays at the one key from before.
    TypeWith(kAltScan, 'q');
    EXPECT_EQ(Only(m_Tree.Log(), {"KeyDown"}), CallLog{});
    EXPECT_EQ(Only(m_Tree.Log(), {"ActivateByHotkey"}), (CallLog{"button.ActivateByHotkey"}));
    EXPECT_EQ(counter.keys.size(), 1u);

    // Without Alt the letter still clicks the button once nobody focused
    // used it; the bus never hears of it.
    m_Tree.ClearLog();
    // Since the hotkey above, keys go to the button instead of the edit, hence button.KeyDown in
    // the log.
    TypeWith(0, 'q');
    EXPECT_EQ(Only(m_Tree.Log(), {"KeyDown", "ActivateByHotkey"}),
              (CallLog{"dialog.KeyDown(113)", "button.KeyDown(113)", "button.ActivateByHotkey"}));
    EXPECT_EQ(counter.keys.size(), 1u);
}

TEST_F(ScreenWindowTest, TooltipsWrapAtFourFifthsOfTheScreenAndStayOnIt)
{
    CProbeWindow* button = m_Tree.AddProbe(&m_Tree.Root(), "button", {0, 0, 100, 20});
    CScreenWindow& root = m_Tree.Root();
    std::string longText;
    for (int i = 0; i < 25; ++i)
        longText += "word ";
    // At 700, 590 a box of this size would run off the right and bottom edges of the 800 by 600
    // screen, so it is pushed back to end 3 pixels inside both, at 797 and 597.
    root.SetTooltip(false, button, -1, CString(longText.c_str()), 700, 590, 1);
    const CRect& box = root.GetTooltipBox();
    // Four fifths of 800 is 640. The lower bound makes sure that lines are filled up to the limit
    // and not broken early.
    EXPECT_LE(box.right - box.left, 640);
    EXPECT_GT(box.right - box.left, 560);
    EXPECT_NE(root.GetWrappedTooltipText().FindChar(u'\n', 0, true), -1);
    EXPECT_EQ(box.right, 797);
    EXPECT_EQ(box.bottom, 597);

    // Only the side that sticks out is corrected: left goes from -30 to 2, while top keeps the 10
    // asked for.
    root.SetTooltip(false, button, -1, CString("short"), -30, 10, 1);
    EXPECT_EQ(root.GetTooltipBox().left, 2);
    EXPECT_EQ(root.GetTooltipBox().top, 10);

    // At the pointer: below it by 20 without a cursor sequence.
    m_Tree.FeedMove(100, 50);
    // Coordinates of -1 ask for the pointer's place: 100, 50 gives a box at 100, 70.
    root.SetTooltip(true, button, -1, CString("hover"), -1, -1, 1);
    // The first eight characters hold left and top; the rest depends on the width of the text.
    EXPECT_EQ(RectText(root.GetTooltipBox()).substr(0, 8), "(100,70,");
}

TEST_F(ScreenWindowTest, AStatusLineTargetGetsHoverTextsOnlyWhenItTakesThem)
{
    CProbeWindow* button = m_Tree.AddProbe(&m_Tree.Root(), "button", {0, 0, 100, 20});
    CProbeWindow* status = m_Tree.AddProbe(&m_Tree.Root(), "status", {0, 580, 800, 600});
    CScreenWindow& root = m_Tree.Root();
    // The false keeps hover texts away from the status line; they go to the root's own box.
    root.SetTooltipTarget(status, false);
    root.SetTooltip(true, button, -1, CString("from hover"), 10, 10, 1);
    EXPECT_EQ(std::string(root.GetTooltipText().GetText()), "from hover");
    EXPECT_TRUE(status->GetText().IsEmpty());
    // The first argument tells a hover text from one asked for directly. A direct one goes to the
    // target even now, and the text in the root's box is emptied.
    root.SetTooltip(false, button, -1, CString("asked"), 10, 10, 1);
    EXPECT_EQ(std::string(status->GetText().GetText()), "asked");
    EXPECT_TRUE(root.GetTooltipText().IsEmpty());
    root.SetTooltipTarget(status, true);
    root.SetTooltip(true, button, -1, CString("hover again"), 10, 10, 1);
    EXPECT_EQ(std::string(status->GetText().GetText()), "hover again");
}

TEST_F(ScreenWindowTest, WhileSuspendedNothingIsDeliveredOrUpdatedAndKeysTypedMeanwhileAreDropped)
{
    m_Tree.AddProbe(&m_Tree.Root(), "edit", {0, 0, 100, 100});
    CScreenWindow& root = m_Tree.Root();
    m_Tree.ClearLog();
    // From here an update must leave the log wholly empty, without so much as an Update call.
    root.SuspendInput();
    m_Tree.FeedMove(10, 10);
    m_Tree.FeedButton(0, true);
    m_Tree.FeedTyped('a');
    m_Tree.RunRootUpdate();
    EXPECT_EQ(m_Tree.Log(), CallLog{});
    root.ResumeInput();
    // The button is still down on resuming, so its press is delivered now. The key was a single
    // event in the suspended time and is gone.
    m_Tree.RunRootUpdate();
    EXPECT_EQ(Only(m_Tree.Log(), {"KeyDown"}), CallLog{});
    EXPECT_EQ(Only(m_Tree.Log(), {"MouseDown", "Update"}), (CallLog{"edit.MouseDown(0)", "edit.Update"}));
}

TEST_F(ScreenWindowTest, AHeldButtonRepeatsAfterTheSystemDelayThenEveryIntervalAndPausesOffTheWindow)
{
    CProbeWindow* arrow = m_Tree.AddProbe(&m_Tree.Root(), "arrow", {0, 0, 20, 20});
    // Zeros choose the system's delay and interval instead of the window's own.
    arrow->RepeatOnPress(0, 0);
    m_Tree.FeedMove(10, 10);
    m_Tree.FeedButton(0, true);
    m_Tree.RunRootUpdate();
    std::vector<int32_t> repeats;
    // Steps of 1 ms give the exact times. The first repeat comes at 501, once 500 ms have passed,
    // the second 34 ms later at 535; the next would be at 569, after the loop ends.
    for (int32_t ms = 1; ms <= 540; ++ms)
    {
        m_Tree.AdvanceClock(1);
        m_Tree.ClearLog();
        m_Tree.RunRootUpdate();
        if (!Only(m_Tree.Log(), {"MouseRepeat"}).empty())
            repeats.push_back(ms);
    }
    EXPECT_EQ(repeats, (std::vector<int32_t>{501, 535}));

    // The button stays held with the pointer off the arrow. The 200 ms cover at least five
    // intervals, so a timer that did not pause its calls would be noticed.
    m_Tree.FeedMove(300, 300);
    size_t whileOff = 0;
    for (int32_t ms = 0; ms < 200; ++ms)
    {
        m_Tree.AdvanceClock(1);
        m_Tree.ClearLog();
        m_Tree.RunRootUpdate();
        whileOff += Only(m_Tree.Log(), {"MouseRepeat"}).size();
    }
    EXPECT_EQ(whileOff, 0u);
    // The timer ran on: back over the arrow, the next repeat is at most one
    // interval away.
    m_Tree.FeedMove(10, 10);
    int32_t waited = 0;
    // The count excludes the step that repeats: a repeat on the first step leaves 0, one on the
    // 34th leaves 33. If none comes, it ends at 40 and the check below fails.
    for (; waited < 40; ++waited)
    {
        m_Tree.AdvanceClock(1);
        m_Tree.ClearLog();
        m_Tree.RunRootUpdate();
        if (!Only(m_Tree.Log(), {"MouseRepeat"}).empty())
            break;
    }
    EXPECT_LT(waited, 34);
}

// A menu with a hotkey button behind another top-level window: a letter
// typed there, with Alt or without, is a hotkey of the front window only;
// one nobody takes goes on to the game's listeners on the bus.
TEST(ScreenWindowKeys, ALetterIsAHotkeyOfTheTopLevelWindowInFrontOnly)
{
    enum class Front
    {
        Nothing,
        Dialog,
        ModalWindow,
    };
    struct Case
    {
        const char* what;
        Front front;
        int32_t modifier;
        int32_t key;
        // In each row exactly one of these two is true: the letter either clicks the button or
        // goes on to the bus.
        bool menuButtonClicked;
        bool busHears;
    };
    const Case cases[] = {
        {"a letter at the menu alone", Front::Nothing, 0, 'q', true, false},
        {"Alt and a letter at the menu alone", Front::Nothing, kAltScan, 'q', true, false},
        {"a key nobody takes at the menu alone", Front::Nothing, 0, 'z', false, true},
        {"a letter over a dialog", Front::Dialog, 0, 'q', false, true},
        {"Alt and a letter over a dialog", Front::Dialog, kAltScan, 'q', false, true},
        {"a letter over a modal window", Front::ModalWindow, 0, 'q', false, true},
    };
    for (const Case& c : cases)
    {
        // A new tree for each case, so no focus or front window carries over from the last.
        CWindowTestTree tree;
        // Added before the menu, which puts it in front. It covers a small part of the screen, and
        // no pointer is fed, so what counts is the order of the windows and not their size.
        if (c.front != Front::Nothing)
            tree.AddProbe(&tree.Root(), "front", {200, 200, 400, 300})->SetModal(c.front == Front::ModalWindow);
        CProbeWindow* menu = tree.AddProbe(&tree.Root(), "menu", {0, 0, 800, 600});
        tree.AddProbe(menu, "button", {0, 100, 100, 120}, "&Quit");
        CTypedKeyCounter bus;

        if (c.modifier != 0)
            tree.HoldKey(c.modifier);
        // The key is typed while the modifier is held and delivered by the update before the
        // release.
        tree.FeedTyped(c.key);
        tree.RunRootUpdate();
        if (c.modifier != 0)
            tree.ReleaseKey(c.modifier);

        EXPECT_EQ(Only(tree.Log(), {"ActivateByHotkey"}),
                  c.menuButtonClicked ? CallLog{"button.ActivateByHotkey"} : CallLog{})
            << c.what;
        EXPECT_EQ(bus.keys, c.busHears ? std::vector<int32_t>{c.key} : std::vector<int32_t>{}) << c.what;
    }
}

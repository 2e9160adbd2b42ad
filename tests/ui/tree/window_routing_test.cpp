/*
 * Probe windows are built under a root, one input is fed in, and the call log the probes write is
 * compared with the exact ordered list expected. Log, tree and input states are shared through the
 * harness, so tests clear the log just before the input they measure. The order of AddProbe calls
 * matters throughout: the first child added to a parent starts in front of its siblings and has
 * the focus until a press or an explicit call changes that. The last two tests build a new tree
 * for each table row and ask the root a yes-or-no question instead of reading the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/input/mouse_state.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_test_tree.h"

// How presses, moves, releases, the wheel, keys and hotkeys travel down a
// tree of probe windows, fed through the input states as the root reads
// them.

namespace {

// Compares whole entries, so the arguments must match too. It suits entries whose place among the
// others does not matter.
bool Logged(const CallLog& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Keeps the matching entries in their logged order. The part may be a window's name, which gives
// everything that window heard, or a call's name, which gives that call from all windows; "Mouse"
// also matches TrackMouse.
CallLog Only(const CallLog& log, const std::string& part)
{
    CallLog kept;
    for (const std::string& entry : log)
        if (entry.find(part) != std::string::npos)
            kept.push_back(entry);
    return kept;
}

class WindowRouting : public testing::Test
{
protected:
    // Built anew for each test, since the test framework makes a new fixture object every time;
    // windows and log entries do not carry over.
    CWindowTestTree m_Tree;
};

TEST_F(WindowRouting, OnlyTheFrontOfTwoOverlappingChildrenSeesTheMove)
{
    m_Tree.AddProbe(&m_Tree.Root(), "front", {0, 0, 100, 100});
    m_Tree.AddProbe(&m_Tree.Root(), "back", {50, 50, 150, 150});
    m_Tree.ClearLog();
    // The point lies inside both rectangles, so only the order of the children decides who hears
    // of it.
    m_Tree.MoveMouse(60, 60);
    EXPECT_EQ(m_Tree.Log(), (CallLog{"front.OnHover(60,60)", "front.MouseMove(60,60)"}));
    m_Tree.ClearLog();
    m_Tree.MoveMouse(120, 120);
    // The front one is no longer hit and still hears of the move.
    EXPECT_EQ(m_Tree.Log(), (CallLog{"front.MouseMove(120,120)", "back.OnHover(120,120)", "back.MouseMove(120,120)"}));
}

TEST_F(WindowRouting, APressGoesToTheHitChildWhichComesToTheFront)
{
    CProbeWindow* a = m_Tree.AddProbe(&m_Tree.Root(), "a", {0, 0, 100, 100});
    CProbeWindow* b = m_Tree.AddProbe(&m_Tree.Root(), "b", {200, 0, 300, 100});
    // a was added first and is in front when the press arrives; the point is inside b alone, which
    // starts at x 200.
    m_Tree.Press(0, 250, 50);
    EXPECT_EQ(m_Tree.Root().GetFrontChild(), b);
    EXPECT_TRUE(b->IsFocused());
    EXPECT_FALSE(a->IsFocused());
    // The press brings a move with it, which a hears as the front child and b as the hit one; only
    // b gets the button. The filter drops the focus entries, which are checked separately below.
    EXPECT_EQ(Only(m_Tree.Log(), "Mouse"),
              (CallLog{"a.MouseMove(250,50)", "b.MouseMove(250,50)", "b.MouseDown(0)", "b.TrackMouse(250,50)"}));
    EXPECT_TRUE(Logged(m_Tree.Log(), "b.SetFocused(1)"));
    // The press point is kept in the root's coordinates: 250, not the 50 it would be from b's left
    // edge.
    EXPECT_EQ(b->GetPressPoint().x, 250);
}

TEST_F(WindowRouting, AModalFrontChildTakesPressesAnywhereAndStopsTheRest)
{
    CProbeWindow* popup = m_Tree.AddProbe(&m_Tree.Root(), "popup", {0, 0, 50, 50});
    m_Tree.AddProbe(&m_Tree.Root(), "behind", {100, 100, 200, 200});
    popup->SetModal(true);
    m_Tree.ClearLog();
    // The point is outside the popup's 50 by 50 rectangle and inside the sibling's, so an ordinary
    // hit test would have chosen the sibling.
    m_Tree.Press(0, 150, 150);
    EXPECT_EQ(Only(m_Tree.Log(), "MouseDown"), (CallLog{"popup.MouseDown(0)"}));
    // Filtering by the window's name shows that it does not even hear the move that comes with the
    // press.
    EXPECT_EQ(Only(m_Tree.Log(), "behind"), (CallLog{}));
}

TEST_F(WindowRouting, AHiddenModalChildStillStopsItsSiblings)
{
    CProbeWindow* hidden = m_Tree.AddProbe(&m_Tree.Root(), "hidden", {0, 0, 50, 50});
    m_Tree.AddProbe(&m_Tree.Root(), "behind", {100, 100, 200, 200});
    hidden->SetModal(true);
    // Modality is set first and stays set while the window is hidden, which is the state under
    // test.
    hidden->Show(false, false);
    m_Tree.ClearLog();
    m_Tree.Press(0, 150, 150);
    m_Tree.Type('x');
    // The hidden window hears nothing itself and yet blocks the sibling under the pointer, for the
    // key as well as for the press.
    EXPECT_EQ(m_Tree.Log(), (CallLog{}));
}

TEST_F(WindowRouting, ACapturedButtonsReleaseReachesItsWindowAnywhere)
{
    CProbeWindow* slider = m_Tree.AddProbe(&m_Tree.Root(), "slider", {0, 0, 50, 50});
    // Has to be set before the press, because the probe takes the capture while it handles the
    // button going down.
    slider->CaptureOnPress();
    m_Tree.Press(0, 10, 10);
    EXPECT_EQ(slider->GetCapturedButtons(), 1u);
    m_Tree.ClearLog();
    m_Tree.MoveMouse(400, 400);
    // A front child hears MouseMove outside its rectangle even without a button held, as in the
    // first test; TrackMouse is the entry that the unpressed window there did not get.
    EXPECT_EQ(m_Tree.Log(), (CallLog{"slider.MouseMove(400,400)", "slider.TrackMouse(400,400)"}));
    m_Tree.ClearLog();
    m_Tree.Release(0, 500, 500);
    // The release comes at a new position, so the move is delivered first and the window sees the
    // final point before the button goes up.
    EXPECT_EQ(m_Tree.Log(), (CallLog{"slider.MouseMove(500,500)", "slider.TrackMouse(500,500)", "slider.MouseUp(0)",
                                     "slider.OnMouseUp(500,500)"}));
    // The capture ends with the release; otherwise later input would still be tied to the slider.
    EXPECT_EQ(slider->GetCapturedButtons(), 0u);
}

TEST_F(WindowRouting, EscapeDuringADragPutsThePointerBackAtThePress)
{
    CProbeWindow* slider = m_Tree.AddProbe(&m_Tree.Root(), "slider", {0, 0, 50, 50});
    slider->CaptureOnPress();
    m_Tree.Press(0, 10, 20);
    m_Tree.MoveMouse(300, 200);
    // True means the key was taken: while a button is captured, Escape cancels the drag instead of
    // going to the windows.
    EXPECT_TRUE(m_Tree.Type(27));
    // The cancelled button is reported to the window separately, and the capture is gone although
    // no release was sent.
    EXPECT_EQ(slider->GetCancelledButtons(), 1u);
    EXPECT_EQ(slider->GetCapturedButtons(), 0u);
    // Read from the shared mouse state rather than from the window: the pointer itself went from
    // (300,200) back to the press at (10,20).
    CPoint pointer = GetMouseState().GetPosition();
    EXPECT_EQ(pointer.x, 10);
    EXPECT_EQ(pointer.y, 20);
    // Without a capture Escape travels on.
    EXPECT_FALSE(m_Tree.Type(27));
}

TEST_F(WindowRouting, TabMovesTheFocusOnlyWhileTheLevelEditorIsOpen)
{
    CProbeWindow* dialog = m_Tree.AddProbe(&m_Tree.Root(), "dialog", {0, 0, 300, 300});
    CProbeWindow* first = m_Tree.AddProbe(dialog, "first", {0, 0, 10, 10});
    CProbeWindow* second = m_Tree.AddProbe(dialog, "second", {0, 20, 10, 30});
    CProbeWindow* third = m_Tree.AddProbe(dialog, "third", {0, 40, 10, 50});
    for (CProbeWindow* stop : {first, second, third})
        stop->SetTabStop(true);
    m_Tree.AddProbe(&m_Tree.Root(), "other", {400, 0, 410, 10});
    // The steps below count from this start, so the test stops here if the first stop does not
    // have the focus.
    ASSERT_TRUE(first->IsFocused());

    // With the level editor closed, Tab (9) is not taken and the focus stays where it was.
    EXPECT_FALSE(m_Tree.Type(9));
    EXPECT_TRUE(first->IsFocused());

    m_Tree.SetLevelEditorOpen(true);
    EXPECT_TRUE(m_Tree.Type(9));
    EXPECT_TRUE(second->IsFocused());
    // Moving the focus by Tab also turns on the shared outline flag, which the press at the end
    // clears.
    EXPECT_TRUE(GetToolkitState().m_FocusOutline);
    // With Shift held the order runs backwards and wraps round: second to first, then first to
    // third.
    m_Tree.HoldKey(kShiftScan);
    EXPECT_TRUE(m_Tree.Type(9));
    EXPECT_TRUE(first->IsFocused());
    EXPECT_TRUE(m_Tree.Type(9));
    EXPECT_TRUE(third->IsFocused());
    // Released before the press, so that the press is not made with Shift held.
    m_Tree.ReleaseKey(kShiftScan);
    // A press turns the outline off again.
    m_Tree.Press(0, 5, 5);
    EXPECT_FALSE(GetToolkitState().m_FocusOutline);
}

TEST_F(WindowRouting, KeysFollowTheFocusChain)
{
    CProbeWindow* dialog = m_Tree.AddProbe(&m_Tree.Root(), "dialog", {0, 0, 300, 300});
    m_Tree.AddProbe(dialog, "edit", {0, 0, 10, 10});
    m_Tree.AddProbe(dialog, "other", {0, 20, 10, 30});
    m_Tree.AddProbe(&m_Tree.Root(), "unfocused", {400, 0, 410, 10});
    m_Tree.ClearLog();
    m_Tree.Type('q');
    // The parent hears the key before its focused child. The siblings "other" and "unfocused" were
    // added second to their parents, so they are off the chain and stay silent. 113 is the code of
    // 'q'.
    EXPECT_EQ(m_Tree.Log(), (CallLog{"dialog.KeyDown(113)", "edit.KeyDown(113)"}));
}

// A window that holds the keys itself ends the focus chain with windows in
// front of it (the level editor's field, clicked): its children hear no
// key; a press on a child, or a child opened in front, takes the keys
// again, and one opened in front gives them back as it goes.
TEST_F(WindowRouting, AWindowHoldingTheKeysItselfKeepsThemFromItsChildrenUntilOneIsPressedOrOpened)
{
    CProbeWindow* desk = m_Tree.AddProbe(&m_Tree.Root(), "desk", {0, 0, 300, 300});
    CProbeWindow* panel = m_Tree.AddProbe(desk, "panel", {0, 0, 100, 100});
    m_Tree.AddProbe(panel, "box", {0, 0, 10, 10});
    // Until now the panel had the focus as the desk's front child; this call takes it away without
    // changing which windows the desk holds.
    desk->HoldKeysItself();
    EXPECT_TRUE(desk->HoldsKeysItself());
    EXPECT_FALSE(panel->IsFocused());
    m_Tree.ClearLog();
    m_Tree.Type('q');
    // The chain stops at the desk: neither the panel nor the box inside it logs the key.
    EXPECT_EQ(Only(m_Tree.Log(), "KeyDown"), (CallLog{"desk.KeyDown(113)"}));

    // The front child pressed takes them although it stood in front.
    m_Tree.Press(0, 5, 5);
    // Ends the press before the next part, so that no button is still down while windows are
    // opened and destroyed.
    m_Tree.Release(0, 5, 5);
    EXPECT_TRUE(panel->IsFocused());
    EXPECT_FALSE(desk->HoldsKeysItself());

    // Opened in front of the desk holding them, a window takes them and
    // gives them back as it goes; the panel does not get them.
    desk->HoldKeysItself();
    // Built by hand because AddProbe would leave it behind the panel, and the case needs a window
    // that opens in front.
    CProbeWindow* opened = new CProbeWindow(desk, "opened", m_Tree.Log());
    desk->AddChildFront(opened);
    EXPECT_TRUE(opened->IsFocused());
    opened->Destroy();
    // The keys return to the desk itself and not to the panel, the next child in line: the desk's
    // hold has to be remembered while another window stands in front.
    EXPECT_TRUE(desk->HoldsKeysItself());
    EXPECT_FALSE(panel->IsFocused());

    // Another top-level window in front and gone again: the desk keeps them.
    CProbeWindow* box = m_Tree.AddProbe(&m_Tree.Root(), "message", {400, 0, 500, 100});
    // AddProbe puts the new window behind the desk, so it has to be brought forward to take the
    // focus from it.
    m_Tree.Root().BringToFront(box);
    EXPECT_FALSE(desk->IsFocused());
    box->Destroy();
    EXPECT_TRUE(desk->HoldsKeysItself());

    // Given the keys back as the focused leaf it was, it holds them again.
    m_Tree.Root().BringToFront(desk);
    // Putting the panel in front gives it the keys, which ends the desk's own hold, so the next
    // call starts from the ordinary state.
    desk->BringToFront(panel);
    ASSERT_TRUE(panel->IsFocused());
    // With no child named, the focus ends at the desk itself, and the search for the focused leaf
    // stops there although the desk still has children.
    desk->TakeFocusBelow(nullptr);
    EXPECT_TRUE(desk->HoldsKeysItself());
    EXPECT_EQ(m_Tree.Root().FindFocusedLeaf(), desk);
}

TEST_F(WindowRouting, AltLetterOfALabelActivatesTheControlAfterIt)
{
    CProbeWindow* dialog = m_Tree.AddProbe(&m_Tree.Root(), "dialog", {0, 0, 300, 300});
    CProbeWindow* button = m_Tree.AddProbe(dialog, "button", {0, 0, 10, 10}, "OK");
    // A tab stop in front of the label: the search must go forward from the label and not settle
    // for the first stop in the dialog.
    button->SetTabStop(true);
    // The label is not a tab stop and has no hotkey of its own, so its marked letter stands for
    // the next control that can take the focus.
    m_Tree.AddProbe(dialog, "label", {0, 20, 10, 30}, "&Name");
    CProbeWindow* edit = m_Tree.AddProbe(dialog, "edit", {0, 40, 10, 50});
    edit->SetTabStop(true);
    m_Tree.ClearLog();
    m_Tree.HoldKey(kAltScan);
    // The typed letter is lower case and the marked one upper case, so the match ignores case.
    EXPECT_TRUE(m_Tree.Type('n'));
    m_Tree.ReleaseKey(kAltScan);
    // The button was in front before; the activated control takes its place and with it the focus.
    EXPECT_EQ(dialog->GetFrontChild(), edit);
    EXPECT_EQ(Only(m_Tree.Log(), "Activate"), (CallLog{"edit.ActivateByHotkey"}));
}

TEST_F(WindowRouting, AHotkeyMatchingOnlyADisabledWindowSoundsTheRefusalOnce)
{
    CProbeWindow* button = m_Tree.AddProbe(&m_Tree.Root(), "button", {0, 0, 10, 10}, "&Save");
    // With an own hotkey the letter acts on this window itself instead of on the control after it.
    button->SetOwnHotkey(true);
    button->SetEnabled(false);
    m_Tree.HoldKey(kAltScan);
    // A refused hotkey still counts as taken, so the key does not travel on. A letter that matches
    // nothing is not taken and makes no sound.
    EXPECT_TRUE(m_Tree.Type('s'));
    EXPECT_FALSE(m_Tree.Type('z'));
    // The list covers both keys: one sound from 's' and none from 'z'.
    EXPECT_EQ(m_Tree.Sounds(), (std::vector<std::string>{"Player Error.wav"}));
    EXPECT_EQ(Only(m_Tree.Log(), "Activate"), (CallLog{}));
}

TEST_F(WindowRouting, HiddenWindowsNeitherSearchNorMatchHotkeys)
{
    CProbeWindow* page = m_Tree.AddProbe(&m_Tree.Root(), "page", {0, 0, 300, 300});
    // The button itself is not hidden, only the page around it, so this checks that the search
    // does not enter a hidden parent.
    CProbeWindow* button = m_Tree.AddProbe(page, "button", {0, 0, 10, 10}, "&Go");
    button->SetTabStop(true);
    // The other half of the case: a hidden window that would match by itself.
    CProbeWindow* hiddenMatch = m_Tree.AddProbe(&m_Tree.Root(), "hiddenMatch", {0, 0, 10, 10}, "&Go");
    hiddenMatch->SetOwnHotkey(true);
    hiddenMatch->Show(false, false);
    page->Show(false, false);
    m_Tree.ClearLog();
    // The root is called directly here and not through the harness's input, which opens such a
    // scope itself.
    CDeferredDestroyScope scope;
    EXPECT_FALSE(m_Tree.Root().Hotkey('g'));
    EXPECT_EQ(m_Tree.Log(), (CallLog{}));
    EXPECT_TRUE(m_Tree.Sounds().empty());
}

TEST_F(WindowRouting, TheWheelGoesToTheHitOrFocusedChild)
{
    m_Tree.AddProbe(&m_Tree.Root(), "focused", {0, 0, 10, 10});
    CProbeWindow* list = m_Tree.AddProbe(&m_Tree.Root(), "list", {100, 100, 200, 200});
    // Makes the probe return true for this one call; other calls keep their usual answer.
    list->Answer(ProbeCall::MouseWheel, true);
    // Outside both windows, so only the focused one is left to receive the wheel.
    m_Tree.MoveMouse(500, 500);
    m_Tree.ClearLog();
    m_Tree.Wheel(2);
    EXPECT_EQ(m_Tree.Log(), (CallLog{"focused.MouseWheel(2)"}));
    m_Tree.MoveMouse(150, 150);
    m_Tree.ClearLog();
    m_Tree.Wheel(-1);
    // The focused child is asked first although the pointer is over the list; it does not answer,
    // so the turn goes on to the hit child.
    EXPECT_EQ(m_Tree.Log(), (CallLog{"focused.MouseWheel(-1)", "list.MouseWheel(-1)"}));
}

TEST_F(WindowRouting, ClipboardOperationsAskVisibleChildrenUntilOneAnswers)
{
    CProbeWindow* hidden = m_Tree.AddProbe(&m_Tree.Root(), "hidden", {0, 0, 10, 10});
    hidden->Show(false, false);
    m_Tree.AddProbe(&m_Tree.Root(), "plain", {0, 0, 10, 10});
    CProbeWindow* edit = m_Tree.AddProbe(&m_Tree.Root(), "edit", {0, 0, 10, 10});
    edit->Answer(ProbeCall::Paste, true);
    m_Tree.AddProbe(&m_Tree.Root(), "after", {0, 0, 10, 10});
    m_Tree.ClearLog();
    EXPECT_TRUE(m_Tree.Root().Paste(false));
    // The children are asked in order and the hidden one is skipped. The edit's answer ends the
    // round, so "after" is not asked.
    EXPECT_EQ(m_Tree.Log(), (CallLog{"plain.Paste(0)", "edit.Paste(0)"}));
    // The edit was set to answer Paste only, so nobody takes the cut and the root reports false.
    EXPECT_FALSE(m_Tree.Root().Cut(true));
}

// One pointer step: where the pointer is, how far it moved in this step, and what the call should
// return and report.
struct DragCase
{
    CPoint point;
    CPoint movement;
    bool dragged;
    // The offset to report; zero in the rows where the call returns false.
    CPoint reported;
};

TEST_F(WindowRouting, HasDraggedBeyondReportsTheWholeOffsetOncePastTheThreshold)
{
    CProbeWindow* handle = m_Tree.AddProbe(&m_Tree.Root(), "handle", {0, 0, 200, 200});
    // Sets the press point from which the drag distance is measured.
    m_Tree.Press(0, 100, 100);
    // The rows share one handle and depend on their order. A distance of 3 gives 9, below the
    // threshold of 16, while 4 gives 16 and starts the drag. That row reports the whole way from
    // the press, (4,0), and not its own step of (4,-2). Afterwards the single step is reported,
    // and a step of zero counts as no drag.
    const DragCase cases[] = {
        {{103, 100}, {3, 0}, false, {0, 0}}, {{100, 102}, {-3, 2}, false, {0, 0}}, {{104, 100}, {4, -2}, true, {4, 0}},
        {{105, 100}, {1, 0}, true, {1, 0}},  {{105, 100}, {0, 0}, false, {0, 0}},
    };
    for (const DragCase& c : cases)
    {
        // A value no row expects, which proves that the call writes the offset even when it
        // returns false.
        CPoint reported = {-7, -7};
        EXPECT_EQ(handle->HasDraggedBeyond(c.point, c.movement, reported, 16), c.dragged) << c.point.x;
        EXPECT_EQ(reported.x, c.reported.x) << c.point.x;
        EXPECT_EQ(reported.y, c.reported.y) << c.point.x;
    }
}

TEST_F(WindowRouting, HotkeyHelpersFindAndMakeLetters)
{
    CProbeWindow* save = m_Tree.AddProbe(&m_Tree.Root(), "save", {0, 0, 10, 10}, "Save");
    CProbeWindow* set = m_Tree.AddProbe(&m_Tree.Root(), "set", {0, 0, 10, 10}, "Set");
    CProbeWindow* label = m_Tree.AddProbe(&m_Tree.Root(), "label", {0, 0, 10, 10}, "Label");
    save->SetWantsAutoHotkey(true);
    set->SetWantsAutoHotkey(true);
    // Letters are given out in child order: "Save" gets S, so "Set" falls to its second letter, E
    // at position 1. The label did not ask and keeps 0.
    m_Tree.Root().AssignAutoHotkeys();
    EXPECT_EQ(save->GetHotkeyChar(), 'S');
    EXPECT_EQ(save->GetHotkeyPosition(), 0);
    EXPECT_EQ(set->GetHotkeyChar(), 'E');
    EXPECT_EQ(set->GetHotkeyPosition(), 1);
    EXPECT_EQ(label->GetHotkeyChar(), 0);

    CProbeWindow* erase = m_Tree.AddProbe(&m_Tree.Root(), "erase", {0, 0, 10, 10}, "Erase");
    // This code is a named key and not a letter in the text, so the name is appended in brackets
    // and marked: "Erase (" has 7 characters, so the mark starts at 7 and covers the 6 of
    // "Delete".
    erase->SetHotkeyWithKeyName(17);
    EXPECT_STREQ(erase->GetText().GetText(), "Erase (Delete)");
    EXPECT_EQ(erase->GetHotkeyPosition(), 7);
    EXPECT_EQ(erase->GetHotkeyLength(), 6);
    EXPECT_EQ(erase->GetHotkeyChar(), 17);

    CProbeWindow* open = m_Tree.AddProbe(&m_Tree.Root(), "open", {0, 0, 10, 10}, "Open");
    // The letter occurs in the text, so that place is marked and nothing is appended; the stored
    // hotkey is upper case.
    open->SetHotkeyWithKeyName('p');
    EXPECT_STREQ(open->GetText().GetText(), "Open");
    EXPECT_EQ(open->GetHotkeyPosition(), 1);
    EXPECT_EQ(open->GetHotkeyChar(), 'P');

    CProbeWindow* cancel = m_Tree.AddProbe(&m_Tree.Root(), "cancel", {0, 0, 10, 10}, "Cancel");
    // Despite its name the call also sets the hotkey when it finds the letter. A letter that is
    // not in the text gives -1.
    EXPECT_EQ(cancel->FindHotkeyInText('n'), 2);
    EXPECT_EQ(cancel->GetHotkeyChar(), 'N');
    EXPECT_EQ(label->FindHotkeyInText('z'), -1);
}
} // namespace

// What the game asks before it acts on a key nobody took: whether a modal
// window is shown anywhere on the screen, in front or deep inside another
// window (a question over a dialog); a hidden one or one closing does not
// count.
TEST_F(WindowRouting, AModalWindowShownAnywhereBelowIsFoundAndAHiddenOrClosingOneIsNot)
{
    enum class Modal
    {
        None,
        InFront,
        InsideADialog,
        Hidden,
        Closing,
    };
    const struct
    {
        const char* what;
        Modal modal;
        bool found;
    } cases[] = {
        {"no modal window", Modal::None, false},
        {"a modal window in front", Modal::InFront, true},
        {"a modal question inside a dialog", Modal::InsideADialog, true},
        {"a hidden modal window", Modal::Hidden, false},
        {"a modal window closing", Modal::Closing, false},
    };
    for (const auto& c : cases)
    {
        // A new tree for each row, so that a modal window left by one row cannot decide the next.
        CWindowTestTree tree;
        CProbeWindow* dialog = tree.AddProbe(&tree.Root(), "dialog", {0, 0, 300, 300});
        tree.AddProbe(&tree.Root(), "menu", {0, 0, 800, 600});
        // Opened after the tree and therefore ended before it. While it lasts, a destroyed window
        // is only marked as closing, which is what the closing row needs.
        CDeferredDestroyScope scope;
        if (c.modal != Modal::None)
        {
            // The cast gives both branches of the choice a common pointer type.
            CProbeWindow* modal =
                tree.AddProbe(c.modal == Modal::InsideADialog ? static_cast<CJWindow*>(dialog) : &tree.Root(), "modal",
                              {10, 10, 100, 100});
            modal->SetModal(true);
            if (c.modal == Modal::Hidden)
                modal->Show(false, false);
            if (c.modal == Modal::Closing)
                modal->Destroy();
        }
        EXPECT_EQ(tree.Root().HoldsOpenModalWindow(), c.found) << c.what;
    }
}

// What the game asks before its own keys act: whether a window stands
// before it. A modal window anywhere does, and so does a top-level window
// in front that is not one of the game's screens (a dialog, modal or not);
// the game's screen in front lets the keys through, whatever waits behind
// it, and nothing in front is the play. A hidden window or one closing is
// not in front.
TEST_F(WindowRouting, AWindowInFrontOtherThanTheGamesScreensKeepsTheGamesKeys)
{
    enum class Front
    {
        Nothing,
        GameScreen,
        Dialog,
        GameScreenOverADialog,
        GameScreenOverAModalQuestion,
        HiddenDialog,
        ClosingDialog,
    };
    const struct
    {
        const char* what;
        Front front;
        bool kept;
    } cases[] = {
        {"nothing: the play", Front::Nothing, false},
        {"the game's screen", Front::GameScreen, false},
        {"a dialog that is not modal", Front::Dialog, true},
        {"the game's screen over a dialog", Front::GameScreenOverADialog, false},
        {"the game's screen over a modal question", Front::GameScreenOverAModalQuestion, true},
        {"a hidden dialog over the game's screen", Front::HiddenDialog, false},
        {"a dialog closing over the game's screen", Front::ClosingDialog, false},
    };
    for (const auto& c : cases)
    {
        CWindowTestTree tree;
        // Keeps the closing dialog in existence until the question has been asked.
        CDeferredDestroyScope scope;
        CProbeWindow* dialog = nullptr;
        // Stays null in the two rows without a dialog; the later uses are limited to rows that
        // have one.
        if (c.front != Front::Nothing && c.front != Front::GameScreen)
            dialog = tree.AddProbe(&tree.Root(), "dialog", {100, 100, 300, 300});
        if (c.front == Front::GameScreenOverAModalQuestion)
            tree.AddProbe(dialog, "question", {10, 10, 100, 100})->SetModal(true);
        if (c.front != Front::Nothing && c.front != Front::Dialog)
        {
            CProbeWindow* screen = tree.AddProbe(&tree.Root(), "screen", {0, 0, 800, 600});
            screen->SetPassesKeysToGame(true);
            // The dialog, if there is one, was added first and would otherwise stay in front of
            // the screen.
            tree.Root().BringToFront(screen);
        }
        if (c.front == Front::HiddenDialog || c.front == Front::ClosingDialog)
        {
            // Brought over the screen before it is hidden or closed, so that its state and not its
            // place lets the keys through.
            tree.Root().BringToFront(dialog);
            if (c.front == Front::HiddenDialog)
                dialog->Show(false, false);
            else
                dialog->Destroy();
        }
        // Two rows differ only in the question: behind the same screen a plain dialog does not
        // keep the keys, but a modal window inside that dialog does.
        EXPECT_EQ(tree.Root().KeepsKeysFromGame(), c.kept) << c.what;
    }
}

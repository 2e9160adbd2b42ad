/*
 * Checks dialogs, panels and tool windows by building them under the root of a test window tree,
 * feeding that tree presses, moves and keys, and reading back rectangles, focus, log entries or
 * drawn pixels. The fixture owns the tree and fills the global cursor table and so must empty the
 * tree before its own members go. Most geometry is stated in pixels worked out from the font's
 * dialog unit, so a change of font changes the numbers. Where two outcomes would return the same
 * value, the probe windows' log tells which window was reached.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/app/input/mouse_state.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/panel.h"
#include "engine/ui/controls/resize_control.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/grey_palette.h"
#include "tests/support/ui/framed_default.h"
#include "tests/support/ui/window_test_tree.h"

// Dialog frames: titles, dragging, edge resizing, the grip, the corner
// buttons, panels and tool windows. One dialog unit of the harness font is
// 3 pixels; every cursor table entry holds its own sequence so that the
// shapes can be told apart.

namespace {
// Each test gets a fresh tree from this fixture, while the toolkit state it writes to is global.
// Windows made in a test are handed to the tree as raw pointers, and a pointer to one is not to be
// used once that window has been closed.
class Dialogs : public FontTestFolder
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the tree comes after it; TearDown undoes the two in the
        // opposite order.
        FontTestFolder::SetUp();
        m_pTree = std::make_unique<CWindowTestTree>();
        for (size_t i = 0; i < m_Cursors.size(); ++i)
            GetToolkitState().m_CursorTable[i] = &m_Cursors[i];
    }
    void TearDown() override
    {
        // The tree has to go here and not with the other members. Members are destroyed in reverse
        // order of declaration, so m_DejaVu and m_Cursors would otherwise be gone while dialogs
        // that were given their addresses still stood.
        m_pTree.reset();
        FontTestFolder::TearDown();
    }

    // A titled dialog at (100, 100), 200 x 100 unless told.
    CJDialog* AddDialog(const char* title, CRect rect = {100, 100, 300, 200})
    {
        // An empty title is allowed and gives a title height of 0, so a test that passes "" has a
        // dialog of body and edges alone.
        CJDialog* dialog = new CJDialog(&m_pTree->Root(), title);
        m_pTree->Root().AddChild(dialog);
        dialog->SetRect(rect);
        return dialog;
    }

    // Shapes are compared by address: two entries are the same cursor just when they point to the
    // same element of m_Cursors. The entry is an index into the table and must be below
    // CURSOR_TABLE_SIZE.
    const CSequence* Cursor(int32_t entry) const { return &m_Cursors[static_cast<size_t>(entry)]; }

    std::unique_ptr<CWindowTestTree> m_pTree;
    std::array<CSequence, CURSOR_TABLE_SIZE> m_Cursors;
    CFont m_DejaVu;
};
} // namespace

TEST_F(Dialogs, TheTitleTakesTheFontHeightFourUnitsAndTwoPixels)
{
    // A font height of 15, four units of 3 pixels and two more pixels make 29. Without a title the
    // whole sum drops out, the extra two pixels included.
    EXPECT_EQ(AddDialog("Pause")->GetTitleHeight(), 15 + 4 * 3 + 2);
    EXPECT_EQ(AddDialog("")->GetTitleHeight(), 0);
}

TEST_F(Dialogs, ABodyPressDragsAMovableDialogAndAnInputCaptureWindowStaysButTakesThePress)
{
    CJDialog* dialog = AddDialog("Move");
    m_pTree->Press(0, 150, 150);
    // The pointer goes 20 right and 10 up from the press, so the rectangle moves by the same
    // amounts with its size unchanged: left 100 becomes 120 and top 100 becomes 90.
    m_pTree->MoveMouse(170, 140);
    m_pTree->Release(0, 170, 140);
    EXPECT_EQ(RectText(dialog->GetRect()), RectText({120, 90, 320, 190}));

    CJInputCaptureWindow* screen = new CJInputCaptureWindow(&m_pTree->Root(), "Screen");
    m_pTree->Root().AddChildFront(screen);
    screen->SetRect({400, 300, 600, 400});
    // This probe covers the whole area, the screen's rectangle included, so a press the screen let
    // through would be logged here. A count of 0 therefore shows that the screen took the press
    // although it did not move.
    CProbeWindow* behind = m_pTree->AddProbe(&m_pTree->Root(), "behind", {0, 0, 800, 600});
    m_pTree->Press(0, 450, 350);
    m_pTree->MoveMouse(470, 370);
    m_pTree->Release(0, 470, 370);
    EXPECT_EQ(RectText(screen->GetRect()), RectText({400, 300, 600, 400}));
    EXPECT_EQ(std::count(m_pTree->Log().begin(), m_pTree->Log().end(), "behind.MouseDown(0)"), 0);
    // The point (700, 500) lies outside both the screen and the moved dialog. It proves that the
    // probe does log presses, without which the count of 0 above would mean nothing.
    m_pTree->Press(0, 700, 500);
    EXPECT_EQ(std::count(m_pTree->Log().begin(), m_pTree->Log().end(), "behind.MouseDown(0)"), 1);
    m_pTree->Release(0, 700, 500);
    behind->Destroy();
}

TEST_F(Dialogs, EdgeHitTestWidensCornersAndTheCursorsFollowTheMask)
{
    CJDialog* dialog = AddDialog("Edges", {0, 0, 100, 60});
    dialog->AddResizeGrip();
    dialog->SetRect({0, 0, 100, 60});
    struct Case
    {
        CPoint point;
        // The sum of the edges hit: 1 left, 2 top, 4 right, 8 bottom. A corner is the sum of its
        // two edges, so top left is 3 and bottom right is 12.
        int32_t mask;
        // The cursor table index while the pointer merely rests there. Opposite edges share a
        // shape, as do opposite corners, and the shape for dragging is the next entry, so left
        // shows 7 at rest and 8 when dragged.
        int32_t hoverCursor;
    };
    // Edges 2 units (6 pixels) wide; corners widen them to 6 units.
    const Case cases[] = {
        {{3, 30}, 1, 7},  {{97, 30}, 4, 7}, {{50, 3}, 2, 9},  {{50, 57}, 8, 9},   {{50, 30}, 0, 0},
        {{3, 3}, 3, 11},  {{15, 3}, 3, 11}, {{3, 15}, 3, 11}, {{90, 57}, 12, 11}, {{97, 50}, 12, 11},
        {{90, 3}, 6, 13}, {{3, 50}, 9, 13}, {{30, 3}, 2, 9},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(dialog->EdgeHitTest(c.point), c.mask) << c.point.x << "," << c.point.y;
        EXPECT_EQ(dialog->GetCursor(c.point), Cursor(c.hoverCursor)) << c.point.x << "," << c.point.y;
        CDeferredDestroyScope scope;
        const CSequence* dragging = nullptr;
        dialog->TrackMouse(c.point, CPoint{0, 0}, 1, dragging);
        // A press on the body, mask 0, starts no resize, so no resizing shape is expected and the
        // cursor it reports is left unchecked.
        if (c.mask != 0)
        {
            EXPECT_EQ(dragging, Cursor(c.hoverCursor + 1)) << c.point.x << "," << c.point.y;
        }
    }
    // Narrower than 4 units: both side edges at once, which is no edge shape.
    CJDialog* narrow = AddDialog("", {0, 0, 10, 60});
    narrow->AddResizeGrip();
    // The dialog is 10 pixels wide, less than two edges of 6, so x = 5 lies in the left and the
    // right edge together: 1 + 4 = 5. At y = 30 of 60 neither the top nor the bottom is near
    // enough to add to it.
    EXPECT_EQ(narrow->EdgeHitTest(CPoint{5, 30}), 5);
    EXPECT_EQ(narrow->GetCursor(CPoint{5, 30}), Cursor(0));
}

TEST_F(Dialogs, ALeftEdgeDraggedPastTheMinimumKeepsTheRightEdgeAndThePointerOnTheEdge)
{
    CJDialog* dialog = AddDialog("", {100, 100, 140, 140});
    dialog->AddResizeGrip();
    // One pixel inside the left edge, and 20 pixels from top and bottom, which is beyond the
    // 18-pixel reach of the corners. The press therefore takes the left edge alone.
    m_pTree->Press(0, 101, 120);
    // A move of 100 would carry the left edge to 200, past the right one at 140. The width stops
    // at its minimum of 10, so the left edge rests at 130 and the pointer is put back to 131,
    // keeping the one pixel between it and the edge from the press.
    m_pTree->MoveMouse(201, 120);
    EXPECT_EQ(RectText(dialog->GetRect()), RectText({130, 100, 140, 140}));
    EXPECT_EQ(GetMouseState().GetPosition().x, 131);
    m_pTree->Release(0, 131, 120);
}

TEST_F(Dialogs, TheGripGrowsTheRightAndBottomEdgesAndWithoutGripNothingResizes)
{
    CJDialog* dialog = AddDialog("", {100, 100, 200, 200});
    dialog->SetFont(&m_DejaVu);
    dialog->AddResizeGrip();
    CJResizeControl* grip = dialog->GetResizeGrip();
    // A grip of no size would pass the two equalities below if the character's width were also 0,
    // so this stops the test first.
    ASSERT_GT(grip->GetWidth(), 0);
    EXPECT_EQ(grip->GetWidth(), grip->GetHeight());
    EXPECT_EQ(grip->GetWidth(), m_DejaVu.GetCharWidth(0x2044));
    CRect gripRect = grip->GetScreenRect();
    // One pixel inside the grip's corner, in screen coordinates, as the tree's mouse calls take
    // them. The move of 20 and 10 is then added to the right and bottom edges, while left and top
    // stay at 100.
    CPoint start{gripRect.left + 1, gripRect.top + 1};
    m_pTree->Press(0, start.x, start.y);
    m_pTree->MoveMouse(start.x + 20, start.y + 10);
    m_pTree->Release(0, start.x + 20, start.y + 10);
    EXPECT_EQ(RectText(dialog->GetRect()), RectText({100, 100, 220, 210}));

    CJDialog* fixed = AddDialog("", {400, 100, 500, 200});
    // The point is local to the dialog and one pixel from its left side, where a dialog with a
    // grip would show the edge shape. Without one it gets entry 0, as the body does.
    EXPECT_EQ(fixed->GetCursor(CPoint{1, 50}), Cursor(0));
    m_pTree->Press(0, 401, 150);
    m_pTree->MoveMouse(381, 150);
    m_pTree->Release(0, 381, 150);
    // Without a grip the edge press is a body drag.
    EXPECT_EQ(RectText(fixed->GetRect()), RectText({380, 100, 480, 200}));
}

TEST_F(Dialogs, ASmallDialogWithAGripStopsAtTenByTen)
{
    CJDialog* dialog = AddDialog("", {100, 100, 104, 104});
    dialog->AddResizeGrip();
    // The minimum holds for a rectangle set from code too, not just for a drag: 4 by 4 becomes 10
    // by 10, growing to the right and down from the same top left corner.
    dialog->SetRect({100, 100, 104, 104});
    EXPECT_EQ(RectText(dialog->GetRect()), RectText({100, 100, 110, 110}));
}

TEST_F(Dialogs, TheSwitchTogglesTheWholeSubtreeAndShowsIt)
{
    CJDialog* dialog = AddDialog("Switch");
    dialog->AddCloseBox();
    dialog->AddTransparencyToggle();
    // A child added after the switch was made: the toggle has to reach the children present when
    // it is clicked.
    CProbeWindow* inner = m_pTree->AddProbe(dialog, "inner", {10, 40, 30, 60});
    CJLatchButton* toggle = dialog->GetTransparencySwitch();
    CJButton* close = dialog->GetCloseBox();
    EXPECT_EQ(close->GetWidth(), 13);
    // The switch stands to the left of the close box with 5 pixels between them, so its place
    // depends on the box being there.
    EXPECT_EQ(toggle->GetRect().right, close->GetRect().left - 5);
    toggle->Click();
    EXPECT_TRUE(dialog->IsTransparent());
    EXPECT_TRUE(inner->IsTransparent());
    EXPECT_EQ(toggle->GetChecked(), 1);
    toggle->Click();
    EXPECT_FALSE(inner->IsTransparent());
    EXPECT_EQ(toggle->GetChecked(), 0);
}

TEST_F(Dialogs, TheCloseBoxClosesItsDialog)
{
    CJDialog* dialog = AddDialog("Close");
    dialog->AddCloseBox();
    CProbeWindow* inner = m_pTree->AddProbe(dialog, "inner", {10, 40, 30, 60});
    (void)inner;
    CRect box = dialog->GetCloseBox()->GetScreenRect();
    m_pTree->Press(0, box.left + 2, box.top + 2);
    m_pTree->Release(0, box.left + 2, box.top + 2);
    // The dialog itself writes no log, so its end is read from its child: the probe logs "inner.~"
    // once when it is destroyed along with its parent. The dialog and inner pointers are dead from
    // the release onwards.
    EXPECT_EQ(std::count(m_pTree->Log().begin(), m_pTree->Log().end(), "inner.~"), 1);
}

TEST_F(Dialogs, ClipboardShortcutsOverAPanelReachOnlyItsFrontChild)
{
    CJPanel* panel = new CJPanel(&m_pTree->Root());
    m_pTree->Root().AddChild(panel);
    panel->SetRect({0, 0, 200, 200});
    CProbeWindow* back = m_pTree->AddProbe(panel, "back", {0, 0, 50, 50});
    CProbeWindow* front = m_pTree->AddProbe(panel, "front", {60, 0, 110, 50});
    panel->BringToFront(front);
    // Both children would answer yes, so the panel's true result can't tell which one was asked.
    // The log counts below do that.
    front->Answer(ProbeCall::Copy, true);
    back->Answer(ProbeCall::Copy, true);
    EXPECT_TRUE(panel->Copy(true));
    EXPECT_EQ(std::count(m_pTree->Log().begin(), m_pTree->Log().end(), "front.Copy(1)"), 1);
    EXPECT_EQ(std::count(m_pTree->Log().begin(), m_pTree->Log().end(), "back.Copy(1)"), 0);
    CJPanel* empty = new CJPanel(&m_pTree->Root());
    m_pTree->Root().AddChild(empty);
    // With no child to pass the call to, the panel reports the shortcut as not handled.
    EXPECT_FALSE(empty->Paste(true));
}

TEST_F(Dialogs, ToolWindowsInsetTheirClientByEightUnitsBesideTheGripBar)
{
    CJToolWindow* left = new CJToolWindow(&m_pTree->Root(), 0);
    CJToolWindow* top = new CJToolWindow(&m_pTree->Root(), 1);
    m_pTree->Root().AddChild(left);
    m_pTree->Root().AddChild(top);
    // Eight units of 3 pixels make 24. The second constructor argument picks the side: 0 puts the
    // inset on the left and leaves the title height at 0, and 1 does the reverse.
    EXPECT_EQ(left->GetLeftInset(), 24);
    EXPECT_EQ(left->GetTitleHeight(), 0);
    EXPECT_EQ(top->GetLeftInset(), 0);
    EXPECT_EQ(top->GetTitleHeight(), 24);
    EXPECT_EQ(left->GetMargin(), 6);
    EXPECT_EQ(left->GetSpacing(), 3);
}

TEST_F(Dialogs, OnAnEightBitFrameTheTitleSeparatorRemapsThroughThePaletteOrStaysWithoutOne)
{
    CJDialog* dialog = AddDialog("Pause");
    const int32_t fontHeight = dialog->GetFont()->GetHeight();
    // The row of the separator's dark line, with the light one just below. A fifth of the font
    // height is one dialog unit, so a height of 15 gives 15 + 3 * 4 + 1 = 28 for the dark row and
    // 29 for the light.
    const int32_t darkRow = fontHeight + (fontHeight / 5) * 4 + 1;
    auto draw = [dialog](CFrame& frame) {
        // The frame has the dialog's own size, so rows and columns count from the dialog's corner.
        // It is filled with one value first, which gives the remapping something known to work on.
        frame.Create(dialog->GetWidth(), dialog->GetHeight(), 8);
        frame.FillBytes(100);
        dialog->Draw(frame);
    };
    // Without a palette there are no tables: the rows keep what lies under
    // them.
    GetToolkitState().m_BevelShades = CBevelShades();
    CFrame plain;
    draw(plain);
    CFrame remapped;
    std::vector<uint8_t> dark;
    std::vector<uint8_t> light;
    {
        ScopedGreyPalette grey;
        // The tables are copied while the palette is in force, because the comparisons come after
        // this block has ended.
        dark = GetToolkitState().m_BevelShades.m_RemapTables[BEVEL_SHADE_DARK];
        light = GetToolkitState().m_BevelShades.m_RemapTables[BEVEL_SHADE_LIGHT];
        draw(remapped);
    }
    ASSERT_EQ(dark.size(), 256u);
    ASSERT_EQ(light.size(), 256u);
    const uint32_t under = ReadPixel(plain, 100, darkRow);
    // If the table mapped this pixel to itself, a separator that was never drawn would pass the
    // dark row's comparison.
    ASSERT_NE(dark[under], under);
    for (int32_t x = 20; x < 180; x += 7)
    {
        // The plain frame supplies what lay under the line at each column, so the expected value
        // is the table's entry for that pixel and does not assume a uniform background.
        EXPECT_EQ(ReadPixel(remapped, x, darkRow), dark[ReadPixel(plain, x, darkRow)]) << x;
        EXPECT_EQ(ReadPixel(remapped, x, darkRow + 1), light[ReadPixel(plain, x, darkRow + 1)]) << x;
    }
}

// A window opens with the keys on its usual answer, whatever comes first in
// it, unless a box has them as it opens: the first of its stops, after a
// close box or a label that takes none, where what is typed goes first.
TEST_F(Dialogs, AWindowOpensOnItsUsualAnswerUnlessABoxComesFirst)
{
    enum class EKind
    {
        Label,
        Button,
        Box,
    };
    struct Case
    {
        const char* what;
        bool closeBox;
        std::vector<EKind> first;
        // True when the edit box should have the keys after opening, false when the default button
        // should. A label or a close box in front changes neither outcome.
        bool boxKeepsTheKeys;
    };
    const Case cases[] = {
        {"a button first", false, {EKind::Button}, false},
        {"a label and a button first", true, {EKind::Label, EKind::Button}, false},
        {"a box first", false, {EKind::Box}, true},
        {"a label and a box first", false, {EKind::Label, EKind::Box}, true},
        {"a close box and a box first", true, {EKind::Box}, true},
    };
    for (const Case& each : cases)
    {
        CDeferredDestroyScope scope;
        auto* dialog = new CJDialog(&m_pTree->Root(), "Name");
        if (each.closeBox)
            dialog->AddCloseBox();
        CJWindow* box = nullptr;
        for (EKind kind : each.first)
        {
            // The casts are needed because the three control types are unrelated pointers to the
            // conditional operator, which must give one common type.
            CJWindow* control = kind == EKind::Label    ? static_cast<CJWindow*>(new CJStaticText(dialog, "Name:"))
                                : kind == EKind::Button ? static_cast<CJWindow*>(new CJButton(dialog, "Other"))
                                                        : static_cast<CJWindow*>(new CJEditBox(dialog, "123456"));
            if (kind == EKind::Box)
                box = control;
            dialog->AddChild(control, place::BELOW_PREVIOUS);
        }
        auto* ok = new CJButton(dialog, "OK");
        dialog->AddChild(ok, place::BELOW_PREVIOUS);
        dialog->SetDefaultButton(ok);
        // The dialog joins the root only after its controls and default button are in place, since
        // the choice of where the keys go is read straight after this call.
        m_pTree->Root().AddChildFront(dialog, 0, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, 0);
        CJWindow* keys = m_pTree->Root().FindFocusedLeaf();
        EXPECT_EQ(keys, each.boxKeepsTheKeys ? box : ok) << "with " << each.what << ", the keys are on "
                                                         << (keys == ok    ? "\"OK\""
                                                             : keys == box ? "the box"
                                                                           : "neither the box nor \"OK\"");
        dialog->Destroy();
    }
}

// The dialog's Enter: the push button that has the keys, else the default
// button, and that one alone is drawn with the Enter frame; Confirm is the
// default's always; a greyed default keeps Enter from the windows behind;
// a dialog that names no default answers no Enter and frames nothing.
TEST_F(Dialogs, EnterPressesTheOneButtonDrawnFramedTheOneWithTheKeysElseTheDefault)
{
    CJDialog* dialog = AddDialog("Name");
    auto* box = new CJEditBox(dialog, "123456789012");
    auto* save = new CJButton(dialog, "Save");
    auto* cancel = new CJButton(dialog, "Cancel");
    for (CJWindow* part : {static_cast<CJWindow*>(box), static_cast<CJWindow*>(save), static_cast<CJWindow*>(cancel)})
        dialog->AddChild(part, part == box ? place::TOP_LEFT : place::BELOW_PREVIOUS);
    dialog->SetDefaultButton(save);
    // Draws the tree anew on each call, because the framed button follows the keys and an earlier
    // picture would show the state before they moved.
    auto framed = [&] {
        m_pTree->DrawTree();
        return FramedCaptions(m_pTree->Frame(), *dialog);
    };
    struct Step
    {
        const char* what;
        CJWindow* keys;
        int32_t key;
        const char* framed;
        CJButton* pressed;
    };
    const Step steps[] = {
        {"Enter in the box", box, KEY_ENTER, "\"Save\"", save},
        {"Enter on Cancel", cancel, KEY_ENTER, "\"Cancel\"", cancel},
        {"Confirm on Cancel", cancel, KEY_CONFIRM, "\"Cancel\"", save},
        {"Enter on Save", save, KEY_ENTER, "\"Save\"", save},
    };
    for (const Step& step : steps)
    {
        dialog->BringToFront(step.keys);
        EXPECT_EQ(framed(), step.framed) << step.what;
        EXPECT_TRUE(m_pTree->Type(step.key)) << step.what;
        // Taking the click must also clear it. Save is pressed in the first step and is expected
        // to report no click in the second.
        EXPECT_EQ(save->TakeClicked(), step.pressed == save) << step.what;
        EXPECT_EQ(cancel->TakeClicked(), step.pressed == cancel) << step.what;
    }

    // With the default greyed and the keys in the box there is no button to press or frame, yet
    // the key still counts as handled. That differs from the dialog below, which has no default at
    // all and returns false.
    save->SetEnabled(false);
    dialog->BringToFront(box);
    EXPECT_EQ(dialog->GetEnterButton(), nullptr);
    EXPECT_EQ(framed(), "");
    EXPECT_TRUE(m_pTree->Type(KEY_ENTER)) << "Enter left the dialog for the windows behind";
    EXPECT_FALSE(save->TakeClicked());

    CJDialog* plain = AddDialog("Plain", {100, 220, 300, 320});
    auto* button = new CJButton(plain, "Go");
    plain->AddChild(button, place::TOP_LEFT);
    // Having the keys is not enough: this button is neither framed nor pressed, because its dialog
    // names no default.
    plain->BringToFront(button);
    EXPECT_EQ(plain->GetEnterButton(), nullptr);
    m_pTree->DrawTree();
    EXPECT_EQ(FramedCaptions(m_pTree->Frame(), *plain), "");
    EXPECT_FALSE(m_pTree->Type(KEY_ENTER));
    EXPECT_FALSE(button->TakeClicked());
}

// A window opens on its usual answer, framed, where the keys would start on
// another button; where they would start in a control that takes them
// itself, past a close box and a header in front of it, they stay there:
// the arrows choose in the list, and Enter presses the usual answer all the
// same, framed from the start.
TEST_F(Dialogs, AWindowOpensOnItsUsualAnswerUnlessItsFirstStopIsAListOrABox)
{
    CTestNameList rows({"First", "Second", "Third"});
    enum class EFirstStop
    {
        List,
        Box,
        Button,
    };
    const std::pair<const char*, EFirstStop> cases[] = {
        {"a list", EFirstStop::List},
        {"a box", EFirstStop::Box},
        {"another button", EFirstStop::Button},
    };
    for (const auto& [what, kind] : cases)
    {
        SCOPED_TRACE(what);
        auto* window = new CJInputCaptureWindow(&m_pTree->Root(), "Pick");
        window->AddCloseBox();
        window->AddChild(new CJStaticText(window, "Name"), place::TOP_LEFT);
        CJListBox* list = nullptr;
        CJWindow* first = nullptr;
        if (kind == EFirstStop::List)
        {
            first = list = new CJListBox(window, &rows, nullptr, 0, false);
            list->SetSize(200, 80);
        }
        else if (kind == EFirstStop::Box)
            first = new CJEditBox(window, "123456789012");
        else
            first = new CJButton(window, "Shoot");
        window->AddChild(first, place::BELOW_PREVIOUS);
        auto* usual = new CJButton(window, "Select");
        window->AddChild(usual, place::BELOW_PREVIOUS);
        // A further button that is not the default, so that Enter has a wrong one it could press.
        window->AddChild(new CJButton(window, "New"), place::RIGHT_OF_PREVIOUS);
        window->SetDefaultButton(usual);
        if (list != nullptr)
            list->SelectId(1, true);
        m_pTree->Root().AddChildFront(window, place::CENTRED);

        CJWindow* keysIn = kind == EFirstStop::Button ? usual : first;
        // The focused leaf may be a window inside the control and not the control itself, so the
        // test asks for the subtree.
        EXPECT_TRUE(IsInSubtree(m_pTree->Root().FindFocusedLeaf(), keysIn))
            << "the window opened with the keys elsewhere than on " << (keysIn == usual ? "its usual answer" : what);
        m_pTree->DrawTree();
        EXPECT_EQ(FramedCaptions(m_pTree->Frame(), *window), "\"Select\"");
        if (list != nullptr)
        {
            EXPECT_TRUE(m_pTree->Type(KEY_UP));
            EXPECT_EQ(list->GetSelectedId(), 0) << "Up chose no row above in the list";
        }
        // In the list case this comes after the Up key, so it also shows that choosing a row has
        // not taken Enter away from the default button.
        EXPECT_TRUE(m_pTree->Type(KEY_ENTER));
        EXPECT_TRUE(usual->TakeClicked()) << "Enter did not press the usual answer";
        window->Destroy();
    }
}

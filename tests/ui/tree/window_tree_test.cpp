/*
 * Drives a real window tree with probe windows that write their calls to a shared log, so the
 * tests can check the exact order of calls as well as the final state. The front child of a
 * focused window holds the focus, which is why adding, removing, hiding and reordering children
 * all show up as focus changes. Tests that compare the log clear it first, to drop the entries
 * their setup made. The text, scrolling and geometry tests use small numbers that can be worked
 * out from the rectangles they pass in.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/skins/skin_theme.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "tests/support/ui/window_test_tree.h"

// The child list, focus along the front children, showing, the deferred
// close and destruction, over probe windows under a real root.

namespace {
// Lists the children from front to back, joined by commas. A window that is not a probe appears as
// "?", and a parent without children gives an empty string.
std::string Order(const CJWindow* parent)
{
    std::string order;
    for (CJWindow* child = parent->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        const CProbeWindow* probe = dynamic_cast<const CProbeWindow*>(child);
        order += order.empty() ? "" : ",";
        order += probe != nullptr ? probe->GetName() : "?";
    }
    return order;
}

// The fixture is built anew for each test, so no windows or log entries carry over from one to the
// next.
class WindowTree : public testing::Test
{
protected:
    CWindowTestTree m_Tree;
};

TEST_F(WindowTree, FirstChildOfAFocusedWindowTakesTheFocusAndLaterOnesDoNot)
{
    CProbeWindow* a = m_Tree.AddProbe(&m_Tree.Root(), "a", {0, 0, 10, 10});
    CProbeWindow* b = m_Tree.AddProbe(&m_Tree.Root(), "b", {0, 0, 10, 10});
    EXPECT_TRUE(a->IsFocused());
    EXPECT_FALSE(b->IsFocused());

    m_Tree.ClearLog();
    CProbeWindow* c = new CProbeWindow(&m_Tree.Root(), "c", m_Tree.Log());
    // The old front child loses the focus before the new one gains it, so two siblings are not
    // focused at once.
    m_Tree.Root().AddChildFront(c);
    EXPECT_EQ(m_Tree.Log(), (CallLog{"a.SetFocused(0)", "c.SetFocused(1)"}));
    EXPECT_EQ(Order(&m_Tree.Root()), "c,a,b");
}

TEST_F(WindowTree, BringToFrontRotatesKeepingTheCyclicOrder)
{
    CProbeWindow* panel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 100, 100});
    m_Tree.AddProbe(panel, "a", {0, 0, 10, 10});
    m_Tree.AddProbe(panel, "b", {0, 0, 10, 10});
    CProbeWindow* c = m_Tree.AddProbe(panel, "c", {0, 0, 10, 10});
    m_Tree.AddProbe(panel, "d", {0, 0, 10, 10});
    // The list is rotated, not just relinked at one place: a,b,c,d becomes c,d,a,b, where moving c
    // alone would give c,a,b,d.
    panel->BringToFront(c);
    EXPECT_EQ(Order(panel), "c,d,a,b");
    EXPECT_TRUE(c->IsFocused());
    // The order is cyclic but the list is not: both ends stay null, which a walk such as Order
    // needs in order to stop.
    EXPECT_EQ(c->GetPrevSibling(), nullptr);
    EXPECT_EQ(panel->GetBackChild()->GetNextSibling(), nullptr);
}

TEST_F(WindowTree, RemovingTheFocusedChildFocusesTheNewFront)
{
    CProbeWindow* a = m_Tree.AddProbe(&m_Tree.Root(), "a", {0, 0, 10, 10});
    m_Tree.AddProbe(&m_Tree.Root(), "b", {0, 0, 10, 10});
    m_Tree.ClearLog();
    // Here the new front gains the focus before the removed child loses it, the reverse of the
    // order when a child is added in front.
    m_Tree.Root().RemoveChild(a);
    EXPECT_EQ(m_Tree.Log(), (CallLog{"b.SetFocused(1)", "a.SetFocused(0)"}));
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(Order(&m_Tree.Root()), "b");
    // Once removed, the window no longer belongs to the tree, so the test has to destroy it
    // itself.
    a->Destroy();
}

TEST_F(WindowTree, ADialogWithALabelInFrontIsAddedWithItsFirstTabStopInFront)
{
    // Built and filled without a parent, so the label is still in front until the dialog joins the
    // focused root.
    CProbeWindow* dialog = new CProbeWindow(nullptr, "dialog", m_Tree.Log());
    CProbeWindow* label = m_Tree.AddProbe(dialog, "label", {0, 0, 10, 10});
    CProbeWindow* edit = m_Tree.AddProbe(dialog, "edit", {0, 20, 10, 30});
    edit->SetTabStop(true);
    ASSERT_EQ(Order(dialog), "label,edit");
    m_Tree.Root().AddChildFront(dialog);
    EXPECT_EQ(Order(dialog), "edit,label");
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_FALSE(label->IsFocused());
}

TEST_F(WindowTree, ConstructionInheritsTransparencyOnlyAtThatMoment)
{
    CProbeWindow* parent = m_Tree.AddProbe(&m_Tree.Root(), "parent", {0, 0, 100, 100});
    parent->SetTransparent(true);
    CProbeWindow* child = new CProbeWindow(parent, "child", m_Tree.Log());
    parent->AddChild(child);
    EXPECT_TRUE(child->IsTransparent());
    // Built without a parent, so it has nothing to inherit, and being added to a transparent
    // parent later does not change that.
    CProbeWindow* later = new CProbeWindow(nullptr, "later", m_Tree.Log());
    parent->AddChild(later);
    EXPECT_FALSE(later->IsTransparent());
    // A change on the parent does reach a child that is already in its list.
    parent->SetTransparent(false);
    EXPECT_FALSE(child->IsTransparent());
}

TEST_F(WindowTree, SetRectRecomputesScreenAndVisibleRectanglesOfTheSubtree)
{
    CProbeWindow* panel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {100, 50, 200, 150});
    // The panel's origin (100,50) is added to give the screen rect (190,140,220,170). The panel
    // ends at (200,150), which cuts the visible part to (190,140,200,150). The clip rect is that
    // part in the window's own coordinates, hence (0,0,10,10).
    CProbeWindow* inside = m_Tree.AddProbe(panel, "inside", {90, 90, 120, 120});
    // Starts at x 150 in a panel only 100 wide, so nothing is visible, and an empty result is
    // reported as all zeros.
    CProbeWindow* outside = m_Tree.AddProbe(panel, "outside", {150, 10, 170, 30});
    EXPECT_EQ(RectText(inside->GetScreenRect()), "(190,140,220,170)");
    EXPECT_EQ(RectText(inside->GetVisibleRect()), "(190,140,200,150)");
    EXPECT_EQ(RectText(inside->GetClipRect()), "(0,0,10,10)");
    EXPECT_EQ(RectText(outside->GetVisibleRect()), "(0,0,0,0)");

    panel->MoveTo(0, 0);
    EXPECT_EQ(RectText(inside->GetScreenRect()), "(90,90,120,120)");

    // Outside the visible rect nothing reaches the window.
    m_Tree.ClearLog();
    // The panel now covers 0 to 100, so the point (160,20) lies within the second child's own rect
    // but beyond the panel that clips it.
    m_Tree.Press(0, 160, 20);
    for (const std::string& entry : m_Tree.Log())
        EXPECT_EQ(entry.find("MouseDown"), std::string::npos) << entry;
}

TEST_F(WindowTree, ShowingActivatesAndHidingHandsTheFrontToTheNextSibling)
{
    CProbeWindow* a = m_Tree.AddProbe(&m_Tree.Root(), "a", {0, 0, 10, 10});
    CProbeWindow* b = m_Tree.AddProbe(&m_Tree.Root(), "b", {0, 0, 10, 10});
    a->Show(false, true);
    EXPECT_EQ(Order(&m_Tree.Root()), "b,a");
    EXPECT_TRUE(b->IsFocused());
    m_Tree.ClearLog();
    // Hiding a window that is already hidden must do nothing, not even reorder the list or move
    // the focus.
    a->Show(false, true);
    EXPECT_EQ(m_Tree.Log(), (CallLog{}));
    // Showing brings the window back to the front, so the order returns to a,b.
    a->Show(true, true);
    EXPECT_EQ(Order(&m_Tree.Root()), "a,b");
    EXPECT_EQ(m_Tree.Log().front(), "a.OnShowChanged(1)");
}

TEST_F(WindowTree, RequestCloseWaitsForTheWindowsOwnNextUpdate)
{
    CProbeWindow* a = m_Tree.AddProbe(&m_Tree.Root(), "a", {0, 0, 10, 10});
    m_Tree.AddProbe(a, "child", {0, 0, 5, 5});
    // Only records the wish to close. Until its next update the window keeps its place and can
    // still be given text and mouse presses.
    a->RequestClose();
    a->SetText("still here");
    m_Tree.Press(0, 5, 5);
    EXPECT_EQ(m_Tree.Root().GetFrontChild(), a);
    m_Tree.ClearLog();
    // The whole subtree is updated before anything is destroyed; then the child goes before its
    // parent, each losing the focus before its destructor runs.
    m_Tree.UpdateTree();
    EXPECT_EQ(m_Tree.Log(),
              (CallLog{"a.Update", "child.Update", "child.SetFocused(0)", "child.~", "a.SetFocused(0)", "a.~"}));
    EXPECT_EQ(m_Tree.Root().GetFrontChild(), nullptr);
}

TEST_F(WindowTree, DestructionSavesThePlacementThenDestroysTheChildrenFrontFirst)
{
    CProbeWindow* a = m_Tree.AddProbe(&m_Tree.Root(), "a", {0, 0, 50, 50}, "Window A");
    a->LoadPlacement(nullptr, false);
    m_Tree.AddProbe(a, "first", {0, 0, 5, 5});
    m_Tree.AddProbe(a, "second", {0, 0, 5, 5});
    m_Tree.ClearLog();
    // Removing the first child passes the focus to the second, which holds it only until its own
    // turn comes. The window itself goes last, after its placement is saved and its children are
    // gone.
    a->Destroy();
    // Each child is unlinked with the focus rule before it goes.
    EXPECT_EQ(m_Tree.Log(), (CallLog{"a.SavePlacement(Window A)", "second.SetFocused(1)", "first.SetFocused(0)",
                                     "first.~", "second.SetFocused(0)", "second.~", "a.SetFocused(0)", "a.~"}));
}

TEST_F(WindowTree, SendToBackKeepsTheRectAndTheParentsSize)
{
    CProbeWindow* panel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 50, 50});
    // Sticks out of the 50 by 50 panel on purpose, so that a panel growing to fit its child, or a
    // child cut to fit the panel, would be noticed.
    CProbeWindow* a = m_Tree.AddProbe(panel, "a", {40, 40, 90, 90});
    m_Tree.AddProbe(panel, "b", {0, 0, 5, 5});
    panel->SendToBack(a);
    EXPECT_EQ(Order(panel), "b,a");
    EXPECT_EQ(RectText(a->GetRect()), "(40,40,90,90)");
    EXPECT_EQ(RectText(panel->GetRect()), "(0,0,50,50)");
}

TEST_F(WindowTree, CommandsClimbExceptTheFirstShownNotice)
{
    CProbeWindow* top = m_Tree.AddProbe(&m_Tree.Root(), "top", {0, 0, 50, 50});
    CProbeWindow* middle = m_Tree.AddProbe(top, "middle", {0, 0, 50, 50});
    CProbeWindow* button = m_Tree.AddProbe(middle, "button", {0, 0, 5, 5});
    m_Tree.ClearLog();
    // The sender does not receive its own command; it starts at the parent and climbs from there.
    button->SendCommand(1);
    EXPECT_EQ(m_Tree.Log(), (CallLog{"middle.OnCommand(button,1)", "top.OnCommand(button,1)"}));
    m_Tree.ClearLog();
    // Command 2 is the exception and stops at the direct parent, so the top window must not see
    // it.
    button->SendCommand(2);
    EXPECT_EQ(m_Tree.Log(), (CallLog{"middle.OnCommand(button,2)"}));
}

// One input and what SetText should make of it. Position and length refer to the text after the
// ampersands are taken out; position -1 means that no hotkey was marked, and letter 0 that there
// is no hotkey character.
struct SetTextCase
{
    const char* input;
    bool parseAmpersand;
    const char* text;
    int32_t position;
    int32_t length;
    int32_t letter;
};

TEST_F(WindowTree, SetTextReadsTheAmpersandConvention)
{
    // A pair of ampersands marks a span: "Copy &Ctrl+C&" gives position 5 and length 6, with no
    // letter. Two in a row mark an empty span and both vanish, leaving two spaces in "A  B". A
    // trailing one marks position 7, just past the seven letters of "Options". The letter is
    // stored in upper case, and the control character after an ampersand is dropped from the text.
    const SetTextCase cases[] = {
        {"&Options", true, "Options", 0, 1, 'O'},  {"Copy &Ctrl+C&", true, "Copy Ctrl+C", 5, 6, 0},
        {"A && B", true, "A  B", 2, 0, 0},         {"Options&", true, "Options", 7, 1, 0},
        {"&\x01X", true, "X", 0, 1, 'X'},          {"&options", true, "options", 0, 1, 'O'},
        {"&Options", false, "&Options", -1, 0, 0}, {"", true, "", -1, 0, 0},
    };
    for (const SetTextCase& c : cases)
    {
        CJWindow* window = new CJWindow(nullptr);
        window->SetParseAmpersand(c.parseAmpersand);
        window->SetText(c.input);
        EXPECT_STREQ(window->GetText().GetText(), c.text) << c.input;
        EXPECT_EQ(window->GetHotkeyPosition(), c.position) << c.input;
        EXPECT_EQ(window->GetHotkeyLength(), c.length) << c.input;
        EXPECT_EQ(window->GetHotkeyChar(), c.letter) << c.input;
        window->Destroy();
    }
}

TEST_F(WindowTree, AnAmpersandFarIntoALongTextKeepsItsPosition)
{
    // 280 does not fit in eight bits and would come back as 24 from a byte, so this catches a
    // position stored too narrowly. One ampersand is removed, which leaves 299 of the 300
    // characters.
    std::string text(300, 'x');
    text[280] = '&';
    // Parsing is not switched on here, so the test also relies on it being on by default.
    CJWindow* window = new CJWindow(nullptr);
    window->SetText(text.c_str());
    EXPECT_EQ(window->GetHotkeyPosition(), 280);
    EXPECT_EQ(window->GetText().GetLength(), 299u);
    window->Destroy();
}

TEST_F(WindowTree, ThemeAndFontComeFromTheParentOrTheDefaults)
{
    CJWindow* orphan = new CJWindow(nullptr);
    EXPECT_EQ(orphan->GetTheme(), CSkinTheme::GetDefaultTheme());
    EXPECT_EQ(orphan->GetFont(), m_Tree.Font());
    EXPECT_EQ(orphan->GetMargin(), 12);
    EXPECT_EQ(orphan->GetSpacing(), 12);
    // Compared with the root and not with a number, because the bevel width is shared between
    // windows.
    EXPECT_EQ(orphan->GetBevelWidth(), m_Tree.Root().GetBevelWidth());
    orphan->Destroy();
}
TEST_F(WindowTree, ScrollingShiftsTheChildrenAndClampsToTheContent)
{
    CProbeWindow* view = m_Tree.AddProbe(&m_Tree.Root(), "view", {10, 10, 110, 60});
    CProbeWindow* item = m_Tree.AddProbe(view, "item", {0, 0, 20, 20});
    view->SetContentSize(300, 200);
    EXPECT_EQ(view->GetContentWidth(), 300);
    // The view is 100 by 50, so the scroll range is 300-100=200 across and 200-50=150 down: 500 is
    // cut to 200, and 30 stays.
    view->SetScrollPosition(500, 30);
    ASSERT_NE(view->FindScrollState(), nullptr);
    EXPECT_EQ(view->FindScrollState()->m_ScrollX, 200);
    EXPECT_EQ(view->FindScrollState()->m_ScrollY, 30);
    // The item's screen position is the view's origin less the scroll: 10-200=-190 and 10-30=-20.
    // The view's clip rect moves the other way, to the part of the content now on show.
    EXPECT_EQ(RectText(item->GetScreenRect()), "(-190,-20,-170,0)");
    EXPECT_EQ(RectText(item->GetVisibleRect()), "(0,0,0,0)");
    EXPECT_EQ(RectText(view->GetClipRect()), "(200,30,300,80)");
    view->SetScrollY(-5);
    EXPECT_EQ(view->FindScrollState()->m_ScrollY, 0);
    // All back to zero frees the state.
    view->SetScrollX(0);
    // Without a content size the content width falls back to the view's own 100 pixels.
    view->SetContentSize(0, 0);
    EXPECT_EQ(view->FindScrollState(), nullptr);
    EXPECT_EQ(view->GetContentWidth(), 100);
    // Scroll bars alone are reason enough to hold a scroll state, even with no offset and no
    // content size.
    view->EnableScrollBars(true);
    ASSERT_NE(view->FindScrollState(), nullptr);
    view->EnableScrollBars(false);
    EXPECT_EQ(view->FindScrollState(), nullptr);
}

TEST_F(WindowTree, GeometryHelpersEndInSetRect)
{
    CProbeWindow* parent = m_Tree.AddProbe(&m_Tree.Root(), "parent", {0, 0, 200, 100});
    CProbeWindow* window = m_Tree.AddProbe(parent, "window", {5, 5, 45, 25}, "Hello");
    // (200-40)/2=80, and only the horizontal position changes.
    window->CentreHorizontallyInParent();
    EXPECT_EQ(RectText(window->GetRect()), "(80,5,120,25)");
    // The right edge stops at 188, leaving a gap of 12 pixels to the parent's edge.
    window->AlignRightInParent();
    EXPECT_EQ(RectText(window->GetRect()), "(148,5,188,25)");
    window->SetRectXYWH(1, 2, 100, 10);
    // The top edge stays at 2 and the bottom moves to 32.
    window->SetHeight(30);
    EXPECT_EQ(RectText(window->GetRect()), "(1,2,101,32)");
    // Five characters of 8 pixels: a wider window narrows, a narrower stays.
    window->FitWidthToText(window->GetText());
    EXPECT_EQ(window->GetWidth(), 40);
    window->SetWidth(30);
    window->FitWidthToText(window->GetText());
    EXPECT_EQ(window->GetWidth(), 30);
    // The window now covers x 1 to 31, so x 10 hits it and x 50 finds no child.
    EXPECT_EQ(parent->FindVisibleChildAt({10, 10}), window);
    EXPECT_EQ(parent->FindVisibleChildAt({50, 10}), nullptr);
    EXPECT_EQ(parent->FindChildByText(CString("Hello")), window);
    EXPECT_EQ(window->GetClientWidth(), 30);
}

TEST_F(WindowTree, EnabledActiveAndVisibleAskTheParents)
{
    CProbeWindow* parent = m_Tree.AddProbe(&m_Tree.Root(), "parent", {0, 0, 200, 100});
    CProbeWindow* child = m_Tree.AddProbe(parent, "child", {0, 0, 10, 10});
    parent->SetEnabled(false);
    EXPECT_FALSE(child->IsEnabledInTree());
    // IsVisible reads only the child's own flag, while IsVisibleInTree also asks the parents.
    // Being active does not depend on the parent being shown or enabled.
    parent->Show(false, false);
    EXPECT_TRUE(child->IsVisible());
    EXPECT_FALSE(child->IsVisibleInTree());
    EXPECT_TRUE(child->IsActive());
    EXPECT_EQ(GetScreenWindowOf(child), &m_Tree.Root());

    CProbeWindow* box = new CProbeWindow(nullptr, "box", m_Tree.Log());
    // Opened through the child, yet the box becomes its sibling, at the front of the parent's
    // list.
    child->OpenModalWindow(box, 0);
    EXPECT_EQ(parent->GetFrontChild(), box);
    EXPECT_TRUE(box->IsModal());
    EXPECT_TRUE(box->IsFocused());
}
} // namespace

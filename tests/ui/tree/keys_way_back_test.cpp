#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "tests/support/ui/window_test_tree.h"

// The way back of the keys, through the root's own passes: a window opened
// in front gives them back, as it goes, to where they were as it opened,
// however many clicks came between; where that place went meanwhile, to
// where the place's own window had them from.

namespace {

constexpr int32_t kIdleButtons = 10;

// A dialog opened in front of the desk: ten buttons that do nothing, each
// of which a click gives the keys (a place they were), "Open", whose
// command the test gives, and a close box.
struct ClickedDialog
{
    CJDialog* dialog = nullptr;
    std::vector<CJButton*> idle;
    CJButton* open = nullptr;
};

ClickedDialog OpenClickedDialog(CJWindow* desk, const char* title, int32_t left)
{
    ClickedDialog opened;
    opened.dialog = new CJDialog(desk, title);
    for (int32_t i = 0; i < kIdleButtons; i++)
    {
        CJButton* button = new CJButton(opened.dialog, "Idle");
        opened.dialog->AddChild(button, place::AT, nullptr, 10 + (i % 5) * 45, 10 + (i / 5) * 30,
                                CJWindow::PLACE_GAPS_IN_PIXELS);
        opened.idle.push_back(button);
    }
    opened.open = new CJButton(opened.dialog, "Open");
    opened.dialog->AddChild(opened.open, place::AT, nullptr, 10, 80, CJWindow::PLACE_GAPS_IN_PIXELS);
    opened.dialog->AddCloseBox();
    desk->AddChildFront(opened.dialog);
    opened.dialog->SetRect({left, 100, left + 260, 260});
    return opened;
}

// The window's name in the failure's words.
std::string NameOf(const CJWindow* window, const std::vector<const ClickedDialog*>& dialogs)
{
    if (const auto* probe = dynamic_cast<const CProbeWindow*>(window))
        return "the " + probe->GetName();
    for (const ClickedDialog* dialog : dialogs)
        for (size_t i = 0; i < dialog->idle.size(); i++)
            if (dialog->idle[i] == window)
                return dialog->dialog->GetText().GetText() + std::string("'s idle button ") + std::to_string(i + 1);
    return "another window";
}

} // namespace

// The desk holds the keys itself with a tool in front of it, as the editor's
// field does with its palette. Dialog A opens over it, ten of its buttons
// are clicked, its "Open" opens dialog B, ten of B's are clicked, B's
// "Open" opens a box. The box's OK gives the keys back to B's last button
// clicked, B's close box to A's, A's close box to the desk; with A closed
// by the program while B stands, B's close box gives them to the desk.
TEST(KeysWayBack, AWindowGivesTheKeysBackToWhereTheyWereAsItOpenedHoweverManyClicksCame)
{
    const struct
    {
        const char* what;
        bool firstClosedByTheProgram;
    } cases[] = {{"each closed by its close box in turn", false}, {"the first closed while the second stands", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWindowTestTree tree;
        CProbeWindow* desk = tree.AddProbe(&tree.Root(), "desk", {0, 0, 800, 600});
        CProbeWindow* tool = tree.AddProbe(desk, "tool", {600, 0, 800, 100});
        desk->HoldKeysItself();
        ClickedDialog first = OpenClickedDialog(desk, "A", 20);
        ClickedDialog second;
        first.open->SetCommand(new CMemberCommand([&] { second = OpenClickedDialog(desk, "B", 300); }));
        const std::vector<const ClickedDialog*> dialogs = {&first, &second};
        auto leaf = [&] { return NameOf(tree.Root().FindFocusedLeaf(), dialogs); };

        for (CJButton* button : first.idle)
            tree.ClickInRootPasses(button);
        tree.ClickInRootPasses(first.open);
        ASSERT_NE(second.dialog, nullptr) << "\"Open\" opened nothing";
        for (CJButton* button : second.idle)
            tree.ClickInRootPasses(button);
        second.open->SetCommand(new CMemberCommand(
            [&] { ShowMessageBox(second.dialog, CString("Box"), CString("Opened from the second dialog.")); }));
        tree.ClickInRootPasses(second.open);
        auto* box = dynamic_cast<CJMessageBox*>(desk->GetFrontChild());
        ASSERT_NE(box, nullptr) << "\"Open\" opened no box";
        tree.ClickInRootPasses(box->GetOkButton());
        EXPECT_EQ(leaf(), "B's idle button 10");

        if (c.firstClosedByTheProgram)
        {
            first.dialog->Close();
            first = ClickedDialog{};
        }
        tree.ClickInRootPasses(second.dialog->GetCloseBox());
        if (!c.firstClosedByTheProgram)
        {
            EXPECT_EQ(leaf(), "A's idle button 10");
            tree.ClickInRootPasses(first.dialog->GetCloseBox());
        }
        EXPECT_EQ(desk->GetFrontChild(), static_cast<CJWindow*>(tool)) << "a dialog stayed";
        EXPECT_EQ(leaf(), "the desk");
    }
}

// Escape closes a box and a letter follows in the same pass of the root:
// the box hands the keys back as it goes, not once the pass's windows are
// deleted, and the letter reaches the desk.
TEST(KeysWayBack, AWindowThatGoesHandsTheKeysBackAtOnce)
{
    CWindowTestTree tree;
    CProbeWindow* desk = tree.AddProbe(&tree.Root(), "desk", {0, 0, 800, 600});
    ShowMessageBox(desk, CString("Box"), CString("Opened over the desk."));
    ASSERT_FALSE(desk->IsFocused());
    tree.ClearLog();
    tree.FeedTyped(KEY_ESCAPE);
    tree.FeedTyped('x');
    tree.RunRootUpdate();
    EXPECT_EQ(std::count(tree.Log().begin(), tree.Log().end(), "desk.KeyDown(120)"), 1)
        << "the letter after Escape went nowhere";
    EXPECT_EQ(tree.Root().FindFocusedLeaf(), static_cast<CJWindow*>(desk));
}

// A box over a field of the desk closed by the program in the windows'
// updates, by the update of a control beside it: as the box goes, the way
// back would raise the field in the list of windows the pass is walking.
// Each update of the pass runs once, and the field has the keys once the
// pass is done.
TEST(KeysWayBack, AWindowClosedByAnUpdateHandsTheKeysBackOnceThePassIsDone)
{
    CWindowTestTree tree;
    CProbeWindow* desk = tree.AddProbe(&tree.Root(), "desk", {0, 0, 800, 600});
    CJButton* field = new CJButton(desk, "Field");
    desk->AddChild(field, place::AT, nullptr, 20, 20, CJWindow::PLACE_GAPS_IN_PIXELS);
    tree.ClickInRootPasses(field);
    auto* box = new CProbeWindow(desk, "box", tree.Log());
    desk->AddChildFront(box);
    box->SetRect({450, 200, 750, 400});
    // The field clicked, a control added, the box clicked: the control
    // stands between the box, in front with the keys, and the field.
    tree.ClickInRootPasses(field);
    CProbeWindow* control = tree.AddProbe(desk, "control", {450, 20, 750, 100});
    tree.ClickInRootPasses(box);
    ASSERT_EQ(tree.Root().FindFocusedLeaf(), static_cast<CJWindow*>(box));
    control->DestroyOn(ProbeCall::Update, box);
    tree.ClearLog();
    tree.RunRootUpdate();
    for (const char* name : {"box", "control"})
        EXPECT_EQ(std::count(tree.Log().begin(), tree.Log().end(), std::string(name) + ".Update"), 1)
            << "the " << name << "'s update did not run once in the pass that closed the box";
    EXPECT_EQ(desk->GetFrontChild(), static_cast<CJWindow*>(field)) << "the box stayed";
    EXPECT_EQ(tree.Root().FindFocusedLeaf(), static_cast<CJWindow*>(field)) << "the box did not hand the keys back";
}

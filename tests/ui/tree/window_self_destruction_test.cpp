/*
 * Runs scenarios in which a click or key makes a window close itself or one that holds it, then
 * counts in the harness log how often a probe inside was destroyed. A scenario function receives
 * an empty tree, builds real dialogs, boxes or menus on it and sends the input; the test at the
 * end updates the tree and counts. The log entry "gone.~" is the only link between the two, so a
 * new scenario has to add a probe of that name to the window it expects to go.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_test_tree.h"

// Controls that close the windows holding them while their own handlers
// run. Each case acts through the harness's input, which routes inside a
// deferred-destroy scope as the root does; the sanitized build shows that
// nothing touches freed memory. Each case ends with the probe "gone"
// destroyed exactly once.

namespace {

// The centre is taken before the press, because the window may be gone once its handlers have run;
// the pointer is not used after that.
void ClickOn(CWindowTestTree& tree, const CJWindow* window)
{
    CPoint centre = CentreOf(window);
    tree.Press(0, centre.x, centre.y);
    tree.Release(0, centre.x, centre.y);
}

CJDialog* AddDialog(CWindowTestTree& tree)
{
    CJDialog* dialog = new CJDialog(&tree.Root(), "Dialog");
    tree.Root().AddChildFront(dialog);
    dialog->SetRect({100, 100, 400, 300});
    // A child is destroyed along with its parent, so this probe's destructor entry stands for the
    // end of the dialog.
    tree.AddProbe(dialog, "gone", {0, 0, 1, 1});
    return dialog;
}

void ButtonClosingItsDialog(CWindowTestTree& tree)
{
    CJDialog* dialog = AddDialog(tree);
    CJButton* button = new CJButton(dialog, "Close");
    dialog->AddChild(button, 1);
    // The command runs inside the button's own handler, so the dialog closes while a call into one
    // of its children is still under way.
    button->SetCommand(new CMemberCommand([dialog] { dialog->Close(); }));
    ClickOn(tree, button);
}

void MessageBoxKey(CWindowTestTree& tree, int32_t key)
{
    CJMessageBox* box = new CJMessageBox(&tree.Root(), CString("Box"), CString("Text"), &tree.Root(), nullptr, nullptr);
    tree.AddProbe(box, "gone", {0, 0, 1, 1});
    tree.Type(key);
}

void CompositeClosingTheBoxOwner(CWindowTestTree& tree)
{
    CJDialog* owner = AddDialog(tree);
    CJMessageBox* box = new CJMessageBox(owner, CString("Box"), CString("Text"), owner, nullptr, nullptr);
    // The button sits in the box and the box belongs to the owner, so the handler closes a window
    // two levels above itself.
    CJButton* button = box->AddButton(CString("Leave"), new CMemberCommand([owner] { owner->Close(); }));
    ClickOn(tree, button);
}

void PassReturnWindowFromAButton(CWindowTestTree& tree)
{
    CJInputCaptureWindow* first = new CJInputCaptureWindow(&tree.Root(), "First");
    tree.Root().AddChildFront(first);
    CJInputCaptureWindow* second = new CJInputCaptureWindow(&tree.Root(), "Second");
    first->OpenOver(second, true);
    // Placed in the second window, which is the one that must go when its own button hands the
    // return window on to the third.
    tree.AddProbe(second, "gone", {0, 0, 1, 1});
    CJButton* next = new CJButton(second, "Next");
    second->AddChild(next, 1);
    CJInputCaptureWindow* third = new CJInputCaptureWindow(&tree.Root(), "Third");
    next->SetCommand(new CMemberCommand([second, third] { second->PassReturnWindowTo(third, true); }));
    ClickOn(tree, next);
}

// A bar in the dialog whose "File" popup holds one item, which is answered.
CJMenuItem* AddFileMenu(CJDialog* dialog, const char* text, CCommandCallback* command, CJMenuItem*& file)
{
    CJHorizontalMenuBar* bar = new CJHorizontalMenuBar(dialog);
    dialog->AddChild(bar, 1);
    // Handed back through the reference, since the caller has to click this entry to open the
    // popup before it can reach the item.
    file = new CJMenuItem(bar, "File", nullptr, 0);
    bar->AddItem(file);
    CJPopupMenu* popup = new CJPopupMenu(bar);
    CJMenuItem* item = new CJMenuItem(popup, text, command, 0);
    popup->AddItem(item);
    file->SetSubmenu(popup, false);
    return item;
}

void MenuCommandClosingTheBarsWindow(CWindowTestTree& tree)
{
    CJDialog* dialog = AddDialog(tree);
    CJMenuItem* file = nullptr;
    CJMenuItem* quit = AddFileMenu(dialog, "Quit", new CMemberCommand([dialog] { dialog->Close(); }), file);
    // The popup must be open before the item is clicked, as ClickOn reads the item's position at
    // the moment of the call.
    ClickOn(tree, file);
    ClickOn(tree, quit);
}

void RootTornDownWithTwoPopupsOpen(CWindowTestTree& tree)
{
    CJMenuItem* file = nullptr;
    CJMenuItem* more = AddFileMenu(AddDialog(tree), "More", nullptr, file);
    // The second popup hangs from the first one, the parent of the clicked item, so two levels are
    // open at once.
    CJPopupMenu* sub = new CJPopupMenu(more->GetParent());
    sub->AddItem(new CJMenuItem(sub, "Deep", nullptr, 0));
    more->SetSubmenu(sub, true);
    ClickOn(tree, file);
    ClickOn(tree, more);
    // Without this check the case would pass even if no popup had opened, because its expected
    // count is zero.
    ASSERT_EQ(more->GetOpenSubmenu(), sub);
}

struct Case
{
    const char* name;
    std::function<void(CWindowTestTree&)> act;
    // Only the root's own teardown destroys the windows.
    bool atTeardown;
};
} // namespace

TEST(WindowSelfDestruction, WindowsClosedFromTheirOwnHandlersGoOnceAndSafely)
{
    const Case cases[] = {
        {"button closing its dialog", ButtonClosingItsDialog, false},
        {"Enter in a message box", [](CWindowTestTree& t) { MessageBoxKey(t, KEY_ENTER); }, false},
        {"Escape in a message box", [](CWindowTestTree& t) { MessageBoxKey(t, KEY_ESCAPE); }, false},
        {"composite closing the box's owner", CompositeClosingTheBoxOwner, false},
        {"return window passed from a button", PassReturnWindowFromAButton, false},
        {"menu command closing the bar's window", MenuCommandClosingTheBarsWindow, false},
        {"root torn down with two popups open", RootTornDownWithTwoPopupsOpen, true},
    };
    for (const Case& c : cases)
    {
        // The tree's end destroys whatever is left, the open popups of the
        // last case among them.
        CWindowTestTree tree;
        c.act(tree);
        // Runs before the count, so that a window destroyed as late as this update is still
        // counted.
        tree.UpdateTree();
        // An exact count catches a probe that was never destroyed as well as one destroyed twice.
        // The teardown row expects zero because its tree is still alive here.
        EXPECT_EQ(std::count(tree.Log().begin(), tree.Log().end(), "gone.~"), c.atTeardown ? 0 : 1) << c.name;
    }
}

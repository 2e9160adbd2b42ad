#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "tests/support/ui/window_test_tree.h"

// Message boxes: layout, buttons and keys. Every character of the harness
// font is 8 pixels wide.

namespace {

CString Repeated(const char* word, int32_t times, const char* tail = "")
{
    CString text;
    for (int32_t i = 0; i < times; ++i)
        text += word;
    text += tail;
    return text;
}

CJStaticText* LabelOf(CJWindow* box)
{
    for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (CJStaticText* label = dynamic_cast<CJStaticText*>(child))
            return label;
    return nullptr;
}

size_t Count(const CallLog& log, const std::string& entry)
{
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

// A box over the root with a probe inside, which logs "inside.~" when the
// box goes.
CJMessageBox* OpenBox(CWindowTestTree& tree, CCommandCallback* command)
{
    CJMessageBox* box =
        new CJMessageBox(&tree.Root(), CString("Title"), CString("Text"), &tree.Root(), nullptr, command);
    tree.AddProbe(box, "inside", {0, 0, 1, 1});
    return box;
}

} // namespace

TEST(MessageBox, ALongTextWrapsAt500PixelsAndAShortOneStaysOnOneLine)
{
    CWindowTestTree tree;
    // "word " is 40 pixels: 18 of them make 720.
    CJMessageBox* wide =
        new CJMessageBox(&tree.Root(), CString("T"), Repeated("word ", 18), &tree.Root(), nullptr, nullptr);
    CJStaticText* wrapped = LabelOf(wide);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_TRUE(wrapped->IsMultiLine());
    EXPECT_LE(wrapped->GetWidth(), 500 + 2 * wrapped->GetBevelWidth() + 2);

    // 296 pixels.
    CJMessageBox* narrow =
        new CJMessageBox(&tree.Root(), CString("T"), Repeated("word ", 7, "abcd"), &tree.Root(), nullptr, nullptr);
    CJStaticText* line = LabelOf(narrow);
    EXPECT_FALSE(line->IsMultiLine());
    EXPECT_GE(line->GetWidth(), 296);
    EXPECT_GT(narrow->GetWidth(), line->GetWidth());
    EXPECT_TRUE(narrow->IsModal());
}

TEST(MessageBox, AddedButtonsShareOneWidthInOneCentredRowOkFirst)
{
    CWindowTestTree tree;
    CJMessageBox* box =
        new CJMessageBox(&tree.Root(), CString("Choose"), Repeated("text ", 12), &tree.Root(), nullptr, nullptr);
    CJButton* ok = box->GetOkButton();
    CJButton* second = box->AddButton(CString("Second"), nullptr);
    CJButton* third = box->AddButton(CString("A longer one"), nullptr);
    EXPECT_EQ(ok->GetWidth(), third->GetWidth());
    EXPECT_EQ(second->GetWidth(), third->GetWidth());
    EXPECT_EQ(ok->GetRect().top, second->GetRect().top);
    EXPECT_EQ(ok->GetRect().top, third->GetRect().top);
    EXPECT_LT(ok->GetRect().right, second->GetRect().left);
    EXPECT_LT(second->GetRect().right, third->GetRect().left);
    // The message stays above the row.
    EXPECT_LE(LabelOf(box)->GetRect().bottom, ok->GetRect().top);
    int32_t leftGap = ok->GetRect().left;
    int32_t rightGap = box->GetWidth() - third->GetRect().right;
    EXPECT_LE(std::abs(leftGap - rightGap), 1);

    // A short message: the box widens to hold its row.
    CJMessageBox* small = new CJMessageBox(&tree.Root(), CString(""), CString("Hi"), &tree.Root(), nullptr, nullptr);
    small->AddButton(CString("Second"), nullptr);
    CJButton* last = small->AddButton(CString("A longer one"), nullptr);
    EXPECT_GE(small->GetOkButton()->GetRect().left, small->GetMargin());
    EXPECT_LE(last->GetRect().right, small->GetWidth() - small->GetMargin());
}

TEST(MessageBox, EscapeClosesWithoutTheOkCommandAndEnterRunsItOnceThenCloses)
{
    struct Case
    {
        int32_t key;
        int32_t runs;
    };
    for (const Case& c : {Case{KEY_ESCAPE, 0}, Case{KEY_ENTER, 1}})
    {
        CWindowTestTree tree;
        int32_t runs = 0;
        OpenBox(tree, new CMemberCommand([&runs] { ++runs; }));
        EXPECT_TRUE(tree.Type(c.key));
        EXPECT_EQ(runs, c.runs) << c.key;
        EXPECT_EQ(Count(tree.Log(), "inside.~"), 1u) << c.key;
    }
}

// Every letter a caption marks is its button's, OK's as well as the
// others': "Keep &Playing" answers P as a click does, closing the box, and
// Enter still answers as OK does.
TEST(MessageBox, EachMarkedLetterActsAsItsButtonOksAmongThem)
{
    struct Case
    {
        int32_t key;
        int32_t suspendRuns;
    };
    for (const Case& c : {Case{'p', 0}, Case{'P', 0}, Case{'s', 1}, Case{KEY_ENTER, 0}})
    {
        CWindowTestTree tree;
        const CString keepPlaying("Keep &Playing");
        CJMessageBox* box =
            new CJMessageBox(&tree.Root(), CString("Title"), CString("Text"), &tree.Root(), &keepPlaying, nullptr);
        tree.AddProbe(box, "inside", {0, 0, 1, 1});
        int32_t suspendRuns = 0;
        box->AddButton(CString("&Suspend Game"), new CMemberCommand([&suspendRuns] { ++suspendRuns; }));
        EXPECT_TRUE(tree.Type(c.key)) << c.key;
        tree.UpdateTree();
        EXPECT_EQ(suspendRuns, c.suspendRuns) << c.key;
        EXPECT_EQ(Count(tree.Log(), "inside.~"), 1u) << c.key;
    }
}

TEST(MessageBox, KeysCalledOutsideAnyScopeStopOnceTheBoxCloses)
{
    // Enter clicks a plain OK, which closes the box; nothing may touch the
    // box after that, scope or none.
    for (int32_t key : {KEY_ENTER, KEY_ESCAPE})
    {
        CWindowTestTree tree;
        CJMessageBox* box = OpenBox(tree, nullptr);
        EXPECT_TRUE(box->KeyDown(key));
        EXPECT_EQ(Count(tree.Log(), "inside.~"), 1u) << key;
    }
}

TEST(MessageBox, AButtonWithACommandRunsItAndClosesTheBoxAtItsNextUpdate)
{
    CWindowTestTree tree;
    CJMessageBox* box = OpenBox(tree, nullptr);
    int32_t runs = 0;
    CJButton* extra = box->AddButton(CString("Extra"), new CMemberCommand([&runs] { ++runs; }));
    {
        CDeferredDestroyScope scope;
        extra->Click();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Count(tree.Log(), "inside.~"), 0u);
    tree.UpdateTree();
    EXPECT_EQ(Count(tree.Log(), "inside.~"), 1u);
}

TEST(MessageBox, ShowMessageBoxAddsAModalCentredBoxToTheWindowsParent)
{
    CWindowTestTree tree;
    CProbeWindow* holder = tree.AddProbe(&tree.Root(), "holder", {100, 100, 700, 500});
    CProbeWindow* window = tree.AddProbe(holder, "window", {10, 10, 50, 50});
    CJMessageBox* box = ShowMessageBox(window, CString("Note"), CString("Hello"));
    EXPECT_EQ(box->GetParent(), holder);
    EXPECT_EQ(holder->GetFrontChild(), box);
    EXPECT_TRUE(box->IsModal());
    EXPECT_LE(std::abs(box->GetRect().left - (600 - box->GetRect().right)), 1);
    EXPECT_LE(std::abs(box->GetRect().top - (400 - box->GetRect().bottom)), 1);

    CJWindow* root = &tree.Root();
    CProbeWindow* loose = new CProbeWindow(root, "loose", tree.Log());
    CJMessageBox* inside = ShowMessageBox(loose, loose, CString("Note"), CString("Hi"), true);
    EXPECT_EQ(inside->GetParent(), loose);
    loose->Destroy();
}

// A box over the root asks about a window beside it (a menu's question
// whose buttons call the menu): once that window goes, the buttons would
// reach nothing, and the box goes with it. A box whose buttons call no
// window stays.
TEST(MessageBox, ABoxWhoseButtonsCallAWindowGoesWithThatWindow)
{
    enum class Calls
    {
        AnAddedButton,
        TheOkButton,
        NoWindow,
    };
    const struct
    {
        const char* what;
        Calls calls;
        bool goes;
    } cases[] = {
        {"an added button calls the window", Calls::AnAddedButton, true},
        {"the OK button calls the window", Calls::TheOkButton, true},
        {"the buttons call no window", Calls::NoWindow, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWindowTestTree tree;
        CProbeWindow* window = tree.AddProbe(&tree.Root(), "window", {0, 0, 300, 300});
        auto callWindow = [window] { return new CMemberCommand(window, [window] { window->RequestClose(); }); };
        CJMessageBox* box = OpenBox(tree, c.calls == Calls::TheOkButton ? callWindow() : nullptr);
        int32_t runs = 0;
        box->AddButton(CString("Yes"),
                       c.calls == Calls::AnAddedButton ? callWindow() : new CMemberCommand([&runs] { ++runs; }));
        {
            CDeferredDestroyScope scope;
            window->Destroy();
        }
        EXPECT_EQ(Count(tree.Log(), "inside.~"), c.goes ? 1u : 0u);
        EXPECT_EQ(tree.Root().GetFrontChild(), c.goes ? nullptr : static_cast<CJWindow*>(box));
    }
}

// A dialog of a name box and a "Save" button, whose click refuses the name
// in a box: the click gave "Save" the keys, and the box, however it is
// closed, gives them back to the name box the person typed in. Keys that
// were in a window behind the dialog before the click stay in the dialog.
TEST(MessageBox, TheKeysGoBackToTheControlThatHadThemBeforeTheClickThatOpenedTheBox)
{
    const struct
    {
        const char* what;
        bool keysInTheName;
        bool closeByClick;
    } cases[] = {
        {"closed by a click on OK", true, true},
        {"closed by Enter", true, false},
        {"the keys were behind the dialog", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWindowTestTree tree;
        CProbeWindow* behind = tree.AddProbe(&tree.Root(), "behind", {0, 0, 100, 100});
        auto* dialog = new CJDialog(&tree.Root(), "Name");
        auto* name = new CJEditBox(dialog, "0123456789");
        dialog->AddChild(name, place::TOP_LEFT);
        auto* save = new CJButton(dialog, "Save");
        dialog->AddChild(save, place::BELOW_PREVIOUS, name);
        save->SetCommand(new CMemberCommand(
            dialog, [dialog] { ShowMessageBox(dialog, CString("Error"), CString("The name is listed.")); }));
        tree.Root().AddChildFront(dialog, place::CENTRED);
        if (c.keysInTheName)
            dialog->BringToFront(name);
        else
            tree.Root().BringToFront(behind);

        tree.ClickInRootPasses(save);
        auto* box = dynamic_cast<CJMessageBox*>(tree.Root().GetFrontChild());
        ASSERT_NE(box, nullptr) << "the click opened no box";
        if (c.closeByClick)
            tree.ClickInRootPasses(box->GetOkButton());
        else
        {
            tree.FeedTyped(KEY_ENTER);
            tree.RunRootUpdate();
        }
        ASSERT_EQ(tree.Root().GetFrontChild(), static_cast<CJWindow*>(dialog)) << "the box stayed";
        EXPECT_EQ(tree.Root().FindFocusedLeaf(),
                  c.keysInTheName ? static_cast<CJWindow*>(name) : static_cast<CJWindow*>(save));
    }
}

namespace {

// The window a leaf of the keys belongs to, in the failure's words.
std::string KeysHolderName(CJWindow* leaf, const std::vector<std::pair<const CJWindow*, std::string>>& names)
{
    for (const CJWindow* up = leaf; up != nullptr; up = up->GetParent())
        for (const auto& [window, name] : names)
            if (window == up)
                return name;
    return "no window of the test";
}

} // namespace

// A desk holding the keys itself (the editor's field) with a page in front
// of it whose "Browse" opens a modal chooser over the whole screen. The
// chooser's "Select" refuses the choice in a box over the page, raised
// while the chooser still has the keys, and the chooser closes: in its next
// update as a browser does, at once after the box, or at once before it.
// However it went, the box has the keys as it stands: Escape closes it
// alone, and the keys go back to "Browse".
TEST(MessageBox, ABoxRaisedFromAWindowThatClosesHasTheKeysAsItStands)
{
    enum class Closes
    {
        InItsNextUpdate,
        AtOnceAfterTheBox,
        AtOnceBeforeTheBox,
    };
    const struct
    {
        const char* what;
        Closes closes;
    } cases[] = {
        {"the chooser closes in its next update", Closes::InItsNextUpdate},
        {"the chooser closes at once after the box", Closes::AtOnceAfterTheBox},
        {"the chooser closes at once before the box", Closes::AtOnceBeforeTheBox},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWindowTestTree tree;
        CProbeWindow* desk = tree.AddProbe(&tree.Root(), "desk", {0, 0, 800, 600});
        desk->HoldKeysItself();
        auto* page = new CJDialog(desk, "Page");
        auto* browse = new CJButton(page, "Browse");
        page->AddChild(browse, place::TOP_LEFT);
        desk->AddChildFront(page);
        page->SetRect({20, 20, 300, 200});
        CJDialog* chooser = nullptr;
        CJMessageBox* box = nullptr;
        browse->SetCommand(new CMemberCommand([&] {
            chooser = new CJDialog(&tree.Root(), "Chooser");
            auto* select = new CJButton(chooser, "Select");
            chooser->AddChild(select, place::TOP_LEFT);
            select->SetCommand(new CMemberCommand([&] {
                if (c.closes == Closes::AtOnceBeforeTheBox)
                    chooser->Close();
                box = ShowMessageBox(page, CString("Properties"), CString("That choice is refused."));
                if (c.closes == Closes::AtOnceAfterTheBox)
                    chooser->Close();
                else if (c.closes == Closes::InItsNextUpdate)
                    chooser->RequestClose();
            }));
            page->GetRootWindow()->OpenModalWindow(chooser, place::CENTRED);
        }));

        tree.ClickInRootPasses(browse);
        ASSERT_NE(chooser, nullptr) << "\"Browse\" opened nothing";
        tree.ClickInRootPasses(chooser->GetFrontChild());
        tree.RunRootUpdate();
        ASSERT_NE(box, nullptr) << "\"Select\" raised no box";
        ASSERT_EQ(tree.Root().GetFrontChild(), static_cast<CJWindow*>(desk)) << "the chooser stayed";
        const std::vector<std::pair<const CJWindow*, std::string>> names = {
            {box, "the box"}, {page, "the page"}, {desk, "the desk"}};
        EXPECT_EQ(KeysHolderName(tree.Root().FindFocusedLeaf(), names), "the box")
            << "the box stands without the keys";

        tree.FeedTyped(KEY_ESCAPE);
        tree.RunRootUpdate();
        EXPECT_EQ(desk->GetFrontChild(), static_cast<CJWindow*>(page)) << "Escape did not close the box alone";
        EXPECT_EQ(tree.Root().FindFocusedLeaf(), static_cast<CJWindow*>(browse));
    }
}

// A box of two buttons over a screen whose arrows move among its own
// buttons (the statistics over which a player's deletion is asked). In the
// box the arrows move among the box's buttons and never out of it, however
// many are typed; Enter clicks the button they moved to, and Escape closes
// the box alone. A box of one button keeps the keys on it.
TEST(MessageBox, ArrowsMoveAmongTheBoxsButtonsAndNeverOutOfIt)
{
    const struct
    {
        const char* what;
        std::vector<int32_t> arrows;
        bool secondButton;
        const char* keysOn;
        int32_t closingKey;
        int32_t deletions;
    } cases[] = {
        {"Right, then Enter", {KEY_RIGHT}, true, "Delete", KEY_ENTER, 1},
        {"Down, Down, then Enter", {KEY_DOWN, KEY_DOWN}, true, "Cancel", KEY_ENTER, 0},
        {"Left, then Escape", {KEY_LEFT}, true, "Delete", KEY_ESCAPE, 0},
        {"Up, Right, Down, then Escape", {KEY_UP, KEY_RIGHT, KEY_DOWN}, true, "Delete", KEY_ESCAPE, 0},
        {"one button: Right, Left, then Enter", {KEY_RIGHT, KEY_LEFT}, false, "OK", KEY_ENTER, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWindowTestTree tree;
        auto* screen = new CJInputCaptureWindow(&tree.Root(), "Statistics");
        tree.Root().AddChildFront(screen);
        screen->SetRect({100, 100, 700, 500});
        auto* edit = new CJButton(screen, "Edit");
        auto* done = new CJButton(screen, "Done");
        screen->AddChild(edit);
        screen->AddChild(done, place::RIGHT_OF_PREVIOUS);
        screen->SetDefaultButton(done);
        screen->SetCancelButton(done);
        done->SetCommand(new CMemberCommand(screen, [screen] { screen->RequestClose(); }));
        const CString cancel("Cancel");
        auto* box = new CJMessageBox(screen, CString("Delete"), CString("Delete the player?"), screen,
                                     c.secondButton ? &cancel : nullptr, nullptr);
        int32_t deletions = 0;
        if (c.secondButton)
            box->AddButton(CString("Delete"), new CMemberCommand([&deletions] { ++deletions; }));
        tree.AddProbe(box, "inside", {0, 0, 1, 1});

        for (const int32_t arrow : c.arrows)
        {
            tree.FeedTyped(arrow);
            tree.RunRootUpdate();
        }
        CJWindow* leaf = tree.Root().FindFocusedLeaf();
        ASSERT_EQ(KeysHolderName(leaf, {{box, "the box"}, {screen, "the screen behind"}}), "the box")
            << "an arrow took the keys out of the box";
        EXPECT_EQ(std::string(leaf->GetText().GetText()), c.keysOn);

        tree.FeedTyped(c.closingKey);
        tree.RunRootUpdate();
        tree.RunRootUpdate();
        EXPECT_EQ(Count(tree.Log(), "inside.~"), 1u) << "the box stayed";
        EXPECT_EQ(deletions, c.deletions);
        EXPECT_EQ(tree.Root().GetFrontChild(), static_cast<CJWindow*>(screen)) << "the screen behind closed too";
    }
}

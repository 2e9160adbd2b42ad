/*
 * Opens, chains and closes input capture screens in a window tree and checks where the focus, the
 * clicks and the waiting screens end up. OpenOver takes a screen off the tree and makes it the
 * return window of the one opened over it; PassReturnWindowTo hands that return window to a
 * further screen and ends the one in between; Close brings it back. Probes placed in the screens
 * log their end, for example as "b.~", which tells a deleted screen from one that is waiting. The
 * last test lends a theme from a skin window to a button.
 */
#include <gtest/gtest.h>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/ui/window_test_tree.h"

// Input capture screens: keys, the chain of return windows, and the skin
// windows that lend their theme.

namespace {

// The cast makes the count unsigned, to match the unsigned numbers it is compared with.
size_t Count(const CallLog& log, const std::string& entry)
{
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

// The parent is used twice: the constructor takes it without adopting the screen, and
// AddChildFront then puts the screen into the tree, in front of the others.
CJInputCaptureWindow* AddScreen(CJWindow* parent, const char* name, CRect rect)
{
    CJInputCaptureWindow* screen = new CJInputCaptureWindow(parent, name);
    parent->AddChildFront(screen);
    screen->SetRect(rect);
    return screen;
}

// Screen "A" at (10, 20, 210, 120) with B opened over it, each holding a
// probe that logs its end.
CJInputCaptureWindow* OpenBOverA(CWindowTestTree& tree, CJInputCaptureWindow*& a)
{
    a = AddScreen(&tree.Root(), "A", {10, 20, 210, 120});
    tree.AddProbe(a, "a", {0, 0, 1, 1});
    CJInputCaptureWindow* b = new CJInputCaptureWindow(&tree.Root(), "B");
    tree.AddProbe(b, "b", {0, 0, 1, 1});
    // B was not added to the root by hand; OpenOver does that and takes A off the tree, so that A
    // lives on as B's return window.
    a->OpenOver(b, true);
    return b;
}

// A screen with a label in front and two buttons: default and cancel.
struct ScreenWithButtons
{
    // Adds the label last and in front, so it holds the focus at first and Enter does not land on
    // a button. The struct holds plain pointers; the windows belong to the tree.
    explicit ScreenWithButtons(CWindowTestTree& tree)
    {
        screen = AddScreen(&tree.Root(), "Screen", {100, 100, 400, 300});
        yes = new CJButton(screen, "Yes");
        no = new CJButton(screen, "No");
        label = new CJStaticText(screen, "Label");
        screen->AddChild(yes);
        screen->AddChild(no);
        screen->AddChildFront(label);
        label->SetTabStop(true);
        screen->SetDefaultButton(yes);
        screen->SetCancelButton(no);
    }
    CJInputCaptureWindow* screen;
    CJButton* yes;
    CJButton* no;
    CJStaticText* label;
};
} // namespace

TEST(InputCapture, ArrowsMoveTheFocusAndEnterOnALabelOr250ActivateTheDefaultButton)
{
    CWindowTestTree tree;
    ScreenWithButtons s(tree);
    ASSERT_EQ(s.screen->GetFrontChild(), s.label);
    EXPECT_TRUE(tree.Type(KEY_ENTER));
    EXPECT_TRUE(s.yes->TakeClicked());
    EXPECT_TRUE(tree.Type(KEY_CONFIRM));
    EXPECT_TRUE(s.yes->TakeClicked());
    EXPECT_TRUE(tree.Type(KEY_ESCAPE));
    EXPECT_TRUE(s.no->TakeClicked());
    // TakeClicked clears the click it reports. The two earlier clicks on "Yes" were taken already,
    // so this shows that Escape did not add another.
    EXPECT_FALSE(s.yes->TakeClicked());
    EXPECT_TRUE(tree.Type(KEY_DOWN));
    EXPECT_NE(s.screen->GetFrontChild(), s.label);
    // Enter on a focused button clicks that button, not the default.
    CJWindow* focused = s.screen->GetFrontChild();
    tree.Type(KEY_ENTER);
    // The cast is sound because the screen's children are two buttons and a label, and the label
    // was ruled out above.
    EXPECT_TRUE(static_cast<CJButton*>(focused)->TakeClicked());
}

TEST(InputCapture, AChainOfScreensReturnsToTheFirstAtItsOldRect)
{
    CWindowTestTree tree;
    CJInputCaptureWindow* a = nullptr;
    CJInputCaptureWindow* b = OpenBOverA(tree, a);
    EXPECT_EQ(b->GetReturnWindow(), a);
    EXPECT_EQ(a->GetParent(), nullptr);
    CJInputCaptureWindow* c = new CJInputCaptureWindow(&tree.Root(), "C");
    {
        CDeferredDestroyScope scope;
        // B ends here and is deleted when the scope closes, while A passes to C untouched.
        b->PassReturnWindowTo(c, false);
    }
    EXPECT_EQ(Count(tree.Log(), "b.~"), 1u);
    EXPECT_EQ(c->GetReturnWindow(), a);
    // Changes A while it waits off the tree. Closing C must still bring it back at (10, 20, 210,
    // 120), so the rect is remembered from the time A was covered.
    a->SetRect({0, 0, 5, 5});
    {
        CDeferredDestroyScope scope;
        c->Close();
    }
    EXPECT_EQ(a->GetParent(), &tree.Root());
    EXPECT_EQ(tree.Root().GetFrontChild(), a);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(RectText(a->GetRect()), RectText({10, 20, 210, 120}));
}

TEST(InputCapture, DroppedReturnWindowsComeBackNever)
{
    CWindowTestTree tree;
    CJInputCaptureWindow* a = nullptr;
    CJInputCaptureWindow* b = OpenBOverA(tree, a);
    CJInputCaptureWindow* c = new CJInputCaptureWindow(&tree.Root(), "C");
    // Now two screens wait in a row, A behind B and B behind C. Closing C without return has to
    // delete both, or they would be left with no owner.
    b->OpenOver(c, true);
    {
        CDeferredDestroyScope scope;
        c->CloseWithoutReturn();
    }
    EXPECT_EQ(Count(tree.Log(), "a.~"), 1u);
    EXPECT_EQ(Count(tree.Log(), "b.~"), 1u);
    EXPECT_EQ(tree.Root().GetFrontChild(), nullptr);
}

// A waits behind B when something else ends it, as the game closes its
// main menu behind the player's dialogs for a game, the editor or a show:
// B goes with it, and so does every screen opened over B or in its place,
// since none has a window to go back to. A is deleted once, never given back.
TEST(InputCapture, TheScreensOverAReturnWindowAnotherEndsGoWithIt)
{
    enum class Chain
    {
        BOverA,
        CInBsPlaceWhileAEnds,
        COverBOverA,
    };
    const struct
    {
        const char* name;
        Chain chain;
    } cases[] = {{"B over A", Chain::BOverA},
                 {"C in B's place while A ends", Chain::CInBsPlaceWhileAEnds},
                 {"C over B over A", Chain::COverBOverA}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWindowTestTree tree;
        CJInputCaptureWindow* a = nullptr;
        CJInputCaptureWindow* b = OpenBOverA(tree, a);
        // Made in every case so that the three can share their checks, though the first case does
        // not open it.
        CJInputCaptureWindow* next = new CJInputCaptureWindow(&tree.Root(), "C");
        tree.AddProbe(next, "c", {0, 0, 1, 1});
        if (c.chain == Chain::COverBOverA)
            b->OpenOver(next, true);
        {
            CDeferredDestroyScope scope;
            // A is only marked for deletion until the scope ends, so in the second case B hands
            // over a return window that is already on its way out.
            a->Close();
            if (c.chain == Chain::CInBsPlaceWhileAEnds)
                b->PassReturnWindowTo(next, false);
        }
        // In this case C was not put into the tree and nothing else would delete it; destroying it
        // by hand also gives the one "c.~" that the shared checks expect.
        if (c.chain == Chain::BOverA)
            next->Destroy();
        EXPECT_EQ(Count(tree.Log(), "a.~"), 1u);
        EXPECT_EQ(Count(tree.Log(), "b.~"), 1u);
        EXPECT_EQ(Count(tree.Log(), "c.~"), 1u);
        EXPECT_EQ(tree.Root().GetFrontChild(), nullptr);
    }
}

TEST(InputCapture, AScreenWithoutParentOpensTheOtherAtTheRootWithNoReturnWindow)
{
    CWindowTestTree tree;
    CJInputCaptureWindow* loose = new CJInputCaptureWindow(&tree.Root(), "Loose");
    CJInputCaptureWindow* other = new CJInputCaptureWindow(&tree.Root(), "Other");
    // The loose screen was built with the root as constructor parent but not added, so it has no
    // place to come back to. The other screen gets no return window, and the loose one stays with
    // the test, which destroys it.
    loose->OpenOver(other, true);
    EXPECT_EQ(other->GetParent(), &tree.Root());
    EXPECT_EQ(other->GetReturnWindow(), nullptr);
    loose->Destroy();
}

TEST(InputCapture, PassingTheReturnWindowFromAButtonOfTheClosingScreen)
{
    CWindowTestTree tree;
    CJInputCaptureWindow* a = AddScreen(&tree.Root(), "A", {10, 20, 210, 120});
    CJInputCaptureWindow* b = new CJInputCaptureWindow(&tree.Root(), "B");
    a->OpenOver(b, true);
    b->SetRect({300, 300, 500, 400});
    CJButton* next = new CJButton(b, "Next");
    b->AddChild(next);
    CJInputCaptureWindow* c = new CJInputCaptureWindow(&tree.Root(), "C");
    next->SetCommand(new CMemberCommand([b, c] { b->PassReturnWindowTo(c, true); }));
    // A copy, not a reference: the command ends screen B and the button with it, and the position
    // is still needed for the release.
    CRect rect = next->GetScreenRect();
    // The command closes the screen holding the button while it runs.
    tree.Press(0, rect.left + 1, rect.top + 1);
    tree.Release(0, rect.left + 1, rect.top + 1);
    EXPECT_EQ(tree.Root().GetFrontChild(), c);
    EXPECT_EQ(c->GetReturnWindow(), a);
}

using SkinWindow = ArchiveTestFolder;

// The file has to be written before the library is set up from the folder, and is then found under
// its name without the extension. The suite is named by an alias because TEST_F takes the
// fixture's name as the suite's name.
TEST_F(SkinWindow, ASkinWindowOverAClassicSkinFileLendsItsThemeToItsChildren)
{
    m_Folder.WriteFile("Data/Resources/Plain.JWindowSkin", "CJWindowClassicTheme\r\n{\r\n}\r\n");
    InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
    CWindowTestTree tree;
    int32_t index = GetSkinLibrary().Find("Plain", -1);
    ASSERT_GE(index, 0);
    CSkinTheme* skin = GetSkinLibrary().GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(skin, nullptr);
    // The skin read from the file is an object of its own, although of the same class as the
    // built-in theme. The comparisons below can therefore tell a lent theme from the default one.
    EXPECT_NE(skin, CJWindowClassicTheme::GetDefault());
    CJSkinWindow* lender = new CJSkinWindow(index);
    EXPECT_EQ(lender->GetTheme(), skin);
    EXPECT_FALSE(lender->IsVisible());
    CJButton* button = new CJButton(lender, "Skinned");
    EXPECT_EQ(button->GetTheme(), skin);
    // The button was built with the lender but not added to it, so it survives and the root takes
    // it over.
    lender->Destroy();
    tree.Root().AddChild(button);
    GetSkinLibrary().RemoveAll();
}

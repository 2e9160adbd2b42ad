/*
 * Drives menu bars, popups and context menus with clicks and keys on a test tree. An item holds
 * its submenu in one of two states: stored, when the popup has no parent, or open, when it hangs
 * on the root window beside the window that owns the menu. Because an open popup is no child of
 * its owner, closing and destroying have to follow the links between item and popup, and many of
 * the tests check just that. Destroying calls run inside a CDeferredDestroyScope, and results are
 * read after it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/frames/frame.h"
#include "engine/ui/menus/context_menu.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/grey_palette.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_test_tree.h"

// Menu bars and popups. A holder probe carries a bar with "File" (a popup
// with "Open", "Save" and "More", whose popup holds "Deep") and "Edit".

namespace {

size_t Count(const CallLog& log, const std::string& entry)
{
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

class Menus : public testing::Test
{
protected:
    // The menus are built in the constructor, so every test of the fixture starts with all popups
    // closed.
    Menus() { Build({0, 0, 400, 300}); }

    void Build(CRect holderRect)
    {
        m_pHolder = m_Tree.AddProbe(&m_Tree.Root(), "holder", holderRect);
        m_pBar = new CJHorizontalMenuBar(m_pHolder);
        m_pHolder->AddChild(m_pBar, 0);
        // The ampersand marks the hotkey letter that follows it, so Alt with that letter reaches
        // the item.
        m_pFile = new CJMenuItem(m_pBar, "&File", nullptr, 0);
        m_pBar->AddItem(m_pFile);
        m_pEdit = new CJMenuItem(m_pBar, "&Edit", nullptr, 0);
        m_pBar->AddItem(m_pEdit);
        m_pFilePopup = new CJPopupMenu(m_pBar);
        m_pOpen = new CJMenuItem(m_pFilePopup, "&Open", Counter(m_Opened), 0);
        m_pFilePopup->AddItem(m_pOpen);
        // The command does nothing; what counts is its query, which reads m_CanSave anew each time
        // it is asked, so a test can flip the flag after the menu is built.
        m_pSave = new CJMenuItem(m_pFilePopup, "&Save", new CMemberCommand([] {}, [this] { return m_CanSave; }), 0);
        m_pFilePopup->AddItem(m_pSave);
        m_pMore = new CJMenuItem(m_pFilePopup, "&More things", nullptr, 0);
        m_pFilePopup->AddItem(m_pMore);
        m_pMorePopup = new CJPopupMenu(m_pFilePopup);
        m_pDeep = new CJMenuItem(m_pMorePopup, "&Deep", Counter(m_Deep), 0);
        m_pMorePopup->AddItem(m_pDeep);
        // True for an item inside a popup, whose submenu opens to the side; false for an item of
        // the bar, whose popup opens below it or above it.
        m_pMore->SetSubmenu(m_pMorePopup, true);
        m_pFile->SetSubmenu(m_pFilePopup, false);
    }

    // The command keeps a reference to the counter, not a copy, so the tests can read the count
    // from the member.
    CCommandCallback* Counter(int32_t& count)
    {
        return new CMemberCommand([&count] { ++count; });
    }

    void ClickOn(const CJWindow* window)
    {
        CPoint centre = CentreOf(window);
        m_Tree.Press(0, centre.x, centre.y);
        m_Tree.Release(0, centre.x, centre.y);
    }

    // Opens "File", then "More".
    void OpenBoth()
    {
        // "File" has to be open first, since "More" has no place on the screen to click until
        // then. A failed ASSERT leaves only this helper, not the test that called it.
        ClickOn(m_pFile);
        ASSERT_EQ(m_pFile->GetOpenSubmenu(), m_pFilePopup);
        ClickOn(m_pMore);
        ASSERT_EQ(m_pMore->GetOpenSubmenu(), m_pMorePopup);
    }

    // The closed state takes all three: the item still holds the popup, does not count it as open,
    // and the popup hangs under no window.
    bool IsStored(CJMenuItem* item, CJPopupMenu* popup) const
    {
        return item->GetStoredSubmenu() == popup && item->GetOpenSubmenu() == nullptr && popup->GetParent() == nullptr;
    }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pHolder;
    CJHorizontalMenuBar* m_pBar;
    CJMenuItem* m_pFile;
    CJMenuItem* m_pEdit;
    CJPopupMenu* m_pFilePopup;
    CJMenuItem* m_pOpen;
    CJMenuItem* m_pSave;
    CJMenuItem* m_pMore;
    CJPopupMenu* m_pMorePopup;
    CJMenuItem* m_pDeep;
    int32_t m_Opened = 0;
    int32_t m_Deep = 0;
    bool m_CanSave = true;
};
} // namespace

TEST_F(Menus, ACommandInASecondLevelPopupClosesBothAndTheBarStays)
{
    OpenBoth();
    // Both popups hang directly on the root, the second one not under the first.
    EXPECT_EQ(m_pFilePopup->GetParent(), &m_Tree.Root());
    EXPECT_EQ(m_pMorePopup->GetParent(), &m_Tree.Root());
    ClickOn(m_pDeep);
    EXPECT_EQ(m_Deep, 1);
    EXPECT_TRUE(IsStored(m_pFile, m_pFilePopup));
    EXPECT_TRUE(IsStored(m_pMore, m_pMorePopup));
    EXPECT_EQ(m_pBar->GetParent(), m_pHolder);
    // The bar refuses to close, which is what stops the closing that runs up from the popups.
    EXPECT_FALSE(m_pBar->Close());
}

TEST_F(Menus, APressOutsideClosesEveryPopupAndReachesNothingBehind)
{
    OpenBoth();
    // The clicks that opened the menus are dropped from the log, so that only the press outside is
    // counted.
    m_Tree.ClearLog();
    // The point lies inside the 400 by 300 holder, which would have logged the press had it been
    // passed on.
    m_Tree.Press(0, 390, 290);
    m_Tree.Release(0, 390, 290);
    EXPECT_TRUE(IsStored(m_pFile, m_pFilePopup));
    EXPECT_TRUE(IsStored(m_pMore, m_pMorePopup));
    EXPECT_EQ(Count(m_Tree.Log(), "holder.MouseDown(0)"), 0u);
}

TEST_F(Menus, EscapeClosesTheFrontPopupOnly)
{
    OpenBoth();
    // 27 is the character code of Escape.
    m_Tree.Type(27);
    EXPECT_TRUE(IsStored(m_pMore, m_pMorePopup));
    EXPECT_EQ(m_pFile->GetOpenSubmenu(), m_pFilePopup);
}

TEST_F(Menus, AnItemWhoseQuerySaysNoIsGreyedWhenItsMenuTakesTheFocusAndItsHotkeyIsRefused)
{
    // Set before the click, because the query is read when the opened menu takes the focus.
    m_CanSave = false;
    ClickOn(m_pFile);
    EXPECT_FALSE(m_pSave->IsEnabled());
    EXPECT_TRUE(m_pOpen->IsEnabled());
    m_Tree.HoldKey(kAltScan);
    m_Tree.Type('s');
    m_Tree.ReleaseKey(kAltScan);
    // The whole list is compared: the refused hotkey plays the error sound once, and opening the
    // menu played nothing.
    EXPECT_EQ(m_Tree.Sounds(), (std::vector<std::string>{"Player Error.wav"}));
}

TEST_F(Menus, AltHotkeysReachCommandsInClosedPopupsButASubmenuThereOpensNothing)
{
    m_Tree.HoldKey(kAltScan);
    m_Tree.Type('o');
    // The command ran although its popup was not on the screen, and running it opened nothing.
    EXPECT_EQ(m_Opened, 1);
    EXPECT_TRUE(IsStored(m_pFile, m_pFilePopup));
    // "More" lies in the closed "File" popup: it has nowhere to open.
    m_Tree.Type('m');
    // Alt stays down over both letters, as these hotkeys are looked up only with it held.
    m_Tree.ReleaseKey(kAltScan);
    EXPECT_TRUE(IsStored(m_pMore, m_pMorePopup));
    EXPECT_TRUE(IsStored(m_pFile, m_pFilePopup));
}

TEST_F(Menus, PopupItemsShareOneWidthAndSeparatorsNeverDouble)
{
    EXPECT_EQ(m_pOpen->GetWidth(), m_pMore->GetWidth());
    EXPECT_EQ(m_pSave->GetWidth(), m_pMore->GetWidth());
    // Passing the bar as an argument does not attach this popup to an item, so the test destroys
    // it itself at the end.
    CJPopupMenu* empty = new CJPopupMenu(m_pBar);
    empty->AddSeparator();
    // A separator at the start of an empty menu is not added at all.
    EXPECT_FALSE(empty->HasChildren());
    empty->AddItem(new CJMenuItem(empty, "One", nullptr, 0));
    empty->AddSeparator();
    empty->AddSeparator();
    int32_t separators = 0;
    for (CJWindow* child = empty->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        separators += static_cast<CJMenuItem*>(child)->IsSeparator() ? 1 : 0;
    // Of three calls to AddSeparator one takes effect: the first had nothing above it, the last
    // came right after another.
    EXPECT_EQ(separators, 1);
    empty->Destroy();
}

TEST_F(Menus, AKeyCodeAppendsTheKeysNameUnderlined)
{
    // Built with the popup as its parent but not added as a row, so it is destroyed by hand below.
    CJMenuItem* erase = new CJMenuItem(m_pFilePopup, "Erase", nullptr, 17);
    EXPECT_EQ(erase->GetText().Compare("Erase (Delete)"), 0);
    // "Erase (" has 7 characters, so the key's name starts at index 7, and "Delete" is 6 long.
    EXPECT_EQ(erase->GetHotkeyPosition(), 7);
    EXPECT_EQ(erase->GetHotkeyLength(), 6);
    // The full text has 14 characters of 8 pixels each, 112 in all, plus a bevel on both sides.
    EXPECT_EQ(erase->GetWidth(), 14 * 8 + 2 * erase->GetBevelWidth());
    erase->Destroy();
}

TEST_F(Menus, APopupDestroyedWhileOpenUnlinksItsItem)
{
    OpenBoth();
    {
        CDeferredDestroyScope scope;
        m_pMorePopup->Destroy();
    }
    // Both links must be cleared, or the item would keep a pointer to a destroyed popup and could
    // try to open it again.
    EXPECT_EQ(m_pMore->GetOpenSubmenu(), nullptr);
    EXPECT_EQ(m_pMore->GetStoredSubmenu(), nullptr);
}

namespace {
// The windows over the root, front first.
std::vector<const CJWindow*> RootChildren(CWindowTestTree& tree)
{
    std::vector<const CJWindow*> children;
    for (const CJWindow* child = tree.Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        children.push_back(child);
    return children;
}
} // namespace

// A popup's rows act for the window that held the item it opened from: it
// goes with the item, and with the bar's window, and no row of it is left
// to run a command for a window that is gone.
TEST_F(Menus, AnItemDestroyedWhileItsPopupIsOpenTakesThePopupWithIt)
{
    OpenBoth();
    {
        CDeferredDestroyScope scope;
        m_pMore->Destroy();
    }
    // The popup of "More" is gone although it was a sibling of its item's menu, not a child; the
    // "File" popup stays in front of the holder.
    EXPECT_EQ(RootChildren(m_Tree), (std::vector<const CJWindow*>{m_pFilePopup, m_pHolder}));
    EXPECT_EQ(m_pFile->GetOpenSubmenu(), m_pFilePopup);
}

TEST_F(Menus, TheBarsWindowDestroyedWithItsMenusOpenTakesThemWithIt)
{
    OpenBoth();
    {
        CDeferredDestroyScope scope;
        m_pHolder->Destroy();
    }
    // Only the holder was destroyed, yet both popups have left the root too: the removal runs from
    // the bar's items through both levels.
    EXPECT_TRUE(RootChildren(m_Tree).empty());
}

// A context menu lies on the root, outside the window its rows act for: it
// goes with that window. Until it is gone itself, a window closed over it
// (which hands it the focus, and every row re-reads its enable test then)
// finds no row that asks the window that went.
TEST(ContextMenus, AMenuGoesWithItsWindowAndAsksNothingOfItOnceItIsGone)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "window", CRect{0, 0, 300, 300});
    int32_t asked = 0;
    int32_t ran = 0;
    // Holds the window as a raw pointer, so a call after the window is destroyed would read freed
    // memory; the counter shows whether a call was made.
    auto askWindow = [&asked, window] {
        ++asked;
        return window->IsVisible();
    };
    CJContextMenu* menu = new CJContextMenu(window);
    menu->AddCommand(
        "&Open", [&ran] { ++ran; }, askWindow);
    // The pointer's place decides where the menu opens, hence the 40 expected for its left edge.
    tree.MoveMouse(40, 50);
    menu->OpenAtPointer();
    ASSERT_EQ(tree.Root().GetFrontChild(), menu);
    EXPECT_EQ(menu->GetRect().left, 40);
    EXPECT_TRUE(menu->GetFrontChild()->IsEnabled());
    // Enter runs the row with no click or arrow key before it, so the opened menu had the focus.
    EXPECT_TRUE(tree.Type(KEY_ENTER));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(RootChildren(tree).size(), 1u) << "the row ran and closed the menu";

    // The first menu closed after its command, so the second part needs a new one.
    menu = new CJContextMenu(window);
    menu->AddCommand(
        "&Open", [&ran] { ++ran; }, askWindow);
    menu->OpenAtPointer();
    CProbeWindow* over = tree.AddProbe(&tree.Root(), "over", CRect{0, 0, 20, 20});
    tree.Root().BringToFront(over);
    // Opening the menu has already asked the window, so the count starts again from here.
    asked = 0;
    {
        CDeferredDestroyScope scope;
        // Both are destroyed in one scope and in this order, so that "over" gives up the focus
        // when the menu's window has already been destroyed.
        window->Destroy();
        over->Destroy();
    }
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(RootChildren(tree).empty());
    // No window is left to take the key, and the row's command has still run only once.
    EXPECT_FALSE(tree.Type(KEY_ENTER));
    EXPECT_EQ(ran, 1);
}

TEST(MenuPlacement, APopupNearTheRightEdgeOpensLeftAndABarPopupOpensAboveWithoutRoomBelow)
{
    CWindowTestTree tree;
    // A holder 100 by 30 pixels with its lower right corner at (800, 600), leaving no room below
    // it or to its right.
    CProbeWindow* holder = tree.AddProbe(&tree.Root(), "holder", {700, 570, 800, 600});
    CJHorizontalMenuBar* bar = new CJHorizontalMenuBar(holder);
    holder->AddChild(bar, 0);
    CJMenuItem* file = new CJMenuItem(bar, "&File", nullptr, 0);
    bar->AddItem(file);
    CJPopupMenu* popup = new CJPopupMenu(bar);
    CJMenuItem* more = new CJMenuItem(popup, "&More", nullptr, 0);
    popup->AddItem(more);
    CJPopupMenu* sub = new CJPopupMenu(popup);
    // The long text makes the submenu wide, so that it does not fit to the right of its parent.
    sub->AddItem(new CJMenuItem(sub, "A long item", nullptr, 0));
    more->SetSubmenu(sub, true);
    file->SetSubmenu(popup, false);
    {
        CDeferredDestroyScope scope;
        file->Activate();
    }
    // Opened upwards, the popup ends exactly where the bar item begins.
    EXPECT_EQ(popup->GetRect().bottom, file->GetScreenRect().top);
    {
        CDeferredDestroyScope scope;
        more->Activate();
    }
    // Left of the whole menu: the item's right edge less both widths.
    EXPECT_EQ(sub->GetRect().left, more->GetScreenRect().right - popup->GetWidth() - sub->GetWidth());
    // Strictly less, because the item's right edge lies short of the popup's own, which leaves a
    // gap between the two menus.
    EXPECT_LT(sub->GetRect().right, popup->GetRect().left);
}

TEST_F(Menus, OnAnEightBitDisplayTheHighlightDarkensThroughThePalette)
{
    ClickOn(m_pFile);
    ASSERT_EQ(m_pFile->GetOpenSubmenu(), m_pFilePopup);
    const CPoint centre = CentreOf(m_pOpen);
    // The pointer is put over the item and left there, so the second drawing below differs from
    // the first in focus alone.
    m_Tree.MoveMouse(centre.x, centre.y);
    m_pOpen->SetFocused(true);

    ScopedGreyPalette grey;
    // Read after the grey palette is in place, as the table belongs to the current palette; it
    // holds one entry for each of the 256 pixel values.
    const std::vector<uint8_t>& dark = GetToolkitState().m_BevelShades.m_RemapTables[BEVEL_SHADE_DARK];
    ASSERT_EQ(dark.size(), 256u);
    // If the table left 100 as it is, a missing highlight could not be told from a drawn one.
    ASSERT_NE(dark[100], 100);
    CFrame frame;
    // A frame of exactly the item's size, so its last pixel is the corner of the item.
    frame.Create(m_pOpen->GetWidth(), m_pOpen->GetHeight(), 8);
    frame.FillBytes(100);
    m_pOpen->Draw(frame);
    // The bottom-right corner holds no text: only the highlight reaches it.
    EXPECT_EQ(ReadPixel(frame, frame.GetWidth() - 1, frame.GetHeight() - 1), dark[100]);

    m_pOpen->SetFocused(false);
    frame.FillBytes(100);
    m_pOpen->Draw(frame);
    // Without the focus the corner keeps its 100 though the pointer is still over the item: the
    // highlight follows the focus.
    EXPECT_EQ(ReadPixel(frame, frame.GetWidth() - 1, frame.GetHeight() - 1), 100u);
}

/*
 * Drives a real image browser inside a simulated window tree and checks what its grid shows, when
 * pictures load, and what it stores in the settings file. The fixture owns the tree and the list,
 * and the tests open browsers on them and then act through clicks, keys, pointer moves or direct
 * calls. Time moves when a test advances the clock or a simulated load does so, and a timed load
 * happens in the UpdateTree call that follows. Cell positions are read after a Layout. Globals
 * such as the font library, the interface textures and the editor hooks are put back or emptied by
 * the tests that change them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/browsers/browser_cell_refs.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/browsers/split_bar.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_hooks.h"
#include "engine/core/color/color.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/pictures/sequence_fixtures.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/browser_lists.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/files/name_bytes.h"

// The image browser over a registered test list: "Alpha" and "Beta" at the
// root, "Gamma" in "Sub", "Delta" in "Sub/Deeper", "Eps" in "Other". The
// root shows the folders "Sub" and "Other" first, then its two items.

namespace {

// Shared set-up for the browser tests. Pictures start out unloaded unless a test calls
// LoadEverything, so a test about loading leaves that call out and gets placeholders.
class ImageBrowsers : public FontTestFolder
{
protected:
    ImageBrowsers()
        : m_List("Pictures", {"Alpha", "Beta", "Sub/Gamma", "Sub/Deeper/Delta", "Other/Eps"}, false)
    {
        // A simulated load reports its length here and the tree's clock moves on by that much.
        // This is how a load of 3000 ms takes 3000 ms of tick time without the test waiting.
        m_List.SetClockHook([this](int64_t ms) { m_Tree.AdvanceClock(ms); });
        // Gives the list a new-item request, which the create tests and the "Create new Thing"
        // menu row depend on. The other lists built in these tests do not ask for it.
        m_List.AllowNewItems();
    }
    // Windows a test left open are destroyed here, in the destructor's body, while the list they
    // show and the tree they hang in both still exist.
    ~ImageBrowsers() override
    {
        CDeferredDestroyScope scope;
        for (CJWindow* child = m_Tree.Root().GetFrontChild(); child != nullptr;)
        {
            // The sibling is read before Destroy, since afterwards the child can no longer be
            // relied on to lead to the next one.
            CJWindow* next = child->GetNextSibling();
            child->Destroy();
            child = next;
        }
    }

    // Opens a browser on the fixture's list as the root's front child. Without arguments it has no
    // confirm text and no command. A test may open several; any it does not destroy itself fall to
    // the fixture's destructor.
    CImageBrowser* Open(const char* confirmText = nullptr, CCommandCallback* confirm = nullptr)
    {
        auto* browser = new CImageBrowser(&m_Tree.Root(), "Image Browser", CImageBrowser::kWithListSelector,
                                          confirmText, confirm, &m_List);
        m_Tree.Root().AddChildFront(browser);
        return browser;
    }
    // The labels of the grid's cells, folders in brackets.
    static std::string Cells(CImageBrowser* browser)
    {
        std::string out;
        CImageBrowserWindow* grid = browser->GetGrid();
        for (uint32_t i = 0; i < grid->GetCellCount(); ++i)
        {
            const CImageBrowserItem* cell = grid->GetCell(i);
            std::string label = cell->m_Label.GetText();
            // The separator is added from the second label on, so the result has no leading or
            // trailing blank and can be compared as a whole, for example "[Sub] [Other] Alpha
            // Beta".
            out += (out.empty() ? "" : " ") + (cell->IsFolder() ? "[" + label + "]" : label);
        }
        return out;
    }
    // Finds the tree node for a path by descending one name at a time from the root. An empty path
    // gives the root itself. "Sub/Deeper" first takes "Sub" and leaves "Deeper", then takes
    // "Deeper" and leaves nothing. A part that matches no child leaves the node where it is, so a
    // misspelt path gives a folder higher up rather than an error.
    static int32_t Folder(CImageBrowser* browser, const char* path)
    {
        CListFolderTree* tree = browser->GetFolderTree();
        int32_t node = tree->GetRoot();
        std::string rest = path;
        while (!rest.empty())
        {
            const std::string part = rest.substr(0, rest.find('/'));
            rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
            for (uint32_t i = 0; i < tree->GetChildCount(node); ++i)
                if (part == BytesOf(tree->GetName(tree->GetChild(node, i))))
                {
                    node = tree->GetChild(node, i);
                    break;
                }
        }
        return node;
    }
    // Marks the items as loaded without going through the thumbnail timer. Called before Open, it
    // gives a grid without placeholders, so no timed load disturbs what the test looks at.
    void LoadEverything()
    {
        for (uint32_t i = 0; i < m_List.GetCount(); ++i)
            m_List.SetLoaded(i, true);
    }

    // The order of these two members matters: the tree is built before the list and outlives it,
    // so the list's clock hook, which reaches into the tree, has a tree to reach for as long as
    // the list exists.
    CWindowTestTree m_Tree;
    CBrowserTestList m_List;
};
} // namespace

// A cell is the picture's width, padded equally on both sides towards 80, plus 2 on either side. A
// width of 40 gets 20 each side: 40 + 40 + 4 = 84, with the hot spot at 20 + 2 = 22. The padding
// is halved in whole pixels, so 41 gets 19 each side and ends at 83, not 84.
TEST(ImageBrowserCells, ThumbnailsNarrowerThanEightyWidenAndEveryCellGrowsByTwo)
{
    struct Case
    {
        CRect bounds;
        int32_t width;
        int32_t hotSpotX;
        int32_t hotSpotY;
    };
    // A negative origin pushes the hot spot further in: left -10 gives 20 + 2 + 10 = 32, and top
    // -5 gives 2 + 5 = 7. The picture with no width, at left 5, is expected at 40 + 2 = 42, so its
    // left edge is not taken off. Pictures of 80 or wider get no padding, just the 2 on either
    // side.
    const Case cases[] = {
        {{0, 0, 40, 30}, 84, 22, 2},    {{0, 0, 41, 30}, 83, 21, 2}, {{0, 0, 100, 30}, 104, 2, 2},
        {{-10, -5, 30, 15}, 84, 32, 7}, {{5, 0, 5, 9}, 84, 42, 2},   {{0, 0, 1000, 0}, 1004, 2, 2},
    };
    CBrowserTestList list("Sizes", {"A"}, false);
    for (const Case& c : cases)
    {
        CImageBrowserItem cell(new CBoundsRef(&list, 0, c.bounds), false, "A", nullptr, -1);
        EXPECT_EQ(cell.m_Width, c.width) << RectText(c.bounds);
        EXPECT_EQ(cell.m_HotSpotX, c.hotSpotX) << RectText(c.bounds);
        EXPECT_EQ(cell.m_HotSpotY, c.hotSpotY) << RectText(c.bounds);
    }
}

// The root's own cell carries the list's name, so "[Pictures]" as the first cell is the way back
// up from "Sub".
TEST_F(ImageBrowsers, TheRootShowsNoParentFolderASubFolderShowsItFirst)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    EXPECT_EQ(Cells(browser), "[Sub] [Other] Alpha Beta");
    browser->GetFolderList()->SelectId(Folder(browser, "Sub"), false);
    EXPECT_EQ(Cells(browser), "[Pictures] [Deeper] Gamma");
    EXPECT_EQ(browser->GetGrid()->GetCell(0)->m_FolderNode, browser->GetFolderTree()->GetRoot());
    EXPECT_STREQ(BytesOf(browser->GetGrid()->GetCurrentFolder()), "Sub");
    // Confirming a folder cell opens that folder.
    browser->GetGrid()->Select(1);
    // Stands for the grid reporting a confirm on its selected cell. Cell 1 is "Deeper", whose
    // parent is "Sub", hence "[Sub]" in front afterwards; Backspace then goes up one level.
    browser->OnCommand(browser->GetGrid(), 0);
    EXPECT_EQ(Cells(browser), "[Sub] Delta");
    EXPECT_TRUE(m_Tree.Type(KEY_BACKSPACE));
    EXPECT_EQ(Cells(browser), "[Pictures] [Deeper] Gamma");
}

// The modifier is held just around SelectId, because it has to be down at the moment the folder is
// chosen. With Ctrl the new folder's cells are appended to those already there, its parent cell
// included, which is why "[Pictures]" stands in the middle.
TEST_F(ImageBrowsers, CtrlAddsTheNextFolderAndAltFillsRecursivelyWithoutFolders)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    m_Tree.HoldKey(kCtrlScan);
    browser->GetFolderList()->SelectId(Folder(browser, "Other"), false);
    m_Tree.ReleaseKey(kCtrlScan);
    EXPECT_EQ(Cells(browser), "[Sub] [Other] Alpha Beta [Pictures] Eps");
    m_Tree.HoldKey(kAltScan);
    // The empty path is the root, so the recursive fill reaches items at all three depths, "Delta"
    // in "Sub/Deeper" among them.
    browser->GetFolderList()->SelectId(Folder(browser, ""), false);
    m_Tree.ReleaseKey(kAltScan);
    EXPECT_EQ(Cells(browser), "Alpha Beta Gamma Delta Eps");
}

// The two pictures differ in height by 40, so a row that lined up tops instead of bottoms would
// fail here. The heights are set before Open so that the cells are built from them.
TEST_F(ImageBrowsers, ARowsCellsShareTheirBottomAndRowsWrapAtTheGridsWidth)
{
    LoadEverything();
    m_List.SetPicture(0, 40, 30);
    m_List.SetPicture(1, 100, 70);
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    grid->Layout();
    const CImageBrowserItem* alpha = grid->GetCell(2);
    const CImageBrowserItem* beta = grid->GetCell(3);
    EXPECT_EQ(alpha->m_CellBottom, beta->m_CellBottom);
    // Both cells end at the same bottom, so the shorter one must start lower by exactly the
    // difference in height.
    EXPECT_EQ(alpha->m_CellTop - beta->m_CellTop, beta->m_Height - alpha->m_Height);
    EXPECT_EQ(alpha->m_CellTop + alpha->m_Height, alpha->m_CellBottom);
    for (uint32_t i = 0; i < grid->GetCellCount(); ++i)
        EXPECT_LE(grid->GetCell(i)->m_CellRight, grid->GetClientWidth() - grid->GetMargin());
    EXPECT_EQ(grid->GetContentHeight(), beta->m_CellBottom + grid->GetMargin());

    // Each picture is drawn inside the cell a click on it selects, the
    // shorter one standing on the row's bottom too.
    CRecordingFrame frame;
    // The frame covers the whole content, not just the part in view, so no picture is left out for
    // lying outside the bounds.
    frame.bounds = CRect{0, 0, grid->GetContentWidth(), grid->GetContentHeight()};
    grid->Draw(frame);
    for (const CImageBrowserItem* item : {alpha, beta})
    {
        const int32_t width = item == alpha ? 40 : 100;
        const int32_t height = item == alpha ? 30 : 70;
        int32_t drawn = 0;
        // The pictures are recognised among the recorded calls by their fill colour and exact
        // size, 40 by 30 or 100 by 70. That works because the two sizes differ.
        for (const CRecordingFrame::Call& call : frame.calls)
            if (call.kind == CRecordingFrame::FILL && call.fillColour.m_Red == 255 &&
                call.fillColour.m_Green == 0 && call.rect.right - call.rect.left == width &&
                call.rect.bottom - call.rect.top == height)
            {
                ++drawn;
                EXPECT_GE(call.rect.top, item->m_CellTop) << item->m_Label.GetText();
                EXPECT_LE(call.rect.bottom, item->m_CellBottom) << item->m_Label.GetText();
                EXPECT_GE(call.rect.left, item->m_CellLeft) << item->m_Label.GetText();
                EXPECT_LE(call.rect.right, item->m_CellRight) << item->m_Label.GetText();
            }
        // Without this count the bounds checks above would pass when no matching fill was recorded
        // at all.
        EXPECT_EQ(drawn, 1) << item->m_Label.GetText();
    }
}

// With nothing selected or hovered, the next to load is the first placeholder, cell 2, as cells 0
// and 1 are folders. IsUnloaded tells whether the picture is still missing, while m_Placeholder
// tells whether the cell still stands as a placeholder; the two can differ for a while after a
// load.
TEST_F(ImageBrowsers, PlaceholdersLoadTheSelectedThenTheHoveredThenTheFirst)
{
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    ASSERT_EQ(Cells(browser), "[Sub] [Other] Alpha Beta");
    EXPECT_NE(dynamic_cast<CPlaceholderRef*>(grid->GetCell(2)->m_pReference), nullptr);
    EXPECT_TRUE(grid->GetCell(2)->m_Placeholder);
    EXPECT_TRUE(browser->GetLoadNowButton()->IsEnabled());
    EXPECT_EQ(grid->NextPlaceholder(), 2);
    // The first load waits 1.5 s.
    m_Tree.AdvanceClock(1499);
    m_Tree.UpdateTree();
    EXPECT_EQ(m_List.GetThumbnailsMade(), 0);
    m_Tree.AdvanceClock(1);
    m_Tree.UpdateTree();
    EXPECT_EQ(m_List.GetThumbnailsMade(), 1);
    EXPECT_FALSE(grid->GetCell(2)->IsUnloaded());
    EXPECT_TRUE(grid->GetCell(3)->IsUnloaded());
    // "Beta" is still waiting, so another load must be scheduled; a due time of 0 would mean that
    // none is.
    EXPECT_NE(grid->GetLoadDue(), 0u);

    browser->GetFolderList()->SelectId(Folder(browser, ""), false);
    m_List.SetLoaded(0, false);
    m_List.SetLoaded(1, false);
    // Leaving for "Sub" and coming back builds the root's cells anew, so both pictures, just
    // marked unloaded, stand as placeholders again.
    browser->GetFolderList()->SelectId(Folder(browser, "Sub"), false);
    browser->GetFolderList()->SelectId(Folder(browser, ""), false);
    ASSERT_TRUE(grid->GetCell(2)->m_Placeholder && grid->GetCell(3)->m_Placeholder);
    // Selecting a placeholder loads it at once.
    grid->Select(3);
    EXPECT_FALSE(grid->GetCell(3)->IsUnloaded());
    EXPECT_TRUE(grid->GetCell(2)->IsUnloaded());
}

// A loaded picture is seldom its placeholder's size: the cells keep their
// places, the pointer off the grid, while Auto Load still has a placeholder
// to load, then take the places they have when the browser opens on
// pictures loaded before.
TEST_F(ImageBrowsers, CellsKeepTheirPlacesTillTheLastPictureLoadsThenStandAsIfLoadedBefore)
{
    m_List.SetPicture(0, 40, 30);
    m_List.SetPicture(1, 100, 70);
    // Writes out the rectangles of the cells after a Layout as one string, so that a single
    // comparison covers the place of every cell in the grid.
    const auto places = [](CImageBrowser* browser) {
        CImageBrowserWindow* grid = browser->GetGrid();
        grid->Layout();
        std::string out;
        for (uint32_t i = 0; i < grid->GetCellCount(); ++i)
        {
            const CImageBrowserItem* cell = grid->GetCell(i);
            out += RectText(CRect{cell->m_CellLeft, cell->m_CellTop, cell->m_CellRight, cell->m_CellBottom});
        }
        return out;
    };
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    ASSERT_EQ(Cells(browser), "[Sub] [Other] Alpha Beta");
    const CRect screen = grid->GetScreenRect();
    // Five pixels beyond the grid's bottom right corner. A pointer resting on the grid would hold
    // the cells back for a reason of its own and blur what is tested here.
    m_Tree.MoveMouse(screen.right + 5, screen.bottom + 5);
    const std::string placeholders = places(browser);
    m_Tree.AdvanceClock(1500);
    m_Tree.UpdateTree();
    ASSERT_FALSE(grid->GetCell(2)->IsUnloaded());
    ASSERT_TRUE(grid->GetCell(3)->IsUnloaded());
    EXPECT_EQ(places(browser), placeholders);
    // "Alpha" has its picture by now but keeps its placeholder's cell, because "Beta" is still to
    // come.
    EXPECT_TRUE(grid->GetCell(2)->m_Placeholder);

    // One millisecond is enough: the first load took no simulated time, so the next one was due at
    // once.
    m_Tree.AdvanceClock(1);
    m_Tree.UpdateTree();
    ASSERT_FALSE(grid->HasPlaceholder());
    EXPECT_FALSE(grid->GetCell(2)->m_Placeholder);
    EXPECT_FALSE(grid->GetCell(3)->m_Placeholder);
    const std::string loaded = places(browser);
    EXPECT_NE(loaded, placeholders);
    // A second browser on the same list, now fully loaded, gives the places to compare with. The
    // first stays open beside it.
    CImageBrowser* openedOnLoaded = Open();
    ASSERT_FALSE(openedOnLoaded->GetGrid()->HasPlaceholder());
    EXPECT_EQ(places(openedOnLoaded), loaded);
}

// The wait is twice the time the load took, held at 10000 ms: 3000 gives 6000 and 4999 gives 9998,
// while 5000 reaches the limit exactly and 6000 would give 12000 but is cut to 10000.
TEST_F(ImageBrowsers, ALoadOfThreeSecondsMakesTheNextDueInSixOneOfSixInTen)
{
    struct Case
    {
        int64_t loadMs;
        uint32_t dueAfterMs;
    };
    const Case cases[] = {{3000, 6000}, {6000, 10000}, {5000, 10000}, {4999, 9998}, {0, 1}};
    for (const Case& c : cases)
    {
        // Cell 2 is "Alpha", item 0.
        m_List.SetLoaded(0, false);
        m_List.SetLoadMilliseconds(0, c.loadMs);
        CImageBrowser* browser = Open();
        CImageBrowserWindow* grid = browser->GetGrid();
        ASSERT_TRUE(grid->GetCell(2)->m_Placeholder);
        grid->LoadCell(2);
        // Read after LoadCell, whose simulated load has moved the clock on. The wait is thus
        // measured from the end of the load: for 3000 ms the next one falls due 9000 ms after this
        // one began.
        const uint32_t now = GetTickCount();
        // A due time of 0 means none; a load that took no time is due at once.
        EXPECT_EQ(grid->GetLoadDue() - now, c.loadMs == 0 ? 0u : c.dueAfterMs) << c.loadMs;
        EXPECT_NE(grid->GetLoadDue(), 0u);
        CDeferredDestroyScope scope;
        browser->Destroy();
    }
}

// Auto Load governs the timer alone. Selecting a placeholder and pressing the button both load
// while it is off.
TEST_F(ImageBrowsers, WithAutoLoadOffNothingLoadsUntilLoadNowOrASelectedPlaceholder)
{
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    browser->GetAutoLoadBox()->Click();
    EXPECT_FALSE(grid->IsAutoLoad());
    EXPECT_EQ(grid->GetLoadDue(), 0u);
    // The fallback passed is the opposite of the value expected, so a setting that was never
    // written fails the check. The other checks of stored switches do the same.
    EXPECT_EQ(ReadSettingInt(m_Tree.SettingsFile().c_str(), "Image Browser", "Auto Load", 1), 0);
    // Fifty simulated seconds, far beyond the 1.5 s of a first load and the 10 s limit between
    // loads.
    for (int32_t i = 0; i < 10; ++i)
    {
        m_Tree.AdvanceClock(5000);
        m_Tree.UpdateTree();
    }
    EXPECT_EQ(m_List.GetThumbnailsMade(), 0);
    grid->Select(3);
    EXPECT_EQ(m_List.GetThumbnailsMade(), 1);
    // "Beta" was loaded by the selection, but "Alpha" is still waiting, so the button has
    // something left to do.
    EXPECT_TRUE(browser->GetLoadNowButton()->IsEnabled());
    browser->GetLoadNowButton()->Click();
    EXPECT_FALSE(grid->HasPlaceholder());
    EXPECT_FALSE(browser->GetLoadNowButton()->IsEnabled());

    // Switched on with placeholders waiting, a load is due at once.
    browser->GetFolderList()->SelectId(Folder(browser, "Sub"), false);
    ASSERT_TRUE(grid->HasPlaceholder());
    browser->GetAutoLoadBox()->Click();
    // A due time of 0 is kept for "none", so when the tick count itself is 0 the due time becomes
    // 1.
    EXPECT_EQ(grid->GetLoadDue(), GetTickCount() == 0 ? 1u : GetTickCount());
    EXPECT_EQ(ReadSettingInt(m_Tree.SettingsFile().c_str(), "Image Browser", "Auto Load", 0), 1);
}

// Each key starts from the selection the one before left, so the order of the steps matters. Right
// at 3 and Left at 0 change nothing, yet Type still answers true: the browser takes the key even
// at the ends.
TEST_F(ImageBrowsers, KeysMoveTheSelectionStopAtTheEndsConfirmAndClose)
{
    LoadEverything();
    int32_t confirmed = 0;
    CImageBrowser* browser = Open(" Select ", new CMemberCommand([&confirmed] { ++confirmed; }));
    CImageBrowserWindow* grid = browser->GetGrid();
    struct Step
    {
        int32_t key;
        int32_t selected;
    };
    // Cells: [Sub] [Other] Alpha Beta.
    const Step steps[] = {{KEY_DOWN, 3}, {KEY_RIGHT, 3}, {KEY_UP, 2}, {KEY_LEFT, 1}, {KEY_UP, 0}, {KEY_LEFT, 0}};
    for (const Step& step : steps)
    {
        EXPECT_TRUE(m_Tree.Type(step.key)) << step.key;
        EXPECT_EQ(grid->GetSelected(), step.selected) << step.key;
    }
    // With nothing selected, Up lands on the first cell rather than staying at -1.
    grid->Select(-1);
    EXPECT_TRUE(m_Tree.Type(KEY_UP));
    EXPECT_EQ(grid->GetSelected(), 0);
    // A folder cell: no name, nothing to confirm.
    EXPECT_TRUE(browser->GetNameField()->GetText().IsEmpty());
    EXPECT_FALSE(browser->GetConfirmButton()->IsEnabled());
    // Two steps from cell 0 reach cell 2, which is item 0 of the list. Cell numbers count the
    // folders in front, item numbers do not.
    m_Tree.Type(KEY_RIGHT);
    m_Tree.Type(KEY_RIGHT);
    EXPECT_STREQ(browser->GetNameField()->GetText().GetText(), "Alpha");
    EXPECT_TRUE(browser->GetConfirmButton()->IsEnabled());
    EXPECT_EQ(browser->GetSelectedItem(), 0);

    // Enter on an item runs the command once and asks for the browser to close. Without a command
    // the browser stays open, as the test on object properties shows.
    EXPECT_TRUE(m_Tree.Type(KEY_ENTER));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(browser->IsCloseRequested());
}

TEST_F(ImageBrowsers, EscapeClosesAndTheContextMenuKeyOpensTheMenu)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    browser->GetGrid()->Select(2);
    EXPECT_TRUE(m_Tree.Type(18));
    // The menu hangs on the root as its front child and not inside the browser, so that is where
    // it has to be looked for.
    auto* menu = dynamic_cast<CJPopupMenu*>(m_Tree.Root().GetFrontChild());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    // A disabled row gets " (off)" after its text, so that one comparison checks wording, order
    // and state together. With an item selected none of the three is off.
    for (CJWindow* item = menu->GetFrontChild(); item != nullptr; item = item->GetNextSibling())
        items.push_back(std::string(item->GetText().GetText()) + (item->IsEnabled() ? "" : " (off)"));
    EXPECT_EQ(items, (std::vector<std::string>{"Open", "Brows Asset Dependencies", "Create new Thing"}));
    menu->Destroy();
    // With no cell selected there is nothing for the first two rows to act on, so both must be
    // disabled.
    browser->GetGrid()->Select(-1);
    browser->OpenContextMenu();
    menu = dynamic_cast<CJPopupMenu*>(m_Tree.Root().GetFrontChild());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->GetFrontChild()->IsEnabled());
    EXPECT_FALSE(menu->GetFrontChild()->GetNextSibling()->IsEnabled());
    menu->Destroy();
    // Puts the browser back in front after the menu has gone, so that Escape reaches it.
    m_Tree.Root().BringToFront(browser);
    EXPECT_TRUE(m_Tree.Type(KEY_ESCAPE));
    EXPECT_TRUE(browser->IsCloseRequested());
}

// The menu lies on the root, outside the browser: it goes with the browser.
// A window closed over it afterwards (as the controls window F1 opened over
// it) hands it the focus, which makes each row ask its enable test again:
// none asks the browser that is gone.
TEST_F(ImageBrowsers, TheContextMenuGoesWithTheBrowserAndAsksNothingOfItOnceItIsGone)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    browser->GetGrid()->Select(2);
    browser->OpenContextMenu();
    ASSERT_NE(dynamic_cast<CJPopupMenu*>(m_Tree.Root().GetFrontChild()), nullptr);
    CProbeWindow* over = m_Tree.AddProbe(&m_Tree.Root(), "over", CRect{0, 0, 20, 20});
    // The probe has to lie over the menu, so that closing it is what would pass the focus down to
    // the menu.
    m_Tree.Root().BringToFront(over);
    {
        CDeferredDestroyScope scope;
        // The order is the point: the browser goes first, then the window above the menu. A menu
        // still there at the second step would get the focus and ask a browser already destroyed.
        browser->Destroy();
        over->Destroy();
    }
    EXPECT_EQ(m_Tree.Root().GetFrontChild(), nullptr) << "the menu outlived the browser";
    // With no window left under the root, nothing takes the key.
    EXPECT_FALSE(m_Tree.Type(KEY_ENTER));
}

// The "<" is a starting text that does not come back: switched on, the toggle shows the down
// triangle, and switched off again, the left one.
TEST_F(ImageBrowsers, ThePopupTreeToggleReadsLessThanUntilFirstUsedThenTheTriangles)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    CJButton* toggle = browser->GetPopupTreeToggle();
    EXPECT_STREQ(toggle->GetText().GetText(), "<");
    EXPECT_TRUE(browser->GetSplitBar()->IsVisible());
    toggle->Click();
    EXPECT_TRUE(browser->IsPopupTree());
    EXPECT_EQ(toggle->GetText().Compare(CString(DOWN_TRIANGLE)), 0);
    EXPECT_FALSE(browser->GetSplitBar()->IsVisible());
    // As a popup the folder list shrinks to one line, the toggle's height, and the grid moves
    // below it instead of standing beside it. The split bar has nothing to divide then and is
    // hidden.
    EXPECT_EQ(browser->GetFolderList()->GetHeight(), toggle->GetHeight());
    EXPECT_GT(browser->GetGrid()->GetRect().top, browser->GetFolderList()->GetRect().bottom);
    EXPECT_EQ(ReadSettingInt(m_Tree.SettingsFile().c_str(), "Image Browser", "Popup Tree", 0), 1);
    toggle->Click();
    EXPECT_EQ(toggle->GetText().Compare(CString(LEFT_TRIANGLE)), 0);
    EXPECT_EQ(ReadSettingInt(m_Tree.SettingsFile().c_str(), "Image Browser", "Popup Tree", 1), 0);
    EXPECT_TRUE(browser->GetSplitBar()->IsVisible());
}

// The grid begins where the bar ends, so both must move together: from 130 to 180 for the bar,
// with its thickness added for the grid.
TEST_F(ImageBrowsers, TheSplitBarIsSavedAtOnceAndAHandEditedPositionIsHeldInItsRange)
{
    LoadEverything();
    const char* file = m_Tree.SettingsFile().c_str();
    CImageBrowser* browser = Open();
    CSplitBar* bar = browser->GetSplitBar();
    EXPECT_EQ(bar->GetRect().left, 130);
    EXPECT_EQ(browser->GetGrid()->GetRect().left, 130 + CSplitBar::kThickness);
    // The bar is gripped 2 pixels in from its left edge. A drag of 50 must move it by 50, to 180;
    // a bar that jumped to the pointer would end at 182.
    const CPoint grip{bar->GetScreenRect().left + 2, bar->GetScreenRect().top + 20};
    m_Tree.Press(0, grip.x, grip.y);
    m_Tree.MoveMouse(grip.x + 50, grip.y);
    m_Tree.Release(0, grip.x + 50, grip.y);
    EXPECT_EQ(bar->GetRect().left, 180);
    EXPECT_EQ(ReadSettingInt(file, "Image Browser", "Split Bar Pos", 0), 180);
    EXPECT_EQ(browser->GetGrid()->GetRect().left, 180 + CSplitBar::kThickness);
    {
        // The position is read on opening, so the browser is closed first and each case below
        // opens a new one on the value just written.
        CDeferredDestroyScope scope;
        browser->Destroy();
    }

    struct Case
    {
        const char* stored;
        int32_t x;
    };
    // The range runs from 20 to 580. A value beyond it is moved to the nearer end: 99999 becomes
    // 580 and -40 becomes 20. Text that is no number also ends at 20, not at the usual 130.
    const Case cases[] = {{"180", 180}, {"99999", 600 - 20}, {"-40", 20}, {"abc", 20}};
    for (const Case& c : cases)
    {
        WriteSettingString(file, "Image Browser", "Split Bar Pos", c.stored);
        browser = Open();
        EXPECT_EQ(browser->GetSplitBar()->GetRect().left, c.x) << c.stored;
        EXPECT_LE(browser->GetSplitBar()->GetRect().right, browser->GetWidth()) << c.stored;
        CDeferredDestroyScope scope;
        browser->Destroy();
    }
}

// The test plays the dialog's part: it fills in the request's result and runs its callback, as a
// user's choice would.
TEST_F(ImageBrowsers, CreateNewAsksForTheFileAddsTheItemAndSelectsIt)
{
    LoadEverything();
    // A plain file-name dialog stands for the new-object dialog.
    const CFileNameDialogMakers saved = GetFileNameDialogMakers();
    GetFileNameDialogMakers().MakeNewObjectDialog = [](CJWindow* parent, CNewObjectRequest* request) {
        return new CFileNameDialog(parent, request);
    };
    CImageBrowser* browser = Open();
    browser->GetFolderList()->SelectId(Folder(browser, "Sub"), false);
    browser->CreateNewItem();
    // Put back straight after the one call that needs the replacement and before any ASSERT, which
    // would leave the test early with the global still changed.
    GetFileNameDialogMakers() = saved;
    // Beside the browser, where it stands whole whatever the browser's size.
    auto* dialog = dynamic_cast<CFileNameDialog*>(browser->GetParent()->GetFrontChild());
    CNewObjectRequest* request = browser->GetGrid()->GetNewItemRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_STREQ(request->m_Title.GetText(), "Create new Thing");
    // The request starts in the folder being shown, so the new file is offered in "Sub".
    EXPECT_STREQ(BytesOf(request->m_Location), "Sub");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    // The result must be set before the callback runs, since the callback reads the name from it.
    // "Sub/Zeta.txt" becomes the item "Zeta" in the folder "Sub", without its extension.
    request->m_Result = CFileName("Sub/Zeta.txt");
    request->GetCallback()->Execute();
    EXPECT_EQ(m_List.GetCount(), 6u);
    // The list had five items, 0 to 4, so the new one is number 5.
    EXPECT_EQ(browser->GetSelectedItem(), 5);
    EXPECT_EQ(Cells(browser), "[Pictures] [Deeper] Gamma Zeta");
    // The request the dialog holds is still the browser's.
    EXPECT_EQ(browser->GetGrid()->GetNewItemRequest(), request);
}

// Selecting by item number also changes the folder: item 3 is "Delta", so the grid goes to
// "Sub/Deeper". The calls with 99 and -1 are ignored, and the earlier selection stays as it was.
TEST_F(ImageBrowsers, SelectItemShowsItsFolderAndAnIndexOutsideTheListSelectsNothing)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    browser->SelectItem(3);
    EXPECT_EQ(Cells(browser), "[Sub] Delta");
    EXPECT_EQ(browser->GetSelectedItem(), 3);
    browser->SelectItem(99);
    browser->SelectItem(-1);
    EXPECT_EQ(browser->GetSelectedItem(), 3);
}

// The items are never marked as loaded, yet there is no placeholder: a name needs no picture, so
// nothing has to wait. Flags of 0 leave out the list selector as well.
TEST_F(ImageBrowsers, AListWithoutAThumbnailMakerShowsOneLineNameRowsAtOnce)
{
    CBrowserTestList names("Names", {"First", "Second"}, false, false);
    auto* browser = new CImageBrowser(&m_Tree.Root(), "Image Browser", 0, nullptr, nullptr, &names);
    m_Tree.Root().AddChildFront(browser);
    CImageBrowserWindow* grid = browser->GetGrid();
    ASSERT_EQ(grid->GetCellCount(), 2u);
    EXPECT_FALSE(grid->HasPlaceholder());
    EXPECT_EQ(browser->GetListSelector(), nullptr);
    for (uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_NE(dynamic_cast<CNameOnlyRef*>(grid->GetCell(i)->m_pReference), nullptr);
        EXPECT_EQ(grid->GetCell(i)->m_Width, CNameOnlyRef::kWidth + 4);
    }
    // One row each: the second cell starts below the first.
    grid->Layout();
    EXPECT_EQ(grid->GetCell(1)->m_CellTop, grid->GetCell(0)->m_CellBottom);
    // Declared after the local list, so it ends before the list does and the browser is gone while
    // its list still exists.
    CDeferredDestroyScope scope;
    browser->Destroy();
}

// False means that the browser did not take the wheel itself. The point lies 5 pixels inside the
// grid's visible part.
TEST_F(ImageBrowsers, AWheelOverTheGridIsLeftToTheGrid)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    const CRect grid = browser->GetGrid()->GetVisibleRect();
    EXPECT_FALSE(browser->MouseWheel(1, CPoint{grid.left + 5, grid.top + 5}));
}

// The start is 2^32 - 1500, so the first load would fall due on tick 0, which is kept as 1. After
// 1499 ms the tick count is 4294967295; a plain comparison would find that later than 1 and load
// too early. Two more milliseconds wrap it round to 1, and the load is due.
TEST_F(ImageBrowsers, DueTimesCompareAcrossTheTicksWrapAndADueTimeOfZeroIsKeptAsOne)
{
    // The tick count 1500 ms before it wraps: the first load falls due on 0.
    m_Tree.AdvanceClock(static_cast<int64_t>(0x100000000ull - GetTickCount() - 1500));
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    ASSERT_TRUE(grid->HasPlaceholder());
    EXPECT_EQ(grid->GetLoadDue(), 1u);
    m_Tree.AdvanceClock(1499);
    m_Tree.UpdateTree();
    EXPECT_EQ(m_List.GetThumbnailsMade(), 0);
    m_Tree.AdvanceClock(2);
    m_Tree.UpdateTree();
    EXPECT_EQ(m_List.GetThumbnailsMade(), 1);
}

// Without a command of its own, confirming an item of a list of objects
// turns the open inspector onto that item, the item its own file context.
TEST_F(ImageBrowsers, ConfirmingAnObjectWithoutACommandOpensItsProperties)
{
    // The hooks are global, so a copy is kept here and put back at the end for the tests that
    // follow.
    const CEditorHooks savedHooks = GetEditorHooks();
    InstallPropertyWindowHooks(GetEditorHooks());
    CPropertyHistory::Get().Clear();
    CBrowserTestList things("Things", {"Alpha", "Beta"}, true);
    for (uint32_t i = 0; i < things.GetCount(); ++i)
        things.SetLoaded(i, true);
    CObject* alpha = things.GetItem(0);
    CObject* beta = things.GetItem(1);
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(beta, nullptr);
    {
        CDeferredDestroyScope scope;
        // The inspector starts on "Alpha", both as object and as file context, so that both checks
        // further down can only succeed if the confirm changed them.
        OpenPropertyWindow(&m_Tree.Root(), alpha, alpha, true);
    }
    auto* browser =
        new CImageBrowser(&m_Tree.Root(), "Image Browser", CImageBrowser::kWithListSelector, nullptr, nullptr, &things);
    m_Tree.Root().AddChildFront(browser);
    browser->SelectItem(1);
    ASSERT_EQ(browser->GetSelectedItem(), 1);
    {
        CDeferredDestroyScope scope;
        browser->OnCommand(browser->GetGrid(), 0);
    }
    // Fetched again after the confirm instead of being kept from before, so the checks do not
    // depend on the window being the same one.
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetObject(), beta);
    EXPECT_EQ(window->GetFileContext(), beta);
    EXPECT_FALSE(browser->IsCloseRequested()) << "the browser stays for the next pick";
    {
        CDeferredDestroyScope scope;
        // The inspector shows an object of the local list, so it is closed before that list goes
        // at the end of the test.
        CloseOpenPropertyWindow();
    }
    GetEditorHooks() = savedHooks;
}

namespace {
// Fonts of block glyphs, each letter as wide as the font's number, so that
// a text's width tells which font drew it.
void AddBlockFont(const char* name, uint32_t glyphWidth)
{
    auto* font = new CBlockFont(static_cast<int32_t>(glyphWidth) + 8);
    StoreBlockGlyphs(*font, 32, 126, glyphWidth, glyphWidth + 8);
    ASSERT_NE(GetFontLibrary().AddItemWithObject(font, name), -1);
}
} // namespace

TEST_F(ImageBrowsers, PlaceholdersReadNotLoadedInTheFirstFontFoundOfTheirChoice)
{
    struct Case
    {
        std::vector<std::pair<const char*, uint32_t>> fonts;
        int32_t textWidth;
    };
    // Fonts are kept in name order: "A Plain" is entry 0, the next one 1.
    const Case cases[] = {
        {{{"A Plain", 1}, {"Med Gold", 2}, {"Character Dialog", 3}}, 10 * 3},
        {{{"A Plain", 1}, {"Med Gold", 2}}, 10 * 2},
        {{{"A Plain", 1}, {"B Other", 4}}, 10 * 4},
        {{{"A Plain", 1}}, 0},
    };
    for (const Case& c : cases)
    {
        GetFontLibrary().DeleteAllItems();
        for (const auto& [name, width] : c.fonts)
            AddBlockFont(name, width);
        CPlaceholderRef placeholder(&m_List, 0);
        // Filled with ones so that a GetBounds that left the rectangle untouched would fail the
        // check for a left edge of 0.
        CRect bounds{1, 1, 1, 1};
        placeholder.GetBounds(bounds);
        EXPECT_EQ(bounds.left, 0) << c.fonts.size();
        EXPECT_EQ(bounds.right, c.textWidth) << c.fonts.size();
        if (c.textWidth != 0)
            EXPECT_EQ(GetPlaceholderFont()->GetTextWidth("Not Loaded"), c.textWidth);
        else
            EXPECT_EQ(GetPlaceholderFont(), nullptr);
    }
    GetFontLibrary().DeleteAllItems();
}

// The first browser is opened while "Small Gold" is missing and falls back to its own font; the
// second is opened once it has been added.
TEST_F(ImageBrowsers, LabelsAreInSmallGoldElseInTheBrowsersOwnFont)
{
    LoadEverything();
    CImageBrowser* plain = Open();
    EXPECT_EQ(plain->GetGrid()->GetLabelFont(), plain->GetGrid()->GetFont());
    AddBlockFont("Small Gold", 5);
    CImageBrowser* gold = Open();
    ASSERT_NE(GetFontLibrary().FindFont("Small Gold"), nullptr);
    EXPECT_EQ(gold->GetGrid()->GetLabelFont(), GetFontLibrary().FindFont("Small Gold"));
    EXPECT_NE(gold->GetGrid()->GetLabelFont(), gold->GetGrid()->GetFont());
    {
        CDeferredDestroyScope scope;
        plain->Destroy();
        gold->Destroy();
    }
    GetFontLibrary().DeleteAllItems();
}

// "Parent Folder" serves the way up in cell 0 and "Large Folder" the folder in cell 1; their
// different widths show which texture landed where. Without a texture the bounds are empty and the
// cell is padded to 80, plus its border.
TEST_F(ImageBrowsers, FolderCellsShowTheirInterfaceTexturesAndAMissingOneAnEmptyCell)
{
    LoadEverything();
    CStandAloneFrameList& textures = GetInterfaceTextureList();
    struct Case
    {
        bool withTextures;
        int32_t parentWidth;
        int32_t folderWidth;
    };
    // Pictures wider than 80 keep their width, plus the cell's border of 2.
    const Case cases[] = {{true, 90 + 4, 100 + 4}, {false, 80 + 4, 80 + 4}};
    for (const Case& c : cases)
    {
        textures.DeleteAllItems();
        if (c.withTextures)
        {
            ASSERT_NE(textures.AddItemWithObject(MakeTestFrame(90, 24), "Parent Folder"), -1);
            ASSERT_NE(textures.AddItemWithObject(MakeTestFrame(100, 40), "Large Folder"), -1);
        }
        CImageBrowser* browser = Open();
        browser->GetFolderList()->SelectId(Folder(browser, "Sub"), false);
        ASSERT_EQ(Cells(browser), "[Pictures] [Deeper] Gamma");
        CImageBrowserWindow* grid = browser->GetGrid();
        EXPECT_NE(dynamic_cast<CFolderIconRef*>(grid->GetCell(0)->m_pReference), nullptr);
        EXPECT_EQ(grid->GetCell(0)->m_Width, c.parentWidth) << c.withTextures;
        EXPECT_EQ(grid->GetCell(1)->m_Width, c.folderWidth) << c.withTextures;
        CRect bounds{1, 1, 1, 1};
        grid->GetCell(1)->m_pReference->GetBounds(bounds);
        EXPECT_EQ(bounds.bottom - bounds.top, c.withTextures ? 40 : 0);
        // Drawn, a missing texture draws nothing at all.
        CRecordingFrame frame;
        grid->GetCell(0)->m_pReference->Draw(&frame, CPoint{0, 0});
        EXPECT_EQ(frame.calls.size(), c.withTextures ? 1u : 0u);
        // Ends with this pass of the loop, so the browser is gone before the next case deletes the
        // textures its cells draw.
        CDeferredDestroyScope scope;
        browser->Destroy();
    }
    textures.DeleteAllItems();
}

// "Beta" is hovered and loads although "Alpha" comes first in the grid, and it loads on the usual
// 1500 ms timer, not at once as a selected one does.
TEST_F(ImageBrowsers, AHoveredPlaceholderLoadsBeforeTheFirstUnlessOneIsSelected)
{
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    ASSERT_EQ(Cells(browser), "[Sub] [Other] Alpha Beta");
    grid->Layout();
    m_Tree.DrawTree();
    const CImageBrowserItem* beta = grid->GetCell(3);
    const CRect screen = grid->GetScreenRect();
    // Cell places are relative to the grid, so its screen corner is added; the extra 5 pixels put
    // the pointer well inside the cell and not on its edge.
    m_Tree.MoveMouse(screen.left + beta->m_CellLeft + 5, screen.top + beta->m_CellTop + 5);
    m_Tree.DrawTree();
    EXPECT_EQ(grid->GetHovered(), 3);
    EXPECT_EQ(grid->NextPlaceholder(), 3);
    m_Tree.AdvanceClock(1500);
    m_Tree.UpdateTree();
    EXPECT_FALSE(grid->GetCell(3)->IsUnloaded());
    EXPECT_TRUE(grid->GetCell(2)->IsUnloaded());
    EXPECT_EQ(m_List.GetThumbnailsMade(), 1);
    // The picture waits while the pointer rests on the grid, so that no
    // cell moves from under it; it takes its cell once the pointer leaves.
    const CRect placeholder{beta->m_CellLeft, beta->m_CellTop, beta->m_CellRight, beta->m_CellBottom};
    EXPECT_TRUE(grid->GetCell(3)->m_Placeholder);
    EXPECT_EQ(RectText(CRect{grid->GetCell(3)->m_CellLeft, grid->GetCell(3)->m_CellTop, grid->GetCell(3)->m_CellRight,
                             grid->GetCell(3)->m_CellBottom}),
              RectText(placeholder));
    m_Tree.MoveMouse(screen.right + 5, screen.bottom + 5);
    m_Tree.UpdateTree();
    EXPECT_FALSE(grid->GetCell(3)->m_Placeholder);
}

// The browser was opened with the list's usual thumbnails, so the grid is emptied and given the
// new maker before it is filled again. A null answer must still leave a usable cell, here one
// showing the name.
TEST_F(ImageBrowsers, AThumbnailMakerAnsweringNothingCountsAsTheDefaultMaker)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    grid->Empty();
    grid->SetList(&m_List, [](VirtualArray*, int32_t) -> CResourceRef* { return nullptr; });
    grid->FillFolder(browser->GetFolderTree(), browser->GetFolderTree()->GetRoot(), false);
    ASSERT_EQ(Cells(browser), "[Sub] [Other] Alpha Beta");
    for (uint32_t cell : {2u, 3u})
    {
        EXPECT_NE(dynamic_cast<CNameOnlyRef*>(grid->GetCell(cell)->m_pReference), nullptr) << cell;
        EXPECT_EQ(grid->GetCell(cell)->m_Width, CNameOnlyRef::kWidth + 4) << cell;
    }
}

// The settings are written before Open because they are read on opening. Twenty seconds are then
// far more than the first load's 1.5 s, so a timer that ignored the stored "0" would show up.
TEST_F(ImageBrowsers, StoredPopupTreeAndAutoLoadAreReadBackOnOpening)
{
    const char* file = m_Tree.SettingsFile().c_str();
    WriteSettingString(file, "Image Browser", "Popup Tree", "1");
    WriteSettingString(file, "Image Browser", "Auto Load", "0");
    CImageBrowser* browser = Open();
    EXPECT_TRUE(browser->IsPopupTree());
    EXPECT_FALSE(browser->GetSplitBar()->IsVisible());
    EXPECT_EQ(browser->GetFolderList()->GetHeight(), browser->GetPopupTreeToggle()->GetHeight());
    EXPECT_EQ(browser->GetAutoLoadBox()->GetChecked(), 0);
    EXPECT_FALSE(browser->GetGrid()->IsAutoLoad());
    m_Tree.AdvanceClock(20000);
    m_Tree.UpdateTree();
    EXPECT_EQ(m_List.GetThumbnailsMade(), 0);
}

TEST_F(ImageBrowsers, TheGridIsTheImageBrowserWindowInItsOwnFifthColour)
{
    LoadEverything();
    CImageBrowser* browser = Open();
    CImageBrowserWindow* grid = browser->GetGrid();
    EXPECT_STREQ(grid->GetText().GetText(), "Image Browser Window");
    // The three parts are compared as one vector, so a failure prints the whole colour and not
    // just the part that differs.
    const CColor& fifth = grid->GetFifthColor();
    EXPECT_EQ((std::vector<int32_t>{fifth.m_Red, fifth.m_Green, fifth.m_Blue}), (std::vector<int32_t>{101, 91, 85}));
}

// Another list chosen in the selector is browsed from its root, with the
// new-item request of that list.
TEST_F(ImageBrowsers, ChoosingAnotherListBrowsesItsFolders)
{
    LoadEverything();
    CBrowserTestList names("Names", {"Zeta", "Deep/Eta"}, false);
    for (uint32_t i = 0; i < names.GetCount(); ++i)
        names.SetLoaded(i, true);
    CImageBrowser* browser = Open();
    ASSERT_NE(browser->GetListSelector(), nullptr);
    ASSERT_NE(browser->GetGrid()->GetNewItemRequest(), nullptr);
    // The selector is addressed by the list's place in the registry, which the local list entered
    // when it was built.
    browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(&names), false);
    EXPECT_EQ(browser->GetGrid()->GetList(), &names);
    EXPECT_EQ(browser->GetFolderTree(), names.GetFolderTree());
    EXPECT_EQ(Cells(browser), "[Deep] Zeta");
    // This list was not set to allow new items, so the request the grid had for "Pictures" must be
    // gone and not carried over.
    EXPECT_EQ(browser->GetGrid()->GetNewItemRequest(), nullptr);
    // As with the other local lists, the browser has to go before the list it now shows; this
    // scope ends first because it was declared later.
    CDeferredDestroyScope scope;
    browser->Destroy();
}

/*
 * These tests drive a real browser in a test window tree and check what its buttons, keys and
 * resizing do. The usual path is to write a list name to the settings file, open the browser,
 * which picks its list from that name, then act through its controls and look at the lists, the
 * request or the property window. The name has to be stored before the browser opens. The list
 * registry, the dialog makers, the editor hooks and the open property window are shared beyond a
 * single test, so tests that replace makers or hooks put the saved copies back.
 */
#include <gtest/gtest.h>

#include "editor/browsers/list_browser.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/properties/property_window_hooks.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/program/executable_command.h"
#include "engine/core/settings/settings.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/ui/browser_lists.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/files/name_bytes.h"

// The list browser over two registered lists: names only ("Sounds", no
// objects, first) and objects that may be created ("Things").

namespace {
class ListBrowsers : public FontTestFolder
{
protected:
    ListBrowsers()
        : m_Sounds("Sounds", {"Bang.wav", "Ring.wav"}, false)
        , m_Things("Things", {"Crates/Big", "Crates/Small", "Lamp"}, true)
    {
        // Only this list takes new items, which is why New is enabled for it and disabled for the
        // other.
        m_Things.AllowNewItems();
    }
    // The windows go in the destructor's body, while the lists they may still point to are alive;
    // members are destroyed only after it.
    ~ListBrowsers() override
    {
        // The loop asks each child for its next sibling after Destroy, so deletion has to wait
        // until this scope ends.
        CDeferredDestroyScope scope;
        for (CJWindow* child = m_Tree.Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            child->Destroy();
    }
    // The tree holds the browser returned; a test may destroy it early, otherwise the fixture's
    // destructor does.
    CListBrowser* Open()
    {
        auto* browser = new CListBrowser(&m_Tree.Root());
        m_Tree.Root().AddChildFront(browser);
        return browser;
    }
    void Store(const char* name)
    {
        WriteSettingString(m_Tree.SettingsFile().c_str(), "List Browser", "Selected List", name);
    }

    CWindowTestTree m_Tree;
    CBrowserTestList m_Sounds;
    CBrowserTestList m_Things;
};
} // namespace

TEST_F(ListBrowsers, TheStoredListIsSelectedAStaleOneSelectsTheFirst)
{
    struct Case
    {
        const char* stored;
        VirtualArray* expected;
    };
    // Taken from the registry, so the fallback cases follow whatever list is registered at index
    // 0.
    VirtualArray* first = GetListRegistry().GetEntry(0).list;
    const Case cases[] = {{"Things", &m_Things}, {"Sounds", &m_Sounds}, {"Gone Away", first}, {"", first}};
    for (const Case& c : cases)
    {
        Store(c.stored);
        CListBrowser* browser = Open();
        EXPECT_EQ(browser->GetSelectedList(), c.expected) << c.stored;
        // Ends with each pass, so one case's browser is gone before the next name is stored and
        // read.
        CDeferredDestroyScope scope;
        browser->Destroy();
    }
}

TEST_F(ListBrowsers, EditAndNewAreEnabledOnlyForListsThatCanUseThem)
{
    Store("Sounds");
    CListBrowser* browser = Open();
    EXPECT_FALSE(browser->GetEditButton()->IsEnabled());
    EXPECT_FALSE(browser->GetNewButton()->IsEnabled());
    browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(&m_Things), false);
    EXPECT_EQ(browser->GetSelectedList(), &m_Things);
    EXPECT_TRUE(browser->GetEditButton()->IsEnabled());
    EXPECT_TRUE(browser->GetNewButton()->IsEnabled());
    // The choice must reach the settings file at once, with the browser still open.
    char stored[64] = {};
    ReadSettingString(m_Tree.SettingsFile().c_str(), "List Browser", "Selected List", stored, sizeof(stored));
    EXPECT_STREQ(stored, "Things");
    // Items by folder: the list's folder tree.
    EXPECT_EQ(browser->GetItemList()->GetSource(), m_Things.GetFolderTree());
}

TEST_F(ListBrowsers, NewAddsTheItemBesideTheSelectedRowRefillsAndSelectsIt)
{
    Store("Things");
    const CFileNameDialogMakers saved = GetFileNameDialogMakers();
    GetFileNameDialogMakers().MakeNewObjectDialog = [](CJWindow* parent, CNewObjectRequest* request) {
        return new CFileNameDialog(parent, request);
    };
    CListBrowser* browser = Open();
    // Row ids are item indexes: 1 is "Crates/Small", so the new item's location is its folder,
    // "Crates".
    browser->GetItemList()->SelectId(1, true);
    browser->GetNewButton()->Click();
    // The maker is needed only during the click; restoring it here comes before any ASSERT that
    // could leave the test early.
    GetFileNameDialogMakers() = saved;
    CNewObjectRequest* request = browser->GetNewItemRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_STREQ(BytesOf(request->m_Location), "Crates");
    EXPECT_STREQ(request->m_Title.GetText(), "Create new Thing");
    // Beside the browser, where it stands whole whatever the browser's size.
    auto* dialog = dynamic_cast<CFileNameDialog*>(browser->GetParent()->GetFrontChild());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    // Stands in for the person confirming the dialog: the name is put in the request and its
    // callback run directly.
    request->m_Result = CFileName("Crates/Medium.txt");
    request->GetCallback()->Execute();
    EXPECT_EQ(m_Things.GetCount(), 4u);
    // The new item is the fourth, index 3, although its folder's other items have ids 0 and 1.
    EXPECT_EQ(browser->GetItemList()->GetSelectedId(), 3);
    EXPECT_EQ(browser->GetNewItemRequest(), request);
}

TEST_F(ListBrowsers, ResizingFollowsTheWindowAboveItsThresholds)
{
    CListBrowser* browser = Open();
    CJListBox* items = browser->GetItemList();
    const int32_t width = items->GetWidth();
    const int32_t height = items->GetHeight();
    // Distance from the browser's bottom edge up to the buttons, which a resize must keep.
    const int32_t buttonSpace = browser->GetHeight() - browser->GetEditButton()->GetRect().top;
    CRect rect = browser->GetRect();
    rect.right += 80;
    rect.bottom += 40;
    browser->SetRect(rect);
    EXPECT_EQ(items->GetWidth(), width + 80);
    EXPECT_EQ(items->GetHeight(), height + 40);
    EXPECT_EQ(browser->GetListSelector()->GetWidth(), width + 80);
    const int32_t editTop = browser->GetEditButton()->GetRect().top;
    EXPECT_EQ(browser->GetNewButton()->GetRect().top, editTop);
    // The browser grew by 40, so an unchanged distance means the buttons moved down by 40.
    EXPECT_EQ(browser->GetHeight() - editTop, buttonSpace);
    // Far too small: the list keeps a width above 10 and a height above 29.
    rect = browser->GetRect();
    rect.right = rect.left + 1;
    rect.bottom = rect.top + 1;
    browser->SetRect(rect);
    EXPECT_GT(items->GetWidth(), 10);
    EXPECT_GT(items->GetHeight(), 29);
}

// Edit and Enter turn the open inspector onto the selected object, the
// object its own file context; on a list of names they open nothing.
TEST_F(ListBrowsers, EditAndEnterOpenTheSelectedObjectsProperties)
{
    const CEditorHooks savedHooks = GetEditorHooks();
    InstallPropertyWindowHooks(GetEditorHooks());
    CPropertyHistory::Get().Clear();
    CObject* first = m_Things.GetItem(0);
    ASSERT_NE(first, nullptr);
    {
        CDeferredDestroyScope scope;
        // A window has to be open beforehand, because Edit and Enter are tested on turning an open
        // one to another object.
        OpenPropertyWindow(&m_Tree.Root(), first, first, true);
    }
    Store("Things");
    CListBrowser* browser = Open();
    struct Step
    {
        bool byEnter;
        int32_t row;
    };
    // Each row differs from the object shown before it (0, then 2, 1, 0), so a step that did
    // nothing would fail. The last row is 0, which the names-only check below relies on.
    const Step steps[] = {{false, 2}, {true, 1}, {false, 0}};
    for (const Step& step : steps)
    {
        browser->GetItemList()->SelectId(step.row, false);
        {
            CDeferredDestroyScope scope;
            if (step.byEnter)
                EXPECT_TRUE(browser->KeyDown(KEY_ENTER));
            else
                browser->GetEditButton()->Click();
        }
        CObject* expected = m_Things.GetItem(static_cast<uint32_t>(step.row));
        // Fetched again at each step, after the scope has closed, since the step may have replaced
        // the window.
        CPropertyWindow* window = GetOpenPropertyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetObject(), expected) << step.row;
        EXPECT_EQ(window->GetFileContext(), expected) << step.row;
    }
    EXPECT_FALSE(browser->IsCloseRequested());

    // A list of names: nothing to inspect, the window stays on its object.
    browser->GetListSelector()->SelectItem(GetListRegistry().IndexOf(&m_Sounds), false);
    browser->GetItemList()->SelectId(1, false);
    {
        CDeferredDestroyScope scope;
        // Enter still counts as handled, though there is no object to open.
        EXPECT_TRUE(browser->KeyDown(KEY_ENTER));
    }
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), m_Things.GetItem(0));
    {
        // The window is closed while the property window hooks are still installed; the saved ones
        // return afterwards.
        CDeferredDestroyScope scope;
        CloseOpenPropertyWindow();
    }
    GetEditorHooks() = savedHooks;
}

/*
 * Checks the browser that shows which objects refer to a chosen one and which it refers to, over
 * two small lists built in memory. Each test opens a browser under the root of the window tree,
 * drives it by calls such as SelectItem, OnCommand and SetRect, then reads back its rows,
 * selections and column widths. The tests on saved widths and on the selected list also go through
 * the tree's settings file, which browsers opened one after another in a test share. Windows are
 * destroyed inside a deferred-destroy scope, before the lists they search.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/asset_reference_visitor.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/settings/settings.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/ui/browser_lists.h"
#include "tests/support/ui/window_test_tree.h"

// Two registered lists of objects: style sheets ("!None" first, then
// "Common/Blue" and "Common/Red") and rounds. "Round 1" refers to
// "Common/Blue" through two properties; "Round 2" refers to "!None" (index
// 0) and to an index past the sheets.

namespace {
class DependencyBrowsers : public FontTestFolder
{
protected:
    DependencyBrowsers()
        : m_Sheets("Style Sheets", {"!None", "Common/Blue", "Common/Red"}, true)
        , m_Rounds("Rounds", {"Levels/Round 1", "Levels/Round 2"}, true)
    {
        // The arguments are the referring item, the list referred to, the property and the index
        // in that list: round 0 points at sheet 1, "Common/Blue", twice. The rows drop the
        // property's "Debug/" prefix.
        m_Rounds.AddReference(0, &m_Sheets, "Debug/Style Sheet", 1);
        m_Rounds.AddReference(0, &m_Sheets, "Backup Style", 1);
        m_Rounds.AddReference(1, &m_Sheets, "Debug/Style Sheet", 0);
        m_Rounds.AddReference(1, &m_Sheets, "Backup Style", 99);
    }
    ~DependencyBrowsers() override
    {
        // The loop asks a child for its next sibling after calling Destroy on it, so it relies on
        // this scope to keep the window readable until the block ends.
        CDeferredDestroyScope scope;
        for (CJWindow* child = m_Tree.Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            child->Destroy();
    }

    // The test does not own the result: the fixture's destructor destroys whatever still hangs
    // under the root. The newest browser is the root's front child.
    CAssetDependencyBrowser* Open()
    {
        auto* browser = new CAssetDependencyBrowser(&m_Tree.Root());
        m_Tree.Root().AddChildFront(browser);
        return browser;
    }
    // The list's position in the registry, which SelectItem takes as its first argument; its
    // second is an item's index within that list.
    int32_t IndexOf(VirtualArray* list) { return GetListRegistry().IndexOf(list); }
    // One string per result, its four columns joined by tabs: list, item name without its folder,
    // property, and full item name.
    static std::vector<std::string> Rows(CAssetReferenceVisitor& search)
    {
        std::vector<std::string> rows;
        for (uint32_t i = 0; i < search.GetRows().GetCount(); ++i)
            rows.push_back(search.GetRows().GetItemDisplayName(i).GetText());
        return rows;
    }
    static std::vector<int32_t> Widths(CJHeader* header)
    {
        std::vector<int32_t> widths;
        for (uint32_t i = 0; i < header->GetColumnCount(); ++i)
            widths.push_back(header->GetColumnWidth(i));
        return widths;
    }

    // Declared first and so destroyed last. m_Rounds is given pointers to m_Sheets, so it stands
    // after it and goes before it.
    CWindowTestTree m_Tree;
    CBrowserTestList m_Sheets;
    CBrowserTestList m_Rounds;
};
} // namespace

TEST_F(DependencyBrowsers, OneObjectReferringThroughTwoPropertiesGivesTwoRowsDifferingInProperty)
{
    CAssetDependencyBrowser* browser = Open();
    browser->SelectItem(IndexOf(&m_Sheets), 1);
    CAssetReferenceVisitor& upward = browser->GetUpwardSearch();
    EXPECT_EQ(Rows(upward), (std::vector<std::string>{"Rounds\tRound 1\tStyle Sheet\tLevels/Round 1",
                                                      "Rounds\tRound 1\tBackup Style\tLevels/Round 1"}));
    // An assertion, since the next lines index the second result. It names the same list and item
    // as the first, so only the property tells the two rows apart.
    ASSERT_EQ(upward.GetResults().size(), 2u);
    EXPECT_EQ(upward.GetResults()[1].list, &m_Rounds);
    EXPECT_EQ(upward.GetResults()[1].itemIndex, 0);
    EXPECT_EQ(browser->GetReferencedByList()->GetRowCount(), 2);
    // A sheet refers to nothing.
    EXPECT_EQ(browser->GetReferencesList()->GetRowCount(), 0);
}

TEST_F(DependencyBrowsers, TheNoItemEntryAndAnIndexPastTheListGiveNoRow)
{
    CAssetDependencyBrowser* browser = Open();
    browser->SelectItem(IndexOf(&m_Rounds), 1);
    CAssetReferenceVisitor& downward = browser->GetDownwardSearch();
    EXPECT_TRUE(Rows(downward).empty());
    // Round 1 in the same browser does give rows, which shows that the empty result above came
    // from the two references and not from a search that never ran.
    browser->SelectItem(IndexOf(&m_Rounds), 0);
    EXPECT_EQ(Rows(downward), (std::vector<std::string>{"Style Sheets\tBlue\tStyle Sheet\tCommon/Blue",
                                                        "Style Sheets\tBlue\tBackup Style\tCommon/Blue"}));
    // An item outside its list selects nothing and shows nothing.
    browser->SelectItem(IndexOf(&m_Rounds), 7);
    EXPECT_EQ(browser->GetItemList()->GetSelectedId(), -1);
    EXPECT_TRUE(Rows(downward).empty());
    EXPECT_EQ(browser->GetReferencedByList()->GetRowCount(), 0);
}

TEST_F(DependencyBrowsers, OpeningAReferringRowMovesSelectorAndItemAndSearchesAgain)
{
    CAssetDependencyBrowser* browser = Open();
    browser->SelectItem(IndexOf(&m_Sheets), 1);
    CJListBox* referencedBy = browser->GetReferencedByList();
    referencedBy->Select(0, true);
    // The command is handed over directly, as the list would send it for its selected row. Row 0
    // is Round 1, so the browser moves to item 0 of the rounds.
    browser->OnCommand(referencedBy, 0);
    EXPECT_EQ(browser->GetSelectedList(), &m_Rounds);
    EXPECT_EQ(browser->GetListSelector()->GetSelectedId(), IndexOf(&m_Rounds));
    EXPECT_EQ(browser->GetItemList()->GetSelectedId(), 0);
    EXPECT_EQ(browser->GetReferencesList()->GetRowCount(), 2);
    EXPECT_EQ(browser->GetReferencedByList()->GetRowCount(), 0);
    char stored[64] = {};
    // The new list's name is already in the settings while the browser is still open.
    ReadSettingString(m_Tree.SettingsFile().c_str(), "Asset Dependency Browser", "Selected List", stored,
                      sizeof(stored));
    EXPECT_STREQ(stored, "Rounds");
    // And down again, from a "references" row.
    browser->GetReferencesList()->Select(0, true);
    browser->OnCommand(browser->GetReferencesList(), 0);
    EXPECT_EQ(browser->GetSelectedList(), &m_Sheets);
    EXPECT_EQ(browser->GetItemList()->GetSelectedId(), 1);
}

TEST_F(DependencyBrowsers, ResizingWidensBothHeadersThePathColumnTakingTheRest)
{
    CAssetDependencyBrowser* browser = Open();
    // The header is 700 wide: "Path" ends there.
    const std::vector<int32_t> start{120, 120, 90, 370};
    EXPECT_EQ(Widths(browser->GetUpperHeader()), start);
    EXPECT_EQ(Widths(browser->GetLowerHeader()), start);
    const int32_t resultWidth = browser->GetReferencedByList()->GetWidth();
    CRect wider = browser->GetRect();
    wider.right += 100;
    browser->SetRect(wider);
    // The first three columns keep 120 + 120 + 90 = 330, so a header grown from 700 to 800 leaves
    // 470 for "Path".
    EXPECT_EQ(Widths(browser->GetUpperHeader()), (std::vector<int32_t>{120, 120, 90, 370 + 100}));
    EXPECT_EQ(Widths(browser->GetLowerHeader()), (std::vector<int32_t>{120, 120, 90, 370 + 100}));
    EXPECT_EQ(browser->GetReferencedByList()->GetWidth(), resultWidth + 100);
    EXPECT_EQ(browser->GetReferencesList()->GetWidth(), resultWidth + 100);
    // Taller: the "references" list takes the height.
    const int32_t referencesHeight = browser->GetReferencesList()->GetHeight();
    CRect taller = browser->GetRect();
    taller.bottom += 60;
    browser->SetRect(taller);
    EXPECT_EQ(browser->GetReferencesList()->GetHeight(), referencesHeight + 60);
}

TEST_F(DependencyBrowsers, ReopenedBothHeadersHaveTheUpperHeadersSavedWidths)
{
    CAssetDependencyBrowser* browser = Open();
    browser->GetUpperHeader()->SetColumnWidth(0, 150, true);
    browser->GetLowerHeader()->SetColumnWidth(1, 60, true);
    {
        // The scope ends before the next Open, so the first browser is finished with before the
        // second reads the settings.
        CDeferredDestroyScope scope;
        browser->Destroy();
    }
    browser = Open();
    EXPECT_EQ(browser->GetUpperHeader()->GetColumnWidth(0), 150);
    EXPECT_EQ(browser->GetLowerHeader()->GetColumnWidth(0), 150);
    // The 60 set on the lower header is not kept: its second column comes back at 120, the upper
    // header's width.
    EXPECT_EQ(browser->GetLowerHeader()->GetColumnWidth(1), 120);
    EXPECT_EQ(ReadSettingInt(m_Tree.SettingsFile().c_str(), "Asset Dependency Browser", "Type Column Width", 0), 150);
}

TEST_F(DependencyBrowsers, AStaleSelectedListSelectsTheFirstList)
{
    WriteSettingString(m_Tree.SettingsFile().c_str(), "Asset Dependency Browser", "Selected List", "Gone Away");
    CAssetDependencyBrowser* browser = Open();
    EXPECT_EQ(browser->GetListSelector()->GetSelectedId(), 0);
    // Written while the first browser stands, so the second one shows that the setting is read on
    // opening.
    WriteSettingString(m_Tree.SettingsFile().c_str(), "Asset Dependency Browser", "Selected List", "Rounds");
    CAssetDependencyBrowser* second = Open();
    EXPECT_EQ(second->GetSelectedList(), &m_Rounds);
    EXPECT_TRUE(browser->GetEditButton() != nullptr);
}

TEST_F(DependencyBrowsers, ACloseAskedForDuringTheSearchHappensAfterItInTheNextUpdate)
{
    CAssetDependencyBrowser* browser = Open();
    CJWindow* watched[] = {browser, browser->GetReferencedByList(), browser->GetUpperHeader()};
    int32_t fetches = 0;
    m_Rounds.SetFetchHook([&] {
        ++fetches;
        browser->RequestClose();
        // Every window is still whole while the search runs.
        for (CJWindow* window : watched)
            EXPECT_FALSE(window->IsDying());
    });
    browser->FindReferencesTo(&m_Sheets, 1);
    // Without a fetch the hook's own checks would never have run.
    EXPECT_GT(fetches, 0);
    EXPECT_EQ(browser->GetUpwardSearch().GetResults().size(), 2u);
    EXPECT_EQ(m_Tree.Root().GetFrontChild(), browser);
    // The hook refers to this test's local variables, but the list outlives them, so it is cleared
    // here.
    m_Rounds.SetFetchHook({});
    m_Tree.UpdateTree();
    // Only the pointer's value is compared, as the browser may be gone by now.
    EXPECT_NE(m_Tree.Root().GetFrontChild(), browser);
}

// The column titles are texts a translation replaces: translated, the
// browser's headers carry the translation, as their saved widths show.
TEST_F(DependencyBrowsers, TheColumnTitlesAreLocalizableTexts)
{
    LocalizedStringRegistry& texts = GetLocalizedStringRegistry();
    std::vector<std::pair<CString*, std::string>> translated;
    for (const char* title : {"Type", "Property", "Path"})
        for (uint32_t i = 0; i < texts.GetCount(); ++i)
            if (texts[i].pText->Compare(title) == 0)
            {
                // The English text is kept beside its pointer because the registry is shared by
                // the whole process, and later tests need the titles back.
                translated.emplace_back(texts[i].pText, title);
                *texts[i].pText = (std::string("Xl ") + title).c_str();
            }
    ASSERT_EQ(translated.size(), 3u);
    CAssetDependencyBrowser* browser = Open();
    {
        CDeferredDestroyScope scope;
        browser->Destroy();
    }
    for (const auto& [text, english] : translated)
        *text = english.c_str();
    const char* file = m_Tree.SettingsFile().c_str();
    // The setting's key is built from the column's title, so "Xl Type" gives "Xl Type Column
    // Width".
    EXPECT_EQ(ReadSettingInt(file, "Asset Dependency Browser", "Xl Type Column Width", 0), 120);
    EXPECT_EQ(ReadSettingInt(file, "Asset Dependency Browser", "Xl Property Column Width", 0), 90);
    EXPECT_EQ(ReadSettingInt(file, "Asset Dependency Browser", "Xl Path Column Width", 0), 370);
    // The default of 0 comes back, so nothing was saved under the English title.
    EXPECT_EQ(ReadSettingInt(file, "Asset Dependency Browser", "Type Column Width", 0), 0);
}

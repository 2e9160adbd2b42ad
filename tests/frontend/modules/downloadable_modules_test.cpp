/*
 * Checks the defaults of a fresh module list and entry, then sends a two-entry list through text
 * and back. The object rebuilt from the text is compared with the original as a whole and by
 * single fields, while TopLevelKeys checks the outer block's layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/frontend/modules/downloadable_modules.h"
#include "tests/support/files/object_forms.h"

namespace {

// The keys of the object's own block, in file order.
std::vector<std::string> TopLevelKeys(const std::string& text)
{
    std::vector<std::string> keys;
    size_t at = 0;
    while ((at = text.find("\r\n\t", at)) != std::string::npos)
    {
        // Steps over CR, LF and one tab: "\r\n\tVersion Info=" lands on "V" and is kept, while a
        // line of a nested block lands on its second tab and is skipped, as are braces one tab
        // deep.
        at += 3;
        if (text[at] == '\t' || text[at] == '{' || text[at] == '}')
            continue;
        keys.push_back(text.substr(at, text.find('=', at) - at));
    }
    return keys;
}

TEST(DownloadableModulesTest, ANewListIsDatedAndEmptyAndANewEntryNamesTheGame)
{
    CDownloadableModuleList list;
    EXPECT_STREQ(list.m_pLastUpdatedDate, "Sep 26, 2001");
    EXPECT_EQ(list.m_Info.m_Count, 0u);
    CModuleVersionInfo entry;
    EXPECT_STREQ(entry.m_pModuleName, "game");
    EXPECT_STREQ(entry.m_pDownloadUrl, "");
    EXPECT_STREQ(entry.m_ModuleInfo.m_ModuleDisplayName.GetText(), "The Game");
}

// The list is made by its class name from its text and keeps its entries,
// each with the module's own block nested inside.
TEST(DownloadableModulesTest, AListWithEntriesReadsBackFromItsText)
{
    CDownloadableModuleList list;
    static_cast<const ObjectArrayProperty*>(CDownloadableModuleList::SGetClassInfo()->FindProperty("Version Info"))
        ->SetCount(&list, 2);
    // Taken only after SetCount, which makes the entries; entry 0 keeps its defaults, so a mix-up
    // between the two would show.
    CModuleVersionInfo& second = list.m_Info.m_pItems[1];
    second.m_ModuleInfo.m_BuildNumber = 7;
    second.m_ModuleInfo.m_ModuleDisplayName = "Ice Caves";
    const std::string text = ObjectText(&list);
    EXPECT_EQ(TopLevelKeys(text), (std::vector<std::string>{"Last Updated Date", "Version Info"})) << text;
    EXPECT_NE(text.find("Ice Caves"), std::string::npos) << text;

    std::unique_ptr<CObject> back = ObjectFromText(text);
    ASSERT_NE(back, nullptr);
    // Must stop the test on a mismatch, since the static_cast below is unchecked.
    ASSERT_EQ(back->GetClassInfo(), CDownloadableModuleList::SGetClassInfo());
    EXPECT_TRUE(back->AllPropertiesEqual(list));
    const auto& reread = static_cast<CDownloadableModuleList&>(*back);
    ASSERT_EQ(reread.m_Info.m_Count, 2u);
    EXPECT_EQ(reread.m_Info.m_pItems[1].m_ModuleInfo.m_BuildNumber, 7u);
    EXPECT_STREQ(reread.m_Info.m_pItems[0].m_pModuleName, "game");
}

} // namespace

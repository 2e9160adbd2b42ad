#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/localization/version_text.h"
#include "game/frontend/modules/downloadable_modules.h"
#include "game/frontend/modules/module_info.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/object_forms.h"

namespace {

class ModuleInfoTest : public ArchiveTestFolder
{
};

TEST_F(ModuleInfoTest, ANewEntryHoldsTheDefaults)
{
    CModuleInfo info;
    EXPECT_STREQ(info.m_ModuleDisplayName.GetText(), "The Game");
    EXPECT_EQ(info.m_BuildNumber, 1u);
    EXPECT_STREQ(info.m_DisplayVersionNumber.GetText(), "1.0");
}

// Nothing reads the library but the stamp: without the entry start-up
// goes on.
TEST_F(ModuleInfoTest, WithoutTheGameEntryNothingIsStampedAndStartUpGoesOn)
{
    EXPECT_FALSE(InitModuleInfo());
}

// The stamp changes the loaded entry only: the file keeps its bytes and
// its modification time.
TEST_F(ModuleInfoTest, TheGameEntryCarriesThisBuildAfterTheStampAndItsFileIsUntouched)
{
    CModuleInfo stored;
    stored.m_BuildNumber = 5;
    const std::string name = "Data/Resources/TheGame.modinfo";
    m_Folder.WriteFile(name, ObjectText(&stored));
    const std::string bytes = FileBytes(name);
    const auto modified = std::filesystem::last_write_time(Absolute(name));

    ASSERT_TRUE(InitModuleInfo());
    CResourceLibrary<CModuleInfo>& library = GetModuleInfoLibrary();
    CModuleInfo* game = library.GetItemObject(static_cast<uint32_t>(library.Find("TheGame", -1)));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_BuildNumber, 19u);
    EXPECT_EQ(static_cast<int32_t>(game->m_BuildNumber), GetBuildNumber());
    CString version;
    GetVersionText(version);
    EXPECT_STREQ(game->m_DisplayVersionNumber.GetText(), version.GetText());
    EXPECT_STREQ(version.GetText(), "1.0 Build 19");
    EXPECT_EQ(FileBytes(name), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(Absolute(name)), modified);
}

// The keys of each module class's text, in the order they are written,
// below the plain object; every class is declared at version 0.0.
TEST(ModuleClassesTest, EachClassKeepsItsKeysInOrder)
{
    const struct
    {
        const CClassInfo* classInfo;
        const char* name;
        std::vector<std::string> keys;
    } cases[] = {
        {CModuleInfo::SGetClassInfo(), "CModuleInfo", {"Module Display Name", "Build Number", "Display Version Number"}},
        {CModuleVersionInfo::SGetClassInfo(), "CModuleVersionInfo", {"Module Name", "Download URL", "Module Info"}},
        {CDownloadableModuleList::SGetClassInfo(), "CDownloadableModuleList", {"Last Updated Date", "Version Info"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.classInfo->GetClassName(), c.name);
        EXPECT_EQ(c.classInfo->GetParent(), CObject::SGetClassInfo());
        std::vector<std::string> keys;
        for (uint32_t i = c.classInfo->GetInheritedCount(); i < c.classInfo->GetPropertyCount(); i++)
            keys.push_back(c.classInfo->GetProperty(i)->GetName());
        EXPECT_EQ(keys, c.keys);
        // The layout version adds to the declared one 7 per own key and 3
        // times the parent's: what remains is the declared 0.0.
        const float declared = c.classInfo->GetVersion() - 7.0f * static_cast<float>(keys.size()) -
                               3.0f * CObject::SGetClassInfo()->GetVersion();
        EXPECT_EQ(declared, 0.0f);
    }
}

// A module file that names only its build number shows the default name,
// and the stamp still puts this build in.
TEST_F(ModuleInfoTest, AnEntryWithOnlyItsBuildNumberShowsTheDefaultName)
{
    m_Folder.WriteFile("Data/Resources/TheGame.modinfo", "CModuleInfo\r\n{\r\n\tBuild Number=5\r\n}\r\n");
    ASSERT_TRUE(InitModuleInfo());
    CResourceLibrary<CModuleInfo>& library = GetModuleInfoLibrary();
    CModuleInfo* game = library.GetItemObject(static_cast<uint32_t>(library.Find("TheGame", -1)));
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->m_ModuleDisplayName.GetText(), "The Game");
    EXPECT_EQ(game->m_BuildNumber, 19u);
    EXPECT_STREQ(game->m_DisplayVersionNumber.GetText(), "1.0 Build 19");
}

} // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/localization/version_text.h"
#include "game/frontend/modules/module_info.h"
#include "tests/support/archive_test_folder.h"
#include "tests/support/object_forms.h"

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

} // namespace

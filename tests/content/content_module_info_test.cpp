/*
 * Checks one module library entry against the running build: the library is initialised, the entry
 * is looked up by name, and its fields are compared with the engine's build number and version
 * text.
 */
#include <gtest/gtest.h>

#include "engine/core/localization/version_text.h"
#include "game/frontend/modules/module_info.h"
#include "tests/content/generated_content_fixture.h"

namespace {

using ContentModuleInfo = GeneratedContentTest;

// The shipped module entry names the game and, once stamped at start-up,
// carries this build.
TEST_F(ContentModuleInfo, TheGameEntryNamesTheGameAndTakesTheStamp)
{
    ASSERT_TRUE(InitModuleInfo());
    CResourceLibrary<CModuleInfo>& library = GetModuleInfoLibrary();
    const int32_t index = library.Find("TheGame", -1);
    // Stops the test on a failed lookup, since -1 cast to uint32_t would become index 4294967295.
    ASSERT_GE(index, 0);
    const CModuleInfo* game = library.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->m_ModuleDisplayName.GetText(), "Vantrell Pellucine");
    // The expected build and version come from the engine, so a new build needs no edit here.
    EXPECT_EQ(static_cast<int32_t>(game->m_BuildNumber), GetBuildNumber());
    CString version;
    GetVersionText(version);
    EXPECT_STREQ(game->m_DisplayVersionNumber.GetText(), version.GetText());
}

} // namespace

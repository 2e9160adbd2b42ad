#include <gtest/gtest.h>

#include <string>

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/ui/skins/skin_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/tutorial/tutorial_display_options.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/tutorial.h"
#include "tests/content/generated_content_fixture.h"
#include "tests/support/files/name_bytes.h"

namespace {

// The generated tutorial: the pages the game asks for by name and through
// the starter rounds' styles, the options they are shown with, and the
// ships a player may pick.
class TutorialContentTest : public GeneratedContentTest
{
protected:
    void SetUp() override
    {
        GeneratedContentTest::SetUp();
        InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
        InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
        InitBrickStyleSheetLibrary();
        InitCatalogueLibrary(GetPowerUpLibrary(), LIBRARY_POWER_UP);
    }

    static std::string PageName(int32_t index)
    {
        return index > 0 ? BytesOf(GetTutorialLibrary().GetName(static_cast<uint32_t>(index))) : "";
    }

    static CBrickStyleSheet* Style(const char* name)
    {
        const int32_t index = GetBrickStyleSheetLibrary().Find(name, -1);
        return index > 0 ? GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(index)) : nullptr;
    }
};

TEST_F(TutorialContentTest, EveryPageHasItsOwnPictureAndText)
{
    for (const char* name : {"Starfish", "Suggest Harder Setting", "Suggest Easier Setting", "Blue Destroyed",
                             "Steel Hit", "Three Hits Hit", "Teleporter Hit", "Power-Up Destroyed", "Rings", "Launch"})
    {
        SCOPED_TRACE(name);
        const int32_t index = GetTutorialLibrary().Find(name, -1);
        ASSERT_GT(index, 0);
        const CTutorial* page = GetTutorialLibrary().GetItemObject(static_cast<uint32_t>(index));
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->m_Art, 0);
        EXPECT_EQ(std::string(BytesOf(GetSequenceList().GetName(static_cast<uint32_t>(page->m_Art)))),
                  std::string("Tutorial/") + name);
        EXPECT_GT(std::string(page->m_Text.m_Source.GetText()).size(), 20u);
    }
}

TEST_F(TutorialContentTest, TheStartersStylesAndPowerUpsNameTheirPages)
{
    ASSERT_NE(Style("Common/Blue"), nullptr);
    EXPECT_EQ(PageName(Style("Common/Blue")->m_DestroyedTutorial), "Blue Destroyed");
    for (const char* style : {"Common/Steel", "Common/Three Hits", "Common/Teleporter Entrance"})
    {
        SCOPED_TRACE(style);
        ASSERT_NE(Style(style), nullptr);
        EXPECT_NE(PageName(Style(style)->m_HitTutorial), "");
    }
    for (const char* style : {"Common/Power-Up", "Common/Coin"})
    {
        SCOPED_TRACE(style);
        ASSERT_NE(Style(style), nullptr);
        EXPECT_NE(PageName(Style(style)->m_HitTutorial) + PageName(Style(style)->m_DestroyedTutorial), "");
    }
    uint32_t powerUpsWithAPage = 0;
    for (uint32_t i = 1; i < GetPowerUpLibrary().GetCount(); i++)
        if (const CPowerUpBase* kind = GetPowerUpLibrary().GetItemObject(i); kind != nullptr && kind->m_Tutorial > 0)
            powerUpsWithAPage++;
    EXPECT_GE(powerUpsWithAPage, 2u);
}

TEST_F(TutorialContentTest, TheDisplayOptionsUseTheSkinAndTheirOwnSounds)
{
    const CTutorialDisplayOptions& options = GetTutorialDisplayOptions();
    EXPECT_EQ(std::string(BytesOf(GetSkinLibrary().GetName(static_cast<uint32_t>(options.m_SkinTheme)))), "Vantrell");
    EXPECT_EQ(std::string(BytesOf(GetSoundList().GetName(static_cast<uint32_t>(options.m_OpenSound)))),
              "Tutorial Open.wav");
    EXPECT_EQ(std::string(BytesOf(GetSoundList().GetName(static_cast<uint32_t>(options.m_CloseSound)))),
              "Tutorial Close.wav");
}

TEST_F(TutorialContentTest, TwoShipsAreSelectable)
{
    for (const char* ship : {"Heron", "Kestrel"})
        EXPECT_GT(GetSequenceList().Find((std::string("Player Ships/Selectable Player Ships/") + ship).c_str(), -1), 0)
            << ship;
}

} // namespace

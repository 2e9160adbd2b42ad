/*
 * Checks how a player's record of tutorial pages already seen is saved and read back. The pages
 * live in a library and the history refers to them by index, but the saved text carries page
 * names, so reading has to look each name up again. The history is not a member of the player: it
 * hangs on it as a dynamic value, reached through one shared property. Each test builds such a
 * player, turns it into text and reads a second player from that text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/player_stats.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/object_forms.h"

namespace {

class TutorialHistoryTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the folder. The page files must then exist
        // before the library is set up, as its entries come from them.
        ArchiveTestFolder::SetUp();
        for (const char* page : {"Editor", "Starfish"})
            m_Folder.WriteFile(std::string("Data/Resources/") + page + ".Tutorial.txt", "CTutorial\r\n{\r\n}\r\n");
        InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
    }

    static CTutorialHistory* HistoryOf(const CObject& player)
    {
        // A player without a history gives null here, so the tests can assert on it instead of
        // reading a value that is not there.
        if (!player.HasDynamicValue(&GetTutorialHistoryProperty()))
            return nullptr;
        // The value's storage holds a pointer to the history, hence the pointer to a pointer.
        return *static_cast<CTutorialHistory**>(player.GetDynamicValue(&GetTutorialHistoryProperty()));
    }

    // A player who has seen the named page.
    static std::unique_ptr<CPlayerStats> PlayerWhoSaw(const char* page)
    {
        auto player = std::make_unique<CPlayerStats>();
        player->m_Name = "Ines";
        auto* history = new CTutorialHistory;
        // The array is sized through its property, and that has to happen before element 0 is
        // written on the next line.
        static_cast<const ArrayProperty*>(CTutorialHistory::SGetClassInfo()->FindProperty("Have Been Displayed"))
            ->SetCount(history, 1);
        history->m_TutorialIndexesHaveBeenDisplayed[0] = GetTutorialLibrary().Find(page, -1);
        *static_cast<CObject**>(player->GetOrCreateDynamicValue(&GetTutorialHistoryProperty())) = history;
        return player;
    }
};

// The history rides in the player's "Dynamic Properties" block and names
// its pages.
TEST_F(TutorialHistoryTest, APlayersHistoryRoundTripsByPageName)
{
    const int32_t starfish = GetTutorialLibrary().Find("Starfish", -1);
    // Index 0 is what a vanished page turns into, so only a later page can show that the name was
    // really found.
    ASSERT_GE(starfish, 1);
    std::unique_ptr<CPlayerStats> player = PlayerWhoSaw("Starfish");
    const std::string text = ObjectText(player.get());
    const size_t block = text.find("Dynamic Properties");
    ASSERT_NE(block, std::string::npos) << text;
    EXPECT_LT(block, text.find("Tutorial History=CTutorialHistory")) << text;
    EXPECT_NE(text.find("Has Been Displayed=Starfish"), std::string::npos) << text;

    std::unique_ptr<CObject> back = ObjectFromText(text);
    ASSERT_NE(back, nullptr);
    CTutorialHistory* history = HistoryOf(*back);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->m_Count, 1u);
    EXPECT_EQ(history->m_TutorialIndexesHaveBeenDisplayed[0], starfish);
}

// A page that left the library is the first page, and the records still read.
TEST_F(TutorialHistoryTest, AVanishedPageReadsAsTheFirstPage)
{
    std::string text = ObjectText(PlayerWhoSaw("Starfish").get());
    // The nine characters replaced are the equals sign and the eight letters of the name. The new
    // name matches no page in the library.
    text.replace(text.find("=Starfish"), 9, "=Sea Urchin");
    std::unique_ptr<CObject> back = ObjectFromText(text);
    ASSERT_NE(back, nullptr);
    CTutorialHistory* history = HistoryOf(*back);
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->m_Count, 1u);
    // The entry is kept and points at page 0; it is not dropped, and the count stays 1.
    EXPECT_EQ(history->m_TutorialIndexesHaveBeenDisplayed[0], 0);
}

} // namespace

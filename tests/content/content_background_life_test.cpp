#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/engine_view.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/paths.h"
#include "engine/object/libraries/library_catalogue.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/sessions/generated_content.h"

namespace {

// The playfield over the generated starter content.
class ContentBackgroundLife : public PlayfieldTest
{
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        // Copied, not generated here: the generator plays a round of its
        // own, which would take the place of this fixture's playfield.
        CopyFolderKeepingTimes(GeneratedContentFolder() + "Data", m_Folder.Path() + "Data", "");
        SetDataFolder("Data");
        // The lists the generator arms as it writes, armed over the copy.
        for (int phase = CONTENT_FILES; phase <= CONTENT_ROUNDS; phase++)
            PrepareEngineForPhase(static_cast<EContentPhase>(phase));
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
    }

    void TearDown() override
    {
        PlayfieldTest::TearDown();
        // What the set-up armed over the copy goes with it.
        GetListRegistry().DisarmAll();
    }

    // The class names of the first behaviours in the list.
    static void CollectKinds(const CSpriteList* list, std::set<std::string>& kinds)
    {
        for (CSprite* sprite = list->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        {
            if (sprite->GetAI() != nullptr)
                kinds.insert(sprite->GetAI()->GetClassInfo()->GetClassName());
        }
    }
};

TEST_F(ContentBackgroundLife, TheReefBackgroundPutsEveryKindOfBackgroundLifeInPlay)
{
    const int32_t index = GetBackgroundLibrary().Find("Ocean/Reef Life", -1);
    ASSERT_NE(index, -1);
    CBrickLayout::ApplyBackgroundTheme(index, false);
    ASSERT_NE(m_pPlayfield->m_pBackgroundDefinition, nullptr);
    std::set<std::string> kinds;
    CollectKinds(m_pPlayfield->m_pBackgroundSprites, kinds);
    CollectKinds(m_pPlayfield->m_pFrontEffects, kinds);
    const std::set<std::string> expected = {"CFishAI",           "CPlanktonAI",     "CRandomDebrisAI",
                                            "CAnimateAtInterval", "CSeaWeedAI",      "CSmokeGeneratorAI",
                                            "CFlockingSimulationAI"};
    EXPECT_EQ(kinds, expected);
    Step(120);
    EXPECT_EQ(m_pPlayfield->m_pBackgroundSprites->Count(), 22);
}

} // namespace

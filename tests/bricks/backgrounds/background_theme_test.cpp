/*
 * Applies a background to the playfield and checks the sprites its generators create, then records
 * that change and replays it. The fixture puts one definition with known generator counts into the
 * shared library, and the tests apply it by its index. The sprites land in the playfield's own
 * lists, so the tests read the result from there. The recording test goes through the shared demo
 * recorder and a saved file, and rearranges the library in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "game/bricks/backgrounds/background_layer_table.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/playfield/ambient/fish_ai.h"
#include "game/playfield/ambient/plankton_ai.h"
#include "tests/support/playfield/playfield_fixtures.h"

namespace {

// The playfield with one background in the library: twelve fish behind the
// playfield, three plankton in front of it, and a generator without a
// prototype.
class BackgroundTheme : public PlayfieldTest
{
protected:
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        // The library has to be initialised before the definition is added, and the index is known
        // only from the add.
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
        CBackgroundDefinition* definition = new CBackgroundDefinition;
        AddGenerator(*definition, 12, BACKGROUND_LAYER_BACKGROUND_SPRITES, new CFishAI);
        AddGenerator(*definition, 3, BACKGROUND_LAYER_FOREGROUND_SPRITES, new CPlanktonAI);
        AddGenerator(*definition, 7, BACKGROUND_LAYER_FOREGROUND_SPRITES, nullptr);
        m_Index = GetBackgroundLibrary().AddItemWithObject(definition, "Reef/Life");
        // A second pointer for comparisons; the definition is released with the library's items in
        // TearDown.
        m_pDefinition = definition;
    }

    void TearDown() override
    {
        // The library is shared between tests, so it is emptied here, while the playfield still
        // exists.
        GetBackgroundLibrary().DeleteAllItems();
        PlayfieldTest::TearDown();
    }

    // Appends a generator by growing the array through its property, then filling the new last
    // element. The type may be null.
    static void AddGenerator(CBackgroundDefinition& definition, uint32_t count, int32_t layer,
                             CSpriteAIBackground* type)
    {
        const ObjectArrayProperty* generators = static_cast<const ObjectArrayProperty*>(
            CBackgroundDefinition::SGetClassInfo()->FindProperty("Sprite Generators"));
        generators->SetCount(&definition, definition.m_SpriteGenerators.m_Count + 1);
        CBackgroundSpriteGenerator& generator =
            definition.m_SpriteGenerators.m_pItems[definition.m_SpriteGenerators.m_Count - 1];
        generator.m_Count = count;
        generator.m_Layer = layer;
        generator.m_pType = type;
    }

    // Sprites of the list whose first behaviour is of the class and that are
    // never recorded.
    static int32_t Count(const CSpriteList* list, const CClassInfo* behaviourClass)
    {
        int32_t count = 0;
        for (CSprite* sprite = list->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        {
            // Both conditions must hold, so a fish that could be recorded is left out and makes
            // the count fall short.
            if (sprite->FindAI(behaviourClass) != nullptr && (sprite->m_Flags & SPRITE_NOT_RECORDED) != 0)
                count++;
        }
        return count;
    }

    int32_t m_Index = -1;
    CBackgroundDefinition* m_pDefinition = nullptr;
};

TEST_F(BackgroundTheme, GeneratorsFillTheirLayersOnlyAtFullBackgroundDetail)
{
    struct Case
    {
        int32_t detail;
        bool editor;
        int32_t fish;
        int32_t plankton;
    };
    // Only detail 2 outside the editor makes sprites: 12 fish and 3 plankton. The seven of the
    // generator without a prototype must not appear, or the front list would hold 10.
    for (const Case& c : {Case{0, false, 0, 0}, Case{1, false, 0, 0}, Case{2, false, 12, 3}, Case{2, true, 0, 0}})
    {
        // The cases share one playfield, so sprites of the case before would spoil the counts.
        m_pPlayfield->ClearAllLists();
        ScopedPlayfieldHooks::s_DetailLevel = c.detail;
        CBrickLayout::ApplyBackgroundTheme(m_Index, c.editor);
        // The definition is set in all four cases, even where no sprites are made.
        EXPECT_EQ(m_pPlayfield->m_pBackgroundDefinition, m_pDefinition);
        EXPECT_EQ(Count(m_pPlayfield->m_pBackgroundSprites, CFishAI::SGetClassInfo()), c.fish) << c.detail;
        // Comparing with the length of the whole list shows that it holds nothing but the counted
        // sprites.
        EXPECT_EQ(m_pPlayfield->m_pBackgroundSprites->Count(), c.fish) << c.detail;
        EXPECT_EQ(Count(m_pPlayfield->m_pFrontEffects, CPlanktonAI::SGetClassInfo()), c.plankton) << c.detail;
        EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), c.plankton) << c.detail;
    }
}

TEST_F(BackgroundTheme, EverySpriteHasItsOwnCopyOfThePrototype)
{
    // The detail level is left as the fixture has it; if it gave no sprites, the assertion on the
    // first one would stop the test.
    CBrickLayout::ApplyBackgroundTheme(m_Index, false);
    const CSpriteAI* prototype = m_pDefinition->m_SpriteGenerators.m_pItems[0].m_pType;
    const CSprite* first = m_pPlayfield->m_pBackgroundSprites->GetHead();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetNext(), nullptr);
    const CSpriteAI* a = first->FindAI(CFishAI::SGetClassInfo());
    const CSpriteAI* b = first->GetNext()->FindAI(CFishAI::SGetClassInfo());
    // A behaviour shared with the prototype or with another sprite would share its state as well.
    EXPECT_NE(a, prototype);
    EXPECT_NE(a, b);
}

// The background travels by name: a replay finds it whatever index it has
// there, and the record starts the replayed round afresh.
TEST_F(BackgroundTheme, ARecordedThemeReplaysByNameIntoEmptiedLists)
{
    CBackgroundDefinition* beta = new CBackgroundDefinition;
    const int32_t betaIndex = GetBackgroundLibrary().AddItemWithObject(beta, "Theme/Beta");
    // No generator sprites are made at this level, which leaves the change of background itself to
    // be recorded.
    ScopedPlayfieldHooks::s_DetailLevel = 0;
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StartRecording();
    const CMessageStream& stream = recorder.GetStream();
    // Recording may already have written something, so the search starts where the theme's own
    // bytes begin.
    const uint32_t start = stream.GetLength();
    CBrickLayout::ApplyBackgroundTheme(betaIndex, false);
    const uint32_t firstEnd = stream.GetLength();
    // Applying the same background again shows that its name is spelled out the first time only.
    CBrickLayout::ApplyBackgroundTheme(betaIndex, false);
    // Copied before the frame ends, so that the measured offsets still fit the bytes.
    const std::string bytes(reinterpret_cast<const char*>(stream.GetBuffer()), stream.GetLength());
    recorder.EndFrame();
    recorder.StopRecording();
    EXPECT_NE(bytes.substr(start, firstEnd - start).find("Theme/Beta"), std::string::npos);
    EXPECT_EQ(bytes.substr(firstEnd).find("Theme/Beta"), std::string::npos);
    const std::string path = m_Folder.Path() + "Theme.Demo";
    ASSERT_TRUE(recorder.Save(path.c_str(), 0));

    // The replaying program holds one more background before it.
    GetBackgroundLibrary().RemoveAt(static_cast<uint32_t>(betaIndex));
    // Alpha takes the index Beta had while recording, so a replay that went by index would set the
    // wrong background.
    GetBackgroundLibrary().AddItemWithObject(new CBackgroundDefinition, "Theme/Alpha");
    beta = new CBackgroundDefinition;
    ASSERT_EQ(GetBackgroundLibrary().AddItemWithObject(beta, "Theme/Beta"), betaIndex + 1);
    // Starts the replay from a different background, so that the final check proves a change.
    m_pPlayfield->SetBackground(m_pDefinition);
    // One sprite in each of the nine lists; the replay has to remove them all, although Beta has
    // no generators.
    for (int32_t code = 0; code < 9; code++)
        m_pPlayfield->GetListByCode(code)->Append(new CSprite);
    recorder.PlayFile(recorder.GetTargetFrame(), path.c_str(), 0);
    while (recorder.IsPlaying())
        recorder.PlayFrame();
    EXPECT_EQ(m_pPlayfield->m_pBackgroundDefinition, beta);
    for (int32_t code = 0; code < 9; code++)
        EXPECT_EQ(m_pPlayfield->GetListByCode(code)->Count(), 0) << code;
}

} // namespace

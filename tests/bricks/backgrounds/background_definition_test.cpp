/*
 * Checks a background definition from four sides: its defaults, its text form, the preview its
 * sprite generators draw, and the theme and own name it gets from its place in the library. The
 * first tests build definitions in memory, filling generators through the reflected array
 * property. The theme tests instead write files to a test folder and let the shared background
 * library load them, so they must empty that library afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "game/bricks/backgrounds/background_layer_table.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/playfield/ambient/fish_ai.h"
#include "game/playfield/sprites/sprite_ai_background.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/object_forms.h"

namespace {

// A prototype that notes every overlay it is asked to draw.
class CNotingBackgroundAI : public CSpriteAIBackground
{
    VP_DECLARE_CLASS(CNotingBackgroundAI)
public:
    CNotingBackgroundAI() { ConstructProperties(SGetClassInfo()); }
    ~CNotingBackgroundAI() override { DestroyProperties(SGetClassInfo()); }

    void Update(CSprite*, int32_t) override {}
    // Records the call instead of drawing, so a test can read the order of calls and pass a null
    // frame.
    void AfterDrawOverlay(CSprite* sprite, CFrameInterface*) override { s_Drawn.push_back({m_Tag, sprite}); }

    struct Drawn
    {
        int32_t tag;
        CSprite* sprite;
    };
    // Shared by all instances and kept between tests, so a test has to clear it before it draws.
    static std::vector<Drawn> s_Drawn;
    // Tells prototypes of the same class apart in the record.
    int32_t m_Tag = 0;
};

VP_IMPLEMENT_CLASS(CNotingBackgroundAI, CSpriteAIBackground, 0.0f)

std::vector<CNotingBackgroundAI::Drawn> CNotingBackgroundAI::s_Drawn;

// No property is registered, so m_Tag stays a plain member that the property system does not see.
void CNotingBackgroundAI::RegisterProperties(CClassInfo*)
{
}

// Grows the array by one through its property and fills the new last element. The type may be
// null, which makes a generator without a prototype. Callers pass a freshly made prototype and do
// not delete it themselves.
CBackgroundSpriteGenerator& AppendGenerator(CBackgroundDefinition& definition, uint32_t count, int32_t layer,
                                            CSpriteAIBackground* type)
{
    // The cast is unchecked: it relies on the property of this name being an object array.
    const ObjectArrayProperty* generators = static_cast<const ObjectArrayProperty*>(
        CBackgroundDefinition::SGetClassInfo()->FindProperty("Sprite Generators"));
    generators->SetCount(&definition, generators->GetCount(&definition) + 1);
    CBackgroundSpriteGenerator& generator =
        definition.m_SpriteGenerators.m_pItems[definition.m_SpriteGenerators.m_Count - 1];
    generator.m_Count = count;
    generator.m_Layer = layer;
    generator.m_pType = type;
    return generator;
}

} // namespace

TEST(BackgroundDefinition, DefaultsFrameThePlayfieldAndGenerateNothing)
{
    CBackgroundDefinition definition;
    EXPECT_FALSE(definition.m_DrawShadows);
    EXPECT_EQ(definition.m_ShadowOffset.x, 10);
    EXPECT_EQ(definition.m_ShadowOffset.y, 10);
    EXPECT_TRUE(definition.m_ShowScoreboard);
    EXPECT_EQ(definition.m_ForegroundImage, 0);
    EXPECT_EQ(definition.m_MidgroundImage, 0);
    EXPECT_EQ(definition.m_BackgroundImage, 0);
    EXPECT_EQ(definition.m_SpriteGenerators.m_Count, 0u);
    EXPECT_EQ(definition.GetEveryLevelBrickCount(), 0u);
    // The -1 is the answer for an unknown name, so a renamed layer fails here rather than passing
    // as some other layer.
    EXPECT_EQ(GetBackgroundLayerTable().Find("Background Sprites", -1), BACKGROUND_LAYER_BACKGROUND_SPRITES);
}

TEST(BackgroundDefinition, GeneratorsAndEveryLevelBricksSurviveTheTextForm)
{
    CBackgroundDefinition definition;
    definition.m_DrawShadows = true;
    definition.m_ShadowOffset = CPoint{4, -3};
    AppendGenerator(definition, 12, BACKGROUND_LAYER_BACKGROUND_SPRITES, new CFishAI);
    // A generator without a prototype has to survive the round trip too; the comparison of all
    // properties below covers it.
    AppendGenerator(definition, 3, BACKGROUND_LAYER_FOREGROUND_SPRITES, nullptr);
    // The brick list is filled through its property text: reading "2" gives two entries, confirmed
    // before the round trip starts.
    definition.ReadPropertyText(CBackgroundDefinition::SGetClassInfo()->FindProperty("Every Level Brick"),
                                "2", nullptr);
    ASSERT_EQ(definition.GetEveryLevelBrickCount(), 2u);

    const std::string text = ObjectText(&definition);
    std::unique_ptr<CObject> loaded = ObjectFromText(text);
    ASSERT_NE(loaded, nullptr) << text;
    CBackgroundDefinition* copy = static_cast<CBackgroundDefinition*>(loaded.get());
    // Equality shows that loading restored the values, and writing the copy again shows that the
    // text itself is stable.
    EXPECT_TRUE(copy->AllPropertiesEqual(definition)) << text;
    EXPECT_EQ(ObjectText(copy), text);
    ASSERT_EQ(copy->m_SpriteGenerators.m_Count, 2u);
    const CBackgroundSpriteGenerator& fish = copy->m_SpriteGenerators.m_pItems[0];
    EXPECT_EQ(fish.m_Count, 12u);
    EXPECT_EQ(fish.m_Layer, BACKGROUND_LAYER_BACKGROUND_SPRITES);
    ASSERT_NE(fish.m_pType, nullptr);
    // The member is a pointer to the base class, so the text has to carry the concrete class for a
    // CFishAI to come back.
    EXPECT_EQ(fish.m_pType->GetClassInfo(), CFishAI::SGetClassInfo());
    // The layer is written by its name in the layer table, not as a number.
    EXPECT_NE(text.find("Layer=Background Sprites"), std::string::npos) << text;
}

TEST(BackgroundDefinition, GeneratorsDrawTheirPreviewByLayerInOrder)
{
    CBackgroundDefinition definition;
    const int32_t layers[] = {BACKGROUND_LAYER_BACKGROUND_SPRITES, BACKGROUND_LAYER_FOREGROUND_SPRITES,
                              BACKGROUND_LAYER_BACKGROUND_SPRITES};
    for (int32_t i = 0; i < 3; i++)
    {
        CNotingBackgroundAI* prototype = new CNotingBackgroundAI;
        // Tags follow the order of appending: 0 and 2 lie in the background layer, 1 in the
        // foreground layer.
        prototype->m_Tag = i;
        AppendGenerator(definition, 1, layers[i], prototype);
    }
    // This one lies in the drawn layer but has no prototype, so it must be passed over without a
    // call.
    AppendGenerator(definition, 5, BACKGROUND_LAYER_BACKGROUND_SPRITES, nullptr);
    CNotingBackgroundAI::s_Drawn.clear();
    definition.DrawGeneratorsOfLayer(nullptr, BACKGROUND_LAYER_BACKGROUND_SPRITES);
    // Of four generators, tag 1 is in another layer and the last has no prototype, which leaves
    // tags 0 and 2 in that order.
    ASSERT_EQ(CNotingBackgroundAI::s_Drawn.size(), 2u);
    EXPECT_EQ(CNotingBackgroundAI::s_Drawn[0].tag, 0);
    EXPECT_EQ(CNotingBackgroundAI::s_Drawn[1].tag, 2);
    // A preview belongs to no sprite, so an overlay must cope with a null one.
    EXPECT_EQ(CNotingBackgroundAI::s_Drawn[0].sprite, nullptr);
}

// Definitions read from a data folder take their theme from the folder they
// lie in.
class BackgroundThemes : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        // The base comes first because it prepares the folder the files are written to. The files
        // must exist before the library is initialised, since that is when it finds them.
        ArchiveTestFolder::SetUp();
        for (const char* name : {"Space/Space 1", "A/B/C", "Cosmos/Nebula", "tech/Grid", "Water/Reef", "Plain"})
            m_Folder.WriteFile(std::string("Data/Resources/") + name + ".Background", "CBackgroundDefinition\r\n{\r\n}\r\n");
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
    }

    void TearDown() override
    {
        // The library outlives the test, so its items would otherwise still be there for the next
        // one.
        GetBackgroundLibrary().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }
};

// The innermost folder gives the theme and the file name gives the own name: "A/B/C" yields theme
// "B" and own name "C". Some folder names are replaced, as "Cosmos" becomes "Red", while an
// unlisted one such as "B" is kept. An item in no folder has an empty theme.
TEST_F(BackgroundThemes, TheFolderNamesTheThemeAndOldThemesAreRenamed)
{
    struct Case
    {
        const char* item;
        const char* theme;
        const char* own;
    };
    const Case cases[] = {
        {"Space/Space 1", "Chrome Blue", "Space 1"}, {"A/B/C", "B", "C"},         {"Cosmos/Nebula", "Red", "Nebula"},
        {"tech/Grid", "Purple Bricks", "Grid"},      {"Water/Reef", "Yellow", "Reef"}, {"Plain", "", "Plain"},
    };
    CResourceLibrary<CBackgroundDefinition>& library = GetBackgroundLibrary();
    for (const Case& c : cases)
    {
        // Items are found by their path below the resource folder, without the file extension.
        const int32_t index = library.Find(c.item, -1);
        ASSERT_NE(index, -1) << c.item;
        CBackgroundDefinition* definition = library.GetItemObject(static_cast<uint32_t>(index));
        ASSERT_NE(definition, nullptr) << c.item;
        EXPECT_STREQ(definition->m_ThemeName.GetText(), c.theme) << c.item;
        EXPECT_STREQ(definition->m_OwnName.GetText(), c.own) << c.item;
    }
}

TEST(BackgroundDefinition, ADefinitionOutsideTheLibraryHasNoTheme)
{
    // The same text as in the folder files, but with no library item there is no path to take
    // either name from.
    std::unique_ptr<CObject> loaded = ObjectFromText("CBackgroundDefinition\r\n{\r\n}\r\n");
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(static_cast<CBackgroundDefinition*>(loaded.get())->m_ThemeName.IsEmpty());
    EXPECT_TRUE(static_cast<CBackgroundDefinition*>(loaded.get())->m_OwnName.IsEmpty());
}

/*
 * Tests brick style sheets and the library that holds them: their defaults, lookup by alias, the
 * theme taken from a folder name, display names, building a brick from a style, and the preview
 * picture. Most tests reach a style by turning its name into an index with StyleIndex and passing
 * that index to the library. The libraries are shared objects, so a test that changes the files on
 * disk empties and initialises them again before reading. Index 0 stands for no style on a brick
 * and for no theme on a style sheet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/frames/frame.h"
#include "engine/object/libraries/library_catalogue.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_preview.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_part.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class BrickStyleSheetTest : public BrickTestField
{
};

// Compares point by point with exact floats, so the same outline begun at another corner counts as
// different. That is enough here, as the expected numbers are plain constants.
bool SamePoints(const Polygon2D& polygon, const Polygon2D& expected)
{
    if (polygon.GetCount() != expected.GetCount())
        return false;
    for (uint32_t i = 0; i < polygon.GetCount(); i++)
    {
        if (polygon.GetPoint(i).x != expected.GetPoint(i).x || polygon.GetPoint(i).y != expected.GetPoint(i).y)
            return false;
    }
    return true;
}

// Overwrites the points of a test square, of which the fifth repeats the first to close the
// outline. Half sizes of 20 and 12 run from (-20, -12) round to (-20, -12) again, enclosing 40 by
// 24.
Polygon2D ClosedRectangle(float halfWidth, float halfHeight)
{
    Polygon2D rectangle = TestSquare(1.0f);
    rectangle.SetPoint(0, -halfWidth, -halfHeight);
    rectangle.SetPoint(1, halfWidth, -halfHeight);
    rectangle.SetPoint(2, halfWidth, halfHeight);
    rectangle.SetPoint(3, -halfWidth, halfHeight);
    rectangle.SetPoint(4, -halfWidth, -halfHeight);
    return rectangle;
}

TEST_F(BrickStyleSheetTest, NewStyleSheetOfEveryKindHoldsTheDefaults)
{
    for (const char* kind : {"CBrickStyleSheetNormal", "CBrickStyleSheetOptional",
                             "CBrickStyleSheetNearlyIndestructible", "CBrickStyleSheetShredder"})
    {
        SCOPED_TRACE(kind);
        std::unique_ptr<CObject> object(GetClassRegistry().CreateByName(kind));
        // The cast is unchecked, so each name in the list must belong to a class derived from
        // CBrickStyleSheet.
        auto* styleSheet = static_cast<CBrickStyleSheet*>(object.get());
        EXPECT_EQ(styleSheet->m_Score, 1);
        EXPECT_EQ(styleSheet->m_EditorButtonSequence, 0);
        EXPECT_EQ(styleSheet->m_HitTutorial, 0);
        EXPECT_EQ(styleSheet->m_DestroyedTutorial, 0);
        EXPECT_EQ(styleSheet->m_BreakParticleTypes.m_Count, 0u);
        // By default the collision outline is slightly smaller than the grid cell: 39.5 by 22
        // inside 40 by 24, which leaves 0.25 free at each side and 1 above and below.
        EXPECT_TRUE(SamePoints(styleSheet->m_CollisionPoly, ClosedRectangle(19.75f, 11.0f)));
        EXPECT_TRUE(SamePoints(styleSheet->m_GridPolygon, ClosedRectangle(20.0f, 12.0f)));
        EXPECT_EQ(styleSheet->GetEditorButtonImage(), nullptr);
    }
}

TEST_F(BrickStyleSheetTest, AliasesNameTheSpeedChangingStyles)
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    EXPECT_EQ(library.FindWithAlias("Programmer/AcceleratorExample", -1), StyleIndex("Ball Accelerator"));
    EXPECT_EQ(library.FindWithAlias("Programmer/DeceleratorExample", -1), StyleIndex("Ball Decelerator"));
    // The placeholder must hold index 0, because that is the value a brick without a style carries
    // in m_StyleSheet.
    EXPECT_EQ(StyleIndex("!None"), 0);
}

// A style sheet in a folder takes the theme of the first background whose
// theme (its own folder) or own name is that folder's name, any case; the
// background "Zoo/Common" lays a brick of that very style sheet in every
// round, which must not make loading either of them a loop.
TEST_F(BrickStyleSheetTest, FolderNamesTheThemeByEitherNameOfABackground)
{
    struct Case
    {
        std::vector<std::string> backgrounds;
        const char* theme;
    };
    // In the first case two backgrounds are themselves called Common and the earlier one wins. In
    // the second, the folder COMMON matches despite its case and comes before Zoo/Common. In the
    // third, Red equals the style sheet's own name but not its folder, so nothing matches.
    const Case cases[] = {
        {{"Arena/Hall", "Zoo/Common", "Zz/Common"}, "Zoo/Common"},
        {{"Arena/Hall", "COMMON/Plain", "Zoo/Common"}, "COMMON/Plain"},
        {{"Arena/Hall", "Red"}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.backgrounds[1]);
        const std::string folder = "Data/Resources/";
        // Background files left from the case before could still match the folder name, so the
        // whole folder goes first.
        std::filesystem::remove_all(Absolute(folder + "Backgrounds"));
        for (const std::string& name : c.backgrounds)
            m_Folder.WriteFile(folder + "Backgrounds/" + name + ".Background",
                               "CBackgroundDefinition\r\n{\r\n\tEvery Level Brick=CBrickNormal\r\n\t{\r\n"
                               "\t\tStyle Sheet=Common/Red\r\n\t}\r\n}\r\n");
        // Both libraries still hold the items of the case before. The backgrounds are listed again
        // ahead of the style sheets, whose themes are indexes into the background library.
        GetBackgroundLibrary().DeleteAllItems();
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
        GetBrickStyleSheetLibrary().DeleteAllItems();
        InitBrickStyleSheetLibrary();

        // The style sheet is fetched before any background object, and the backgrounds that refer
        // back to it are fetched in the loop below, so both directions of the circle are
        // exercised.
        CBrickStyleSheet* red =
            GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Common/Red")));
        ASSERT_NE(red, nullptr);
        const int32_t expected =
            c.theme != nullptr ? GetBackgroundLibrary().Find((std::string("Backgrounds/") + c.theme).c_str(), -1) : 0;
        EXPECT_EQ(red->GetTheme(), expected);
        // Normal lies in no folder, so it has no name to match and keeps theme 0 in every case.
        CBrickStyleSheet* root = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Normal")));
        EXPECT_EQ(root->GetTheme(), 0);
        for (uint32_t i = 0; i < GetBackgroundLibrary().GetCount(); i++)
        {
            CBackgroundDefinition* background = GetBackgroundLibrary().GetItemObject(i);
            ASSERT_NE(background, nullptr);
            ASSERT_EQ(background->GetEveryLevelBrickCount(), 1u);
            // The reference inside each background must still resolve to the style sheet,
            // whichever of the two was asked for first.
            EXPECT_EQ(background->GetEveryLevelBrick(0)->m_StyleSheet, StyleIndex("Common/Red"));
        }
    }
    // The library outlives this test while its files belong to the test's own folder, so no item
    // is left behind.
    GetBackgroundLibrary().DeleteAllItems();
}

TEST_F(BrickStyleSheetTest, ListsShowTheStyleSheetsOwnNameElseTheItemName)
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    CBrickStyleSheet* quiet = library.GetItemObject(static_cast<uint32_t>(StyleIndex("Quiet")));
    // Both the source text and the shown text are set, so the result does not depend on which of
    // them the display name is read from. Normal is given no name here and falls back to its item
    // name.
    quiet->m_Name.m_Source = quiet->m_Name.m_Shown = "Hushed Brick";
    EXPECT_STREQ(library.GetItemDisplayName(static_cast<uint32_t>(StyleIndex("Quiet"))).GetText(), "Hushed Brick");
    EXPECT_STREQ(library.GetItemDisplayName(static_cast<uint32_t>(StyleIndex("Normal"))).GetText(), "Normal");
}

TEST_F(BrickStyleSheetTest, StyleMakesABrickOfItsKindOnAPlacedSprite)
{
    std::unique_ptr<CGameSprite> sprite(MakeBrickSpriteFromStyle(GetBrickStyleSheetLibrary(), StyleIndex("Normal")));
    ASSERT_NE(sprite, nullptr);
    // A checked cast, since the point is that the style itself decides which brick class is
    // created.
    auto* brick = dynamic_cast<CBrickNormal*>(sprite->GetAI());
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->m_StyleSheet, StyleIndex("Normal"));
    // The link must run both ways: the sprite holds the brick as its AI, and the brick knows its
    // sprite.
    EXPECT_EQ(brick->GetSprite(), sprite.get());
    EXPECT_EQ(sprite->m_Position.x, 34.0f);
    EXPECT_EQ(sprite->m_Position.y, 23.0f);
    EXPECT_EQ(sprite->GetPartCount(), 1);
}

TEST_F(BrickStyleSheetTest, StyleOfAnotherKindIsRefused)
{
    CBrickNormal brick;
    // The refusal is tried first, while the index is still 0, so a style stored in spite of the
    // false result would show in the next line.
    EXPECT_FALSE(brick.SetStyleSheetIfCompatible(StyleIndex("Optional")));
    EXPECT_EQ(brick.m_StyleSheet, 0);
    EXPECT_TRUE(brick.SetStyleSheetIfCompatible(StyleIndex("Quiet")));
    EXPECT_EQ(brick.m_StyleSheet, StyleIndex("Quiet"));
}

TEST_F(BrickStyleSheetTest, PlaceholderLessLibraryIsAFatalDataReport)
{
    const std::string folder = "Data/Resources/Brick Style Sheets/";
    // GoogleTest runs this block in a child process, so the fatal exit does not end the test run
    // and the emptied library is the child's own. The exit code must be 255, and the error output
    // must name both the library and Alpha, the item written in place of the removed placeholder.
    EXPECT_EXIT(
        {
            std::filesystem::remove(Absolute(folder + "!None.BrickStyleSheet"));
            m_Folder.WriteFile(folder + "Alpha.BrickStyleSheet",
                               "CBrickStyleSheetNormal\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n");
            GetBrickStyleSheetLibrary().DeleteAllItems();
            InitBrickStyleSheetLibrary();
        },
        testing::ExitedWithCode(255), "BrickStyleSheet.*Alpha");
}

TEST_F(BrickStyleSheetTest, PreviewDrawsAnimatesAndOwnsItsBrick)
{
    CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
    // GetReferenceFactory returns a function, which is called at once with the library and the
    // index. The reference it makes belongs to the caller.
    std::unique_ptr<CResourceRef> preview(library.GetReferenceFactory()(&library, StyleIndex("Normal")));
    ASSERT_NE(preview, nullptr);
    CRect bounds;
    preview->GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 40);
    EXPECT_EQ(bounds.bottom - bounds.top, 22);

    CFrame target;
    target.Create(80, 60, 16);
    preview->Draw(&target, CPoint{40, 30});
    EXPECT_NE(target.GetPixelValue(40, 30), 0u);
    // The picture is 40 by 22 and drawn at (40, 30), so the corner pixel lies outside it and must
    // keep the zero of a new frame.
    EXPECT_EQ(target.GetPixelValue(5, 5), 0u);
    // Kept before the animation moves on; the comparison at the end relies on the next frame
    // having another colour at this very pixel.
    const uint32_t first = target.GetPixelValue(40, 30);
    // Four frames at 15 a second: four steps later the next frame.
    for (int32_t i = 0; i < 4; i++)
        preview->Update(1.0f / 60.0f);
    preview->Draw(&target, CPoint{40, 30});
    EXPECT_NE(target.GetPixelValue(40, 30), first);
}

} // namespace

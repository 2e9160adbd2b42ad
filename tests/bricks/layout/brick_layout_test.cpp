/*
 * Covers the level object: its defaults, saving and loading as text, repairs to its bricks,
 * naming, ordering, the capture rectangle and the checksum, and putting the bricks on the
 * playfield for play or editing. Most tests build a small level in memory with LevelBrick; those
 * of LevelFile load a complete file through the rounds library. Levels refer to styles,
 * backgrounds and power-ups by library index but save them by name, so these libraries have to be
 * filled before a level is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/frames/frame.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/kinds/brick_optional.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

// Levels over the brick test field's style sheets; "Normal" bricks are 32
// pixels square round their centre.
class BrickLayoutTest : public BrickTestField
{
protected:
    void SetUp() override
    {
        BrickTestField::SetUp();
        // The base set-up comes first because it makes the style sheets; this gives "Normal" a
        // known outline, 16 pixels to each side of its centre.
        Style("Normal")->m_CollisionPoly = TestSquare(16.0f);
    }

    void TearDown() override
    {
        // The backgrounds were added by these tests, so they are cleared here before the base
        // takes down the rest.
        GetBackgroundLibrary().DeleteAllItems();
        BrickTestField::TearDown();
    }

    static CBrickStyleSheet* Style(const char* name)
    {
        return GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex(name)));
    }

    // A level brick of the class and style at the start position.
    static CBrickBase* LevelBrick(CBrickLayout& level, CBrickBase* brick, const char* style, float x, float y,
                                  const char* name = "")
    {
        // Index 0 stands for having no style, which ReconcileBrickClasses relies on to find the
        // styleless bricks.
        brick->m_StyleSheet = style != nullptr ? StyleIndex(style) : 0;
        brick->m_StartPosition = Vector2{x, y};
        brick->m_Name = name;
        level.AppendBrick(brick);
        return brick;
    }
};

TEST_F(BrickLayoutTest, DefaultsAreTheNewLevelsOfTheEditor)
{
    CBrickLayout level;
    EXPECT_EQ(level.m_Background, 0);
    // New names count on from this number, so the first new brick becomes number 101.
    EXPECT_EQ(level.m_LastBrickIdAssigned, 100u);
    EXPECT_TRUE(level.m_DisallowAutomaticPowerUps);
    EXPECT_FALSE(level.m_DisallowAllLevelBreakers);
    // With the width of 615 this spans the framed play area: 318 less half the width, 307, is the
    // left edge 11, and 11 + 615 is the right edge 626.
    EXPECT_EQ(level.m_CaptureCenter.x, 318);
    EXPECT_EQ(level.m_CaptureCenter.y, 240);
    EXPECT_EQ(level.m_CaptureWidth, 615u);
    EXPECT_FALSE(level.m_ShowCaptureRect);
    EXPECT_TRUE(level.m_AutomaticThumbnail);
    EXPECT_EQ(level.m_ThumbnailQuality, 80u);
    EXPECT_EQ(level.GetBrickCount(), 0u);
    // The base class's properties are taken off, leaving the level's own. A property added to the
    // level has to change this number.
    EXPECT_EQ(CBrickLayout::SGetClassInfo()->GetPropertyCount() - CObject::SGetClassInfo()->GetPropertyCount(), 22u);
}

TEST_F(BrickLayoutTest, ALevelWithBricksSavesAndReloadsEqualAndShowsNoCaptureOutline)
{
    CBrickLayout level;
    level.m_Note1 = "No Rings";
    level.m_Author = "Me";
    level.m_ShowCaptureRect = true;
    level.m_AutomaticThumbnail = false;
    LevelBrick(level, new CBrickNormal, "Normal", 100, 200, "Left");
    LevelBrick(level, new CBrickOptional, "Optional", 300, 200, "Right");
    const std::string text = ObjectText(&level);
    std::unique_ptr<CObject> loaded = ObjectFromText(text);
    ASSERT_NE(loaded, nullptr) << text;
    CBrickLayout* copy = static_cast<CBrickLayout*>(loaded.get());
    // Loading always brings the outline back switched off. It is set again so that the copy is in
    // the level's state before their texts are compared.
    EXPECT_FALSE(copy->m_ShowCaptureRect);
    copy->m_ShowCaptureRect = true;
    EXPECT_EQ(ObjectText(copy), text);
    ASSERT_EQ(copy->GetBrickCount(), 2u);
    EXPECT_STREQ(copy->GetBrick(1)->m_Name.GetText(), "Right");
    // The class of each brick has to survive the file too, not just its values.
    EXPECT_EQ(copy->GetBrick(1)->GetClassInfo(), CBrickOptional::SGetClassInfo());
}

TEST_F(BrickLayoutTest, BricksBeyondThePlayAreaComeBackToItsEdge)
{
    struct Case
    {
        bool ownScoreBoard;
        float x;
        float y;
        float keptX;
        float keptY;
    };
    // A "Normal" outline reaches from 18 to 50 pixels right of the start position and from 7 to 39
    // below it. At x 700 it lies wholly past the right edge 626, so it moves back until 576 + 50 =
    // 626. At 592 it spans 610 to 642, with its middle just on the edge, and stays. At the top
    // left -7 + 18 gives 11, at the bottom 561 + 39 gives 600. Without a score board the limits
    // are 0 and 800 across.
    const Case cases[] = {
        {true, 700, 100, 576, 100},         // right edge 626
        {true, 592, 100, 592, 100},         // half across: stays
        {true, -200, 700, -7, 561},         // left edge 11, bottom 600
        {false, 700, 100, 700, 100},        // within the whole screen
        {false, 900, -100, 750, -7},        // right edge 800, top 0
        {true, 700.25f, 100, 576.25f, 100}, // the fraction kept
        // As far as a file can put it: back to the same edges, exactly.
        {true, 99999999999.0f, 100, 576, 100},
        {true, -99999999999.0f, 700, -7, 561},
        {true, 2147483647.0f, 1.0e9f, 576, 561},
        {true, -2147483648.0f, -2147483648.0f, -7, 3},
        {false, 3.0e38f, -3.0e38f, 750, -7},
    };
    CBackgroundDefinition* hidden = new CBackgroundDefinition;
    // The other definition keeps its default, which shows the score board, and so has the smaller
    // framed area.
    hidden->m_ShowScoreboard = false;
    const int32_t hiddenIndex = GetBackgroundLibrary().AddItemWithObject(hidden, "Pictures/Open");
    CBackgroundDefinition* framed = new CBackgroundDefinition;
    const int32_t framedIndex = GetBackgroundLibrary().AddItemWithObject(framed, "Pictures/Framed");
    // Each case runs under both playfield backgrounds with the same result expected: the limits
    // come from the level's own background, not from the one on show.
    for (CBackgroundDefinition* shown : {&m_NoScoreBoard, &m_WithScoreBoard})
    {
        m_pPlayfield->SetBackground(shown);
        for (const Case& c : cases)
        {
            CBrickLayout level;
            level.m_Background = c.ownScoreBoard ? framedIndex : hiddenIndex;
            CBrickBase* brick = LevelBrick(level, new CBrickNormal, "Normal", c.x, c.y);
            level.ClampBricksToPlayArea();
            // Compared exactly, even for positions far beyond the integers. Bricks move by whole
            // pixels, 124 for the one at 700, which is why 700.25 ends at 576.25.
            EXPECT_EQ(brick->m_StartPosition.x, c.keptX) << c.x;
            EXPECT_EQ(brick->m_StartPosition.y, c.keptY) << c.y;
        }
    }
}

// A style whose outline lies past the end of the integers (its points
// far out) tells nothing of where its bricks lie: they stay as the file
// placed them.
TEST_F(BrickLayoutTest, BricksOfAStyleReachingPastTheIntegersStayWhereTheFilePutThem)
{
    const Vector2 farOut[] = {{1.0e11f, 0.0f}, {1.0e11f + 40.0f, 0.0f}, {1.0e11f + 40.0f, 20.0f}, {1.0e11f, 20.0f}};
    // Here only the top edge is out of range and the other three are ordinary, so one edge that
    // can't be told is enough to leave the brick alone.
    const Vector2 farUp[] = {{0.0f, -1.0e11f}, {40.0f, -1.0e11f}, {40.0f, 20.0f}, {0.0f, 20.0f}};
    for (const Vector2* points : {farOut, farUp})
    {
        Style("Normal")->m_CollisionPoly.SetPoints(points, 4);
        CBrickLayout level;
        // In the framed area above, a brick at this spot was moved to 576.
        CBrickBase* brick = LevelBrick(level, new CBrickNormal, "Normal", 700, 100);
        level.ClampBricksToPlayArea();
        EXPECT_EQ(brick->m_StartPosition.x, 700.0f);
        EXPECT_EQ(brick->m_StartPosition.y, 100.0f);
    }
}

TEST_F(BrickLayoutTest, BricksBecomeTheKindTheirStyleMakesAndStylelessOnesGo)
{
    CBrickLayout level;
    // A plain brick wearing the style of an optional one: the style decides, so the object must be
    // replaced by one of the other class.
    LevelBrick(level, new CBrickNormal, "Optional", 40, 50, "Changed");
    // Empty entries are dropped as well, which leaves two of the four.
    level.AppendBrick(nullptr);
    LevelBrick(level, new CBrickNormal, nullptr, 60, 50, "Styleless");
    LevelBrick(level, new CBrickNormal, "Normal", 80, 50, "Kept");
    level.ReconcileBrickClasses();
    ASSERT_EQ(level.GetBrickCount(), 2u);
    // Fetched again from the level, since the brick appended above may have been replaced by a new
    // object.
    const CBrickBase* changed = level.GetBrick(0);
    EXPECT_EQ(changed->GetClassInfo(), CBrickOptional::SGetClassInfo());
    EXPECT_STREQ(changed->m_Name.GetText(), "Changed");
    // The replacement has to take over name, position and style, or the level would lose its
    // layout.
    EXPECT_EQ(changed->m_StartPosition.x, 40.0f);
    EXPECT_EQ(changed->m_StyleSheet, StyleIndex("Optional"));
    EXPECT_STREQ(level.GetBrick(1)->m_Name.GetText(), "Kept");
    EXPECT_EQ(level.GetBrick(1)->GetClassInfo(), CBrickNormal::SGetClassInfo());
}

TEST_F(BrickLayoutTest, NewBrickNamesSkipNamesTheLevelHolds)
{
    CBrickLayout level;
    // An empty name stands for "Brick". The number moves on with each call, even though none of
    // these names is given to a brick.
    EXPECT_STREQ(level.MakeUniqueBrickName(CString()).GetText(), "Brick#101");
    EXPECT_STREQ(level.MakeUniqueBrickName(CString()).GetText(), "Brick#102");
    EXPECT_STREQ(level.MakeUniqueBrickName(CString()).GetText(), "Brick#103");
    // Written with a small b, it still blocks number 104: names are compared without regard to
    // case.
    LevelBrick(level, new CBrickNormal, "Normal", 40, 50, "brick#104");
    EXPECT_STREQ(level.MakeUniqueBrickName(CString()).GetText(), "Brick#105");
    // Other names draw from the same counter and don't start one of their own.
    EXPECT_STREQ(level.MakeUniqueBrickName(CString("Gate")).GetText(), "Gate#106");
}

TEST_F(BrickLayoutTest, TheCaptureRectangleKeepsItsShapeInsideTheFramedArea)
{
    struct Case
    {
        int32_t x;
        int32_t y;
        uint32_t width;
        CRect expected;
    };
    // The height follows the width in the ratio 80 to 105, rounded down: 210 gives 160 and 615
    // gives 468. Around (300, 300) that is 195 to 405 and 220 to 380, which fits. Around (318,
    // 240) the top would be 240 - 234 = 6, so the rectangle slides down to 10 and ends at 478; it
    // is moved, not cut, and keeps its size.
    const Case cases[] = {
        {318, 240, 615, {11, 10, 626, 478}},
        {0, 0, 105, {11, 10, 116, 90}},
        {790, 590, 210, {416, 440, 626, 600}},
        {300, 300, 210, {195, 220, 405, 380}},
        // A centre at the ends of its coordinates, where the centre plus
        // half the width does not fit them.
        {2147483400, -2147483647 - 1, 615, {11, 10, 626, 478}},
        {2147483647, 2147483647, 105, {521, 520, 626, 600}},
        {-2147483647 - 1, 2147483647, 210, {11, 440, 221, 600}},
        {-2147483647 - 1, -2147483647 - 1, 105, {11, 10, 116, 90}},
    };
    for (const Case& c : cases)
    {
        CBrickLayout level;
        level.m_CaptureCenter = CPoint{c.x, c.y};
        level.m_CaptureWidth = c.width;
        const CRect rect = level.GetCaptureRect();
        EXPECT_EQ(rect.left, c.expected.left) << c.x << ", " << c.y;
        EXPECT_EQ(rect.top, c.expected.top) << c.x << ", " << c.y;
        EXPECT_EQ(rect.right, c.expected.right) << c.x << ", " << c.y;
        EXPECT_EQ(rect.bottom, c.expected.bottom) << c.x << ", " << c.y;
    }
}

TEST_F(BrickLayoutTest, TheChecksumFollowsTheBricksAndTheCaptureSettings)
{
    CBrickLayout level;
    CBrickBase* brick = LevelBrick(level, new CBrickNormal, "Normal", 40, 50);
    const uint32_t first = level.ComputeChecksum();
    // Asking twice must give the same number, or a difference would not mean a change.
    EXPECT_EQ(level.ComputeChecksum(), first);
    brick->m_StartPosition.x += 1.0f;
    const uint32_t moved = level.ComputeChecksum();
    EXPECT_NE(moved, first);
    // One more than the default of 80. It is compared with the sum after the move, so this change
    // alone has to make the difference.
    level.m_ThumbnailQuality = 81;
    EXPECT_NE(level.ComputeChecksum(), moved);
}

TEST_F(BrickLayoutTest, PlayStartsFromCopiesAndEditingFromTheLevelsOwnBricks)
{
    CBrickLayout level;
    CBrickBase* normal = LevelBrick(level, new CBrickNormal, "Normal", 40, 50, "A");
    LevelBrick(level, new CBrickNormal, "Normal", 140, 50, "B");
    // The second turn shows that killing a sprite in the first took nothing from the level.
    for (int32_t play = 0; play < 2; play++)
    {
        level.InstantiateForPlay(true);
        ASSERT_EQ(m_pPlayfield->m_pBricks->Count(), 2);
        CSprite* first = m_pPlayfield->m_pBricks->GetHead();
        // The sprite is driven by a copy of the brick, so play can't alter the level.
        EXPECT_NE(first->GetAI(), normal);
        EXPECT_FALSE(first->IsActive());
        EXPECT_STREQ(static_cast<CBrickBase*>(first->GetAI())->m_Name.GetText(), "A");
        first->Kill();
        // Lets the playfield clear away the killed sprite before the level's bricks are counted.
        Step();
        EXPECT_EQ(level.GetBrickCount(), 2u);
    }
    level.InstantiateForEditing(false);
    ASSERT_EQ(m_pPlayfield->m_pBricks->Count(), 2);
    // Editing is the opposite of play: the sprite is driven by the level's own object, so changes
    // on the field are changes to the level.
    EXPECT_EQ(m_pPlayfield->m_pBricks->GetHead()->GetAI(), normal);
    EXPECT_TRUE(m_pPlayfield->m_pBricks->GetHead()->IsActive());
    // Has to come before DeleteAll. The level's bricks are still attached to the sprites, and they
    // must outlive them, as the next check of the name shows.
    level.DetachBrickAIs();
    m_pPlayfield->m_pBricks->DeleteAll();
    EXPECT_STREQ(normal->m_Name.GetText(), "A");
    // Detached bricks can be put on the field again and are still the same objects.
    level.InstantiateForEditing(false);
    EXPECT_EQ(m_pPlayfield->m_pBricks->GetHead()->GetAI(), normal);
    // The editor lets go of the level's bricks before the level goes.
    level.DetachBrickAIs();
    m_pPlayfield->m_pBricks->DeleteAll();
}

// A level file of the tests' own holding every property away from its
// default (but the capture outline, which no load keeps): scripted bricks,
// power-up rules by name and a thumbnail block.
class LevelFile : public BrickLayoutTest
{
protected:
    void SetUp() override
    {
        BrickLayoutTest::SetUp();
        // The file names its disallowed power-ups, so these names must be in the library for the
        // load to find them.
        for (const char* name : {"!None", "Fire Ball", "Extra Ball", "Big Missiles"})
            GetPowerUpLibrary().AddItemWithObject(new CPowerUpBase, name);
        GetBackgroundLibrary().AddItemWithObject(new CBackgroundDefinition, "Space/Open");
        GetBackgroundLibrary().AddItemWithObject(new CBackgroundDefinition, "Space/Framed");
        m_Fixture = ReadFixture();
    }

    void TearDown() override
    {
        // The loaded level goes before the libraries its indexes point into; the backgrounds
        // follow in the base.
        GetRoundLibrary().DeleteAllItems();
        GetPowerUpLibrary().DeleteAllItems();
        BrickLayoutTest::TearDown();
    }

    std::string ReadFixture()
    {
        // Works on a copy in the test's own folder and leaves the fixture file alone.
        m_Folder.CopyFileIn(std::string(VP_FIXTURE_DIR) + "/levels/Every Property.Vantrell", "Fixture.Vantrell");
        return FileBytes("Fixture.Vantrell");
    }

    // The level file under Resources, loaded through the rounds library.
    CBrickLayout* Load(const std::string& bytes)
    {
        // The file has to be in place before the library is set up from the folder, and its name
        // without the ending is the name it is fetched by.
        m_Folder.WriteFile("Data/Resources/Every Property.Vantrell", bytes);
        InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
        return GetRoundLibrary().GetByName("Every Property");
    }

    // The file's bytes as they were read. Tests that need a changed file alter a copy.
    std::string m_Fixture;
};

TEST_F(LevelFile, EveryPropertyLoadsAndSavesByteForByte)
{
    CBrickLayout* level = Load(m_Fixture);
    ASSERT_NE(level, nullptr);
    // The fixture sets each property away from its default, so one that is lost on loading or
    // saving shows up as a difference in the bytes.
    EXPECT_EQ(ObjectText(level), m_Fixture);
    EXPECT_STREQ(level->m_DisplayName.m_Shown.GetText(), "Every Property");
    EXPECT_EQ(level->m_Background, GetBackgroundLibrary().Find("Space/Framed", -1));
    ASSERT_EQ(level->m_DisallowedPowerUpCount, 2u);
    // Saved as a name and held as an index, so the expected index is looked up, not written down.
    EXPECT_EQ(level->m_pDisallowedPowerUps[1], GetPowerUpLibrary().Find("Extra Ball", -1));
    ASSERT_EQ(level->GetBrickCount(), 2u);
    const CBrickPlugInSimultaneous& script = level->GetBrick(0)->GetPlugIns();
    ASSERT_EQ(script.GetChildCount(), 1u);
    EXPECT_EQ(script.GetChild(0)->GetClassInfo(), CBrickPlugInWaitXSeconds::SGetClassInfo());
    const CFrame* thumbnail = level->GetThumbnail();
    // 105 by 80 is the shape that the capture rectangle keeps.
    EXPECT_EQ(thumbnail->GetWidth(), 105);
    EXPECT_EQ(thumbnail->GetHeight(), 80);
}

// A round of the game's own data may be a person's edit (a program folder
// the person may write): a brick naming a style that is gone is played in
// a style of its kind and the round goes on naming the missing one. The
// content linter holds the shipped data to the strict rule, where the same
// file is a fatal report naming it.
TEST_F(LevelFile, AStyleTheLibraryLacksStandsInAndIsFatalOnlyWhereStandInsAreRefused)
{
    std::string bytes = m_Fixture;
    const std::string style = "Style Sheet=Optional";
    // Changes the first place that names the style. If the fixture no longer had it, replace would
    // throw and the test would fail here.
    bytes.replace(bytes.find(style), style.size(), "Style Sheet=Withdrawn");

    CBrickLayout* level = Load(bytes);
    ASSERT_NE(level, nullptr) << "a round naming a style that is gone did not load";
    ASSERT_EQ(level->GetBrickCount(), 2u) << "the brick of the missing style was dropped";
    const CBrickBase* brick = level->GetBrick(1);
    ASSERT_STREQ(brick->GetName().GetText(), "Brick#102");
    EXPECT_STREQ(brick->m_MissingStyleSheet.GetText(), "Withdrawn");
    // 0 would be no style at all, and such a brick would be dropped when classes are reconciled.
    EXPECT_GT(brick->m_StyleSheet, 0) << "the brick wears no style in place of the missing one";
    EXPECT_EQ(ObjectText(level), bytes) << "the round no longer names the missing style";

    EXPECT_EXIT(
        {
            ListItemProperty::AllowStandInsWherever(false);
            Load(bytes);
        },
        testing::ExitedWithCode(255), "Withdrawn.*Every Property|Every Property.*Withdrawn");
}

} // namespace

// MoveBrick takes a brick out of "Bricks" and puts it back at an index of
// the order without it; indexes beyond the list change nothing.
TEST_F(BrickLayoutTest, MoveBrickPutsOneBrickElsewhereInTheOrder)
{
    struct CCase
    {
        uint32_t from;
        uint32_t to;
        const char* order;
    };
    // Taking b out of "abcd" leaves "acd", and index 2 of that gives "acbd"; moving c from 2 to 1
    // ends the same way. The rest has three bricks, so 3 is the last valid target and puts a at
    // the end, while 4 is beyond it and changes nothing.
    const CCase cases[] = {
        {0, 3, "bcda"}, {3, 0, "dabc"}, {1, 2, "acbd"}, {2, 1, "acbd"},
        {1, 1, "abcd"}, {4, 0, "abcd"}, {0, 4, "abcd"},
    };
    for (const CCase& test : cases)
    {
        CBrickLayout level;
        // One-letter names, so that joining them below spells out the order.
        for (const char* name : {"a", "b", "c", "d"})
            LevelBrick(level, new CBrickNormal, "Normal", 0, 0, name);
        level.MoveBrick(test.from, test.to);
        std::string order;
        for (uint32_t i = 0; i < level.GetBrickCount(); i++)
            order += level.GetBrick(i)->m_Name.GetText();
        EXPECT_EQ(order, test.order) << test.from << " to " << test.to;
    }
}

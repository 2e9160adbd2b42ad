/*
 * Follows a splitter brick from the hit that breaks it to the children it leaves behind. Without a
 * splitting sequence the hit destroys it and places the children in the same call; with one, the
 * brick passes through SPLITTING and READY_TO_SPLIT first and splits on a later sprite update. A
 * recording plug-in writes to the shared log, which shows how often the destruction is announced
 * along the way. The remaining tests cover saving the style sheet with its children, the default
 * shapes of two kinds, and the names, rules and previews of three.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/frames/frame.h"
#include "engine/object/class_registry.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/spawning_kinds/brick_split_n.h"
#include "game/bricks/spawning_kinds/brick_split_n_child.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class SplitterBrickTest : public BrickTestField
{
protected:
    // Places the splitter at (300, 200), from which the expected child positions are worked out,
    // and attaches a plug-in whose log lines start with "p:".
    CBrickSplitN* Splitter(const char* style)
    {
        auto* splitter = static_cast<CBrickSplitN*>(AddBrick("CBrickSplitN", style, {300.0f, 200.0f}));
        splitter->GetPlugIns().AddPlugIn(new CRecordingPlugIn(&m_Log, "p"));
        return splitter;
    }

    // The bricks in the list after the first (the splitter).
    std::vector<CBrickBase*> Children() const
    {
        // Relies on the splitter being first in the list, as when it is added before anything else
        // and not yet reaped. A destroyed splitter still counts until the list reaps it.
        std::vector<CBrickBase*> bricks = Bricks();
        bricks.erase(bricks.begin());
        return bricks;
    }

    // Picks the destruction notices out of the log, which may hold other events of the plug-in
    // too.
    std::vector<std::string> Destructions() const
    {
        std::vector<std::string> heard;
        for (const std::string& line : m_Log)
            if (line == "p:destroyed")
                heard.push_back(line);
        return heard;
    }
};

TEST_F(SplitterBrickTest, WithoutASplittingSequenceTheChildrenAppearAtOnce)
{
    CBrickSplitN* splitter = Splitter("Splitter");
    // Score, sound plays and effects are read before the hit, so that the checks compare
    // differences and do not depend on what the fixture has already done.
    const uint32_t score = m_pPlayfield->GetScore();
    const int32_t sounds = SoundPlays("Clink.wav");
    const int32_t effects = m_pPlayfield->m_pFrontEffects->Count();

    EXPECT_TRUE(splitter->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_TRUE(splitter->IsDestroyed());
    EXPECT_GT(m_pPlayfield->m_pFrontEffects->Count(), effects) << "the break burst";
    EXPECT_EQ(m_pPlayfield->GetScore(), score + 7);
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 1);
    EXPECT_EQ(Destructions().size(), 1u);

    // The entry without a brick makes none; the other child sits on the
    // splitter's place and drifts off.
    const std::vector<CBrickBase*> children = Children();
    // The assertion stops the test before children[0] is read from an empty vector.
    ASSERT_EQ(children.size(), 1u);
    CBrickBase* child = children[0];
    EXPECT_STREQ(child->GetClassInfo()->GetClassName(), "CBrickNormal");
    EXPECT_EQ(child->m_StyleSheet, StyleIndex("Quiet"));
    EXPECT_EQ(child->GetSprite()->m_Position.x, 300.0f);
    EXPECT_EQ(child->GetSprite()->m_Position.y, 200.0f);
    EXPECT_EQ(child->m_Motion.x, 1.5f);
    EXPECT_EQ(child->m_Motion.y, -2.0f);
    EXPECT_TRUE(child->GetSprite()->IsActive());
    EXPECT_FALSE(child->IsDestroyed());
}

TEST_F(SplitterBrickTest, ASplittingSequenceKeepsTheBrickUntilTheFrameAfterItEnds)
{
    CBrickSplitN* splitter = Splitter("Splitter Sequence");
    const uint32_t score = m_pPlayfield->GetScore();
    // The first hit starts the sequence and leaves the brick standing, with no children and no
    // score yet.
    splitter->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    EXPECT_FALSE(splitter->IsDestroyed());
    EXPECT_EQ(splitter->GetSplitState(), CBrickSplitN::SPLITTING);
    EXPECT_TRUE(Children().empty());

    // Hits while it splits are refused, though the plug-ins hear each.
    splitter->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    EXPECT_FALSE(splitter->IsDestroyed());
    // One notice came from the hit that started the split and one from the refused hit. The log is
    // then cleared, so that the later count covers the actual destruction alone.
    EXPECT_EQ(Destructions().size(), 2u);
    m_Log.clear();

    // At 60 steps a second a frame shown at 15 a second lasts 4 steps, so four frames take 16. The
    // limit of 600 ends the loop if the state never changes.
    int32_t frames = 0;
    while (splitter->GetSplitState() == CBrickSplitN::SPLITTING && frames < 600)
    {
        // Updates just this sprite and not the brick list, so nothing is reaped and the splitter
        // stays first for Children.
        splitter->GetSprite()->Update();
        frames++;
    }
    ASSERT_EQ(splitter->GetSplitState(), CBrickSplitN::READY_TO_SPLIT);
    // The four frames of "Brick" at 15 a second play once at 60 steps a
    // second.
    EXPECT_EQ(frames, 16);
    EXPECT_FALSE(splitter->IsDestroyed());
    EXPECT_TRUE(Children().empty());
    // The end of the sequence alone earns nothing; the score comes with the destruction in the
    // next update.
    EXPECT_EQ(m_pPlayfield->GetScore(), score);

    // One further update turns READY_TO_SPLIT into the real destruction, which places the children
    // and pays the score of 7.
    splitter->GetSprite()->Update();
    EXPECT_TRUE(splitter->IsDestroyed());
    EXPECT_EQ(Destructions().size(), 1u);
    EXPECT_EQ(m_pPlayfield->GetScore(), score + 7);
    const std::vector<CBrickBase*> children = Children();
    // The children come in a fixed order and are placed relative to the splitter: (300 - 20, 200 +
    // 5) = (280, 205) and (300 + 20, 200 + 5) = (320, 205).
    ASSERT_EQ(children.size(), 2u);
    EXPECT_STREQ(children[0]->GetClassInfo()->GetClassName(), "CBrickNormal");
    EXPECT_STREQ(children[1]->GetClassInfo()->GetClassName(), "CBrickOptional");
    EXPECT_EQ(children[0]->GetSprite()->m_Position.x, 280.0f);
    EXPECT_EQ(children[0]->GetSprite()->m_Position.y, 205.0f);
    EXPECT_EQ(children[1]->GetSprite()->m_Position.x, 320.0f);
    EXPECT_EQ(children[1]->GetSprite()->m_Position.y, 205.0f);
    EXPECT_EQ(children[1]->m_Motion.x, 0.0f);
}

TEST_F(SplitterBrickTest, ThePlugInsOfASequencedSplitterHearTheDestructionTwiceInAFullUpdate)
{
    CBrickSplitN* splitter = Splitter("Splitter Sequence");
    splitter->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    // Twenty passes cover the 16 steps of the sequence, the split one step later and the removal
    // of the splitter from the list.
    for (int32_t i = 0; i < 20; i++)
        m_pPlayfield->m_pBricks->UpdateAndReap();
    // The log is not cleared here, so the count joins the notice of the starting hit with that of
    // the final destruction: 1 + 1 = 2.
    EXPECT_EQ(Destructions().size(), 2u);
    std::vector<CBrickBase*> bricks = Bricks();
    // Bricks is used in place of Children because the splitter has been reaped; dropping the first
    // entry would now drop a child.
    ASSERT_EQ(bricks.size(), 2u);
    for (CBrickBase* brick : bricks)
        EXPECT_FALSE(brick->IsKindOf(CBrickSplitN::SGetClassInfo()));
}

TEST_F(SplitterBrickTest, AnExplosionSplitsItToo)
{
    CBrickSplitN* splitter = Splitter("Splitter");
    EXPECT_TRUE(splitter->DestroyByExplosion(1.0f, 0.0f));
    EXPECT_EQ(Children().size(), 1u);
}

TEST_F(SplitterBrickTest, TheChildrenAreWrittenAndReadWithTheStyleSheet)
{
    const CBrickStyleSheet* original =
        GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Splitter Sequence")));
    // Writes the library's style sheet to text and builds a new object from it, so the values
    // checked below have passed through both directions. The const_cast is needed because
    // ObjectText takes a non-const object.
    std::unique_ptr<CObject> read = ObjectFromText(ObjectText(const_cast<CBrickStyleSheet*>(original)));
    ASSERT_NE(read, nullptr);
    const auto& copy = static_cast<const CBrickStyleSheetSplitN&>(*read);
    // Both assertions guard the accesses that follow: the count must reach index 1, and that entry
    // must hold a brick.
    ASSERT_EQ(copy.m_ChildCount, 2u);
    ASSERT_NE(copy.m_pChildren[1]->m_pChildBrick, nullptr);
    EXPECT_EQ(copy.m_pChildren[1]->m_pChildBrick->m_StartPosition.x, 20.0f);
    EXPECT_EQ(copy.m_pChildren[1]->m_pChildBrick->m_StyleSheet, StyleIndex("Optional"));
    EXPECT_NE(copy.m_SplittingSeq, 0);
}

TEST_F(SplitterBrickTest, LargeAndNarrowKindsHaveShapesOfTheirOwn)
{
    // The numbers are half extents around the origin, so 39.5 by 22 stands for a collision shape
    // of 79 by 44.
    struct Case
    {
        const char* styleSheetClass;
        float collisionX, collisionY, gridX, gridY;
    };
    for (const Case& c : {Case{"CBrickStyleSheetSplitN", 39.5f, 22.0f, 40.0f, 40.0f},
                          Case{"CBrickStyleSheetSpeedChange", 10.875f, 11.0f, 11.0f, 20.0f}})
    {
        SCOPED_TRACE(c.styleSheetClass);
        std::unique_ptr<CObject> made(GetClassRegistry().CreateByName(c.styleSheetClass));
        const auto& styleSheet = static_cast<const CBrickStyleSheet&>(*made);
        // Four corners plus a closing point make five. Point 0 is (-x, -y), point 1 has positive x
        // and point 2 is (x, y). All the values are exact in binary, so comparing floats for
        // equality works.
        ASSERT_EQ(styleSheet.m_CollisionPoly.GetCount(), 5u);
        EXPECT_EQ(styleSheet.m_CollisionPoly.GetPoint(0).x, -c.collisionX);
        EXPECT_EQ(styleSheet.m_CollisionPoly.GetPoint(0).y, -c.collisionY);
        EXPECT_EQ(styleSheet.m_CollisionPoly.GetPoint(1).x, c.collisionX);
        EXPECT_EQ(styleSheet.m_CollisionPoly.GetPoint(2).y, c.collisionY);
        EXPECT_EQ(styleSheet.m_GridPolygon.GetPoint(0).x, -c.gridX);
        EXPECT_EQ(styleSheet.m_GridPolygon.GetPoint(2).x, c.gridX);
        EXPECT_EQ(styleSheet.m_GridPolygon.GetPoint(2).y, c.gridY);
        // Those are the class's defaults: a style sheet holding them holds
        // nothing of its own.
        for (const char* shape : {"Collision Poly", "Grid Polygon"})
            EXPECT_TRUE(made->GetClassInfo()->FindProperty(shape)->IsDefault(made.get())) << shape;
    }
    // The common kinds keep theirs.
    CBrickStyleSheetNormal normal;
    EXPECT_EQ(normal.m_CollisionPoly.GetPoint(0).x, -19.75f);
}

TEST_F(SplitterBrickTest, EachKindHasItsNameItsStyleAndAnAnimatedPreview)
{
    struct Case
    {
        const char* kind;
        const char* style;
        const char* name;
        bool required;
        bool shownBeforeLaying;
    };
    for (const Case& c : {Case{"CBrickPowerup", "Power-Up", "Power-Up", true, false},
                          Case{"CBrickSplitN", "Splitter", "Splitter", true, false},
                          Case{"CBrickSpeedChange", "Speed Changer", "Speed Changer", false, true}})
    {
        SCOPED_TRACE(c.kind);
        CBrickBase* brick = AddBrick(c.kind, c.style, {200.0f, 200.0f});
        EXPECT_STREQ(brick->GetTypeDisplayName().GetText(), c.name);
        EXPECT_EQ(brick->MustBeDestroyedToFinish(), c.required);
        EXPECT_EQ(brick->AppearsWithoutBrickLayer(), c.shownBeforeLaying);
        EXPECT_TRUE(brick->IsStyleSheetCompatible(brick->GetStyleSheet()));
        EXPECT_STREQ(brick->GetStyleSheet()->GetBrickClass()->GetClassName(), c.kind);
        // The next kind is added at the same place, so this one is killed first.
        brick->GetSprite()->Kill();

        CBrickStyleSheetLibrary& library = GetBrickStyleSheetLibrary();
        // The library supplies a factory function, which is called with the library and an index;
        // the unique_ptr takes the resulting preview.
        std::unique_ptr<CResourceRef> preview(library.GetReferenceFactory()(&library, StyleIndex(c.style)));
        CFrame target;
        target.Create(80, 60, 16);
        preview->Draw(&target, CPoint{40, 30});
        const uint32_t first = target.GetPixelValue(40, 30);
        EXPECT_NE(first, 0u);
        // Four steps of 1/60 second add up to 1/15 second, enough for the animation to reach a
        // picture with another colour at this pixel.
        for (int32_t i = 0; i < 4; i++)
            preview->Update(1.0f / 60.0f);
        preview->Draw(&target, CPoint{40, 30});
        EXPECT_NE(target.GetPixelValue(40, 30), first);
    }
}

} // namespace

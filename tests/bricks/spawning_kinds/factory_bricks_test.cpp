/*
 * Tests the brick factory, which makes a new brick when hit and moves it out of itself over
 * several frames, and the shutdown brick that breaks factories. A test places a factory, hits it,
 * and advances frames by updating the playfield's list of bricks, which also removes destroyed
 * ones. Between a hit and the moment the made brick is clear, the factory keeps a pointer to that
 * brick and bounces further hits. Several tests delete one of the two in that time to check that
 * neither is left with a dangling pointer. The last test covers the prototype brick that the
 * factory copies its style from or to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/object_files.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/spawning_kinds/brick_factory.h"
#include "game/bricks/spawning_kinds/brick_factory_shutdown.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class FactoryBricksTest : public BrickTestField
{
protected:
    CBrickFactory* AddFactory(const char* style, const Vector2& at, uint32_t toGenerate = 20)
    {
        auto* factory = static_cast<CBrickFactory*>(AddBrick("CBrickFactory", style, at));
        // Chosen after placing, so the tests make plain "Quiet" bricks whatever the factory's
        // style sheet says.
        factory->SetGenerateStyle(StyleIndex("Quiet"));
        factory->m_NumberOfBricksToGenerate = toGenerate;
        return factory;
    }

    // One frame for the bricks: moves a brick that is on its way out and then removes the sprites
    // that were destroyed.
    void Frame() { m_pPlayfield->m_pBricks->UpdateAndReap(); }
};

TEST_F(FactoryBricksTest, MadeBrickMovesOutAtMostFivePixelsAFrameUntilItClearsTheFactory)
{
    struct Case
    {
        const char* style;
        float dx;
        float dy;
    };
    for (const Case& c : {Case{"Factory", 0.0f, 1.0f}, Case{"Factory Diagonal", 1.0f, 1.0f}})
    {
        SCOPED_TRACE(c.style);
        CBrickFactory* factory = AddFactory(c.style, {300.0f, 200.0f});
        ASSERT_TRUE(factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
        CBrickBase* made = factory->GetLastMadeBrick();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsKindOf(CBrickNormal::SGetClassInfo()));
        EXPECT_EQ(m_pPlayfield->m_pBricks->GetHead(), made->GetSprite());
        std::vector<float> steps;
        // Eight frames are three more than the move needs, so any movement after the brick is
        // clear would add a step.
        for (int32_t frame = 0; frame < 8; frame++)
        {
            const Vector2 before = made->GetSprite()->m_Position;
            Frame();
            const Vector2 after = made->GetSprite()->m_Position;
            // With dx 0 the brick must keep its x, and with dx 1 it must move as far in x as in y.
            // The positions are whole numbers, so comparing floats exactly works.
            EXPECT_EQ(after.x - before.x, c.dx * (after.y - before.y));
            if (after.y != before.y)
                steps.push_back(after.y - before.y);
        }
        // The brick has 24 pixels to go: four full steps of 5 make 20, and the last frame takes
        // the remaining 4.
        EXPECT_EQ(steps, (std::vector<float>{5.0f, 5.0f, 5.0f, 5.0f, 4.0f}));
        // Once the brick is clear the factory lets go of it, which is what allows the next hit to
        // make another.
        EXPECT_EQ(factory->GetLastMadeBrick(), nullptr);
        EXPECT_EQ(factory->GetSprite()->m_Position.y, 200.0f);
        // Clears the field so that the next factory can stand at the same position.
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

TEST_F(FactoryBricksTest, HitsBounceWhileTheBrickMovesOutAndTheHitAfterTheLastBrickDestroys)
{
    CBrickFactory* factory = AddFactory("Factory", {300.0f, 200.0f}, 2);
    const int32_t sounds = SoundPlays("Clink.wav");
    EXPECT_TRUE(factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_FALSE(factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    // Five frames are just what the steps 5, 5, 5, 5 and 4 take, so the factory is ready again for
    // the next hit.
    for (int32_t frame = 0; frame < 5; frame++)
        Frame();
    EXPECT_TRUE(factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    // Three hits so far but two sounds: the one that bounced while the brick was moving out played
    // none.
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 2);
    EXPECT_EQ(factory->m_NumberOfBricksToGenerate, 0u);
    for (int32_t frame = 0; frame < 5; frame++)
        Frame();
    EXPECT_FALSE(factory->IsDestroyed());
    factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    EXPECT_TRUE(factory->IsDestroyed());
    Frame();
    // The frame above removed the factory, which leaves the two bricks it made.
    EXPECT_EQ(Bricks().size(), 2u);
}

TEST_F(FactoryBricksTest, AFactoryWithoutDirectionMakesTheNextBrickAtTheNextHit)
{
    CBrickFactory* factory = AddFactory("Factory Still", {300.0f, 200.0f});
    factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    // Without a direction there is nothing to move out, so the factory lets go of the brick within
    // the hit and needs no frame in between.
    EXPECT_EQ(factory->GetLastMadeBrick(), nullptr);
    EXPECT_TRUE(factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_EQ(factory->m_NumberOfBricksToGenerate, 18u);
}

TEST_F(FactoryBricksTest, FactoryDeletedWhileItsBrickMovesOutLeavesTheBrickSafeToDelete)
{
    CBrickFactory* factory = AddFactory("Factory", {300.0f, 200.0f});
    factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    CBrickBase* made = factory->GetLastMadeBrick();
    // One frame brings the brick part of the way out, so the factory is destroyed while it still
    // holds the brick.
    Frame();
    factory->Destroy({nullptr, false});
    Frame();
    // As many frames as a whole move takes, to show that the brick can be updated without its
    // factory.
    for (int32_t frame = 0; frame < 5; frame++)
        Frame();
    // The made brick's deletion must not write into the freed factory.
    made->Destroy({nullptr, false});
    Frame();
    EXPECT_TRUE(Bricks().empty());
}

TEST_F(FactoryBricksTest, MadeBrickDestroyedWhileMovingOutDropsTheLeftOverMovement)
{
    CBrickFactory* factory = AddFactory("Factory", {300.0f, 200.0f});
    factory->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    factory->GetLastMadeBrick()->Destroy({nullptr, false});
    // Removing the destroyed brick must clear the factory's pointer to it.
    Frame();
    EXPECT_EQ(factory->GetLastMadeBrick(), nullptr);
    // A further frame, now without a made brick, has to drop the movement that was still owed, or
    // the next brick would start with it.
    Frame();
    EXPECT_EQ(factory->m_MovementLeftOver.y, 0.0f);
}

TEST_F(FactoryBricksTest, ShutdownBreaksEveryFactoryAndOtherShutdownSixFramesLater)
{
    AddFactory("Factory", {100.0f, 100.0f});
    AddFactory("Factory", {200.0f, 100.0f});
    AddBrick("CBrickFactoryShutdown", "Factory Shutdown", {300.0f, 100.0f});
    CBrickBase* normal = AddBrick("CBrickNormal", "Quiet", {400.0f, 100.0f});
    CBrickBase* shutdown = AddBrick("CBrickFactoryShutdown", "Factory Shutdown", {500.0f, 100.0f});
    const uint32_t score = m_pPlayfield->GetScore();
    EXPECT_TRUE(shutdown->Destroy({nullptr, false}));
    // The destroyed shutdown brick itself is worth 5.
    EXPECT_EQ(m_pPlayfield->GetScore(), score + 5);
    for (int32_t frame = 0; frame < 5; frame++)
        Frame();
    // The destroyed shutdown is gone, and two factories, the other shutdown and the normal brick
    // still stand.
    EXPECT_EQ(Bricks().size(), 4u);
    Frame();
    // The sixth frame breaks the rest at once: 10 for each factory and 5 for the other shutdown,
    // 30 in all with the first 5.
    EXPECT_EQ(m_pPlayfield->GetScore(), score + 5 + 10 + 10 + 5);
    ASSERT_EQ(Bricks().size(), 1u);
    EXPECT_EQ(Bricks()[0], normal);
}

TEST_F(FactoryBricksTest, PrototypeFollowsTheGenerateStyleAndAnOlderLevelTakesTheStyleFromIt)
{
    CBrickFactory factory;
    factory.SetGenerateStyle(StyleIndex("Shredder"));
    ASSERT_NE(factory.GetPrototype(), nullptr);
    EXPECT_STREQ(factory.GetPrototype()->GetClassInfo()->GetClassName(), "CBrickShredder");
    // A change of style replaces the prototype by one of another class, so the name shows what is
    // carried over from the old one.
    factory.GetPrototype()->m_Name = "Kept";
    factory.SetGenerateStyle(StyleIndex("Quiet"));
    EXPECT_STREQ(factory.GetPrototype()->GetClassInfo()->GetClassName(), "CBrickNormal");
    EXPECT_EQ(factory.GetPrototype()->m_StyleSheet, StyleIndex("Quiet"));
    EXPECT_STREQ(factory.GetPrototype()->m_Name.GetText(), "Kept");

    CBrickFactory older;
    // The text holds a nested brick but no generate style, so the factory has to take the style
    // from that brick's own sheet.
    ReadObjectText(&older, "CBrickFactory\r\n{\r\n\tBrick To Generate=CBrickShredder\r\n\t{\r\n"
                           "\t\tStyle Sheet=Shredder\r\n\t}\r\n}\r\n");
    EXPECT_EQ(older.m_GenerateStyle, StyleIndex("Shredder"));
    ASSERT_NE(older.GetPrototype(), nullptr);
    EXPECT_STREQ(older.GetPrototype()->GetClassInfo()->GetClassName(), "CBrickShredder");
}

} // namespace

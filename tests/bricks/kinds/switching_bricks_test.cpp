/*
 * Exercises bricks that change state when hit: magnets that switch on and fly, detonators that go
 * off as a group, and switches that animate. Each test places bricks on the field, hits them
 * directly instead of flying a ball into them, and then moves time on. Updating one brick's sprite
 * moves that brick alone, while Frame() updates the whole list and removes what was destroyed.
 * Sounds are counted as differences from a number taken just before the hit, so earlier sounds
 * don't matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/bricks/actions/action_play_sound.h"
#include "game/bricks/kinds/brick_magnetic.h"
#include "game/bricks/kinds/brick_on_off.h"
#include "game/bricks/kinds/brick_switch.h"
#include "game/bricks/plug_ins/brick_plug_in_triggers.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class SwitchingBricksTest : public BrickTestField
{
protected:
    CBrickMagnetic* AddMagnet(const char* style, const Vector2& at)
    {
        return static_cast<CBrickMagnetic*>(AddBrick("CBrickMagnetic", style, at));
    }

    // Creates the brick by hand because its on or off state has to be set before it joins the
    // field; AddBrick with a class name would leave no moment for that.
    CBrickOnOff* AddDetonator(const Vector2& at, bool on, const char* style = "Detonator")
    {
        auto* detonator = static_cast<CBrickOnOff*>(GetClassRegistry().CreateByName("CBrickOnOff"));
        detonator->m_Activated = on;
        AddBrick(detonator, style, at);
        return detonator;
    }

    // One frame for the whole brick list. Destroyed bricks leave the list here, so after it a test
    // that expects destruction looks at Bricks() and no longer at its own pointers.
    void Frame() { m_pPlayfield->m_pBricks->UpdateAndReap(); }
};

TEST_F(SwitchingBricksTest, TwoSwitchedOnMagnetsAttractWhenTheirGroupsMatchAndRepelOtherwise)
{
    struct Case
    {
        const char* second;
        CBrickMagnetic::State state;
        float speed;
    };
    for (const Case& c : {Case{"Magnet North Lower", CBrickMagnetic::ATTRACTING, 2.1f},
                          Case{"Magnet South", CBrickMagnetic::REPELLING, 14.0f}})
    {
        SCOPED_TRACE(c.second);
        CBrickMagnetic* first = AddMagnet("Magnet North", {100.0f, 300.0f});
        CBrickMagnetic* second = AddMagnet(c.second, {300.0f, 300.0f});
        // Taken anew in each case, since the clinks of the first case still count in the second.
        const int32_t clinks = SoundPlays("Clink.wav");
        EXPECT_TRUE(first->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
        // One magnet switched on by itself only waits; it is the second one's hit that sets both
        // flying.
        EXPECT_EQ(first->GetState(), CBrickMagnetic::SWITCHED_ON);
        EXPECT_EQ(SoundPlays("Clink.wav"), clinks + 1);
        EXPECT_TRUE(second->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
        EXPECT_EQ(first->GetState(), c.state);
        EXPECT_EQ(second->GetState(), c.state);
        // The first magnet stands at x 100 and the second at 300, so flying together means right
        // for the first and left for the second. Attracting gives +2.1 and -2.1, repelling -14 and
        // +14.
        const float towards = c.state == CBrickMagnetic::ATTRACTING ? 1.0f : -1.0f;
        EXPECT_NEAR(first->GetFlightVelocity().x, towards * c.speed, 1e-4f);
        EXPECT_NEAR(second->GetFlightVelocity().x, -towards * c.speed, 1e-4f);
        EXPECT_FALSE(first->CanBeMovedByPlugIns());
        // Clears the field so that the second case has just its own pair. Both pointers are dead
        // from here on.
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

TEST_F(SwitchingBricksTest, AttractingMagnetsSpeedUpUntilTheyMeetAndDestroyEachOther)
{
    CBrickMagnetic* first = AddMagnet("Magnet North", {100.0f, 300.0f});
    CBrickMagnetic* second = AddMagnet("Magnet North", {300.0f, 300.0f});
    first->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    second->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    first->GetSprite()->Update();
    // The move uses the speed from before the growth: 100 + 2.1 = 102.1, and only then does the
    // speed become 2.31. Growing first would put the magnet at 102.31.
    EXPECT_NEAR(first->GetSprite()->m_Position.x, 102.1f, 1e-4f);
    EXPECT_NEAR(first->GetFlightVelocity().x, 2.1f * 1.1f, 1e-4f);
    const int32_t pops = SoundPlays("Pop Brick.wav");
    // Each magnet has at most 100 pixels to go to the middle. Growing by a tenth a frame from 2.1
    // covers that in about 19 frames, so 60 leaves ample room and still ends the loop if they
    // miss.
    for (int32_t frame = 0; frame < 60 && !Bricks().empty(); frame++)
        Frame();
    EXPECT_TRUE(Bricks().empty());
    // Magnets break without the destruction effects.
    EXPECT_EQ(SoundPlays("Pop Brick.wav"), pops);
}

TEST_F(SwitchingBricksTest, RepellingMagnetsThatMissEverythingLeaveThePlayAreaAndAreDestroyed)
{
    CBrickMagnetic* first = AddMagnet("Magnet North", {200.0f, 300.0f});
    // Set 20 pixels lower than the first, so the flight is not purely sideways.
    CBrickMagnetic* second = AddMagnet("Magnet South", {400.0f, 320.0f});
    first->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    second->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    for (int32_t frame = 0; frame < 60 && !Bricks().empty(); frame++)
    {
        // Looked at before the frame, while the sprites still exist. A position that is not a
        // number compares false with any border, so such a magnet could fly on without ever
        // counting as outside.
        for (CBrickBase* brick : Bricks())
        {
            EXPECT_TRUE(std::isfinite(brick->GetSprite()->m_Position.x));
            EXPECT_TRUE(std::isfinite(brick->GetSprite()->m_Position.y));
        }
        Frame();
    }
    EXPECT_TRUE(Bricks().empty());
}

TEST_F(SwitchingBricksTest, AFlyingMagnetIgnoresHitsAndItsCountdown)
{
    CBrickMagnetic* first = AddMagnet("Magnet North", {100.0f, 300.0f});
    // 400 pixels away, so the single update below can't bring the two together and destroy them
    // for that reason.
    CBrickMagnetic* second = AddMagnet("Magnet North", {500.0f, 300.0f});
    first->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    second->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    EXPECT_FALSE(first->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_EQ(first->GetState(), CBrickMagnetic::ATTRACTING);
    // So short that a magnet obeying its countdown would be gone after the next update.
    first->ArmCountdown(0.01f);
    first->GetSprite()->Update();
    EXPECT_FALSE(first->IsDestroyed());
}

TEST_F(SwitchingBricksTest, AMagnetLeftSwitchedOnAloneDestroysItselfOnTheNextFrame)
{
    CBrickMagnetic* first = AddMagnet("Magnet North", {100.0f, 300.0f});
    CBrickMagnetic* other = AddMagnet("Magnet North", {300.0f, 300.0f});
    first->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    // The other magnet is still off, but as long as it stands the first has a partner to wait for.
    Frame();
    EXPECT_FALSE(first->IsDestroyed());
    // Switched off again, then on: still waiting while another stands.
    first->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    EXPECT_EQ(first->GetState(), CBrickMagnetic::OFF);
    first->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
    // With its partner gone, the waiting magnet has to destroy itself within the same frame that
    // clears the other away, which is why a single Frame() empties the list.
    other->Destroy({nullptr, false});
    Frame();
    EXPECT_TRUE(Bricks().empty());
}

TEST_F(SwitchingBricksTest, HittingTheLastDetonatorOffSetsOffAllOfThemOnce)
{
    CBrickOnOff* detonators[5];
    // Only the middle one, index 2, starts off. Hitting it turns it on, and then none is left off.
    for (int32_t i = 0; i < 5; i++)
        detonators[i] = AddDetonator({200.0f + 41.0f * static_cast<float>(i), 300.0f}, i != 2);
    const uint32_t score = m_pPlayfield->GetScore();
    EXPECT_TRUE(detonators[2]->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    for (CBrickOnOff* detonator : detonators)
        EXPECT_TRUE(detonator->IsDestroyed());
    // Two points for each of the five, 10 in all. A detonator counted twice, say through a
    // neighbour 41 pixels away, would raise the sum.
    EXPECT_EQ(m_pPlayfield->GetScore(), score + 5 * 2);
}

TEST_F(SwitchingBricksTest, HittingAnOnDetonatorSwitchesItOffAndNothingExplodes)
{
    CBrickOnOff* on = AddDetonator({200.0f, 300.0f}, true);
    const int32_t sounds = SoundPlays("Brick Turned Off.wav");
    EXPECT_TRUE(on->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_FALSE(on->m_Activated);
    EXPECT_FALSE(on->IsDestroyed());
    EXPECT_EQ(SoundPlays("Brick Turned Off.wav"), sounds + 1);
}

TEST_F(SwitchingBricksTest, RoundStartSetsOffALevelWhoseDetonatorsAreAllOn)
{
    CBrickOnOff* a = AddDetonator({100.0f, 100.0f}, true, "Detonator Without Radius");
    CBrickOnOff* b = AddDetonator({300.0f, 100.0f}, true, "Detonator Without Radius");
    CBrickBase* neighbour = AddBrick("CBrickNormal", "Quiet", {141.0f, 100.0f});
    // Called on one detonator only; it has to set off the other as well.
    a->OnRoundStart();
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    // No radius, no area damage.
    EXPECT_FALSE(neighbour->IsDestroyed());
}

TEST_F(SwitchingBricksTest, ADetonatorDestroyedOtherwiseSetsOffTheOthersWhenNoneIsOff)
{
    // The only one that is off. Once it is destroyed, the three left are all on, which is the
    // condition for the group to go off.
    CBrickOnOff* hitByShip = AddDetonator({100.0f, 100.0f}, false, "Detonator Without Radius");
    CBrickOnOff* others[3];
    for (int32_t i = 0; i < 3; i++)
        others[i] = AddDetonator({200.0f + 100.0f * static_cast<float>(i), 100.0f}, true, "Detonator Without Radius");
    const int32_t pops = SoundPlays("Pop Brick.wav");
    hitByShip->OnTouchedByShip(nullptr);
    // The result of the touch is read after an update of the touched brick, not straight after the
    // call.
    hitByShip->GetSprite()->Update();
    EXPECT_TRUE(hitByShip->IsDestroyed());
    for (CBrickOnOff* other : others)
        EXPECT_TRUE(other->IsDestroyed());
    // One pop for the touched detonator and one for each of the three others.
    EXPECT_EQ(SoundPlays("Pop Brick.wav"), pops + 4);
}

TEST_F(SwitchingBricksTest, SwitchAnimatesWhenItsTriggerFiresAndThatHitStaysSilent)
{
    auto* plain = static_cast<CBrickSwitch*>(AddBrick("CBrickSwitch", "Switch", {100.0f, 100.0f}));
    auto* triggered = static_cast<CBrickSwitch*>(AddBrick("CBrickSwitch", "Switch", {300.0f, 100.0f}));
    auto* trigger = new CBrickPlugInTriggerActionWhenHit;
    trigger->m_pAction = new CActionPlaySound;
    triggered->GetPlugIns().AddPlugIn(trigger);
    // The owner is set once the trigger is in the list, so that the trigger is there when it
    // happens.
    triggered->GetPlugIns().SetOwner(triggered);

    const int32_t clinks = SoundPlays("Brick Turned Off.wav");
    const int32_t switching = SoundPlays("Brick Turned On.wav");
    EXPECT_FALSE(plain->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_FALSE(plain->IsSwitching());
    EXPECT_EQ(SoundPlays("Brick Turned Off.wav"), clinks + 1);

    EXPECT_FALSE(triggered->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_TRUE(triggered->IsSwitching());
    EXPECT_EQ(SoundPlays("Brick Turned On.wav"), switching + 1);
    // Still the one clink of the plain switch: the hit that fired the trigger added none.
    EXPECT_EQ(SoundPlays("Brick Turned Off.wav"), clinks + 1);
    // Hit again while it is still animating, the switch only clinks like the plain one.
    EXPECT_FALSE(triggered->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_EQ(SoundPlays("Brick Turned Off.wav"), clinks + 2);

    for (int32_t frame = 0; frame < 120 && triggered->IsSwitching(); frame++)
        triggered->GetSprite()->Update();
    EXPECT_FALSE(triggered->IsSwitching());
}

TEST_F(SwitchingBricksTest, SwitchOutlastsEverythingButTheRound)
{
    CBrickBase* sw = AddBrick("CBrickSwitch", "Switch", {300.0f, 100.0f});
    // The answer comes back through the query: refuse starts false and the brick has to set it.
    AcidHitQuery query{nullptr, false};
    sw->OnAcidHit(query);
    EXPECT_TRUE(query.refuse);
    sw->ArmCountdown(0.01f);
    EXPECT_EQ(sw->m_DestructionCountdown, 0u);
    sw->OnTouchedByShip(nullptr);
    sw->GetSprite()->Update();
    EXPECT_FALSE(sw->DestroyByExplosion(1.0f, 0.0f));
    EXPECT_FALSE(sw->IsDestroyed());
    // A brick that nothing can destroy must not be needed to finish the round, or the round could
    // never end.
    EXPECT_FALSE(sw->MustBeDestroyedToFinish());
}

} // namespace

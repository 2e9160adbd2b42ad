/*
 * Tests what a teleporter does to a ball or shot that touches it. An entrance picks an exit of its
 * own group and shifts the hitter by the distance between the two, leaving the velocity alone; the
 * exit then shows its activated look for one run. Most tests place the bricks, move the fixture's
 * hitter through Touch and compare where it ends up, while the last one lets a real ball fly
 * through in play. The others check the choice of exits, the change of sequences, and that no kind
 * of hit breaks the brick.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/bricks/spawning_kinds/brick_teleporter.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_part.h"
#include "tests/support/playfield/ball_fixtures.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

// From the entrance to the first exit is (+250, -120). The coordinates are whole numbers, so sums
// with simple fractions are exact in float and can be compared for equality.
const Vector2 kEntranceAt = {200.0f, 300.0f};
const Vector2 kExitAt = {450.0f, 180.0f};
const Vector2 kSecondExitAt = {100.0f, 500.0f};
const Vector2 kRedExitAt = {500.0f, 450.0f};

class TeleporterTest : public BrickTestField
{
protected:
    CBrickTeleporter* Teleporter(const char* style, const Vector2& at)
    {
        return static_cast<CBrickTeleporter*>(AddBrick("CBrickTeleporter", style, at));
    }

    // Puts the test hitter at the point with the velocity and lets it touch
    // the teleporter; answers where the hitter is afterwards.
    Vector2 Touch(CBrickTeleporter* teleporter, const Vector2& at, const Vector2& velocity = {3.25f, -1.5f})
    {
        // Position and velocity are set anew on each call, so repeated touches do not build on
        // where the last one left the hitter. The expected false holds for entrances and exits
        // alike, whether or not the hitter is moved.
        CSprite* sprite = Hitter()->GetSprite();
        sprite->SetPosition(at);
        sprite->m_Velocity = velocity;
        EXPECT_FALSE(teleporter->HitByBallOrShot(Hitter(), {0.0f, -1.0f}));
        return sprite->m_Position;
    }

    // Looks the sequence up by name for comparison by pointer: a part plays it when both pointers
    // are equal. The name must exist in the list.
    static CSequence* Sequence(const char* name)
    {
        return GetSequenceList().GetItemObject(static_cast<uint32_t>(GetSequenceList().Find(name, -1)));
    }
};

TEST_F(TeleporterTest, ATouchedEntranceMovesTheHitterByTheDistanceToTheExitKeepingItsVelocityExactly)
{
    CBrickTeleporter* entrance = Teleporter("Teleporter Entrance", kEntranceAt);
    CBrickTeleporter* exit = Teleporter("Teleporter Exit", kExitAt);
    const int32_t sounds = SoundPlays("Clink.wav");

    // Off-centre in, off-centre out by the same amount.
    const Vector2 offset = {-7.25f, 4.75f};
    // Neither number has a short form in binary, so the exact comparison below would be likely to
    // reveal a velocity that was rescaled or rebuilt on the way.
    const Vector2 velocity = {3.1415927f, -2.7182817f};
    const Vector2 arrived = Touch(entrance, Vector2Add(kEntranceAt, offset), velocity);
    EXPECT_EQ(arrived.x, kExitAt.x + offset.x);
    EXPECT_EQ(arrived.y, kExitAt.y + offset.y);
    // The arrival point is (450 - 7.25, 180 + 4.75) = (442.75, 184.75). The drawn position is
    // already updated and rounded to the nearest pixel, (443, 185); cutting off the fraction would
    // give (442, 184).
    EXPECT_EQ(Hitter()->GetSprite()->m_DrawnPosition.x, 443);
    EXPECT_EQ(Hitter()->GetSprite()->m_DrawnPosition.y, 185);
    EXPECT_EQ(Hitter()->GetSprite()->m_Velocity.x, velocity.x);
    EXPECT_EQ(Hitter()->GetSprite()->m_Velocity.y, velocity.y);
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 1);
    // The exit lights up, not the entrance that was touched.
    EXPECT_TRUE(exit->IsActivated());
    EXPECT_FALSE(entrance->IsActivated());
    EXPECT_FALSE(entrance->IsDestroyed());
}

TEST_F(TeleporterTest, AnEntranceWithoutAnExitOfItsGroupAndAnExitLetTheHitterPass)
{
    CBrickTeleporter* entrance = Teleporter("Teleporter Entrance", kEntranceAt);
    // An exit is present but belongs to another group, so the entrance must treat it as if there
    // were none.
    CBrickTeleporter* redExit = Teleporter("Teleporter Exit Red", kRedExitAt);
    const int32_t sounds = SoundPlays("Clink.wav");

    const Vector2 atEntrance = Vector2Add(kEntranceAt, {2.0f, 3.0f});
    const Vector2 afterEntrance = Touch(entrance, atEntrance);
    EXPECT_EQ(afterEntrance.x, atEntrance.x);
    EXPECT_EQ(afterEntrance.y, atEntrance.y);
    EXPECT_FALSE(redExit->IsActivated());

    // An Exit sends nothing back, even with an Entrance of its group there.
    CBrickTeleporter* blueExit = Teleporter("Teleporter Exit", kExitAt);
    const Vector2 afterExit = Touch(blueExit, kExitAt);
    EXPECT_EQ(afterExit.x, kExitAt.x);
    EXPECT_EQ(afterExit.y, kExitAt.y);
    EXPECT_FALSE(blueExit->IsActivated());
    // Covers both touches above: without a teleport no sound is played.
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds);
}

TEST_F(TeleporterTest, OverManySeededTeleportsEveryExitOfTheGroupIsUsedAndNoOtherGroupsExit)
{
    // A fixed seed makes the draws, and with them the counts below, the same in each run.
    GameRandom().SeedFromTick(41);
    CBrickTeleporter* entrance = Teleporter("Teleporter Entrance", kEntranceAt);
    Teleporter("Teleporter Exit Red", kRedExitAt);
    Teleporter("Teleporter Exit", kExitAt);
    Teleporter("Teleporter Exit", kSecondExitAt);

    // Keying by exact coordinates works because the hitter touches the entrance at its very centre
    // and so lands precisely on an exit's position.
    std::map<std::pair<float, float>, int32_t> arrivals;
    for (int32_t i = 0; i < 1000; i++)
    {
        const Vector2 arrived = Touch(entrance, kEntranceAt);
        arrivals[{arrived.x, arrived.y}]++;
    }
    // Checked before the lookups below, since operator[] would add a missing key and hide the
    // error. Exactly two keys also means that the red exit was never used.
    ASSERT_EQ(arrivals.size(), 2u);
    // With an even choice each count lies near 500 with a standard deviation of about 16, so the
    // limit of 400 is more than six deviations away.
    const int32_t first = arrivals[{kExitAt.x, kExitAt.y}];
    const int32_t second = arrivals[{kSecondExitAt.x, kSecondExitAt.y}];
    EXPECT_EQ(first + second, 1000);
    // An even draw: each exit far from never.
    EXPECT_GT(first, 400);
    EXPECT_GT(second, 400);
}

TEST_F(TeleporterTest, PickersAnswerExitsOnlyAndAnyExitIgnoresTheGroup)
{
    // With no exit in play the answer is null, and adding an entrance does not change that.
    EXPECT_EQ(CBrickTeleporter::PickAnyExit(), nullptr);
    CBrickTeleporter* entrance = Teleporter("Teleporter Entrance", kEntranceAt);
    EXPECT_EQ(entrance->PickExitInGroup(), nullptr);
    EXPECT_EQ(CBrickTeleporter::PickAnyExit(), nullptr);

    CBrickTeleporter* redExit = Teleporter("Teleporter Exit Red", kRedExitAt);
    EXPECT_EQ(CBrickTeleporter::PickAnyExit(), redExit->GetSprite());
    EXPECT_EQ(entrance->PickExitInGroup(), nullptr);
    // An exit can be asked as well and may answer with itself, as the sole exit of its group.
    EXPECT_EQ(redExit->PickExitInGroup(), redExit->GetSprite());

    // "Blue" and "bLUE" are one group.
    CBrickTeleporter* blueExit = Teleporter("Teleporter Exit", kExitAt);
    // The blue exit is the one match in the group, so the answer does not depend on the random
    // choice.
    EXPECT_EQ(entrance->PickExitInGroup(), blueExit->GetSprite());
}

TEST_F(TeleporterTest, TheActivatedSequencePlaysOnceAndThePrimaryLoopsAgain)
{
    CBrickTeleporter* exit = Teleporter("Teleporter Exit", kExitAt);
    CSpritePart* part = exit->GetSprite()->GetPart(0);
    ASSERT_EQ(part->GetSequence(), Sequence("Brick"));
    // Swaps the sequence of the sprite's first part and starts it at progress zero; the part
    // itself stays the same, so the pointer taken above remains valid.
    exit->ShowActivated();
    EXPECT_TRUE(exit->IsActivated());
    EXPECT_EQ(part->GetSequence(), Sequence("!None"));
    EXPECT_EQ(part->GetProgress(), 0.0);

    int32_t steps = 0;
    // The limit of 600 keeps a sequence that never finishes from hanging the test.
    while (exit->IsActivated() && steps < 600)
    {
        exit->UpdateAppearance();
        steps++;
    }
    EXPECT_FALSE(exit->IsActivated());
    EXPECT_EQ(part->GetSequence(), Sequence("Brick"));
    // The primary sequence starts again from its beginning and does not resume where it was
    // interrupted.
    EXPECT_EQ(part->GetProgress(), 0.0);

    // Looping from now on: the primary sequence never ends the part.
    for (int32_t i = 0; i < 100; i++)
        exit->UpdateAppearance();
    EXPECT_EQ(part->GetSequence(), Sequence("Brick"));
    EXPECT_FALSE(exit->IsActivated());
}

TEST_F(TeleporterTest, NeverBreaksAndNeverHoldsUpTheRound)
{
    CBrickTeleporter* entrance = Teleporter("Teleporter Entrance", kEntranceAt);
    // Direct destruction and an explosion both report false, meaning that nothing was destroyed.
    EXPECT_FALSE(entrance->Destroy({nullptr, false}));
    EXPECT_FALSE(entrance->DestroyByExplosion(1.0f, 0.0f));
    // A countdown of 0.05 seconds is 3 steps at 60 a second, so ten updates run well past its end.
    entrance->ArmCountdown(0.05f);
    for (int32_t i = 0; i < 10; i++)
        entrance->Update(entrance->GetSprite(), 0);
    // A further update follows the touch, so an effect that waited for the next step would show up
    // too.
    entrance->OnTouchedByShip(nullptr);
    entrance->Update(entrance->GetSprite(), 0);
    // The query carries the answer back: it starts with refuse false, and the brick sets it to
    // true.
    AcidHitQuery acid{nullptr, false};
    entrance->OnAcidHit(acid);
    EXPECT_TRUE(acid.refuse);
    EXPECT_FALSE(entrance->IsDestroyed());
    EXPECT_FALSE(entrance->MustBeDestroyedToFinish());
    EXPECT_FALSE(entrance->BlocksBricks());
    EXPECT_TRUE(entrance->LetsBallPassThrough(Hitter()));
    EXPECT_STREQ(entrance->GetTypeDisplayName().GetText(), "Teleporter");
    EXPECT_TRUE(entrance->IsStyleSheetCompatible(entrance->GetStyleSheet()));
}

// A ball flying into an Entrance in play comes out of the Exit, moving on
// as before.
TEST_F(TeleporterTest, ABallInPlayFliesIntoTheEntranceAndOnFromTheExit)
{
    AddBallParticleGenerators();
    // This brick stands away from both columns the ball travels in, x = 200 and x = 450.
    AddBrick(new CScriptedBrick, "Normal", {600.0f, 580.0f});
    Teleporter("Teleporter Entrance", kEntranceAt);
    Teleporter("Teleporter Exit", kExitAt);
    const Vector2 velocity = {0.0f, 4.0f};
    // The ball starts 40 above the entrance and moves straight down at 4 a step, so it would reach
    // the centre in 10 steps; the limit of 30 leaves ample room.
    CBallAI* ball = AddTestBall(*m_pPlayfield, {kEntranceAt.x, kEntranceAt.y - 40.0f}, velocity);
    CSprite* sprite = ball->GetSprite();

    int32_t steps = 0;
    // With no sideways velocity, x changes through the teleport alone, which makes it the sign
    // that the jump has happened.
    while (sprite->m_Position.x == kEntranceAt.x && steps < 30)
    {
        Step();
        steps++;
    }
    EXPECT_EQ(sprite->m_Position.x, kExitAt.x);
    // The ball is moved when it first touches the entrance, before its centre gets there, and
    // keeps that offset at the exit; hence the tolerance in y.
    EXPECT_NEAR(sprite->m_Position.y, kExitAt.y, 30.0f);
    EXPECT_EQ(sprite->m_Velocity.x, velocity.x);
    EXPECT_EQ(sprite->m_Velocity.y, velocity.y);

    // Flying on through the Exit, it is not sent back.
    const float leftExitAt = sprite->m_Position.y;
    Step(10);
    EXPECT_EQ(sprite->m_Position.x, kExitAt.x);
    // Ten steps at 4 each give exactly 40, so the exit neither stopped, turned nor moved the ball.
    EXPECT_EQ(sprite->m_Position.y, leftExitAt + 40.0f);
}

} // namespace

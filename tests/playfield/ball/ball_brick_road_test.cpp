/*
 * Feeds single ball-and-brick hits straight into HitBrick and checks how the plug-ins on the ball
 * change the outcome: the brick's own answer, an explosion, a pass-through or a dissolve. The
 * fixture places a ball and scripted bricks, and its Hit helper supplies a ready-made contact, so
 * no movement or collision search takes part. Results are read from the returned value, the
 * brick's destroyed state and sprite flags, and the number of loose balls, which the converter
 * plug-in adds to when it is told of a destroyed brick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ball/ball_converter_ball.h"
#include "game/playfield/ball/ball_plug_in_type1.h"
#include "game/playfield/sprites/collision_contact.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/records/stats.h"
#include "tests/support/playfield/ball_fixtures.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

// Answers the acid's query with a refusal, where the plain CScriptedBrick lets itself be
// dissolved.
class CAcidRefusingBrick : public CScriptedBrick
{
public:
    void OnAcidHit(AcidHitQuery& query) override { query.refuse = true; }
};

class BallBrickRoadTest : public BrickTestField
{
protected:
    void SetUp() override
    {
        BrickTestField::SetUp();
        AddBallParticleGenerators();
        GetStats().GetCurrentGame().m_LevelOfDifficulty = 1;
    }

    // The answer decides what a plain hit does: 0 leaves the brick standing and reports no hit, 1
    // reports a hit, 2 also destroys it. Pass a brick to use a subclass; null makes a plain
    // CScriptedBrick.
    CScriptedBrick* Brick(const Vector2& at, int32_t hitAnswer, CScriptedBrick* brick = nullptr)
    {
        auto* added = static_cast<CScriptedBrick*>(AddBrick(brick != nullptr ? brick : new CScriptedBrick, "Normal", at));
        added->m_HitAnswer = hitAnswer;
        return added;
    }

    CBallAI* Ball(bool small = false) { return AddTestBall(*m_pPlayfield, {200.0f, 230.0f}, {0.0f, -4.0f}, small); }

    // The normal (0, 1) faces the ball's velocity of (0, -4), so a bounce would show as a changed
    // y velocity. The rail test depends on this.
    static bool Hit(CBallAI* ball, CBrickBase* brick, int32_t passesThrough = 0)
    {
        CollisionContact contact;
        contact.m_Normal = {0.0f, 1.0f};
        return ball->HitBrick(ball->GetSprite(), brick->GetSprite(), passesThrough, contact);
    }

    int32_t LooseBalls() const { return m_pPlayfield->m_pLooseBalls->Count(); }
};

TEST_F(BallBrickRoadTest, PlainBallDeliversTheBricksOwnAnswer)
{
    const struct
    {
        int32_t hitAnswer;
        bool result;
        bool destroyed;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases)
    {
        CScriptedBrick* brick = Brick({200.0f, 200.0f}, c.hitAnswer);
        CBallAI* ball = Ball();
        ball->AddPlugIn(Configured<CBallConverterBall>());
        EXPECT_EQ(Hit(ball, brick), c.result);
        EXPECT_EQ(brick->IsDestroyed(), c.destroyed);
        // The converter hears of destroyed bricks only.
        EXPECT_EQ(LooseBalls(), c.destroyed ? 1 : 0);
        // Clears the loose ball and the brick so that the next case counts from zero and has the
        // spot to itself.
        m_pPlayfield->m_pLooseBalls->DeleteAll();
        brick->GetSprite()->Kill();
    }
}

TEST_F(BallBrickRoadTest, FireBallExplodesEvenAnUnbreakableAnswerAndReachesByItsSize)
{
    for (bool small : {false, true})
    {
        SCOPED_TRACE(small ? "small" : "normal");
        CScriptedBrick* brick = Brick({200.0f, 200.0f}, 0);
        // 35 px aside: inside 40 x 1.1 wide, outside 40 x 0.75.
        CScriptedBrick* neighbour = Brick({235.0f, 200.0f}, 0);
        CBallAI* ball = Ball(small);
        ball->AddPlugIn(Configured<CBallPlugInFireBall>());
        EXPECT_TRUE(Hit(ball, brick));
        EXPECT_TRUE(brick->IsDestroyed());
        // The normal ball reaches 44 px and the small one 30 px, so only the first catches the
        // neighbour at 35 px. A caught brick may be destroyed at once or just have its countdown
        // started; either counts as reached.
        EXPECT_EQ(neighbour->IsDestroyed() || neighbour->m_DestructionCountdown != 0, !small);
        for (CBrickBase* b : {static_cast<CBrickBase*>(brick), static_cast<CBrickBase*>(neighbour)})
            b->GetSprite()->Kill();
    }
}

TEST_F(BallBrickRoadTest, RailBallPassesAndDestroysButBouncesOffIndestructibleBricks)
{
    CBallAI* ball = Ball();
    ball->AddPlugIn(Configured<CBallPlugInRailBall>());
    ball->AddPlugIn(Configured<CBallConverterBall>());
    CScriptedBrick* brick = Brick({200.0f, 200.0f}, 0);
    CScriptedBrick* wall = Brick({300.0f, 200.0f}, 0);
    wall->m_Indestructible = true;
    CollisionMotion motion;
    EXPECT_TRUE(ball->PassesThrough(ball->GetSprite(), brick->GetSprite(), motion));
    EXPECT_FALSE(ball->PassesThrough(ball->GetSprite(), wall->GetSprite(), motion));

    // Taken before the hit and compared exactly: a ball that passes through must keep its velocity
    // untouched. The loose ball counted at the end shows that the other plug-in still hears of the
    // destruction.
    const float speed = ball->GetSprite()->m_Velocity.y;
    Hit(ball, brick, 1);
    EXPECT_TRUE(brick->IsDestroyed());
    EXPECT_EQ(ball->GetSprite()->m_Velocity.y, speed);
    EXPECT_EQ(LooseBalls(), 1);
}

TEST_F(BallBrickRoadTest, AcidDissolvesABrickThatAcceptsAndHitsOneThatRefuses)
{
    CBallAI* ball = Ball();
    ball->AddPlugIn(Configured<CBallPlugInAcidBall>());
    CScriptedBrick* accepting = Brick({200.0f, 200.0f}, 0);
    EXPECT_TRUE(Hit(ball, accepting));
    // Dissolving takes time, so an accepted hit leaves the brick undestroyed but no longer
    // collidable, and nothing bounces off it meanwhile.
    EXPECT_FALSE(accepting->IsDestroyed());
    EXPECT_EQ(accepting->GetSprite()->m_Flags & SPRITE_COLLIDABLE, 0u);
    EXPECT_NE(accepting->GetSprite()->m_Flags & SPRITE_NOT_RECORDED, 0u);

    // The answer is 1 because the refused acid falls back on the ordinary hit: with 0 that hit
    // would report false.
    CScriptedBrick* refusing = Brick({300.0f, 200.0f}, 1, new CAcidRefusingBrick);
    EXPECT_TRUE(Hit(ball, refusing));
    EXPECT_NE(refusing->GetSprite()->m_Flags & SPRITE_COLLIDABLE, 0u);
}

// The configured acid names no animation that ever moves: the brick would
// stay, blocking nothing and holding the round open.
TEST_F(BallBrickRoadTest, AcidThatCannotAnimateRemovesTheBrickQuietlyAtOnce)
{
    CSequence* still = m_Sequences.Add("Still", MakeSolidSequence(3, 4, 4, 0x7777, -1.0f));
    ASSERT_LE(still->GetEffectiveFps(), 0.0f);
    const int32_t index = GetSequenceList().IndexOfObject(still);
    CBallAI* ball = Ball();
    auto* acid = Configured<CBallPlugInAcidBall>();
    // Mask and overlay both get the motionless sequence, so neither can carry the dissolve to an
    // end.
    acid->m_DissolveEffectMask = index;
    acid->m_DissolveEffectOverlay = index;
    ball->AddPlugIn(acid);
    CScriptedBrick* brick = Brick({200.0f, 200.0f}, 0);
    ASSERT_TRUE(Hit(ball, brick));
    // The hit itself still leaves the brick undestroyed; the removal happens in the sprite's next
    // Update.
    EXPECT_FALSE(brick->IsDestroyed());
    brick->GetSprite()->Update();
    EXPECT_TRUE(brick->IsDestroyed());
}

} // namespace

/*
 * Checks the falling bomb, the charger that rearms bomb balls, and the laser sight of a ball. The
 * bomb tests launch copies of a library item, age them by calling Update directly, then let a ball
 * or the ship touch them and look at score, sounds, message box and effects. The charger and sight
 * tests draw into a recording frame and compare the coordinates of the recorded calls with
 * positions worked out beforehand. PowerUpTest supplies the playfield, the ship and the library
 * that these tests share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/sound/sound.h"
#include "engine/app/sound/sound_list.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/power_ups/power_up_bomb.h"
#include "game/playfield/power_ups/power_up_bomb_ball.h"
#include "game/playfield/power_ups/power_up_laser_sight.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/power_up_fixtures.h"

namespace {

class PowerUpBombTest : public PowerUpTest
{
protected:
    void SetUp() override
    {
        PowerUpTest::SetUp();
        AddBallParticleGenerators();
        // This is the library item, not a bomb in play. It has to be configured before Drop, which
        // launches copies of it.
        m_pBomb = AddKind<CPowerUpBomb>("Bomb");
        m_pBomb->m_DroppedSound = GetSoundList().FindSound("Bomb Falling.wav", -1);
        m_pBomb->m_DestroyedByBallSound = GetSoundList().FindSound("Bounce.wav", -1);
        m_pBomb->m_DestroyedByBallString.m_Source = m_pBomb->m_DestroyedByBallString.m_Shown = "Bomb Defused";
        m_pBomb->m_DestroyedByBallParticleGen = GetParticleGeneratorList().Find("Ball Hit Wall", -1);
        m_pBomb->m_ShipExplodeParticleGen = GetParticleGeneratorList().Find("Ball Hit Ship", -1);
        m_pBomb->m_ShipExplodeSequence = 2;
    }

    void TearDown() override
    {
        // The generator list is global, so the entries added in SetUp are removed before the base
        // fixture is torn down.
        GetParticleGeneratorList().DeleteAllItems();
        PowerUpTest::TearDown();
    }

    // The bomb falling from (200, 100), aged by that many steps.
    CPowerUpBomb* Drop(int32_t steps)
    {
        CGameSprite* sprite = new CGameSprite;
        sprite->SetPosition(Vector2{200.0f, 100.0f});
        // The sprite goes into the playfield's falling list, so DeleteAll on that list is how
        // tests get rid of a dropped bomb.
        m_pPlayfield->m_pFallingPowerUps->Append(sprite);
        CPowerUpBomb* bomb = static_cast<CPowerUpBomb*>(m_pBomb->CreateSameClass());
        bomb->Launch(sprite);
        // Only the bomb's own Update is called, not a step of the whole playfield, so exactly the
        // given number of steps counts towards its age.
        for (int32_t i = 0; i < steps; i++)
            bomb->Update(sprite, 0);
        return bomb;
    }

    // Both lists are added up, so a test need not know whether an effect lies in front of or
    // behind the field.
    int32_t Effects() const { return m_pPlayfield->m_pFrontEffects->Count() + m_pPlayfield->m_pBackEffects->Count(); }

    CPowerUpBomb* m_pBomb = nullptr;
};

TEST_F(PowerUpBombTest, ABallShootsTheBombDownOnlyAfterItsFirstTwelveSteps)
{
    // These are the two sides of the limit: after 12 updates a hit does nothing, after 13 it
    // destroys the bomb.
    for (int32_t steps : {12, 13})
    {
        CPowerUpBomb* bomb = Drop(steps);
        // Emptied so that the exact comparison below sees just the lines that the hit adds.
        m_pBox->Clear();
        const uint32_t points = m_pPlayfield->GetScore();
        const int32_t sounds = SoundPlays("Bounce.wav");
        bomb->HitByBall(nullptr);
        const bool destroyed = steps == 13;
        EXPECT_EQ(bomb->GetSprite()->IsDead(), destroyed) << steps;
        EXPECT_EQ(m_pPlayfield->GetScore(), points + (destroyed ? 1000 : 0)) << steps;
        EXPECT_EQ(SoundPlays("Bounce.wav") - sounds, destroyed ? 1 : 0) << steps;
        if (destroyed)
        {
            EXPECT_EQ(BoxLines(), (std::vector<std::string>{"Bomb Defused", "1,000 Points"}));
        }
        m_pPlayfield->m_pFallingPowerUps->DeleteAll();
    }
}

TEST_F(PowerUpBombTest, ACaughtBombBlowsUpTheShipUntilTheNextServe)
{
    CPowerUpBomb* bomb = Drop(1);
    CBallAI* ball = AddTestBall(*m_pPlayfield, Vector2{300.0f, 540.0f}, Vector2{0.0f, 0.0f});
    // The ship holds a ball when the bomb goes off, to show that the explosion makes it let go.
    m_pShip->HoldBall(m_pShipSprite, ball->GetSprite(), true);
    const int32_t effects = Effects();
    bomb->CollectByShip(m_pShipSprite);
    EXPECT_TRUE(bomb->GetSprite()->IsDead());
    EXPECT_FALSE(m_pShipSprite->IsActive());
    EXPECT_EQ(m_pShip->GetHeldBall(), nullptr);
    // The bomb's rising name and the explosion.
    EXPECT_EQ(FloatingTexts(), 1);
    EXPECT_EQ(Effects(), effects + 2);
    // The old ball is removed first. Serving then makes the ship active again, which ends the
    // effect of the bomb.
    m_pPlayfield->m_pBallsInPlay->DeleteAll();
    m_pPlayfield->ServeBall(false);
    EXPECT_TRUE(m_pShipSprite->IsActive());
}

TEST_F(PowerUpBombTest, TheFallingSoundPlaysWhileTheBombLivesAndIsGivenBack)
{
    const int32_t index = m_pBomb->m_DroppedSound;
    // With no updates run, the sound must already have been started by Launch.
    CPowerUpBomb* bomb = Drop(0);
    ASSERT_NE(bomb->GetDroppedSound(), nullptr);
    EXPECT_TRUE(bomb->GetDroppedSound()->IsPlaying());
    // An item with a live instance stays loaded.
    GetSoundList().UnloadItem(static_cast<uint32_t>(index));
    EXPECT_TRUE(GetSoundList().IsItemLoaded(static_cast<uint32_t>(index)));
    // Deleting the sprite ends the bomb, which gives back its sound instance; now the same unload
    // call succeeds.
    m_pPlayfield->m_pFallingPowerUps->DeleteAll();
    GetSoundList().UnloadItem(static_cast<uint32_t>(index));
    EXPECT_FALSE(GetSoundList().IsItemLoaded(static_cast<uint32_t>(index)));
}

TEST_F(PowerUpBombTest, TheChargerDrawsArcsToNearUnarmedBombBallsAndTheShipArmsThem)
{
    CPowerUpBombBall* charger = AddKind<CPowerUpBombBall>("Bomb Ball");
    charger->m_ChargingEffectLength = 100.0f;
    charger->m_ShipOverlayPosition = CPoint{5, -7};
    // The ship takes the charger by its index in the library, so the kind has to be added first.
    m_pShip->SetBombCharge(GetPowerUpLibrary().Find("Bomb Ball", -1));
    struct Placed
    {
        float x;
        bool bomb;
        bool armed;
    };
    std::vector<CBallAI*> balls;
    // The four balls are an unarmed bomb ball in reach, an armed one, a plain ball and an unarmed
    // one too far away. Just the first may be charged.
    for (const Placed& p : {Placed{300.0f, true, false}, Placed{330.0f, true, true}, Placed{310.0f, false, false},
                            Placed{300.0f, true, false}})
    {
        // The last ball is beyond the charging length.
        const float y = balls.size() == 3 ? 440.0f : 500.0f;
        CBallAI* ball = AddTestBall(*m_pPlayfield, Vector2{p.x, y}, Vector2{0.0f, 1.0f});
        if (p.bomb)
        {
            ball->AddPlugIn(new CBallPlugInBombBall);
            // A bomb ball is armed until it goes off.
            if (!p.armed)
                static_cast<CBallPlugInBombBall*>(ball->GetPlugIn(0))->Detonate();
        }
        balls.push_back(ball);
    }
    CRecordingFrame frame;
    m_pShip->AfterDraw(m_pShipSprite, &frame);
    // An arc ends exactly at the ball it charges.
    std::vector<int32_t> arcsTo(balls.size(), 0);
    for (const CRecordingFrame::Call& call : frame.calls)
        for (size_t i = 0; i < balls.size(); i++)
        {
            const Vector2 at = balls[i]->GetSprite()->m_Position;
            // Exact comparison works because an arc's last point is the ball's own position. The
            // first and last balls share x, so y has to match as well.
            if (call.x1 == at.x && call.y1 == at.y)
                arcsTo[i]++;
        }
    EXPECT_GT(arcsTo[0], 0);
    EXPECT_EQ(arcsTo[1], 0);
    EXPECT_EQ(arcsTo[2], 0);
    EXPECT_EQ(arcsTo[3], 0);

    // Drawing the arcs leaves the ball unarmed; it is the catch below that arms it.
    EXPECT_FALSE(static_cast<CBallPlugInBombBall*>(balls[0]->GetPlugIn(0))->IsArmed());
    m_pShip->TryCatch(m_pShipSprite, balls[0]->GetSprite());
    EXPECT_TRUE(static_cast<CBallPlugInBombBall*>(balls[0]->GetPlugIn(0))->IsArmed());
}

class LaserSightTest : public PowerUpTest
{
protected:
    // The segments the sight of a ball at the point draws.
    std::vector<CRecordingFrame::Call> Sight(const Vector2& at, const Vector2& velocity, bool small = false)
    {
        CBallAI* ball = AddTestBall(*m_pPlayfield, at, velocity, small);
        CPowerUpLaserSight* sight = new CPowerUpLaserSight;
        ball->AddPlugIn(sight);
        CRecordingFrame frame;
        // The overlay is drawn directly, so the recorded lines come from this sight alone.
        static_cast<CPowerUpLaserSight*>(ball->GetPlugIn(0))->DrawOverlay(&frame);
        // Removing the ball lets a test call this helper repeatedly with one ball in play at a
        // time. The recorded calls are copies of coordinates and stay usable.
        m_pPlayfield->m_pBallsInPlay->DeleteAll();
        std::vector<CRecordingFrame::Call> lines;
        for (const CRecordingFrame::Call& call : frame.calls)
            if (call.kind == CRecordingFrame::LINE_AA)
                lines.push_back(call);
        return lines;
    }
};

TEST_F(LaserSightTest, AFallingBallShowsOneSegmentToTheBottom)
{
    const std::vector<CRecordingFrame::Call> lines = Sight(Vector2{200.0f, 300.0f}, Vector2{0.0f, 3.0f});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].x0, 200.0f);
    EXPECT_FLOAT_EQ(lines[0].y0, 300.0f);
    EXPECT_FLOAT_EQ(lines[0].x1, 200.0f);
    // The last row inside the walls, which end at 620.
    EXPECT_FLOAT_EQ(lines[0].y1, 619.0f);
}

TEST_F(LaserSightTest, ASlantedPathBouncesOffTheSideWallsInAtMostSixSegments)
{
    struct Case
    {
        bool small;
        Vector2 velocity;
        float firstWall;
        size_t segments;
    };
    // From x 500 the first path meets the right side after 114 pixels, at y 214, then has 405 rows
    // left and ends at x 209, before the left side. The small ball gets 8 pixels further. The
    // shallow path reaches the left side after about 80 rows and needs about 99 rows per crossing
    // of 592 pixels, so it arrives at the bottom in its sixth segment.
    const Case cases[] = {
        {false, Vector2{3.0f, 3.0f}, 614.0f, 2},
        {true, Vector2{3.0f, 3.0f}, 622.0f, 2},
        {false, Vector2{-3.0f, 0.5f}, 22.0f, 6},
    };
    for (const Case& c : cases)
    {
        const std::vector<CRecordingFrame::Call> lines = Sight(Vector2{500.0f, 100.0f}, c.velocity, c.small);
        ASSERT_EQ(lines.size(), c.segments) << c.small;
        EXPECT_FLOAT_EQ(lines[0].x1, c.firstWall) << c.small;
        for (size_t i = 1; i < lines.size(); i++)
        {
            EXPECT_FLOAT_EQ(lines[i].x0, lines[i - 1].x1);
            EXPECT_FLOAT_EQ(lines[i].y0, lines[i - 1].y1);
            // A bounce mirrors the slope. For the first case the segments run 114 across in 114
            // rows, then -114 * 405 / 114 = -405 across in 405 rows.
            EXPECT_FLOAT_EQ(lines[i].x1 - lines[i].x0, -(lines[i - 1].x1 - lines[i - 1].x0) *
                                                           (lines[i].y1 - lines[i].y0) /
                                                           (lines[i - 1].y1 - lines[i - 1].y0));
        }
    }
    // Two segments reach the bottom row.
    EXPECT_FLOAT_EQ(Sight(Vector2{500.0f, 100.0f}, Vector2{3.0f, 3.0f}).back().y1, 619.0f);
}

TEST_F(LaserSightTest, AHeldBallTracesUpAlongItsLaunchAngle)
{
    // A ball with zero velocity has no path of its own, so the sight follows the launch angle,
    // which depends on where the ball sits on the shield.
    const std::vector<CRecordingFrame::Call> lines = Sight(Vector2{320.0f, 540.0f}, Vector2{0.0f, 0.0f});
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines[0].y1, lines[0].y0);
    // Right of the shield's centre the launch leans right.
    EXPECT_GT(lines[0].x1, lines[0].x0);
}

TEST_F(LaserSightTest, NothingShowsRisingOutOfRangeOrWithoutAShip)
{
    EXPECT_TRUE(Sight(Vector2{200.0f, 300.0f}, Vector2{0.0f, -3.0f}).empty());
    // 500 pixels above the ship is out of range; 499 is in.
    EXPECT_TRUE(Sight(Vector2{200.0f, 60.0f}, Vector2{0.0f, 3.0f}).empty());
    EXPECT_FALSE(Sight(Vector2{200.0f, 61.0f}, Vector2{0.0f, 3.0f}).empty());
    // The range is measured from the ship, and without one the same falling ball that gave a
    // segment in the first sight test shows nothing.
    m_pPlayfield->m_pShip->DeleteAll();
    EXPECT_TRUE(Sight(Vector2{200.0f, 300.0f}, Vector2{0.0f, 3.0f}).empty());
}

} // namespace

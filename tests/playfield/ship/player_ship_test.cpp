/*
 * Checks how a player's ship follows the mouse, moves its shield, catches and launches balls and
 * fires its guns, together with how a laser shot treats a ball. A ship step first polls the Shoot
 * key on a fake clock and then updates the ship sprite, so the ship acts on fresh input. Catching
 * and recoil are called directly instead, to control the moment of contact. The controls are
 * shared through a static hook, and accessories get their shot type, ship and sprite connected
 * before they are used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/input/mouse_state.h"
#include "engine/platform/system/tick_counter.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/ship/accessory_gun_basic_dual.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/ship/shot_basic.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/records/stats.h"
#include "tests/support/playfield/ball_fixtures.h"

namespace {

class ShipTest : public PlayfieldTest
{
protected:
    void SetUp() override
    {
        // Each new press must come at a later tick than the one before:
        // the controls count time on the fake clock from their start.
        StartFakeClock();
        // The controls are put in the hook before the base SetUp builds the playfield. The ship
        // comes last because it needs that playfield.
        ScopedPlayfieldHooks::s_pControls = MakeShootKeyControls();
        PlayfieldTest::SetUp();
        GetStats().GetCurrentGame().m_LevelOfDifficulty = 1;
        m_pShip = AddTestShip(*m_pPlayfield, {320.0f, 560.0f});
        m_pSprite = static_cast<CGameSprite*>(m_pPlayfield->GetShipSprite());
    }

    void ShipStep()
    {
        ShipStep(false);
    }

    // A step with Shoot pressed anew (let go and pressed again) or up.
    void ShipStep(bool shoot)
    {
        CPlayerControls& controls = *ScopedPlayfieldHooks::s_pControls;
        // The extra poll with the key up makes every shooting step a new press; without it,
        // repeated calls would be one long hold. The sprite still updates only once.
        if (shoot)
            PollShootKey(controls, false);
        PollShootKey(controls, shoot);
        m_pSprite->Update();
    }

    // Part 1 of the sprite is the shield. Its offset from the ship holds the sideways lag in x and
    // the dip in y.
    float ShieldLag() const { return m_pSprite->GetPart(1)->GetOffset().x; }
    float Dip() const { return m_pSprite->GetPart(1)->GetOffset().y; }

    CPlayerShipAI* m_pShip = nullptr;
    CGameSprite* m_pSprite = nullptr;
};

TEST_F(ShipTest, MouseColumnsSpanTheTrackAndReversedMirrors)
{
    struct Case
    {
        int32_t column;
        bool reversed;
        // The column is scaled to 567 positions, rounded and moved by 35: 799 x 567 / 800 = 566.3
        // gives 601. Column 400 lands on 283.5, which rounds to the even 284 and gives 319.
        // Reversed, column 0 takes the full 567 and gives 602.
        float x;
    } cases[] = {{0, false, 35.0f}, {799, false, 601.0f}, {400, false, 319.0f}, {0, true, 602.0f},
                 {799, true, 36.0f}};
    for (const Case& c : cases)
    {
        m_pShip->m_Reversed = c.reversed;
        GetMouseState().SetPosition(c.column, 0);
        ShipStep();
        EXPECT_EQ(m_pSprite->m_Position.x, c.x) << c.column << (c.reversed ? " reversed" : "");
    }
}

TEST_F(ShipTest, ShieldLagsBehindAMoveAndDipsUnderBallsUpToTen)
{
    GetMouseState().SetPosition(400, 0);
    ShipStep();
    // 20 pixels right in one step: 567 x 28.2 / 800 is 20 columns more.
    const float x = m_pSprite->m_Position.x;
    int32_t column = 400;
    // Searches for the first column that reaches the target, since rounding rules out a plain
    // division. From 319 it ends at 429: 304.05 rounds to 304, plus 35 is 339.
    while (std::nearbyint(column * 567.0f / 800.0f) + 35.0f < x + 20.0f)
        column++;
    GetMouseState().SetPosition(column, 0);
    ShipStep();
    ASSERT_EQ(m_pSprite->m_Position.x, x + 20.0f);
    // The shield keeps 0.6 of its lag each step: a move of 20 leaves -12, then -7.2, then -4.32
    // once the ship stands still.
    EXPECT_NEAR(ShieldLag(), -12.0f, 1e-4f);
    ShipStep();
    EXPECT_NEAR(ShieldLag(), -7.2f, 1e-4f);
    ShipStep();
    EXPECT_NEAR(ShieldLag(), -4.32f, 1e-4f);

    CBallAI* normal = AddTestBall(*m_pPlayfield, {300.0f, 540.0f}, {0.0f, 1.0f});
    CBallAI* small = AddTestBall(*m_pPlayfield, {300.0f, 540.0f}, {0.0f, 1.0f}, true);
    // A small ball pushes the shield down 1.5 and a normal one 3.5, which makes 5. Three more
    // would reach 15.5, but the dip stops at 10. Each step then gives back 10 / 60 of a pixel.
    m_pShip->Recoil(m_pSprite, small->GetSprite());
    EXPECT_FLOAT_EQ(Dip(), 1.5f);
    m_pShip->Recoil(m_pSprite, normal->GetSprite());
    EXPECT_FLOAT_EQ(Dip(), 5.0f);
    for (int32_t i = 0; i < 3; i++)
        m_pShip->Recoil(m_pSprite, normal->GetSprite());
    EXPECT_FLOAT_EQ(Dip(), 10.0f);
    ShipStep();
    EXPECT_NEAR(Dip(), 10.0f - 0.16666667f, 1e-5f);
}

TEST_F(ShipTest, CatchesOnlyBouncedBallsWhileShootIsUpNowAndTheStepBefore)
{
    CPlayerControls& controls = *ScopedPlayfieldHooks::s_pControls;
    struct Case
    {
        const char* name;
        bool catching;
        bool bounced;
        bool shootNow;
        bool shootBefore;
        bool loose;
        bool caught;
    } cases[] = {
        {"caught", true, true, false, false, false, true},
        {"catching off", false, true, false, false, false, false},
        {"not bounced since launch", true, false, false, false, false, false},
        {"Shoot held", true, true, true, true, false, false},
        {"Shoot let go this step", true, true, false, true, false, false},
        {"loose", true, true, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases use the same ship, so the catch ability and any ball held from the previous
        // case must be cleared first.
        m_pShip->Reset(m_pSprite, false);
        if (c.catching)
            m_pShip->EnableCatch();
        CBallAI* ball = AddTestBall(*m_pPlayfield, {330.0f, 556.0f}, {0.0f, 3.0f});
        ball->SetHasBounced(c.bounced);
        ball->SetLoose(c.loose);
        // The two polls stand for the step before and the present one. The ship itself is not
        // updated between them, so only the key history differs from case to case.
        PollShootKey(controls, c.shootBefore);
        PollShootKey(controls, c.shootNow);
        EXPECT_EQ(m_pShip->TryCatch(m_pSprite, ball->GetSprite()), c.caught);
        EXPECT_EQ(m_pShip->GetHeldBall() == ball->GetSprite(), c.caught);
        if (c.caught)
        {
            // Lifted until it no longer touches the ship.
            EXPECT_EQ(ball->GetSprite()->m_Velocity.y, 0.0f);
            EXPECT_FALSE(ball->GetSprite()->Collides(m_pSprite));
            EXPECT_LT(ball->GetSprite()->m_Position.y, 556.0f);
        }
    }
}

TEST_F(ShipTest, FireLaunchesAHeldBallOnlyAndTheGunFiresOnlyWhenNoBombWentOff)
{
    auto* gun = Configured<CAccessoryGunLaser>();
    gun->m_pShotType = Configured<CShotGunLaser>();
    m_pShip->SetAccessory(gun);
    gun->AttachToShip(m_pSprite);
    ShipStep();

    CBallAI* ball = AddTestBall(*m_pPlayfield, {330.0f, 540.0f}, {0.0f, 0.0f});
    m_pShip->HoldBall(m_pSprite, ball->GetSprite(), true);
    // One press does one thing: the gun is ready, but launching the held ball uses up the press
    // and no shot appears.
    ShipStep(true);
    EXPECT_EQ(m_pShip->GetHeldBall(), nullptr);
    EXPECT_LT(ball->GetSprite()->m_Velocity.y, 0.0f);
    EXPECT_EQ(m_pPlayfield->m_pShots->Count(), 0);

    // The next press sets off the bomb, again in place of a shot. The one after it finds no bomb
    // left, and only then does the gun fire.
    ball->AddPlugIn(Configured<CBallPlugInBombBall>());
    ShipStep(true);
    EXPECT_EQ(m_pPlayfield->m_pShots->Count(), 0);
    ShipStep(true);
    EXPECT_EQ(m_pPlayfield->m_pShots->Count(), 1);
}

TEST_F(ShipTest, ShieldSizeStaysWithinItsFiveImages)
{
    for (int32_t i = 0; i < 4; i++)
        m_pShip->GrowShield();
    EXPECT_EQ(m_pShip->GetShieldSize(), 4);
    // Sizes run from 0 to 4. Six shrinks from 4 would give -2 without the lower limit.
    for (int32_t i = 0; i < 6; i++)
        m_pShip->ShrinkShield();
    EXPECT_EQ(m_pShip->GetShieldSize(), 0);
}

TEST_F(ShipTest, BasicGunFiresRightLeftRightEveryNineStepsAndBothAfterAnUpgrade)
{
    auto* gun = Configured<CAccessoryGunLaser>();
    gun->m_pShotType = Configured<CShotGunLaser>();
    m_pShip->SetAccessory(gun);
    gun->AttachToShip(m_pSprite);
    std::vector<std::pair<int32_t, float>> shots;
    for (int32_t step = 1; step <= 19; step++)
    {
        const int32_t before = m_pPlayfield->m_pShots->Count();
        ShipStep(true);
        if (m_pPlayfield->m_pShots->Count() != before)
            shots.emplace_back(step, m_pPlayfield->m_pShots->GetTail()->m_Position.x - m_pSprite->m_Position.x);
    }
    // The first step does not fire. Shots follow at steps 2 and 11, and the next is due at step
    // 20, just after the loop. The offsets of 33 and -33 are the right and left gun.
    EXPECT_EQ(shots, (std::vector<std::pair<int32_t, float>>{{2, 33.0f}, {11, -33.0f}}));
    gun->Upgrade();
    // These are steps 20 to 28, which hold one firing at step 20. The upgraded gun fires both
    // sides at once, so the count goes from 2 to 4.
    for (int32_t step = 0; step < 9; step++)
        ShipStep(true);
    EXPECT_EQ(m_pPlayfield->m_pShots->Count(), 4);
}

TEST_F(ShipTest, StingerGunAddsAShotPerGunFromItsSecondUpgrade)
{
    auto* gun = Configured<CAccessoryStingerMissileGun>();
    gun->m_pShotType = Configured<CShotGunLaser>();
    m_pShip->SetAccessory(gun);
    gun->AttachToShip(m_pSprite);
    const struct
    {
        int32_t upgrades;
        int32_t shotsPerGun;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}};
    int32_t done = 0;
    for (const auto& c : cases)
    {
        // The count of upgrades carries over between cases, so each one adds only what is missing.
        // The first upgrade brings both guns into use, and later ones add a shot to each.
        for (; done < c.upgrades; done++)
            gun->Upgrade();
        EXPECT_EQ(gun->GetNextGun(), CAccessoryGunBasicDual::NEXT_BOTH);
        EXPECT_EQ(gun->GetShotsPerGun(), c.shotsPerGun);
    }
}

TEST_F(ShipTest, GunWithoutShotTypeStillRecoilsAndCoolsDown)
{
    auto* gun = Configured<CAccessoryGunLaser>();
    m_pShip->SetAccessory(gun);
    gun->AttachToShip(m_pSprite);
    ShipStep(true);
    // The gun fires on the second step, as with a shot type. The recoil of 3.5 has already eased
    // by 10 / 60 in that same step, and 8 steps of cooldown remain.
    ShipStep(true);
    EXPECT_EQ(m_pPlayfield->m_pShots->Count(), 0);
    EXPECT_FLOAT_EQ(m_pSprite->GetPart(5)->GetOffset().y, 3.5f - 10.0f / 60.0f);
    EXPECT_EQ(gun->GetCooldown(), 8);
}

TEST_F(ShipTest, LaserShotPassesBallsUnlessItHitsThemThenTurnsThemAtTheirSpeed)
{
    for (bool hits : {false, true})
    {
        CBallAI* ball = AddTestBall(*m_pPlayfield, {300.0f, 300.0f}, {3.0f, 0.0f});
        CSprite* sprite = new CSprite;
        // The shot is placed 10 pixels below the ball, so a hit sends the ball upward. Only its
        // direction may change: the speed stays 3 whether or not the shot hits.
        sprite->SetPosition({300.0f, 310.0f});
        auto* shot = Configured<CShotGunLaser>();
        shot->m_ShotsHitBall = hits;
        shot->Launch(sprite);
        shot->HitBall(ball);
        EXPECT_EQ(sprite->IsDead(), hits);
        EXPECT_NEAR(std::sqrt(ball->GetSprite()->m_Velocity.x * ball->GetSprite()->m_Velocity.x +
                              ball->GetSprite()->m_Velocity.y * ball->GetSprite()->m_Velocity.y),
                    3.0f, 1e-5f);
        EXPECT_EQ(ball->GetSprite()->m_Velocity.y < 0.0f, hits);
    }
}

} // namespace

/*
 * Activates power-up kinds on a test playfield and checks what they do to balls, ship, bricks,
 * score and sounds. Each test adds kinds to the library through the fixture, prepares balls or the
 * ship, activates the kind and reads the state back from the playfield. Tests that loop over a
 * table clear the balls or kinds at the end of a pass, because one playfield serves the whole
 * loop. Small accessory classes defined here stand in for real weapons, so that upgrading can be
 * told from replacing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/bricks/base/brick_base.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/power_ups/power_up_ball_kinds.h"
#include "game/playfield/power_ups/power_up_bomb.h"
#include "game/playfield/power_ups/power_up_bomb_ball.h"
#include "game/playfield/power_ups/power_up_laser_sight.h"
#include "game/playfield/power_ups/power_up_safty_bumper.h"
#include "game/playfield/power_ups/power_up_ship_kinds.h"
#include "game/playfield/ship/accessory_gun_ball_splitter.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "tests/support/playfield/brick_data.h"
#include "tests/support/playfield/power_up_fixtures.h"

namespace {

// The counters belong to the file and not to an accessory, because the ship can end up holding a
// new object that the test has no pointer to beforehand.
int32_t s_Upgrades = 0;
int32_t s_Attaches = 0;

// Accessories that count what the ship asks of them; the derived ones are
// other weapons of a related class.
class CCountingGun : public CShipAccessory
{
    VP_DECLARE_CLASS(CCountingGun)
public:
    CCountingGun() { ConstructProperties(SGetClassInfo()); }
    ~CCountingGun() override { DestroyProperties(SGetClassInfo()); }
    void AttachToShip(CGameSprite*) override { s_Attaches++; }
    void Update(float) override {}
    void Fire() override {}
    void Upgrade() override { s_Upgrades++; }
};

// Behaves exactly like its base and differs only in class info, which lets a test tell a match on
// the exact class from a match on a base class.
class CDerivedCountingGun : public CCountingGun
{
    VP_DECLARE_CLASS(CDerivedCountingGun)
public:
    CDerivedCountingGun() { ConstructProperties(SGetClassInfo()); }
    ~CDerivedCountingGun() override { DestroyProperties(SGetClassInfo()); }
};

// Derives from the real splitter, so code that looks for a splitter accepts it, while its upgrades
// are counted instead of carried out.
class CCountingSplitter : public CAccessoryGunBallSplitter
{
    VP_DECLARE_CLASS(CCountingSplitter)
public:
    CCountingSplitter() { ConstructProperties(SGetClassInfo()); }
    ~CCountingSplitter() override { DestroyProperties(SGetClassInfo()); }
    void AttachToShip(CGameSprite*) override { s_Attaches++; }
    void Upgrade() override { s_Upgrades++; }
};

// The class info set up here names each class's base and lets the tests create objects through
// CreateObject and CreateSameClass.
VP_IMPLEMENT_CLASS(CCountingGun, CShipAccessory, 0.0f)
VP_IMPLEMENT_CLASS(CDerivedCountingGun, CCountingGun, 0.0f)
VP_IMPLEMENT_CLASS(CCountingSplitter, CAccessoryGunBallSplitter, 0.0f)

void CCountingGun::RegisterProperties(CClassInfo*)
{
}

void CDerivedCountingGun::RegisterProperties(CClassInfo*)
{
}

void CCountingSplitter::RegisterProperties(CClassInfo*)
{
}

// Adds counters that start at zero and a shorthand for balls to the shared power-up fixture.
class PowerUpKindsTest : public PowerUpTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the playfield and ship come from it. The counters are
        // statics that outlive a test, so they must be zeroed for each one.
        PowerUpTest::SetUp();
        s_Upgrades = 0;
        s_Attaches = 0;
    }

    // Height and velocity are fixed, so tests that need several balls only vary x to keep them
    // apart.
    CBallAI* Ball(float x = 200.0f) { return AddTestBall(*m_pPlayfield, Vector2{x, 300.0f}, Vector2{0.0f, 4.0f}); }
};

// Slow multiplies the base speed by 0.74, so 5.4166665 becomes 4.0083332, and Fast by 1.35, so 10
// becomes 13.5. A ball already at 25 stays at 25 instead of reaching 33.75.
TEST_F(PowerUpKindsTest, SpeedKindsMultiplyEveryBallAndFlashTheSpeedNumber)
{
    struct Case
    {
        float baseSpeed;
        bool fast;
        float expected;
    };
    for (const Case& c : {Case{5.4166665f, false, 4.0083332f}, Case{10.0f, true, 13.5f}, Case{25.0f, true, 25.0f}})
    {
        CPowerUpBase* kind =
            c.fast ? static_cast<CPowerUpBase*>(AddKind<CPowerUpFast>("Fast")) : AddKind<CPowerUpSlow>("Slow");
        CBallAI* first = Ball(100.0f);
        CBallAI* second = Ball(200.0f);
        for (CBallAI* ball : {first, second})
            ball->SetBaseSpeed(c.baseSpeed);
        // Cleared right before activation, so the log holds only what the kind causes. With two
        // balls in play a single entry is expected, so the flash comes once per item and not once
        // per ball.
        ScopedPlayfieldHooks::s_Calls.clear();
        Activate(kind);
        for (CBallAI* ball : {first, second})
            EXPECT_FLOAT_EQ(ball->GetBaseSpeed(), c.expected) << c.baseSpeed;
        EXPECT_EQ(ScopedPlayfieldHooks::s_Calls, std::vector<std::string>{"FlashSpeedNumber"});
        m_pPlayfield->m_pBallsInPlay->DeleteAll();
        ResetKinds();
    }
}

// One ball becomes three with the default count. With 100 balls in play none are added, yet the
// activation and multiply sounds still play. With no ball to split, the score sound plays in place
// of both.
TEST_F(PowerUpKindsTest, SplitBallSplitsTheFirstBallOrSaysWhyNot)
{
    struct Case
    {
        int32_t balls;
        int32_t ballsAfter;
        int32_t activationSounds;
        int32_t scoreSounds;
        int32_t multiplySounds;
    };
    for (const Case& c : {Case{1, 3, 1, 0, 1}, Case{100, 100, 1, 0, 1}, Case{0, 0, 0, 1, 0}})
    {
        CPowerUpSplitBall* kind = AddKind<CPowerUpSplitBall>("Split");
        for (int32_t i = 0; i < c.balls; i++)
            Ball(100.0f + static_cast<float>(i));
        // Play counts keep growing over the passes of the loop, so each case compares the
        // difference from these starting values.
        const int32_t activation = SoundPlays("Power Up.wav");
        const int32_t score = SoundPlays("Score.wav");
        const int32_t multiply = SoundPlays("Multiply 8.wav");
        const uint32_t points = m_pPlayfield->GetScore();
        Activate(kind);
        EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), c.ballsAfter) << c.balls;
        EXPECT_EQ(SoundPlays("Power Up.wav") - activation, c.activationSounds) << c.balls;
        EXPECT_EQ(SoundPlays("Score.wav") - score, c.scoreSounds) << c.balls;
        EXPECT_EQ(SoundPlays("Multiply 8.wav") - multiply, c.multiplySounds) << c.balls;
        // The 100 points are due in all three cases, even when there was no ball to split.
        EXPECT_EQ(m_pPlayfield->GetScore(), points + 100) << c.balls;
        m_pPlayfield->m_pBallsInPlay->DeleteAll();
        ResetKinds();
    }
}

// Runs each kind once in a running round and once in a cleared one. Kinds whose actsWhenCleared is
// false must leave ball and ship alone the second time, but the points are still paid.
TEST_F(PowerUpKindsTest, EveryKindActsAndSomeStopOnceTheRoundIsCleared)
{
    struct Case
    {
        // A function rather than a ready object, because each case runs twice and the kinds are
        // reset after each pass.
        std::function<CPowerUpBase*()> make;
        std::function<bool(CBallAI*)> acted;
        bool actsWhenCleared;
    };
    // These two serve as patterns: the lambdas hold references to them and call CreateSameClass,
    // so each kind gets a heap object of its own and never a pointer to a local.
    CBallPlugInBombBall bombPlugIn;
    CCountingGun gun;
    const std::vector<Case> cases =
        {
            {[this]() {
        return AddKind<CPowerUpExtraBall>("Extra Ball");
             },
             [this](CBallAI*) { return m_pPlayfield->m_BallsInReserve == 4; }, true},
            {[this]() { return AddKind<CPowerUpShrinkPaddle>("Shrink"); },
             [this](CBallAI*) { return m_pShip->GetShieldSize() == 1; }, true},
            {[this]() { return AddKind<CPowerUpExpandPaddle>("Expand"); },
             [this](CBallAI*) { return m_pShip->GetShieldSize() == 3; }, true},
            {[this]() { return AddKind<CPowerUpBallCatcher>("Catch"); },
             [this](CBallAI*) { return m_pShip->IsCatching(); }, true},
            {[this]() { return AddKind<CPowerUpSmallBall>("Small"); }, [](CBallAI* ball) { return ball->IsSmall(); },
             false},
            {[this]() {
        // Catching is switched on inside make because the loop resets the ship before calling it;
        // done any earlier, the reset would undo it and the check would pass without the kind
        // doing anything.
        m_pShip->EnableCatch();
        return AddKind<CPowerUpNormalShip>("Normal Ship");
             },
             [this](CBallAI*) { return !m_pShip->IsCatching(); }, false},
                            {[this, &bombPlugIn]() {
        CPowerUpAddPlugInToBall* kind = AddKind<CPowerUpAddPlugInToBall>("Plug");
        kind->m_pPlugInToAdd = static_cast<CBallPlugIn*>(bombPlugIn.CreateSameClass());
        return kind;
                             },
                             [](CBallAI* ball) { return ball->GetPlugInCount() == 1; }, false},
        {[this]() {
        // The expected charge of 1 is the library index of the item named "Bomb Ball", so the name
        // given here matters.
        CPowerUpBombBall* kind = AddKind<CPowerUpBombBall>("Bomb Ball");
        kind->m_pBallPlugIn = new CBallPlugInBombBall;
        return kind;
         },
         [this](CBallAI* ball) { return ball->GetPlugInCount() == 1 && m_pShip->GetBombCharge() == 1; }, false},
        {[this, &gun]() {
        CPowerUpAddAccessoryToShip* kind = AddKind<CPowerUpAddAccessoryToShip>("Gun");
        kind->m_pShipAccessory = static_cast<CShipAccessory*>(gun.CreateSameClass());
        return kind;
         },
         [this](CBallAI*) { return m_pShip->GetAccessory() != nullptr; }, true},
        };
    for (bool cleared : {false, true})
        for (size_t i = 0; i < cases.size(); i++)
        {
            // Back to known values for each pass: the checks expect exact results, such as 4 balls
            // in reserve from 3, or shield size 1 or 3 from the middle size 2.
            m_pPlayfield->m_BallsInReserve = 3;
            m_pShip->Reset(m_pShipSprite, false);
            m_pPlayfield->m_RoundCleared = false;
            CBallAI* ball = Ball();
            CPowerUpBase* kind = cases[i].make();
            // Set only after ball and kind exist, so that the cleared state can affect nothing but
            // the activation.
            m_pPlayfield->m_RoundCleared = cleared;
            const uint32_t points = m_pPlayfield->GetScore();
            Activate(kind);
            // For example, the small ball kind must act when cleared is false and must not when it
            // is true, while the extra ball kind must act both times.
            EXPECT_EQ(cases[i].acted(ball), !cleared || cases[i].actsWhenCleared) << i << " " << cleared;
            EXPECT_EQ(m_pPlayfield->GetScore(), points + 100) << i;
            m_pPlayfield->m_pBallsInPlay->DeleteAll();
            ResetKinds();
        }
}

// The two kinds undo different things. Normal Ball strips the plug-in and the small size from the
// ball; Normal Ship takes the grown shield from 3 back to 2 but must leave the bomb charge of 5 as
// it was.
TEST_F(PowerUpKindsTest, NormalBallRemovesPlugInsAndNormalShipKeepsTheBombCharge)
{
    CBallAI* ball = Ball();
    ball->AddPlugIn(new CBallPlugInBombBall);
    ball->MakeSmall();
    m_pShip->SetBombCharge(5);
    m_pShip->GrowShield();
    Activate(AddKind<CPowerUpNormalBall>("Normal Ball"));
    Activate(AddKind<CPowerUpNormalShip>("Normal Ship"));
    EXPECT_EQ(ball->GetPlugInCount(), 0u);
    EXPECT_FALSE(ball->IsSmall());
    EXPECT_EQ(m_pShip->GetShieldSize(), 2);
    EXPECT_EQ(m_pShip->GetBombCharge(), 5);
}

// The item's plug-in is a pattern to copy. Sharing one object between two balls, or between a ball
// and the item, would give it more than one owner, so all three pointers must differ.
TEST_F(PowerUpKindsTest, EveryBallGetsItsOwnPlugInCopy)
{
    CPowerUpAddPlugInToBall* kind = AddKind<CPowerUpAddPlugInToBall>("Bomb Plug");
    kind->m_pPlugInToAdd = new CBallPlugInBombBall;
    CBallAI* first = Ball(100.0f);
    CBallAI* second = Ball(200.0f);
    Activate(kind);
    ASSERT_EQ(first->GetPlugInCount(), 1u);
    ASSERT_EQ(second->GetPlugInCount(), 1u);
    EXPECT_NE(first->GetPlugIn(0), second->GetPlugIn(0));
    EXPECT_NE(first->GetPlugIn(0), kind->m_pPlugInToAdd);
}

// The two kinds match differently. The general one upgrades only when held and offered class are
// identical, so a base and a derived gun replace each other. The splitter kind also upgrades a
// held class derived from the splitter, as the fourth row shows, and replaces a gun that is no
// splitter.
TEST_F(PowerUpKindsTest, AccessoriesUpgradeTheSameKindAndReplaceAnother)
{
    struct Case
    {
        bool splitterKind;
        const CClassInfo* held;
        const CClassInfo* offered;
        bool upgrades;
    };
    const Case cases[] = {
        {false, CCountingGun::SGetClassInfo(), CCountingGun::SGetClassInfo(), true},
        {false, CDerivedCountingGun::SGetClassInfo(), CCountingGun::SGetClassInfo(), false},
        {false, CCountingGun::SGetClassInfo(), CDerivedCountingGun::SGetClassInfo(), false},
        {true, CCountingSplitter::SGetClassInfo(), CAccessoryGunBallSplitter::SGetClassInfo(), true},
        {true, CCountingGun::SGetClassInfo(), CCountingSplitter::SGetClassInfo(), false},
    };
    for (size_t i = 0; i < std::size(cases); i++)
    {
        const Case& c = cases[i];
        m_pShip->SetAccessory(static_cast<CShipAccessory*>(c.held->CreateObject()));
        // Kept to prove that an upgrade leaves the very same object on the ship.
        CShipAccessory* held = m_pShip->GetAccessory();
        CShipAccessory* offered = static_cast<CShipAccessory*>(c.offered->CreateObject());
        CPowerUpBase* kind = nullptr;
        if (c.splitterKind)
        {
            CPowerUpGunBallSplitter* splitter = AddKind<CPowerUpGunBallSplitter>("Splitter");
            splitter->m_pBallSplitterGun = static_cast<CAccessoryGunBallSplitter*>(offered);
            kind = splitter;
        }
        else
        {
            CPowerUpAddAccessoryToShip* gun = AddKind<CPowerUpAddAccessoryToShip>("Gun");
            gun->m_pShipAccessory = offered;
            kind = gun;
        }
        // Zeroed per row, because the expected count is 1 or 0 for this activation alone.
        s_Upgrades = 0;
        Activate(kind);
        EXPECT_EQ(s_Upgrades, c.upgrades ? 1 : 0) << i;
        if (c.upgrades)
            EXPECT_EQ(m_pShip->GetAccessory(), held);
        else
        {
            ASSERT_NE(m_pShip->GetAccessory(), nullptr);
            EXPECT_EQ(m_pShip->GetAccessory()->GetClassInfo(), c.offered);
            // The ship must hold a new object of the offered class; the offered one stays with the
            // item, which can be activated again.
            EXPECT_NE(m_pShip->GetAccessory(), offered);
        }
        ResetKinds();
    }
}

// The charge is the index of the library item called "Bomb Ball", not of the item activated: "A
// Bomb" takes index 1, so the expected index is 2. Without such an item, or when the item of that
// name is of another class, the charge is -1.
TEST_F(PowerUpKindsTest, TheBombChargeNamesTheBombBallItemOrNone)
{
    struct Case
    {
        bool bombBallItem;
        bool bombBallIsABombBallKind;
        int32_t expected;
    };
    for (const Case& c : {Case{true, true, 2}, Case{false, false, -1}, Case{true, false, -1}})
    {
        CPowerUpBombBall* kind = AddKind<CPowerUpBombBall>("A Bomb");
        if (c.bombBallItem)
        {
            if (c.bombBallIsABombBallKind)
                AddKind<CPowerUpBombBall>("Bomb Ball");
            else
                AddKind<CPowerUpBase>("Bomb Ball");
        }
        Activate(kind);
        EXPECT_EQ(m_pShip->GetBombCharge(), c.expected);
        ResetKinds();
    }
}

// A collector may be a sprite without a ship behaviour or null, and both must be tolerated. The
// fixture's ship then still has its middle shield size of 2 and no bomb charge, which is -1.
TEST_F(PowerUpKindsTest, ShipEffectsWithoutAShipActOnNothing)
{
    CPowerUpBase* kinds[] = {AddKind<CPowerUpShrinkPaddle>("Shrink"), AddKind<CPowerUpBombBall>("Bomb Ball"),
                             AddKind<CPowerUpNormalShip>("Normal Ship"), AddKind<CPowerUpBallCatcher>("Catch")};
    CSprite notAShip;
    for (CPowerUpBase* kind : kinds)
    {
        kind->Activate(PowerUpCollectContext{&notAShip, false});
        kind->Activate(PowerUpCollectContext{nullptr, false});
    }
    EXPECT_EQ(m_pShip->GetShieldSize(), 2);
    EXPECT_EQ(m_pShip->GetBombCharge(), -1);
}

// A flat bar: small enough to stay inside the play area where the bumper
// ends, so that only a push can change its move.
CBrickStyleSheetNormal* BarStyle()
{
    // The outline is 40 wide and 4 high around the origin. The fifth point repeats the first to
    // close it.
    CBrickStyleSheetNormal* style = new CBrickStyleSheetNormal;
    style->m_CollisionPoly.SetPoint(0, -20.0f, -2.0f);
    style->m_CollisionPoly.SetPoint(1, 20.0f, -2.0f);
    style->m_CollisionPoly.SetPoint(2, 20.0f, 2.0f);
    style->m_CollisionPoly.SetPoint(3, -20.0f, 2.0f);
    style->m_CollisionPoly.SetPoint(4, -20.0f, -2.0f);
    return style;
}

// The bumper comes to rest at y 595, so its bar covers 593 to 597. The obstacle at 594 covers 592
// to 596 and is in the way; it must end at 584, driven up by 10, with x unchanged.
TEST_F(PowerUpKindsTest, TheBumperRisesFromBelowTheFieldPushingWhatIsInItsWay)
{
    ScopedBrickData data(m_Folder.Path());
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    styles.AddItemWithObject(BarStyle(), "Bar");
    // The item refers to its brick by style index, so the style has to be in the library before
    // the index is looked up.
    const int32_t bar = ScopedBrickData::StyleIndex("Bar");
    CPowerUpSaftyBumper* kind = AddKind<CPowerUpSaftyBumper>("Bumper");
    kind->m_BrickToSpawn = bar;
    // Where the bumper's rise ends it overlaps this bar, which a hard move
    // drives along and a soft one would only nudge.
    CGameSprite* obstacle = MakeBrickSpriteFromStyle(styles, bar);
    ASSERT_NE(obstacle, nullptr);
    obstacle->SetPosition(Vector2{318.0f, 594.0f});
    m_pPlayfield->m_pBricks->Append(obstacle);

    Activate(kind);
    // The new brick is expected at the end of the list. If nothing had been spawned the tail would
    // still be the obstacle, which the next check rules out.
    CSprite* bumper = m_pPlayfield->m_pBricks->GetTail();
    ASSERT_NE(bumper, obstacle);
    ASSERT_NE(FirstBehaviourAs<CBrickBase>(bumper), nullptr);
    EXPECT_EQ(bumper->m_Position.x, 318.0f);
    EXPECT_EQ(bumper->m_Position.y, 595.0f);
    EXPECT_EQ(obstacle->m_Position.x, 318.0f);
    EXPECT_EQ(obstacle->m_Position.y, 584.0f);
    // The bricks go before the styles they name.
    m_pPlayfield->m_pBricks->DeleteAll();
}

} // namespace

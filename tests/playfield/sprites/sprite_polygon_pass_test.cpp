/*
 * Sweeps moving polygon sprites, the balls, against obstacle sprites, the bricks, and checks where
 * they stop, how they bounce and which contacts are reported. Updating a list stores each sprite's
 * previous position and moves it by its velocity; AutoCollidePolygons then goes over that move
 * again and corrects position and velocity at a hit. LogContact copies each report into a global
 * list, which the tests read after the pass, and may run a hook that changes sprites in the middle
 * of it. The last test checks the bounce arithmetic on its own, without sprites.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/geometry/polygon2d.h"
#include "game/playfield/ball/bounce_rule.h"
#include "game/playfield/sprites/collision_contact.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

// One call of the contact callback. The CollisionContact is copied because the callback only
// receives a reference to it.
struct Contact
{
    CSprite* mover;
    CSprite* obstacle;
    int32_t passesThrough;
    CollisionContact contact;
};

// Global because the contact callback has no argument through which a test could pass its own log.
// The fixture's constructor empties it, so no test sees another's contacts.
std::vector<Contact> g_Contacts;
// What a test's callback does besides logging: it may change the sprites.
std::function<void(const Contact&)> g_AfterContact;

// The contact is stored before the hook runs, so the hook already finds it in g_Contacts. The hook
// gets a reference into that vector, which a further push_back could invalidate; it must not keep
// the reference.
void LogContact(CSprite* mover, CSprite* obstacle, int32_t passesThrough, CollisionContact& contact)
{
    g_Contacts.push_back(Contact{mover, obstacle, passesThrough, contact});
    if (g_AfterContact)
        g_AfterContact(g_Contacts.back());
}

// Balls against bricks in the round's coordinates: game sprites with a
// polygon each, updated once so their previous positions are set.
class PolygonPass : public testing::Test
{
protected:
    PolygonPass()
        : m_Ball(MakeBox(4.0f, 4.0f))
        , m_Brick(MakeBox(19.75f, 11.0f))
    {
        g_Contacts.clear();
        g_AfterContact = nullptr;
    }
    // Hooks capture a test's local variables by reference, so none may stay installed once the
    // test has ended, even when a failed ASSERT leaves the body early.
    ~PolygonPass() override { g_AfterContact = nullptr; }

    CGameSprite* AddSprite(CSpriteList& list, const Polygon2D* polygon, Vector2 position, Vector2 velocity,
                           bool passing = false)
    {
        CGameSprite* sprite = new CGameSprite;
        sprite->AddAI(new CPolygonAI(polygon, passing));
        // With a damping of 1 the velocity is carried over in full, which the expected positions
        // rely on: 180 plus 6 is 186.
        sprite->m_Damping = 1.0f;
        sprite->SetPosition(position);
        sprite->m_Velocity = velocity;
        list.Append(sprite);
        return sprite;
    }

    CGameSprite* AddBall(Vector2 position, Vector2 velocity, bool passing = false)
    {
        return AddSprite(m_Balls, &m_Ball, position, velocity, passing);
    }

    CGameSprite* AddBrick(Vector2 position, const Polygon2D* polygon = nullptr)
    {
        return AddSprite(m_Bricks, polygon != nullptr ? polygon : &m_Brick, position, Vector2{0.0f, 0.0f});
    }

    // Both lists are updated before the pass, because a sprite without a previous position takes
    // no part in it. By then a ball already stands at the end of its unhindered move, and the pass
    // takes it back to the contact if there is one.
    void Step()
    {
        m_Bricks.UpdateAndReap();
        m_Balls.UpdateAndReap();
        m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
    }

    // The sprites' behaviours hold pointers to these polygons. Being declared before the lists,
    // the polygons are destroyed after them.
    Polygon2D m_Ball;
    Polygon2D m_Brick;
    CSpriteList m_Balls;
    CSpriteList m_Bricks;
};

// Contact comes when the centres are 16 apart in y, so the ball stops at 184 after 4 of its 6
// pixels, at time 2/3. The remaining 2 pixels are travelled upwards, to 182. In the slanted case x
// keeps its direction: 300 plus 2 before the hit and 1 after it gives 303.
TEST_F(PolygonPass, ABallFallingOntoABrickFaceBouncesWithTheExactValues)
{
    const struct
    {
        Vector2 velocity;
        Vector2 position;
        Vector2 travelled;
    } cases[] = {
        {{0.0f, 6.0f}, {300.0f, 182.0f}, {0.0f, 4.0f}},
        {{3.0f, 6.0f}, {303.0f, 182.0f}, {2.0f, 4.0f}},
    };
    for (const auto& c : cases)
    {
        m_Balls.DeleteAll();
        m_Bricks.DeleteAll();
        g_Contacts.clear();
        CGameSprite* brick = AddBrick(Vector2{300.0f, 200.0f});
        CGameSprite* ball = AddBall(Vector2{300.0f, 180.0f}, c.velocity);
        Step();
        EXPECT_FLOAT_EQ(ball->m_Position.x, c.position.x);
        EXPECT_FLOAT_EQ(ball->m_Position.y, c.position.y);
        EXPECT_EQ(ball->m_DrawnPosition.x, static_cast<int32_t>(c.position.x));
        EXPECT_EQ(ball->m_DrawnPosition.y, 182);
        EXPECT_FLOAT_EQ(ball->m_Velocity.x, c.velocity.x);
        EXPECT_FLOAT_EQ(ball->m_Velocity.y, -6.0f);
        ASSERT_EQ(g_Contacts.size(), 1u);
        const Contact& hit = g_Contacts[0];
        EXPECT_EQ(hit.mover, ball);
        EXPECT_EQ(hit.obstacle, brick);
        EXPECT_EQ(hit.passesThrough, 0);
        EXPECT_FLOAT_EQ(hit.contact.m_Time, 2.0f / 3.0f);
        EXPECT_FLOAT_EQ(hit.contact.m_Normal.x, 0.0f);
        // The normal points from the brick's face towards the ball; y grows downwards, so up is
        // -1.
        EXPECT_FLOAT_EQ(hit.contact.m_Normal.y, -1.0f);
        EXPECT_FLOAT_EQ(hit.contact.m_Offset.x, c.travelled.x);
        EXPECT_FLOAT_EQ(hit.contact.m_Offset.y, c.travelled.y);
        EXPECT_EQ(hit.contact.m_pObstacle, brick);
        EXPECT_FLOAT_EQ(hit.contact.m_ResolvedVelocity.y, -6.0f);
    }
}

// The ball has one pixel of play each side between two walls; every sweep
// strikes the next wall with most of the move left.
TEST_F(PolygonPass, AWedgedBallGoesBackToItsStartAfterFiveBlockingSweeps)
{
    Polygon2D wall = MakeBox(10.0f, 50.0f);
    AddBrick(Vector2{-16.0f, 0.0f}, &wall);
    AddBrick(Vector2{16.0f, 0.0f}, &wall);
    // The walls stop the ball's centre at 1 and at -1. Of the 20 pixels the first sweep uses 1 and
    // each later one 2, so 11 are still left after the fifth. An odd number of reversals also
    // agrees with the final velocity of -20.
    CGameSprite* ball = AddBall(Vector2{0.0f, 0.0f}, Vector2{20.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(ball->m_Position.x, 0.0f);
    EXPECT_FLOAT_EQ(ball->m_Position.y, 0.0f);
    EXPECT_FLOAT_EQ(ball->m_Velocity.x, -20.0f);
    // Five sweeps still give a single report, and its time and offset are zero to match a ball
    // that is back at its start.
    ASSERT_EQ(g_Contacts.size(), 1u);
    EXPECT_EQ(g_Contacts[0].contact.m_Time, 0.0f);
    EXPECT_EQ(g_Contacts[0].contact.m_Offset.x, 0.0f);
    EXPECT_EQ(g_Contacts[0].contact.m_Contact.x, 0.0f);
}

// Polygon2D::Collide takes only contacts before the end of the move, so a
// move that ends on the surface is a hit just short of it. The sliver of
// move left is no faster than the minimum bounce speed: it is absorbed, so
// one sweep runs and the ball rests at the contact.
TEST_F(PolygonPass, AHitAtTheVeryEndOfTheMoveBouncesTheVelocityInOneSweep)
{
    AddBrick(Vector2{300.0f, 200.0f});
    // The contact lies at y = 184 and the move would end at 184.008, so 7.992 of 8 pixels are
    // travelled and the time is 0.999.
    CGameSprite* ball = AddBall(Vector2{300.0f, 176.008f}, Vector2{0.0f, 8.0f});
    Step();
    ASSERT_EQ(g_Contacts.size(), 1u);
    EXPECT_NEAR(g_Contacts[0].contact.m_Time, 0.999f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->m_Velocity.y, -8.0f);
    EXPECT_NEAR(ball->m_Position.y, 184.0f, 1e-3f);
}

TEST_F(PolygonPass, ObstaclesThatJumpedOrAreNewAndNewMoversTakeNoPart)
{
    CGameSprite* jumper = AddBrick(Vector2{300.0f, 600.0f});
    CGameSprite* ball = AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 6.0f});
    m_Bricks.UpdateAndReap();
    // The jump comes after the bricks' update, so the previous position is still y = 600 and the
    // brick seems to have moved 400 pixels in one step. Such a move is taken as a relocation, and
    // the ball passes on to 186.
    jumper->SetPosition(Vector2{300.0f, 200.0f});
    m_Balls.UpdateAndReap();
    m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
    EXPECT_TRUE(g_Contacts.empty());
    EXPECT_FLOAT_EQ(ball->m_Position.y, 186.0f);

    // A brick never updated has no previous position.
    m_Bricks.DeleteAll();
    AddSprite(m_Bricks, &m_Brick, Vector2{300.0f, 200.0f}, Vector2{0.0f, 0.0f});
    ball->SetPosition(Vector2{300.0f, 180.0f});
    m_Balls.UpdateAndReap();
    m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
    EXPECT_TRUE(g_Contacts.empty());

    // A ball never updated neither moves by sweeping nor is stopped.
    m_Bricks.UpdateAndReap();
    m_Balls.DeleteAll();
    CGameSprite* fresh = AddBall(Vector2{300.0f, 186.0f}, Vector2{0.0f, 6.0f});
    m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
    EXPECT_TRUE(g_Contacts.empty());
    EXPECT_FLOAT_EQ(fresh->m_Position.y, 186.0f);
}

// The ball rests, and the hit comes from the brick's own motion from 215 to 195. The distance
// between the centres shrinks from 35 to 15, below the 16 at which they touch, so the pass must
// take the obstacle's movement into account too.
TEST_F(PolygonPass, AnObstacleMovingByLessThan400PixelsStillBlocks)
{
    CGameSprite* brick = AddBrick(Vector2{300.0f, 215.0f});
    brick->m_Velocity = Vector2{0.0f, -20.0f};
    AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 0.0f});
    Step();
    ASSERT_EQ(g_Contacts.size(), 1u);
    EXPECT_EQ(g_Contacts[0].obstacle, brick);
}

// A passing ball reports each box but neither stops nor turns: it ends at 180 plus 30, with its
// velocity unchanged. The contacts arrive in the order in which the ball reaches the boxes.
TEST_F(PolygonPass, APassingMoverIsToldOfEachBoxItCrossesAndKeepsMoving)
{
    Polygon2D thin = MakeBox(19.75f, 2.0f);
    CGameSprite* first = AddBrick(Vector2{300.0f, 190.0f}, &thin);
    CGameSprite* second = AddBrick(Vector2{300.0f, 200.0f}, &thin);
    CGameSprite* ball = AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 30.0f}, true);
    Step();
    ASSERT_EQ(g_Contacts.size(), 2u);
    EXPECT_EQ(g_Contacts[0].obstacle, first);
    EXPECT_EQ(g_Contacts[1].obstacle, second);
    for (const Contact& hit : g_Contacts)
    {
        EXPECT_EQ(hit.passesThrough, 1);
        EXPECT_EQ(hit.mover, ball);
    }
    EXPECT_LT(g_Contacts[0].contact.m_Time, g_Contacts[1].contact.m_Time);
    EXPECT_FLOAT_EQ(ball->m_Position.y, 210.0f);
    EXPECT_FLOAT_EQ(ball->m_Velocity.y, 30.0f);
}

TEST_F(PolygonPass, EqualContactTimesGoToTheObstacleFirstInTheList)
{
    // The two boxes lie on either side of x = 300, where the ball comes down, with their tops
    // level. Both are reached at the same time, yet one contact is reported, for the box added
    // first.
    Polygon2D half = MakeBox(10.0f, 11.0f);
    CGameSprite* left = AddBrick(Vector2{290.0f, 200.0f}, &half);
    AddBrick(Vector2{310.0f, 200.0f}, &half);
    AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 6.0f});
    Step();
    ASSERT_EQ(g_Contacts.size(), 1u);
    EXPECT_EQ(g_Contacts[0].obstacle, left);
}

// Two sprites sharing one polygon, the obstacle standing where the mover
// starts, are one thing seen twice; elsewhere the shared polygon blocks.
TEST_F(PolygonPass, TheMoversOwnPolygonWhereItStartsIsNoObstacle)
{
    CGameSprite* twin = AddSprite(m_Bricks, &m_Ball, Vector2{300.0f, 180.0f}, Vector2{0.0f, 0.0f});
    CGameSprite* ball = AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 6.0f});
    Step();
    EXPECT_TRUE(g_Contacts.empty());
    EXPECT_FLOAT_EQ(ball->m_Position.y, 186.0f);

    // Twelve pixels further down, the twin no longer stands at the ball's start, so the same
    // shared polygon now blocks. Step updates the twin first, which renews its previous position.
    twin->SetPosition(Vector2{300.0f, 192.0f});
    ball->SetPosition(Vector2{300.0f, 180.0f});
    Step();
    ASSERT_EQ(g_Contacts.size(), 1u);
    EXPECT_EQ(g_Contacts[0].obstacle, twin);
}

TEST_F(PolygonPass, DeadInactiveAndUncollidableSpritesNeitherMoveNorBlock)
{
    CGameSprite* brick = AddBrick(Vector2{300.0f, 200.0f});
    CGameSprite* ball = AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 6.0f});
    // The brick gets its previous position here, so that in the loop its flags alone keep it out.
    // It is not updated again there, because an update would reap it from the list once it is
    // marked dead.
    m_Bricks.UpdateAndReap();
    for (uint32_t flags : {SPRITE_ACTIVE, SPRITE_COLLIDABLE, SPRITE_ACTIVE | SPRITE_COLLIDABLE | SPRITE_DEAD})
    {
        brick->m_Flags = flags;
        ball->SetPosition(Vector2{300.0f, 180.0f});
        m_Balls.UpdateAndReap();
        m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
        EXPECT_TRUE(g_Contacts.empty()) << flags;
    }
    brick->m_Flags = SPRITE_ACTIVE | SPRITE_COLLIDABLE;
    ball->SetPosition(Vector2{300.0f, 180.0f});
    m_Balls.UpdateAndReap();
    // The ball is switched off after its update, so it has already moved to 186 and the pass has
    // to leave it there.
    ball->SetActive(false);
    m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
    EXPECT_TRUE(g_Contacts.empty());
    EXPECT_FLOAT_EQ(ball->m_Position.y, 186.0f);
}

// A contact's callback may change any sprite; the balls after it in the
// pass meet the obstacles as the callback left them, as a walk of the whole
// list would, though the pass tries only the obstacles near each sweep.
TEST_F(PolygonPass, TheSweepsAfterACallbackMeetTheObstaclesAsItLeftThem)
{
    // At y = 200 a box this small is out of reach of a ball that ends its move at 186, so the
    // second ball can be stopped only after the callback has enlarged the shape.
    const Polygon2D speck = MakeBox(2.0f, 2.0f);
    Polygon2D grown;
    const struct
    {
        const char* what;
        // Where the third brick stands before the pass, whether it is
        // collidable then, and its polygon.
        Vector2 before;
        bool collidable;
        const Polygon2D* polygon;
        // What the first ball's contact does to it; answers the brick that
        // then stands in the second ball's path (it may make another).
        std::function<CGameSprite*(CGameSprite*)> change;
        bool blocksTheSecondBall;
    } cases[] =
        {
            {"moved into the path",
             {600.0f, 500.0f},
             true,
             &m_Brick,
             [](CGameSprite* brick) {
        brick->SetPosition(Vector2{300.0f, 200.0f});
        // Makes the new place the previous one as well, so the move made by the callback is not
        // taken for motion during this step.
        brick->StorePreviousPosition();
        return brick;
             },
             true},
            {"made, in the path",
             {600.0f, 500.0f},
             true,
             &m_Brick,
             [this](CGameSprite*) {
        CGameSprite* made = AddBrick(Vector2{300.0f, 200.0f});
        // Without a stored previous position the new brick would be left out of the pass as never
        // updated.
        made->StorePreviousPosition();
        return made;
             },
             true},
      {"made collidable",
       {300.0f, 200.0f},
       false,
       &m_Brick,
       [](CGameSprite* brick) {
        brick->m_Flags |= SPRITE_COLLIDABLE;
        return brick;
       },
       true},
        {"given a larger polygon",
         {300.0f, 200.0f},
         true,
         &speck,
         [this](CGameSprite* brick) {
        // The behaviour now points to another polygon, while the brick itself stays where it is.
        static_cast<CPolygonAI*>(brick->GetAI())->m_pPolygon = &m_Brick;
        return brick;
         },
         true},
        {"its polygon grown",
         {300.0f, 200.0f},
         true,
         &grown,
         [&grown](CGameSprite* brick) {
        // Here the pointer stays the same and only the points behind it change, so bounds
        // remembered for a polygon's address would be out of date.
        grown.SetPoints(MakeBox(19.75f, 11.0f));
        return brick;
         },
         true},
        {"killed",
         {300.0f, 200.0f},
         true,
         &m_Brick,
         [](CGameSprite* brick) {
        brick->Kill();
        return brick;
         },
         false},
        };
    for (const auto& c : cases)
    {
        m_Balls.DeleteAll();
        m_Bricks.DeleteAll();
        g_Contacts.clear();
        // Undoes the growth, since the polygon is shared by the whole table and has to start
        // small.
        grown.SetPoints(speck);
        CGameSprite* first = AddBrick(Vector2{100.0f, 200.0f});
        CGameSprite* third = AddBrick(c.before, c.polygon);
        if (!c.collidable)
            third->m_Flags = SPRITE_ACTIVE;
        // The ball at x = 100 is added first and so swept first. Its contact triggers the change
        // before the ball at x = 300 has its turn.
        AddBall(Vector2{100.0f, 180.0f}, Vector2{0.0f, 6.0f});
        CGameSprite* second = AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 6.0f});
        m_Bricks.UpdateAndReap();
        m_Balls.UpdateAndReap();
        CGameSprite* expected = nullptr;
        // Only the contact with the first brick runs the change; the second ball's contact must
        // not run it again. The hook refers to this round's variables and is therefore removed
        // right after the pass.
        g_AfterContact = [&](const Contact& contact) {
            if (contact.obstacle == first)
                expected = c.change(third);
        };
        m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
        g_AfterContact = nullptr;
        // A blocked second ball ends at 182, as in the plain bounce off a brick's face. An
        // unblocked one completes its move to 186 without a contact.
        if (c.blocksTheSecondBall)
        {
            ASSERT_EQ(g_Contacts.size(), 2u) << c.what;
            EXPECT_EQ(g_Contacts[1].mover, second) << c.what;
            EXPECT_EQ(g_Contacts[1].obstacle, expected) << c.what;
            EXPECT_FLOAT_EQ(second->m_Position.y, 182.0f) << c.what;
        }
        else
        {
            EXPECT_EQ(g_Contacts.size(), 1u) << c.what;
            EXPECT_FLOAT_EQ(second->m_Position.y, 186.0f) << c.what;
        }
    }
}

// A brick made in a passing ball's path by the callback of a box it
// crosses is met in the same sweep, as the walk of the whole list meets it.
TEST_F(PolygonPass, ABrickMadeWhileAPassingBallCrossesABoxIsMetInTheSameSweep)
{
    Polygon2D thin = MakeBox(19.75f, 2.0f);
    CGameSprite* crossed = AddBrick(Vector2{300.0f, 190.0f}, &thin);
    AddBall(Vector2{300.0f, 180.0f}, Vector2{0.0f, 30.0f}, true);
    m_Bricks.UpdateAndReap();
    m_Balls.UpdateAndReap();
    CGameSprite* made = nullptr;
    g_AfterContact = [&](const Contact& contact) {
        // The new brick is crossed as well and calls this hook again; without the check that
        // contact would make yet another brick.
        if (contact.obstacle != crossed)
            return;
        made = AddBrick(Vector2{300.0f, 200.0f}, &thin);
        made->StorePreviousPosition();
    };
    m_Bricks.AutoCollidePolygons(LogContact, m_Balls);
    ASSERT_EQ(g_Contacts.size(), 2u);
    EXPECT_EQ(g_Contacts[0].obstacle, crossed);
    EXPECT_EQ(g_Contacts[1].obstacle, made);
    EXPECT_EQ(g_Contacts[1].passesThrough, 1);
}

// Each row holds a velocity, the four factors in the order of the call, and the velocity expected
// afterwards. {3, 6} moves against the upward normal and turns into {3, -6}, while {3, -6} is
// already leaving and stays as it is. Tiny components vanish: {3, 0.1} becomes {3, 0} and {0.05,
// 6} becomes {0, -6}.
TEST(BounceRule, ReflectsSlowsAndAbsorbsByItsFactors)
{
    const Vector2 up{0.0f, -1.0f};
    const struct
    {
        Vector2 v;
        float b, s, f, k;
        Vector2 out;
    } cases[] = {
        {{3.0f, 6.0f}, 1.0f, 0.1f, 0.0f, 0.1f, {3.0f, -6.0f}}, {{3.0f, -6.0f}, 1.0f, 0.1f, 0.0f, 0.1f, {3.0f, -6.0f}},
        {{3.0f, 0.0f}, 1.0f, 0.1f, 0.0f, 0.1f, {3.0f, 0.0f}},  {{0.05f, 6.0f}, 1.0f, 0.1f, 0.0f, 0.1f, {0.0f, -6.0f}},
        {{3.0f, 0.1f}, 1.0f, 0.1f, 0.0f, 0.1f, {3.0f, 0.0f}},  {{3.0f, 6.0f}, 0.5f, 0.1f, 0.0f, 0.1f, {3.0f, -3.0f}},
        {{4.0f, 6.0f}, 1.0f, 0.1f, 0.5f, 0.1f, {2.0f, -6.0f}}, {{3.0f, 6.0f}, 0.5f, 4.0f, 0.0f, 0.1f, {3.0f, 0.0f}},
        {{3.0f, 6.0f}, 1.0f, 0.1f, 0.0f, 5.0f, {0.0f, -6.0f}},
    };
    for (const auto& c : cases)
    {
        // BounceOffNormal changes its argument in place, so it works on a copy and the row stays
        // intact for the failure message.
        Vector2 v = c.v;
        BounceOffNormal(v, up, c.b, c.s, c.f, c.k);
        EXPECT_FLOAT_EQ(v.x, c.out.x) << c.v.x << "," << c.v.y << " b " << c.b << " s " << c.s << " f " << c.f << " k "
                                      << c.k;
        EXPECT_FLOAT_EQ(v.y, c.out.y) << c.v.x << "," << c.v.y << " b " << c.b << " s " << c.s << " f " << c.f << " k "
                                      << c.k;
    }
}

} // namespace

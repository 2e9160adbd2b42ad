/*
 * Holds the obstacle grid against a plain walk through the sprite list: an obstacle whose bounds a
 * sweep comes near must be among those gathered, in list order and once. The first test does this
 * over many seeded random fields, and the other two use small fixed ones for sparse, far-out and
 * changed lists. A grid answers from the list as it was last filed. A moved sprite therefore shows
 * up only after MarkStale and a further Gather, which is the order the last test follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/geometry/polygon2d.h"
#include "engine/core/geometry/polygon_collision.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/obstacle_grid.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

// The shapes random fields are made of: bricks, balls, long walls and a
// pointed shape whose bounds start away from its origin.
struct FieldShapes
{
    std::vector<Polygon2D> all = {
        MakeBox(19.75f, 11.0f), MakeBox(4.0f, 4.0f),
        MakeOctagon(8.0f),      MakeBox(5.0f, 320.0f),
        MakeBox(330.0f, 5.0f),  MakePolygon({{10.0f, 10.0f}, {40.0f, 12.0f}, {12.0f, 30.0f}, {10.0f, 10.0f}}, false)};
};

// A field of obstacles where a round's lie and some far beyond it: most
// standing, some moved a little, jumped, never updated, or not live.
class RandomField
{
public:
    // The seed alone decides the field and, since the test draws its sweeps from the same
    // generator, the sweeps too. Adding or reordering a draw changes everything that follows it.
    RandomField(const FieldShapes& shapes, uint32_t seed)
        : m_Random(seed)
    {
        const int32_t count = Between(20, 160);
        for (int32_t i = 0; i < count; i++)
        {
            auto* sprite = new CGameSprite;
            // The bounds 0 and 5 match the six shapes. The behaviour gets a pointer into the
            // vector, so the shapes must outlive the field and the vector must not grow meanwhile.
            sprite->AddAI(new CPolygonAI(&shapes.all[static_cast<size_t>(Between(0, 5))]));
            const Vector2 position = Place();
            sprite->SetPosition(position);
            Vector2 previous = position;
            // Of twenty equally likely draws, one leaves the obstacle never updated, one makes it
            // jump 450 pixels, three move it by up to 30 each way, one strips its flags, one kills
            // it, and the other thirteen leave it standing.
            switch (Between(0, 19))
            {
            case 0:
                previous = Vector2{UNSET_POSITION, UNSET_POSITION};
                break;
            case 1:
                previous = Vector2{position.x + 450.0f, position.y};
                break;
            case 2:
            case 3:
            case 4:
                previous = Vector2{position.x + Float(-30.0f, 30.0f), position.y + Float(-30.0f, 30.0f)};
                break;
            case 5:
                // Assigned, not added, so the sprite loses its other flags.
                sprite->m_Flags = SPRITE_ACTIVE;
                break;
            case 6:
                sprite->Kill();
                break;
            default:
                break;
            }
            sprite->SetPreviousPosition(previous);
            m_List.Append(sprite);
        }
    }

    int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(m_Random); }
    float Float(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_Random); }

    // Mostly on the playfield, now and then a million pixels or more away.
    Vector2 Place()
    {
        // One place in thirty is drawn from the far range. Sweeps start from here as well, so they
        // too are sometimes far out.
        if (Between(0, 29) == 0)
            return Vector2{Float(-3.0e7f, 3.0e7f), Float(-2.0e6f, 2.0e6f)};
        return Vector2{Float(-50.0f, 850.0f), Float(-50.0f, 650.0f)};
    }

    CSpriteList m_List;

private:
    std::mt19937 m_Random;
};

// Whether the polygon test's own bounds check lets the sweep near the
// obstacle: every contact the pass can find passes it first.
bool BoundsCheckPasses(const Polygon2D& mover, const Vector2& start, const Vector2& move, CSprite* obstacle)
{
    if (!obstacle->IsLiveAndCollidable() || obstacle->GetCollisionPolygon() == nullptr)
        return false;
    const Vector2 previous = obstacle->GetPreviousPosition();
    if (!TakesPartInSweeps(previous, obstacle->m_Position))
        return false;
    // Treats the obstacle as standing at its previous position and gives its motion to the mover,
    // reversed. A mover going -6 against an obstacle going +2 sweeps -8.
    const Vector2 relative = Vector2Subtract(move, Vector2Subtract(obstacle->m_Position, previous));
    return mover.SweptBoundsOverlap(start, *obstacle->GetCollisionPolygon(), previous, relative, 1);
}

// The sprite must be in the list, since the walk ends only on reaching it.
int32_t IndexInList(const CSpriteList& list, const CSprite* wanted)
{
    int32_t index = 0;
    for (CSprite* sprite = list.GetHead(); sprite != wanted; sprite = sprite->GetNext())
        index++;
    return index;
}

} // namespace

TEST(ObstacleGrid, GathersInListOrderEveryObstacleTheBoundsCheckLetsASweepNear)
{
    const FieldShapes shapes;
    // Counts the comparisons really made; without it, fields where no sweep comes near anything
    // would pass unnoticed.
    int64_t nearChecked = 0;
    for (uint32_t seed = 1; seed <= 40; seed++)
    {
        RandomField field(shapes, seed);
        CObstacleGrid grid(field.m_List);
        for (int32_t sweep = 0; sweep < 300; sweep++)
        {
            const Polygon2D& mover = shapes.all[static_cast<size_t>(field.Between(0, 5))];
            const Vector2 start = field.Place();
            // One sweep in ten may reach 300 pixels along each axis, far more than the usual 12,
            // so that long paths are tried as well.
            const float reach = field.Between(0, 9) == 0 ? 300.0f : 12.0f;
            // Values in braces are evaluated from left to right, so x is drawn before y and a seed
            // gives the same sweep again.
            const Vector2 move{field.Float(-reach, reach), field.Float(-reach, reach)};
            const std::vector<CSprite*>& gathered = grid.Gather(mover, start, move);

            std::vector<int32_t> order;
            for (CSprite* sprite : gathered)
                order.push_back(IndexInList(field.m_List, sprite));
            ASSERT_TRUE(std::is_sorted(order.begin(), order.end())) << "seed " << seed;
            // Sorting alone would let an obstacle appear twice. In a sorted list equal entries are
            // neighbours, so this finds any repeat.
            ASSERT_TRUE(std::adjacent_find(order.begin(), order.end()) == order.end()) << "seed " << seed;
            for (CSprite* obstacle = field.m_List.GetHead(); obstacle != nullptr; obstacle = obstacle->GetNext())
            {
                if (!BoundsCheckPasses(mover, start, move, obstacle))
                    continue;
                nearChecked++;
                // Checked in one direction only: the grid may gather obstacles that the bounds
                // check turns away, but may not miss one that it lets through.
                EXPECT_NE(std::find(gathered.begin(), gathered.end(), obstacle), gathered.end())
                    << "seed " << seed << ", sweep " << sweep << " from (" << start.x << ", " << start.y << ") by ("
                    << move.x << ", " << move.y << "), obstacle " << IndexInList(field.m_List, obstacle);
            }
        }
        // Nothing in the list changes during the 300 sweeps, so one filing has to serve them all.
        EXPECT_EQ(grid.GetFilings(), 1);
    }
    // The fields are dense enough that many sweeps come near something.
    EXPECT_GT(nearChecked, 5000);
}

// A sweep in an empty part of the field tries nothing, and one far out
// (where the grid cannot place it) tries every obstacle that takes part.
TEST(ObstacleGrid, GathersNothingAwayFromTheObstaclesAndEverythingFarOut)
{
    const Polygon2D brick = MakeBox(19.75f, 11.0f);
    const Polygon2D ball = MakeOctagon(8.0f);
    CSpriteList list;
    for (int32_t i = 0; i < 20; i++)
    {
        auto* sprite = new CGameSprite;
        sprite->AddAI(new CPolygonAI(&brick));
        // Two rows of ten: i % 10 puts x at 40 to 400, and i / 10 puts y at 40 or 62.
        sprite->SetPosition(
            Vector2{40.0f + 40.0f * static_cast<float>(i % 10), 40.0f + 22.0f * static_cast<float>(i / 10)});
        sprite->StorePreviousPosition();
        list.Append(sprite);
    }
    CObstacleGrid grid(list);
    // The start lies 338 pixels below the lower row, and a move of 6 does not bring it near.
    EXPECT_TRUE(grid.Gather(ball, Vector2{300.0f, 400.0f}, Vector2{6.0f, -6.0f}).empty());
    EXPECT_EQ(grid.Gather(ball, Vector2{300.0f, 4.0e7f}, Vector2{6.0f, -6.0f}).size(), 20u);
    // Starts on the first brick of the lower row and moves up towards the list's head, 22 pixels
    // above. Fewer than five of the twenty may come back, so the grid has to narrow the choice,
    // not just return the list.
    const std::vector<CSprite*>& near = grid.Gather(ball, Vector2{40.0f, 62.0f}, Vector2{0.0f, -6.0f});
    EXPECT_LT(near.size(), 5u);
    EXPECT_NE(std::find(near.begin(), near.end(), list.GetHead()), near.end());
}

// Marked stale, the grid files the list again only when it changed.
TEST(ObstacleGrid, FilesTheListAgainOnlyWhenItChanged)
{
    const Polygon2D brick = MakeBox(19.75f, 11.0f);
    const Polygon2D ball = MakeOctagon(8.0f);
    CSpriteList list;
    auto* sprite = new CGameSprite;
    sprite->AddAI(new CPolygonAI(&brick));
    sprite->SetPosition(Vector2{300.0f, 200.0f});
    sprite->StorePreviousPosition();
    list.Append(sprite);
    CObstacleGrid grid(list);
    const Vector2 above{300.0f, 180.0f};
    EXPECT_EQ(grid.Gather(ball, above, Vector2{0.0f, 6.0f}).size(), 1u);
    // Being stale only makes the grid look at the list again. As nothing moved, the count of
    // filings stays at 1.
    grid.MarkStale();
    EXPECT_EQ(grid.Gather(ball, above, Vector2{0.0f, 6.0f}).size(), 1u);
    EXPECT_EQ(grid.GetFilings(), 1);

    sprite->SetPosition(Vector2{600.0f, 200.0f});
    // Without this the brick would count as having moved 300 pixels during the step, from the very
    // place the sweep passes, and not as standing at its new one.
    sprite->StorePreviousPosition();
    EXPECT_EQ(grid.Gather(ball, above, Vector2{0.0f, 6.0f}).size(), 1u) << "not marked stale: as filed";
    grid.MarkStale();
    EXPECT_TRUE(grid.Gather(ball, above, Vector2{0.0f, 6.0f}).empty());
    EXPECT_EQ(grid.GetFilings(), 2);
}

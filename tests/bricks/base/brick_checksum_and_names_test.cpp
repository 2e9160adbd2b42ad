/*
 * Tests two helpers that work on bricks: a checksum over a brick's start position and style, and a
 * table that caches which brick a name stands for. The checksum takes a running value, so a
 * level's value comes from passing each result on to the next brick. The table is shared and is
 * emptied whenever a brick is made or deleted.
 */
#include <gtest/gtest.h>

#include "engine/core/files/crc32.h"
#include "game/bricks/base/named_object_table.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

// The running value over a brick's 8 position bytes and 4 style bytes,
// without inversion: the same bytes give the same value from any start.
TEST(BrickCrcTest, CoversThePositionAndStyleBytesLittleEndian)
{
    CScriptedBrick brick;
    brick.m_StartPosition = {1.0f, -2.5f};
    brick.m_StyleSheet = 7;
    // The x and y floats, then the style sheet, four bytes each with the lowest first.
    const uint8_t bytes[12] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0, 0x07, 0x00, 0x00, 0x00};
    for (uint32_t start : {0u, 0xFFFFFFFFu, 0x12345678u})
        EXPECT_EQ(BrickCrc(start, &brick), Crc32Update(start, bytes, sizeof(bytes))) << start;
    // The zip CRC-32 of these twelve bytes (usual start, final inversion).
    EXPECT_EQ(~BrickCrc(0xFFFFFFFFu, &brick), 0x1F361539u);
}

TEST(BrickCrcTest, AOnePixelMoveOfEitherBrickChangesTheLevelsValue)
{
    CScriptedBrick a;
    CScriptedBrick b;
    a.m_StartPosition = {100.0f, 50.0f};
    b.m_StartPosition = {140.0f, 50.0f};
    a.m_StyleSheet = b.m_StyleSheet = 3;
    // The result for a is the start for b, so the value depends on both bricks.
    const uint32_t level = BrickCrc(BrickCrc(0xFFFFFFFFu, &a), &b);
    EXPECT_EQ(BrickCrc(BrickCrc(0xFFFFFFFFu, &a), &b), level);
    b.m_StartPosition.x += 1.0f;
    EXPECT_NE(BrickCrc(BrickCrc(0xFFFFFFFFu, &a), &b), level);
    // Put back so that the next check sees only a's move; 141 - 1 is exactly 140 in a float.
    b.m_StartPosition.x -= 1.0f;
    a.m_StartPosition.y += 1.0f;
    EXPECT_NE(BrickCrc(BrickCrc(0xFFFFFFFFu, &a), &b), level);
}

TEST(NamedObjectTableTest, FindsCachedAnswersIgnoringCaseAndMissesToo)
{
    NamedObjectTable& table = GetNamedObjectTable();
    // Made before the names are added, because making a brick empties the table.
    CScriptedBrick box;
    table.Add("Box", &box);
    table.Add("Ghost", nullptr);
    CBrickBase* found = nullptr;
    EXPECT_TRUE(table.Find("box", found));
    EXPECT_EQ(found, &box);
    // Preset to a brick, so the null below must have been written by Find. True with null means
    // the name is known to have no brick; false means nothing is cached.
    found = &box;
    EXPECT_TRUE(table.Find("GHOST", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(table.Find("Crate", found));
}

TEST(NamedObjectTableTest, MakingOrDeletingAnyBrickEmptiesIt)
{
    NamedObjectTable& table = GetNamedObjectTable();
    auto* brick = new CScriptedBrick;
    table.Add("Box", brick);
    ASSERT_EQ(table.GetCount(), 1u);
    // A new brick could bear a name cached as missing, so constructing one is enough to drop the
    // entries.
    CScriptedBrick other;
    EXPECT_EQ(table.GetCount(), 0u);
    table.Add("Box", brick);
    // Without the emptying, the entry would keep pointing at the deleted brick.
    delete brick;
    EXPECT_EQ(table.GetCount(), 0u);
}

} // namespace

/*
 * Pins the number generator to exact outputs: a tick seeds it, each draw takes a word from a table
 * of 250, and Below, Between and BetweenFloat scale that word into a range. Most tests seed their
 * own generator through SeededWithTick, so they share no state. The last one reseeds the
 * program-wide generators and swaps the process clock, which it has to put back.
 */
#include "engine/core/maths/random_r250.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/system/tick_counter.h"

static CRandom SeededWithTick(uint32_t tick)
{
    CRandom random;
    random.SeedFromTick(tick);
    return random;
}

// Over the full range the result is the drawn word offset by INT32_MIN, which
// lets a test read the raw words.
static uint32_t DrawWord(CRandom& random)
{
    // Flipping the top bit undoes the offset: word 0 comes back as INT32_MIN, whose bits are
    // 0x80000000, and the XOR gives 0 again.
    return static_cast<uint32_t>(random.Between(INT32_MIN, INT32_MAX)) ^ 0x80000000u;
}

TEST(RandomTest, TickZeroGivesTheKnownFirstWords)
{
    CRandom random = SeededWithTick(0);
    const uint32_t expected[] = {0x2CA56EF7u, 0x9286A67Du, 0xCB7C94FBu, 0x4DB9BF0Fu};
    for (uint32_t word : expected)
        EXPECT_EQ(DrawWord(random), word);
}

TEST(RandomTest, BelowScalesTheWordIntoTheRange)
{
    CRandom random = SeededWithTick(0);
    // The words of the test above, scaled by their size and not by remainder: 0x9286A67D is about
    // 0.572 of 2^32, so times 10 it gives 5, where the remainder would be 1.
    const uint32_t expected[] = {1, 5, 7, 3};
    for (uint32_t value : expected)
        EXPECT_EQ(random.Below(10), value);
}

TEST(RandomTest, BelowZeroDoesNotDraw)
{
    CRandom random = SeededWithTick(1234);
    CRandom twin = SeededWithTick(1234);

    EXPECT_EQ(random.Below(0), 0u);
    EXPECT_EQ(random.GetFirstIndex(), 0u);
    EXPECT_EQ(random.GetSecondIndex(), 103u);
    // The twin has drawn nothing, so equal words show that Below(0) left the table alone as well
    // as the indices.
    EXPECT_EQ(DrawWord(random), DrawWord(twin));
}

TEST(RandomTest, BelowOneDrawsAndAnswersZero)
{
    CRandom random = SeededWithTick(1234);
    EXPECT_EQ(random.Below(1), 0u);
    EXPECT_EQ(random.GetFirstIndex(), 1u);
    EXPECT_EQ(random.GetSecondIndex(), 104u);
}

TEST(RandomTest, IndicesComeBackAfterAFullTurnOfTheTable)
{
    CRandom random = SeededWithTick(99);
    // The second index starts at 103 and wraps at 250: after 249 draws it is 103 + 249 - 250 =
    // 102.
    for (int i = 0; i < 249; i++)
        random.Below(7);
    EXPECT_EQ(random.GetFirstIndex(), 249u);
    EXPECT_EQ(random.GetSecondIndex(), 102u);
    random.Below(7);
    EXPECT_EQ(random.GetFirstIndex(), 0u);
    EXPECT_EQ(random.GetSecondIndex(), 103u);
}

TEST(RandomTest, SameTickGivesTheSameSequence)
{
    CRandom first = SeededWithTick(0xDEADBEEF);
    CRandom second = SeededWithTick(0xDEADBEEF);
    for (int i = 0; i < 1000; i++)
        ASSERT_EQ(first.Below(1000000), second.Below(1000000)) << i;
}

TEST(RandomTest, BetweenStaysInsideItsClosedRange)
{
    CRandom random = SeededWithTick(7);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 10000; i++)
    {
        const int32_t value = random.Between(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        sawLow |= value == -3;
        sawHigh |= value == 3;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);

    EXPECT_EQ(random.Between(5, 5), 5);
}

TEST(RandomTest, BetweenFloatStaysInsideItsRange)
{
    CRandom random = SeededWithTick(7);
    for (int i = 0; i < 10000; i++)
    {
        const float value = random.BetweenFloat(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
    }
    EXPECT_EQ(random.BetweenFloat(1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, TickZeroFirstFloatIsTheScaledWord)
{
    CRandom random = SeededWithTick(0);
    // 0x2CA56EF7 is about 0.1744 of 2^32, so the first value is about 17.44.
    EXPECT_FLOAT_EQ(random.BetweenFloat(0.0f, 100.0f), static_cast<float>(100.0 * 0x2CA56EF7u / 4294967296.0));
}

TEST(RandomTest, CosmeticIsTheAmbientGeneratorAndTheOthersAreSeparate)
{
    EXPECT_EQ(&CosmeticRandom(), &AmbientRandom());
    EXPECT_NE(&AmbientRandom(), &GameRandom());
    EXPECT_NE(&GameRandom(), &GetSharedRandom());
    EXPECT_NE(&AmbientRandom(), &GetSharedRandom());
}

namespace {

int64_t s_ClockReading = 0;

int64_t ReadTestClock()
{
    return s_ClockReading;
}

} // namespace

// The generators of a program started inside a process (a test's scripted
// session) follow the clock the process chose before the start, not the one
// running while statics were built: the same start time, the same numbers,
// however long the process ran before.
TEST(RandomTest, TheStartUpGeneratorsFollowTheClockRunningAtTheStart)
{
    const NanosecondClock previous = SetNanosecondClock(ReadTestClock);
    for (const uint32_t tick : {1000000u, 77u})
    {
        // The clock counts nanoseconds and a tick is a millisecond. The cast comes first because
        // 1000000 * 1000000 does not fit in 32 bits.
        s_ClockReading = static_cast<int64_t>(tick) * 1000000;
        // Both generators get other seeds first, so numbers left from an earlier seeding cannot
        // pass for the right ones.
        AmbientRandom().SeedFromTick(tick + 1);
        GameRandom().SeedFromTick(tick + 2);
        SeedStartUpGenerators();
        CRandom expected = SeededWithTick(tick);
        for (int i = 0; i < 4; i++)
        {
            const uint32_t word = DrawWord(expected);
            EXPECT_EQ(DrawWord(AmbientRandom()), word) << tick;
            EXPECT_EQ(DrawWord(GameRandom()), word) << tick;
        }
    }
    SetNanosecondClock(previous);
}

/*
 * Each draw xors two words of a 250-word ring, stores the result over the older one and moves both
 * positions on, so output feeds later output. Seeding must fill the ring first, which the
 * constructor does from the tick counter. The range functions scale one draw by multiplication and
 * keep the high word.
 */
#include "engine/core/maths/random_r250.h"

#include "engine/platform/system/tick_counter.h"

static const uint32_t SECOND_TAP = 103;

static uint32_t Successor(uint32_t index)
{
    return index + 1 < CRandom::TABLE_SIZE ? index + 1 : 0;
}

static uint32_t HighWordOfProduct(uint32_t a, uint32_t b)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(a) * b) >> 32);
}

CRandom::CRandom()
{
    Seed();
}

void CRandom::Seed()
{
    SeedFromTick(GetTickCount());
}

void CRandom::SeedFromTick(uint32_t tick)
{
    uint32_t x = tick;
    for (uint32_t i = TABLE_SIZE; i-- > 0;)
    {
        // The 64-bit product keeps bits 16 to 47 for the table, avoiding the weak lowest bits of
        // this congruential step, while x carries on with the low 32.
        const uint64_t y = static_cast<uint64_t>(x) * 1103515245u + 12345u;
        m_Table[i] = static_cast<uint32_t>(y >> 16);
        x = static_cast<uint32_t>(y);
    }
    // A shift-register generator only spans its full period when its words
    // are linearly independent: give 32 of them a staircase of leading bits.
    for (uint32_t k = 0; k < 32; k++)
    {
        // The last index is 3 + 7 * 31 = 220, inside the table.
        uint32_t& word = m_Table[3 + 7 * k];
        word = (word & (0xFFFFFFFFu >> k)) | (0x80000000u >> k);
    }
    m_Index1 = 0;
    m_Index2 = SECOND_TAP;
}

uint32_t CRandom::Draw()
{
    const uint32_t v = m_Table[m_Index1] ^ m_Table[m_Index2];
    m_Table[m_Index1] = v;
    m_Index1 = Successor(m_Index1);
    m_Index2 = Successor(m_Index2);
    return v;
}

uint32_t CRandom::Below(uint32_t n)
{
    if (n == 0)
        return 0;
    // With n = 6, a draw of 0x80000000 gives 3; the result stays below n.
    return HighWordOfProduct(n, Draw());
}

int32_t CRandom::Between(int32_t a, int32_t b)
{
    // Drawn even when a equals b, so every call advances the sequence by one.
    const uint32_t v = Draw();
    // Unsigned arithmetic wraps as the range needs: the full range has a
    // span of 2^32, which reads as 0.
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1;
    const uint32_t offset = span == 0 ? v : HighWordOfProduct(span, v);
    return static_cast<int32_t>(static_cast<uint32_t>(a) + offset);
}

float CRandom::BetweenFloat(float a, float b)
{
    const uint32_t v = Draw();
    const long double unit = static_cast<long double>(v) / 4294967296.0L;
    return static_cast<float>(a + (static_cast<long double>(b) - a) * unit);
}

CRandom& AmbientRandom()
{
    static CRandom random;
    return random;
}

CRandom& GameRandom()
{
    static CRandom random;
    return random;
}

CRandom& GetSharedRandom()
{
    static CRandom random;
    return random;
}

void SeedStartUpGenerators()
{
    const uint32_t tick = GetTickCount();
    // The accessor may construct the generator here; this seed then replaces the constructor's.
    AmbientRandom().SeedFromTick(tick);
    GameRandom().SeedFromTick(tick);
}

/*
 * Implements a round set as a vector of borrowed round pointers, so editing the set moves pointers
 * and never copies or deletes a round.
 */
#include "tests/support/playfield/test_round_set.h"

#include <algorithm>
#include <utility>

#include "engine/core/lists/list_registry.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"

VP_IMPLEMENT_CLASS(CTestRoundSet, CRoundSet, 0.0f)

void CTestRoundSet::RegisterProperties(CClassInfo*)
{
}

CTestRoundSet::CTestRoundSet()
{
    ConstructProperties(SGetClassInfo());
}

CTestRoundSet::~CTestRoundSet()
{
    DestroyProperties(SGetClassInfo());
}

CBrickLayout* CTestRoundSet::GetRound(uint32_t index) const
{
    return index < m_Rounds.size() ? m_Rounds[index] : nullptr;
}

CObject* CTestRoundSet::GetSaveObject(uint32_t index)
{
    return GetRound(index);
}

void CTestRoundSet::SwapRounds(uint32_t first, uint32_t second)
{
    // Both indices must be below GetRoundCount(); they are used unchecked.
    std::swap(m_Rounds[first], m_Rounds[second]);
}

void CTestRoundSet::InsertRound(uint32_t index)
{
    // The new entry is round 0's pointer again, so one layout then stands in two places. An index
    // past the end appends: with 3 rounds, index 9 inserts at 3. An empty set has nothing to
    // repeat and stays empty.
    if (!m_Rounds.empty())
        m_Rounds.insert(m_Rounds.begin() + std::min<size_t>(index, m_Rounds.size()), m_Rounds[0]);
}

void CTestRoundSet::RemoveRound(uint32_t index)
{
    if (index < m_Rounds.size())
        m_Rounds.erase(m_Rounds.begin() + index);
}

CTestRoundSet* MakeCurrentTestRoundSet(const char* name)
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    // The records find the current set's name through the list registry,
    // where the game's start-up puts the library.
    if (GetListRegistry().FindEntry(&library) == nullptr)
        library.Register("Round Sets", nullptr);
    CTestRoundSet* set = new CTestRoundSet;
    // The library's answer is the index to select, wherever the set lands.
    const int32_t index = library.AddItemWithObject(set, name);
    SelectRoundSet(static_cast<uint32_t>(index));
    return set;
}

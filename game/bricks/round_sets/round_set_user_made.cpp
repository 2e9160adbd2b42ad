/*
 * Keeps a player's set as an array of layouts that it owns, and creates such sets. An inserted
 * round starts as a copy of the level "Template", and the list grows and shrinks through the
 * registered "Round List" property. CreateUserRoundSet adds a set to the library, takes it out
 * again if its file was not written, and touches the player's records only once the save has
 * succeeded.
 */
#include "game/bricks/round_sets/round_set_user_made.h"

#include <cerrno>
#include <utility>

#include "engine/core/files/stream.h"
#include "engine/object/libraries/user_round_set.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/records/round_set_record_adoption.h"
#include "game/records/stats.h"

VP_IMPLEMENT_CLASS(CRoundSetUserMade, CRoundSet, 1.0f)

namespace {

const ArrayProperty& UserMadeRoundList()
{
    // The name is the last part of the one registered below; the cast relies on an ArrayProperty
    // being registered under it.
    return *static_cast<const ArrayProperty*>(CRoundSetUserMade::SGetClassInfo()->FindProperty("Round List"));
}

// Every round its maker may play.
constexpr uint32_t kAllRoundsOpen = 999;

CBrickLayout* CopyOfTemplate()
{
    // A separate object from the library's level; the caller takes it over and must hand it to a
    // set.
    CBrickLayout* copy = new CBrickLayout;
    copy->CopyFrom(*GetRoundLibrary().GetByName("Template"));
    return copy;
}

} // namespace

void CRoundSetUserMade::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new ArrayProperty("Rounds/Round List", VP_MEMBER(m_RoundCount), VP_MEMBER(m_RoundCapacity),
                          VP_MEMBER(m_pRounds), "m_RoundArray", true,
                          new ObjectPointerProperty("Round", ArrayElementMember<CBrickLayout*>(),
                                                    CBrickLayout::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
                          EDITOR_EDITABLE));
}

CRoundSetUserMade::CRoundSetUserMade()
{
    ConstructProperties(SGetClassInfo());
}

CRoundSetUserMade::~CRoundSetUserMade()
{
    DestroyProperties(SGetClassInfo());
}

uint32_t CRoundSetUserMade::GetSaveFlags() const
{
    return OPEN_COMPRESSED;
}

CBrickLayout* CRoundSetUserMade::GetRound(uint32_t index) const
{
    return index < m_RoundCount ? m_pRounds[index] : nullptr;
}

CObject* CRoundSetUserMade::GetSaveObject(uint32_t)
{
    // The levels have no files of their own, so the index makes no difference.
    return this;
}

void CRoundSetUserMade::SwapRounds(uint32_t first, uint32_t second)
{
    // Only pointers change places: a layout got from GetRound stays where it is in memory while
    // its index changes. Neither index is checked.
    std::swap(m_pRounds[first], m_pRounds[second]);
}

void CRoundSetUserMade::InsertRound(uint32_t index)
{
    CBrickLayout* round = CopyOfTemplate();
    // An index past the end appends: with 10 rounds, 15 becomes 10.
    const uint32_t position = index < m_RoundCount ? index : m_RoundCount;
    UserMadeRoundList().SetCount(this, m_RoundCount + 1, static_cast<int32_t>(position));
    m_pRounds[position] = round;
}

void CRoundSetUserMade::RemoveRound(uint32_t index)
{
    if (index >= m_RoundCount)
        return;
    UserMadeRoundList().SetCount(this, m_RoundCount - 1, static_cast<int32_t>(index));
}

void CRoundSetUserMade::FillWithTemplates()
{
    for (uint32_t i = 0; i < kTemplateRounds; i++)
        AppendRound(CopyOfTemplate());
}

void CRoundSetUserMade::AppendRound(CBrickLayout* round)
{
    *static_cast<CBrickLayout**>(UserMadeRoundList().AppendElement(this)) = round;
}

SaveResult CreateUserRoundSet(CSystemBytes fileName)
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    SaveResult saved = SaveResult::Failed(0);
    const int32_t index = CreateUserRoundSet<CRoundSetUserMade>(library, fileName, saved);
    // No set was added in this case, so it is dealt with before the branch that removes one by its
    // index.
    if (index == -1)
        return SaveResult::Failed(EEXIST);
    if (!saved)
    {
        // Taken out so that the library does not go on listing a set whose save failed.
        library.RemoveAt(static_cast<uint32_t>(index));
        return saved;
    }
    // A record left by a removed set of this name is not this set's: its
    // suspended game and rounds were played on other rounds.
    SetAsideRecordsLeftFor(library.GetName(static_cast<uint32_t>(index)));
    CStats& stats = GetStats();
    // OpenRoundCount caps this at the round count: for ten rounds, the smaller of 1000 and 10 is
    // 10. Only the current player's record is opened, and only after older records of that name
    // were set aside.
    stats.GetCurrentPlayer()->GetRoundSetStats(index)->m_HighestRoundCompleted = kAllRoundsOpen;
    // The set is on disk either way; a records file that could not be
    // written only costs the maker the open rounds until the next save.
    stats.Save();
    return saved;
}

/*
 * Builds the texts of the set list and the round list, and applies the round list's edits to a
 * CRoundSet. The two builders empty the list they are given and refill it, storing the library
 * index or the round index as the row's value, so a caller gets from a row to its set by value and
 * not by position. The edits test the row with IsRow, change the set, then shift the caller's
 * index of the round being edited so that it still names the same round.
 */
#include "game/bricks/round_sets/round_set_rows.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/files/file_name_text.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_texts.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {

// Applied to the index from 0, so the stars fall on rounds 1, 11, 21 and so on.
constexpr uint32_t kCheckpointEvery = 10;

bool IsRow(const CRoundSet& set, int32_t row)
{
    // The sign is tested before the cast, which would turn -1, no selection, into 4294967295.
    return row >= 0 && static_cast<uint32_t>(row) < set.GetRoundCount();
}

// The library's indices in the order its enumeration lists the sets: by
// name, letter case aside, the first found first. A set made during the run
// is appended to the library, so the library's own order changes at the
// next start; the rows keep the order the person met.
std::vector<uint32_t> SetsByName(CResourceLibrary<CRoundSet>& library)
{
    std::vector<uint32_t> order(library.GetCount());
    std::iota(order.begin(), order.end(), 0u);
    // Stable, so sets whose names compare equal keep their library order.
    std::stable_sort(order.begin(), order.end(), [&library](uint32_t a, uint32_t b) {
        return library.GetName(a).CompareAsItemNames(library.GetName(b)) < 0;
    });
    return order;
}

} // namespace

uint32_t OpenRoundCount(uint32_t highestCompleted, uint32_t roundCount)
{
    if (roundCount == 0)
        return 0;
    // Widened before adding, so that the highest uint32_t value does not wrap to 0. With 10
    // rounds, 0 completed gives 1, 4 gives 5 and 999 gives 10.
    const uint64_t open = static_cast<uint64_t>(highestCompleted) + 1;
    return static_cast<uint32_t>(std::min<uint64_t>(open, roundCount));
}

void BuildRoundSetRows(CNamedValueList& rows)
{
    rows.RemoveAll();
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    for (const uint32_t i : SetsByName(library))
    {
        CRoundSet* set = library.GetItemObject(i);
        if (set == nullptr)
        {
            // A damaged set is listed so that its player sees what became of
            // it, but holds no rounds to count; it is never given a record.
            CString row = RoundSetFileName(i);
            // Cut before the note is added, so that a long file name cannot cost the row its note.
            // The two tabs then leave both count columns empty.
            LimitShownLength(row);
            row.AppendFormat(" %s\t\t", CannotBeReadText().GetText());
            rows.Add(row, static_cast<int32_t>(i));
            continue;
        }
        CString name;
        set->GetDisplayName(name);
        // Records are asked for by library index, not by the row's place in the sorted list.
        const uint32_t highest = player->GetRoundSetStats(static_cast<int32_t>(i))->m_HighestRoundCompleted;
        // The name as typed, wide characters and all, then the counts.
        CString row(name);
        row.AppendFormat("\t%u\t%u", set->GetRoundCount(), OpenRoundCount(highest, set->GetRoundCount()));
        rows.Add(row, static_cast<int32_t>(i));
    }
}

void BuildRoundRows(CRoundSet& set, CNamedValueList& rows)
{
    rows.RemoveAll();
    CResourceLibrary<CBackgroundDefinition>& backgrounds = GetBackgroundLibrary();
    for (uint32_t i = 0; i < set.GetRoundCount(); i++)
    {
        const CBrickLayout* round = set.GetRound(i);
        // A round may be missing, and its background index may lie outside the library. Such a row
        // keeps its number and leaves the last column empty.
        const bool knownBackground = round != nullptr && round->m_Background >= 0 &&
                                     static_cast<uint32_t>(round->m_Background) < backgrounds.GetCount();
        CString name = round != nullptr ? round->m_DisplayName.m_Shown : CString();
        LimitShownLength(name);
        CString row;
        row.Format("%u\t%s\t", i + 1, i % kCheckpointEvery == 0 ? "*" : "");
        row.Append(name);
        row += "\t";
        if (knownBackground)
            row += TextOfFileName(backgrounds.GetName(static_cast<uint32_t>(round->m_Background)).FilePart());
        rows.Add(row, static_cast<int32_t>(i));
    }
}

bool IsRoundOpenToEdit(int32_t row, uint32_t highestCompleted)
{
    return row >= 0 && static_cast<uint64_t>(row) <= static_cast<uint64_t>(highestCompleted) + 1;
}

bool MoveRoundUp(CRoundSet& set, int32_t selected, int32_t& current)
{
    if (!IsRow(set, selected) || selected == 0)
        return false;
    set.SwapRounds(static_cast<uint32_t>(selected), static_cast<uint32_t>(selected - 1));
    // The round being edited may be either half of the swap: when row 4 moves up, current 4
    // becomes 3, 3 becomes 4, and other values stay.
    if (current == selected)
        current = selected - 1;
    else if (current == selected - 1)
        current = selected;
    return true;
}

bool MoveRoundDown(CRoundSet& set, int32_t selected, int32_t& current)
{
    // The second test refuses the last row, which has none below it to swap with.
    if (!IsRow(set, selected) || !IsRow(set, selected + 1))
        return false;
    set.SwapRounds(static_cast<uint32_t>(selected), static_cast<uint32_t>(selected + 1));
    if (current == selected)
        current = selected + 1;
    else if (current == selected + 1)
        current = selected;
    return true;
}

void InsertRoundAt(CRoundSet& set, int32_t selected, int32_t& current)
{
    const int32_t position = IsRow(set, selected) ? selected : static_cast<int32_t>(set.GetRoundCount());
    set.InsertRound(static_cast<uint32_t>(position));
    // A round put in at or above the edited one pushes it down: position 2 or 5 takes current 5 to
    // 6, position 6 leaves it at 5.
    if (position <= current)
        current++;
}

bool DeleteRoundAt(CRoundSet& set, int32_t selected, int32_t& current)
{
    if (!IsRow(set, selected) || set.GetRoundCount() <= 1 || selected == current)
        return false;
    set.RemoveRound(static_cast<uint32_t>(selected));
    // Equality was refused above, so only a row before the edited round shifts it: deleting row 2
    // takes current 5 to 4.
    if (selected < current)
        current--;
    return true;
}

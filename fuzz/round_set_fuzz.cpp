// Round-set files come from other players: shipped sets, sets shared by
// hand, sets edited in a text editor, plain or compressed. A set read
// through the "Round Sets" library answers every round it lists, its ring
// total, checkpoints and display name, and what loads writes a text that
// reads back into a set writing the very same text. The same bytes as a
// player's own set in "./Rounds", chosen by the player, never stop the
// program, whatever they hold: the set list shows a row for it, the
// current set is one that reads, and the new-game options can count its
// checkpoints and rings.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/object/libraries/library_catalogue.h"
#include "engine/object/object_files.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_object_text.h"
#include "fuzz/support/fuzz_round_sets.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_rows.h"
#include "game/bricks/round_sets/round_set_texts.h"
#include "game/frontend/player_flow/round_checkpoints.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {

const char kSetName[] = "Shared/Fuzzed";

void Exercise(CRoundSet& set)
{
    for (uint32_t i = 0; i < set.GetRoundCount(); i++)
        set.GetRound(i);
    FuzzCheck(set.GetRound(set.GetRoundCount()) == nullptr, "a round past the count was answered");
    FuzzCheck(set.GetRingTotal() <= 5 * set.GetRoundCount(), "more rings than rounds hold");
    set.GetCheckpointCount();
    CString name;
    set.GetDisplayName(name);
    FuzzCheck(name.HasText() || set.m_DisplayName.IsEmpty(), "a display name was lost");
}

// What the set list and the new-game options ask of the player's choice.
void ExerciseCallers(uint32_t fuzzed)
{
    CNamedValueList rows;
    BuildRoundSetRows(rows);
    FuzzCheck(rows.GetCount() == GetRoundSetLibrary().GetCount(), "a set has no row");
    for (uint32_t i = 0; i < rows.GetCount(); i++)
        FuzzCheck(rows.GetName(i).GetByteLength() < kMaxShownNameLength + 40, "a row is longer than names are shown");
    CRoundSet* current = GetCurrentRoundSet();
    FuzzCheck(current != nullptr, "no set is current");
    FuzzCheck(current == GetRoundSetLibrary().GetItemObject(fuzzed) ||
                  GetRoundSetLibrary().GetItemObject(fuzzed) == nullptr,
              "a set that reads was replaced");
    const CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
    for (uint32_t k = 0; k < CountCheckpoints(current->GetRoundCount()); k++)
    {
        CountCheckpointRings(record, *current, k);
        IsCheckpointOpen(record, k);
        current->GetRound(CheckpointFirstRound(k));
    }
    CString name;
    current->GetDisplayName(name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpFuzzRoundSets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile(std::string("Data/Resources/") + kSetName + ".VantrellZK", data, size);
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    library.DeleteAllItems();
    InitCatalogueLibrary(library, LIBRARY_ROUND_SETS);
    const int32_t index = library.Find(kSetName, -1);
    FuzzCheck(index != -1, "the set's file was not listed");
    CRoundSet* set = nullptr;
    if (RunReader([&] { set = library.GetItemObject(static_cast<uint32_t>(index)); }) && set != nullptr)
    {
        Exercise(*set);
        CheckObjectTextRoundTrip(*set, true);
    }

    std::filesystem::remove(GetFuzzFolder() + "Data/Resources/" + kSetName + ".VantrellZK");
    const uint32_t fuzzed = ChooseFuzzedPlayersSet(data, size);
    FuzzCheck(RunReader([&] { ExerciseCallers(fuzzed); }), "a player's set stopped the program");
    library.DeleteAllItems();
    return 0;
}

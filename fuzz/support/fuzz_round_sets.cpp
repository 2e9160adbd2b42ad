/*
 * Builds a small tree of level and set files in the fuzz folder, then lets the libraries list it.
 * The setup runs first, as it makes the fuzz folder the current one, and the later lookup of
 * "./Rounds/Fuzzed" is relative to that. Each input then overwrites the same set file and has the
 * sets listed anew.
 */
#include "fuzz/support/fuzz_round_sets.h"

#include <string>

#include "engine/core/settings/paths.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/platform/files/file_system.h"
#include "fuzz/support/fuzz_input.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/records/stats.h"

namespace {

const char kLevel[] = "CBrickLayout\r\n{\r\n}\r\n";
const char kStandardSet[] = "CRoundSetSeparateFiles\r\n{\r\n\tRound=A\r\n\tRound=B\r\n}\r\n";

} // namespace

void SetUpFuzzRoundSets()
{
    SetCurrentFolder(GetFuzzFolder());
    // The sizes leave out the 0 that ends each literal, so the files hold text only.
    for (const char* level : {"A", "B", "Template"})
        WriteFuzzFile(std::string("Data/Resources/") + level + ".Vantrell", reinterpret_cast<const uint8_t*>(kLevel),
                      sizeof(kLevel) - 1);
    WriteFuzzFile(std::string("Data/Resources/") + kStandardRoundSet + ".VantrellZK",
                  reinterpret_cast<const uint8_t*>(kStandardSet), sizeof(kStandardSet) - 1);
    SetDataFolder((GetFuzzFolder() + "Data").c_str());
    InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
    GetStats().CopyFrom(CStats());
    GetStats().ApplyPlayerRules();
}

uint32_t ChooseFuzzedPlayersSet(const uint8_t* data, size_t size)
{
    WriteFuzzFile("Rounds/Fuzzed.VantrellZK", data, size);
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    // Emptied before the new listing, so that no set loaded from an earlier input remains.
    library.DeleteAllItems();
    InitCatalogueLibrary(library, LIBRARY_ROUND_SETS);
    const int32_t index = library.Find("./Rounds/Fuzzed", -1);
    FuzzCheck(index != -1, "the player's set was not listed");
    SelectRoundSet(static_cast<uint32_t>(index));
    return static_cast<uint32_t>(index);
}

/*
 * Writes a small data folder of four layouts and one set, fills both libraries, gives the player
 * records a fresh start and selects set 0.
 */
#include "tests/support/playfield/standard_round_set.h"

#include <string>

#include "engine/object/libraries/library_catalogue.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"

void SetUpStandardRoundSet(ScopedTempFolder& folder)
{
    // "Template" gets a layout file like the others but is missing from the set's list below, so
    // the set names three rounds.
    for (const char* name : {"A", "B", "C", "Template"})
        folder.WriteFile(std::string("Data/Resources/") + name + ".Vantrell",
                         std::string("CBrickLayout\r\n{\r\n\tDisplay Name=") + name + "\r\n}\r\n");
    folder.WriteFile("Data/Resources/Standard.VantrellZK",
                     "CRoundSetSeparateFiles\r\n{\r\n\tRound=A\r\n\tRound=B\r\n\tRound=C\r\n}\r\n");
    InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
    InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
    GetStats().CopyFrom(CStats());
    GetStats().ApplyPlayerRules();
    SelectRoundSet(0);
}

void TearDownStandardRoundSet()
{
    // Sets go before the rounds they name.
    GetRoundSetLibrary().DeleteAllItems();
    GetRoundLibrary().DeleteAllItems();
}

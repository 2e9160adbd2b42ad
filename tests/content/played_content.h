#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/input/mouse_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/maths/random_r250.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/skins/skin_library.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/playfield/ball_fixtures.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/sessions/generated_content.h"

// What the content tests that play a game share: the generated content,
// a seeded game and the libraries' clean-up.

// Every library a played round reads armed over the data folder ("Data" in
// the current folder) as the program's start-up arms them; with the ball's
// bursts pictureless (kBallBurstGenerators) when asked.
inline void ArmPlayedContent(ListedSequences& sequences, bool picturelessBallBursts)
{
    SetDataFolder("Data");
    // Colours are packed through the tables the start-up builds, whichever
    // test of the process built them first.
    InitPixelFormatTables(nullptr, nullptr);
    InitCatalogueLibrary(GetFrameList(), LIBRARY_FRAMES);
    InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
    AddPlayfieldSequences(sequences);
    BuildFontFileList();
    InitCatalogueLibrary(GetFontLibrary(), LIBRARY_FONTS);
    GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
    InitCatalogueLibrary(GetParticleGeneratorList(), LIBRARY_PARTICLE_GENERATORS);
    if (picturelessBallBursts)
        AddBallParticleGenerators();
    // Style sheets and power-ups name tutorial pages, whose display options
    // name a skin.
    InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
    InitBrickStyleSheetLibrary();
    InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
    InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
    InitCatalogueLibrary(GetPowerUpLibrary(), LIBRARY_POWER_UP);
    // Reading a theme draws from the random generators: every theme is
    // read before a run seeds them, so each run starts alike.
    for (uint32_t i = 0; i < GetBackgroundLibrary().GetCount(); i++)
        GetBackgroundLibrary().GetItemObject(i);
    InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
    InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
    InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
}

// The generated data copied into the folder, the test's current one, with
// the pictures converted from it.
inline void CopyPlayedContent(ScopedTempFolder& folder)
{
    CopyFolderKeepingTimes(GeneratedContentFolder() + "Data", folder.Path() + "Data", "");
}

// The generated data copied into the current folder (the folder's path),
// less the named particle generators, and armed with the ball's bursts
// pictureless.
inline void MountPlayedContent(ScopedTempFolder& folder, ListedSequences& sequences,
                               const std::vector<const char*>& removedGenerators)
{
    CopyPlayedContent(folder);
    for (const char* generator : removedGenerators)
        std::filesystem::remove(folder.Path() + "Data/Resources/" + generator + ".PGen");
    ArmPlayedContent(sequences, true);
}

// A fresh game of the guest on the round set, the three generators seeded
// from seed, seed + 1 and seed + 2 and the fake clock at its start, so
// that animations that run by the clock see the same time in every run.
inline void StartSeededGame(std::unique_ptr<CPlayfield>& playfield, uint32_t roundSet, uint32_t seed,
                            int32_t detailLevel)
{
    playfield.reset();
    CStats& stats = GetStats();
    stats.CopyFrom(CStats());
    stats.ApplyPlayerRules();
    stats.GetCurrentPlayer()->m_LastSelectedDifficulty = 1;
    SelectRoundSet(roundSet);
    StartFakeClock();
    GameRandom().SeedFromTick(seed);
    CosmeticRandom().SeedFromTick(seed + 1);
    GetSharedRandom().SeedFromTick(seed + 2);
    ScopedPlayfieldHooks::s_pControls = MakeShootKeyControls();
    ScopedPlayfieldHooks::s_DetailLevel = detailLevel;
    GetMouseState().SetPositionFromSystem(400, 300);
    playfield = std::make_unique<CPlayfield>();
    ASSERT_TRUE(playfield->NewGame(0, 1, false, false, false, false));
}

// Takes back what ArmPlayedContent armed (with the game's delayed calls,
// which name its objects), stops the sound and puts back the process's own
// clock, which StartSeededGame left for the fake clock.
inline void ReleaseGameLibraries()
{
    GetDelayedCallQueue().DropAll();
    GetListRegistry().DisarmAll();
    GetSoundManager().Shutdown();
    SetNanosecondClock(nullptr);
}

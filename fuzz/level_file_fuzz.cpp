// Level and background files are shared between players and edited by
// hand. The first byte of the input picks the library (even: "Rounds", odd:
// "Background Definition"); the rest is the item's file, read through its
// library as the game reads it, after-load included, over a small data
// folder of brick styles, their pictures and sounds. What loads writes a
// text that reads back into an object writing the very same text; a level
// then shows its thumbnail, is instantiated for play and the playfield
// stepped for a second, and drawn with the editor's overlays of its paths
// and points after each quarter of it: a file may put a brick, a path's
// point or a scripted move's end anywhere.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/sound/sound_list.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/platform/files/file_system.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_object_text.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/stats.h"
#include "tests/support/files/sound_fixtures.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

constexpr int32_t kPlaySteps = 60;

const char* const kStyleSheets[][2] = {
    {"!None", "CBrickStyleSheetOptional\r\n{\r\n}\r\n"},
    {"Ball Accelerator", "CBrickStyleSheetNormal\r\n{\r\n}\r\n"},
    {"Ball Decelerator", "CBrickStyleSheetNormal\r\n{\r\n}\r\n"},
    {"Normal", "CBrickStyleSheetNormal\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Optional", "CBrickStyleSheetOptional\r\n{\r\n\tPrimary Sequence=Brick\r\n}\r\n"},
    {"Path", "CBrickStyleSheetPathPolygon\r\n{\r\n}\r\n"},
};

// Each input plays on fresh records: a round that ends in game over
// archives the game, and records grown over every earlier input would make
// the saves of later ones ever slower.
void Play(CBrickLayout& level)
{
    CStats& stats = GetStats();
    stats.CopyFrom(CStats());
    stats.ApplyPlayerRules();
    level.GetThumbnail();
    level.InstantiateForPlay(false);
    static CDirtyRectFrame screen;
    if (screen.GetPixels() == nullptr)
        screen.Create(800, 600, 16);
    for (int32_t i = 0; i < kPlaySteps; i++)
    {
        GetPlayfield()->Update(CPlayfield::kStepSeconds);
        if ((i + 1) % (kPlaySteps / 4) == 0)
        {
            GetPlayfield()->Draw(&screen);
            GetPlayfield()->m_pBricks->DrawOverlays(&screen);
        }
    }
    GetPlayfield()->ClearAllLists();
}

void Play(CBackgroundDefinition&)
{
}

template <typename T>
void LoadThroughLibrary(CResourceLibrary<T>& library, ELibraryInstance instance, const char* file, const char* item,
                        const uint8_t* data, size_t size)
{
    WriteFuzzFile(std::string("Data/Resources/") + file, data, size);
    library.DeleteAllItems();
    InitCatalogueLibrary(library, instance);
    const int32_t index = library.Find(item, -1);
    FuzzCheck(index != -1, "the item's file was not listed");
    T* object = nullptr;
    if (RunReader([&] { object = library.GetItemObject(static_cast<uint32_t>(index)); }) && object != nullptr)
    {
        CheckObjectTextRoundTrip(*object);
        Play(*object);
    }
    library.DeleteAllItems();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (const auto& [name, text] : kStyleSheets)
        WriteFuzzFile(std::string("Data/Resources/Brick Style Sheets/") + name + ".BrickStyleSheet",
                      reinterpret_cast<const uint8_t*>(text), std::strlen(text));
    const char noSequence[] = "CSequence\r\n{\r\n}\r\n";
    WriteFuzzFile("Data/Resources/-!None/Properties.txt", reinterpret_cast<const uint8_t*>(noSequence),
                  sizeof(noSequence) - 1);
    const std::string wave = PcmWave(1, 22050, 16, Samples16(std::vector<int16_t>(50, 500)));
    for (const char* sound : {"Pop Brick.wav", "Clink.wav"})
        WriteFuzzFile(std::string("Data/Sounds/") + sound, reinterpret_cast<const uint8_t*>(wave.data()), wave.size());
    // A round that ends in game over saves the player records beside the
    // program: in the fuzz folder, never wherever the run was started.
    SetCurrentFolder(GetFuzzFolder());
    SetDataFolder((GetFuzzFolder() + "Data").c_str());
    GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
    InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
    GetSequenceList().AddItemWithObject(MakeSolidSequence(2, 40, 24, 0x1234), "Brick");
    CParticleGeneratorInfo* noParticles = new CParticleGeneratorInfo;
    noParticles->SetDefaults();
    GetParticleGeneratorList().AddItemWithObject(noParticles, "!None");
    InitBrickStyleSheetLibrary();
    // What every game ships: the folder picture levels without a thumbnail
    // show, and the power-up the extra-life chance goes to.
    GetFrameList().AddItemWithObject(MakeSolidFrame(105, 80, 0x1234), "Large Folder");
    for (const char* name : {"!None", "Extra Ball"})
        GetPowerUpLibrary().AddItemWithObject(new CPowerUpBase, name);
    static CPlayfield playfield;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if ((data[0] & 1) == 0)
        LoadThroughLibrary(GetRoundLibrary(), LIBRARY_ROUNDS, "Fuzzed.Vantrell", "Fuzzed", data + 1, size - 1);
    else
        LoadThroughLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION, "Space/Fuzzed.Background",
                           "Space/Fuzzed", data + 1, size - 1);
    return 0;
}

#include "content/engine_view.h"

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/ui/skins/skin_library.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/commercials/commercial.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/tutorial.h"

void PrepareEngineForPhase(EContentPhase phase)
{
    switch (phase)
    {
    case CONTENT_OBJECTS:
        BuildFontFileList();
        InitCatalogueLibrary(GetFrameList(), LIBRARY_FRAMES);
        // Particle generators name sequences.
        InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
        break;
    case CONTENT_OBJECTS_OF_OBJECTS:
        InitCatalogueLibrary(GetFontLibrary(), LIBRARY_FONTS);
        // Brick style sheets name sounds and particle generators.
        GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
        InitCatalogueLibrary(GetParticleGeneratorList(), LIBRARY_PARTICLE_GENERATORS);
        // Style sheets and power-ups name tutorial pages.
        InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
        break;
    case CONTENT_OBJECTS_OF_STYLES:
        InitBrickStyleSheetLibrary();
        // The tutorial's display options name a skin.
        InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
        break;
    case CONTENT_ROUNDS:
        // Styles that name other styles (a splitter's children) were written
        // after the styles were listed; rounds name them too.
        InitBrickStyleSheetLibrary();
        // Reading a round moves its bricks into its theme's play area and
        // reckons its power-up chances. The styles that name other styles
        // (a splitter's pieces) were written in the phase before.
        InitBrickStyleSheetLibrary();
        InitCatalogueLibrary(GetBackgroundLibrary(), LIBRARY_BACKGROUND_DEFINITION);
        InitCatalogueLibrary(GetPowerUpLibrary(), LIBRARY_POWER_UP);
        // The main menu's options name a skin theme and power-ups.
        InitCatalogueLibrary(GetSkinLibrary(), LIBRARY_SKIN_THEMES);
        break;
    case CONTENT_ROUND_SETS:
        InitCatalogueLibrary(GetRoundLibrary(), LIBRARY_ROUNDS);
        break;
    case CONTENT_RECORDINGS:
        // A played round reads the general objects (the brick layer) and
        // its set. Reading a theme draws from the random generators: every
        // theme is read before the recording seeds them.
        InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
        InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
        for (uint32_t i = 0; i < GetBackgroundLibrary().GetCount(); i++)
            GetBackgroundLibrary().GetItemObject(i);
        break;
    case CONTENT_SHOWS:
        LoadCommercials();
        break;
    case CONTENT_FILES:
        // A run starts without style sheets, as a fresh process does: the
        // objects written before them (a power-up naming a brick style)
        // then read and write alike on every run.
        GetBrickStyleSheetLibrary().DeleteAllItems();
        break;
    case CONTENT_FILE_LIST:
    case CONTENT_PHASE_COUNT:
        break;
    }
}

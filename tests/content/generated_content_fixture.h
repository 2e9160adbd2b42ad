#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/sound/sound_list.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/library_catalogue.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/round/tutorial.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"

// The generated content in a temporary folder, with the lists that balls,
// ships and power-ups name armed over it as the game's libraries list them.
class GeneratedContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousDataFolder = GetDataFolder();
        CopyGeneratedContent(m_Folder.Path());
        SetDataFolder((m_Folder.Path() + "/Data").c_str());
        // Backgrounds name their pictures.
        InitCatalogueLibrary(GetFrameList(), LIBRARY_FRAMES);
        InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
        InitCatalogueLibrary(GetParticleGeneratorList(), LIBRARY_PARTICLE_GENERATORS);
        // Style sheets and power-ups name their tutorial pages.
        InitCatalogueLibrary(GetTutorialLibrary(), LIBRARY_TUTORIAL);
        GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
    }

    void TearDown() override
    {
        // A game's delayed calls name the objects the lists hold.
        GetDelayedCallQueue().DropAll();
        GetListRegistry().DisarmAll();
        SetDataFolder(m_PreviousDataFolder.c_str());
    }

    ScopedTempFolder m_Folder;
    std::string m_PreviousDataFolder;
};

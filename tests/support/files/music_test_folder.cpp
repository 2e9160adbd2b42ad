/*
 * Runs the sound manager on top of the archive folder fixture, with settings in the temporary
 * folder.
 */
#include "tests/support/files/music_test_folder.h"

#include "engine/app/sound/sound_manager.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/system/periodic_timers.h"

void MusicTestFolder::SetUp()
{
    ArchiveTestFolder::SetUp();
    GetGeneralSettings().SetFileName((m_Folder.Path() + "Game.CFG").c_str());
    SetManualPeriodicTimers(true);
    GetSoundManager().SetMasterOffset(0);
    // Init comes last, so the settings file, manual timers and zero offset are already in place.
    ASSERT_TRUE(GetSoundManager().Init());
}

void MusicTestFolder::TearDown()
{
    GetSoundManager().Shutdown();
    SetManualPeriodicTimers(false);
    GetGeneralSettings().SetFileName(".\\Config.INI");
    ArchiveTestFolder::TearDown();
}

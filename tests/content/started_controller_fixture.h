#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/game_services.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/files/player_files.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/quick_slide_shows.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/ui/silent_game_services.h"

// The controller started as the program starts it, over the generated
// program folder, on a fake 800 x 600 16-bit screen. The folder is copied
// once for each suite; a test that changes a file in it puts it back.
class StartedControllerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempFolder;
        CopyGeneratedContent(s_pFolder->Path());
    }

    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    void SetUp() override
    {
        m_PreviousFolder = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(s_pFolder->Path().c_str()), 0);
        std::remove("Vantrell Pellucine.CFG");
        SetDataFolder(".");
        // Each test starts without records: a controller an earlier test
        // left in a game puts that game aside in them as it goes, and the
        // next start would offer to resume it.
        std::remove(GetPlayerFilePath(PlayerFileKind::Records, kStatsFileName).c_str());
        GetStats().Reload();
        setenv("XDG_CONFIG_HOME", (s_pFolder->Path() + "config").c_str(), 1);
        m_PreviousServices = SetGameServices(&m_Services);
        m_Display.SetModes({{800, 600, 16}});
    }

    void TearDown() override
    {
        delete GetGameController();
        // A game's delayed calls name the objects the lists hold.
        GetDelayedCallQueue().DropAll();
        GetListRegistry().DisarmAll();
        GetScreenFrame()->ReleaseDirectDraw();
        SetGameServices(m_PreviousServices);
        EXPECT_EQ(chdir(m_PreviousFolder), 0);
        std::free(m_PreviousFolder);
    }

    static CGameController& Start()
    {
        CGameController::Create();
        return *GetGameController();
    }

    static inline ScopedTempFolder* s_pFolder = nullptr;
    char* m_PreviousFolder = nullptr;
    CSilentServices m_Services;
    CGameServices* m_PreviousServices = nullptr;
    FakeDisplayDevice m_Display;
    ScopedQuickSlideShows m_QuickSlideShows;
};

#pragma once

// The program started over the generated content with the level editor
// open over the standard set's first round, once per benchmark program:
// for the benchmarks of the editor and its browsers.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "editor/install/level_editor_install.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/game_services.h"
#include "engine/core/settings/paths.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window_toolkit.h"
#include "game/frontend/controller/game_controller.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/quick_slide_shows.h"
#include "tests/support/ui/silent_game_services.h"

namespace bench_editor {

constexpr float kStep = 1.0f / 60.0f;

// The program started over the generated content, with the editor open
// over the standard set's first round, once for every benchmark.
struct CEditorSession
{
    CEditorSession()
    {
        CContentTree tree;
        uint32_t changed = 0;
        if (!GenerateContent(folder.Path(), tree, changed) || chdir(folder.Path().c_str()) != 0)
            return;
        SetDataFolder(".");
        setenv("XDG_CONFIG_HOME", (folder.Path() + "config").c_str(), 1);
        SetGameServices(&services);
        InstallWindowToolkit();
        InstallLevelEditor();
        display.SetModes({{800, 600, 16}});
        CGameController::Create();
        CGameController* controller = GetGameController();
        controller->SetRunning(true);
        for (int32_t frame = 0; frame < 120; frame++)
        {
            controller->Update(kStep);
            controller->Draw();
        }
        for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (child->IsInputCaptureWindow())
                child->Close();
        }
        if (!controller->StartNewGame(1, 0))
            return;
        // The editor shows its first page to the current player: without
        // the player flow the records have none until they get their guest.
        GetStats().ApplyPlayerRules();
        OpenLevelEditor();
        editor = GetLevelEditor();
    }

    ScopedTempFolder folder;
    CSilentServices services;
    FakeDisplayDevice display;
    ScopedQuickSlideShows quickSlideShows;
    CLevelEditorWindow* editor = nullptr;
};

inline CEditorSession& GetSession()
{
    static CEditorSession s_Session;
    return s_Session;
}

} // namespace bench_editor

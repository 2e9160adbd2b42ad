/*
 * Installs the game services, window toolkit and level editor before WinMain runs; the static
 * services object outlives main itself.
 */
#include "editor/install/level_editor_install.h"
#include "engine/app/program_entry.h"
#include "engine/ui/tree/window_toolkit.h"
#include "game/frontend/controller/game_controller.h"

int main(int argc, char** argv)
{
    static CGameControllerServices s_Services;
    SetGameServices(&s_Services);
    InstallWindowToolkit();
    InstallLevelEditor();
    return WinMain(argc, argv);
}

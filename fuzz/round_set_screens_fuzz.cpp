// The set list and the new-game options show what a player's set in
// "./Rounds" holds, and a player may have chosen a set that broke since:
// both screens are built over the set as that player's choice, in a
// headless window tree; every row of the list is chosen in turn and every
// checkpoint is pressed, without a crash, a sanitizer report, a leak, or a
// report that stops the program.

#include <cstdint>

#include "engine/core/lists/named_value_list.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_round_sets.h"
#include "fuzz/support/fuzz_screen.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/player_flow/player_flow_hooks.h"
#include "game/frontend/player_flow/round_thumbnail_button.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

// A choice that takes closes its screen: each row is chosen on a screen
// of its own.
void ChooseEveryRow(CJWindow* root)
{
    for (uint32_t row = 0; row < GetRoundSetLibrary().GetCount(); row++)
    {
        SelectRoundSetScreen* screen = ShowSelectRoundSetScreen(root);
        root->AddChildFront(screen);
        screen->GetList()->SelectId(screen->GetRows().GetEntry(row).value, true);
        screen->SelectChosenSet();
    }
}

void PressEveryCheckpoint(CNewGameOptionsDialog& dialog)
{
    for (CRoundThumbnailButton* button : dialog.GetCheckpointButtons())
        button->Fire();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpFuzzRoundSets();
    static ListedSequences s_Sequences;
    for (const char* name : {"Coin", "Locked Checkpoint"})
        s_Sequences.Add(name, MakeSolidSequence(2, 20, 10, 0x5100, 10.0f));
    GetFrameList().AddItemWithObject(MakeSolidFrame(105, 80, 0x0777), "Large Folder");
    // A game that would start is declined: the screens stay to be pressed.
    GetPlayerFlowHooks().StartNewGame = [](uint32_t, int32_t) { return false; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ChooseFuzzedPlayersSet(data, size);
    ResetToolkitState();
    {
        CDeferredDestroyScope scope;
        CScreenWindow* root = new CScreenWindow(FuzzScreenFrame(), nullptr);
        const bool ran = RunReader([&] {
            CNewGameOptionsDialog* options = new CNewGameOptionsDialog(root);
            root->AddChildFront(options);
            PressEveryCheckpoint(*options);
            ChooseEveryRow(root);
        });
        root->Destroy();
        FuzzCheck(ran, "a player's set stopped the program");
    }
    ResetToolkitState();
    GetRoundSetLibrary().DeleteAllItems();
    return 0;
}

/*
 * Takes the user from the editor into a test game or back to the main menu. Both commands first
 * ask whether the round is saved, then let LeaveEditor clear the selection and close the property
 * window and tools, and only then start what follows.
 */
#include "editor/commands/editor_commands.h"

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {

void LeaveEditor(CLevelEditorWindow& editor)
{
    editor.SetSelection(CDynamicArray<CObject*>());
    CloseOpenPropertyWindow();
    CloseLevelEditorTools();
}

} // namespace

void EditorCommandTestPlay(CLevelEditorWindow& editor, bool markers)
{
    // A false answer ends this call, and the lambda can run the command again later. It looks the
    // editor up anew because the window may be gone by then.
    if (!IsRoundSavedForLeaving([markers] {
            if (CLevelEditorWindow* open = GetLevelEditor())
                EditorCommandTestPlay(*open, markers);
        }))
        return;
    LeaveEditor(editor);
    CPlayfield* playfield = GetPlayfield();
    // An index outside the playfield's rounds, such as -1 or 12 of 12, starts round 0 instead.
    const int32_t round = playfield->m_RoundIndex >= 0 &&
                                  static_cast<uint32_t>(playfield->m_RoundIndex) < playfield->GetRoundCount()
                              ? playfield->m_RoundIndex
                              : 0;
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    // Without a current player there is no last choice to read, so difficulty 1 is used.
    const int32_t difficulty = player != nullptr ? static_cast<int32_t>(player->m_LastSelectedDifficulty) : 1;
    playfield->NewGame(round, difficulty, false, true, markers, false);
    playfield->MarkCheatUsed(false);
}

void EditorCommandExit(CLevelEditorWindow& editor)
{
    if (!IsRoundSavedForLeaving([] {
            if (CLevelEditorWindow* open = GetLevelEditor())
                EditorCommandExit(*open);
        }))
        return;
    LeaveEditor(editor);
    CEditorToolPalette::ForgetKeptStyleOrder();
    GetGameController()->GoToMainMenu();
}

// The commands that open windows over the editor, and the clipboard rows.

#include "editor/commands/editor_commands.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/playfield/power_ups/power_up_weights_dialog.h"

namespace {

// Opens the window modal, in front of the editor's other children, centred.
void OpenModalOverEditor(CLevelEditorWindow& editor, CJWindow* window)
{
    window->SetModal(true);
    editor.AddChildFront(window, place::CENTRED);
}

} // namespace

// The set chosen there replaces the edited round: a round that cannot be
// saved is told once, with the choice to leave it unsaved, before the
// screen opens.
void EditorCommandSelectOrCreateRoundSet(CLevelEditorWindow& editor)
{
    if (!IsRoundSavedForLeaving([] {
            if (CLevelEditorWindow* open = GetLevelEditor())
                EditorCommandSelectOrCreateRoundSet(*open);
        }))
        return;
    SelectRoundSetScreen* screen = ShowSelectRoundSetScreen(&editor);
    screen->SetSelectionChangedCallback(new CMemberCommand(+[] { EditRoundIndex(0); }));
    OpenModalOverEditor(editor, screen);
}

void EditorCommandEditRoundSet(CLevelEditorWindow& editor)
{
    SaveEditedRound();
    OpenModalOverEditor(editor, new RoundSetEditorWindow(&editor));
}

void EditorCommandBrickProperties(CLevelEditorWindow& editor)
{
    CloseOpenPropertyWindow();
    if (CObject* current = editor.GetCurrentObject())
        OpenPropertyWindow(&editor, current, GetEditedRoundSaveObject(), false);
}

void EditorCommandLevelProperties(CLevelEditorWindow& editor)
{
    CBrickLayout* round = editor.GetRound();
    if (round == nullptr)
        return;
    CPropertyWindow* open = GetOpenPropertyWindow();
    if (open != nullptr && open->GetObject() == round && open->GetParent() == &editor)
        editor.BringToFront(open);
    else
        OpenObjectProperties(round, editor.GetSaveObject());
}

void EditorCommandPowerUpWeights(CEditorToolPalette& palette)
{
    CLevelEditorWindow& editor = *palette.GetEditor();
    CBrickLayout* round = editor.GetRound();
    if (round != nullptr && !editor.RaiseShownWindow<PowerUpWeightsDialog>())
        palette.OpenWindow(new PowerUpWeightsDialog(&palette, round), place::CENTRED);
}

// The Edit menu's rows act on the field's selection: the click on the menu
// took the keys to the palette, which cuts nothing.
void EditorCommandCut(CLevelEditorWindow& editor)
{
    editor.CutOnField(true);
}

void EditorCommandCopy(CLevelEditorWindow& editor)
{
    editor.CopyOnField(true);
}

void EditorCommandPaste(CLevelEditorWindow& editor)
{
    editor.PasteFromMenu();
}

void EditorCommandDelete(CLevelEditorWindow& editor)
{
    editor.DeleteOnField(true);
}

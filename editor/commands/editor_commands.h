#pragma once

class CEditorToolPalette;
class CLevelEditorWindow;

// The editor's commands, one per row of its menu bar. Each works on the
// editor's selection and current object; those that change where bricks
// stand end by laying the round out again.

// Leaves the editor for a test game on the edited round, scored 0 and
// marked as cheated; with markers the marker-only bricks keep their editor
// look. The game's end brings the editor back.
void EditorCommandTestPlay(CLevelEditorWindow& editor, bool markers);
// Leaves the editor for the main menu.
void EditorCommandExit(CLevelEditorWindow& editor);

// The round-set chooser and the round-set window, both after saving the
// round; modal and centred over the editor.
void EditorCommandSelectOrCreateRoundSet(CLevelEditorWindow& editor);
void EditorCommandEditRoundSet(CLevelEditorWindow& editor);
// A property window on the current brick (no history) or the round (with
// history), saving to the round's file.
void EditorCommandBrickProperties(CLevelEditorWindow& editor);
void EditorCommandLevelProperties(CLevelEditorWindow& editor);
void EditorCommandPowerUpWeights(CEditorToolPalette& palette);

// The clipboard rows hand the operation to the root window, which offers it
// to whichever window handles it; bricks pasted from the menu land where the
// person last worked on the field.
void EditorCommandCut(CLevelEditorWindow& editor);
void EditorCommandCopy(CLevelEditorWindow& editor);
void EditorCommandPaste(CLevelEditorWindow& editor);
void EditorCommandDelete(CLevelEditorWindow& editor);

// Plug-ins and spawning of the selected bricks; the round is not laid out
// again, since neither changes where a brick stands.
void EditorCommandPasteReplacementPlugIn(CLevelEditorWindow& editor);
void EditorCommandRemoveAllPlugIns(CLevelEditorWindow& editor);
void EditorCommandSpawningOff(CLevelEditorWindow& editor);
void EditorCommandSpawningOn(CLevelEditorWindow& editor);

// Selection by likeness with the first selected brick, in the order the
// bricks stand on the playfield.
void EditorCommandSelectSameName(CLevelEditorWindow& editor);
void EditorCommandSelectSameStyle(CLevelEditorWindow& editor);
void EditorCommandSelectSameType(CLevelEditorWindow& editor);
void EditorCommandSelectSamePlugIns(CLevelEditorWindow& editor);
// The bricks whose scripts name the first selected brick as their target.
void EditorCommandSelectReferencesToThis(CLevelEditorWindow& editor);

void EditorCommandAlignLeft(CLevelEditorWindow& editor);
void EditorCommandAlignRight(CLevelEditorWindow& editor);
void EditorCommandAlignHorizontalCentres(CLevelEditorWindow& editor);
void EditorCommandAlignTop(CLevelEditorWindow& editor);
void EditorCommandAlignBottom(CLevelEditorWindow& editor);
void EditorCommandAlignVerticalCentres(CLevelEditorWindow& editor);
// Spreads the selection evenly on the line across its bounding box.
void EditorCommandSpaceEvenly(CLevelEditorWindow& editor);

// The order of the round's bricks, whose end is drawn in front. The moved
// bricks keep their order among themselves.
void EditorCommandBringForward(CLevelEditorWindow& editor);
void EditorCommandBringToFront(CLevelEditorWindow& editor);
void EditorCommandSendToBack(CLevelEditorWindow& editor);
void EditorCommandSendBackward(CLevelEditorWindow& editor);

void EditorCommandQuickStart(CLevelEditorWindow& editor);
// Opens the channel settings' editor documentation address.
void EditorCommandEditorDocumentation(CLevelEditorWindow& editor);
// Opens the game's manual, "readme.htm".
void EditorCommandGameDocumentation(CLevelEditorWindow& editor);

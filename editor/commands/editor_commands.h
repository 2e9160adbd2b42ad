#pragma once

class CLevelEditorWindow;

// Leaves the editor for a test game on the edited round, scored 0 and
// marked as cheated; with markers the marker-only bricks keep their editor
// look. The game's end brings the editor back.
void EditorCommandTestPlay(CLevelEditorWindow& editor, bool markers);
// Leaves the editor for the main menu.
void EditorCommandExit(CLevelEditorWindow& editor);

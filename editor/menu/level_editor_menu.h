#pragma once

class CEditorToolPalette;

// The editor's menu bar, at the top of the palette: File, Edit, Select,
// Align and Help. Each row runs one editor command; rows that need a
// selection, several bricks, an editable round or plug-ins on the
// clipboard grey out (and refuse their hotkeys) while they cannot run.
// The hotkeys work as plain keys in the editor. "Editor Documentation" is
// there only while the channel settings name its address.
void BuildLevelEditorMenu(CEditorToolPalette& palette);

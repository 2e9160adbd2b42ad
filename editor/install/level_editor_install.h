#pragma once

// Puts the level editor behind the engine's and the playfield's hooks: the
// editor window and its selection, the active tool, the property window's
// opening and closing, the object clipboard, the system text and the
// editor's marks. Called once at start-up.
void InstallLevelEditor();

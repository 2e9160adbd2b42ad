#pragma once

class CJWindow;

// The main menu's window; the controller opens it over the attract round.
// Until its buttons exist it is an empty window that answers nothing.
CJWindow* CreateMainMenuWindow();
// An open main menu lays itself out again (the screen changed size).
void RequestMainMenuRebuild();

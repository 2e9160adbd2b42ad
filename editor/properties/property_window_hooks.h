#pragma once

struct CEditorHooks;

// The property window's entries of the editor hooks: its services to the
// property kinds, its history and the editors of the scalar kinds.
void InstallPropertyWindowHooks(CEditorHooks& hooks);

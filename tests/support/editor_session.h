#pragma once

#include <cstdint>
#include <string>

class CGameSessionDriver;

// The real program, started in the test's process with the script's text
// and passed on to its main menu, with the level editor opened over round 1 of the standard set
// as the menu's "Level Editor" does; the editor's first tutorial page is
// dismissed so that clicks reach the round.
void StartEditorAtRoundOne(CGameSessionDriver& session, const std::string& script);
void OpenEditorOnCurrentSet(CGameSessionDriver& session);
void RunPasses(CGameSessionDriver& session, int32_t count);

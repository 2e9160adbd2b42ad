#pragma once

#include <memory>

class CPlayerControls;

// The first player's controls as play tests drive them: "Shoot" on the
// Space key alone, so a test shoots by pressing a key as a player does.
// Settings the set writes go to a file of the test process's own when the
// test has not chosen one.
std::unique_ptr<CPlayerControls> MakeShootKeyControls();

// One update step's input: Space (scan code 57) goes down or up, then the
// set is polled as the game polls it, a step later on the fake clock.
void PollShootKey(CPlayerControls& controls, bool down);

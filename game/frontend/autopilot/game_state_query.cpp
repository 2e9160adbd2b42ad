#include "game/frontend/autopilot/game_state_query.h"

// The controller as it stands shows its logo in the state it is built in
// and runs no round.
static const int32_t CONTROLLER_START_STATE = 2;

GameStateAnswers QueryGameState()
{
    return GameStateAnswers{CONTROLLER_START_STATE, -1, std::string(), 0};
}

#include "game/frontend/autopilot/game_state_query.h"

#include "game/bricks/round_sets/round_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"

GameStateAnswers QueryGameState()
{
    GameStateAnswers answers{CGameController::STATE_OTHER, -1, CFileName(), 0};
    CGameController* controller = GetGameController();
    if (controller == nullptr)
        return answers;
    answers.state = controller->GetState();
    CPlayfield* playfield = controller->GetPlayfield();
    if (playfield == nullptr)
        return answers;
    // A round behind the menus is named by its "Rounds" entry; a set's
    // rounds by their place in the set, the name being the set's file's.
    if (playfield->m_StandAloneRound != -1)
    {
        answers.roundName = GetRoundLibrary().GetName(static_cast<uint32_t>(playfield->m_StandAloneRound));
    }
    else if (playfield->GetCurrentRound() != nullptr)
        answers.round = playfield->m_RoundIndex;
    answers.score = playfield->GetScore();
    return answers;
}

const CPlayfield* QueryPlayfield()
{
    CGameController* controller = GetGameController();
    return controller != nullptr ? controller->GetPlayfield() : nullptr;
}

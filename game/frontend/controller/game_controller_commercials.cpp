#include "game/frontend/controller/game_controller.h"

#include "engine/graphics/frames/dirty_rect_frame.h"
#include "game/frontend/commercials/commercial.h"

bool CGameController::PlayCommercial(CCommercial& commercial)
{
    m_pRunningCommercial = &commercial;
    return commercial.Play(m_pDirtyRectFrame);
}

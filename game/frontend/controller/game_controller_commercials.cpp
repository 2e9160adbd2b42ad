#include "game/frontend/controller/game_controller.h"

#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "game/frontend/commercials/commercial.h"

bool CGameController::PlayCommercial(CCommercial& commercial)
{
    m_pRunningCommercial = &commercial;
    return commercial.Play(m_pDirtyRectFrame);
}

// A line due later must not come over the menu or the editor the show
// gives way to, nor one shown stay there.
void CGameController::StopCommercialLines()
{
    if (m_pRunningCommercial == nullptr)
        return;
    m_pRunningCommercial = nullptr;
    if (COnScreenMessage* message = GetOnScreenMessage())
        message->Show(CString());
}

#include "game/frontend/score_board/score_board.h"

#include "game/frontend/tessivue_layout.h"
#include "game/playfield/effects/tessivue_display.h"

void DrawScoreBoardFrame(CFrameInterface&)
{
}

void DrawScoreBoardValues(CFrameInterface& frame, CTessivueDisplay* textBox)
{
    if (textBox != nullptr)
        textBox->Draw(frame);
}

const CTessivueLayout& GetTessivueLayout()
{
    static const CTessivueLayout s_Layout;
    return s_Layout;
}

bool WriteRegistryString(const char*, const char*, const char*)
{
    return false;
}

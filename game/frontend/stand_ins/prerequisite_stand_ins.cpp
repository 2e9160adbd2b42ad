/*
 * Each function here is empty or gives a fixed null or false answer.
 */
#include "game/frontend/stand_ins/prerequisite_stand_ins.h"

void LoadCommercials()
{
}

void UpdateCommercialText(CCommercial&, float)
{
}

CCommercial* GetLastCommercial()
{
    return nullptr;
}

bool PlayCommercial(CCommercial&, CFrameInterface&)
{
    return false;
}

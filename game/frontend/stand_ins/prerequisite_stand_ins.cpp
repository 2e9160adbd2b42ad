#include "game/frontend/stand_ins/prerequisite_stand_ins.h"

#include "game/playfield/ship/player_controls.h"

CPlayerControls* CreatePlayerControls(int32_t)
{
    return new CPlayerControls;
}

void PollPlayerControls(CPlayerControls& controls, bool)
{
    controls.BeginStep();
}

void InitModuleInfo()
{
}

void LoadCommercials()
{
}

void UpdateCommercialText(CCommercial&, float)
{
}

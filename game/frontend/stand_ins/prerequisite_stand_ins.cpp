#include "game/frontend/stand_ins/prerequisite_stand_ins.h"

void LoadCommercials()
{
}

void UpdateCommercialText(CCommercial&, float)
{
}

void OpenEditPlayerDialog(CJWindow*, uint32_t, const CString&)
{
}

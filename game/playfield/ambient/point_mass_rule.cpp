/*
 * An empty body, so a rule with nothing to show need not override Draw.
 */
#include "game/playfield/ambient/point_mass_rule.h"

void CPointMassRule::Draw(CFrameInterface*, const CPointMassArray&)
{
}

#pragma once

#include "engine/core/geometry/point.h"

class CFont;
class CScoreBoardLayout;
class CSequence;

// The fonts and the effect a score-board layout names, resolved once per
// draw, with the flash timing that goes with them.
struct CScoreBoardLook
{
    CFont* numbers = nullptr;
    CFont* labels = nullptr;
    CFont* highlighted = nullptr;
    CFont* levelName = nullptr;
    // None: a changed number flashes without an effect.
    CSequence* effect = nullptr;
    float flashDuration = 2.5f;
    CPoint effectOffset{-15, 8};
};

// A font reference of none draws with item 0 of "Fonts"; an effect of none
// (item 0 of "Sequences") is no effect.
CScoreBoardLook ResolveScoreBoardLook(const CScoreBoardLayout& layout);

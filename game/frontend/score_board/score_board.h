#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

class CFrameInterface;
class CScoreBoardLayout;
struct CScoreBoardLook;

// What the score board shows this frame, gathered from the game.
struct CScoreBoardValues
{
    // The score times the points display factor: it passes 2^32.
    int64_t shownScore = 0;
    uint32_t ringsOfGame = 0;
    uint32_t quellorbs = 0;
    uint32_t ringsOfRound = 0;
    int32_t shownSpeed = 0;
    float roundTime = 0.0f;
};

// The still part: the label texts, right-aligned in the label font.
void DrawScoreBoardLabels(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look);
// The doubled banner text, clipped to the banner box, scrolled left by the
// scroll position.
void DrawRoundBanner(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look,
                     const CString& banner, int32_t scroll);
// Score, rings of the game, Quellorbs, rings of the round, speed and time;
// all but the score and the time flash through their records.
void DrawScoreBoardNumbers(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look,
                           const CScoreBoardValues& values);

// The mark that a demo is being recorded: "REC" in the highlighted numbers'
// font, left in the board's values column at the height of the time label.
void DrawRecordingMark(CFrameInterface& target, const CScoreBoardLayout& layout, const CScoreBoardLook& look);

// "Round 3: Gate   " for the round of index 2 named "Gate"; a round without
// a name gets "Round with no name". The trailing blanks part the repeats.
CString MakeRoundBannerText(int32_t roundIndex, const CString& name);
// The scroll position one playing step on: a pixel further, wrapped by the
// banner's width so that the doubled text runs on without a gap.
int32_t AdvanceRoundBannerScroll(int32_t scroll, int32_t width);
// Where a new banner starts: right of its print position.
constexpr int32_t kRoundBannerStartScroll = -99;

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/program/read_ahead.h"

class CFrameCacheReadAhead;

// The pictures the first round of the player's set starts with (its
// background and foreground images, and the score board's frame) have their
// caches built while the menus wait for the person, a share of the work a
// step. On a new installation building them was nearly all of the step
// that starts the round, and the first laying frame shows them, so they
// cannot wait for the laying steps as the round's other pictures do.
//
// Only pictures are built, and no item of the frame library is read: the
// round reads them itself, from fresh caches. With nothing pending a step
// does nothing.
class CRoundPictureReadAhead : public CReadAhead
{
public:
    CRoundPictureReadAhead();
    ~CRoundPictureReadAhead() override;
    CRoundPictureReadAhead(const CRoundPictureReadAhead&) = delete;
    CRoundPictureReadAhead& operator=(const CRoundPictureReadAhead&) = delete;

    // Queues the pictures of the current set's first round in place of
    // whatever is pending. A set that does not read queues only the score
    // board's frame; the game's start reports the set.
    void StartWithFirstRound();
    // One share of a picture's build, or the start of the next picture's.
    bool Step() override;
    // A game is starting: the picture under way is finished, as the round
    // would otherwise build it again from the start, and the rest dropped.
    void FinishCurrent();
    bool IsDone() const override { return m_pBuild == nullptr && m_Pending.empty(); }

private:
    // Frame library indices still to build, the next at the back.
    std::vector<uint32_t> m_Pending;
    std::unique_ptr<CFrameCacheReadAhead> m_pBuild;
    uint32_t m_Building = 0;
};

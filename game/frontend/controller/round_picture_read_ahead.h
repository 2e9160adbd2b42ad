#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/program/read_ahead.h"
#include "engine/object/libraries/reference_read_ahead.h"

class CBrickLayout;
class CFrameCacheReadAhead;

// The pictures the first round of the player's set starts with (its
// background and foreground images, and the score board's frame) have their
// caches built while the menus wait for the person, a share of the work a
// step. On a new installation building them was nearly all of the step
// that starts the round, and the first laying frame shows them, so they
// cannot wait for the laying steps as the round's other pictures do.
// Beside them the style sheets of the round's bricks are read, with what
// they refer to, an item a step: laying the round out binds every brick to
// its style's picture in the step that starts the round, and the menus' own
// round may use none of those styles.
//
// Those pictures are built, but no item of the frame library is read for
// them: the round reads them itself, from fresh caches. With nothing
// pending a step does nothing.
class CRoundPictureReadAhead : public CReadAhead
{
public:
    CRoundPictureReadAhead();
    ~CRoundPictureReadAhead() override;
    CRoundPictureReadAhead(const CRoundPictureReadAhead&) = delete;
    CRoundPictureReadAhead& operator=(const CRoundPictureReadAhead&) = delete;

    // Queues the pictures and brick styles of the current set's first round
    // in place of whatever is pending. A set that does not read queues only the score
    // board's frame; the game's start reports the set.
    void StartWithFirstRound();
    // One share of a picture's build, or the start of the next picture's,
    // and one item of the brick styles.
    bool Step() override;
    // A game is starting: the picture under way is finished, as the round
    // would otherwise build it again from the start, and the rest dropped.
    void FinishCurrent();
    bool IsDone() const override { return m_pBuild == nullptr && m_Pending.empty() && m_BrickStyles.IsDone(); }

private:
    void QueueBrickStyles(CBrickLayout& round);
    // One share of a picture's build, or the start of the next picture's.
    bool StepPicture();
    // Walks the brick styles' references up to the next item read.
    bool StepBrickStyles();

    // Frame library indices still to build, the next at the back.
    std::vector<uint32_t> m_Pending;
    std::unique_ptr<CFrameCacheReadAhead> m_pBuild;
    uint32_t m_Building = 0;
    // Read once the pictures are built.
    CReferenceReadAhead m_BrickStyles;
};

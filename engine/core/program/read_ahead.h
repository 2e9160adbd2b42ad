#pragma once

// Reading ahead: work the first frame to meet something would otherwise
// pay for (reading a library item, building a picture's cache from its
// source image) done earlier, by a caller with time to spare, one share a
// step: a menu waiting for a person, the steps that lay a round's bricks.
//
// The share is the one unit of work: reading one library item, or one
// share of a picture's build (a band of rows of its pixels, a slice of its
// planes to deflate, the file written or read back). A share draws no
// random numbers and changes nothing a step simulates, and the shares are
// counted, never timed, so a recorded game replays the same and every run
// does the same work on the same steps.
//
// Each kind of work lives with the layer that knows it and the game fills
// in what to read: CReferenceReadAhead (engine/object/libraries) reads the
// items an object refers to, CFrameCacheReadAhead (engine/graphics/frames)
// builds one library picture's caches, CRoundReadAhead
// (game/playfield/round) reads what a round draws while it is laid, and
// CRoundPictureReadAhead (game/frontend/controller) builds the first
// round's pictures and reads its bricks' styles while the menus wait.
class CReadAhead
{
public:
    virtual ~CReadAhead() = default;

    // One share; false when nothing was left to do.
    virtual bool Step() = 0;
    virtual bool IsDone() const = 0;
    // Everything left, at once.
    void Finish()
    {
        while (Step())
        {
        }
    }
};

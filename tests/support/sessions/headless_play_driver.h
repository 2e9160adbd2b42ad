#pragma once

#include <cstdint>

#include "game/playfield/ball/ball_follower.h"

class CPlayerControls;
class CPlayfield;

// Plays the playfield without a window, as the ball follower aims: the
// pointer is reported as the event pump reports it and "Shoot" is polled
// as its key. The steps it drives are the playfield's fixed updates.
class CHeadlessPlayDriver
{
public:
    CHeadlessPlayDriver(CPlayfield& playfield, CPlayerControls& controls);

    // Sets the input for this step, then runs the playfield's update.
    void Step();

    int32_t GetSteps() const { return m_Steps; }

private:
    CPlayfield& m_Playfield;
    CPlayerControls& m_Controls;
    CBallFollower m_Follower;
    int32_t m_Steps = 0;
};

/*
 * Each step turns the follower's aim into mouse and key input before the playfield updates, so the
 * update sees this step's input.
 */
#include "tests/support/sessions/headless_play_driver.h"

#include "engine/app/input/mouse_state.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/sessions/shoot_key.h"

CHeadlessPlayDriver::CHeadlessPlayDriver(CPlayfield& playfield, CPlayerControls& controls)
    : m_Playfield(playfield)
    , m_Controls(controls)
{
}

void CHeadlessPlayDriver::Step()
{
    const CBallFollower::Aim aim = m_Follower.Next(m_Playfield);
    // Only x follows; without a target the pointer stays put.
    if (aim.follows)
        GetMouseState().SetPositionFromSystem(aim.pointerX, GetMouseState().GetPosition().y);
    PollShootKey(m_Controls, aim.shoot);
    m_Playfield.Update(CPlayfield::kStepSeconds);
    m_Steps++;
}

#include <memory>
#include <vector>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "engine/app/demo_recorder.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/platform/system/tick_counter.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/playfield/ball/ball_follower.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/ship/player_controls.h"
#include "game/records/stats.h"

// The demo clip of the first standard round: the round laid, then ten
// seconds of a guest's game as the ball follower plays it, recorded as the
// game records, on the fake clock with fixed seeds, so every run writes the
// same bytes. The play is counted from the end of the laying, so however
// many bricks the round lays, the clip shows the ship serving and chasing
// its ball.

namespace {

constexpr const char* kStandardSet = "Vantrell Pellucine Standard";
constexpr int32_t kPlayFrames = 600;
constexpr uint32_t kSeed = 4501;
constexpr int32_t kSpaceKey = 57;

// What the game controller gives the playfield while a game runs: the
// follower's controls, the frame drawn into, the play state.
struct CRecordingSession
{
    static CPlayerControls* s_pControls;
    static CDirtyRectFrame* s_pScreen;

    CRecordingSession(CPlayerControls& controls, CDirtyRectFrame& screen)
        : m_Saved(GetPlayfieldHooks())
    {
        s_pControls = &controls;
        s_pScreen = &screen;
        CPlayfieldHooks& hooks = GetPlayfieldHooks();
        hooks.GetPlayerControls = [](int32_t player) { return player == 0 ? s_pControls : nullptr; };
        hooks.GetDrawFrame = [] { return s_pScreen; };
        hooks.IsInPlayState = [] { return true; };
    }
    ~CRecordingSession()
    {
        GetPlayfieldHooks() = m_Saved;
        s_pControls = nullptr;
        s_pScreen = nullptr;
    }

    CPlayfieldHooks m_Saved;
};

CPlayerControls* CRecordingSession::s_pControls = nullptr;
CDirtyRectFrame* CRecordingSession::s_pScreen = nullptr;

// The steady player's input for one step: the pointer as the event pump
// reports it and "Shoot" on Space, polled a step later on the fake clock.
void Steer(CBallFollower& follower, const CPlayfield& playfield, CPlayerControls& controls)
{
    const CBallFollower::Aim aim = follower.Next(playfield);
    if (aim.follows)
        GetMouseState().SetPositionFromSystem(aim.pointerX, GetMouseState().GetPosition().y);
    if (aim.shoot)
        GetKeyboardState().SetKeyDown(kSpaceKey);
    else
        GetKeyboardState().SetKeyUp(kSpaceKey);
    AdvanceFakeClock(FAKE_CLOCK_STEP_NANOSECONDS);
    controls.Poll(true);
}

void MakeStandardRoundDemo(CContentTree& tree, const char* item)
{
    // The controls take their first press time from the clock as they are
    // made: made on the machine's own clock, whether the first shot counts
    // would hang on how long the machine has been up.
    const NanosecondClock previousClock = GetNanosecondClock();
    StartFakeClock();
    CPlayerControls controls(0, -1, 1);
    controls.SetActionInfo(CPlayerControls::ACTION_SHOOT, "General", "Shoot", CPlayerControls::KIND_PRESS, 250, 0);
    controls.SetBinding(CPlayerControls::ACTION_SHOOT, kSpaceKey, 0, 0, 0);
    CDirtyRectFrame background;
    background.Create(800, 600, 16);
    CDirtyRectFrame screen;
    screen.Create(800, 600, 16);
    screen.SetBackgroundFrame(&background);
    CRecordingSession session(controls, screen);

    CStats& stats = GetStats();
    stats.CopyFrom(CStats());
    stats.ApplyPlayerRules();
    stats.GetCurrentPlayer()->m_LastSelectedDifficulty = 1;
    SelectRoundSet(static_cast<uint32_t>(GetRoundSetLibrary().Find(kStandardSet, -1)));
    GameRandom().SeedFromTick(kSeed);
    CosmeticRandom().SeedFromTick(kSeed + 1);
    GetSharedRandom().SeedFromTick(kSeed + 2);
    GetMouseState().SetPositionFromSystem(400, 300);

    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StartRecording();
    {
        CPlayfield playfield;
        playfield.NewGame(0, 1, false, false, false, false);
        playfield.DrawBackground(&background);
        screen.InvalidateAll();
        CBallFollower follower;
        for (int32_t played = 0; played < kPlayFrames;)
        {
            if (!playfield.IsLayingBricks())
                played++;
            Steer(follower, playfield, controls);
            playfield.Update(CPlayfield::kStepSeconds);
            screen.Clear();
            playfield.Draw(&screen);
            playfield.DrawOverlays(&screen);
            recorder.EndFrame();
        }
        recorder.StopRecording();
    }
    GetKeyboardState().SetKeyUp(kSpaceKey);
    // Whatever runs next in this process (a test's game) finds the records
    // as a first start leaves them, the guest current, and reads the clock
    // it read before: the fake clock stands still unless moved.
    stats.CopyFrom(CStats());
    stats.ApplyPlayerRules();
    SetNanosecondClock(previousClock);
    CMessageStream& stream = recorder.GetStream();
    tree.Add(std::string("Data/") + item,
             std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetLength()), item);
}

CContentItemRegistration s_StandardRoundDemo("Resources/Standard Round 01.Demo", MakeStandardRoundDemo,
                                             CONTENT_RECORDINGS);

} // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/app/demo_recorder.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "tests/content/played_content.h"
#include "tests/support/files/manual_audio_output.h"
#include "tests/support/playfield/ball_fixtures.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/sessions/headless_play_driver.h"

// What a demo costs beside live play, on the generated standard round 01
// with 1, 8 or 32 balls: the frame as live play makes it (the ball follower
// plays, the playfield updates and draws into the 800 x 600 16-bit
// dirty-rectangle frame), the same frame while the recorder records it
// (with the recording's bytes per frame and megabytes per minute at 60
// frames), and the replay of such a recording, one frame per drawn frame.
// Balls that fall are served again, untimed, so every frame sees the count.

namespace {

constexpr const char* kStandardSet = "Vantrell Pellucine Standard";
constexpr const char* kDemoName = "Bench.Demo";
constexpr int32_t kMostSettlingSteps = 3000;
constexpr int32_t kRecordedFrames = 600;
constexpr double kFramesPerMinute = 60.0 * 60.0;

Vector2 BallPlace(int32_t index)
{
    return {60.0f + static_cast<float>((index * 83) % 520), 300.0f + static_cast<float>((index * 37) % 150)};
}

Vector2 BallVelocity(int32_t index)
{
    return {index % 2 == 0 ? 3.0f : -3.0f, -2.0f - static_cast<float>(index % 3)};
}

// The generated data in a folder of its own, the standard set's first
// round begun by the follower and topped up to the ball count.
class CDemoBenchGame
{
public:
    explicit CDemoBenchGame(int32_t balls)
        : m_Balls(balls)
    {
        m_SavedFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_Folder.Path());
        std::filesystem::create_directories(m_Folder.Path() + "Data");
        GetSoundManager().Init();
        MountPlayedContent(m_Folder, m_Sequences, {});
        StartSeededGame(m_pPlayfield, static_cast<uint32_t>(GetRoundSetLibrary().Find(kStandardSet, -1)), 4501, 1);
        m_pDriver = std::make_unique<CHeadlessPlayDriver>(*m_pPlayfield, *ScopedPlayfieldHooks::s_pControls);
        while (m_pDriver->GetSteps() < kMostSettlingSteps && !HasFreeBall())
            m_pDriver->Step();
        m_Static.Create(800, 600, 16);
        m_Static.Fill(ColorBlack);
        m_pPlayfield->DrawBackground(&m_Static);
        m_Screen.Create(800, 600, 16);
        m_Screen.SetBackgroundFrame(&m_Static);
        m_Screen.InvalidateAll();
        TopUpBalls();
    }
    ~CDemoBenchGame()
    {
        CDemoRecorder::Get().StopRecording();
        CDemoRecorder::Get().StopPlaying();
        m_pDriver.reset();
        m_pPlayfield.reset();
        ReleaseGameLibraries();
        std::filesystem::current_path(m_SavedFolder);
    }

    // One live frame: the step and the draw.
    void Frame()
    {
        m_pDriver->Step();
        m_Screen.Clear();
        m_pPlayfield->Draw(&m_Screen);
        m_pPlayfield->DrawOverlays(&m_Screen);
    }

    void TopUpBalls(benchmark::State& state)
    {
        if (static_cast<int32_t>(m_pPlayfield->m_pBallsInPlay->Count()) >= m_Balls)
            return;
        state.PauseTiming();
        TopUpBalls();
        state.ResumeTiming();
    }

    CDirtyRectFrame& Screen() { return m_Screen; }

private:
    bool HasFreeBall() const
    {
        const CPlayerShipAI* ship = m_pPlayfield->GetShipAI();
        return !m_pPlayfield->IsLayingBricks() && m_pPlayfield->m_pBallsInPlay->Count() > 0 && ship != nullptr &&
               ship->GetHeldBall() == nullptr;
    }

    void TopUpBalls()
    {
        for (int32_t i = static_cast<int32_t>(m_pPlayfield->m_pBallsInPlay->Count()); i < m_Balls; i++)
            AddTestBall(*m_pPlayfield, BallPlace(i), BallVelocity(i));
    }

    ScopedTempFolder m_Folder;
    std::filesystem::path m_SavedFolder;
    ScopedManualAudio m_Audio;
    ScopedPlayfieldHooks m_Hooks;
    ListedSequences m_Sequences;
    int32_t m_Balls;
    std::unique_ptr<CPlayfield> m_pPlayfield;
    std::unique_ptr<CHeadlessPlayDriver> m_pDriver;
    CDirtyRectFrame m_Static;
    CDirtyRectFrame m_Screen;
};

void BM_PlayfieldDrawLive(benchmark::State& state)
{
    CDemoBenchGame game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
    {
        game.Frame();
        game.TopUpBalls(state);
    }
}

void BM_PlayfieldDrawRecording(benchmark::State& state)
{
    CDemoBenchGame game(static_cast<int32_t>(state.range(0)));
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StartRecording();
    for (auto _ : state)
    {
        game.Frame();
        recorder.EndFrame();
        game.TopUpBalls(state);
    }
    const double bytesPerFrame =
        static_cast<double>(recorder.GetStream().GetLength()) / static_cast<double>(state.iterations());
    recorder.StopRecording();
    state.counters["bytes_per_frame"] = bytesPerFrame;
    state.counters["MB_per_minute"] = bytesPerFrame * kFramesPerMinute / 1e6;
}

// Ten seconds are recorded, untimed, and replayed over and over.
void BM_DemoPlayFrame(benchmark::State& state)
{
    CDemoBenchGame game(static_cast<int32_t>(state.range(0)));
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StartRecording();
    for (int32_t i = 0; i < kRecordedFrames; i++)
    {
        game.Frame();
        recorder.EndFrame();
    }
    recorder.StopRecording();
    if (!recorder.Save(kDemoName, 0))
    {
        state.SkipWithError("the recording was not stored");
        return;
    }
    for (auto _ : state)
    {
        if (!recorder.IsPlaying())
        {
            state.PauseTiming();
            recorder.PlayFile(&game.Screen(), kDemoName, 0);
            state.ResumeTiming();
        }
        game.Screen().Clear();
        recorder.PlayFrame();
    }
}

} // namespace

BENCHMARK(BM_PlayfieldDrawLive)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayfieldDrawRecording)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoPlayFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The frames of the first round a new installation plays, whose compiled
// caches do not exist yet: the real program run in this process through
// the menus into the guest's game, the round played by the ball follower
// for ten seconds, each main-loop pass of the round timed. The time is the
// longest frame of the round after its first; the counters are the frames
// over a 60 Hz frame's 16.7 ms ("frames_over_budget"), the same by the
// thread's own processor time ("frames_over_budget_by_work",
// "worst_work_ms": a shared machine stretches wall times), the frames of
// the round, the pass that starts the round ("round_start_ms", by the
// thread's work "round_start_work_ms"), the frames that lay the round's
// bricks and read what the round will draw a few items at a time
// ("laying_frames", the costliest by work "worst_laying_work_ms"), the
// pass in which play begins and the rest not yet read is read
// ("begin_play_work_ms"), the costliest pass of the menus after the one
// that opens them, where the pictures the round starts with are built a
// share a pass ("worst_menu_work_ms"), and the scans of a list by file name the round's
// frames made ("name_scans_per_frame": names that no quick search finds).
// One session per process, so one iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdint>
#include <filesystem>

#include "engine/core/lists/virtual_array.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// The processor time of this thread: a frame's own work, without the time
// other programs on a shared machine took the processor from it.
double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void ColdFirstRound(benchmark::State& state)
{
    CGameSessionDriver session;
    std::filesystem::remove_all(session.Folder() + "Data/Cache");
    session.AddFile("cold_round_session.txt", ReadFixtureFile("autopilot/cold_round_session.txt"));
    if (!session.Start(session.Folder() + "cold_round_session.txt"))
    {
        state.SkipWithError("the program did not start");
        return;
    }
    CGameController* controller = session.GetController();
    double worst = 0.0;
    double worstWork = 0.0;
    int64_t overBudgetByWork = 0;
    double roundStart = 0.0;
    double roundStartWork = 0.0;
    double worstLayingWork = 0.0;
    double beginPlayWork = 0.0;
    double worstMenuWork = 0.0;
    bool menuOpen = false;
    int64_t layingFrames = 0;
    int64_t frames = 0;
    int64_t overBudget = 0;
    uint64_t nameScans = 0;
    for (auto _ : state)
    {
        bool wasPlaying = false;
        bool wasLaying = false;
        for (int32_t pass = 0; pass < 5000; pass++)
        {
            const auto begin = std::chrono::steady_clock::now();
            const double workBegin = ThreadSeconds();
            const uint64_t scansBefore = VirtualArray::GetFileNameScanCount();
            if (!session.Pass())
                break;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            const double work = ThreadSeconds() - workBegin;
            const CPlayfield* playfield = controller->GetPlayfield();
            const bool playing =
                controller->IsPlaying() && playfield != nullptr && playfield->m_StandAloneRound == -1;
            const bool laying = playing && playfield->IsLayingBricks();
            if (controller->IsInMainMenuState())
            {
                if (menuOpen)
                    worstMenuWork = std::max(worstMenuWork, work);
                menuOpen = true;
            }
            if (playing && !wasPlaying)
            {
                roundStart = seconds;
                roundStartWork = work;
            }
            if (playing && wasPlaying && laying)
            {
                layingFrames++;
                worstLayingWork = std::max(worstLayingWork, work);
            }
            if (playing && wasLaying && !laying)
                beginPlayWork = work;
            if (playing && wasPlaying)
            {
                frames++;
                worst = std::max(worst, seconds);
                overBudget += seconds > kFrameBudgetSeconds ? 1 : 0;
                worstWork = std::max(worstWork, work);
                overBudgetByWork += work > kFrameBudgetSeconds ? 1 : 0;
                nameScans += VirtualArray::GetFileNameScanCount() - scansBefore;
            }
            wasPlaying = playing;
            wasLaying = laying;
        }
        state.SetIterationTime(worst);
    }
    session.ShutDown();
    state.counters["frames_over_budget"] = static_cast<double>(overBudget);
    state.counters["frames_over_budget_by_work"] = static_cast<double>(overBudgetByWork);
    state.counters["worst_work_ms"] = 1000.0 * worstWork;
    state.counters["round_frames"] = static_cast<double>(frames);
    state.counters["round_start_ms"] = 1000.0 * roundStart;
    state.counters["round_start_work_ms"] = 1000.0 * roundStartWork;
    state.counters["laying_frames"] = static_cast<double>(layingFrames);
    state.counters["worst_laying_work_ms"] = 1000.0 * worstLayingWork;
    state.counters["begin_play_work_ms"] = 1000.0 * beginPlayWork;
    state.counters["worst_menu_work_ms"] = 1000.0 * worstMenuWork;
    state.counters["name_scans_per_frame"] =
        frames > 0 ? static_cast<double>(nameScans) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(ColdFirstRound)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

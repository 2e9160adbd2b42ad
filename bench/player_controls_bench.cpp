#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/app/input/keyboard_state.h"
#include "engine/core/settings/settings.h"
#include "game/frontend/controls/player_controls_defaults.h"
#include "game/playfield/ship/player_controls.h"
#include "tests/support/files/scoped_temp_folder.h"

// The controls' share of an update step: the three player sets polled, as
// the game does every step, beside reading the same six inputs (each set's
// Shoot and Timeout) straight from SDL's keyboard array. The allocations
// counter shows that a poll allocates nothing.

namespace {

std::atomic<int64_t> s_Allocations{0};

} // namespace

// The counting allocator frees what it allocated with malloc; the compiler
// sees only the replaced new and delete pair and would call it mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

void ThreePlayerPolls(benchmark::State& state)
{
    ScopedTempFolder folder;
    GetGeneralSettings().SetFileName((folder.Path() + "Bench.CFG").c_str());
    std::unique_ptr<CPlayerControls> players[3] = {CreatePlayerControls(0), CreatePlayerControls(1),
                                                   CreatePlayerControls(2)};
    GetKeyboardState().SetKeyDown(57);
    int64_t steps = 0;
    const int64_t before = s_Allocations.load();
    for (auto _ : state)
    {
        for (auto& player : players)
        {
            player->Poll(true);
            benchmark::DoNotOptimize(player->IsActionDown(CPlayerControls::ACTION_SHOOT));
        }
        steps++;
    }
    state.counters["allocations per poll"] =
        static_cast<double>(s_Allocations.load() - before) / static_cast<double>(steps * 3);
    GetKeyboardState().ClearAll(true);
}
BENCHMARK(ThreePlayerPolls);

// The floor: six scan codes looked up in SDL's own keyboard array.
void SixKeysFromSdl(benchmark::State& state)
{
    const SDL_Scancode keys[6] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_PAUSE, SDL_SCANCODE_KP_5,
                                  SDL_SCANCODE_KP_6,  SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    int count = 0;
    const Uint8* array = SDL_GetKeyboardState(&count);
    for (auto _ : state)
    {
        uint32_t bits = 0;
        for (int i = 0; i < 6; i++)
            bits |= array[keys[i]] != 0 ? 1u << i : 0u;
        benchmark::DoNotOptimize(bits);
    }
}
BENCHMARK(SixKeysFromSdl);

} // namespace

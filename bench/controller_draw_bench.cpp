// The game controller's draw in the main menu over the attract round, after
// the fade: as it runs (only dirty cells), and with the whole screen
// invalidated before each frame, beside the two floors of a full-screen
// copy: memcpy of the 800 x 600 16-bit frame and SDL_BlitSurface of it.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "engine/app/game_services.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/screen/screen_frame.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/dirty_cells_drawn.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/quick_slide_shows.h"
#include "tests/support/ui/silent_game_services.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// The program's start over the generated content, once for every benchmark.
struct CMenuController
{
    CMenuController()
    {
        CContentTree tree;
        uint32_t changed = 0;
        if (!GenerateContent(folder.Path(), tree, changed) || chdir(folder.Path().c_str()) != 0)
            return;
        SetDataFolder(".");
        setenv("XDG_CONFIG_HOME", (folder.Path() + "config").c_str(), 1);
        SetGameServices(&services);
        display.SetModes({{kWidth, kHeight, 16}});
        CGameController::Create();
        controller = GetGameController();
        controller->SetRunning(true);
        // Past the fade and the first full-brightness frame.
        for (int32_t frame = 0; frame < 120; frame++)
        {
            controller->Update(1.0f / 60.0f);
            controller->Draw();
        }
    }

    ScopedTempFolder folder;
    CSilentServices services;
    FakeDisplayDevice display;
    ScopedQuickSlideShows quickSlideShows;
    CGameController* controller = nullptr;
};

CMenuController& GetMenuController()
{
    static CMenuController s_Menu;
    return s_Menu;
}

void DrawFrames(benchmark::State& state, bool invalidate)
{
    CGameController* controller = GetMenuController().controller;
    if (controller == nullptr)
    {
        state.SkipWithError("the controller did not start");
        return;
    }
    const CDirtyRectFrame& frame = *controller->GetDirtyRectFrame();
    double cells = 0.0;
    for (auto _ : state)
    {
        controller->Update(1.0f / 60.0f);
        if (invalidate)
            controller->InvalidateScreen();
        controller->Draw();
        cells += CellsOfLastDraw(frame);
    }
    // How many cells a frame copied to the screen, of all of them.
    state.counters["dirty cells"] = benchmark::Counter(cells, benchmark::Counter::kAvgIterations);
    const CDirtyCellGrid& grid = frame.GetPreviousGrid(0);
    state.counters["all cells"] = static_cast<double>(grid.GetColumns() * grid.GetRows());
}

void BM_ControllerDrawMenu(benchmark::State& state)
{
    DrawFrames(state, false);
}
BENCHMARK(BM_ControllerDrawMenu);

void BM_ControllerDrawMenuInvalidated(benchmark::State& state)
{
    DrawFrames(state, true);
}
BENCHMARK(BM_ControllerDrawMenuInvalidated);

void BM_FullFrameMemcpy(benchmark::State& state)
{
    std::vector<uint16_t> source(kWidth * kHeight, 0x1234);
    std::vector<uint16_t> destination(kWidth * kHeight);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullFrameMemcpy);

void BM_FullFrameSdlBlit(benchmark::State& state)
{
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* destination = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state)
    {
        SDL_BlitSurface(source, nullptr, destination, nullptr);
        benchmark::DoNotOptimize(destination->pixels);
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(destination);
}
BENCHMARK(BM_FullFrameSdlBlit);

} // namespace

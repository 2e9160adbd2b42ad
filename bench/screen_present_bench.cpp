#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/platform/display/picture_placement.h"
#include "engine/platform/display/picture_scaler.h"
#include "engine/platform/display/sdl_display_device.h"
#include "engine/platform/display/window_placement.h"

// What the dirty-rectangle frame saves against drawing and copying the
// whole picture every frame, with few and with many sprites, onto a 16- and
// a 32-bit screen; and what a present through the video system costs
// beside converting or copying the picture's bytes, at the screen's size
// and at the desktop's.

namespace {

constexpr int32_t WIDTH = 800;
constexpr int32_t HEIGHT = 600;
constexpr int32_t SPRITE_SIDE = 32;

struct Scene
{
    explicit Scene(int32_t spriteCount)
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        background.Create(WIDTH, HEIGHT, 16);
        uint16_t* pixels = reinterpret_cast<uint16_t*>(background.GetPixels());
        for (int32_t i = 0; i < WIDTH * HEIGHT; i++)
            pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
        sprite.Create(SPRITE_SIDE, SPRITE_SIDE, 16);
        std::memset(sprite.GetPixels(), 0x5A, SPRITE_SIDE * SPRITE_SIDE * 2);
        uint32_t seed = 17;
        for (int32_t i = 0; i < spriteCount; i++)
        {
            seed = seed * 1103515245u + 12345u;
            positions.push_back({static_cast<int32_t>(seed >> 8) % (WIDTH - SPRITE_SIDE),
                                 static_cast<int32_t>(seed >> 16) % (HEIGHT - SPRITE_SIDE)});
        }
    }

    // Each sprite moves a little every frame, wrapping around the screen.
    void Draw(CFrameInterface& target, int64_t frame)
    {
        for (size_t i = 0; i < positions.size(); i++)
        {
            const int32_t x = static_cast<int32_t>((positions[i].first + frame * 3 + static_cast<int64_t>(i)) % WIDTH);
            const int32_t y = static_cast<int32_t>((positions[i].second + frame * 2) % HEIGHT);
            target.BlitAt(&sprite, x, y, &GetBlitNormal());
        }
    }

    CFrame background;
    CFrame sprite;
    std::vector<std::pair<int32_t, int32_t>> positions;
};

void BM_DirtyRectangles(benchmark::State& state)
{
    Scene scene(static_cast<int32_t>(state.range(0)));
    const int32_t screenBits = static_cast<int32_t>(state.range(1));
    CDirtyRectFrame frame;
    frame.Create(WIDTH, HEIGHT, 16);
    frame.SetBufferCount(3);
    frame.SetBackgroundFrame(&scene.background);
    // The three surfaces of the flip chain, each holding its own picture.
    CFrame surfaces[3];
    for (CFrame& surface : surfaces)
        surface.Create(WIDTH, HEIGHT, screenBits);
    int64_t frameNumber = 0;
    for (auto _ : state)
    {
        frame.Clear();
        scene.Draw(frame, frameNumber);
        frame.PresentDirty(&surfaces[frame.GetCurrentBuffer()], &GetBlitNormal());
        frame.AdvanceBuffer();
        frameNumber++;
    }
    frame.SetBackgroundFrame(nullptr);
}
BENCHMARK(BM_DirtyRectangles)->ArgsProduct({{0, 10, 50, 200}, {16, 32}})->Unit(benchmark::kMicrosecond);

void BM_WholePicture(benchmark::State& state)
{
    Scene scene(static_cast<int32_t>(state.range(0)));
    const int32_t screenBits = static_cast<int32_t>(state.range(1));
    CFrame picture;
    picture.Create(WIDTH, HEIGHT, 16);
    CFrame surface;
    surface.Create(WIDTH, HEIGHT, screenBits);
    int64_t frameNumber = 0;
    for (auto _ : state)
    {
        picture.BlitAt(&scene.background, 0, 0, &GetBlitNormal());
        scene.Draw(picture, frameNumber);
        surface.BlitAt(&picture, 0, 0, &GetBlitNormal());
        frameNumber++;
    }
}
BENCHMARK(BM_WholePicture)->ArgsProduct({{0, 10, 50, 200}, {16, 32}})->Unit(benchmark::kMicrosecond);

// ---- presenting through the video system (headless driver)

// Full screen on the headless desktop (1024 x 768) the picture is scaled
// into the window; so it is in a 1920 x 1080 window; a window of the
// screen's size shows it as it is. The picture changes everywhere before
// each present (as in a fade) or not at all (a still menu: nothing was
// drawn, so nothing is looked at or shown).
enum BenchWindow
{
    FULL_SCREEN = 0,
    SCREEN_SIZED = 1,
    LARGE = 2,
};

void BM_Present(benchmark::State& state)
{
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto shape = static_cast<BenchWindow>(state.range(1));
    WindowHandle window =
        shape == LARGE ? CreateHiddenWindow("bench", 1920, 1080) : CreateHiddenWindow("bench", WIDTH, HEIGHT);
    if (!window)
    {
        state.SkipWithError("no window");
        return;
    }
    {
        SdlDisplayDevice display;
        const uint32_t bits = static_cast<uint32_t>(state.range(0));
        const bool changing = state.range(2) != 0;
        display.SetIntegerScaling(state.range(3) != 0);
        const bool made = shape == FULL_SCREEN
                              ? display.Create() && display.SetCooperativeLevel(window, true) &&
                                    display.SetDisplayMode({WIDTH, HEIGHT, bits}) && display.CreateFlipChain(2, true)
                              : display.Create() && display.SetCooperativeLevel(window, false) &&
                                    display.CreateWindowedSurfaces(WIDTH, HEIGHT);
        if (!made)
        {
            state.SkipWithError("no mode");
        }
        else
        {
            uint32_t value = 0;
            for (auto _ : state)
            {
                if (changing)
                {
                    // Outside the time: what is measured is the present.
                    state.PauseTiming();
                    display.FillBackSurface({0, 0, WIDTH, HEIGHT}, value += 0x0841);
                    state.ResumeTiming();
                }
                benchmark::DoNotOptimize(shape == FULL_SCREEN ? display.Flip() : display.PresentWindowed());
            }
        }
        display.Release();
    }
    SDL_Quit();
}
BENCHMARK(BM_Present)
    ->ArgNames({"bits", "window", "changing", "integer"})
    ->Args({16, FULL_SCREEN, 1, 0})
    ->Args({16, FULL_SCREEN, 1, 1})
    ->Args({16, FULL_SCREEN, 0, 0})
    ->Args({32, FULL_SCREEN, 1, 0})
    ->Args({16, LARGE, 1, 0})
    ->Args({16, LARGE, 1, 1})
    ->Args({16, SCREEN_SIZED, 1, 0})
    ->Unit(benchmark::kMicrosecond);

// The scaling pass alone, into a window of each desktop size, from a
// 16- or 32-bit picture that changed everywhere: the work the present adds
// to the renderer's copy.
void BM_ScalePicture(benchmark::State& state)
{
    const int32_t width = static_cast<int32_t>(state.range(0));
    const int32_t height = static_cast<int32_t>(state.range(1));
    const int32_t bits = static_cast<int32_t>(state.range(3));
    const int32_t bytesPerPixel = bits / 8;
    std::vector<uint8_t> picture(static_cast<size_t>(WIDTH * HEIGHT * bytesPerPixel));
    for (size_t i = 0; i < picture.size(); i++)
        picture[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    PictureScaler scaler;
    scaler.Prepare(WIDTH, HEIGHT, PlacePicture(WIDTH, HEIGHT, width, height, state.range(2) != 0));
    std::vector<uint32_t> window(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (auto _ : state)
    {
        scaler.Scale({picture.data(), WIDTH, HEIGHT, WIDTH * bytesPerPixel, bits, false}, {0, 0, width, height},
                     reinterpret_cast<uint8_t*>(window.data()), width * 4);
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(BM_ScalePicture)
    ->ArgNames({"width", "height", "integer", "bits"})
    ->Args({1024, 768, 0, 16})
    ->Args({1024, 768, 0, 32})
    ->Args({1024, 768, 1, 16})
    ->Args({1920, 1080, 0, 16})
    ->Args({1920, 1080, 1, 16})
    ->Unit(benchmark::kMicrosecond);

// What the goal is measured against: a picture of the desktop's size
// converted from 5-6-5 by the video system, and copied.
void BM_ConvertPixelsAtDesktopSize(benchmark::State& state)
{
    const int32_t width = static_cast<int32_t>(state.range(0));
    const int32_t height = static_cast<int32_t>(state.range(1));
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint16_t> picture(pixels, 0x5A5A);
    std::vector<uint32_t> converted(pixels);
    std::vector<uint32_t> copy(pixels);
    for (auto _ : state)
    {
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB565, picture.data(), width * 2, SDL_PIXELFORMAT_ARGB8888,
                          converted.data(), width * 4);
        std::memcpy(copy.data(), converted.data(), pixels * 4);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_ConvertPixelsAtDesktopSize)
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

void BM_ConvertPixels(benchmark::State& state)
{
    const bool deep = state.range(0) == 32;
    const int32_t bytesPerPixel = deep ? 4 : 2;
    std::vector<uint8_t> picture(static_cast<size_t>(WIDTH * HEIGHT * bytesPerPixel), 0x5A);
    std::vector<uint8_t> converted(static_cast<size_t>(WIDTH * HEIGHT * 4));
    for (auto _ : state)
    {
        SDL_ConvertPixels(WIDTH, HEIGHT, deep ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_RGB565, picture.data(),
                          WIDTH * bytesPerPixel, SDL_PIXELFORMAT_ARGB8888, converted.data(), WIDTH * 4);
        benchmark::DoNotOptimize(converted.data());
    }
}
BENCHMARK(BM_ConvertPixels)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_CopyBytes(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(WIDTH * HEIGHT * (state.range(0) == 32 ? 4 : 2));
    std::vector<uint8_t> picture(bytes, 0x5A);
    std::vector<uint8_t> copy(bytes);
    for (auto _ : state)
    {
        std::memcpy(copy.data(), picture.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyBytes)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace

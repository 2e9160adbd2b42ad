// Whole-screen blits of the "Normal" blit type beside what other libraries
// do for the same pixels, in pixels per second: an 800 x 600 16-bit copy
// (against memcpy and SDL), the 32- to 16-bit conversion in both forms
// (against pixman, SDL's conversion and SDL's blit, after the truncating
// form is checked to give their bytes), and the 16-bit blend at opacity 0.5
// (against SDL's alpha modulation and pixman's OVER through a half mask,
// printing how far their rounding lies from ours). Pixels are seeded, so
// every run blends the same picture. Opaque fills of squares from 4 pixels
// to the whole screen stand beside pixman's solid fill, translucent ones
// from 16 pixels beside pixman's OVER of the same colour.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/formats/pixel_formats.h"

namespace {

constexpr int32_t WIDTH = 800;
constexpr int32_t HEIGHT = 600;
// Widened before multiplying, so item and byte counts built on it are 64-bit: 480,000 pixels.
constexpr int64_t PIXELS = int64_t{WIDTH} * HEIGHT;

// Writes the low byte of one draw to each byte, alpha included. The frame must be WIDTH by HEIGHT
// with its rows packed without gaps, as the block is filled in one run. The standard fixes this
// generator's output, so a seed gives the same picture everywhere.
void FillSeeded(CFrame& frame, uint32_t seed)
{
    std::mt19937 random(seed);
    const size_t bytes = size_t{WIDTH} * HEIGHT * static_cast<size_t>(frame.GetBytesPerPixel());
    for (size_t i = 0; i < bytes; i++)
        frame.GetPixels()[i] = static_cast<uint8_t>(random());
}

// Frames and the surfaces and images of the other libraries over the same
// pixel blocks, built once.
struct Scene
{
    // reference16 is the picture that ResetDestination copies back; nothing writes to it after the
    // constructor, so the comparisons start from equal ground.
    CFrame source16, source32, destination16, reference16;
    // The surfaces and images below borrow the frames' pixels and own none of them. Creating a
    // frame again would leave them pointing at the old block.
    SDL_Surface* sdlSource16;
    SDL_Surface* sdlSource32;
    SDL_Surface* sdlDestination16;
    pixman_image_t* pixmanSource16;
    pixman_image_t* pixmanSource32;
    pixman_image_t* pixmanDestination16;
    pixman_image_t* pixmanHalfMask;

    Scene()
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        // Only surface functions are used here, so SDL is told that the program has its own main
        // and is not initialised further.
        SDL_SetMainReady();
        source16.Create(WIDTH, HEIGHT, 16);
        source32.Create(WIDTH, HEIGHT, 32);
        destination16.Create(WIDTH, HEIGHT, 16);
        reference16.Create(WIDTH, HEIGHT, 16);
        // Different seeds give three different pictures; a blend of equal ones would hide
        // differences in rounding. destination16 gets its picture from ResetDestination or from
        // the benchmarks.
        FillSeeded(source16, 1);
        FillSeeded(source32, 2);
        FillSeeded(reference16, 3);
        // The pitch is in bytes, 1600 for a 16-bit row, and matches the frames' packed rows.
        sdlSource16 = SDL_CreateRGBSurfaceWithFormatFrom(source16.GetPixels(), WIDTH, HEIGHT, 16, WIDTH * 2,
                                                         SDL_PIXELFORMAT_RGB565);
        sdlSource32 = SDL_CreateRGBSurfaceWithFormatFrom(source32.GetPixels(), WIDTH, HEIGHT, 32, WIDTH * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
        sdlDestination16 = SDL_CreateRGBSurfaceWithFormatFrom(destination16.GetPixels(), WIDTH, HEIGHT, 16, WIDTH * 2,
                                                              SDL_PIXELFORMAT_RGB565);
        pixmanSource16 = pixman_image_create_bits(PIXMAN_r5g6b5, WIDTH, HEIGHT,
                                                  reinterpret_cast<uint32_t*>(source16.GetPixels()), WIDTH * 2);
        // The same channel order as SDL's ARGB8888 surface over this block, so both libraries read
        // identical colours.
        pixmanSource32 = pixman_image_create_bits(PIXMAN_a8r8g8b8, WIDTH, HEIGHT,
                                                  reinterpret_cast<uint32_t*>(source32.GetPixels()), WIDTH * 4);
        pixmanDestination16 = pixman_image_create_bits(
            PIXMAN_r5g6b5, WIDTH, HEIGHT, reinterpret_cast<uint32_t*>(destination16.GetPixels()), WIDTH * 2);
        // pixman takes 16 bits a channel, and 0x8080 is the 8-bit value 0x80 widened (128 * 257).
        // As a mask only its alpha counts.
        const pixman_color_t half{0, 0, 0, 0x8080};
        pixmanHalfMask = pixman_image_create_solid_fill(&half);
    }

    // This body runs before the frames are destroyed, so the wrappers are released while their
    // pixels still exist. Releasing them leaves the borrowed pixels alone.
    ~Scene()
    {
        for (pixman_image_t* image : {pixmanSource16, pixmanSource32, pixmanDestination16, pixmanHalfMask})
            pixman_image_unref(image);
        for (SDL_Surface* surface : {sdlSource16, sdlSource32, sdlDestination16})
            SDL_FreeSurface(surface);
    }

    void ResetDestination() { std::memcpy(destination16.GetPixels(), reference16.GetPixels(), PIXELS * 2); }

    const uint16_t* Destination() const { return reinterpret_cast<const uint16_t*>(destination16.GetPixels()); }
};

// Built on first use and shared by all benchmarks. Whatever one of them leaves behind, such as
// destination pixels or SDL's blend mode, is there for the next, so those that depend on a mode
// set it themselves.
Scene& GetScene()
{
    static Scene s_Scene;
    return s_Scene;
}

// The truncating form is chosen at construction, hence a second object beside PlainNormal. Its
// opacity is never changed here.
CBlitNormal& FourLaneNormal()
{
    static CBlitNormal s_Normal(true);
    return s_Normal;
}

// Shared by the copy, the blending conversion and the half-opacity blend, so an opacity set in one
// place lasts until it is set again.
CBlitNormal& PlainNormal()
{
    static CBlitNormal s_Normal(false);
    return s_Normal;
}

void Count(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * PIXELS);
}

// ---- the 16-bit copy

void Copy16_Normal(benchmark::State& state)
{
    Scene& scene = GetScene();
    PlainNormal().SetOpacity(1.0f);
    for (auto _ : state)
    {
        scene.destination16.BlitAt(&scene.source16, 0, 0, &PlainNormal());
        // Makes the compiler treat the written pixels as read, so the work cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Copy16_Normal);

void Copy16_Memcpy(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        std::memcpy(scene.destination16.GetPixels(), scene.source16.GetPixels(), PIXELS * 2);
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Copy16_Memcpy);

void Copy16_SdlBlitSurface(benchmark::State& state)
{
    Scene& scene = GetScene();
    // SdlAlphaBlit leaves blending and an alpha of 128 on this same surface; both are put back
    // here, or the plain copy would be timed as a blend.
    SDL_SetSurfaceBlendMode(scene.sdlSource16, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceAlphaMod(scene.sdlSource16, 255);
    for (auto _ : state)
    {
        SDL_BlitSurface(scene.sdlSource16, nullptr, scene.sdlDestination16, nullptr);
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Copy16_SdlBlitSurface);

// ---- opaque 16-bit fills of squares (the last is the whole screen),
// against pixman's solid fill of the same pixels

CRect FillArea(int64_t side)
{
    // The side is cut to the screen and the start offset then taken off the far edge where needed.
    // A side of 256 gives columns 3 to 259, while 800 gives 797 x 599 pixels, just inside the
    // frame.
    const int32_t width = static_cast<int32_t>(std::min<int64_t>(side, WIDTH));
    const int32_t height = static_cast<int32_t>(std::min<int64_t>(side, HEIGHT));
    // An odd start, so the rows begin off any wide alignment.
    return CRect{3, 1, 3 + width - (width == WIDTH ? 3 : 0), 1 + height - (height == HEIGHT ? 1 : 0)};
}

// Counts the pixels really covered, 477,403 for the largest fill, so the rates stay comparable
// across sizes.
void CountFilled(benchmark::State& state, const CRect& area)
{
    state.SetItemsProcessed(state.iterations() * (area.right - area.left) * (area.bottom - area.top));
}

void Fill16_FillRect(benchmark::State& state)
{
    Scene& scene = GetScene();
    const CRect area = FillArea(state.range(0));
    const CColor colour(200, 120, 40, 255);
    for (auto _ : state)
    {
        scene.destination16.FillRect(area, colour);
        benchmark::ClobberMemory();
    }
    CountFilled(state, area);
}
BENCHMARK(Fill16_FillRect)->Arg(4)->Arg(16)->Arg(64)->Arg(256)->Arg(800);

void Fill16_Pixman(benchmark::State& state)
{
    Scene& scene = GetScene();
    const CRect area = FillArea(state.range(0));
    const uint32_t colour = CColor(200, 120, 40, 255).m_Rgb565;
    for (auto _ : state)
    {
        // pixman_fill wants its stride in 32-bit words, not bytes: 1600 / 4 = 400. The colour must
        // already be in the 16-bit format, which is why it is taken packed from CColor.
        pixman_fill(reinterpret_cast<uint32_t*>(scene.destination16.GetPixels()), WIDTH * 2 / 4, 16, area.left,
                    area.top, area.right - area.left, area.bottom - area.top, colour);
        benchmark::ClobberMemory();
    }
    CountFilled(state, area);
}
BENCHMARK(Fill16_Pixman)->Arg(4)->Arg(16)->Arg(64)->Arg(256)->Arg(800);

// ---- 32 to 16 bits

// The truncating form must give the others' bytes before its speed means
// anything.
bool TruncatingMatches(const char* against, void (*convert)(Scene&))
{
    Scene& scene = GetScene();
    scene.ResetDestination();
    scene.destination16.BlitAt(&scene.source32, 0, 0, &FourLaneNormal());
    // Our result is copied out because the other library writes into the same destination.
    std::vector<uint16_t> ours(scene.Destination(), scene.Destination() + PIXELS);
    // Without this second reset, a conversion that wrote nothing would find our bytes still there
    // and pass as equal.
    scene.ResetDestination();
    convert(scene);
    const bool same = std::equal(ours.begin(), ours.end(), scene.Destination());
    std::printf("32 to 16, truncating form against %s: %s\n", against, same ? "the same bytes" : "DIFFERENT bytes");
    return same;
}

// SRC replaces the destination without blending, so the random alpha of the source has no effect
// on the colours. The null is the absent mask, and the zeros are the offsets into the source, mask
// and destination.
void PixmanSource(Scene& scene)
{
    pixman_image_composite32(PIXMAN_OP_SRC, scene.pixmanSource32, nullptr, scene.pixmanDestination16, 0, 0, 0, 0, 0, 0,
                             WIDTH, HEIGHT);
}

void SdlBlitNoBlend(Scene& scene)
{
    // SDL gives a surface with an alpha channel the blend mode by default, which would mix in the
    // destination instead of converting.
    SDL_SetSurfaceBlendMode(scene.sdlSource32, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(scene.sdlSource32, nullptr, scene.sdlDestination16, nullptr);
}

void SdlConvert(Scene& scene)
{
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(scene.sdlSource32, SDL_PIXELFORMAT_RGB565, 0);
    // SDL chooses the pitch of the surface it creates, so the rows are copied singly into the
    // packed frame. This copy serves the byte check only; the timed loop leaves it out.
    for (int32_t y = 0; y < HEIGHT; y++)
        std::memcpy(scene.destination16.GetPixels() + size_t{WIDTH} * 2 * static_cast<size_t>(y),
                    static_cast<uint8_t*>(converted->pixels) + static_cast<size_t>(converted->pitch) * y, WIDTH * 2);
    SDL_FreeSurface(converted);
}

void Convert32To16_NormalTruncating(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        scene.destination16.BlitAt(&scene.source32, 0, 0, &FourLaneNormal());
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Convert32To16_NormalTruncating);

void Convert32To16_NormalBlending(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        scene.destination16.BlitAt(&scene.source32, 0, 0, &PlainNormal());
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Convert32To16_NormalBlending);

void Convert32To16_PixmanSrc(benchmark::State& state)
{
    // The library calls this function several times while it settles the iteration count. The
    // static makes the check run and print once, and its answer also holds for the later calls.
    static const bool s_Same = TruncatingMatches("pixman SRC", PixmanSource);
    if (!s_Same)
    {
        // An error is reported and the function returns before the loop, so no speed is shown for
        // a conversion whose bytes differ.
        state.SkipWithError("bytes differ");
        return;
    }
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        PixmanSource(scene);
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Convert32To16_PixmanSrc);

void Convert32To16_SdlConvertSurface(benchmark::State& state)
{
    static const bool s_Same = TruncatingMatches("SDL_ConvertSurface", SdlConvert);
    if (!s_Same)
    {
        state.SkipWithError("bytes differ");
        return;
    }
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // Creating and freeing the result surface is part of the measured time, because this call
        // always makes a new one.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(scene.sdlSource32, SDL_PIXELFORMAT_RGB565, 0);
        benchmark::DoNotOptimize(converted->pixels);
        SDL_FreeSurface(converted);
    }
    Count(state);
}
BENCHMARK(Convert32To16_SdlConvertSurface);

void Convert32To16_SdlBlitSurface(benchmark::State& state)
{
    static const bool s_Same = TruncatingMatches("SDL_BlitSurface", SdlBlitNoBlend);
    if (!s_Same)
    {
        state.SkipWithError("bytes differ");
        return;
    }
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // The blend mode is set again on each pass, a tiny cost beside 480,000 pixels.
        SdlBlitNoBlend(scene);
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Convert32To16_SdlBlitSurface);

// ---- 16-bit blend at half opacity

// The largest difference of one channel, in its own steps, between our
// blend and another library's over the same picture.
void PrintLargestDifference(const char* against, void (*blend)(Scene&))
{
    Scene& scene = GetScene();
    scene.ResetDestination();
    // Leaves PlainNormal at half opacity; Blend16Half_Normal and Copy16_Normal set their own value
    // before timing.
    PlainNormal().SetOpacity(0.5f);
    scene.destination16.BlitAt(&scene.source16, 0, 0, &PlainNormal());
    std::vector<uint16_t> ours(scene.Destination(), scene.Destination() + PIXELS);
    scene.ResetDestination();
    blend(scene);
    int32_t largest = 0;
    for (int64_t i = 0; i < PIXELS; i++)
    {
        const int32_t a = ours[i], b = scene.Destination()[i];
        // Compares red, green and blue apart, since a difference of the packed values would weigh
        // red far above blue. For 0xF800 against 0xF000, red is 31 against 30, so the difference
        // is 1 step. Green has 6 bits, so its steps are half as large.
        largest = std::max({largest, std::abs((a >> 11) - (b >> 11)), std::abs(((a >> 5) & 63) - ((b >> 5) & 63)),
                            std::abs((a & 31) - (b & 31))});
    }
    std::printf("16-bit blend at 0.5 against %s: largest channel difference %d steps\n", against, largest);
}

void SdlAlphaBlit(Scene& scene)
{
    SDL_SetSurfaceBlendMode(scene.sdlSource16, SDL_BLENDMODE_BLEND);
    // 128 of 255 is about 0.502, the nearest 8-bit value above a half. The 565 format has no alpha
    // of its own, so this is the whole opacity.
    SDL_SetSurfaceAlphaMod(scene.sdlSource16, 128);
    SDL_BlitSurface(scene.sdlSource16, nullptr, scene.sdlDestination16, nullptr);
}

void PixmanHalfOver(Scene& scene)
{
    pixman_image_composite32(PIXMAN_OP_OVER, scene.pixmanSource16, scene.pixmanHalfMask, scene.pixmanDestination16, 0,
                             0, 0, 0, 0, 0, WIDTH, HEIGHT);
}

// A translucent fill (a window or list background) against pixman's OVER
// of the same colour at the same alpha.
const CColor HALF_FILL_COLOUR(200, 120, 40, 128);

void Fill16Half_FillRect(benchmark::State& state)
{
    Scene& scene = GetScene();
    const CRect area = FillArea(state.range(0));
    for (auto _ : state)
    {
        scene.destination16.FillRect(area, HALF_FILL_COLOUR);
        benchmark::ClobberMemory();
    }
    CountFilled(state, area);
}
BENCHMARK(Fill16Half_FillRect)->Arg(16)->Arg(64)->Arg(256)->Arg(800);

void Fill16Half_PixmanOver(benchmark::State& state)
{
    Scene& scene = GetScene();
    const CRect area = FillArea(state.range(0));
    // Premultiplied, 16 bits a channel.
    const auto premultiplied = [](uint8_t channel) {
        // Multiplies before dividing so the fraction is not lost early: red 200 at alpha 128 gives
        // 25600 / 255 = 100, and 100 * 257 widens it to 16 bits. OVER expects colours already
        // scaled by their alpha.
        return static_cast<uint16_t>(channel * HALF_FILL_COLOUR.m_Alpha / 255 * 257);
    };
    const pixman_color_t colour{premultiplied(HALF_FILL_COLOUR.m_Red), premultiplied(HALF_FILL_COLOUR.m_Green),
                                premultiplied(HALF_FILL_COLOUR.m_Blue),
                                static_cast<uint16_t>(HALF_FILL_COLOUR.m_Alpha * 257)};
    // pixman takes a corner and a size where CRect holds edges, so right and bottom become width
    // and height: a side of 256 turns into 3, 1, 256, 256.
    const pixman_rectangle16_t rectangle{static_cast<int16_t>(area.left), static_cast<int16_t>(area.top),
                                         static_cast<uint16_t>(area.right - area.left),
                                         static_cast<uint16_t>(area.bottom - area.top)};
    for (auto _ : state)
    {
        // The destination is not reset between passes, so each fill lies over the result of the
        // last one and the pixels soon settle near the fill colour.
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, scene.pixmanDestination16, &colour, 1, &rectangle);
        benchmark::ClobberMemory();
    }
    CountFilled(state, area);
}
BENCHMARK(Fill16Half_PixmanOver)->Arg(16)->Arg(64)->Arg(256)->Arg(800);

void Blend16Half_Normal(benchmark::State& state)
{
    Scene& scene = GetScene();
    PlainNormal().SetOpacity(0.5f);
    for (auto _ : state)
    {
        scene.destination16.BlitAt(&scene.source16, 0, 0, &PlainNormal());
        benchmark::ClobberMemory();
    }
    // Puts full opacity back, since the object is shared and the blending conversion does not set
    // an opacity itself.
    PlainNormal().SetOpacity(1.0f);
    Count(state);
}
BENCHMARK(Blend16Half_Normal);

void Blend16Half_SdlAlphaMod(benchmark::State& state)
{
    // The comma runs the comparison for its printout and yields true, so the static's one-time
    // initialisation prints the line once, outside the timed loop.
    static const bool s_Printed =
        (PrintLargestDifference("SDL_BlitSurface with alpha modulation 128", SdlAlphaBlit), true);
    benchmark::DoNotOptimize(s_Printed);
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        SdlAlphaBlit(scene);
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Blend16Half_SdlAlphaMod);

void Blend16Half_PixmanOver(benchmark::State& state)
{
    // The mask's 0x80 is the same 128 of 255 that SDL gets, so the two printed differences can be
    // set side by side.
    static const bool s_Printed = (PrintLargestDifference("pixman OVER with a 0x80 mask", PixmanHalfOver), true);
    benchmark::DoNotOptimize(s_Printed);
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        PixmanHalfOver(scene);
        benchmark::ClobberMemory();
    }
    Count(state);
}
BENCHMARK(Blend16Half_PixmanOver);

} // namespace

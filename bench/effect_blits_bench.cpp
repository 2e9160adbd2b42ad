// The effect blits beside what other libraries do for the same pixels, in
// destination pixels per second: nearest-neighbour enlarging (against SDL's
// scaled blit and pixman's nearest filter), texture tiling (against pixman's
// repeating source), the filtered thumbnail (against pixman's separable
// cubic convolution), a ball's shadow (against pixman's OVER of black
// through an a8 mask), anti-aliased lines (against our own one-pixel
// lines, per line) and a blit through a window's offset-and-clip proxy
// (against the same blit made directly). Pixels and lines are seeded, so
// every run draws the same pictures.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/blit/types/blit_filtered_scale.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_normal_scale.h"
#include "engine/blit/types/blit_shadow.h"
#include "engine/blit/types/blit_tiling.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "tests/support/pictures/run_length_frames.h"

namespace {

// Times pairs and trios of drawing calls that do the same job. A benchmark fetches the one shared
// Scene before its loop, repeats its drawing in the loop and then hands Count the work of one
// pass, so rivals compare by rate. SDL surfaces and most pixman images wrap the frames' own
// pixels, so both sides work on the same memory. Nothing refills the destination between passes or
// benchmarks: each draws over what the earlier ones left.
constexpr int32_t WIDTH = 800;
constexpr int32_t HEIGHT = 600;
// Kept a multiple of 4, because the a8 mask uses it as its row length in bytes and pixman needs
// whole 4-byte words. It must also fit a uint8_t, since the widest run is the full 32 pixels.
constexpr int32_t BALL = 32;

// Treats the pixels as one unbroken block, width x height x bytes per pixel, so it relies on rows
// without padding. Each byte keeps the low 8 bits of one draw.
void FillSeeded(CFrame& frame, uint32_t seed)
{
    std::mt19937 random(seed);
    const size_t bytes = static_cast<size_t>(frame.GetWidth()) * static_cast<size_t>(frame.GetHeight()) *
                         static_cast<size_t>(frame.GetBytesPerPixel());
    for (size_t i = 0; i < bytes; i++)
        frame.GetPixels()[i] = static_cast<uint8_t>(random());
}

// Wraps the frame's pixels without copying them, so the frame must outlive the image and keep its
// buffer. The row length is width x 2 bytes and must divide by 4, so only even widths will do: 630
// gives 1260, while 105 would give 210.
pixman_image_t* Pixman565(CFrame& frame)
{
    return pixman_image_create_bits(PIXMAN_r5g6b5, frame.GetWidth(), frame.GetHeight(),
                                    reinterpret_cast<uint32_t*>(frame.GetPixels()), frame.GetWidth() * 2);
}

// Borrows the pixels in the same way; freeing the surface leaves them to the frame. SDL accepts
// the row length in bytes as it is.
SDL_Surface* Sdl565(CFrame& frame)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(frame.GetPixels(), frame.GetWidth(), frame.GetHeight(), 16,
                                              frame.GetWidth() * 2, SDL_PIXELFORMAT_RGB565);
}

// Source position = destination position x factor.
void ScaleTransform(pixman_image_t* image, double factor)
{
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(factor), pixman_double_to_fixed(factor));
    // Pixman keeps its own copy of the transform, so the local one may go out of scope.
    pixman_image_set_transform(image, &transform);
}

// An opaque disc of run-length rows, and its a8 mask at the shadow's
// weight of 100.
struct Ball
{
    RunLengthFixture runs{BALL, BALL, 16, FRAME_ENCODING_RLE_ALPHA};
    std::vector<uint8_t> mask = std::vector<uint8_t>(BALL * BALL, 0);

    Ball()
    {
        std::vector<RunRow> opaque, translucent;
        for (int32_t y = 0; y < BALL; y++)
        {
            const float dy = static_cast<float>(y) + 0.5f - BALL / 2.0f;
            // Counts the pixel centres right of the middle that lie inside the circle of radius
            // 16. For y = 0, dy is -15.5 and 3.5² + 240.25 is still under 256 but 4.5² + 240.25 is
            // not, so half is 4, side is 12 and the row is skip 12, fill 8, skip 12. In the middle
            // rows half reaches 16 and side is 0.
            int32_t half = 0;
            while (half < BALL / 2 && (static_cast<float>(half) + 0.5f) * (static_cast<float>(half) + 0.5f) + dy * dy <
                                          (BALL / 2.0f) * (BALL / 2.0f))
                half++;
            const uint8_t side = static_cast<uint8_t>(BALL / 2 - half);
            // A row without margin starts empty, so no skip of length zero is written.
            RunRow row = side ? Skip(side) : RunRow{};
            if (half > 0)
                row = Codes({row, Fill(2, static_cast<uint8_t>(2 * half), 0x1234)});
            if (side)
                row = Codes({row, Skip(side)});
            opaque.push_back(row);
            // This list skips the full width in every row: the disc has no translucent pixels.
            translucent.push_back(Skip(BALL));
            // Covers exactly the filled run, 12 to 19 in the top row, so pixman darkens the same
            // disc as our shadow blit.
            for (int32_t x = side; x < BALL - side; x++)
                mask[static_cast<size_t>(y * BALL + x)] = 100;
        }
        runs.SetStream(0, opaque);
        runs.SetStream(4, translucent);
        runs.SetStream(3, std::vector<RunRow>(BALL));
    }
};

// Everything the benchmarks draw from and into, set up once so that none of it is timed. The
// frames and the ball own the pixels; the raw pointers are views made in the constructor and
// released in the destructor.
struct Scene
{
    CFrame destination, quarter, texture, screen, thumbnail, sprite;
    Ball ball;
    SDL_Surface* sdlQuarter;
    SDL_Surface* sdlDestination;
    pixman_image_t* pixmanDestination;
    pixman_image_t* pixmanQuarter;
    pixman_image_t* pixmanTexture;
    pixman_image_t* pixmanScreen;
    pixman_image_t* pixmanThumbnail;
    pixman_image_t* pixmanMask;
    pixman_image_t* pixmanBlack;
    struct Line
    {
        float x0, y0, x1, y1;
    };
    std::vector<Line> lines;

    Scene()
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        // The benchmark library supplies main, so SDL is told not to expect its own. Surfaces and
        // software blits work without starting SDL's video.
        SDL_SetMainReady();
        destination.Create(WIDTH, HEIGHT, 16);
        quarter.Create(WIDTH / 2, HEIGHT / 2, 16);
        texture.Create(64, 64, 16);
        screen.Create(630, 480, 16);
        thumbnail.Create(105, 80, 16);
        sprite.Create(64, 64, 16);
        FillSeeded(destination, 1);
        FillSeeded(quarter, 2);
        FillSeeded(texture, 3);
        FillSeeded(screen, 4);
        FillSeeded(sprite, 5);
        sdlQuarter = Sdl565(quarter);
        sdlDestination = Sdl565(destination);
        // Makes the scaled blit a plain overwrite, the same work as the pixman source operator it
        // is compared with.
        SDL_SetSurfaceBlendMode(sdlQuarter, SDL_BLENDMODE_NONE);
        pixmanDestination = Pixman565(destination);
        pixmanQuarter = Pixman565(quarter);
        // Half steps through the source: destination column 799 has its centre at 799.5, which
        // maps to 399.75, the last of the 400 source columns.
        ScaleTransform(pixmanQuarter, 0.5);
        pixman_image_set_filter(pixmanQuarter, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixmanTexture = Pixman565(texture);
        pixman_image_set_repeat(pixmanTexture, PIXMAN_REPEAT_NORMAL);
        pixmanScreen = Pixman565(screen);
        // 630 / 105 and 480 / 80 are both 6, so one factor serves both axes.
        ScaleTransform(pixmanScreen, 6.0);
        int parameterCount = 0;
        // The kernel is widened by the same factor of 6, so that it takes in the source pixels a
        // destination pixel stands for. The closing 4s are subsample bits: 16 kernel positions per
        // axis.
        pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
            &parameterCount, pixman_double_to_fixed(6.0), pixman_double_to_fixed(6.0), PIXMAN_KERNEL_IMPULSE,
            PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_CUBIC, PIXMAN_KERNEL_CUBIC, 4, 4);
        pixman_image_set_filter(pixmanScreen, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, parameterCount);
        // The filter call copied the parameters, and pixman allocated them with malloc, so the
        // caller releases them here.
        std::free(parameters);
        // 105 pixels of 2 bytes are no whole number of 4-byte words, which
        // pixman's rows must be: its thumbnail has rows of its own.
        pixmanThumbnail = pixman_image_create_bits(PIXMAN_r5g6b5, 105, 80, nullptr, 0);
        // Points into the ball's vector, which must not be resized while the image lives.
        pixmanMask =
            pixman_image_create_bits(PIXMAN_a8, BALL, BALL, reinterpret_cast<uint32_t*>(ball.mask.data()), BALL);
        const pixman_color_t black{0, 0, 0, 0xFFFF};
        pixmanBlack = pixman_image_create_solid_fill(&black);
        // Braced initialisers are evaluated left to right, so the four draws of a line come in a
        // fixed order; a function's arguments would not promise that.
        std::mt19937 random(6);
        std::uniform_real_distribution<float> x(0.0f, WIDTH), y(0.0f, HEIGHT);
        for (int32_t i = 0; i < 1000; i++)
            lines.push_back(Line{x(random), y(random), x(random), y(random)});
    }

    // The body runs before the members are destroyed, so the views go while the pixels they wrap
    // still exist.
    ~Scene()
    {
        for (pixman_image_t* image :
             {pixmanDestination, pixmanQuarter, pixmanTexture, pixmanScreen, pixmanThumbnail, pixmanMask, pixmanBlack})
            pixman_image_unref(image);
        SDL_FreeSurface(sdlQuarter);
        SDL_FreeSurface(sdlDestination);
    }
};

Scene& GetScene()
{
    // Built on the first call and shared from then on, also when the library runs a benchmark
    // again to settle its iteration count.
    static Scene s_Scene;
    return s_Scene;
}

// Call it after the loop, when the iteration count is final. An enlarging pass counts 480,000
// pixels.
void Count(benchmark::State& state, int64_t pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
}

// ---- enlarging 400 x 300 to 800 x 600

void Enlarge_NormalScale(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        CRect from{0, 0, WIDTH / 2, HEIGHT / 2};
        CRect into{0, 0, WIDTH, HEIGHT};
        scene.destination.Blit(&scene.quarter, from, into, &GetBlitNormalScale());
        // Makes the compiler treat the written pixels as read, so the drawing cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    Count(state, int64_t{WIDTH} * HEIGHT);
}
BENCHMARK(Enlarge_NormalScale);

void Enlarge_SdlBlitScaled(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // Made anew in each pass, because SDL takes it by a non-const pointer and may store the
        // clipped rectangle in it.
        SDL_Rect into{0, 0, WIDTH, HEIGHT};
        SDL_BlitScaled(scene.sdlQuarter, nullptr, scene.sdlDestination, &into);
        benchmark::ClobberMemory();
    }
    Count(state, int64_t{WIDTH} * HEIGHT);
}
BENCHMARK(Enlarge_SdlBlitScaled);

void Enlarge_PixmanNearest(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // The six zeros are the origins in source, mask and destination; the enlarging comes from
        // the source's transform alone.
        pixman_image_composite32(PIXMAN_OP_SRC, scene.pixmanQuarter, nullptr, scene.pixmanDestination, 0, 0, 0, 0, 0, 0,
                                 WIDTH, HEIGHT);
        benchmark::ClobberMemory();
    }
    Count(state, int64_t{WIDTH} * HEIGHT);
}
BENCHMARK(Enlarge_PixmanNearest);

// ---- a 64 x 64 texture over 800 x 600

void Tile_BlitTile(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // As large as the destination, not as the 64 x 64 texture.
        CRect from{0, 0, WIDTH, HEIGHT};
        CRect into{0, 0, WIDTH, HEIGHT};
        scene.destination.Blit(&scene.texture, from, into, &GetBlitTile());
        benchmark::ClobberMemory();
    }
    Count(state, int64_t{WIDTH} * HEIGHT);
}
BENCHMARK(Tile_BlitTile);

void Tile_PixmanRepeat(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // The repeat mode wraps the reading position: destination pixel (70, 130) takes texture
        // pixel (6, 2).
        pixman_image_composite32(PIXMAN_OP_SRC, scene.pixmanTexture, nullptr, scene.pixmanDestination, 0, 0, 0, 0, 0, 0,
                                 WIDTH, HEIGHT);
        benchmark::ClobberMemory();
    }
    Count(state, int64_t{WIDTH} * HEIGHT);
}
BENCHMARK(Tile_PixmanRepeat);

// ---- the 630 x 480 to 105 x 80 thumbnail

void Thumbnail_FilteredScale(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        CRect from{0, 0, 630, 480};
        CRect into{0, 0, 105, 80};
        scene.thumbnail.Blit(&scene.screen, from, into, &GetBlitFilteredScale());
        benchmark::ClobberMemory();
    }
    // Counts the 8,400 pixels written, though each stands for 36 of the screen's.
    Count(state, 105 * 80);
}
BENCHMARK(Thumbnail_FilteredScale);

void Thumbnail_PixmanCubic(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, scene.pixmanScreen, nullptr, scene.pixmanThumbnail, 0, 0, 0, 0, 0, 0,
                                 105, 80);
        benchmark::ClobberMemory();
    }
    Count(state, 105 * 80);
}
BENCHMARK(Thumbnail_PixmanCubic);

// ---- a ball's shadow

void Shadow_BlitAsShadow(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        scene.destination.BlitAt(&scene.ball.runs.frame, 100, 100, &GetBlitAsShadow());
        benchmark::ClobberMemory();
    }
    // Counts the whole 32 x 32 square, corners outside the disc included, as the pixman version
    // does.
    Count(state, BALL * BALL);
}
BENCHMARK(Shadow_BlitAsShadow);

void Shadow_PixmanOverMask(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // Mask value 100 of 255 lays on black at about 39 percent, so a pixel keeps about 61
        // percent of its brightness per pass.
        pixman_image_composite32(PIXMAN_OP_OVER, scene.pixmanBlack, scene.pixmanMask, scene.pixmanDestination, 0, 0, 0,
                                 0, 100, 100, BALL, BALL);
        benchmark::ClobberMemory();
    }
    Count(state, BALL * BALL);
}
BENCHMARK(Shadow_PixmanOverMask);

// ---- 1,000 lines, counted per line

void Lines_DrawLineAA(benchmark::State& state)
{
    Scene& scene = GetScene();
    const CColor colour(250, 200, 100, 255);
    for (auto _ : state)
    {
        for (const Scene::Line& line : scene.lines)
            scene.destination.DrawLineAA(line.x0, line.y0, line.x1, line.y1, colour);
        benchmark::ClobberMemory();
    }
    Count(state, 1000);
}
BENCHMARK(Lines_DrawLineAA);

void Lines_DrawLine(benchmark::State& state)
{
    Scene& scene = GetScene();
    const CColor colour(250, 200, 100, 255);
    for (auto _ : state)
    {
        // The casts drop the fractions, so each end moves by less than a pixel and both benchmarks
        // draw lines of nearly the same length.
        for (const Scene::Line& line : scene.lines)
            scene.destination.DrawLine(static_cast<int32_t>(line.x0), static_cast<int32_t>(line.y0),
                                       static_cast<int32_t>(line.x1), static_cast<int32_t>(line.y1), colour);
        benchmark::ClobberMemory();
    }
    Count(state, 1000);
}
BENCHMARK(Lines_DrawLine);

// ---- a 64 x 64 sprite through a window's proxy

void Sprite_ThroughOffsetClippedProxy(benchmark::State& state)
{
    Scene& scene = GetScene();
    // Set up outside the loop, so only the blit through the proxy is timed. The sprite at (10, 10)
    // less the offset (-100, -50) lands at (110, 60), where the direct benchmark draws. It lies
    // wholly inside the clip rectangle, so both copy all 64 x 64 pixels.
    COffsetClippedProxyFrame window(&scene.destination);
    window.SetOffset(-100, -50);
    window.SetClipRect(CRect{0, 0, 300, 200});
    for (auto _ : state)
    {
        window.BlitAt(&scene.sprite, 10, 10, &GetBlitNormal());
        benchmark::ClobberMemory();
    }
    Count(state, 64 * 64);
}
BENCHMARK(Sprite_ThroughOffsetClippedProxy);

void Sprite_Direct(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // Change this position together with the proxy's offset, or the two benchmarks write
        // different pixels.
        scene.destination.BlitAt(&scene.sprite, 110, 60, &GetBlitNormal());
        benchmark::ClobberMemory();
    }
    Count(state, 64 * 64);
}
BENCHMARK(Sprite_Direct);

} // namespace

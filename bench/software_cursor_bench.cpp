// One frame's cost of the software cursor: drawing "MouseCursor" into the
// 800 x 600 16-bit dirty-rectangle frame the game draws into, and restoring
// the cells it covered, beside SDL2's SDL_BlitSurface of the same ARGB
// picture onto an RGB565 surface.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/color/color.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/libraries/library_catalogue.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
// Both benchmarks draw at this point, the middle of the screen, so a cursor of ordinary size is
// not cut off at an edge.
constexpr int32_t kPointerX = 400;
constexpr int32_t kPointerY = 300;

// The generated "MouseCursor" over a 16-bit screen.
struct CCursorScene
{
    // Returns early if the content cannot be generated. The cursor then stays null, which both
    // benchmarks test before they run.
    CCursorScene()
    {
        CContentTree tree;
        uint32_t changed = 0;
        if (!GenerateContent(folder.Path(), tree, changed))
            return;
        // The bit depth and data folder are set before the library is initialised and the cursor
        // looked up, so that loading finds the generated files and the depth of the screen.
        SetDisplayBitDepth(16);
        SetDataFolder((folder.Path() + "/Data").c_str());
        InitCatalogueLibrary(GetSequenceList(), LIBRARY_SEQUENCES);
        cursor = GetSequenceList().GetByName("MouseCursor");
        background.Create(kWidth, kHeight, 16);
        background.FillRect(CRect{0, 0, kWidth, kHeight}, CColor(40, 20, 80, 255));
        screen.Create(kWidth, kHeight, 16);
        // One buffer is enough, since the benchmark restores and redraws the same frame and never
        // advances to another.
        screen.SetBufferCount(1);
        screen.SetBackgroundFrame(&background);
        CMouseState& mouse = GetMouseState();
        mouse.SetCursorAnimation(cursor, true, false);
        mouse.SetPositionFromSystem(kPointerX, kPointerY);
        mouse.ShowPointer();
    }

    // Declared first and so destroyed last: the folder outlives the frames, and the background
    // outlives the screen that refers to it.
    ScopedTempFolder folder;
    CSequence* cursor = nullptr;
    CFrame background;
    CDirtyRectFrame screen;
};

// Generates the content once, on the first call, and shares it between both benchmarks.
CCursorScene& GetScene()
{
    static CCursorScene s_Scene;
    return s_Scene;
}

void BM_SoftwareCursorFrame(benchmark::State& state)
{
    CCursorScene& scene = GetScene();
    if (scene.cursor == nullptr)
    {
        state.SkipWithError("no MouseCursor");
        return;
    }
    CMouseState& mouse = GetMouseState();
    for (auto _ : state)
    {
        // Restoring comes first, so each pass removes the cursor drawn by the pass before and then
        // draws it again. From the second pass on, every pass does the same work.
        scene.screen.RestoreDirtyCells();
        mouse.DrawCursor(scene.screen);
    }
}

// The cursor's first frame as an ARGB surface, blitted onto RGB565.
void BM_SdlBlitOfTheSamePicture(benchmark::State& state)
{
    CCursorScene& scene = GetScene();
    CFrame* frame = scene.cursor != nullptr ? scene.cursor->GetFrame(0) : nullptr;
    if (frame == nullptr)
    {
        state.SkipWithError("no MouseCursor");
        return;
    }
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, frame->GetWidth(), frame->GetHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    CRect bounds;
    frame->GetBounds(bounds);
    for (int32_t y = 0; y < frame->GetHeight(); y++)
    {
        // The pitch is in bytes and may exceed width * 4, so the row is found with a byte pointer
        // before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int32_t x = 0; x < frame->GetWidth(); x++)
        {
            CColor colour;
            // Frame coordinates start at the bounds, not at zero. With bounds.left at -4, x = 0
            // reads column -4 and is stored in row[0].
            frame->GetPixel(bounds.left + x, bounds.top + y, colour);
            row[x] = SDL_MapRGBA(picture->format, colour.m_Red, colour.m_Green, colour.m_Blue, colour.m_Alpha);
        }
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    for (auto _ : state)
    {
        // Rebuilt in each pass because SDL_BlitSurface writes the clipped rectangle back into it.
        // Adding the bounds keeps the frame's origin on the pointer position.
        SDL_Rect at{kPointerX + bounds.left, kPointerY + bounds.top, 0, 0};
        SDL_BlitSurface(picture, nullptr, screen, &at);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(screen);
    SDL_FreeSurface(picture);
}

} // namespace

BENCHMARK(BM_SoftwareCursorFrame);
BENCHMARK(BM_SdlBlitOfTheSamePicture);

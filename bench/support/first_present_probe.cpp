// Preloaded into the game by the start-up benchmark. It notes when the game
// sends its window its first frame (the display mode's black one) and its first
// picture (the first frame with a pixel that is not black: the company
// logo's first step of fading in), then ends the process and writes the two
// times, in microseconds from the process's entry (this library's
// constructor runs before the game's main), into the file named by
// VP_FIRST_PRESENT_FILE. The game does not know it is timed.

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
// As the video system lays it out.
struct SDL_Rect
{
    int x, y, w, h;
};

namespace {

timespec s_Entry;
long long s_FirstPresent = -1;
bool s_PictureUploaded = false;

__attribute__((constructor)) void NoteEntry()
{
    clock_gettime(CLOCK_MONOTONIC, &s_Entry);
}

long long MicrosecondsSinceEntry()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - s_Entry.tv_sec) * 1000000LL + (now.tv_nsec - s_Entry.tv_nsec) / 1000;
}

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The colour bytes of rows of four-byte pixels with an unused top byte
// (which the game sets, so even a black frame has bytes set).
bool AnyColourSet(const void* pixels, int pitch, int width, int height)
{
    for (int y = 0; y < height; y++)
    {
        const auto* words = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                              static_cast<size_t>(y) * static_cast<size_t>(pitch));
        for (int x = 0; x < width; x++)
        {
            if ((words[x] & 0x00FFFFFFu) != 0)
                return true;
        }
    }
    return false;
}

// The part of the texture the game has locked, looked at when it unlocks.
SDL_Texture* s_LockedTexture = nullptr;
void* s_LockedPixels = nullptr;
int s_LockedPitch = 0;
int s_LockedWidth = 0;
int s_LockedHeight = 0;

void TextureSize(SDL_Texture* texture, int& width, int& height)
{
    using Query = int (*)(SDL_Texture*, uint32_t*, int*, int*, int*);
    static const Query query = Next<Query>("SDL_QueryTexture");
    width = 0;
    height = 0;
    if (query == nullptr || query(texture, nullptr, nullptr, &width, &height) != 0)
        width = height = 0;
}

} // namespace

// The game hands a frame over by widening it into a locked part of a
// texture of four-byte pixels, looked at when it unlocks.
extern "C" int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch)
{
    using Lock = int (*)(SDL_Texture*, const SDL_Rect*, void**, int*);
    static const Lock lock = Next<Lock>("SDL_LockTexture");
    const int result = lock != nullptr ? lock(texture, rect, pixels, pitch) : -1;
    s_LockedTexture = result == 0 ? texture : nullptr;
    s_LockedPixels = result == 0 ? *pixels : nullptr;
    s_LockedPitch = result == 0 ? *pitch : 0;
    TextureSize(texture, s_LockedWidth, s_LockedHeight);
    if (rect != nullptr)
    {
        s_LockedWidth = rect->w;
        s_LockedHeight = rect->h;
    }
    return result;
}

extern "C" void SDL_UnlockTexture(SDL_Texture* texture)
{
    using Unlock = void (*)(SDL_Texture*);
    static const Unlock unlock = Next<Unlock>("SDL_UnlockTexture");
    if (texture == s_LockedTexture && s_LockedPixels != nullptr && s_LockedPitch > 0)
    {
        s_PictureUploaded =
            s_PictureUploaded || AnyColourSet(s_LockedPixels, s_LockedPitch, s_LockedWidth, s_LockedHeight);
    }
    s_LockedTexture = nullptr;
    if (unlock != nullptr)
        unlock(texture);
}

namespace {

// A frame reached the window: the first one's time is noted, and the first
// with a picture ends the run.
void NotePresented()
{
    if (s_FirstPresent < 0)
        s_FirstPresent = MicrosecondsSinceEntry();
    if (!s_PictureUploaded)
        return;
    const long long firstPicture = MicrosecondsSinceEntry();
    if (const char* path = std::getenv("VP_FIRST_PRESENT_FILE"))
    {
        if (std::FILE* file = std::fopen(path, "w"))
        {
            std::fprintf(file, "%lld %lld\n", s_FirstPresent, firstPicture);
            std::fclose(file);
        }
    }
    _exit(0);
}

} // namespace

// A window with pixels of its own gets the changed rectangles of each frame;
// one whose pixels are lent through a texture, the renderer's present.
extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count)
{
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    static const Update update = Next<Update>("SDL_UpdateWindowSurfaceRects");
    const int result = update != nullptr ? update(window, rects, count) : -1;
    NotePresented();
    return result;
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static const Present present = Next<Present>("SDL_RenderPresent");
    if (present != nullptr)
        present(renderer);
    NotePresented();
}

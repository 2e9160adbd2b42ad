#include "engine/platform/display/sdl_display_device.h"

#include <SDL.h>

#include <cstddef>

#include "engine/platform/display/display_presence.h"
#include "engine/platform/display/picture_placement.h"
#include "engine/platform/display/window_placement.h"
#include "engine/platform/system/tick_counter.h"

namespace {

const char* const BINDING_KEY = "vp.display";

uintptr_t s_NextBinding = 1;

} // namespace

SdlDisplayDevice::SdlDisplayDevice() = default;

SdlDisplayDevice::~SdlDisplayDevice()
{
    SdlDisplayDevice::Release();
}

bool SdlDisplayDevice::HasLiveWindow() const
{
    return m_Window && SDL_GetWindowFromID(m_WindowId) == m_Window &&
           SDL_GetWindowData(m_Window, BINDING_KEY) == m_Binding;
}

bool SdlDisplayDevice::IsUsable()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) && (!m_Window || HasLiveWindow()))
        return true;
    // The renderer and texture went with the video system or the window.
    m_Texture = nullptr;
    m_Renderer = nullptr;
    m_Window = nullptr;
    m_Shown.Forget();
    MemoryDisplayDevice::Release();
    return false;
}

bool SdlDisplayDevice::SetCooperativeLevel(WindowHandle window, bool fullScreen)
{
    if (!window || !IsUsable())
        return false;
    if (window != m_Window)
    {
        DestroyRenderer();
        ForgetWindow();
        m_Window = window;
        m_WindowId = SDL_GetWindowID(window);
        m_Binding = reinterpret_cast<void*>(s_NextBinding++);
        SDL_SetWindowData(window, BINDING_KEY, m_Binding);
    }
    if (fullScreen && !PlaceWindowFullScreen(window))
        return false;
    return MemoryDisplayDevice::SetCooperativeLevel(window, fullScreen);
}

bool SdlDisplayDevice::CreateFlipChain(uint32_t backBufferCount, bool videoMemory)
{
    if (!IsUsable() || !m_Window || !MemoryDisplayDevice::CreateFlipChain(backBufferCount, videoMemory))
        return false;
    if (!CreateRenderer())
    {
        MemoryDisplayDevice::Release();
        return false;
    }
    ShowWindow(m_Window);
    return true;
}

bool SdlDisplayDevice::CreateWindowedSurfaces(uint32_t width, uint32_t height)
{
    if (!IsUsable() || !m_Window || !MemoryDisplayDevice::CreateWindowedSurfaces(width, height))
        return false;
    if (!CreateRenderer())
    {
        MemoryDisplayDevice::Release();
        return false;
    }
    ShowWindow(m_Window);
    return true;
}

void SdlDisplayDevice::Release()
{
    if (IsUsable())
    {
        DestroyRenderer();
        ForgetWindow();
    }
    MemoryDisplayDevice::Release();
}

bool SdlDisplayDevice::CreateRenderer()
{
    if (m_Renderer)
        return true;
    // The headless driver would pace every present at 60 Hz for nothing; so
    // would a display under the fake clock, which moves one step a pass
    // whatever the display's refresh (a scripted game on a screen took four
    // times as long, waiting for the refresh).
    const Uint32 flags = HasDisplay() && !IsFakeClockRunning() ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_Renderer = SDL_CreateRenderer(m_Window, -1, flags);
    return m_Renderer != nullptr;
}

void SdlDisplayDevice::DestroyRenderer()
{
    if (m_Texture)
        SDL_DestroyTexture(m_Texture);
    if (m_Renderer)
        SDL_DestroyRenderer(m_Renderer);
    m_Texture = nullptr;
    m_Renderer = nullptr;
    m_Shown.Forget();
}

void SdlDisplayDevice::ForgetWindow()
{
    if (m_Window)
        SDL_SetWindowData(m_Window, BINDING_KEY, nullptr);
    m_Window = nullptr;
    m_WindowId = 0;
    m_Binding = nullptr;
}

bool SdlDisplayDevice::FitTextureToWindow(const DisplayPicture& picture, bool& whole)
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return false;
    const PicturePlacement placement = PlacePicture(picture.width, picture.height, width, height, IsIntegerScaling());
    const bool scaledByWholeNumbers = IsIntegerScaling() && placement.factor > 0;
    whole = !m_Texture || width != m_TextureWidth || height != m_TextureHeight || picture.width != m_PictureWidth ||
            picture.height != m_PictureHeight || scaledByWholeNumbers != m_ScaledByWholeNumbers;
    if (!whole)
        return true;
    if (m_Texture && (width != m_TextureWidth || height != m_TextureHeight))
    {
        SDL_DestroyTexture(m_Texture);
        m_Texture = nullptr;
    }
    if (!m_Texture)
        m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_Texture)
        return false;
    m_TextureWidth = width;
    m_TextureHeight = height;
    m_PictureWidth = picture.width;
    m_PictureHeight = picture.height;
    m_ScaledByWholeNumbers = scaledByWholeNumbers;
    m_Scaler.Prepare(picture.width, picture.height, placement);
    m_Shown.Forget();
    // The pointer is mapped through the same area the picture is drawn in.
    SDL_RenderSetIntegerScale(m_Renderer, scaledByWholeNumbers ? SDL_TRUE : SDL_FALSE);
    SDL_RenderSetLogicalSize(m_Renderer, picture.width, picture.height);
    return true;
}

// The texture is locked by the rectangle alone: its pixels are written
// whole, and the rest of the texture keeps what it showed.
bool SdlDisplayDevice::ScaleIntoTexture(const DisplayPicture& picture, const DisplayRect& windowRect)
{
    const SDL_Rect rect = {windowRect.left, windowRect.top, windowRect.right - windowRect.left,
                           windowRect.bottom - windowRect.top};
    if (rect.w <= 0 || rect.h <= 0)
        return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_Texture, &rect, &pixels, &pitch) != 0)
        return false;
    m_Scaler.Scale(picture, windowRect, static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(m_Texture);
    return true;
}

bool SdlDisplayDevice::ShowPicture(const DisplayPicture& picture)
{
    if (!m_Renderer)
        return false;
    bool whole = false;
    if (!FitTextureToWindow(picture, whole))
        return false;
    m_Shown.TakeChanges(picture, m_Changes);
    bool scaled = true;
    if (whole)
        scaled = ScaleIntoTexture(picture, {0, 0, m_TextureWidth, m_TextureHeight});
    else
        for (size_t i = 0; i < m_Changes.size() && scaled; i++)
            scaled = ScaleIntoTexture(picture, m_Scaler.WindowAreaOf(m_Changes[i]));
    if (!scaled)
    {
        // The texture holds part of this picture: the next is drawn whole.
        m_Shown.Forget();
        return false;
    }
    // The texture is the window's picture, bars and all: it is copied
    // pixel for pixel, outside the logical size, which would scale it.
    SDL_RenderSetLogicalSize(m_Renderer, 0, 0);
    const bool copied = SDL_RenderCopy(m_Renderer, m_Texture, nullptr, nullptr) == 0;
    if (copied)
        SDL_RenderPresent(m_Renderer);
    SDL_RenderSetLogicalSize(m_Renderer, picture.width, picture.height);
    return copied;
}

#include "engine/platform/display/sdl_display_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "engine/platform/display/display_loss.h"
#include "engine/platform/display/picture_placement.h"
#include "engine/platform/display/window_placement.h"

namespace {

const char* const BINDING_KEY = "vp.display";

uintptr_t s_NextBinding = 1;

// Events that leave the window without its picture: uncovered, or given a
// new surface of pixels.
bool LosesWindowPicture(const SDL_WindowEvent& event)
{
    return event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

// Whether a pixel in the areas is not black: the clears a new mode starts
// with are no picture to show.
bool ShowsSomething(const DisplayPicture& picture, const std::vector<DisplayRect>& areas)
{
    const int32_t bytesPerPixel = picture.bitsPerPixel / 8;
    // The fourth byte of a 32-bit pixel is unused.
    const int32_t colourBytes = std::min(bytesPerPixel, 3);
    for (const DisplayRect& area : areas)
        for (int32_t y = area.top; y < area.bottom; y++)
        {
            const uint8_t* row = picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch;
            for (int32_t x = area.left; x < area.right; x++)
                for (int32_t byte = 0; byte < colourBytes; byte++)
                    if (row[x * bytesPerPixel + byte] != 0)
                        return true;
        }
    return false;
}

} // namespace

int SdlDisplayDevice::NoteLostPicture(void* device, SDL_Event* event)
{
    auto* self = static_cast<SdlDisplayDevice*>(device);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == self->m_WindowId &&
        LosesWindowPicture(event->window))
        self->m_WindowLostPicture = true;
    return 1;
}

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
    if (SDL_WasInit(SDL_INIT_VIDEO) && !IsDisplayLost() && (!m_Window || HasLiveWindow()))
        return true;
    // The renderer and texture went with the video system or the window, or
    // are left to a display that went away; the event watch may outlive
    // them.
    if (m_Renderer)
        SDL_DelEventWatch(NoteLostPicture, this);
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
    m_FullScreenState = ShowWindow(m_Window) ? FullScreenState::AWAITS_PICTURE : FullScreenState::ENTERED;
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
    m_FullScreenState = ShowWindow(m_Window) ? FullScreenState::AWAITS_PICTURE : FullScreenState::ENTERED;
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
    // The picture arrives scaled to the window's size: all the renderer
    // does is copy it. A GL renderer would copy every present through the
    // GPU, or through a software GL on a machine without one, where it cost
    // a quarter of a core at a still menu; the video system's own window
    // pixels (shared memory on X) are sent on by the rectangle, just the
    // parts that changed, and a present with none changed is skipped. The
    // window surface is the driver's own, not a texture of a GL context in
    // disguise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    m_WindowHasPixels = m_Renderer != nullptr;
    if (!m_Renderer)
    {
        // A video system without window pixels of its own (Wayland's) has
        // them lent through a texture, which keeps them just the same but
        // is sent whole.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_Renderer)
        return false;
    m_WindowLostPicture = true;
    SDL_AddEventWatch(NoteLostPicture, this);
    return true;
}

void SdlDisplayDevice::DestroyRenderer()
{
    if (m_Renderer)
        SDL_DelEventWatch(NoteLostPicture, this);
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

bool SdlDisplayDevice::CopyToWindow(const DisplayRect& windowRect)
{
    const SDL_Rect rect = {windowRect.left, windowRect.top, windowRect.right - windowRect.left,
                           windowRect.bottom - windowRect.top};
    return rect.w <= 0 || rect.h <= 0 || SDL_RenderCopy(m_Renderer, m_Texture, &rect, &rect) == 0;
}

// Only the rectangles copied leave for the window (on X, one shared-memory
// image each), not its whole pixels, black bars and all, as a present of
// the renderer would send them.
bool SdlDisplayDevice::SendToWindow()
{
    if (!m_WindowHasPixels)
    {
        SDL_RenderPresent(m_Renderer);
        m_PixelsSent += static_cast<uint64_t>(m_TextureWidth) * static_cast<uint64_t>(m_TextureHeight);
        return true;
    }
    m_SentRects.clear();
    for (const DisplayRect& rect : m_WindowRects)
        if (rect.right > rect.left && rect.bottom > rect.top)
        {
            m_SentRects.push_back({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
            m_PixelsSent +=
                static_cast<uint64_t>(rect.right - rect.left) * static_cast<uint64_t>(rect.bottom - rect.top);
        }
    return SDL_RenderFlush(m_Renderer) == 0 &&
           SDL_UpdateWindowSurfaceRects(m_Window, m_SentRects.data(), static_cast<int>(m_SentRects.size())) == 0;
}

bool SdlDisplayDevice::ShowPicture(const DisplayPicture& picture, const std::vector<DisplayRect>& candidates,
                                   std::vector<DisplayRect>& windowChanges)
{
    if (!m_Renderer)
        return false;
    // The window manager's answer, or a bare X server's silence, is waited
    // for while the first picture is on show: the window may come back
    // with new pixels, which the lost picture then shows whole.
    if (m_FullScreenState == FullScreenState::PICTURE_SHOWN)
    {
        m_FullScreenState = FullScreenState::ENTERED;
        EnterFullScreenState(m_Window);
    }
    bool whole = false;
    if (!FitTextureToWindow(picture, whole))
        return false;
    m_Shown.TakeChanges(picture, candidates, windowChanges);
    const DisplayRect window = {0, 0, m_TextureWidth, m_TextureHeight};
    m_WindowRects.clear();
    if (whole)
        m_WindowRects.push_back(window);
    else
        for (const DisplayRect& change : windowChanges)
            m_WindowRects.push_back(m_Scaler.WindowAreaOf(change));
    bool scaled = true;
    for (size_t i = 0; i < m_WindowRects.size() && scaled; i++)
        scaled = ScaleIntoTexture(picture, m_WindowRects[i]);
    if (!scaled)
    {
        // The texture holds part of this picture: the next is drawn whole.
        m_Shown.Forget();
        return false;
    }
    // The window keeps what it showed: a picture like the last one costs
    // nothing more, unless the window lost it.
    if (m_WindowLostPicture.exchange(false))
    {
        m_WindowRects.clear();
        m_WindowRects.push_back(window);
    }
    if (m_WindowRects.empty())
        return true;
    // The texture is the window's picture, bars and all: it is copied
    // pixel for pixel, outside the logical size, which would scale it.
    SDL_RenderSetLogicalSize(m_Renderer, 0, 0);
    bool copied = true;
    for (size_t i = 0; i < m_WindowRects.size() && copied; i++)
        copied = CopyToWindow(m_WindowRects[i]);
    copied = copied && SendToWindow();
    if (copied && m_FullScreenState == FullScreenState::AWAITS_PICTURE && ShowsSomething(picture, windowChanges))
        m_FullScreenState = FullScreenState::PICTURE_SHOWN;
    if (!copied)
    {
        // What the window shows is not known: the next picture goes whole.
        m_WindowLostPicture = true;
        m_Shown.Forget();
    }
    SDL_RenderSetLogicalSize(m_Renderer, picture.width, picture.height);
    return copied;
}

#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/platform/display/memory_display_device.h"
#include "engine/platform/display/picture_scaler.h"
#include "engine/platform/display/shown_picture.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

// The display of the program: memory surfaces shown in the main window
// through one software renderer and one streaming texture of the window's
// own size. Each present turns the parts of the picture that changed since
// the last one (looked for only where ChangedAreas says the surface may
// differ from the window) into the window's format and size in one pass
// (PictureScaler), the renderer copies just those parts of the texture
// into the window's pixels, converting only where the window's format
// differs, and only those parts are sent to the video system. A present
// that changed nothing shows nothing, unless the window lost its picture
// (uncovered, resized), which is then shown whole. The renderer is told the screen's
// size as its logical size between presents, so mouse positions arrive in
// screen coordinates whatever the window's size. Full screen covers the
// desktop at its own resolution instead of changing it.
//
// Presents never wait for the display's refresh: the main loop paces the
// frames.
//
// The video system can be shut down underneath it (at exit the screen is
// released after that): every call then does nothing and answers false.
class SdlDisplayDevice : public MemoryDisplayDevice
{
public:
    SdlDisplayDevice();
    ~SdlDisplayDevice() override;

    bool SetCooperativeLevel(WindowHandle window, bool fullScreen) override;
    bool CreateFlipChain(uint32_t backBufferCount, bool videoMemory) override;
    bool CreateWindowedSurfaces(uint32_t width, uint32_t height) override;
    void Release() override;

    // The window's pixels handed to the video system by every present so
    // far: a still picture adds none.
    uint64_t GetPixelsSent() const { return m_PixelsSent; }

protected:
    bool ShowPicture(const DisplayPicture& picture, const std::vector<DisplayRect>& candidates,
                     std::vector<DisplayRect>& windowChanges) override;
    bool IsUsable() override;

private:
    bool CreateRenderer();
    // The texture at the window's size and the scaling for it; answers
    // whether the window must be drawn whole.
    bool FitTextureToWindow(const DisplayPicture& picture, bool& whole);
    bool ScaleIntoTexture(const DisplayPicture& picture, const DisplayRect& windowRect);
    bool CopyToWindow(const DisplayRect& windowRect);
    // The window's pixels in these rectangles sent to the video system.
    bool SendToWindow();
    // An event watch: notes when the window must be shown whole again.
    static int NoteLostPicture(void* device, SDL_Event* event);
    void DestroyRenderer();
    void ForgetWindow();
    bool HasLiveWindow() const;

    WindowHandle m_Window = nullptr;
    uint32_t m_WindowId = 0;
    // Written into the window's data on binding: a window made later at the
    // same address with the same id does not carry it.
    void* m_Binding = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    int32_t m_TextureWidth = 0;
    int32_t m_TextureHeight = 0;
    // What the texture was made for.
    int32_t m_PictureWidth = 0;
    int32_t m_PictureHeight = 0;
    bool m_ScaledByWholeNumbers = false;
    // The renderer draws into the window's own pixels, which the video
    // system sends on by the rectangle.
    bool m_WindowHasPixels = false;
    PictureScaler m_Scaler;
    ShownPicture m_Shown;
    // In window pixels.
    std::vector<DisplayRect> m_WindowRects;
    std::vector<SDL_Rect> m_SentRects;
    uint64_t m_PixelsSent = 0;
    // Shown covering the display, the window enters the full-screen state
    // once its first picture is on show.
    enum class FullScreenState
    {
        AWAITS_PICTURE,
        PICTURE_SHOWN,
        ENTERED,
    };
    FullScreenState m_FullScreenState = FullScreenState::ENTERED;
    // Set from the event watch, which may run on another thread.
    std::atomic<bool> m_WindowLostPicture = false;
};

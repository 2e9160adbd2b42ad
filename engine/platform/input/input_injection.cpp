#include "engine/platform/input/input_injection.h"

#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/platform/input/key_table.h"

namespace {

int32_t s_PointerX = 0;
int32_t s_PointerY = 0;

// The window that a device's events name: the one the program shows.
Uint32 MainWindowId()
{
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (window == nullptr)
        window = SDL_GetMouseFocus();
    return window != nullptr ? SDL_GetWindowID(window) : 1;
}

// SDL scales every queued pointer event from the window's pixels to the
// picture's when the window is not the picture's size, so a screen position
// goes in as the window pixel that SDL maps back onto exactly that position.
// SDL rounds on the way out and truncates on the way back: the first of the
// neighbouring pixels that lands on the position is taken.
int32_t ToWindowPixel(SDL_Renderer* renderer, int32_t position, bool vertical)
{
    int guess[2] = {0, 0};
    const float logical = static_cast<float>(position);
    SDL_RenderLogicalToWindow(renderer, logical, logical, &guess[0], &guess[1]);
    const int around = guess[vertical ? 1 : 0];
    for (int pixel = around - 1; pixel <= around + 1; pixel++)
    {
        float back[2] = {0.0f, 0.0f};
        SDL_RenderWindowToLogical(renderer, pixel, pixel, &back[0], &back[1]);
        if (static_cast<int32_t>(back[vertical ? 1 : 0]) == position)
            return pixel;
    }
    return around;
}

void ToWindowPixels(int32_t x, int32_t y, int32_t& windowX, int32_t& windowY)
{
    windowX = x;
    windowY = y;
    SDL_Window* window = SDL_GetWindowFromID(MainWindowId());
    SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
    if (renderer == nullptr)
        return;
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    if (logicalWidth == 0 || logicalHeight == 0)
        return;
    windowX = ToWindowPixel(renderer, x, false);
    windowY = ToWindowPixel(renderer, y, true);
}

Uint8 SdlButton(uint32_t button)
{
    switch (button)
    {
    case 1:
        return SDL_BUTTON_LEFT;
    case 2:
        return SDL_BUTTON_RIGHT;
    case 4:
        return SDL_BUTTON_MIDDLE;
    case 8:
        return SDL_BUTTON_X1;
    case 16:
        return SDL_BUTTON_X2;
    default:
        return 0;
    }
}

void Push(SDL_Event& event)
{
    SDL_PushEvent(&event);
}

} // namespace

bool InjectKey(int32_t scanCode, bool down)
{
    for (int sdlScancode = 1; sdlScancode < SDL_NUM_SCANCODES; sdlScancode++)
    {
        if (IdentifyKey(sdlScancode, true).scanCode != scanCode)
            continue;
        SDL_Event event = {};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = MainWindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
        event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sdlScancode));
        event.key.keysym.mod = static_cast<Uint16>(SDL_GetModState() | KMOD_NUM);
        Push(event);
        return true;
    }
    return false;
}

void InjectText(const char* utf8)
{
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = MainWindowId();
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    Push(event);
}

void InjectPointerMove(int32_t x, int32_t y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = MainWindowId();
    event.motion.xrel = x - s_PointerX;
    event.motion.yrel = y - s_PointerY;
    ToWindowPixels(x, y, event.motion.x, event.motion.y);
    s_PointerX = x;
    s_PointerY = y;
    Push(event);
}

void InjectButton(uint32_t button, bool down, uint8_t clickCount)
{
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = MainWindowId();
    event.button.button = SdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clickCount;
    ToWindowPixels(s_PointerX, s_PointerY, event.button.x, event.button.y);
    Push(event);
}

void InjectWheel(float steps)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = MainWindowId();
    event.wheel.preciseY = steps;
    event.wheel.y = static_cast<Sint32>(std::trunc(steps));
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = s_PointerX;
    event.wheel.mouseY = s_PointerY;
    Push(event);
}

#include "engine/platform/input/input_injection.h"

#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/platform/input/key_table.h"

namespace {

int32_t s_PointerX = 0;
int32_t s_PointerY = 0;
// The modifier keys the injected presses hold down: SDL's own state learns
// nothing from pushed events.
Uint16 s_HeldModifiers = 0;

// The window that a device's events name: the one the program shows.
Uint32 MainWindowId()
{
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (window == nullptr)
        window = SDL_GetMouseFocus();
    return window != nullptr ? SDL_GetWindowID(window) : 1;
}

// The window point whose pixel the renderer shows at the screen point: the
// renderer scales every mouse event from the window to its logical screen
// as it is pushed, injected ones too. The pixel's centre is mapped, so the
// scaling back lands on the same screen pixel.
SDL_Point WindowPointOf(Uint32 windowId, int32_t x, int32_t y)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
    int logicalWidth = 0;
    int logicalHeight = 0;
    if (renderer != nullptr)
        SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    if (logicalWidth == 0)
        return SDL_Point{x, y};
    SDL_Point at{0, 0};
    SDL_RenderLogicalToWindow(renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &at.x, &at.y);
    // The way back truncates: step to the window pixel that lands on the
    // screen pixel when a neighbour does.
    for (int step = 0; step < 3; step++)
    {
        float backX = 0.0f;
        float backY = 0.0f;
        SDL_RenderWindowToLogical(renderer, at.x, at.y, &backX, &backY);
        at.x += static_cast<int>(backX) < x ? 1 : (static_cast<int>(backX) > x ? -1 : 0);
        at.y += static_cast<int>(backY) < y ? 1 : (static_cast<int>(backY) > y ? -1 : 0);
    }
    return at;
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

Uint16 ModifierOfKey(SDL_Keycode key)
{
    switch (key)
    {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KMOD_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KMOD_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
        return KMOD_ALT;
    case SDLK_LGUI:
    case SDLK_RGUI:
        return KMOD_GUI;
    default:
        return 0;
    }
}

// The text a keyboard sends between a press's key-down and key-up while
// text input is on: the key's character, none with Ctrl, Alt or the system
// key held. With Shift only letters are known without the layout's
// table: other shifted keys send nothing.
void PushTextOfKey(SDL_Keycode key)
{
    if (!SDL_IsTextInputActive() || key < ' ' || key > '~' ||
        (s_HeldModifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
        return;
    char text[2] = {static_cast<char>(key), 0};
    if ((s_HeldModifiers & KMOD_SHIFT) != 0)
    {
        if (key < 'a' || key > 'z')
            return;
        text[0] = static_cast<char>(key - 'a' + 'A');
    }
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = MainWindowId();
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    Push(event);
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
        const Uint16 modifier = ModifierOfKey(event.key.keysym.sym);
        s_HeldModifiers = static_cast<Uint16>(down ? s_HeldModifiers | modifier : s_HeldModifiers & ~modifier);
        if (down)
            PushTextOfKey(event.key.keysym.sym);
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
    const SDL_Point at = WindowPointOf(event.motion.windowID, x, y);
    const SDL_Point was = WindowPointOf(event.motion.windowID, s_PointerX, s_PointerY);
    event.motion.xrel = at.x - was.x;
    event.motion.yrel = at.y - was.y;
    event.motion.x = at.x;
    event.motion.y = at.y;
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
    const SDL_Point at = WindowPointOf(event.button.windowID, s_PointerX, s_PointerY);
    event.button.x = at.x;
    event.button.y = at.y;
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

// Keyboard, text and mouse events come from the desktop, and an input
// method or a remote session may send anything: any scancode, key symbol
// and modifiers, text bytes that are not UTF-8, any button or click count,
// any wheel amount, with a box holding the keys or none. Whatever arrives,
// the input handling leaves key bits, typed codes that are a key's control
// code (1..31) or a character whole (no control code, no half of a
// surrogate pair, nothing past the last code point), and a position that
// is never negative, without undefined behaviour.

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/input/apply_system_event.h"
#include "engine/platform/input/system_events.h"
#include "engine/ui/tree/key_codes.h"
#include "fuzz/support/fuzz_input.h"

namespace {

class CByteReader
{
public:
    CByteReader(const uint8_t* data, size_t size)
        : m_pData(data)
        , m_Size(size)
    {
    }

    bool IsEmpty() const { return m_Size == 0; }

    template <typename T>
    T Take()
    {
        T value = {};
        const size_t n = m_Size < sizeof(T) ? m_Size : sizeof(T);
        std::memcpy(&value, m_pData, n);
        m_pData += n;
        m_Size -= n;
        return value;
    }

private:
    const uint8_t* m_pData;
    size_t m_Size;
};

SDL_Event NextEvent(CByteReader& input)
{
    SDL_Event event = {};
    switch (input.Take<uint8_t>() % 5)
    {
    case 0:
        event.type = input.Take<uint8_t>() & 1 ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(input.Take<uint16_t>() % SDL_NUM_SCANCODES);
        event.key.keysym.sym = input.Take<int32_t>();
        event.key.keysym.mod = input.Take<uint16_t>();
        // A held key's auto-repeats, which the input refuses once its press
        // was cleared.
        event.key.repeat = event.type == SDL_KEYDOWN && (input.Take<uint8_t>() & 1) != 0 ? 1 : 0;
        break;
    case 1:
    {
        event.type = SDL_TEXTINPUT;
        const size_t length = input.Take<uint8_t>() % sizeof(event.text.text);
        for (size_t i = 0; i < length; i++)
            event.text.text[i] = static_cast<char>(input.Take<uint8_t>());
        break;
    }
    case 2:
        event.type = SDL_MOUSEMOTION;
        event.motion.x = input.Take<int32_t>();
        event.motion.y = input.Take<int32_t>();
        break;
    case 3:
        event.type = input.Take<uint8_t>() & 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = input.Take<uint8_t>();
        event.button.clicks = input.Take<uint8_t>();
        break;
    default:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = input.Take<float>();
        event.wheel.direction = input.Take<uint8_t>() & 1;
        break;
    }
    return event;
}

// Releases the modifiers the poll follows, and lets a key without a
// character end a dead accent's wait for the next key, so that every input
// starts from the same state and a finding can be replayed alone.
void ReleaseModifiers()
{
    const SDL_Scancode modifiers[] = { SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT,
        SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT };
    for (SDL_Scancode scancode : modifiers)
    {
        SDL_Event event = {};
        event.type = SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }
    for (const Uint32 type : { SDL_KEYDOWN, SDL_KEYUP })
    {
        SDL_Event event = {};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_F13;
        event.key.keysym.sym = SDLK_F13;
        SDL_PushEvent(&event);
    }
}

void CheckStates()
{
    CKeyboardState& keyboard = GetKeyboardState();
    while (int32_t code = keyboard.GetTypedChar())
    {
        const bool keyCode = code >= 1 && code < KEY_SPACE;
        const bool character = IsTypedCharacter(code) && !IsSurrogate(static_cast<uint32_t>(code)) &&
                               !(code >= 0x7F && code < 0xA0);
        FuzzCheck(keyCode || character, "a typed code that is neither a key's control code nor a character");
    }
    const CPoint position = GetMouseState().GetPosition();
    FuzzCheck(position.x >= 0 && position.y >= 0, "a negative mouse position");
    GetMouseState().TakeWheelSteps();
    GetMouseState().TakeButtonsPressed();
    while (keyboard.TakeAnyPressedKey() != 0)
    {
    }
}

// The input half of the pump. The whole pump also runs the window
// procedure, whose close (Alt+F4 is a key sequence like any other) ends the
// process, and waits 100 ms a fetch while the window is in the background.
void ApplyQueuedEvents()
{
    SystemEvent event;
    while (PollSystemEvent(event))
        ApplySystemEvent(event);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"), SDL_InitSubSystem(SDL_INIT_VIDEO) == 0);
    FuzzCheck(started, "SDL's events did not start");

    SetTextBoxHasTheKeys(false);
    ReleaseModifiers();
    ApplyQueuedEvents();
    GetKeyboardState().ClearAll(true);
    GetMouseState().SetButtonsDown(0);

    CByteReader input(data, size);
    for (int32_t count = 1; !input.IsEmpty() && count <= 512; count++)
    {
        SDL_Event event = NextEvent(input);
        SDL_PushEvent(&event);
        if (count % 32 == 0)
        {
            ApplyQueuedEvents();
            CheckStates();
            // A box takes the keys, or gives them up: dead accents then
            // compose, or are keys of their own.
            SetTextBoxHasTheKeys((input.Take<uint8_t>() & 1) != 0);
        }
    }
    ApplyQueuedEvents();
    CheckStates();
    return 0;
}

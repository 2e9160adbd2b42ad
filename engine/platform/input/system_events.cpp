#include "engine/platform/input/system_events.h"

#include <SDL.h>

#include <cmath>
#include <deque>

#include "engine/platform/display/clipboard.h"
#include "engine/platform/display/video_system.h"
#include "engine/platform/input/key_table.h"
#include "engine/platform/system/end_request_signals.h"

// SDL reports a press as a key event and, separately, the text it types;
// the game wants the codes its original platform gives, where keys without
// text (Backspace, Enter, Ctrl with a letter) type control codes too. Those
// are made here from the key-down, and the modifiers that decide them are
// followed from the key events this poll has passed on, so that events
// replayed or injected read the same as live ones. A key-down may thus give
// two events; the second waits in the pending queue.

namespace {

std::deque<SystemEvent> s_Pending;
bool s_Held[SDL_NUM_SCANCODES];
// The latest key press typed a code of its own: text SDL sends for the same
// press would type it a second time.
bool s_PressTyped = false;
// The scan code of the key pressed last, while it is held and types its own
// character: the text SDL sends for a press comes right behind its
// key-down. 0 while AltGr or Mode switch makes it type the layout's third
// character.
int32_t s_PressedKey = 0;
// A box that takes text holds the keys: a dead accent key begins a
// character there.
bool s_TextBoxHasTheKeys = false;
// A dead accent key was pressed as a key of its own: the layout's compose
// still holds its accent for the next key, which it would put on that
// key's letter or swallow with it.
bool s_AccentHeldBack = false;

bool IsHeld(SDL_Scancode left, SDL_Scancode right)
{
    return s_Held[left] || s_Held[right];
}

bool IsCtrlHeld()
{
    return IsHeld(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL);
}

bool IsAltHeld()
{
    return IsHeld(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT);
}

bool IsShiftHeld()
{
    return IsHeld(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT);
}

// A code point that stands for a character: no control code, no half of a
// surrogate pair (which UTF-8 may not carry), none past the last.
bool IsCharacter(int32_t point)
{
    const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
    const bool surrogate = point >= 0xD800 && point < 0xE000;
    return !control && !surrogate && point <= 0x10FFFF;
}

SystemEvent MakeEvent(SystemEventKind kind)
{
    SystemEvent event = {};
    event.kind = kind;
    return event;
}

void QueueCharacter(int32_t character, int32_t scanCode)
{
    SystemEvent event = MakeEvent(SystemEventKind::TypedCharacter);
    event.character = character;
    event.scanCode = scanCode;
    s_Pending.push_back(event);
}

// The next code point of UTF-8 text, advancing past it; -1 for a byte that
// starts no valid sequence (it is skipped).
int32_t NextCodePoint(const unsigned char*& text)
{
    const unsigned char lead = *text++;
    if (lead < 0x80)
        return lead;
    int32_t length = 0;
    int32_t point = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 1;
        point = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 2;
        point = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 3;
        point = lead & 0x07;
    }
    else
        return -1;
    for (int32_t i = 0; i < length; i++)
    {
        if ((*text & 0xC0) != 0x80)
            return -1;
        point = (point << 6) | (*text++ & 0x3F);
    }
    return point;
}

// The letter a key stands for in the current layout, else the letter of its
// place on the keyboard (so Ctrl+C copies on any layout); 0 for other keys.
char LetterOfKey(const SDL_Keysym& key, bool byPlace)
{
    if (key.sym >= 'a' && key.sym <= 'z')
        return static_cast<char>(key.sym);
    if (byPlace && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
    return 0;
}

int32_t CodeTypedWithAlt(const SDL_Keysym& key)
{
    const char letter = LetterOfKey(key, false);
    if (letter)
    {
        const bool upper = IsShiftHeld() != ((key.mod & KMOD_CAPS) != 0);
        return upper ? letter - 'a' + 'A' : letter;
    }
    if (key.sym >= '0' && key.sym <= '9' && !IsShiftHeld())
        return key.sym;
    return 0;
}

// Many layouts make the right Alt their AltGr, which X reports as that Alt:
// with it a key types the layout's third character ("@" for AltGr+2 on a
// Spanish keyboard), sent as the press's text right behind its key-down.
// Text other than what the key types with an Alt is such a character, and
// the press types it; where the right Alt is an Alt the text is the key's
// own character (its layout's letter, a Russian "к" too), or none, and the
// press types its Alt code. A left Alt is always an Alt.
bool TypesWithAltGr(const SDL_Keysym& key)
{
    if (!s_Held[SDL_SCANCODE_RALT] || s_Held[SDL_SCANCODE_LALT])
        return false;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT ||
        next.text.text[0] == '\0')
        return false;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(next.text.text);
    const int32_t typed = NextCodePoint(text);
    return (typed != CodeTypedWithAlt(key) && typed != key.sym) || *text != 0;
}

// The code a key press types although SDL sends no text for it; 0 when the
// press types nothing or types text.
int32_t CodeTypedByKey(const SDL_Keysym& key)
{
    switch (key.scancode)
    {
    case SDL_SCANCODE_BACKSPACE:
        return 8;
    case SDL_SCANCODE_TAB:
        return IsCtrlHeld() ? 0 : 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return IsAltHeld() ? 0 : 13;
    case SDL_SCANCODE_ESCAPE:
        return 27;
    case SDL_SCANCODE_APPLICATION:
        return 18;
    default:
        break;
    }
    const bool ctrl = IsCtrlHeld();
    const bool alt = IsAltHeld();
    if (ctrl && !alt)
    {
        const char letter = LetterOfKey(key, true);
        return letter ? letter - 'a' + 1 : 0;
    }
    if (alt && !ctrl && !TypesWithAltGr(key))
        return CodeTypedWithAlt(key);
    return 0;
}

bool IsModifierKey(SDL_Scancode scancode)
{
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_MODE ||
           scancode == SDL_SCANCODE_CAPSLOCK;
}

// A dead accent key gives SDL no character of its own (the code carries
// SDL's scancode mark) although a US keyboard prints one on it: the layout
// composes it with the key that follows.
bool IsDeadAccent(const SDL_Keysym& key, int32_t scanCode)
{
    return (key.sym & SDLK_SCANCODE_MASK) != 0 && GetUsCharacterOfKey(scanCode, false) != 0;
}

// A press that types no character, and whose text SDL sends is dropped.
constexpr int32_t kTypesNothing = -1;

// Forgets the accent the layout's compose holds after a dead key, so that
// the next key types as it would with no accent before it (Shift with the
// German "8" its "(", where the compose would make "⁽" of it or swallow
// it): input methods begin afresh when text input starts again. False
// where the next key came along with the accent and was composed already:
// its press waits in SDL's queue behind the accent's.
bool ForgetTheHeldAccent()
{
    constexpr int kLookedAt = 16;
    SDL_Event queued[kLookedAt];
    const int count = SDL_PeepEvents(queued, kLookedAt, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT);
    if (count < 0 || count == kLookedAt)
        return false;
    for (int i = 0; i < count; i++)
        if (queued[i].type == SDL_TEXTINPUT ||
            (queued[i].type == SDL_KEYDOWN && !IsModifierKey(queued[i].key.keysym.scancode)))
            return false;
    if (SDL_IsTextInputActive())
    {
        SDL_StopTextInput();
        SDL_StartTextInput();
    }
    return true;
}

// The code a press types where the layout's compose would decide it
// otherwise (system_events.h says when): the dead accent key's US
// character; for the key after it, where the compose had it already, the
// character it prints, a letter "a" to "z" a capital with Shift, and
// nothing for another key with Shift, whose character SDL does not tell
// (kTypesNothing); 0 where the press types as it would. The text SDL
// sends for a press the compose had is the compose's, and is dropped.
int32_t CodeTypedPastTheAccent(const SDL_Keysym& key, int32_t scanCode)
{
    if (IsModifierKey(key.scancode) || IsCtrlHeld())
        return 0;
    if (IsDeadAccent(key, scanCode) && (!s_TextBoxHasTheKeys || IsAltHeld()))
    {
        s_AccentHeldBack = !ForgetTheHeldAccent();
        return GetUsCharacterOfKey(scanCode, IsShiftHeld());
    }
    if (!s_AccentHeldBack)
        return 0;
    s_AccentHeldBack = false;
    if (key.sym >= 'a' && key.sym <= 'z' && IsShiftHeld() != ((key.mod & KMOD_CAPS) != 0))
        return key.sym - 'a' + 'A';
    if (!IsCharacter(key.sym))
        return 0;
    return IsShiftHeld() && !(key.sym >= 'a' && key.sym <= 'z') ? kTypesNothing : key.sym;
}

void QueueKey(const SDL_KeyboardEvent& key)
{
    const bool down = key.type == SDL_KEYDOWN;
    const SDL_Scancode scancode = key.keysym.scancode;
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES)
        s_Held[scancode] = down;
    // A window manager closes the window on Alt+F4 by itself; without one
    // (the dummy driver, bare X servers) the game does, so the key works
    // everywhere. Where both act the first close ends the program.
    const bool closes = down && scancode == SDL_SCANCODE_F4 && IsAltHeld() && !IsCtrlHeld() && !key.repeat;
    // Switched at the press, with the Alt read here, where the keys arrive
    // in order however quickly they come; held, the keys switch once.
    const bool switches = down && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
                          IsAltHeld() && !IsCtrlHeld() && !key.repeat;

    const KeyIdentity identity = IdentifyKey(scancode, (key.keysym.mod & KMOD_NUM) != 0);
    s_PressedKey = down && !TypesWithAltGr(key.keysym) && !s_Held[SDL_SCANCODE_MODE] ? identity.scanCode : 0;
    if (identity.scanCode != 0)
    {
        SystemEvent event = MakeEvent(down ? SystemEventKind::KeyDown : SystemEventKind::KeyUp);
        event.scanCode = identity.scanCode;
        event.virtualKey = identity.virtualKey;
        event.character = down && key.repeat ? 1 : 0;
        s_Pending.push_back(event);
    }
    // SDL sends a press's text between its key-down and its key-up.
    s_PressTyped = false;
    if (!down)
        return;
    int32_t code = CodeTypedByKey(key.keysym);
    if (const int32_t pastTheAccent = CodeTypedPastTheAccent(key.keysym, identity.scanCode); code == 0)
        code = pastTheAccent;
    s_PressTyped = code != 0;
    if (code > 0)
        QueueCharacter(code, s_PressedKey);
    if (closes)
        s_Pending.push_back(MakeEvent(SystemEventKind::WindowClose));
    if (switches)
        s_Pending.push_back(MakeEvent(SystemEventKind::SwitchFullScreen));
}

void QueueActivation(bool active, bool minimised)
{
    SystemEvent event = MakeEvent(SystemEventKind::WindowActivated);
    event.character = active ? 1 : 0;
    event.button = minimised ? 1 : 0;
    s_Pending.push_back(event);
}

bool IsMinimised(uint32_t windowId)
{
    return IsIconic(SDL_GetWindowFromID(windowId));
}

bool DriverShowsNothing()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0);
}

void QueueWindowEvent(const SDL_WindowEvent& window)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_SHOWN:
        if (DriverShowsNothing())
            QueueActivation(true, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        QueueActivation(true, IsMinimised(window.windowID));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        QueueActivation(false, IsMinimised(window.windowID));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        if (DriverShowsNothing())
            NoteWindowMinimised(SDL_GetWindowFromID(window.windowID), window.event == SDL_WINDOWEVENT_MINIMIZED);
        [[fallthrough]];
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        SystemEvent event = MakeEvent(SystemEventKind::WindowMovedOrSized);
        event.x = window.data1;
        event.y = window.data2;
        s_Pending.push_back(event);
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
        s_Pending.push_back(MakeEvent(SystemEventKind::WindowExposed));
        break;
    case SDL_WINDOWEVENT_CLOSE:
        s_Pending.push_back(MakeEvent(SystemEventKind::WindowClose));
        break;
    default:
        break;
    }
}

void QueueText(const char* text)
{
    if ((IsCtrlHeld() && !IsAltHeld()) || s_PressTyped)
        return;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    if (*at == 0)
        return;
    // One character is the held key's; more come from an input method,
    // which no one key typed.
    const unsigned char* second = at;
    NextCodePoint(second);
    const int32_t scanCode = *second == 0 ? s_PressedKey : 0;
    while (*at)
    {
        // Every character typed arrives whole, as its code point. Control
        // codes are the keys' own (made above from the presses), so text
        // never types one: it would read as an editing key.
        const int32_t point = NextCodePoint(at);
        if (IsCharacter(point))
            QueueCharacter(point, scanCode);
    }
}

uint32_t ButtonBit(uint8_t button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    case SDL_BUTTON_X1:
        return 8;
    case SDL_BUTTON_X2:
        return 16;
    default:
        return 0;
    }
}

void QueueButton(const SDL_MouseButtonEvent& button)
{
    const uint32_t bit = ButtonBit(button.button);
    if (bit == 0)
        return;
    SystemEventKind kind = SystemEventKind::MouseButtonUp;
    // SDL counts the clicks of a quick series; the original platform calls
    // every second one a double click and the others single clicks.
    if (button.type == SDL_MOUSEBUTTONDOWN)
        kind = button.clicks % 2 == 0 ? SystemEventKind::MouseDoubleClick : SystemEventKind::MouseButtonDown;
    SystemEvent event = MakeEvent(kind);
    event.button = bit;
    event.x = button.x;
    event.y = button.y;
    s_Pending.push_back(event);
}

// Only the last position of a run of moves matters; the moves after the
// first are taken from the queue while they come next.
void QueueMotion(const SDL_MouseMotionEvent& motion)
{
    SystemEvent event = MakeEvent(SystemEventKind::MouseMove);
    event.x = motion.x;
    event.y = motion.y;
    SDL_Event next;
    while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_MOUSEMOTION)
    {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        event.x = next.motion.x;
        event.y = next.motion.y;
    }
    s_Pending.push_back(event);
}

void QueueWheel(const SDL_MouseWheelEvent& wheel)
{
    // An amount that is no number would make every later step count
    // meaningless.
    if (!std::isfinite(wheel.preciseY))
        return;
    SystemEvent event = MakeEvent(SystemEventKind::MouseWheel);
    event.wheelSteps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    s_Pending.push_back(event);
}

void QueueEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        QueueKey(event.key);
        break;
    case SDL_TEXTINPUT:
        QueueText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        QueueMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        QueueButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        QueueWheel(event.wheel);
        break;
    case SDL_WINDOWEVENT:
        QueueWindowEvent(event.window);
        break;
    case SDL_CLIPBOARDUPDATE:
        NoteClipboardChanged();
        break;
    case SDL_QUIT: // also SIGINT, which SDL turns into a quit
        s_Pending.push_back(MakeEvent(SystemEventKind::WindowClose));
        break;
    default:
        break;
    }
}

} // namespace

bool PeekSystemEvent(SystemEvent& event)
{
    // A logout closes the program as the close box does.
    if (TakeEndRequest())
        s_Pending.push_back(MakeEvent(SystemEventKind::WindowClose));
    SDL_Event sdlEvent;
    while (s_Pending.empty() && SDL_WasInit(SDL_INIT_EVENTS) && SDL_PollEvent(&sdlEvent))
        QueueEvent(sdlEvent);
    if (s_Pending.empty())
        return false;
    event = s_Pending.front();
    return true;
}

void SetTextBoxHasTheKeys(bool hasThem)
{
    s_TextBoxHasTheKeys = hasThem;
}

bool PollSystemEvent(SystemEvent& event)
{
    if (!PeekSystemEvent(event))
        return false;
    s_Pending.pop_front();
    return true;
}

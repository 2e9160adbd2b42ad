#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/typed_key_hotkey.h"
#include "engine/app/pump_system_events.h"
#include "tests/support/sessions/sdl_input_events.h"

// Presses on a layout, as SDL reports them (the key's place, the layout's
// code for it, the text it types), go through SDL's own queue and the pump
// into the keyboard's typed ring; each code taken from it stands for the
// letter or sign a button's underline or the editor's brackets name.

namespace {

struct KeyHotkeyCase
{
    const char* name;
    std::vector<SDL_Event> events;
    // What each code taken stands for.
    std::vector<int32_t> hotkeys;
};

void PrintTo(const KeyHotkeyCase& c, std::ostream* out)
{
    *out << c.name;
}

SDL_Event Press(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN)
{
    return SdlKeyEvent(true, scancode, sym);
}

SDL_Event Release(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN)
{
    return SdlKeyEvent(false, scancode, sym);
}

// A key of a layout typing its character.
std::vector<SDL_Event> Typing(SDL_Scancode scancode, SDL_Keycode sym, const char* text)
{
    return {Press(scancode, sym), SdlTextEvent(text), Release(scancode, sym)};
}

const KeyHotkeyCase kCases[] = {
    {"a Russian layout's R typing к", Typing(SDL_SCANCODE_R, 0x43A, "\xD0\xBA"), {'R'}},
    {"a Russian layout's Y typing Н with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_Y, 0x43D), SdlTextEvent("\xD0\x9D"),
      Release(SDL_SCANCODE_Y, 0x43D), Release(SDL_SCANCODE_LSHIFT)},
     {'Y'}},
    {"a Greek layout's M typing μ", Typing(SDL_SCANCODE_M, 0x3BC, "\xCE\xBC"), {'M'}},
    {"a Turkish layout's I typing ı", Typing(SDL_SCANCODE_I, 0x131, "\xC4\xB1"), {'I'}},
    {"a Russian layout's Alt+R",
     {Press(SDL_SCANCODE_LALT), Press(SDL_SCANCODE_R, 0x43A), SdlTextEvent("\xD0\xBA"), Release(SDL_SCANCODE_R, 0x43A),
      Release(SDL_SCANCODE_LALT)},
     {'R'}},
    // The right Alt is an Alt where the key types its own letter with it.
    {"a Russian layout's right Alt+R",
     {Press(SDL_SCANCODE_RALT), Press(SDL_SCANCODE_R, 0x43A), SdlTextEvent("\xD0\xBA"), Release(SDL_SCANCODE_R, 0x43A),
      Release(SDL_SCANCODE_RALT)},
     {'R'}},
    // A Latin letter is the one the layout prints, wherever it sits.
    {"a French layout's Q typing a", Typing(SDL_SCANCODE_Q, 'a', "a"), {'A'}},
    {"a German layout's Y typing Z with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_Y, 'z'), SdlTextEvent("Z"), Release(SDL_SCANCODE_Y, 'z'),
      Release(SDL_SCANCODE_LSHIFT)},
     {'Z'}},
    // A letter no caption marks on a key that carries a sign or a digit on a
    // US keyboard.
    {"a Russian layout's key left of 1 typing ё", Typing(SDL_SCANCODE_GRAVE, 0x451, "\xD1\x91"), {'`'}},
    {"a Russian layout's key right of P typing х", Typing(SDL_SCANCODE_LEFTBRACKET, 0x445, "\xD1\x85"), {'['}},
    {"a French layout's 2 typing é", Typing(SDL_SCANCODE_2, 0xE9, "\xC3\xA9"), {'2'}},
    // A sign or a digit no US key types stands for the key a US keyboard
    // carries it on.
    {"a German layout's key of the US - typing \xC3\x9F", Typing(SDL_SCANCODE_MINUS, 0xDF, "\xC3\x9F"), {'-'}},
    {"a Swedish layout's 4 typing \xC2\xA4 with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_4, '4'), SdlTextEvent("\xC2\xA4"), Release(SDL_SCANCODE_4, '4'),
      Release(SDL_SCANCODE_LSHIFT)},
     {'4'}},
    // A sign or a digit a US keyboard types is itself, wherever the layout
    // puts it: a person's own signs run no command that names another.
    {"a French layout's 4 typing '", Typing(SDL_SCANCODE_4, '\'', "'"), {'\''}},
    {"a French layout's 6 typing -", Typing(SDL_SCANCODE_6, '-', "-"), {'-'}},
    {"a French layout's M typing ,", Typing(SDL_SCANCODE_M, ',', ","), {','}},
    {"a French layout's 4 typing 4 with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_4, '\''), SdlTextEvent("4"), Release(SDL_SCANCODE_4, '\''),
      Release(SDL_SCANCODE_LSHIFT)},
     {'4'}},
    {"a Turkish layout's 4 typing + with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_4, '4'), SdlTextEvent("+"), Release(SDL_SCANCODE_4, '4'),
      Release(SDL_SCANCODE_LSHIFT)},
     {'+'}},
    {"a German layout's 8 typing ( with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_8, '8'), SdlTextEvent("("), Release(SDL_SCANCODE_8, '8'),
      Release(SDL_SCANCODE_LSHIFT)},
     {'('}},
    {"a German layout's key of the US ] typing +", Typing(SDL_SCANCODE_RIGHTBRACKET, '+', "+"), {'+'}},
    {"a US Dvorak layout's key of the US E typing .", Typing(SDL_SCANCODE_E, '.', "."), {'.'}},
    {"a US layout's = typing + with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_EQUALS, '='), SdlTextEvent("+"), Release(SDL_SCANCODE_EQUALS, '='),
      Release(SDL_SCANCODE_LSHIFT)},
     {'+'}},
    // The key left of 1 is "`" whatever it types.
    {"a French layout's key left of 1 typing \xC2\xB2", Typing(SDL_SCANCODE_GRAVE, 0xB2, "\xC2\xB2"), {'`'}},
    {"a Ukrainian layout's key left of 1 typing '", Typing(SDL_SCANCODE_GRAVE, '\'', "'"), {'`'}},
    {"a Turkish layout's key left of 1 typing \"", Typing(SDL_SCANCODE_GRAVE, '"', "\""), {'`'}},
    {"a US layout's key left of 1 typing ~ with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_GRAVE, '`'), SdlTextEvent("~"), Release(SDL_SCANCODE_GRAVE, '`'),
      Release(SDL_SCANCODE_LSHIFT)},
     {'`'}},
    // A dead accent pressed where no box takes text is a key, and leaves
    // the next key its own.
    {"a German layout's dead accent left of 1, then M",
     {Press(SDL_SCANCODE_GRAVE, SDLK_SCANCODE_MASK), Release(SDL_SCANCODE_GRAVE, SDLK_SCANCODE_MASK),
      Press(SDL_SCANCODE_M, 'm'), Release(SDL_SCANCODE_M, 'm')},
     {'`', 'M'}},
    {"a German layout's dead accent on the US = with Shift",
     {Press(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_EQUALS, SDLK_SCANCODE_MASK),
      Release(SDL_SCANCODE_EQUALS, SDLK_SCANCODE_MASK), Release(SDL_SCANCODE_LSHIFT), Press(SDL_SCANCODE_M, 'm'),
      Release(SDL_SCANCODE_M, 'm')},
     {'+', 'M'}},
    // No letter typed, or a letter that is not the key's own.
    {"a digit", Typing(SDL_SCANCODE_5, '5', "5"), {'5'}},
    {"AltGr+E typing the euro sign",
     {Press(SDL_SCANCODE_RALT), Press(SDL_SCANCODE_E, 'e'), SdlTextEvent("\xE2\x82\xAC"), Release(SDL_SCANCODE_E, 'e'),
      Release(SDL_SCANCODE_RALT)},
     {0x20AC}},
    {"AltGr+A typing ą on a Polish layout",
     {Press(SDL_SCANCODE_RALT), Press(SDL_SCANCODE_A, 'a'), SdlTextEvent("\xC4\x85"), Release(SDL_SCANCODE_A, 'a'),
      Release(SDL_SCANCODE_RALT)},
     {0x105}},
    // Text no one key typed.
    {"two Russian letters from an input method", {SdlTextEvent("\xD0\xBA\xD1\x80")}, {0x43A, 0x440}},
};

class TypedKeyHotkey : public testing::TestWithParam<KeyHotkeyCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Sdl.IsRunning()) << SDL_GetError();
        GetKeyboardState().ClearAll(true);
    }

    void TearDown() override { GetKeyboardState().ClearAll(true); }

private:
    CScopedSdlEvents m_Sdl;
};

} // namespace

TEST_P(TypedKeyHotkey, AKeyStandsForWhatItTypesOrForItsUsKeyWhereNoUsKeyTypesThat)
{
    for (const SDL_Event& event : GetParam().events)
        PushSdlEvent(event);
    PumpSystemEvents();
    std::vector<int32_t> hotkeys;
    // Each code is asked of while it is the key in hand, as the windows
    // it is routed to ask.
    while (const int32_t code = GetKeyboardState().GetTypedChar())
        hotkeys.push_back(HotkeyOfTypedKey(code));
    EXPECT_EQ(hotkeys, GetParam().hotkeys) << GetParam().name << ": a hotkey hears another key than the one pressed";
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypedKeyHotkey, testing::ValuesIn(kCases));

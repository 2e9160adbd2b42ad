#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/slides/slide_show_input.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/sdl_input_events.h"

namespace {

// The script brings the program to its main menu and keeps it there while
// the test works it between passes.
const char* const kHoldScript = "wait-until state 1 600\nwait 100000\n";
constexpr int32_t kMenuPasses = 60;

// What the test does in each pump of a slide's wait, and how many pumps
// the waits took in all.
void (*s_PressInWait)() = nullptr;
int32_t s_WaitPumps = 0;
void (*s_ProgramPump)() = nullptr;

void PumpWithPress()
{
    s_WaitPumps++;
    if (s_PressInWait != nullptr)
        s_PressInWait();
    s_ProgramPump();
}

void PushClick()
{
    PushSdlEvent(SdlButtonEvent(true, SDL_BUTTON_LEFT, 1));
    PushSdlEvent(SdlButtonEvent(false, SDL_BUTTON_LEFT, 1));
}

void PushSpace()
{
    PushSdlKeyTap(SDL_SCANCODE_SPACE, SDLK_SPACE);
}

// Enter going down and staying down: the keyboard's repeats follow later.
void PushEnterDown()
{
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    s_PressInWait = nullptr;
}

SDL_Event EnterRepeat()
{
    SDL_Event repeat = SdlKeyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN);
    repeat.key.repeat = 1;
    return repeat;
}

// The program started with the press pushed into every pump of the
// slides' waits, then at its main menu.
class OpeningSlides
{
public:
    explicit OpeningSlides(void (*press)())
    {
        s_PressInWait = press;
        s_WaitPumps = 0;
        CSlideShowInput& input = GetSlideShowInput();
        s_ProgramPump = input.PumpEvents;
        input.PumpEvents = &PumpWithPress;
        m_Session.AddFile("hold.txt", kHoldScript);
        m_Started = m_Session.Start(m_Session.Folder() + "hold.txt");
        input.PumpEvents = s_ProgramPump;
        for (int32_t pass = 0; m_Started && pass < kMenuPasses; pass++)
            m_Session.Pass();
    }

    bool Started() const { return m_Started; }
    void Passes(int32_t count)
    {
        for (int32_t pass = 0; pass < count; pass++)
            m_Session.Pass();
    }
    CGameController& Controller() { return *m_Session.GetController(); }

    // The main menu open, in front, with nothing over it.
    static bool MenuAloneInFront()
    {
        CMainMenu* menu = GetOpenMainMenu();
        return menu != nullptr && GetScreenWindow()->GetFrontChild() == menu;
    }

private:
    CGameSessionDriver m_Session;
    bool m_Started = false;
};

// A slide's wait polls three seconds of the clock, one pump a frame.
constexpr int32_t kPumpsOfOneWait = 150;

// A quick click (pressed and released within one pump, as a touchpad's tap
// or "xdotool click" sends it) ends each slide's wait at the pump it comes
// in, as a key does; the press is no press of the menu after the slides.
void ExpectEachWaitEndsAtThePress(void (*press)())
{
    OpeningSlides program(press);
    ASSERT_TRUE(program.Started());
    EXPECT_GT(s_WaitPumps, 0) << "the slides did not wait";
    EXPECT_LT(s_WaitPumps, kPumpsOfOneWait) << "a wait ran out its time";
    EXPECT_TRUE(OpeningSlides::MenuAloneInFront());
}

} // namespace

TEST(OpeningSlides, AQuickClickSkipsEachSlide)
{
    ExpectEachWaitEndsAtThePress(&PushClick);
}

TEST(OpeningSlides, AKeySkipsEachSlide)
{
    ExpectEachWaitEndsAtThePress(&PushSpace);
}

// The press that skipped a slide is used up: the key's repeats while it
// stays down, through the end of the slides and onto the main menu, press
// no button of it; let go and pressed again, the key is a press.
TEST(OpeningSlides, AKeyHeldFromASlideIsNoPressOfTheMenu)
{
    OpeningSlides program(&PushEnterDown);
    ASSERT_TRUE(program.Started());
    for (int32_t repeat = 0; repeat < 10; repeat++)
    {
        PushSdlEvent(EnterRepeat());
        program.Passes(3);
    }
    EXPECT_TRUE(OpeningSlides::MenuAloneInFront()) << "a repeat pressed the menu's focused button";
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_RETURN, SDLK_RETURN));
    PushSdlKeyTap(SDL_SCANCODE_RETURN, SDLK_RETURN);
    program.Passes(10);
    EXPECT_FALSE(OpeningSlides::MenuAloneInFront()) << "a new press of Enter pressed nothing";
}

// Alt+Enter at the menu, its four keys within one pump, switches the
// screen and presses no button: the menu stays alone in front.
TEST(OpeningSlides, AltEnterAtTheMenuSwitchesTheScreenAndPressesNothing)
{
    OpeningSlides program(nullptr);
    ASSERT_TRUE(program.Started());
    const bool fullScreen = GetScreenFrame()->IsFullScreen();
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_LALT, SDLK_LALT));
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_RETURN, SDLK_RETURN));
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_LALT, SDLK_LALT));
    program.Passes(10);
    EXPECT_NE(GetScreenFrame()->IsFullScreen(), fullScreen);
    EXPECT_TRUE(OpeningSlides::MenuAloneInFront()) << "Alt+Enter pressed the menu's focused button";
}

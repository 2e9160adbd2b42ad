/*
 * Attaches a virtual SDL joystick, sets its inputs through an SDL handle and checks what a
 * separately built CJoystick reports for the same device index, first at rest and then with
 * everything pushed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/input/joystick.h"
#include "engine/platform/input/joystick_devices.h"
#include "tests/support/sessions/sdl_input_events.h"

// A joystick SDL simulates, read through the system's own devices.
TEST(VirtualJoystick, PushedFullyRightItReadsStickRightAndOne)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    // The joysticks start on first use once SDL is up.
    GetJoystickDevices().GetCount();
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_JOYSTICK));

    // Two axes, four buttons and one hat, so axes 0 and 1, button 2 and hat 0 used below all
    // exist.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(device);
    ASSERT_NE(handle, nullptr);
    SDL_JoystickSetVirtualAxis(handle, 0, 0);
    SDL_JoystickSetVirtualAxis(handle, 1, 0);

    CJoystick joystick(static_cast<uint32_t>(device));
    EXPECT_TRUE(joystick.IsPresent());
    EXPECT_STRNE(joystick.GetName().GetText(), "NO JOYSTICK");
    EXPECT_EQ(joystick.Poll(), 0u);

    SDL_JoystickSetVirtualAxis(handle, 0, 32767);
    SDL_JoystickSetVirtualButton(handle, 2, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(handle, 0, SDL_HAT_DOWN);
    // Stick, button and hat share one mask; button 2 adds 1 << 2, which is 4.
    EXPECT_EQ(joystick.Poll(), CJoystick::STICK_RIGHT | (1u << 2) | CJoystick::HAT_DOWN);
    // 32767 is the top of SDL's signed 16-bit axis range, so it scales to exactly 1.
    EXPECT_FLOAT_EQ(joystick.GetX(), 1.0f);
    EXPECT_EQ(joystick.GetY(), 0.0f);

    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(device);
}

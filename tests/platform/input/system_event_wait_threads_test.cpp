#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/input/system_event_wait.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/sessions/sdl_input_events.h"

// Input that arrives while the program waits for its next step wakes it:
// a key pressed during an hour's wait is taken in well under the hour.
TEST(SystemEventWaitThreads, InputArrivingDuringTheWaitEndsIt)
{
    CScopedSdlEvents sdl;
    ASSERT_TRUE(sdl.IsRunning());
    const int64_t hour = 3600LL * 1000000000LL;
    const int64_t start = GetSystemNanoseconds();
    std::thread keyboard([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_A, SDLK_a));
    });
    const bool woken = WaitForSystemEvent(start + hour);
    keyboard.join();
    EXPECT_TRUE(woken);
    EXPECT_LT(GetSystemNanoseconds() - start, hour / 60) << "the wait outlasted the key by a minute";
    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.type, SDL_KEYDOWN);
}

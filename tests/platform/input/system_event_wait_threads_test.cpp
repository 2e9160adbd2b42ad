#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/input/system_event_wait.h"
#include "engine/platform/input/system_events.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/sessions/sdl_input_events.h"

// Input that arrives while the program waits for its next step wakes it:
// a key pressed during an hour's wait is taken in well under the hour, by
// the fetches of the program's next passes.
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
    // A key pushed while the wait looked at the queue may stand behind the
    // marker SDL puts at the queue's end when it fetches: the fetch that
    // meets the marker ends there, and the next pass's fetch takes the key.
    SystemEvent event{};
    bool taken = false;
    for (int32_t pass = 0; pass < 2 && !taken; pass++)
        taken = PollSystemEvent(event);
    ASSERT_TRUE(taken) << "the key that woke the wait is not in the queue";
    EXPECT_EQ(event.kind, SystemEventKind::KeyDown);
    EXPECT_EQ(event.scanCode, 30) << "another key than A";
}

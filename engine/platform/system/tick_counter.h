#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start; wraps after about 49 days.
uint32_t GetTickCount();

// True when the tick count now has passed the time: a signed difference,
// so the answer stays right when the 32-bit count wraps.
inline bool IsTickAfter(uint32_t now, uint32_t time)
{
    return static_cast<int32_t>(now - time) > 0;
}

// The tick count for a loop that waits on it, redrawing or polling: when it
// still reads the loop's last reading, the loop sleeps a display frame's
// time first. The fake clock stands still unless moved, so such a loop
// would otherwise spin for ever, and a fade on it takes as many passes as
// on a display; on the system's clock a loop faster than the display's
// refresh redraws no more often than it.
uint32_t GetTickCountAfter(uint32_t last);
constexpr uint32_t FRAME_MILLISECONDS = 16;

// The millisecond tick count, low 24 bits.
uint32_t GetTickCount24();

// A monotonic counter for measuring short intervals, and its ticks per second.
int64_t GetHighResolutionCounter();
int64_t GetHighResolutionFrequency();

// Where the tick count and the counter read the time: nanoseconds since an
// arbitrary start, by default the process's own clock (the system's
// monotonic clock, or the fake clock under VP_FAKE_CLOCK=1). Tests install
// one they move by hand; none (nullptr) puts back the process's own.
// Answers the previous.
typedef int64_t (*NanosecondClock)();
NanosecondClock SetNanosecondClock(NanosecondClock clock);
// The clock the time is read from now: what a part that installs another
// puts back when it is done.
NanosecondClock GetNanosecondClock();

// The fake clock: a manual clock at a fixed start that only moves when told.
// VP_FAKE_CLOCK=1 in the environment starts it at the first reading of the
// time, as the process's own clock; code may start it for a while (a
// recording, a test's game) and put back the clock it found. While it runs,
// the main loop moves it one fixed step before each pass and
// SleepMilliseconds moves it instead of sleeping, so runs repeat exactly.
void StartFakeClock();
bool IsFakeClockRunning();
// Nothing unless the fake clock runs.
void AdvanceFakeClock(int64_t nanoseconds);
// One step of the main loop on the fake clock: the float 1/60 when read back.
constexpr int64_t FAKE_CLOCK_STEP_NANOSECONDS = 16666667;

// Waits, or on the fake clock moves it by the time.
void SleepMilliseconds(uint32_t milliseconds);

// The system's monotonic clock in nanoseconds, whatever clock the program
// reads: for waits that take real time even while the fake clock runs.
int64_t GetSystemNanoseconds();
// Sleeps until the system's clock reads the time; at once when it has
// passed. The fake clock does not move.
void SleepUntilSystemTime(int64_t nanoseconds);

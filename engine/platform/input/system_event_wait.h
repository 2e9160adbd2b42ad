#pragma once

#include <cstdint>

// Waits until a system event is waiting or the system's clock (not the
// fake one) reads the deadline, whichever comes first; true when an event
// is waiting. The event stays queued for PollSystemEvent. Where the video
// driver can wake the program (X11, Wayland) the wait costs nothing; under
// the others SDL looks at its queue every millisecond. A deadline already
// passed answers at once whether an event is queued; no event system,
// false at once.
bool WaitForSystemEvent(int64_t deadline);

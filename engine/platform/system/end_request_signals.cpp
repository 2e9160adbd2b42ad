#include "engine/platform/system/end_request_signals.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <new>

namespace {

// Shared with the box's process, which is forked while it stands: it
// writes its own id here, and a request that came before it did is seen
// by one side or the other.
enum EndRequest : int
{
    kNotRequested,
    kRequested,
    kRequestTaken,
};

struct SharedEndState
{
    std::atomic<int> endRequested;
    std::atomic<int> boxProcess;
};
static_assert(std::atomic<int>::is_always_lock_free, "the state is touched from a signal handler");

SharedEndState* SharedState()
{
    static SharedEndState* const s_State = [] {
        void* page = mmap(nullptr, sizeof(SharedEndState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return page == MAP_FAILED ? nullptr : new (page) SharedEndState{{0}, {0}};
    }();
    return s_State;
}

// Set once, before any handler can run, so that the handler never makes it.
SharedEndState* s_pState = nullptr;
bool s_Listening = false;
struct sigaction s_TerminateBefore;
struct sigaction s_HangUpBefore;

// Only async-signal-safe calls: the flag the event pump turns into a close,
// and the box's process ended, so that the wait for its click returns.
void AnswerEndRequest(int)
{
    int none = kNotRequested;
    s_pState->endRequested.compare_exchange_strong(none, kRequested);
    const int box = s_pState->boxProcess;
    if (box > 0)
        kill(box, SIGKILL);
}

} // namespace

void StartListeningForEndRequests()
{
    if (s_Listening)
        return;
    s_pState = SharedState();
    if (s_pState == nullptr)
        return;
    s_pState->endRequested = kNotRequested;
    struct sigaction action = {};
    action.sa_handler = AnswerEndRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &s_TerminateBefore);
    sigaction(SIGHUP, &action, &s_HangUpBefore);
    s_Listening = true;
}

void StopListeningForEndRequests()
{
    if (!s_Listening)
        return;
    sigaction(SIGTERM, &s_TerminateBefore, nullptr);
    sigaction(SIGHUP, &s_HangUpBefore, nullptr);
    s_Listening = false;
    s_pState->endRequested = kNotRequested;
}

bool IsEndRequestedBySystem()
{
    return s_Listening && s_pState->endRequested != kNotRequested;
}

bool TakeEndRequest()
{
    int requested = kRequested;
    return s_Listening && s_pState->endRequested.compare_exchange_strong(requested, kRequestTaken);
}

bool SetStandingBoxProcess(int process)
{
    if (!s_Listening)
        return true;
    s_pState->boxProcess = process;
    return s_pState->endRequested == kNotRequested;
}

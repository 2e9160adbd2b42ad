#pragma once

#include <cstdint>

// What the main loop does between its passes, so that a game at rest costs
// the machine next to nothing.
//
// While the game runs in real time, a pass that is done leaves the machine
// to others until its next fixed step is due or input arrives, whichever
// comes first: a step is never late for the wait, and a key or a pointer
// move is taken at once (its pass runs no update when no step is due).
//
// Passes that simulate one fixed step whatever the real time never wait:
// the fake clock's (tests and scripted runs go as fast as the machine
// allows) and the profiler's. The background does not wait here either:
// the event pump sleeps there already.
//
// A paced run ("VP_PACED=1", for measuring a scripted run's load) keeps
// the fake clock's step a pass but spaces the passes one step apart on the
// system's clock, as a player's game runs; input does not shorten its
// waits, or the script's own input would run its passes back to back.
class CMainLoopWait
{
public:
    explicit CMainLoopWait(bool paced)
        : m_Paced(paced)
    {
    }

    enum class Kind
    {
        NONE,
        UNTIL_STEP_OR_INPUT,
        UNTIL_TIME,
    };
    struct Decision
    {
        Kind kind;
        // On the system's clock.
        int64_t deadline;
    };

    // After a pass that ended at now (system clock): whether the game ran
    // its fixed-step pass and the seconds that pass said were left until
    // its next step.
    Decision Decide(bool gameRan, float secondsUntilNextStep, int64_t now);

private:
    bool m_Paced;
    // The system-clock time the next paced pass is due; 0 before the first.
    int64_t m_PacedDue = 0;
};

// The program's loop: decides with the system's clock and waits as decided.
void WaitAfterMainLoopPass(bool gameRan, float secondsUntilNextStep);

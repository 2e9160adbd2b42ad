#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/autopilot/autopilot_script.h"
#include "game/frontend/autopilot/random_input.h"
#include "game/playfield/ball/ball_follower.h"

class CFrameInterface;

// The program driving itself from a script ("VP_AUTOPILOT=<file>", on the
// fake clock): what it does reaches the game only as injected device input;
// it reads the game only to wait and to check. The controller steps it
// first in each update and hands it the picture after drawing.
//
// Ends: 0 after "quit" or the script's last line, 3 for a failed wait or
// expectation, 4 for an unreadable script or no fake clock; the reason goes
// to stderr with the script's line.
class CAutopilot
{
public:
    enum
    {
        EXIT_DONE = 0,
        EXIT_CHECK_FAILED = 3,
        EXIT_BAD_SCRIPT = 4
    };

    // The running autopilot: made on the first call when the environment
    // names a script; none otherwise.
    static CAutopilot* Get();
    // The program run is over: the script's autopilot goes (closing its
    // logs), and a program started again in this process reads the
    // environment afresh on its first call.
    static void EndRun();
    // Whether this run has looked for its script already.
    static bool IsAsked();

    // Loads a script file; a failure ends the run at the first step.
    explicit CAutopilot(const char* scriptPath);
    ~CAutopilot();

    // Runs the commands due in this pass.
    void Step();
    // After the playfield's part of the pass's picture is drawn into the
    // game's frame (the CRC log); a screenshot asked for is taken of the
    // picture once it was presented, and the script goes on after that.
    void AfterDraw(const CFrameInterface& frame);

    bool IsFinished() const { return m_Finished; }
    int GetExitCode() const { return m_ExitCode; }
    int32_t GetPass() const { return m_Pass; }

private:
    // False while the command waits for a later pass.
    bool Run(const AutopilotCommand& command);
    bool Evaluate(const std::vector<std::string>& words) const;
    // The second half of a click, a pass after its press.
    void ReleaseClick(const AutopilotCommand& command);
    // False until the drag's release has had its pass.
    bool Drag(const AutopilotCommand& command);
    // False until the next drawn picture was taken.
    bool AskScreenshot(const AutopilotCommand& command);
    void Finish(int exitCode, int32_t line, const std::string& reason);
    bool PressNamedKey(const std::string& name, bool down, bool up);
    // "random SEED STEPS LOG": puts the next random input before the
    // command and writes it to the log; false once all were drawn.
    bool DrawRandomInput();
    // While "follow-ball on": the follower's aim as a pointer move and Space.
    void FollowBall();
    void ReleaseShoot();
    // While "tutorials dismiss": Space once a page has stood for long
    // enough to take a key, as a player would press it.
    void DismissTutorialPage();

    std::vector<AutopilotCommand> m_Commands;
    size_t m_Next = 0;
    int32_t m_Pass = 0;
    // Passes the current wait has lasted.
    int32_t m_Waited = 0;
    bool m_Finished = false;
    int m_ExitCode = EXIT_DONE;
    std::string m_PendingScreenshot;
    bool m_Drawn = false;
    FILE* m_pCrcLog = nullptr;
    bool m_FollowingBall = false;
    CBallFollower m_Follower;
    bool m_ShootDown = false;
    bool m_DismissingTutorials = false;
    // Passes the tutorial page on screen has stood; 0 without one.
    int32_t m_TutorialPagePasses = 0;
    // The button a click pressed and releases on the next pass.
    uint32_t m_ClickButton = 0;
    // While a "random" command runs: its inputs still to draw, and the log
    // of those drawn, a script that plays them again.
    std::unique_ptr<CRandomInput> m_pRandomInput;
    int32_t m_RandomInputsLeft = 0;
    FILE* m_pRandomLog = nullptr;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/tree/input_capture_window.h"
#include "game/frontend/player_flow/player_flow_hooks.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

class CJButton;
class CTestRound;
class CTestRoundSet;

// The player's dialogs over a window tree: the playfield's data with the
// ring, lock and ship pictures the dialogs show ("Heron" and "Kestrel"
// selectable, "Player Ships/Boss" not), thumbnails of the rounds, a round
// set of the size asked for, and the game starts and resumes recorded
// instead of played. A stand-in menu is the dialogs' first return window.
class PlayerFlowTest : public PlayfieldTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A current set "Standard" of that many rounds, "Round 1" onwards.
    void UseRoundSet(uint32_t roundCount);
    // Presses the button the way a click reports it, closing what it
    // closes.
    static void Fire(CJButton* button);
    // The root's front window.
    CJWindow* Front() { return m_pTree->Root().GetFrontChild(); }
    // The sequence index of the named picture.
    static int32_t SequenceIndex(const char* name);

    // "start <difficulty> <round>" and "resume", in order.
    static std::vector<std::string> s_Games;
    // What the recorded resume answers.
    static bool s_ResumeAnswer;

    std::unique_ptr<CWindowTestTree> m_pTree;
    CJInputCaptureWindow* m_pMenu = nullptr;
    std::vector<std::unique_ptr<CTestRound>> m_SetRounds;
    CTestRoundSet* m_pSet = nullptr;

private:
    CPlayerFlowHooks m_SavedHooks{};
};

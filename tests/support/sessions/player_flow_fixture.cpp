/*
 * Builds and clears the state that the dialog tests share: hooks that log games as text, pictures,
 * a window tree with a menu, and a round set. The hooks and the frame list are reached through
 * global getters, so SetUp saves the hooks before replacing them, and TearDown restores them and
 * empties the frame list.
 */
#include "tests/support/sessions/player_flow_fixture.h"

#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/player_flow/player_flow_hooks.h"
#include "game/records/stats.h"
#include "tests/support/playfield/sprite_fixtures.h"
#include "tests/support/playfield/test_round_set.h"

// Static because the hook lambdas capture nothing and so have no fixture object to write to.
std::vector<std::string> PlayerFlowTest::s_Games;
bool PlayerFlowTest::s_ResumeAnswer = true;

void PlayerFlowTest::SetUp()
{
    PlayfieldTest::SetUp();
    m_SavedHooks = GetPlayerFlowHooks();
    s_Games.clear();
    s_ResumeAnswer = true;
    GetPlayerFlowHooks().StartNewGame = [](uint32_t difficulty, int32_t round) {
        s_Games.push_back("start " + std::to_string(difficulty) + " " + std::to_string(round));
        return true;
    };
    GetPlayerFlowHooks().ResumeGame = [] {
        s_Games.push_back("resume");
        return s_ResumeAnswer;
    };
    GetFrameList().AddItemWithObject(MakeSolidFrame(105, 80, 0x0777), "Large Folder");
    // Each sequence gets its own value, from 0x5100 for "Coin" to 0x5104 for Kestrel.
    uint16_t value = 0x5100;
    for (const char* name : {"Coin", "Locked Checkpoint", "Player Ships/Selectable Player Ships/Heron", "Player Ships/Boss",
                             "Player Ships/Selectable Player Ships/Kestrel"})
        m_Sequences.Add(name, MakeSolidSequence(2, 20, 10, value++, 10.0f));
    m_pTree = std::make_unique<CWindowTestTree>();
    m_pMenu = new CJInputCaptureWindow(&m_pTree->Root(), "Menu");
    m_pMenu->SetSize(200, 100);
    m_pTree->Root().AddChildFront(m_pMenu);
    UseRoundSet(12);
}

void PlayerFlowTest::TearDown()
{
    // The windows go first, while the frames and the base fixture's data still exist.
    m_pTree.reset();
    GetPlayerFlowHooks() = m_SavedHooks;
    GetFrameList().DeleteAllItems();
    PlayfieldTest::TearDown();
    // The set was given raw pointers to these rounds, so they are kept until the base teardown is
    // done.
    m_SetRounds.clear();
}

void PlayerFlowTest::UseRoundSet(uint32_t roundCount)
{
    // One set of the name at a time.
    const int32_t previous = GetRoundSetLibrary().Find("Standard", -1);
    // A repeated call replaces the set, but the earlier rounds stay in m_SetRounds until TearDown.
    if (previous >= 0)
        GetRoundSetLibrary().RemoveAt(static_cast<uint32_t>(previous));
    m_pSet = MakeCurrentTestRoundSet("Standard");
    for (uint32_t i = 0; i < roundCount; i++)
    {
        const std::string name = "Round " + std::to_string(i + 1);
        m_SetRounds.push_back(
            std::make_unique<CTestRound>(name.c_str(), std::vector<TestBrickKind>{TestBrickKind::Required}));
        m_pSet->AddRound(m_SetRounds.back().get());
    }
}

void PlayerFlowTest::Fire(CJButton* button)
{
    CDeferredDestroyScope scope;
    button->Fire();
}

int32_t PlayerFlowTest::SequenceIndex(const char* name)
{
    return GetSequenceList().Find(name, -1);
}

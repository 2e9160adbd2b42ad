/*
 * Checks the timing and effects of plug-ins that control a brick: waits, sequences, triggers,
 * self-destruction and replacement by another style. A test hangs plug-ins on a named brick, runs
 * a counted number of updates and looks at the sequence's current step or at the frames noted by
 * an action. The frame counter is static and shared by the noting actions, so it is reset for each
 * test and advanced only through Frame. Times are given in seconds and run at 60 updates a second,
 * which turns each delay into an exact update number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bricks/actions/advance_to_next_item_in_sequence.h"
#include "game/bricks/base/brick_messages.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/plug_ins/brick_plug_in_change_self.h"
#include "game/bricks/plug_ins/brick_plug_in_self_removal.h"
#include "game/bricks/plug_ins/brick_plug_in_sequence.h"
#include "game/bricks/plug_ins/brick_plug_in_triggers.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "tests/support/playfield/brick_script_field.h"

namespace {

// An action that notes the frame it ran in and whether its brick still
// stood then.
class CNotingAction : public CAction
{
    VP_DECLARE_CLASS(CNotingAction)
public:
    CNotingAction() { ConstructProperties(SGetClassInfo()); }
    ~CNotingAction() override { DestroyProperties(SGetClassInfo()); }

    static int32_t s_Frame;
    std::vector<int32_t> m_Frames;
    const CBrickBase* m_pWatched = nullptr;
    bool m_WatchedStood = false;

protected:
    void DoExecute(bool&) override
    {
        m_Frames.push_back(s_Frame);
        // Overwritten at each run, so it tells about the latest one. With no watched brick it
        // stays false.
        m_WatchedStood = m_pWatched != nullptr && !m_pWatched->IsDestroyed();
    }
};

int32_t CNotingAction::s_Frame = 0;

VP_IMPLEMENT_CLASS(CNotingAction, CAction, 1.0f)

void CNotingAction::RegisterProperties(CClassInfo*)
{
}

class BrickControlPlugInsTest : public BrickScriptFieldTest
{
protected:
    void SetUp() override
    {
        BrickScriptFieldTest::SetUp();
        CNotingAction::s_Frame = 0;
    }

    // One frame, counted for the noting actions.
    void Frame()
    {
        // Counted before the update, so an action running in the first update notes 1, not 0.
        CNotingAction::s_Frame++;
        Run();
    }

    // Static, like Wait, so the lambdas in the replacement test can call it without capturing the
    // fixture and still convert to plain function pointers. Steps run in list order, numbered from
    // 0.
    static CBrickPlugInSequence* Sequence(int32_t whenDone, std::vector<CBrickPlugIn*> steps)
    {
        auto* sequence = new CBrickPlugInSequence();
        sequence->SetDefaults();
        // Set after SetDefaults, so the caller's choice is the one that stands.
        sequence->m_WhenDone = whenDone;
        for (CBrickPlugIn* step : steps)
            sequence->AddStep(step);
        return sequence;
    }

    static CBrickPlugInWaitXSeconds* Wait(float seconds)
    {
        auto* wait = new CBrickPlugInWaitXSeconds();
        wait->m_TimeToWait = seconds;
        return wait;
    }
};

TEST_F(BrickControlPlugInsTest, AOneSecondWaitEndsInUpdate60AndTheDestroyAfterItActsInUpdate61)
{
    CScriptTestBrick* brick = AddNamedBrick("Gate", 100.0f, 100.0f);
    // Refusing, so the brick stays to be looked at.
    brick->m_DestroyedAnswer = 2;
    CBrickPlugInSequence* sequence =
        Script(brick, Sequence(CBrickPlugInSequence::STOP, {Wait(1.0f), new CBrickPlugInDestroySelf()}));
    Run(59);
    // One second is 60 updates: after 59 the wait is still the current step, and the 60th moves on
    // to step 1. The destroy step does not run in that same update, so the brick is first asked to
    // go in the 61st.
    EXPECT_EQ(sequence->m_CurrentStep, 0u);
    Run();
    EXPECT_EQ(sequence->m_CurrentStep, 1u);
    EXPECT_EQ(brick->m_Destructions, 0);
    Run();
    EXPECT_EQ(brick->m_Destructions, 1);
}

TEST_F(BrickControlPlugInsTest, EveryTwoSecondsThreeTimesFiresInUpdates120240And360ThenReportsDone)
{
    CScriptTestBrick* brick = AddNamedBrick("Gate", 100.0f, 100.0f);
    auto* every = new CBrickPlugInTriggerActionEveryXSeconds();
    every->m_TimeToWait = 2.0f;
    every->m_RepeatLimit = 3;
    auto* action = new CNotingAction();
    every->m_pAction = action;
    // In a sequence with a wait after it, so its done shows as the step.
    CBrickPlugInSequence* sequence =
        Script(brick, Sequence(CBrickPlugInSequence::STOP, {every, Wait(1000.0f)}));
    // 400 frames go past the third firing at 360. The step reaching 1 shows that the trigger
    // reported done after its limit of three; the long wait then holds the sequence there.
    for (int32_t i = 0; i < 400; i++)
        Frame();
    EXPECT_EQ(action->m_Frames, (std::vector<int32_t>{120, 240, 360}));
    EXPECT_EQ(sequence->m_CurrentStep, 1u);
}

TEST_F(BrickControlPlugInsTest, AHitTriggerActsBeforeTheKindDecidesAndWaitsOutItsRetriggerTime)
{
    CScriptTestBrick* brick = AddNamedBrick("Gate", 100.0f, 100.0f);
    auto* trigger = Script(brick, new CBrickPlugInTriggerActionWhenHit());
    auto* action = new CNotingAction();
    action->m_pWatched = brick;
    trigger->m_pAction = action;
    Frame();
    CBrickHitByBallOrShotMessage hit(nullptr);
    // Goes to the plug-ins alone, so the brick's kind does not act on it and the brick survives
    // for the later hits.
    brick->SendToPlugIns(hit);
    for (int32_t i = 0; i < 10; i++)
        Frame();
    // Ten updates after the first hit, at frame 11, the trigger is still waiting and ignores this
    // one. At frame 31, thirty updates after the first, it fires again.
    brick->SendToPlugIns(hit);
    EXPECT_EQ(action->m_Frames.size(), 1u);
    for (int32_t i = 0; i < 20; i++)
        Frame();
    // The brick's kind destroys it on this hit; the action ran first.
    brick->HitByBallOrShot(nullptr, Vector2{0.0f, 1.0f});
    EXPECT_EQ(action->m_Frames, (std::vector<int32_t>{1, 31}));
    EXPECT_TRUE(action->m_WatchedStood);
    EXPECT_TRUE(brick->IsDestroyed());
}

TEST_F(BrickControlPlugInsTest, AnAdvanceOnTheLastStepUnderStopEndsTheSequenceAndIsHandled)
{
    CScriptTestBrick* brick = AddNamedBrick("Gate", 100.0f, 100.0f);
    AddNamedBrick("Other", 200.0f, 100.0f);
    CBrickPlugInSequence* sequence =
        Script(brick, Sequence(CBrickPlugInSequence::STOP, {Wait(100.0f), Wait(100.0f)}));
    Run();
    CAdvanceToNextItemInSequence advance;
    // Written in another case than the brick's "Gate", and still finds it.
    advance.m_BrickWithSequence.m_Name = "GATE";
    bool handled = false;
    advance.Execute(handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(sequence->m_CurrentStep, 1u);
    handled = false;
    // Advancing from the last step moves the index to 2, the number of steps, which means ended.
    // The sequence then reports done at its next update.
    advance.Execute(handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(sequence->m_CurrentStep, 2u);
    PlugInStepRecord record{CBrickBase::kPlugInStep, false};
    sequence->Update(record);
    EXPECT_TRUE(record.done);

    // This brick exists but carries no sequence, so the action leaves handled false.
    advance.m_BrickWithSequence.m_Name = "Other";
    handled = false;
    advance.Execute(handled);
    EXPECT_FALSE(handled);
}

TEST_F(BrickControlPlugInsTest, AWaitForABrickNoneBearsEndsAtTheFirstUpdate)
{
    CScriptTestBrick* brick = AddNamedBrick("Gate", 100.0f, 100.0f);
    auto* wait = new CBrickPlugInWaitForBrickToBeDestroyed();
    // No brick has this name, which counts as already destroyed rather than as something to wait
    // for.
    wait->m_TriggerBrick.m_Name = "Nobody";
    CBrickPlugInSequence* sequence = Script(brick, Sequence(CBrickPlugInSequence::STOP, {wait, Wait(100.0f)}));
    Run();
    EXPECT_EQ(sequence->m_CurrentStep, 1u);
}

// A brick that refuses destruction is asked again every update, and its
// destruction trigger hears every attempt: scripts rely on that.
TEST_F(BrickControlPlugInsTest, DestroySelfOnARefusingBrickRetriesAndItsTriggerFiresEveryUpdate)
{
    CScriptTestBrick* brick = AddNamedBrick("Gate", 100.0f, 100.0f);
    // The answer 2 makes the brick refuse, as in the wait test, so five frames give five attempts.
    // The trigger notes frames 1 to 5, the same frames in which the attempts are made.
    brick->m_DestroyedAnswer = 2;
    Script(brick, new CBrickPlugInDestroySelf());
    auto* trigger = Script(brick, new CBrickPlugInTriggerActionWhenDestroyed());
    auto* action = new CNotingAction();
    trigger->m_pAction = action;
    for (int32_t i = 0; i < 5; i++)
        Frame();
    EXPECT_EQ(brick->m_Destructions, 5);
    EXPECT_EQ(action->m_Frames, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(brick->IsDestroyed());
}

// Searches depth first through nested containers and stops at the first match. Null children are
// legal and are skipped. The cast to a container is made only after IsKindOf has confirmed the
// type.
bool HoldsChangeSelf(CBrickPlugInProxy& container)
{
    for (uint32_t i = 0; i < container.GetChildCount(); i++)
    {
        CBrickPlugIn* child = container.GetChild(i);
        if (child == nullptr)
            continue;
        if (child->IsKindOf(CBrickPlugInChangeSelfAfterDelay::SGetClassInfo()))
            return true;
        if (child->IsKindOf(CBrickPlugInProxy::SGetClassInfo()) &&
            HoldsChangeSelf(*static_cast<CBrickPlugInProxy*>(child)))
            return true;
    }
    return false;
}

struct ChangeSelfCase
{
    const char* name;
    // Puts the change-self plug-in into the brick's script.
    void (*place)(CBrickBase& brick, CBrickPlugIn* changeSelf);
};

// The change-self plug-in replaces the brick whose update runs it. It used
// to free the old sprite inside that update and, nested below the top
// container, to be freed with the old brick and copied into the new one.
TEST_F(BrickControlPlugInsTest, ChangeSelfReplacesItsBrickOnceWhereverItIsNested)
{
    const ChangeSelfCase cases[] = {
        {"top", [](CBrickBase& brick, CBrickPlugIn* change) { brick.GetPlugIns().AddPlugIn(change); }},
        {"in a sequence",
         [](CBrickBase& brick, CBrickPlugIn* change) {
             brick.GetPlugIns().AddPlugIn(Sequence(CBrickPlugInSequence::STOP, {change, Wait(100.0f)}));
         }},
        {"in a second container",
         [](CBrickBase& brick, CBrickPlugIn* change) {
             auto* inner = new CBrickPlugInSimultaneous();
             inner->AddPlugIn(Wait(100.0f));
             inner->AddPlugIn(change);
             brick.GetPlugIns().AddPlugIn(inner);
         }},
    };
    for (const ChangeSelfCase& c : cases)
    {
        CScriptTestBrick* brick = AddNamedBrick("Gate", 120.0f, 80.0f);
        CGameSprite* oldSprite = brick->GetSprite();
        // This wait and those placed beside or after the plug-in last far longer than the test, so
        // they cannot end and alter the outcome.
        Script(brick, Wait(50.0f));
        c.place(*brick, CreateChangeSelfAfterDelay(10.0f / 60.0f, StyleIndex("Quiet")));
        // 10 / 60 of a second is ten updates: after nine the old sprite still heads the list, and
        // the tenth replaces it.
        Run(9);
        EXPECT_EQ(m_pPlayfield->m_pBricks->GetHead(), oldSprite) << c.name;
        Run();
        // From here the old sprite is only compared as an address and the old brick is not
        // touched, since the replacement has taken them out of the list.
        CSprite* newSprite = m_pPlayfield->m_pBricks->GetHead();
        ASSERT_NE(newSprite, oldSprite) << c.name;
        EXPECT_EQ(m_pPlayfield->m_pBricks->Count(), 1) << c.name;
        auto* replaced = FirstBehaviourAs<CBrickNormal>(newSprite);
        ASSERT_NE(replaced, nullptr) << c.name;
        EXPECT_STREQ(replaced->GetName().GetText(), "Gate") << c.name;
        EXPECT_EQ(replaced->m_StyleSheet, StyleIndex("Quiet")) << c.name;
        EXPECT_EQ(newSprite->m_Position.x, 120.0f) << c.name;
        EXPECT_EQ(newSprite->m_Position.y, 80.0f) << c.name;
        // If the plug-in were copied along, the new brick would replace itself in turn ten updates
        // later. The 30 updates below give that time to show.
        EXPECT_FALSE(HoldsChangeSelf(replaced->GetPlugIns())) << c.name;
        EXPECT_EQ(replaced->GetPlugIns().GetOwner(), replaced) << c.name;
        Run(30);
        EXPECT_EQ(m_pPlayfield->m_pBricks->GetHead(), newSprite) << c.name;
        // Empties the list, so the next case starts with its own brick as head and a count of 1.
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

} // namespace

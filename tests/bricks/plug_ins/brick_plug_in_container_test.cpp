/*
 * Checks how a container of plug-ins passes calls on to its children: in order, past null entries,
 * to children added midway, and with different rules for done and stop. Recording plug-ins append
 * a line to a shared log for the calls they hear, so the order of the log is the order of the
 * visits. The remaining tests cover ownership on adding and removing, and a nested container
 * written to text and read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bricks/base/brick_messages.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

using Lines = std::vector<std::string>;

// A plug-in that appends a recording plug-in to its container the first
// time it hears a message.
class CAddingPlugIn : public CBrickPlugIn
{
public:
    CAddingPlugIn(CBrickPlugInSimultaneous* container, std::vector<std::string>* log)
        : m_pContainer(container)
        , m_pLog(log)
    {
    }

    void OnMessage(CMessage&) override
    {
        // The container pointer doubles as the flag for not having added yet: it is cleared after
        // the first message, so later ones add nothing.
        if (m_pContainer == nullptr)
            return;
        m_pContainer->AddPlugIn(new CRecordingPlugIn(m_pLog, "added"));
        m_pContainer = nullptr;
    }

    CBrickPlugInSimultaneous* m_pContainer;
    std::vector<std::string>* m_pLog;
};

class BrickPlugInContainerTest : public testing::Test
{
protected:
    CRecordingPlugIn* Add(const char* name)
    {
        auto* plugIn = new CRecordingPlugIn(&m_Log, name);
        m_Container.AddPlugIn(plugIn);
        return plugIn;
    }

    // Declared before the container so that it is destroyed after it; the recording plug-ins keep
    // a pointer to this log.
    std::vector<std::string> m_Log;
    CBrickPlugInSimultaneous m_Container;
};

TEST_F(BrickPlugInContainerTest, EveryOperationSkipsNullChildrenAndKeepsThem)
{
    Add("a");
    m_Container.AddPlugIn(nullptr);
    Add("b");
    // Adding a plug-in already logs an owner line, so those lines are dropped before the calls
    // under test.
    m_Log.clear();
    CMessage message(GetTriggeredMessageId());
    PlugInStepRecord record{0.016666668f, false};
    bool stop = false;
    EditorDrawContext context{nullptr, nullptr, 0, false, 1, 0};

    // A null owner is still passed on to the children, which gives the first two log lines.
    m_Container.SetOwner(nullptr);
    m_Container.Start(nullptr);
    m_Container.Update(record);
    m_Container.AfterUpdate(stop);
    m_Container.OnMessage(message);
    m_Container.DrawEditorOverlay(context);
    m_Container.AfterDraw(nullptr);

    const std::string triggered = "message " + std::to_string(GetTriggeredMessageId());
    EXPECT_EQ(m_Log, Lines({"a:owner", "b:owner", "a:start", "b:start", "a:update", "b:update", "a:after update",
                            "b:after update", "a:" + triggered, "b:" + triggered, "a:overlay", "b:overlay",
                            "a:after draw", "b:after draw"}));
    // The null entry is skipped but keeps its place, so the count is 3 and not 2.
    EXPECT_EQ(m_Container.GetChildCount(), 3u);
    EXPECT_FALSE(stop);
}

TEST_F(BrickPlugInContainerTest, DoneSetByOneChildIsTheContainersForTheStep)
{
    Add("first")->m_SetsDone = true;
    CRecordingPlugIn* second = Add("second");
    PlugInStepRecord record{0.016666668f, false};
    m_Container.Update(record);
    EXPECT_TRUE(record.done);
    // Children share one record, and done does not cut the round short: the second child is still
    // updated and finds the flag already set.
    EXPECT_TRUE(second->m_SawDone);
}

TEST_F(BrickPlugInContainerTest, StopEndsTheAfterUpdateAtTheChildThatSetIt)
{
    Add("a");
    Add("b")->m_SetsStop = true;
    Add("c");
    m_Log.clear();
    bool stop = false;
    m_Container.AfterUpdate(stop);
    EXPECT_TRUE(stop);
    // Unlike done, stop ends the visits at once, so "c" logs nothing.
    EXPECT_EQ(m_Log, Lines({"a:after update", "b:after update"}));
}

TEST_F(BrickPlugInContainerTest, ChildAddedDuringACallIsVisitedInIt)
{
    m_Container.AddPlugIn(new CAddingPlugIn(&m_Container, &m_Log));
    CMessage message(GetBrickDestroyedMessageId());
    m_Container.OnMessage(message);
    // The owner line comes from the adding itself. The destroyed line shows that the running loop
    // reached the new last child.
    EXPECT_EQ(m_Log, Lines({"added:owner", "added:destroyed"}));
}

TEST_F(BrickPlugInContainerTest, AddingGivesTheOwnerAndRemovingKeepsTheOthersInOrder)
{
    CScriptedBrick owner;
    // Set before the children are added, so they can get the owner only through AddPlugIn.
    m_Container.SetOwner(&owner);
    CRecordingPlugIn* a = Add("a");
    CRecordingPlugIn* b = Add("b");
    CRecordingPlugIn* c = Add("c");
    EXPECT_EQ(b->GetOwner(), &owner);

    m_Container.RemovePlugIn(b);
    ASSERT_EQ(m_Container.GetChildCount(), 2u);
    EXPECT_EQ(m_Container.GetChild(0), a);
    EXPECT_EQ(m_Container.GetChild(1), c);

    CRecordingPlugIn stranger;
    // Removing a plug-in the container does not hold changes nothing.
    m_Container.RemovePlugIn(&stranger);
    EXPECT_EQ(m_Container.GetChildCount(), 2u);
    // Removed, not deleted: the caller owns it again.
    delete b;
}

// A brick's script is part of the level: it is written with the brick's
// class names and read back child by child.
TEST_F(BrickPlugInContainerTest, ScriptSurvivesTheObjectText)
{
    // A container inside the container, to show that writing and reading go down more than one
    // level.
    auto* inner = new CBrickPlugInSimultaneous;
    inner->AddPlugIn(new CRecordingPlugIn);
    m_Container.AddPlugIn(new CRecordingPlugIn);
    m_Container.AddPlugIn(inner);

    const std::string text = ObjectText(&m_Container);
    EXPECT_NE(text.find("Simultaneous PlugIn=CRecordingPlugIn"), std::string::npos) << text;
    std::unique_ptr<CObject> read = ObjectFromText(text);
    ASSERT_NE(read, nullptr);
    // The cast relies on the text naming the same class that was written.
    auto* copy = static_cast<CBrickPlugInSimultaneous*>(read.get());
    ASSERT_EQ(copy->GetChildCount(), 2u);
    EXPECT_EQ(copy->GetChild(0)->GetClassInfo(), CRecordingPlugIn::SGetClassInfo());
    ASSERT_EQ(copy->GetChild(1)->GetClassInfo(), CBrickPlugInSimultaneous::SGetClassInfo());
    EXPECT_EQ(static_cast<CBrickPlugInSimultaneous*>(copy->GetChild(1))->GetChildCount(), 1u);
}

} // namespace

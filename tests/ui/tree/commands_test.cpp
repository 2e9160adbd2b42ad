/*
 * Checks which calls commands make, in what order, and when they refuse to run. Composite commands
 * are filled with logging commands that write to one shared log when run, asked or deleted, so a
 * single comparison covers both the calls and their order. Member commands are tried with a member
 * function, a free function and a closure, with and without an enable test. The last test binds
 * them to a window and uses them while it stands, while it waits for deletion and after it is
 * gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/tree/composite_command.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/member_command.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

using Log = std::vector<std::string>;

// A command that says when it runs and goes, with a chosen answer.
class CLoggedCommand : public CCommandCallback
{
public:
    // The log is kept by reference and written to even from the destructor, so it must be declared
    // before whatever owns the command.
    CLoggedCommand(Log& log, std::string name, bool enabled = true, bool query = false)
        : m_Log(log)
        , m_Name(std::move(name))
        , m_Enabled(enabled)
        , m_Query(query)
    {
    }
    ~CLoggedCommand() override { m_Log.push_back(m_Name + ".~"); }
    void Execute() override { m_Log.push_back(m_Name + ".Execute"); }
    bool IsEnabled() override
    {
        m_Log.push_back(m_Name + ".IsEnabled");
        return m_Enabled;
    }
    // Does not write to the log, so the expected logs below list the IsEnabled calls alone.
    bool HasEnableQuery() override { return m_Query; }

private:
    Log& m_Log;
    std::string m_Name;
    bool m_Enabled;
    bool m_Query;
};

// Its methods differ in argument count, return type and constness, to cover the shapes a member
// command has to bind. The result of Move has no way out through Execute, which returns nothing.
class CTarget
{
public:
    void Open() { calls.push_back("Open"); }
    void Select(int value) { calls.push_back("Select " + std::to_string(value)); }
    bool Move(const std::string& what, int by)
    {
        calls.push_back("Move " + what + " " + std::to_string(by));
        return true;
    }
    bool CanOpen() const { return allowed; }

    std::vector<std::string> calls;
    bool allowed = false;
};

// A free function has no target to count on, so the count is shared state and the test sets it to
// 0 first.
int s_FreeCalls = 0;
void FreeAction()
{
    ++s_FreeCalls;
}

} // namespace

TEST(CompositeCommand, GrowsOneByOneAndDeletesEachCommandOnceLastFirst)
{
    Log log;
    {
        // The inner block ends the composite before the log is compared, so that the deletions are
        // in it.
        CCompositeCommand composite(new CLoggedCommand(log, "c1"));
        // The command given to the constructor already counts, so the list starts with 1, and each
        // Add raises it by exactly one.
        std::vector<uint32_t> capacities = {composite.GetCapacity()};
        for (int i = 2; i <= 6; ++i)
        {
            composite.Add(new CLoggedCommand(log, "c" + std::to_string(i)));
            capacities.push_back(composite.GetCapacity());
        }
        EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
        composite.Execute();
    }
    EXPECT_EQ(log, (Log{"c1.Execute", "c2.Execute", "c3.Execute", "c4.Execute", "c5.Execute", "c6.Execute", "c6.~",
                        "c5.~", "c4.~", "c3.~", "c2.~", "c1.~"}));
}

TEST(CompositeCommand, IsEnabledOnlyWhileEveryCommandIsAndHasAQueryWhenAnyHasOne)
{
    struct Case
    {
        bool firstEnabled, firstQuery, secondEnabled, secondQuery;
        bool enabled, query;
        Log asked;
    };
    // The middle case shows that asking stops at the first disabled command: "a" says no and "b"
    // is not asked. The query answer is independent of that, since one command with a query is
    // enough.
    const Case cases[] = {
        {true, false, false, true, false, true, {"a.IsEnabled", "b.IsEnabled"}},
        {false, true, true, false, false, true, {"a.IsEnabled"}},
        {true, false, true, false, true, false, {"a.IsEnabled", "b.IsEnabled"}},
    };
    for (const Case& c : cases)
    {
        Log log;
        CCompositeCommand composite;
        composite.Add(new CLoggedCommand(log, "a", c.firstEnabled, c.firstQuery));
        composite.Add(new CLoggedCommand(log, "b", c.secondEnabled, c.secondQuery));
        EXPECT_EQ(composite.IsEnabled(), c.enabled);
        EXPECT_EQ(composite.HasEnableQuery(), c.query);
        // Compared while the composite is still alive, so no deletions appear in the log.
        EXPECT_EQ(log, c.asked);
    }
    // With no command to object, an empty composite is enabled, and it has no query.
    CCompositeCommand empty;
    EXPECT_TRUE(empty.IsEnabled());
    EXPECT_FALSE(empty.HasEnableQuery());
}

TEST(MemberCommand, CallsItsTargetAndAsksTheEnableTestWhenThereIsOne)
{
    CTarget target;
    CMemberCommand plain(&target, &CTarget::Open);
    EXPECT_FALSE(plain.HasEnableQuery());
    EXPECT_TRUE(plain.IsEnabled());
    plain.Execute();

    CMemberCommand guarded(&target, &CTarget::Open, &CTarget::CanOpen);
    EXPECT_TRUE(guarded.HasEnableQuery());
    EXPECT_FALSE(guarded.IsEnabled());
    // Changed after the command was built: the next answer differs, so the test is asked anew and
    // its result is not stored.
    target.allowed = true;
    EXPECT_TRUE(guarded.IsEnabled());

    CMemberCommand one(&target, &CTarget::Select, 7);
    // The temporary string ends with this statement, yet Execute below still passes "brick", so
    // the command keeps its own copy of the arguments.
    CMemberCommand two(&target, &CTarget::Move, std::string("brick"), -3, &CTarget::CanOpen);
    one.Execute();
    two.Execute();
    EXPECT_TRUE(two.HasEnableQuery());
    // "Open" comes from the plain command; the guarded one was asked but not run.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Open", "Select 7", "Move brick -3"}));

    s_FreeCalls = 0;
    CMemberCommand function(&FreeAction);
    EXPECT_FALSE(function.HasEnableQuery());
    function.Execute();
    EXPECT_EQ(s_FreeCalls, 1);

    int closureRuns = 0;
    CMemberCommand closure([&closureRuns] { ++closureRuns; }, [] { return false; });
    // Runs although the enable test says false: Execute does not consult it, so a caller that
    // cares has to ask IsEnabled first.
    closure.Execute();
    EXPECT_EQ(closureRuns, 1);
    EXPECT_FALSE(closure.IsEnabled());
}

// A command held apart from the window it reaches (a row of a menu on the
// root, a button of a box opened beside the window, a new file's request)
// answers disabled and runs nothing once the window waits for its deletion
// or is gone, whether it calls a member function of the window or a
// closure that names it; the enable test is not asked then.
TEST(MemberCommand, ACommandThatReachesAWindowRunsAndAsksNothingOnceTheWindowIsGoingOrGone)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "window", CRect{0, 0, 100, 100});
    int32_t asked = 0;
    int32_t ran = 0;
    // Both closures call into the window, so running either after the deletion would touch freed
    // memory.
    auto askWindow = [&asked, window] {
        ++asked;
        return window->IsVisible();
    };
    CMemberCommand member(window, &CProbeWindow::Update, 0.0f);
    CMemberCommand closure(
        window, [&ran, window] { ran += window->IsVisible() ? 1 : 0; }, askWindow);
    auto use = [&](bool standing) {
        EXPECT_EQ(member.IsEnabled(), standing);
        EXPECT_EQ(closure.IsEnabled(), standing);
        member.Execute();
        closure.Execute();
    };

    use(true);
    {
        CDeferredDestroyScope scope;
        // Inside the scope the window is merely marked and still exists in memory; it is deleted
        // at the closing brace. The commands must refuse in both stages.
        window->Destroy();
        SCOPED_TRACE("waiting for its deletion");
        use(false);
    }
    SCOPED_TRACE("deleted");
    use(false);
    // The three rounds together leave a count of one for each, which comes from the first round.
    // The single question also shows that Execute did not ask the enable test.
    EXPECT_EQ(std::count(tree.Log().begin(), tree.Log().end(), "window.Update"), 1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(asked, 1);
}

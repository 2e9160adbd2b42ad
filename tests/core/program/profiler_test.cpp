/*
 * Tests profile sections, frame brackets and histories, mostly on a clock the tests move by hand.
 * Starts and stops gather figures for the current frame; ProfilerEndFrame moves them into the
 * history and is also where requests to switch profiling or solo a section take effect, so a
 * request needs a frame end before it changes what is measured. Sections, switch and clock are
 * shared by the whole process, so tests that change the clock or the switch put the old clock back
 * and leave profiling off.
 */
#include <gtest/gtest.h>

#include "engine/core/program/profile_section_list.h"
#include "engine/core/program/profiler.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/files/name_bytes.h"

// Sections live until exit, as the section list keeps their addresses.
static CProfileSection s_Outer("Test_Outer");
// The order of these declarations is tested: Test_Inner must directly follow Test_Outer in the
// list, with Test_Solo next.
static CProfileSection s_Inner("Test_Inner");
static CProfileSection s_Solo("Test_Solo");
static CProfileSection s_Described("Test_Described", 1, 2.0f);

static uint64_t s_Now = 0;

static uint64_t ReadFakeClock()
{
    return s_Now;
}

static CProfileSection& FindSection(const char* name)
{
    CProfileSectionList& sections = GetProfileSectionList();
    const int32_t index = sections.Find(name, -1);
    EXPECT_NE(index, -1) << name;
    return *sections.GetSection(static_cast<uint32_t>(index));
}

class ProfilerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousClock = SetProfilerClock(ReadFakeClock);
        s_Now = 1000;
        RequestProfiling(true);
        // Applies the request and resets the sections, so a test starts with empty figures and a
        // history count of 0.
        ProfilerEndFrame();
    }

    void TearDown() override
    {
        RequestProfiling(false);
        // Without this frame end the request to switch off would stay pending and the next test
        // would still find profiling on.
        ProfilerEndFrame();
        SetProfilerClock(m_PreviousClock);
    }

    ProfilerClock m_PreviousClock = nullptr;
};

TEST(ProfilerSections, DeclarationsAreListedInOrderWithTheirDescription)
{
    CProfileSectionList& sections = GetProfileSectionList();
    const int32_t outer = sections.Find("Test_Outer", -1);
    ASSERT_NE(outer, -1);
    // The lower-case spelling finds the section too, as the lookup ignores case.
    EXPECT_EQ(sections.Find("test_inner", -1), outer + 1);
    EXPECT_STREQ(BytesOf(sections.GetName(static_cast<uint32_t>(outer + 2))), "Test_Solo");
    EXPECT_TRUE(sections.GetName(sections.GetCount()).IsEmpty());

    EXPECT_EQ(s_Outer.GetThreshold(), 1000.0f);
    EXPECT_EQ(s_Outer.GetFlag(), 0);
    EXPECT_EQ(s_Described.GetThreshold(), 2.0f);
    EXPECT_EQ(s_Described.GetFlag(), 1);
    // Every history starts with one empty frame. A section of its own, so
    // that no frame end or reset of another test has touched it; it lives
    // until exit, as the list keeps its address.
    CProfileSection* fresh = new CProfileSection("Test_Fresh");
    EXPECT_EQ(fresh->GetHistoryCount(), 1);
    EXPECT_EQ(fresh->GetTotalHistory().sum, 0u);
    EXPECT_EQ(sections.GetSection(sections.GetCount() - 1), fresh);

    for (const char* name : { "Everything", "VirtualArray_Find", "VirtualArray_FindSpecial1",
                              "VirtualArray_FindSpecial2", "VirtualArray_FindFailing" })
        EXPECT_NE(sections.Find(name, -1), -1) << name;
    EXPECT_EQ(FindSection("VirtualArray_Find").GetThreshold(), 2.0f);
}

TEST(ProfilerSections, DisabledProfilerChangesNothing)
{
    ASSERT_FALSE(g_ProfilingEnabled);
    ProfilerClock previous = SetProfilerClock(ReadFakeClock);
    // The history may already hold frames from other tests, so the figures found here are the
    // yardstick instead of fixed numbers.
    const int32_t historyCount = s_Outer.GetHistoryCount();
    const uint64_t startsSum = s_Outer.GetStartsHistory().sum;

    ProfilerBeginFrame();
    s_Now = 10;
    {
        CProfileScope scope(s_Outer);
        s_Now = 50;
    }
    s_Outer.Start();
    s_Now = 90;
    s_Outer.Stop();
    ProfilerEndFrame();

    EXPECT_EQ(s_Outer.GetFrameStarts(), 0u);
    EXPECT_EQ(s_Outer.GetFrameTotal(), 0u);
    EXPECT_EQ(s_Outer.GetHistoryCount(), historyCount);
    EXPECT_EQ(s_Outer.GetStartsHistory().sum, startsSum);
    SetProfilerClock(previous);
}

TEST_F(ProfilerTest, NestedStartsOfOneSectionCountOnceAndMeasureTheOuterBracket)
{
    s_Outer.Start();
    s_Now += 10;
    // The inner pair adds no start and no time of its own: the bracket runs from 1000 to 1030,
    // giving 30 with one start.
    s_Outer.Start();
    s_Now += 10;
    s_Outer.Stop();
    s_Now += 10;
    s_Outer.Stop();
    EXPECT_EQ(s_Outer.GetFrameStarts(), 1u);
    EXPECT_EQ(s_Outer.GetFrameTotal(), 30u);
    EXPECT_EQ(s_Outer.GetFrameSelf(), 30u);

    // One after the other, it counts each bracket.
    {
        CProfileScope scope(s_Outer);
        s_Now += 5;
    }
    EXPECT_EQ(s_Outer.GetFrameStarts(), 2u);
    EXPECT_EQ(s_Outer.GetFrameTotal(), 35u);
}

TEST_F(ProfilerTest, ParentSelfTimeExcludesTheChildAndItsTotalIncludesIt)
{
    {
        CProfileScope outer(s_Outer);
        s_Now += 10;
        {
            CProfileScope inner(s_Inner);
            s_Now += 30;
        }
        s_Now += 10;
    }
    // The outer bracket spans 10 + 30 + 10 = 50, and taking out the child's 30 leaves 20 of its
    // own.
    EXPECT_EQ(s_Outer.GetFrameTotal(), 50u);
    EXPECT_EQ(s_Outer.GetFrameSelf(), 20u);
    EXPECT_EQ(s_Inner.GetFrameTotal(), 30u);
    EXPECT_EQ(s_Inner.GetFrameSelf(), 30u);
}

TEST_F(ProfilerTest, FrameBracketsMeasureEverythingAndMoveFiguresIntoTheHistory)
{
    CProfileSection& everything = FindSection("Everything");
    ProfilerBeginFrame();
    {
        CProfileScope scope(s_Outer);
        s_Now += 4;
    }
    s_Now += 12;
    ProfilerEndFrame();

    // SetUp left the history empty, so this frame is its first entry. Everything runs from frame
    // begin to frame end, 4 + 12 = 16, and its self time leaves out the 4 spent in Test_Outer. The
    // current frame's figures return to zero once moved.
    EXPECT_EQ(everything.GetHistoryCount(), 1);
    EXPECT_EQ(everything.GetTotalHistory().sum, 16u);
    EXPECT_EQ(everything.GetSelfHistory().sum, 12u);
    EXPECT_EQ(s_Outer.GetTotalHistory().sum, 4u);
    EXPECT_EQ(s_Outer.GetStartsHistory().sum, 1u);
    EXPECT_EQ(s_Outer.GetFrameTotal(), 0u);
}

TEST_F(ProfilerTest, HistoryKeepsTheLastNinetyFrames)
{
    uint64_t lastNinety = 0;
    for (uint32_t frame = 1; frame <= 91; frame++)
    {
        ProfilerBeginFrame();
        s_Outer.Start();
        s_Now += frame;
        s_Outer.Stop();
        ProfilerEndFrame();
        // Frame 1 is pushed out by frame 91, so the sum kept is 2 + 3 + ... + 91 = 4185.
        if (frame > 1)
            lastNinety += frame;
    }
    EXPECT_EQ(s_Outer.GetHistoryCount(), 90);
    EXPECT_EQ(s_Outer.GetTotalHistory().sum, lastNinety);
    EXPECT_EQ(s_Outer.GetSelfHistory().sum, lastNinety);
    EXPECT_EQ(s_Outer.GetStartsHistory().sum, 90u);
}

TEST_F(ProfilerTest, SwitchRequestResetsEverySectionAtFrameEnd)
{
    for (int frame = 0; frame < 3; frame++)
    {
        ProfilerBeginFrame();
        {
            CProfileScope scope(s_Outer);
            s_Now += 7;
        }
        ProfilerEndFrame();
    }
    EXPECT_EQ(s_Outer.GetHistoryCount(), 3);

    // Profiling is already on, yet asking again still resets at the next frame end, and that frame
    // adds no history entry of its own.
    RequestProfiling(true);
    EXPECT_EQ(s_Outer.GetHistoryCount(), 3) << "applied only at frame end";
    ProfilerEndFrame();
    CProfileSectionList& sections = GetProfileSectionList();
    for (uint32_t i = 0; i < sections.GetCount(); i++)
    {
        EXPECT_EQ(sections.GetSection(i)->GetHistoryCount(), 0) << BytesOf(sections.GetName(i));
        EXPECT_EQ(sections.GetSection(i)->GetTotalHistory().sum, 0u) << BytesOf(sections.GetName(i));
    }

    RequestProfiling(false);
    EXPECT_TRUE(g_ProfilingEnabled);
    ProfilerEndFrame();
    EXPECT_FALSE(g_ProfilingEnabled);
}

TEST_F(ProfilerTest, SoloSectionIsTheOnlyOneMeasured)
{
    s_Solo.RequestSolo(true);
    ProfilerEndFrame();

    {
        CProfileScope outer(s_Outer);
        s_Now += 5;
    }
    {
        // A section opened inside the solo one still counts: Test_Solo gets 5 + 5 = 10 and
        // Test_Inner its 5, while Test_Outer, opened outside, gets no start.
        CProfileScope solo(s_Solo);
        s_Now += 5;
        CProfileScope inner(s_Inner);
        s_Now += 5;
    }
    EXPECT_EQ(s_Outer.GetFrameStarts(), 0u);
    EXPECT_EQ(s_Solo.GetFrameTotal(), 10u);
    EXPECT_EQ(s_Inner.GetFrameTotal(), 5u);

    // Solo outlasts the test unless withdrawn, and sections outside Test_Solo would go on
    // unmeasured.
    s_Solo.RequestSolo(false);
    ProfilerEndFrame();
    {
        CProfileScope outer(s_Outer);
        s_Now += 5;
    }
    EXPECT_EQ(s_Outer.GetFrameStarts(), 1u);
}

TEST_F(ProfilerTest, FindByNameIsTimedOnlyInItsCStringForm)
{
    CProfileSection& find = FindSection("VirtualArray_Find");
    CProfileSection& failing = FindSection("VirtualArray_FindFailing");
    // Read after both FindSection calls, as those search a list by name themselves and any starts
    // they add must not enter the difference.
    const uint32_t findStarts = find.GetFrameStarts();
    CTestNameList list({ "a", "b" });
    EXPECT_EQ(list.Find("b", -1), 1);
    EXPECT_EQ(list.Find("c", -1), -1);
    EXPECT_EQ(list.Find(CString("b"), -1), 1);
    // Three lookups, one of them a miss, add two starts to this section. The failing one is
    // compared with a plain 1, which relies on SetUp having cleared the frame.
    EXPECT_EQ(find.GetFrameStarts(), findStarts + 2);
    EXPECT_EQ(failing.GetFrameStarts(), 1u);
}

static int64_t s_ProfilerNanoseconds = 0;

static int64_t ReadProfilerNanoseconds()
{
    return s_ProfilerNanoseconds;
}

// Counter ticks would be nanoseconds here and wrap a 32-bit frame total
// within five seconds; microseconds last over an hour. The profiler's own
// clock reads the platform counter, which runs on a fake nanosecond clock
// here: started a year into the run, so the conversion must not overflow.
TEST(ProfilerClock, RealClockCountsMicroseconds)
{
    const NanosecondClock previous = SetNanosecondClock(ReadProfilerNanoseconds);
    s_ProfilerNanoseconds = 365LL * 24 * 3600 * 1000000000;
    RequestProfiling(true);
    ProfilerEndFrame();
    {
        CProfileScope scope(s_Inner);
        // This is 20000 microseconds and 999 ns, and the remainder is dropped.
        s_ProfilerNanoseconds += 20000999;
    }
    // Read before the next frame end, which clears the frame's figures.
    const uint32_t total = s_Inner.GetFrameTotal();
    RequestProfiling(false);
    ProfilerEndFrame();
    SetNanosecondClock(previous);

    EXPECT_EQ(total, 20000u);
}

// File reads carry brackets and the sound threads read files: a bracket on
// another thread leaves the main thread's figures alone.
TEST_F(ProfilerTest, ABracketOnAnotherThreadMeasuresNothing)
{
    std::thread reader([] {
        CProfileScope scope(s_Inner);
        s_Inner.Start();
        s_Inner.Stop();
    });
    // The join makes sure the other thread's brackets have closed before the figures are read.
    reader.join();
    EXPECT_EQ(s_Inner.GetFrameStarts(), 0u);
    EXPECT_EQ(s_Inner.GetFrameTotal(), 0u);
}

// Everything else of the profiler is the main thread's.
TEST(ProfilerSections, DebugBuildsStopAFrameEndedOnAnotherThread)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is compiled into debug builds only";
#else
    // The statement runs in a child process, whose stderr must mention IsMainThread; that tells
    // the failed thread check from some other crash.
    EXPECT_DEATH(std::thread([] { ProfilerEndFrame(); }).join(), "IsMainThread");
    EXPECT_DEATH(std::thread([] { RequestProfiling(true); }).join(), "IsMainThread");
#endif
}

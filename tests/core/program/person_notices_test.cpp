#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/program/error_report.h"
#include "engine/core/program/person_notices.h"

namespace {

int32_t s_HookCalls = 0;

void CountHookCall()
{
    s_HookCalls++;
}

// The hook set for one test, and none again after it.
struct ScopedPersonNoticeHook
{
    ScopedPersonNoticeHook()
    {
        s_HookCalls = 0;
        SetPersonNoticeHook(&CountHookCall);
    }
    ~ScopedPersonNoticeHook() { SetPersonNoticeHook(nullptr); }
};

// A refused report read out of a file, whose scope says who hears of it.
void RefuseReportReading(NoticeFor told)
{
    RunRefusingReports(told, [] {
        ShowErrorReport("Fatal Error", "Tried to use a class named \"CBroken\".");
        ExitAfterFatalError();
        return true;
    });
}

} // namespace

// Each way a notice is told: what is about a person's own file waits for
// the screen besides stderr, the rest goes to stderr alone.
TEST(PersonNotices, OnlyNoticesAboutAPersonsFileWaitForTheScreen)
{
    const struct
    {
        const char* how;
        std::function<void()> tell;
        bool waits;
    } cases[] =
        {
            {"a notice for stderr", [] { ShowDataNotice("The archive was skipped."); }, false},
            {"a notice for the person", [] { ShowDataNotice("Mine is played instead.", NoticeFor::Person); }, true},
            {"a report refused in a person's file", [] { RefuseReportReading(NoticeFor::Person); }, true},
            {"a report refused in other data", [] { RefuseReportReading(NoticeFor::Stderr); }, false},
            {"a notice about a person's file being read",
             [] {
        RunRefusingReports(NoticeFor::Person, [] {
            ShowDataNoticeOnce("Mine names Gone.", NoticeForFileBeingRead());
            return true;
        });
             },
             true},
            {"a notice about other data being read",
             [] {
        RunRefusingReports(NoticeFor::Stderr, [] {
            ShowDataNoticeOnce("The game's round names Gone.", NoticeForFileBeingRead());
            return true;
        });
             },
             false},
      };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        ScopedPersonNoticeHook hook;
        testing::internal::CaptureStderr();
        c.tell();
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ArePersonNoticesWaiting(), c.waits);
        EXPECT_EQ(s_HookCalls, c.waits ? 1 : 0);
        EXPECT_EQ(TakePersonNotices().size(), c.waits ? 1u : 0u);
        EXPECT_FALSE(ArePersonNoticesWaiting());
    }
}

// A notice told again in the run (every brick of a style, every look at a
// set list) waits once, even after the first was shown; a new run (the
// hook set again) tells it afresh. Without a hook nothing is kept.
TEST(PersonNotices, ANoticeWaitsOnceARun)
{
    testing::internal::CaptureStderr();
    ShowDataNotice("Before any screen.", NoticeFor::Person);
    {
        ScopedPersonNoticeHook hook;
        EXPECT_FALSE(ArePersonNoticesWaiting());
        ShowDataNotice("Mine is played instead.", NoticeFor::Person);
        ShowDataNotice("Yours names Gone.", NoticeFor::Person);
        ShowDataNotice("Mine is played instead.", NoticeFor::Person);
        EXPECT_EQ(TakePersonNotices(), (std::vector<std::string>{"Mine is played instead.", "Yours names Gone."}));
        ShowDataNotice("Mine is played instead.", NoticeFor::Person);
        EXPECT_FALSE(ArePersonNoticesWaiting());
        EXPECT_EQ(s_HookCalls, 2);
    }
    {
        ScopedPersonNoticeHook hook;
        ShowDataNotice("Mine is played instead.", NoticeFor::Person);
        EXPECT_EQ(TakePersonNotices(), std::vector<std::string>{"Mine is played instead."});
    }
    ShowDataNotice("After the run.", NoticeFor::Person);
    EXPECT_FALSE(ArePersonNoticesWaiting());
    testing::internal::GetCapturedStderr();
}

// The box speaks to the person in their words, where stderr keeps the
// program's exact text for whoever mends the data.
TEST(PersonNotices, TheScreenTakesThePersonsWordsAndStderrTheProgramsText)
{
    ScopedPersonNoticeHook hook;
    testing::internal::CaptureStderr();
    RunRefusingReports(NoticeFor::Person, [] {
        ShowDataNoticeOnce("\"/home/ada/Rounds/Mine.VantrellZK\" names \"Common/Gone\".", NoticeForFileBeingRead(),
                           "Your round set \"Mine\" names the brick style \"Common/Gone\".");
        return true;
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\"/home/ada/Rounds/Mine.VantrellZK\" names \"Common/Gone\".\n");
    EXPECT_EQ(TakePersonNotices(),
              std::vector<std::string>{"Your round set \"Mine\" names the brick style \"Common/Gone\"."});
}

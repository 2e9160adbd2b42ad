#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/program/person_notices.h"
#include "engine/core/strings/utf8_text.h"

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

// What waits, in UTF-8.
std::vector<std::string> TakenNotices()
{
    std::vector<std::string> taken;
    for (const CString& notice : TakePersonNotices())
        taken.push_back(ShownAsUtf8(notice));
    return taken;
}

// A refused report read out of a file, whose scope says who hears of it.
void RefuseReportReading(NoticeFor told)
{
    RunRefusingReports(told, [] {
        ShowErrorReport(CString("Fatal Error"), CString("Tried to use a class named \"CBroken\"."));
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
            {"a notice for stderr", [] { ShowDataNotice(CString("The archive was skipped.")); }, false},
            {"a notice for the person", [] { ShowDataNotice(CString("Mine is played instead."), NoticeFor::Person); }, true},
            {"a report refused in a person's file", [] { RefuseReportReading(NoticeFor::Person); }, true},
            {"a report refused in other data", [] { RefuseReportReading(NoticeFor::Stderr); }, false},
            {"a notice about a person's file being read",
             [] {
        RunRefusingReports(NoticeFor::Person, [] {
            ShowDataNoticeOnce(CString("Mine names Gone."), NoticeForFileBeingRead());
            return true;
        });
             },
             true},
            {"a notice about other data being read",
             [] {
        RunRefusingReports(NoticeFor::Stderr, [] {
            ShowDataNoticeOnce(CString("The game's round names Gone."), NoticeForFileBeingRead());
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
    ShowDataNotice(CString("Before any screen."), NoticeFor::Person);
    {
        ScopedPersonNoticeHook hook;
        EXPECT_FALSE(ArePersonNoticesWaiting());
        ShowDataNotice(CString("Mine is played instead."), NoticeFor::Person);
        ShowDataNotice(CString("Yours names Gone."), NoticeFor::Person);
        ShowDataNotice(CString("Mine is played instead."), NoticeFor::Person);
        EXPECT_EQ(TakenNotices(), (std::vector<std::string>{"Mine is played instead.", "Yours names Gone."}));
        ShowDataNotice(CString("Mine is played instead."), NoticeFor::Person);
        EXPECT_FALSE(ArePersonNoticesWaiting());
        EXPECT_EQ(s_HookCalls, 2);
    }
    {
        ScopedPersonNoticeHook hook;
        ShowDataNotice(CString("Mine is played instead."), NoticeFor::Person);
        EXPECT_EQ(TakenNotices(), std::vector<std::string>{"Mine is played instead."});
    }
    ShowDataNotice(CString("After the run."), NoticeFor::Person);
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
        ShowDataNoticeOnce(CString("\"/home/ada/Rounds/Mine.VantrellZK\" names \"Common/Gone\"."), NoticeForFileBeingRead(),
                           CString("Your round set \"Mine\" names the brick style \"Common/Gone\"."));
        return true;
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\"/home/ada/Rounds/Mine.VantrellZK\" names \"Common/Gone\".\n");
    EXPECT_EQ(TakenNotices(),
              std::vector<std::string>{"Your round set \"Mine\" names the brick style \"Common/Gone\"."});
}

// A notice naming a person's file in any letters reaches stderr in UTF-8
// (a Western name too, never its Latin-1 bytes) and waits for the screen
// as the text it is.
TEST(PersonNotices, ANameInAnyLettersReachesStderrInUtf8AndTheScreenAsSpelt)
{
    const struct
    {
        const char* what;
        const char* name;
        const char* stderrLine;
    } cases[] = {
        {"a Western name", "/home/h\xC3\xA9/Caf\xC3\xA9.VantrellZK", "\"/home/h\xC3\xA9/Caf\xC3\xA9.VantrellZK\" cannot be read.\n"},
        {"a Cyrillic home and set",
         "/home/\xD0\x94\xD0\xBE\xD0\xBC/\xD0\x97\xD0\xB8\xD0\xBC\xD0\xB0.VantrellZK",
         "\"/home/\xD0\x94\xD0\xBE\xD0\xBC/\xD0\x97\xD0\xB8\xD0\xBC\xD0\xB0.VantrellZK\" cannot be read.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedPersonNoticeHook hook;
        CString notice;
        FormatNotice(notice, {CFileNameView(c.name)}, "\"%s\" cannot be read.", kFileNamePlace);
        testing::internal::CaptureStderr();
        ShowDataNotice(notice, NoticeFor::Person);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrLine);
        const std::string line = c.stderrLine;
        EXPECT_EQ(TakenNotices(), std::vector<std::string>{line.substr(0, line.size() - 1)});
    }
}

// A report refused in a person's file names the file being read as its
// person spelt it, on stderr and on the screen.
TEST(PersonNotices, ARefusedReportNamesTheFileBeingReadAsSpelt)
{
    ScopedPersonNoticeHook hook;
    const CFileName before = CurrentFileName();
    CurrentFileName() = CFileName("/home/\xD0\x94\xD0\xBE\xD0\xBC/Rounds/tab\there.VantrellZK");
    testing::internal::CaptureStderr();
    RefuseReportReading(NoticeFor::Person);
    const std::string written = testing::internal::GetCapturedStderr();
    CurrentFileName() = before;
    const std::string expected = "\"/home/\xD0\x94\xD0\xBE\xD0\xBC/Rounds/tab\xEF\xBF\xBDhere.VantrellZK\" could not be read, "
                                 "so the game goes on without it. What was wrong: Tried to use a class named \"CBroken\".";
    EXPECT_EQ(written, expected + "\n");
    EXPECT_EQ(TakenNotices(), std::vector<std::string>{expected});
}

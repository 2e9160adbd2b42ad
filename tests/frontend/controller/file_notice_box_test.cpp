#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/program/person_notices.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/frontend/controller/file_notice_box.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// A notice of about the length given, its own words first.
std::string NoticeOf(const std::string& start, size_t length)
{
    std::string notice = start;
    while (notice.size() < length)
        notice += " and \"/home/ada/.local/share/Vantrell Pellucine/Rounds/mine\"";
    return notice + " end.";
}

// The text without its line breaks, which the box puts where it wraps.
std::string Unwrapped(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct NoticesKept
{
    static void Hook() {}
};

} // namespace

// The notices waiting are told in boxes that fit on the screen: one naming
// several files by their paths is shown whole, what no longer fits in a box
// waits for the next, and one that runs on for pages shows its start.
TEST(FileNoticeBox, NoticesNamingSeveralPathsShowWholeInBoxesThatFitOnTheScreen)
{
    CWindowTestTree tree;
    SetPersonNoticeHook(&NoticesKept::Hook);
    const std::string first = NoticeOf("First", 700);
    const std::string second = NoticeOf("Second", 700);
    const std::string pages = NoticeOf("Pages", 20000);
    for (const std::string* notice : {&first, &second, &pages})
        KeepNoticeForPerson(CString(notice->c_str()));
    CFileNoticeBox notices;
    const std::string shown[] = {first + "\n\n" + second, pages.substr(0, pages.rfind(' ', 1596)) + " ..."};
    for (const std::string& expected : shown)
    {
        notices.Step(tree.Root(), false);
        CJMessageBox* box = FrontMessageBox(&tree.Root());
        ASSERT_NE(box, nullptr) << "no box tells what waits";
        EXPECT_EQ(Unwrapped(ShownAsUtf8(MessageBoxLabel(box))), Unwrapped(expected));
        EXPECT_GE(box->GetRect().top, 0) << "the box is taller than the screen";
        EXPECT_LE(box->GetRect().bottom, 600) << "the box is taller than the screen: its OK button is hidden";
        CDeferredDestroyScope scope;
        box->Destroy();
    }
    notices.Step(tree.Root(), false);
    EXPECT_EQ(FrontMessageBox(&tree.Root()), nullptr) << "a box was shown with nothing waiting";
    SetPersonNoticeHook(nullptr);
}

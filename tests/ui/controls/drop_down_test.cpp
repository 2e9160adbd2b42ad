/*
 * Opens drop-downs by key, click and arrow button, then checks the popup's place, size and
 * selection and what the parent panel hears. The control keeps its own selection while the popup
 * moves a separate one; only taking a row carries it over. Code 1 tells the panel of a changed
 * selection and code 0 of a confirmed choice, and cancelling sends neither. The fixture makes each
 * control in front of the panel and clears the log, so the counts start from zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lists/list_folder_tree.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/ui/window_test_tree.h"

// Drop-downs through the harness: font 15 high (unit 3, rows 21 high),
// characters 8 wide, root 800 x 600.

namespace {
constexpr int32_t ROW_HEIGHT = 21;

// A flat list of count names, item000, item001 and so on, so that the id of a row is also its
// number.
class NumberedList : public CTestNameList
{
public:
    explicit NumberedList(int count)
        : CTestNameList(Pointers(count))
    {
    }

private:
    // Static because it runs to build the argument of the base constructor, before any member of
    // this class exists.
    static std::vector<const char*> Pointers(int count)
    {
        // Keeps the names alive until the program ends, so the pointers given to the base stay
        // valid. Each string has its own allocation, so growing the vector for a later list does
        // not move earlier ones.
        static std::vector<std::unique_ptr<std::string>> s_Names;
        std::vector<const char*> pointers;
        for (int n = 0; n < count; ++n)
        {
            // Room enough for any int from 0 up: four letters, at most ten digits and the
            // terminator make 15.
            char name[16];
            std::snprintf(name, sizeof(name), "item%03d", n);
            s_Names.push_back(std::make_unique<std::string>(name));
            pointers.push_back(s_Names.back()->c_str());
        }
        return pointers;
    }
};

class DropDowns : public testing::Test
{
protected:
    DropDowns() { m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 600, 500}); }

    // The source's type is passed on unchanged, so callers cast to VirtualArray* for a flat list
    // or CTreeSource* for a tree to choose the constructor. The control becomes a child of the
    // panel; the source stays the test's own.
    template <class T, class Source>
    T* Make(Source source, int32_t y = 10)
    {
        T* dropDown = new T(m_pPanel, source, 40, nullptr);
        m_pPanel->AddChild(dropDown);
        dropDown->MoveTo(10, y);
        m_pPanel->BringToFront(dropDown);
        // Adding, moving and raising the control may log calls that the tests do not want to
        // count.
        m_Tree.ClearLog();
        return dropDown;
    }
    int64_t Count(const std::string& entry) { return std::count(m_Tree.Log().begin(), m_Tree.Log().end(), entry); }
    static CPoint CentreOf(const CRect& rect)
    {
        return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void Click(CPoint point)
    {
        m_Tree.Press(0, point.x, point.y);
        m_Tree.Release(0, point.x, point.y);
    }
    // The screen point of a popup row.
    static CPoint RowPoint(CJPopupList* popup, int32_t row)
    {
        // Popup rows begin 3 below its top edge and the point is taken half a row down: row 2
        // unscrolled is at top + 3 + 42 + 10 = top + 55. The scroll position is subtracted, so the
        // row has to be in view for a click to hit it.
        const CRect& screen = popup->GetScreenRect();
        return CPoint{screen.left + 20,
                      screen.top + 3 + row * ROW_HEIGHT - popup->GetScrollPosition() + ROW_HEIGHT / 2};
    }
    void OpenWithF4(CJDropDown* dropDown)
    {
        // The key goes straight to the control and not through the harness, so the scope is opened
        // here.
        CDeferredDestroyScope scope;
        dropDown->KeyDown(CJDropDown::KEY_F4);
    }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
};

TEST_F(DropDowns, TheFortiethOfAHundredOpensTwentyRowsWithItInTheMiddle)
{
    // Row 39 has ten rows above it in a view of twenty, so the view starts at row 29, or 609
    // pixels. That is short of the end (row 80), so the list's end does not pull it back.
    NumberedList list(100);
    CJDropDown* dropDown = Make<CJDropDown>(static_cast<VirtualArray*>(&list));
    dropDown->SelectItem(39, true);
    OpenWithF4(dropDown);
    CJPopupList* popup = dropDown->GetPopup();
    ASSERT_NE(popup, nullptr);
    // The popup hangs on the root and not on the panel, with its left edge on the control's and
    // its top on the control's bottom.
    EXPECT_EQ(popup->GetParent(), &m_Tree.Root());
    EXPECT_EQ(popup->GetVisibleRows(), 20u);
    EXPECT_EQ(popup->GetSelectedId(), 39);
    EXPECT_EQ(popup->GetScrollPosition(), 29 * ROW_HEIGHT);
    // Position and target agree, so the popup opens already scrolled instead of sliding there.
    EXPECT_EQ(popup->GetScrollTarget(), 29 * ROW_HEIGHT);
    EXPECT_EQ(popup->GetScreenRect().left, dropDown->GetScreenRect().left);
    EXPECT_EQ(popup->GetScreenRect().top, dropDown->GetScreenRect().bottom);
    EXPECT_TRUE(popup->IsFocused());
    // Neither the selection made by SelectItem nor the opening is reported as a change.
    EXPECT_EQ(Count("panel.OnCommand(?,1)"), 0);
}

// The key both opens the popup and moves in it: from row 5, Up lands on 4 and Down on 6. Ten rows
// fit in one page, so Page Up and Page Down end at rows 0 and 9, as Home and End do.
TEST_F(DropDowns, AMovingKeyOnTheClosedControlOpensItAndMovesInItChoosingNothing)
{
    const struct
    {
        int32_t key;
        int32_t onRow;
    } cases[] = {{KEY_UP, 4}, {KEY_DOWN, 6}, {KEY_HOME, 0}, {KEY_END, 9}, {KEY_PAGE_UP, 0}, {KEY_PAGE_DOWN, 9}};
    NumberedList list(10);
    CJDropDown* dropDown = Make<CJDropDown>(static_cast<VirtualArray*>(&list));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Every case starts at row 5 again, and the log is cleared after that so that only the key
        // is measured.
        dropDown->SelectItem(5, true);
        m_Tree.ClearLog();
        m_Tree.Type(c.key);
        ASSERT_NE(dropDown->GetPopup(), nullptr) << "the key did not open the list";
        EXPECT_EQ(dropDown->GetPopup()->GetSelectedId(), c.onRow);
        EXPECT_EQ(dropDown->GetSelectedId(), 5) << "the row the key moved onto was chosen before it was taken";
        EXPECT_EQ(Count("panel.OnCommand(?,1)"), 0) << "the parent heard of a choice no one took";
        m_Tree.Type(KEY_ESCAPE);
        EXPECT_EQ(dropDown->GetPopup(), nullptr);
        EXPECT_EQ(dropDown->GetSelectedId(), 5);
        EXPECT_EQ(Count("panel.OnCommand(?,1)"), 0) << "Escape reported a change";
    }

    // Enter takes the row: the parent hears the change, then the choice.
    m_Tree.Type(KEY_UP);
    m_Tree.ClearLog();
    m_Tree.Type(KEY_ENTER);
    EXPECT_EQ(dropDown->GetSelectedId(), 4);
    std::vector<std::string> commands;
    // Keeps each command to the panel whatever its code, in order, so an extra or swapped notice
    // fails too.
    std::copy_if(m_Tree.Log().begin(), m_Tree.Log().end(), std::back_inserter(commands),
                 [](const std::string& entry) { return entry.rfind("panel.OnCommand", 0) == 0; });
    EXPECT_EQ(commands, (std::vector<std::string>{"panel.OnCommand(?,1)", "panel.OnCommand(?,0)"}));
}

// Folder names are rows of the tree but no items: item 1 is "two", while Home goes to the row of
// folder "a". Taking that row closes the popup and leaves both the selection and the panel as they
// were.
TEST_F(DropDowns, AHeadingTakenChoosesNothingAndTheShownRowIsNeverAHeading)
{
    CTestNameList list({"a/one", "a/two", "b/three"});
    CListFolderTree tree(&list);
    CJDropDown* dropDown = Make<CJDropDown>(static_cast<CTreeSource*>(&tree));
    dropDown->SelectItem(1, true);
    CString kept;
    dropDown->GetSelectedText(kept);
    ASSERT_EQ(std::string(kept.GetText()), "two");
    const struct
    {
        const char* way;
        int32_t key;
    } ways[] = {{"Home onto the first heading, then Enter", KEY_ENTER}, {"Home, then F4", CJDropDown::KEY_F4}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.way);
        m_Tree.ClearLog();
        m_Tree.Type(KEY_HOME);
        CJPopupList* popup = dropDown->GetPopup();
        ASSERT_NE(popup, nullptr) << "Home on the closed list did not open it";
        ASSERT_TRUE(popup->IsHeading(popup->GetSelectedRow()));
        m_Tree.Type(way.key);
        EXPECT_EQ(dropDown->GetPopup(), nullptr);
        CString shown;
        dropDown->GetSelectedText(shown);
        EXPECT_EQ(std::string(shown.GetText()), "two") << "the box shows the heading taken";
        EXPECT_EQ(Count("panel.OnCommand(?,1)") + Count("panel.OnCommand(?,0)"), 0) << "the heading was a choice";
    }

    // The shown row moved by the wheel or by letters typed, with the list
    // closed, passes over the headings and never rests on one.
    m_Tree.MoveMouse(CentreOf(dropDown->GetDisplay()->GetScreenRect()).x,
                     CentreOf(dropDown->GetDisplay()->GetScreenRect()).y);
    for (int32_t turn = 0; turn < 4; turn++)
    {
        m_Tree.Wheel(1);
        const int32_t row = dropDown->GetDisplay()->GetSelectedRow();
        // A heading can only be asked about for a real row, so a selection of none stops the test
        // first.
        ASSERT_GE(row, 0);
        EXPECT_FALSE(dropDown->GetDisplay()->IsHeading(row)) << "the wheel left the box on a heading";
    }
    // From "three", the letter a fits only the folder "a", since no item begins with it; this is
    // the case where a heading could be picked.
    dropDown->SelectItem(2, true);
    m_Tree.Type('a');
    EXPECT_EQ(dropDown->GetPopup(), nullptr);
    EXPECT_FALSE(dropDown->GetDisplay()->IsHeading(dropDown->GetDisplay()->GetSelectedRow()))
        << "a letter typed left the box on a heading";
}

TEST_F(DropDowns, EnterAndF4ConfirmInThePopupEnterConfirmsTheClosedControlOnlyWhenAsked)
{
    NumberedList list(10);
    CJDropDown* dropDown = Make<CJDropDown>(static_cast<VirtualArray*>(&list));
    struct Case
    {
        int32_t key;
        bool enterConfirms;
        int64_t confirmations;
    };
    const Case cases[] = {{KEY_ENTER, false, 1}, {CJDropDown::KEY_F4, false, 1}};
    for (const Case& c : cases)
    {
        // Opens the popup again on each pass, because the confirming key closed it.
        m_Tree.Type(KEY_DOWN);
        ASSERT_NE(dropDown->GetPopup(), nullptr);
        m_Tree.ClearLog();
        m_Tree.Type(c.key);
        EXPECT_EQ(dropDown->GetPopup(), nullptr) << c.key;
        EXPECT_EQ(Count("panel.OnCommand(?,0)"), c.confirmations) << c.key;
    }
    // The popup is closed now. Enter on the closed control sends nothing until SetEnterConfirms is
    // on, and then sends code 0 without opening the list.
    m_Tree.ClearLog();
    m_Tree.Type(KEY_ENTER);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 0);
    dropDown->SetEnterConfirms(true);
    m_Tree.Type(KEY_ENTER);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 1);
    EXPECT_EQ(dropDown->GetPopup(), nullptr);
}

TEST_F(DropDowns, APopupWithoutRoomBelowOpensAbove)
{
    NumberedList list(10);
    // Ten rows need 10 * 21 + 8 = 218 pixels. From y 450 that would end past the root's height of
    // 600, so the popup's bottom goes to the control's top and all ten rows still show.
    CJDropDown* dropDown = Make<CJDropDown>(static_cast<VirtualArray*>(&list), 450);
    OpenWithF4(dropDown);
    CJPopupList* popup = dropDown->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetScreenRect().bottom, dropDown->GetScreenRect().top);
    EXPECT_EQ(popup->GetVisibleRows(), 10u);
}

// Sixteen files in four folders start closed, so only the folder rows show. Opening "a" adds its
// two files and the rows become a, one, two, b, c, d, which makes row 2 "two".
TEST_F(DropDowns, ClickingAFolderTogglesItAndAFileClosesWithCodeZero)
{
    std::vector<const char*> names = {"a/one", "a/two", "b/three", "c/four"};
    for (int n = 0; n < 12; ++n)
        names.push_back("d/more");
    CTestNameList list(names);
    CListFolderTree tree(&list);
    CJDropDown* dropDown = Make<CJDropDown>(static_cast<CTreeSource*>(&tree));
    OpenWithF4(dropDown);
    CJPopupList* popup = dropDown->GetPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetRowCount(), 4);
    Click(RowPoint(popup, 0));
    // The same popup must still be open: a folder click changes its rows and neither closes it nor
    // confirms.
    ASSERT_EQ(dropDown->GetPopup(), popup);
    EXPECT_EQ(popup->GetRowCount(), 6);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 0);
    Click(RowPoint(popup, 2));
    EXPECT_EQ(dropDown->GetPopup(), nullptr);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 1);
    CString text;
    dropDown->GetSelectedText(text);
    EXPECT_EQ(std::string(text.GetText()), "two");
}

TEST_F(DropDowns, TheListVariantOpensOnAClickAPressElsewhereCancels)
{
    CTestNameList list({"x", "y", "z"});
    CJDropDownList* dropDown = Make<CJDropDownList>(static_cast<VirtualArray*>(&list));
    dropDown->SelectItem(0, true);
    Click(CentreOf(dropDown->GetDisplay()->GetScreenRect()));
    CJPopupList* popup = dropDown->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetVisibleRows(), 3u);
    // Three rows of 21, the inset of 3 above and below, and 2 more: 71.
    EXPECT_EQ(popup->GetHeight(), 3 * ROW_HEIGHT + 2 * 3 + 2);
    // Down moves only the popup's selection; the control still holds 0, which is why the press
    // outside has nothing to undo.
    m_Tree.Type(KEY_DOWN);
    EXPECT_EQ(popup->GetSelectedId(), 1);
    EXPECT_EQ(dropDown->GetSelectedId(), 0);
    Click(CPoint{500, 400});
    EXPECT_EQ(dropDown->GetPopup(), nullptr);
    EXPECT_EQ(dropDown->GetSelectedId(), 0);
    // Cancelling hands the focus back to the display, so the keyboard works on the control again.
    EXPECT_TRUE(dropDown->GetDisplay()->IsFocused());
}

TEST_F(DropDowns, TheArrowButtonOpensThePopup)
{
    CTestNameList list({"x", "y", "z"});
    CJDropDown* dropDown = Make<CJDropDown>(static_cast<VirtualArray*>(&list));
    Click(CentreOf(dropDown->GetArrowButton()->GetScreenRect()));
    EXPECT_NE(dropDown->GetPopup(), nullptr);
    // The press on the arrow is the button's own business; the panel must not take it for a
    // choice.
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 0);
}

TEST_F(DropDowns, ConfirmingMayCloseTheDialogAndTheRootMayGoWithThePopupOpen)
{
    NumberedList list(5);
    CProbeWindow* dialog = m_Tree.AddProbe(&m_Tree.Root(), "dialog", {0, 0, 300, 200});
    // Built by hand because Make puts its controls in the panel, and this one has to go down with
    // the dialog.
    CJDropDown* dropDown = new CJDropDown(dialog, static_cast<VirtualArray*>(&list), 40, nullptr);
    dialog->AddChild(dropDown);
    m_Tree.Root().BringToFront(dialog);
    dialog->BringToFront(dropDown);
    dropDown->SelectItem(1, true);
    OpenWithF4(dropDown);
    ASSERT_NE(dropDown->GetPopup(), nullptr);
    // From here on the first command that reaches the dialog destroys it, in the middle of the
    // popup's own confirmation.
    dialog->DestroyOn(ProbeCall::OnCommand, dialog);
    // The popup's double-click confirms: code 0 reaches the dialog, which
    // goes with the drop-down; the popup goes too.
    CJPopupList* popup = dropDown->GetPopup();
    {
        // Destruction waits for the end of this scope, so the popup can finish its handler after
        // the dialog is gone from use. Once the scope closes, popup, dropDown and dialog must not
        // be touched; the checks below ask the root and the log instead.
        CDeferredDestroyScope scope;
        bool continueAsPress = false;
        popup->DoubleClick(0, RowPoint(popup, 1), continueAsPress);
    }
    EXPECT_EQ(m_Tree.Root().FindChildByText("~CJListBox"), nullptr);
    // Exactly one entry: the dialog was destroyed, and not twice.
    EXPECT_EQ(std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "dialog.~"), 1);

    // Another drop-down left open when the root is torn down.
    CJDropDown* second = Make<CJDropDown>(static_cast<VirtualArray*>(&list));
    OpenWithF4(second);
    // The test ends here on purpose with the popup open; what remains to be shown is that the
    // fixture's teardown gets through it.
    ASSERT_NE(second->GetPopup(), nullptr);
}
} // namespace

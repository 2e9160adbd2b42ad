/*
 * Drives a column header through simulated mouse input and direct calls, and judges it by widths,
 * offsets, cursors, sort state and what its parent panel logs. The fixture builds one panel with
 * one header and clears the log, so each test counts notices from zero. Two codes reach the
 * panel's OnCommand: 1 for a width change and 0 for a completed title click. The later tests
 * attach a list to see its rows reordered, and write the settings file to see widths saved,
 * restored or refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/ui/window_test_tree.h"

// Column headers through the harness: the header lies at (10, 400) in a
// panel, four columns "Type" 80, "Name" 120, "Property" 100 and "Path" 100,
// so the borders are at x 79, 199, 299 and 399 of the header. Every cursor
// entry holds its own sequence so that the shapes can be told apart.

namespace {
// Mouse positions in the tests are x values of the header with HEADER_X added, so border 79 is at
// x 89 in the tree. TITLE_Y is 5 below the top of a header 16 high, hence inside the title row.
constexpr int32_t HEADER_X = 10;
constexpr int32_t HEADER_Y = 400;
constexpr int32_t TITLE_Y = HEADER_Y + 5;

// The panel and header are plain pointers that the fixture never deletes; they are reached through
// m_Tree. Tests that add controls to the panel share its log, so they clear or recount it where it
// matters.
class ColumnHeaders : public testing::Test
{
protected:
    ColumnHeaders()
    {
        // The toolkit state is shared by the whole process and gets pointers into this fixture,
        // which is why the destructor has to take them out again.
        for (size_t i = 0; i < m_Cursors.size(); ++i)
            GetToolkitState().m_CursorTable[i] = &m_Cursors[i];
        m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 600, 500});
        m_pHeader = new CJHeader(m_pPanel);
        m_pPanel->AddChild(m_pHeader);
        m_pHeader->SetRectXYWH(HEADER_X, HEADER_Y, 400, 16);
        m_pHeader->AddColumn("Type", 80, nullptr, 0, true, false);
        m_pHeader->AddColumn("Name", 120, nullptr, 0, true, false);
        m_pHeader->AddColumn("Property", 100, nullptr, 1, false, false);
        m_pHeader->AddColumn("Path", 100, nullptr, 2, true, false);
        m_pHeader->SetColumnResizable(3, false);
        m_pPanel->BringToFront(m_pHeader);
        // Building the header may log calls of its own; without this the exact counts in the tests
        // would include them.
        m_Tree.ClearLog();
    }
    // Runs before the members are destroyed, so the shared table never holds pointers to sequences
    // that are gone when the next test starts.
    ~ColumnHeaders() override { GetToolkitState().m_CursorTable.fill(nullptr); }

    const CSequence* Cursor(int32_t entry) const { return &m_Cursors[static_cast<size_t>(entry)]; }
    // Compares whole log entries, so "panel.OnCommand(?,1)" counts neither code 0 nor the calls of
    // another probe.
    int64_t Count(const std::string& entry) { return std::count(m_Tree.Log().begin(), m_Tree.Log().end(), entry); }
    void Click(int32_t x)
    {
        m_Tree.Press(0, HEADER_X + x, TITLE_Y);
        m_Tree.Release(0, HEADER_X + x, TITLE_Y);
    }
    std::vector<int32_t> Widths() const
    {
        std::vector<int32_t> widths;
        for (uint32_t column = 0; column < m_pHeader->GetColumnCount(); ++column)
            widths.push_back(m_pHeader->GetColumnWidth(column));
        return widths;
    }

    // Declared before m_Tree and therefore destroyed after it: the sequences outlive the windows.
    std::array<CSequence, CURSOR_TABLE_SIZE> m_Cursors;
    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
    CJHeader* m_pHeader;
};
} // namespace

// With a total set, the upper limit is the total less the other columns except the last, less 4
// for the last: 500 - (200 + 200) - 4 = 96. The lower limit of 4 wins when both cannot hold. A
// total of 0 sets no upper limit, so 900 is kept, and without the clamp flag the asked width is
// taken as it is.
TEST_F(ColumnHeaders, ClampedWidthsStayAtLeastFourAndLeaveRoomForTheLastColumn)
{
    struct Case
    {
        std::vector<int32_t> widths;
        int32_t total;
        uint32_t column;
        int32_t asked;
        bool clamp;
        int32_t expected;
    };
    const Case cases[] = {
        {{50, 50, 50}, 0, 1, 3, true, 4},
        {{50, 50, 50}, 0, 1, -20, true, 4},
        {{50, 50, 50}, 0, 1, 3, false, 3},
        {{50, 50, 50}, 0, 1, 900, true, 900},
        // The others but the last sum to 400: 96 is the most.
        {{200, 50, 200, 50}, 500, 1, 300, true, 96},
        {{200, 50, 200, 50}, 500, 1, 96, true, 96},
        {{200, 50, 200, 50}, 500, 1, 60, true, 60},
        {{200, 50, 200, 50}, 500, 1, 300, false, 300},
        // Others at 498 leave no room at all: the column keeps 4 and the
        // total is passed rather than the width going below 4.
        {{249, 50, 249, 50}, 500, 1, 100, true, 4},
        {{300, 50, 300, 50}, 500, 1, 100, true, 4},
    };
    for (const Case& c : cases)
    {
        CJHeader* header = new CJHeader(m_pPanel);
        m_pPanel->AddChild(header);
        for (int32_t width : c.widths)
            header->AddColumn("c", width, nullptr, 0, true, false);
        // The total has to be in place before the width is set, since the upper limit is worked
        // out from it.
        header->SetTotalWidth(c.total);
        header->SetColumnWidth(c.column, c.asked, c.clamp);
        EXPECT_EQ(header->GetColumnWidth(c.column), c.expected) << c.asked << " of total " << c.total;
        header->Destroy();
    }
    // The fixture's header has columns 0 to 3; an index past the end reads as width 0.
    EXPECT_EQ(m_pHeader->GetColumnWidth(4), 0);
    EXPECT_EQ(m_pHeader->GetColumnWidth(1000), 0);
}

TEST_F(ColumnHeaders, EveryWidthChangeTellsTheParentTwiceAndMovesTheOffsets)
{
    // Offsets are the sum of the widths before a column: 80 + 150 = 230 for "Property", and 230 +
    // 100 = 330 for "Path".
    m_pHeader->SetColumnWidth(1, 150, true);
    EXPECT_EQ(Count("panel.OnCommand(?,1)"), 2);
    EXPECT_EQ(m_pHeader->GetColumnOffset(2), 230);
    EXPECT_EQ(m_pHeader->GetColumnOffset(3), 330);
    // There is no column 9, so the call changes nothing and the count stays at 2.
    m_pHeader->SetColumnWidth(9, 150, true);
    EXPECT_EQ(Count("panel.OnCommand(?,1)"), 2);
}

// Entry 7 is the resize shape, 8 the shape during a drag and 0 the one elsewhere. The reach is
// inclusive on both sides of a border: 76 and 82 belong to border 79, while 75 and 83 do not.
TEST_F(ColumnHeaders, ResizeShapeNearResizableBordersAndTheMovingShapeWhileDragging)
{
    struct Case
    {
        int32_t x;
        int32_t entry;
    };
    // Within 3 pixels of 79 and 199; "Path" (border 399) may not be resized.
    const Case cases[] = {{76, 7},  {79, 7},  {82, 7},  {75, 0},  {83, 0}, {40, 0},
                          {196, 7}, {202, 7}, {299, 7}, {399, 0}, {396, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m_pHeader->GetCursor(CPoint{c.x, 5}), Cursor(c.entry)) << c.x;

    // The handler is called directly here rather than through the harness, so the test opens the
    // scope itself.
    CDeferredDestroyScope scope;
    const CSequence* cursor = nullptr;
    // The point is one pixel right of border 79, within its reach. Code 1 starts the drag and
    // answers true with the moving shape; code 2 ends it and answers false.
    EXPECT_TRUE(m_pHeader->TrackMouse(CPoint{HEADER_X + 80, TITLE_Y}, CPoint{0, 0}, 1, cursor));
    EXPECT_EQ(cursor, Cursor(8));
    EXPECT_FALSE(m_pHeader->TrackMouse(CPoint{HEADER_X + 80, TITLE_Y}, CPoint{0, 0}, 2, cursor));
}

TEST_F(ColumnHeaders, DraggingABorderResizesItsColumnClampedAtFour)
{
    m_Tree.Press(0, HEADER_X + 80, TITLE_Y);
    // The press itself applies the clamp, a notice of its own.
    int64_t notices = Count("panel.OnCommand(?,1)");
    // The pointer goes 30 to the right, from 80 to 110, and "Type" grows from 80 to 110. The other
    // widths stay, so the columns after it shift instead of shrinking.
    m_Tree.MoveMouse(HEADER_X + 110, TITLE_Y);
    EXPECT_EQ(Widths(), (std::vector<int32_t>{110, 120, 100, 100}));
    EXPECT_EQ(Count("panel.OnCommand(?,1)"), notices + 2);
    // The pointer is now left of the header, which would make the width negative; the clamp stops
    // it at 4.
    m_Tree.MoveMouse(HEADER_X - 100, TITLE_Y);
    EXPECT_EQ(m_pHeader->GetColumnWidth(0), 4);
    m_Tree.Release(0, HEADER_X - 100, TITLE_Y);
    // A drag is no click.
    EXPECT_EQ(m_pHeader->GetSortColumn(), 0);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 0);
}

// A click on a title that is not the sort column selects it and keeps its direction; a click on
// the current one flips it. The direction belongs to each column, so column 0 is still ascending
// after column 1 was flipped twice.
TEST_F(ColumnHeaders, TitleClicksChooseTheSortColumnAndFlipItsDirection)
{
    // The second column runs against the first: ascending by it gives c, b, a (1, 2, 3), so the
    // order of rows shows which column is sorting.
    CTestNameList names({"b\t2", "a\t3", "c\t1"});
    CListFolderTree tree(&names);
    CJListBox* list = new CJListBox(m_pPanel, &tree, nullptr, 60, true);
    m_pPanel->AddChild(list);
    list->MoveTo(10, 10);
    list->SetHeader(m_pHeader);
    // Reads the rows as the list shows them and joins their first letters.
    auto order = [&] {
        std::string out;
        for (int32_t row = 0; row < list->GetRowCount(); ++row)
        {
            CString text;
            list->GetRowText(text, row);
            out += std::string(text.GetText()).substr(0, 1);
        }
        return out;
    };
    m_pHeader->SetSortColumn(0);
    ASSERT_EQ(order(), "abc");
    // Drops what attaching the list and setting the sort column logged, so that the clicks are
    // counted from zero.
    m_Tree.ClearLog();

    struct Step
    {
        int32_t x;
        int32_t sortColumn;
        bool descending0;
        bool descending1;
        const char* order;
    };
    const Step steps[] = {
        {150, 1, false, false, "cba"}, // another title only moves the sort column
        {150, 1, false, true, "abc"},  // the sort title flips descending
        {150, 1, false, false, "cba"}, // and back
        {40, 0, false, false, "abc"},
    };
    int64_t clicks = 0;
    for (const Step& step : steps)
    {
        Click(step.x);
        ++clicks;
        EXPECT_EQ(m_pHeader->GetSortColumn(), step.sortColumn) << step.x;
        EXPECT_EQ(m_pHeader->IsColumnDescending(0), step.descending0) << step.x;
        EXPECT_EQ(m_pHeader->IsColumnDescending(1), step.descending1) << step.x;
        EXPECT_EQ(order(), step.order) << step.x;
        EXPECT_EQ(Count("panel.OnCommand(?,0)"), clicks);
    }

    // Pressed on "Type", released over "Property": nothing changes.
    m_Tree.Press(0, HEADER_X + 40, TITLE_Y);
    // What decides is the title under the pointer at release, not the path taken in between.
    m_Tree.MoveMouse(HEADER_X + 250, TITLE_Y);
    m_Tree.Release(0, HEADER_X + 250, TITLE_Y);
    EXPECT_EQ(m_pHeader->GetSortColumn(), 0);
    EXPECT_FALSE(m_pHeader->IsColumnDescending(0));
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), clicks);
    // Back over its own title before the release, it is a click again.
    m_Tree.Press(0, HEADER_X + 40, TITLE_Y);
    m_Tree.MoveMouse(HEADER_X + 250, TITLE_Y);
    m_Tree.MoveMouse(HEADER_X + 41, TITLE_Y);
    m_Tree.Release(0, HEADER_X + 41, TITLE_Y);
    // Column 0 was ascending already and the sort column, so this one click flips it.
    EXPECT_TRUE(m_pHeader->IsColumnDescending(0));
    EXPECT_EQ(order(), "cba");
}

TEST_F(ColumnHeaders, WidthsAreSavedInTheSectionOfTheParentsPlacementAndRestored)
{
    m_pPanel->LoadPlacement("Dependency Dialog", false);
    m_pHeader->SaveColumnWidths();
    const char* file = m_Tree.SettingsFile().c_str();
    // The key is the column's title followed by "Column Width". The default of 0 differs from
    // every width here, so a missing key fails the check.
    EXPECT_EQ(ReadSettingInt(file, "Dependency Dialog", "Type Column Width", 0), 80);
    EXPECT_EQ(ReadSettingInt(file, "Dependency Dialog", "Path Column Width", 0), 100);

    // Two columns are moved away from their saved values, one down and one up, so that only a real
    // load can bring them back.
    m_pHeader->SetColumnWidth(0, 30, false);
    m_pHeader->SetColumnWidth(2, 250, false);
    m_pHeader->LoadColumnWidths();
    EXPECT_EQ(Widths(), (std::vector<int32_t>{80, 120, 100, 100}));
    EXPECT_EQ(m_pHeader->GetColumnOffset(3), 300);

    // Without a placement there is no section: nothing is written.
    CJHeader* loose = new CJHeader(&m_Tree.Root());
    m_Tree.Root().AddChild(loose);
    loose->AddColumn("Loose", 60, nullptr, 0, true, false);
    loose->SaveColumnWidths();
    std::ifstream in(m_Tree.SettingsFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding the earlier key shows that the file was read; otherwise an empty text would also
    // pass the check for "Loose".
    EXPECT_NE(text.find("Type Column Width"), std::string::npos);
    EXPECT_EQ(text.find("Loose"), std::string::npos);
}

// Stored widths count from 4 to 10000 inclusive. Anything else is ignored rather than clamped: 3
// leaves 120, not 4.
TEST_F(ColumnHeaders, HandEditedWidthsOutsideTheRangeOrNotNumbersKeepTheCurrentWidth)
{
    m_pPanel->LoadPlacement("Dependency Dialog", false);
    const char* file = m_Tree.SettingsFile().c_str();
    struct Case
    {
        const char* stored;
        int32_t expected;
    };
    const Case cases[] = {{"-50", 120}, {"0", 120}, {"3", 120},       {"10001", 120},
                          {"abc", 120}, {"4", 4},   {"10000", 10000}, {"75", 75}};
    for (const Case& c : cases)
    {
        // Back to 120 on each pass, or a width accepted in one case would be the current width of
        // the next.
        m_pHeader->SetColumnWidth(1, 120, false);
        WriteSettingString(file, "Dependency Dialog", "Name Column Width", c.stored);
        m_pHeader->LoadColumnWidths();
        EXPECT_EQ(m_pHeader->GetColumnWidth(1), c.expected) << c.stored;
        // The offsets follow a loaded width too: 75 puts "Property" at 155, and a refused value
        // leaves it at 200.
        EXPECT_EQ(m_pHeader->GetColumnOffset(2), 80 + c.expected) << c.stored;
    }
}

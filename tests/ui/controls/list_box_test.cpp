/*
 * Checks a list box over trees built from slash-separated names: which rows it shows, what is
 * selected, and how it searches, sorts, scrolls and draws. Each test wraps a name list in a folder
 * tree and hands that to MakeList, which puts the box on a probe panel; input then goes through
 * the window tree or straight to the box. Results are read from the box, the panel's log, the
 * sounds played or a recorded drawing. Searches depend on the harness clock, which tests move by
 * hand, and scrolling on the number of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/lists/list_folder_tree.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/window_test_tree.h"

// List boxes through the harness. Its font is 15 high, so one unit is 3
// pixels and a row is 21 high; every character is 8 wide.

namespace {
const char* const LIST_ERROR_SOUND = "Player Error.wav";
constexpr int32_t LIST_ROW_HEIGHT = 21;

std::vector<std::string> Numbered(const std::string& prefix, int count)
{
    std::vector<std::string> names;
    for (int n = 0; n < count; ++n)
        names.push_back(prefix + std::to_string(n));
    return names;
}

// Folder "x" with 16 items beside "y" and "z" with one each: too many to
// open by themselves, and no folder alone at the top.
std::vector<std::string> ThreeFolders()
{
    // Closed, the three folders make 3 rows; opening "x" adds its 16 items and makes 19, numbers
    // that later tests rely on.
    std::vector<std::string> names = Numbered("x/item", 16);
    names.push_back("y/a");
    names.push_back("z/b");
    return names;
}

// A name list over owned strings.
class OwnedNames
{
public:
    explicit OwnedNames(std::vector<std::string> names)
        : m_Names(std::move(names))
    {
    }
    // The pointers lead into the strings held here and are good only while this object lives, so
    // tests keep it in a named variable ahead of the list made from it.
    std::vector<const char*> Pointers() const
    {
        std::vector<const char*> pointers;
        for (const std::string& name : m_Names)
            pointers.push_back(name.c_str());
        return pointers;
    }

private:
    std::vector<std::string> m_Names;
};

// Hides and disables items by index, and describes item 0.
class FlaggedList : public CTestNameList
{
public:
    using CTestNameList::CTestNameList;
    bool GetItemFlag(uint32_t index) override { return std::find(hidden.begin(), hidden.end(), index) == hidden.end(); }
    bool IsItemEnabled(uint32_t index) override
    {
        return std::find(disabled.begin(), disabled.end(), index) == disabled.end();
    }
    // Only item 0 has a description; the empty string for the others lets the tooltip test see
    // what is shown instead.
    CString GetItemDescription(uint32_t index) override { return index == 0 ? CString("First item") : CString(); }

    std::vector<uint32_t> hidden;
    std::vector<uint32_t> disabled;
};

class ListBoxes : public testing::Test
{
protected:
    ListBoxes() { m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 600, 500}); }

    // The rows argument sets how many rows are in view, and with that whether a scroll bar is
    // needed. The log is cleared last, so commands sent during the set-up do not enter a count.
    CJListBox* MakeList(CTreeSource* source, uint32_t rows = 10)
    {
        CJListBox* list = new CJListBox(m_pPanel, source, nullptr, 60, true);
        m_pPanel->AddChild(list);
        list->MoveTo(10, 10);
        list->SetVisibleRows(rows);
        m_pPanel->BringToFront(list);
        m_Tree.ClearLog();
        return list;
    }
    std::string RowText(CJListBox* list, int32_t row)
    {
        CString text;
        list->GetRowText(text, row);
        return text.GetText();
    }
    std::string SelectedText(CJListBox* list)
    {
        CString text;
        list->GetSelectedText(text);
        return text.GetText();
    }
    // Counts entries equal to the whole text, so window name, "?" and code must all match.
    int64_t Count(const std::string& entry) { return std::count(m_Tree.Log().begin(), m_Tree.Log().end(), entry); }
    int64_t ErrorSounds() const { return std::count(m_Tree.Sounds().begin(), m_Tree.Sounds().end(), LIST_ERROR_SOUND); }
    // Sends one key for each char, which suits ASCII only; the test for other scripts types code
    // points through the tree instead.
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c)
            m_Tree.Type(*c);
    }
    // Draws this list without the rest of the tree. Each call moves a running scroll on by one
    // step, so the number of calls matters.
    void Draw(CJListBox* list)
    {
        CDeferredDestroyScope scope;
        list->Draw(m_Tree.Frame());
    }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
};

TEST_F(ListBoxes, SmallTreesOpenCompletelyLargeOnesShowTheirTopLevelAndSingleChains)
{
    CTestNameList small({"a/x", "a/y", "b/z"});
    CListFolderTree smallTree(&small);
    CJListBox* list = MakeList(&smallTree);
    EXPECT_EQ(list->GetRowCount(), 5);
    EXPECT_TRUE(list->IsTreeMode());

    OwnedNames names(Numbered("f/g/item", 20));
    std::vector<const char*> pointers = names.Pointers();
    pointers.push_back("top");
    pointers.push_back("h/one");
    // One path given three times makes three items. They bring the total to 25, too many for the
    // tree to open by itself.
    for (int n = 0; n < 3; ++n)
        pointers.push_back("k/more");
    CTestNameList large(pointers);
    CListFolderTree largeTree(&large);
    list->SetSource(&largeTree, nullptr, false);
    auto texts = [&] {
        std::vector<std::string> out;
        for (int32_t row = 0; row < std::min(list->GetRowCount(), 4); ++row)
            out.push_back(RowText(list, row));
        return out;
    };
    // Folders come ahead of the plain item "top", though it was given before "h" and "k".
    EXPECT_EQ(texts(), (std::vector<std::string>{"f", "h", "k", "top"}));
    // A folder whose only child is a folder opens that one too.
    list->Expand(0);
    EXPECT_EQ(list->GetRowCount(), 4 + 1 + 20);
    EXPECT_EQ(texts(), (std::vector<std::string>{"f", "g", "item0", "item1"}));
}

TEST_F(ListBoxes, TypeToSearchGrowsWithinTwoSecondsAndRefusesWhatMatchesNothing)
{
    CTestNameList names({"ca", "ab", "abc", "ba", "c"});
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree);
    Type("ab");
    EXPECT_EQ(SelectedText(list), "ab");
    EXPECT_EQ(list->GetSearchText().GetText(), std::string("ab"));
    // No name contains "abz", so the key is dropped: the search stays as it was and the sound is
    // played.
    m_Tree.Type('z');
    EXPECT_EQ(list->GetSearchText().GetText(), std::string("ab"));
    EXPECT_EQ(ErrorSounds(), 1);

    // One millisecond past the two seconds. Within them 'c' would have extended the search to
    // "abc", which is also a name, and that would be selected instead of "c".
    m_Tree.AdvanceClock(2001);
    m_Tree.Type('c');
    EXPECT_EQ(SelectedText(list), "c");
    m_Tree.AdvanceClock(2001);
    // A fresh search keeps even a character that matches nothing.
    m_Tree.Type('q');
    EXPECT_EQ(list->GetSearchText().GetText(), std::string("q"));
    EXPECT_EQ(ErrorSounds(), 1);
}

// A letter typed is searched for as the letter it is, whatever its script:
// "\u0423" finds "\u0423\u0440\u043E\u0432\u043D\u0438", "\u00E9" finds "Caf\u00E9", and
// an emoji beyond 16 bits is one letter, which Backspace takes back whole.
TEST_F(ListBoxes, TypeToSearchFindsALetterOfAnyScript)
{
    // An item's position here is the id expected below, so "apple" is 0 and the dice 4.
    CTestNameList names({"apple", "Caf\xC3\xA9", "\xD0\x94\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB8",
                         "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8", "\xF0\x9F\x8E\xB2 Dice"});
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree);
    const struct
    {
        std::vector<int32_t> keys;
        // What must be left after the last key. If Backspace took away only half of the emoji, the
        // other half would show here.
        std::u16string searched;
        // The item selected.
        int32_t selected;
    } cases[] = {
        {{0x423}, u"\u0423", 3},
        {{0x414, 0x43E}, u"\u0414\u043E", 2},
        {{0xE9}, u"\u00E9", 1},
        {{0x1F3B2, ' ', KEY_BACKSPACE}, u"\U0001F3B2", 4},
        {{0x1F3B2, KEY_BACKSPACE, 'a'}, u"a", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Shown(c.searched));
        // Lets the search of the case before run out, so that each case starts afresh.
        m_Tree.AdvanceClock(2001);
        for (const int32_t key : c.keys)
            m_Tree.Type(key);
        EXPECT_EQ(Units(list->GetSearchText()), c.searched) << "the letter typed was not searched for as typed";
        EXPECT_EQ(list->GetSelectedId(), c.selected);
    }
    EXPECT_EQ(ErrorSounds(), 0);
}

TEST_F(ListBoxes, NumericColumnsSortAsNumbersDescendingReversesEqualKeysKeepTheirOrder)
{
    CTestNameList names({"b\t10", "a\t9", "c\t10", "d\t1.5"});
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree);
    CJHeader* header = new CJHeader(m_pPanel);
    m_pPanel->AddChild(header);
    header->AddColumn("Name", 40, nullptr, 0, true, false);
    header->AddColumn("Size", 40, nullptr, 2, false, false);
    list->SetHeader(header);
    auto order = [&] {
        std::string out;
        for (int32_t row = 0; row < list->GetRowCount(); ++row)
            out += RowText(list, row).substr(0, 1);
        return out;
    };
    // By number the sizes run 1.5, 9, 10, 10, and "b" stays ahead of "c". Compared as text, "10"
    // would come before "9" and give "dbca".
    header->SetSortColumn(1);
    EXPECT_EQ(order(), "dabc");
    // Added after SetHeader, and the names have no third field, so the list must take a new column
    // and read it as empty.
    header->AddColumn("Kind", 40, nullptr, 0, true, true);
    header->SetSortColumn(2);
    // Every kind is empty: equal keys stay in the order before.
    EXPECT_EQ(order(), "dabc");
    header->SetSortColumn(0);
    EXPECT_EQ(order(), "abcd");
}

TEST_F(ListBoxes, MovingKeysSkipDisabledRowsAndStopAtTheEnds)
{
    FlaggedList names({"a", "b", "c", "d", "e"});
    names.disabled = {1, 4};
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree, 2);
    struct Step
    {
        int32_t key;
        const char* selected;
    };
    // Each step starts where the one before left off. Down from no selection takes "a", the next
    // passes over the disabled "b" to "c", and End stops at "d" because "e" is disabled. With two
    // rows in view Page Down from "a" reaches "c".
    const Step steps[] = {{KEY_DOWN, "a"}, {KEY_DOWN, "c"},      {KEY_END, "d"},     {KEY_DOWN, "d"},
                          {KEY_HOME, "a"}, {KEY_PAGE_DOWN, "c"}, {KEY_PAGE_UP, "a"}, {KEY_UP, "a"}};
    for (const Step& step : steps)
    {
        m_Tree.Type(step.key);
        EXPECT_EQ(SelectedText(list), step.selected) << step.key;
    }
    list->Select(1, false);
    EXPECT_EQ(SelectedText(list), "a");
}

TEST_F(ListBoxes, DownOnTheLastRowClearsTheSearchAndKeepsTheSelection)
{
    CTestNameList names({"a", "b"});
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree);
    m_Tree.Type('b');
    ASSERT_EQ(SelectedText(list), "b");
    m_Tree.Type(KEY_DOWN);
    EXPECT_EQ(SelectedText(list), "b");
    EXPECT_TRUE(list->GetSearchText().IsEmpty());
}

TEST_F(ListBoxes, DoubleClickOnAFolderTogglesItAndStillReportsCodeZero)
{
    OwnedNames holder(ThreeFolders());
    CTestNameList names(holder.Pointers());
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree);
    ASSERT_EQ(list->GetRowCount(), 3);
    list->Select(0, false);
    // Cleared after the selection, so the count at the end covers the two double clicks only.
    m_Tree.ClearLog();
    CDeferredDestroyScope scope;
    bool continueAsPress = false;
    CPoint inside{list->GetScreenRect().left + 20, list->GetScreenRect().top + 10};
    EXPECT_TRUE(list->DoubleClick(0, inside, continueAsPress));
    EXPECT_EQ(list->GetRowCount(), 19);
    EXPECT_TRUE(list->DoubleClick(0, inside, continueAsPress));
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(Count("panel.OnCommand(?,0)"), 2);
}

TEST_F(ListBoxes, TheWheelScrollsOneRowShortAtOnceThenFourPixelsADraw)
{
    OwnedNames owned(Numbered("item", 40));
    CTestNameList names(owned.Pointers());
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree, 10);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    m_Tree.MoveMouse(list->GetScreenRect().left + 5, list->GetScreenRect().top + 5);
    m_Tree.Wheel(-10);
    EXPECT_EQ(list->GetScrollTarget(), 10 * LIST_ROW_HEIGHT);
    std::vector<int32_t> positions;
    for (int n = 0; n < 7; ++n)
    {
        Draw(list);
        positions.push_back(list->GetScrollPosition());
    }
    // The first draw jumps to one row short of the target, 210 - 21 = 189. Steps of 4 follow up to
    // 209, and the last is cut to 1 so as not to overshoot.
    EXPECT_EQ(positions, (std::vector<int32_t>{189, 193, 197, 201, 205, 209, 210}));
    EXPECT_EQ(list->GetScrollBar()->GetValue(), 210.0f);
}

TEST_F(ListBoxes, TheScrollBarComesAndGoesWithTheRowCount)
{
    OwnedNames holder(ThreeFolders());
    CTestNameList names(holder.Pointers());
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree, 5);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    CDeferredDestroyScope scope;
    list->Expand(0);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    // The open folder gives 19 rows with 5 in view, so the bar covers the other 14.
    EXPECT_EQ(list->GetScrollBar()->GetMaximum(), static_cast<float>(14 * LIST_ROW_HEIGHT));
    list->Collapse(0);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
}

TEST_F(ListBoxes, TheSelectionFollowsItsIdAcrossEveryChangeOfRows)
{
    std::vector<std::string> owned;
    for (int folder = 0; folder < 4; ++folder)
        for (int item = 0; item < 12; ++item)
            owned.push_back("f" + std::to_string(folder) + "/i" + std::to_string(item));
    OwnedNames holder(owned);
    CTestNameList names(holder.Pointers());
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree, 10);
    m_Tree.Type('*');
    ASSERT_EQ(list->GetRowCount(), 52);
    // '*' has opened every folder, and each takes 13 rows with its items, so row 40 is the first
    // item of the fourth folder.
    list->Select(40, false);
    int32_t id = list->GetSelectedId();
    m_Tree.ClearLog();
    // '/' closes every folder, which takes away the selected item's row.
    m_Tree.Type('/');
    EXPECT_EQ(list->GetRowCount(), 4);
    // Its folder closed: the selection is none, and the parent hears it.
    EXPECT_EQ(list->GetSelectedRow(), -1);
    EXPECT_EQ(list->GetSelectedId(), -1);
    EXPECT_EQ(Count("panel.OnCommand(?,1)"), 1);
    m_Tree.Type(KEY_DOWN);
    EXPECT_EQ(list->GetSelectedRow(), 0);

    m_Tree.Type('*');
    list->SelectId(id, true);
    // Closes a folder above the selection. Twelve rows go, so the selected item moves from row 40
    // to 28 while its id must stay the same.
    list->Collapse(0);
    EXPECT_EQ(list->GetSelectedId(), id);
    EXPECT_EQ(list->GetSelectedRow(), list->RowOfId(id));
    Draw(list);
}

// Shows only items whose index is even.
class EvenShownTree : public CListFolderTree
{
public:
    using CListFolderTree::CListFolderTree;
    // Counting from 0, handle 1 is the only one refused; those from 3 on pass whatever their
    // parity. With three names just "banana" loses its row.
    bool IsShown(int32_t handle) override { return handle % 2 == 0 || handle >= 3; }
};

TEST_F(ListBoxes, SearchFindsOnlyItemsThatHaveARow)
{
    CTestNameList names({"apple", "banana", "cherry"});
    EvenShownTree tree(&names);
    CJListBox* list = MakeList(&tree);
    m_Tree.Type('a');
    ASSERT_EQ(SelectedText(list), "apple");
    // "an" occurs only in "banana", which has no row, so the key is refused with a sound and
    // "apple" stays selected.
    m_Tree.Type('n');
    EXPECT_EQ(SelectedText(list), "apple");
    EXPECT_EQ(ErrorSounds(), 1);
}

TEST_F(ListBoxes, TooltipsShowTheItemsDescriptionElseTheCutOffText)
{
    // The third name has 62 characters, 496 pixels at 8 each, far too wide for a list of 200.
    OwnedNames owned({"a first", "b short", "c " + std::string(60, 'w')});
    FlaggedList names(owned.Pointers());
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree);
    list->SetWidth(200);
    const CRect& screen = list->GetScreenRect();
    auto hover = [&](int32_t row) {
        // Without this a row that sets no tooltip would still show the one from the row before.
        m_Tree.Root().ClearTooltip();
        list->OnHover(CPoint{screen.left + 20, screen.top + 3 + row * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT / 2});
        return std::string(m_Tree.Root().GetTooltipText().GetText());
    };
    EXPECT_EQ(hover(0), "First item");
    EXPECT_EQ(hover(1), "");
    EXPECT_EQ(hover(2), "c " + std::string(60, 'w'));
}

// A font whose face did not open: no glyphs, 0 high.
class FacelessFont : public CFont
{
public:
    CFrame* GetGlyphFrame(uint32_t) override { return nullptr; }
};

TEST_F(ListBoxes, DeepPathsMissingIconsAndAFaceThatDidNotOpenDrawSafely)
{
    std::string deep;
    // Forty folders, each holding just the next, and the leaf make 41 rows, with the leaf on row
    // 40.
    for (int n = 0; n < 40; ++n)
        deep += "d" + std::to_string(n) + "/";
    deep += "leaf";
    CTestNameList names({deep.c_str()});
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree, 10);
    EXPECT_EQ(list->GetRowCount(), 41);
    EXPECT_EQ(list->GetIconWidth(), 0);
    list->SelectId(0, true);
    EXPECT_EQ(list->GetSelectedRow(), 40);
    Draw(list);

    FacelessFont unopened;
    ASSERT_EQ(unopened.GetHeight(), 0);
    list->SetFont(&unopened);
    // A font 0 high must still give rows 1 high; dividing a distance by the row height would
    // otherwise divide by zero.
    EXPECT_EQ(list->GetRowHeight(), 1);
    // No checks follow: it is enough that setting the rectangle, paging, clicking and drawing all
    // return with rows this small.
    list->SetRect(list->GetRect());
    m_Tree.Type(KEY_PAGE_DOWN);
    m_Tree.Press(0, list->GetScreenRect().left + 5, list->GetScreenRect().top + 5);
    m_Tree.Release(0, list->GetScreenRect().left + 5, list->GetScreenRect().top + 5);
    Draw(list);
    // The other font is a local that ends with this test, while the list stays in the panel until
    // the fixture goes, so the list must not be left using it.
    list->SetFont(m_Tree.Font());
}
} // namespace

namespace {
TEST_F(ListBoxes, ColumnsClipTheirFieldsAndDisabledRowsDrawAtHalfOpacity)
{
    FlaggedList names({"a\t1", "bbbbbbbbbb\t22222"});
    names.disabled = {1};
    CListFolderTree tree(&names);
    CJListBox* list = MakeList(&tree);
    CJHeader* header = new CJHeader(m_pPanel);
    m_pPanel->AddChild(header);
    header->AddColumn("Name", 40, nullptr, 0, true, false);
    header->AddColumn("Size", 24, nullptr, 2, false, false);
    header->SetFixedDigits(1, true);
    list->SetHeader(header);
    CRecordingFrame frame;
    // Wider than both columns together, so a glyph that is cut is cut by its column and not by the
    // frame.
    frame.bounds = CRect{0, 0, 300, 300};
    {
        CDeferredDestroyScope scope;
        list->DrawRows(frame, false);
    }
    // Columns start one unit and a pixel in: the name column ends at 44,
    // the size column at 68.
    struct Row
    {
        float opacity;
        int32_t glyphs;
        int32_t right;
    };
    std::vector<Row> rows(2, Row{0.0f, 0, 0});
    for (const CRecordingFrame::Call& call : frame.calls)
    {
        if (call.kind != CRecordingFrame::BLIT || call.rect.top < 3)
            continue;
        // The first row starts at 3 and the second at 24, so a glyph's top tells which row it
        // belongs to.
        Row& row = rows[static_cast<size_t>(call.rect.top >= 3 + LIST_ROW_HEIGHT ? 1 : 0)];
        row.opacity = call.opacity;
        ++row.glyphs;
        EXPECT_TRUE(call.rect.right <= 44 || (call.rect.left >= 44 && call.rect.right <= 68)) << RectText(call.rect);
        row.right = std::max(row.right, static_cast<int32_t>(call.rect.right));
    }
    EXPECT_EQ(rows[0].glyphs, 2);
    // The size is set to the right, one unit short of its column's edge. Digits of 8 pixels then
    // start at 57, 49 and 41; the third is cut at 44 and any further ones fall outside, so three
    // of "22222" are drawn.
    EXPECT_EQ(rows[0].right, 68 - 3);
    // The name too long for its column shows its first letter and "..."
    // inside it; the size, in fixed digits, is cut at its column's left.
    EXPECT_EQ(rows[1].glyphs, 1 + 3 + 3);
    // Compared with the enabled row and not with a fixed value, so the opacity of the list as a
    // whole does not matter.
    EXPECT_FLOAT_EQ(rows[1].opacity, rows[0].opacity * 0.5f);
}
} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/files/name_bytes.h"

// A browser of the sequences loads their pictures a few a frame once the
// first has waited its 1.5 s, and a loaded picture is seldom the size of
// the "Not Loaded" it replaces. The person looks at the grid, the pointer
// resting on the folder list beside it, and double-clicks "Brick Green"
// where it is drawn while the pictures still load.

namespace {

// Pictures that load while the test watches: enough to move every cell
// after the first rows, few enough to leave some loading.
constexpr uint32_t kLoadsWatched = 20;
// The frames the first load waits and the watched loads take, and more.
constexpr int32_t kMostFramesWatched = 600;

int32_t GreenIndex()
{
    return GetSequenceList().Find("Brick Green", -1);
}

uint32_t UnloadedCells(const CImageBrowserWindow& grid)
{
    uint32_t unloaded = 0;
    for (uint32_t i = 0; i < grid.GetCellCount(); ++i)
        unloaded += grid.GetCell(i)->IsUnloaded() ? 1u : 0u;
    return unloaded;
}

// Where the grid draws the cell on the screen.
CRect ShownCellRect(const CImageBrowserWindow& grid, const CImageBrowserItem& cell)
{
    const CWindowScrollState* scroll = grid.FindScrollState();
    const int32_t left = grid.GetScreenRect().left - (scroll != nullptr ? scroll->m_ScrollX : 0);
    const int32_t top = grid.GetScreenRect().top - (scroll != nullptr ? scroll->m_ScrollY : 0);
    return CRect{left + cell.m_CellLeft, top + cell.m_CellTop, left + cell.m_CellRight, top + cell.m_CellBottom};
}

// The strip of the screen the cell's label is drawn in: it stands still
// where the picture above it animates.
CRect LabelStrip(const CImageBrowserWindow& grid, const CImageBrowserItem& cell)
{
    CRect strip = ShownCellRect(grid, cell);
    strip.top = strip.bottom - 1 - grid.GetLabelFont()->GetPointSize() * cell.m_LabelLines;
    return strip;
}

// Brick Green's place once the browser opened: the frames that follow,
// until kLoadsWatched pictures loaded, draw it there, its label unchanged.
// The centre of that place, where the person double-clicks.
void WatchGreenWhilePicturesLoad(CGameSessionDriver& session, CImageBrowser& browser, CPoint& aim)
{
    CImageBrowserWindow& grid = *browser.GetGrid();
    ASSERT_TRUE(grid.IsAutoLoad());
    InjectPointerMove(CentreOf(browser.GetFolderList()).x, CentreOf(browser.GetFolderList()).y);
    RunPasses(session, 1);
    const int32_t green = grid.FindItemCell(GreenIndex());
    ASSERT_GE(green, 0);
    const uint32_t unloadedAtFirst = UnloadedCells(grid);
    ASSERT_GT(unloadedAtFirst, kLoadsWatched);
    const CRect place = ShownCellRect(grid, *grid.GetCell(static_cast<uint32_t>(green)));
    const CRect labelStrip = LabelStrip(grid, *grid.GetCell(static_cast<uint32_t>(green)));
    const std::vector<uint32_t> label = DrawnPixels(session, labelStrip);
    ASSERT_FALSE(std::all_of(label.begin(), label.end(), [&](uint32_t pixel) { return pixel == label.front(); }))
        << "no label is drawn where Brick Green stands";
    // The first change seen, told once.
    std::string moved;
    for (int32_t frame = 1; unloadedAtFirst - UnloadedCells(grid) < kLoadsWatched; ++frame)
    {
        ASSERT_LT(frame, kMostFramesWatched) << "the pictures do not load";
        RunPasses(session, 1);
        const CImageBrowserItem& cell = *grid.GetCell(static_cast<uint32_t>(green));
        const std::string shown = RectText(ShownCellRect(grid, cell));
        if (moved.empty() && (shown != RectText(place) || DrawnPixels(session, labelStrip) != label))
            moved = "Brick Green stood at " + RectText(place) + " and is drawn at " + shown + " in frame " +
                    std::to_string(frame) + ", " + std::to_string(unloadedAtFirst - UnloadedCells(grid)) +
                    " pictures loaded";
    }
    EXPECT_EQ(moved, "");
    ASSERT_TRUE(grid.HasPlaceholder());
    aim = CPoint{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

// The label of the grid's selected cell, "" for none.
std::string SelectedLabel(const CImageBrowser& browser)
{
    const CImageBrowserItem* cell = browser.GetGrid()->GetSelectedCell();
    return cell != nullptr ? cell->m_Label.GetText() : "";
}

void OpenImageBrowserFromTheMenu(CGameSessionDriver& session, CImageBrowser*& browser)
{
    CJWindow* edit = FindShownWindow(GetLevelEditor()->GetToolPalette(), "Edit");
    ASSERT_NE(edit, nullptr);
    ClickAt(session, CentreOf(edit), kLeftButton);
    CJWindow* row = FindShownWindow(GetScreenWindow()->GetFrontChild(), "Image Browser");
    ASSERT_NE(row, nullptr);
    ClickAt(session, CentreOf(row), kLeftButton);
    browser = dynamic_cast<CImageBrowser*>(FindShownWindow(GetScreenWindow(), "Image Browser"));
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->GetGrid()->GetList(), &GetSequenceList());
}

// The style's window, opened by a double click on its palette button, and
// its "Primary Sequence" editor brought into view.
void OpenPrimarySequenceOf(CGameSessionDriver& session, const char* style, CObjectReferenceEditor*& reference)
{
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    const int32_t sheet = GetBrickStyleSheetLibrary().Find(style, -1);
    CJWindow* button = nullptr;
    for (uint32_t i = 0; i < palette->GetStyleIndexes().GetCount(); ++i)
        if (palette->GetStyleIndexes()[i] == sheet)
            button = palette->GetStyleButtons()[i];
    ASSERT_NE(button, nullptr) << style;
    DoubleClickAt(session, CentreOf(button), kLeftButton);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    for (uint32_t i = 0; i < window->GetEditorCount() && reference == nullptr; ++i)
    {
        auto* editor = dynamic_cast<CObjectReferenceEditor*>(window->GetEditor(i));
        if (editor != nullptr && std::strcmp(editor->GetProperty()->GetName(), "Primary Sequence") == 0)
            reference = editor;
    }
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(reference->GetBrowseButton(), nullptr);
    window->ShowEditor(reference);
    RunPasses(session, 2);
}

using BrowserCellsWhileLoading = EditorAtRoundOneTest;

} // namespace

// The editor's Image Browser: the double click opens the chosen sequence's
// window. "Load Now" then loads the rest at once, and every picture takes
// its cell.
TEST_F(BrowserCellsWhileLoading, TheImageBrowserFromTheMenuKeepsEveryCellInPlaceTillLoadNow)
{
    CImageBrowser* browser = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenImageBrowserFromTheMenu(m_Session, browser));
    CPoint green;
    ASSERT_NO_FATAL_FAILURE(WatchGreenWhilePicturesLoad(m_Session, *browser, green));
    DoubleClickAt(m_Session, green, kLeftButton);
    EXPECT_EQ(SelectedLabel(*browser), "Brick Green");
    ASSERT_TRUE(IsPropertyWindowOpen());
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), GetSequenceList().GetItem(static_cast<uint32_t>(GreenIndex())))
        << "the window opened on another sequence";
    CloseOpenPropertyWindow();
    RunPasses(m_Session, 2);

    CImageBrowserWindow* grid = browser->GetGrid();
    ASSERT_TRUE(grid->HasPlaceholder());
    ClickAt(m_Session, CentreOf(browser->GetLoadNowButton()), kLeftButton);
    EXPECT_FALSE(grid->HasPlaceholder());
    for (uint32_t i = 0; i < grid->GetCellCount(); ++i)
        EXPECT_FALSE(grid->GetCell(i)->m_Placeholder) << grid->GetCell(i)->m_Label.GetText() << " shows no picture";
}

// "Browse" beside the Primary Sequence of the style whose sequence is
// "Brick Concussion": the browser opens on it, and "Select" by the double
// click makes Brick Green the style's sequence.
TEST_F(BrowserCellsWhileLoading, TheSequencesBrowserOfAStylesPrimarySequenceKeepsEveryCellInPlace)
{
    CObjectReferenceEditor* reference = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPrimarySequenceOf(m_Session, "Common/Concussion Wave", reference));
    auto* style = static_cast<CBrickStyleSheet*>(GetOpenPropertyWindow()->GetObject());
    ASSERT_EQ(style->GetPrimarySequence(), GetSequenceList().Find("Brick Concussion", -1));
    ClickAt(m_Session, CentreOf(reference->GetBrowseButton()), kLeftButton);
    CImageBrowser* browser = reference->GetOpenBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_STREQ(browser->GetText().GetText(), "Sequences Browser");
    CPoint green;
    ASSERT_NO_FATAL_FAILURE(WatchGreenWhilePicturesLoad(m_Session, *browser, green));
    DoubleClickAt(m_Session, green, kLeftButton);
    EXPECT_EQ(FindShownWindow(GetScreenWindow(), "Sequences Browser"), nullptr) << "Select closed no browser";
    EXPECT_STREQ(BytesOf(GetSequenceList().GetName(static_cast<uint32_t>(style->GetPrimarySequence()))), "Brick Green");
}

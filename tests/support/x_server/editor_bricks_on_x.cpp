/*
 * Drives the level editor in the test's own process, partly through its objects and partly through
 * real clicks sent to the X server. A test can note the selected bricks and their places, run a
 * key, put everything back, choose the matching palette row and compare the two results. The
 * helpers that reach into the editor need it open, so AwaitTheEditorSettled comes before them.
 */
#include "tests/support/x_server/editor_bricks_on_x.h"

#include <gtest/gtest.h>

#include "editor/palette/editor_tool_palette.h"
#include "editor/selection/selected_bricks.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "game/bricks/base/brick_base.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/x_server/program_on_x.h"

std::vector<CBrickBase*> SelectedBricks()
{
    std::vector<CBrickBase*> bricks;
    const CSelectedBricks& selection = GetLevelEditor()->GetSelection();
    for (uint32_t i = 0; i < selection.GetCount(); i++)
        bricks.push_back(selection.Get(i));
    return bricks;
}

// Keeps the order of SelectedBricks, so that entry i of both lists belongs to the same brick when
// StandWhereTheyStood pairs them.
std::vector<std::pair<float, float>> SelectedPlaces()
{
    std::vector<std::pair<float, float>> places;
    for (const CBrickBase* brick : SelectedBricks())
        places.emplace_back(brick->m_StartPosition.x, brick->m_StartPosition.y);
    return places;
}

void SelectBricks(const std::vector<CBrickBase*>& bricks)
{
    CDynamicArray<CObject*> objects;
    for (CBrickBase* brick : bricks)
        objects.Add(brick);
    GetLevelEditor()->SetSelection(objects);
}

// Bricks and places are paired by index, and the longer list's surplus is left alone. The places
// are written before the round is laid again, and the selection is set last, so it holds whatever
// the relaying does to it.
void StandWhereTheyStood(const std::vector<CBrickBase*>& bricks, const std::vector<std::pair<float, float>>& places)
{
    for (size_t i = 0; i < bricks.size() && i < places.size(); i++)
        bricks[i]->m_StartPosition = Vector2{places[i].first, places[i].second};
    GetLevelEditor()->RelayRound(true);
    SelectBricks(bricks);
}

// Walks the submenus stored in the bar's titles, so no menu has to be opened. The search ends at
// the first child that holds, and the answer is null if that child is not a CJMenuItem.
CJMenuItem* FindPaletteRowWhere(const std::function<bool(CJWindow*)>& holds)
{
    CJMenuBar* bar = GetLevelEditor()->GetToolPalette()->GetMenuBar();
    for (CJWindow* title = bar->GetFrontChild(); title != nullptr; title = title->GetNextSibling())
    {
        auto* item = dynamic_cast<CJMenuItem*>(title);
        CJWindow* menu = item != nullptr ? item->GetStoredSubmenu() : nullptr;
        for (CJWindow* child = menu != nullptr ? menu->GetFrontChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
            if (holds(child))
                return dynamic_cast<CJMenuItem*>(child);
    }
    return nullptr;
}

CJMenuItem* FindPaletteRow(const std::string& row)
{
    // rfind from position 0 matches at the start alone: "All With" finds "All With Same Brick
    // Style", "Same Brick" does not.
    return FindPaletteRowWhere([&row](CJWindow* child) { return ShownAsUtf8(child->GetText()).rfind(row, 0) == 0; });
}

CJMenuItem* FindPaletteRowNaming(char key)
{
    return FindPaletteRowWhere([key](CJWindow* child) { return child->GetHotkeyChar() == key; });
}

// A failed ASSERT leaves this function but not the test that called it, which runs on with the row
// not activated.
void ChooseRow(CJMenuItem* item, const std::string& row)
{
    ASSERT_NE(item, nullptr) << "the palette's menus have no row \"" << row << "\"";
    // The row's menu was not opened, so its state is refreshed here before IsEnabled is asked.
    item->RefreshState();
    ASSERT_TRUE(item->IsEnabled()) << "\"" << row << "\" is greyed";
    item->Activate();
}

void ChooseRow(const std::string& row)
{
    ChooseRow(FindPaletteRow(row), row);
}

bool AwaitTheEditorSettled(CProgramOnX& program)
{
    if (!program.Await([] { return IsLevelEditorOpen() && IsShownOnScreen("Edit"); }))
        return false;
    // The editor's opening settles (its tutorial page dismissed).
    program.Passes(200);
    return true;
}

bool SelectTheBrick(CProgramOnX& program)
{
    // The two points lie 31 pixels apart across but 248 down, beyond the 32-pixel double-click
    // distance, so the second click follows without the long wait.
    return program.ClickAt(kEmptyField) && program.ClickAt(kTopRowBrick) && program.Await([] {
        const CSelectedBricks& selection = GetLevelEditor()->GetSelection();
        return selection.GetCount() == 1;
    });
}

// Needs a single brick selected beforehand, as SelectTheBrick leaves it: the last wait takes a
// count above 1 as the sign that the row did its work, which a larger selection would meet at
// once.
bool SelectTheBricksOfItsStyle(CProgramOnX& program)
{
    const char* row = "All With Same Brick Style";
    return program.ClickOn(FindShownWindow(GetLevelEditor()->GetToolPalette()->GetMenuBar(), "Select")) &&
           program.Await([row] { return IsShownOnScreen(row); }) && program.ClickOnShown(row) &&
           program.Await([] { return GetLevelEditor()->GetSelection().GetCount() > 1; });
}

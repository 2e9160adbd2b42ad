/*
 * Checks where the main menu puts its buttons and power-up areas, and what clicking two of them
 * does to the game. Each test holds a session at the menu and works on the window GetOpenMainMenu
 * returns. The menu options and editor hooks are shared state that outlives a session, so a test
 * that changes them puts them back. Rebuilding the menu and switching to edit mode are each given
 * one pass before the result is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/object/editor_hooks.h"
#include "engine/ui/controls/button.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/main_menu_actions.h"
#include "game/frontend/menus/main_menu_options.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

// Kept outside the test because the hook is a plain function without arguments and has nowhere
// else to count.
int32_t s_EditorOpenings = 0;

void CountEditorOpening()
{
    s_EditorOpenings++;
}

// Listed from top to bottom, so entries i - 1 and i are neighbours on the screen.
std::vector<CRect> Column(const CMainMenu& menu)
{
    std::vector<CRect> column;
    for (CJWindow* button : {menu.GetPlayGameButton(), menu.GetHighScoresButton(), menu.GetLevelEditorButton(),
                             menu.GetOptionsButton(), menu.GetExitButton()})
        column.push_back(button->GetScreenRect());
    return column;
}

int32_t Width(const CRect& rect)
{
    return rect.right - rect.left;
}

} // namespace

// Without stretching each button keeps its own width, still centred on
// the column's line; each stands below the last, one gap apart; the power-up
// areas stand at their entries' positions and sizes.
TEST(MainMenuLayout, WithoutStretchingEachButtonKeepsItsOwnWidthCentredOnTheColumn)
{
    CHeldMenuSession session(60);
    CMainMenuOptions& options = GetMainMenuOptions();
    ASSERT_TRUE(options.m_StretchAllButtonsToWidestWidth);
    // The rectangles are copied before the rebuild, and the menu is fetched again after it, so
    // nothing depends on the old window.
    const std::vector<CRect> stretched = Column(*GetOpenMainMenu());
    options.m_StretchAllButtonsToWidestWidth = false;
    RequestMainMenuRebuild();
    session.Passes(1);
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    const std::vector<CRect> own = Column(*menu);
    options.m_StretchAllButtonsToWidestWidth = true;

    // The position's x is the column's middle line, not its left edge: about x 400, a button 120
    // wide starts at 340 and one 90 wide at 355.
    const int32_t centre = options.m_FirstButtonPosition.x;
    EXPECT_EQ(own[0].top, options.m_FirstButtonPosition.y);
    EXPECT_GT(own[1].top, own[0].bottom);
    std::set<int32_t> widths;
    for (size_t i = 0; i < own.size(); i++)
    {
        EXPECT_EQ(own[i].left, centre - Width(own[i]) / 2) << i;
        EXPECT_LE(Width(own[i]), Width(stretched[i])) << i;
        if (i > 0)
        {
            // The first gap is the measure for the others, so the test does not fix its size.
            EXPECT_EQ(own[i].top - own[i - 1].bottom, own[1].top - own[0].bottom) << i;
        }
        // A set keeps equal widths once, so more than one entry proves that the buttons were not
        // stretched to a common width.
        widths.insert(Width(own[i]));
    }
    EXPECT_GT(widths.size(), 1u) << "the captions differ in length";
    int32_t widest = 0;
    for (const CRect& rect : own)
        widest = std::max(widest, Width(rect));
    EXPECT_EQ(Width(stretched[0]), widest) << "stretched, all take the widest width";

    const auto& entries = options.m_PowerupButtons;
    ASSERT_EQ(menu->GetPowerupAreas().size(), entries.m_Count);
    for (uint32_t i = 0; i < entries.m_Count; i++)
    {
        const CRect area = menu->GetPowerupAreas()[i]->GetScreenRect();
        EXPECT_EQ(area.left, entries.m_pItems[i].m_Position.x) << i;
        EXPECT_EQ(area.top, entries.m_pItems[i].m_Position.y) << i;
        EXPECT_EQ(Width(area), entries.m_pItems[i].m_Size.x) << i;
        EXPECT_EQ(area.bottom - area.top, entries.m_pItems[i].m_Size.y) << i;
    }
}

// A power-up area runs its power-up on the attract game: "Split Ball"
// splits the ball in play.
TEST(MainMenuLayout, APowerupAreaRunsItsPowerupOnTheAttractGame)
{
    CHeldMenuSession session(60);
    CPlayfield& playfield = *session.Controller().GetPlayfield();
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->GetPowerupAreas().empty());
    // Clears the attract round's own balls, so the count starts at exactly one and any growth
    // comes from the click.
    playfield.m_pBallsInPlay->DeleteAll();
    LaunchBallAtPoint(CPoint{400, 100});
    ASSERT_EQ(playfield.m_pBallsInPlay->Count(), 1);
    // The list holds plain windows, and the unchecked cast relies on each area being a button. No
    // pass follows, so the split must happen within the click.
    static_cast<CJButton*>(menu->GetPowerupAreas()[0])->Click();
    EXPECT_GT(playfield.m_pBallsInPlay->Count(), 1);
}

// The Level Editor button closes the menu and switches to edit mode: round
// 0 starts and the editor opens over it.
TEST(MainMenuLayout, TheLevelEditorButtonSwitchesToEditMode)
{
    CHeldMenuSession session(60);
    const CEditorHooks saved = GetEditorHooks();
    // Stands in for the real opening, so the test counts the call and no editor window is needed.
    GetEditorHooks().OpenLevelEditor = CountEditorOpening;
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    static_cast<CJButton*>(menu->GetLevelEditorButton())->Click();
    session.Passes(1);
    EXPECT_EQ(s_EditorOpenings, 1);
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_TRUE(session.Controller().IsPlaying());
    // The checks since the click are EXPECTs, which do not return, so the hooks are restored even
    // when one fails.
    GetEditorHooks() = saved;
}

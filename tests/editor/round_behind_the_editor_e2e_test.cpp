#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/demo_recorder.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/sessions/brick_on_the_field_test.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/image_browser_cell_point.h"
#include "tests/support/ui/kind_name.h"
#include "tests/support/ui/window_centre.h"

// The level editor stands over a round of the game, laid out for editing
// and never played: no key typed in the editor, in any window it opens
// (by every road that opens it, after a click on each kind of control in
// it) or on its field, begins the play of that round, and a game key typed
// in a window over the field does nothing behind it.

namespace {

// What the round under the editor shows of a play begun: its bricks laid
// to the end, a ball on the ship, its title over the field, "Begin" in the
// score board's box. Empty while it stays laid out for editing.
std::string PlayBegunBehindTheEditor()
{
    const CPlayfield* playfield = GetPlayfield();
    std::string begun;
    if (!playfield->IsLayingBricks())
        begun += "its bricks laid to the end; ";
    if (playfield->m_pBallsInPlay->GetHead() != nullptr)
        begun += "a ball on the ship; ";
    if (const std::string title = GetOnScreenMessage()->GetText().GetText(); !title.empty())
        begun += "the title \"" + title + "\" over the field; ";
    const CTessivueDisplay& box = *GetGameController()->GetTessivueDisplay();
    for (uint32_t i = 0; i < box.GetLineCount(); i++)
        if (std::string(box.GetLine(i).GetText()) == "Begin")
            begun += "\"Begin\" on the score board; ";
    return begun;
}

// Where a person clicks a control: a window on its title, a list on its
// first row, a spin box on its up arrow, a tab control on the tab of the
// page it shows (the window opens on the page shown last, which a click on
// a tab of another page chose: the controls collected as it opened stay
// shown), anything else in its middle.
CPoint WhereToClick(const CJWindow* control)
{
    const CRect& rect = control->GetScreenRect();
    if (control->GetTitleHeight() > 0)
        return CPoint{(rect.left + rect.right) / 2, rect.top + control->GetTitleHeight() / 2};
    if (const auto* tabs = dynamic_cast<const CJTabControl*>(control))
        return TabCentreOf(*tabs, tabs->GetCurrentPage());
    if (const auto* spin = dynamic_cast<const CJSpinBox*>(control); spin != nullptr && spin->GetUpButton()->IsVisible())
        return CentreOf(spin->GetUpButton());
    if (dynamic_cast<const CJListBox*>(control) != nullptr)
        return CPoint{(rect.left + rect.right) / 2, rect.top + 6};
    return CentreOf(control);
}

// Push buttons press themselves (they open, close or replace windows), so
// the only one clicked is "Load Now", which loads pictures in place; check
// boxes are clicked. Menu bars open menus, which keep the keys as every
// open list does.
bool ClickedAsAKind(const CJWindow* control)
{
    if (dynamic_cast<const CJMenuBar*>(control) != nullptr || dynamic_cast<const CJMenuItem*>(control) != nullptr)
        return false;
    return dynamic_cast<const CJButton*>(control) == nullptr || dynamic_cast<const CJCheckBox*>(control) != nullptr ||
           control->GetText().Compare(CString("Load Now")) == 0;
}

// The window itself when it is of the kind, else the first control of
// the kind it shows, front to back and depth first; null when none is.
CJWindow* FirstOfKind(CJWindow* window, std::type_index kind)
{
    if (std::type_index(typeid(*window)) == kind && ClickedAsAKind(window))
        return window;
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        if (CJWindow* found = FirstOfKind(child, kind))
            return found;
    }
    return nullptr;
}

// The window's own kind and each kind of control it shows, once.
void CollectKinds(CJWindow* window, std::vector<std::type_index>& kinds)
{
    const std::type_index kind(typeid(*window));
    if (ClickedAsAKind(window) && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        kinds.push_back(kind);
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (child->IsVisible())
            CollectKinds(child, kinds);
}

class RoundBehindTheEditor : public BrickOnTheFieldTest
{
protected:
    CLevelEditorWindow* Editor() const { return GetLevelEditor(); }
    CEditorToolPalette* Palette() const { return GetLevelEditor()->GetToolPalette(); }

    struct Road
    {
        const char* what;
        // The window it opens, the brick clicked before; the editor itself
        // for the field.
        std::function<CJWindow*()> open;
    };

    // The window the letter typed on the field opens.
    std::function<CJWindow*()> TypedOnTheField(const char* letter)
    {
        return [this, letter] {
            ClickTheBrick();
            InjectText(letter);
            RunPasses(m_Session, 2);
            return Editor()->GetFrontChild();
        };
    }

    std::function<CJWindow*()> EditMenuRow(const char* row)
    {
        return [this, row]() -> CJWindow* {
            ClickTheBrick();
            return ClickPaletteMenuRow(m_Session, "Edit", row) ? Editor()->GetFrontChild() : nullptr;
        };
    }

    CJWindow* DoubleClickedOnTheBrick()
    {
        ClickTheBrick();
        RunPasses(m_Session, 60);
        DoubleClickAt(m_Session, PointOverTheBrick(), kLeftButton);
        return GetOpenPropertyWindow();
    }

    // The window of the "Ball" picture sequence, opened by a double click
    // on its cell in the Image Browser.
    CJWindow* TheBallsWindowFromTheImageBrowser()
    {
        auto* browser = dynamic_cast<CImageBrowser*>(TypedOnTheField("b")());
        if (browser == nullptr)
            return nullptr;
        CImageBrowserWindow* grid = browser->GetGrid();
        for (uint32_t i = 0; i < grid->GetCellCount(); i++)
        {
            if (grid->GetCell(i)->m_Label.Compare(CString("Ball")) != 0)
                continue;
            DoubleClickAt(m_Session, CellCentreOnScreen(*grid, i), kLeftButton);
            return GetOpenPropertyWindow();
        }
        return nullptr;
    }

    std::vector<Road> Roads()
    {
        return {
            {"the field, a brick selected",
             [this]() -> CJWindow* {
                 ClickTheBrick();
                 return Editor();
             }},
            {"the field, nothing selected",
             [this]() -> CJWindow* {
                 ClickTheBrick();
                 ClickAt(m_Session,
                         CPoint{GetPlayfield()->m_ClipRect.left + 40, GetPlayfield()->m_ClipRect.bottom - 40},
                         kLeftButton);
                 return Editor();
             }},
            {"the brick's window by Enter",
             [this]() -> CJWindow* {
                 ClickTheBrick();
                 Tap(m_Session, 0, kEnterScan);
                 return GetOpenPropertyWindow();
             }},
            {"the brick's window by a double click", [this] { return DoubleClickedOnTheBrick(); }},
            {"the brick's window by the Edit menu", EditMenuRow("Edit Brick Properties")},
            {"the round's window by \"m\"", TypedOnTheField("m")},
            {"the round's window by the Edit menu", EditMenuRow("Edit Level Properties")},
            {"the power-up weights by \"w\"", TypedOnTheField("w")},
            {"the power-up weights by the Edit menu", EditMenuRow("Display Power-Up Weight")},
            {"the Image Browser by \"b\"", TypedOnTheField("b")},
            {"the Image Browser by the Edit menu", EditMenuRow("Image Browser")},
            {"\"Ball : CSequence\" from the Image Browser", [this] { return TheBallsWindowFromTheImageBrowser(); }},
            {"the List Browser by \"l\"", TypedOnTheField("l")},
            {"the Asset Dependency Browser by \"a\"", TypedOnTheField("a")},
            {"the Rounds window by \"`\"", TypedOnTheField("`")},
            {"the Rounds window by the round button",
             [this]() -> CJWindow* {
                 ClickTheBrick();
                 ClickAt(m_Session, CentreOf(Palette()->GetRoundNumberButton()), kLeftButton);
                 return Editor()->GetFrontChild();
             }},
            {"a style's window by a double click on its cell",
             [this]() -> CJWindow* {
                 ClickTheBrick();
                 DoubleClickAt(m_Session, CentreOf(Palette()->GetStyleButtons()[2]), kLeftButton);
                 return GetOpenPropertyWindow();
             }},
        };
    }

    // Escape until no window stands over the field (the last one's
    // Escape would leave the editor).
    void CloseEveryWindow()
    {
        for (int32_t i = 0; i < 8; i++)
        {
            if (Editor() == nullptr || (GetScreenWindow()->GetFrontChild() == static_cast<CJWindow*>(Editor()) &&
                                        Editor()->GetFrontChild() == static_cast<CJWindow*>(Palette())))
                return;
            Tap(m_Session, 0, kEscapeScan);
        }
    }
};

} // namespace

// Enter, Space and Tab typed in every window the editor opens, by every
// road, as it opened and after a click on each kind of control in it (and
// on the field, with a brick selected and without), leave the round behind
// laid out for editing: no ball on the ship, no title, no "Begin".
TEST_F(RoundBehindTheEditor, NoKeyTypedInTheEditorBeginsItsPlay)
{
    ASSERT_EQ(PlayBegunBehindTheEditor(), "");
    const std::pair<const char*, int32_t> keys[] = {{"Enter", kEnterScan}, {"Space", kSpaceScan}, {"Tab", kTabScan}};
    for (const Road& road : Roads())
    {
        SCOPED_TRACE(road.what);
        CJWindow* window = road.open();
        ASSERT_NE(window, nullptr) << "no window opened";
        ASSERT_NE(window, static_cast<CJWindow*>(Palette())) << "no window opened";
        // Nothing clicked first, then the window and each kind of control
        // in it.
        std::vector<std::type_index> kinds;
        if (window != Editor())
            CollectKinds(window, kinds);
        for (size_t kind = 0; kind <= kinds.size(); kind++)
        {
            // A key before may have closed the window or opened another
            // over it.
            if (window != Editor() && Editor()->GetFrontChild() != window)
            {
                CloseEveryWindow();
                window = road.open();
                ASSERT_NE(window, nullptr) << "no window opened again";
            }
            std::string clicked = "nothing clicked";
            if (kind > 0)
            {
                CJWindow* control = FirstOfKind(window, kinds[kind - 1]);
                ASSERT_NE(control, nullptr) << "the window shows no " << KindName(kinds[kind - 1].name()) << " again";
                ClickAt(m_Session, WhereToClick(control), kLeftButton);
                clicked = "a " + KindName(kinds[kind - 1].name()) + " clicked";
            }
            SCOPED_TRACE(clicked);
            for (const auto& [name, scan] : keys)
            {
                Tap(m_Session, 0, scan);
                ASSERT_NE(Editor(), nullptr) << name << " left the editor";
                ASSERT_EQ(PlayBegunBehindTheEditor(), "") << "after " << name;
            }
            // A list or a menu the keys opened goes.
            for (int32_t i = 0; i < 4 && GetScreenWindow()->GetFrontChild() != static_cast<CJWindow*>(Editor()); i++)
                Tap(m_Session, 0, kEscapeScan);
        }
        CloseEveryWindow();
        ASSERT_NE(Editor(), nullptr) << "the editor closed";
    }
}

// A game key a window over the field does not take does nothing behind
// it: "!" arms no recording, "#" plays no commercial, F5 leaves the
// background's detail, F1 opens no controls window. On the field the same
// keys are the game's, as over the play.
TEST_F(RoundBehindTheEditor, AGameKeyTypedInAWindowOverTheFieldDoesNothing)
{
    const CGameController& controller = *m_Session.GetController();
    const int32_t detail = controller.GetBackgroundDetailLevel();
    // What a game key did behind the editor; empty when nothing.
    auto gameKeyActed = [&] {
        std::string acted;
        if (Editor() == nullptr)
            acted += "the editor left; ";
        if (CDemoRecorder::Get().IsRecording())
            acted += "a recording armed; ";
        if (CDemoRecorder::Get().IsPlaying())
            acted += "a commercial playing; ";
        if (controller.GetBackgroundDetailLevel() != detail)
            acted += "the background's detail changed; ";
        if (CConfigControlWindow::GetOpenWindow() != nullptr)
            acted += "the controls window opened; ";
        return acted;
    };
    struct GameKey
    {
        const char* what;
        std::function<void()> type;
    };
    auto typed = [this](const char* text) {
        return [this, text] {
            InjectText(text);
            RunPasses(m_Session, 2);
        };
    };
    const GameKey gameKeys[] = {
        {"!", typed("!")},
        {"#", typed("#")},
        {"F5", [this] { Tap(m_Session, 0, kF5Scan); }},
        {"F1", [this] { Tap(m_Session, 0, kF1Scan); }},
    };
    for (const Road& road : Roads())
    {
        SCOPED_TRACE(road.what);
        if (road.open() == Editor())
            continue;
        for (const GameKey& key : gameKeys)
        {
            key.type();
            ASSERT_EQ(gameKeyActed(), "") << "after " << key.what;
        }
        CloseEveryWindow();
    }
    // On the field F5 is the game's.
    ClickTheBrick();
    Tap(m_Session, 0, kF5Scan);
    EXPECT_NE(controller.GetBackgroundDetailLevel(), detail) << "F5 on the field did not reach the game";
}

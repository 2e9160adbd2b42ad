#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/browsers/image_browser.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_move_along_path.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/bricks/scripts/target_name_field.h"
#include "game/bricks/scripts/target_name_picker.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/sessions/brick_on_the_field_test.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/sessions/random_walk.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

// The way back of the keys by many roads at once, through the real input
// path with the editor open over round 1: from the field with a brick
// selected, a seeded walk opens windows and boxes (keys, a double click,
// menu rows, the palette's round button and background list, buttons in a
// window, a name the list of sets already has, a pick of a path's name, a
// style the brick cannot wear chosen in its browser), clicks around in the
// window in front (labels, a tab, a list, the transparency switch, empty
// parts, bricks picked) and closes windows by random roads (Escape, Enter
// in a pick or a box, close boxes, closing buttons, "OK", "Back"). Each
// window opens with the keys; whenever every window opened since the
// field was clicked has closed, the field has the keys and the brick alone
// selected, and an arrow moves the brick. A failing walk prints its seed
// and its steps.

namespace {

constexpr uint32_t kWalks = 24;
constexpr uint32_t kStepsInAWalk = 16;
// The letters of "standard", the name the game's own set is listed by, as
// scan codes.
constexpr int32_t kListedSetName[] = {31, 20, 30, 49, 32, 30, 19, 32};

class KeysWayBackWalk : public BrickOnTheFieldTest
{
protected:
    // The walks take more passes than a test of one road.
    std::string Script() const override { return "wait 60000\nquit\n"; }

    using Step = CRandomWalk::Step;

    CLevelEditorWindow* Editor() const { return GetLevelEditor(); }
    CEditorToolPalette* Palette() const { return GetLevelEditor()->GetToolPalette(); }

    // The windows standing over the field, front first: on the root before
    // the editor, then in the editor before its palette; none once the
    // editor is gone.
    std::vector<CJWindow*> OpenWindows() const
    {
        std::vector<CJWindow*> open;
        if (Editor() == nullptr)
            return open;
        for (CJWindow* parent : {static_cast<CJWindow*>(GetScreenWindow()), static_cast<CJWindow*>(Editor())})
            for (CJWindow* child = parent->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
                if (child->IsVisible() && !child->IsDying() && child != Editor() && child != Palette())
                    open.push_back(child);
        return open;
    }

    CJWindow* FrontWindow() const
    {
        const std::vector<CJWindow*> open = OpenWindows();
        return open.empty() ? nullptr : open.front();
    }

    // A click a little apart in time from the one before where it lands
    // near it: two would make a double click, which edits the round a list
    // shows or picks the set it shows. False, clicking nowhere, for no
    // point (-1, -1).
    bool Click(CPoint point)
    {
        if (point.x < 0)
            return false;
        if (std::abs(point.x - m_LastClick.x) < 12 && std::abs(point.y - m_LastClick.y) < 12)
            RunPasses(m_Session, 60);
        ClickAt(m_Session, point, kLeftButton);
        m_LastClick = point;
        return true;
    }

    bool ClickOn(const CJWindow* window)
    {
        return window != nullptr && window->IsVisibleInTree() && Click(CentreOf(window));
    }

    bool Type(int32_t scan)
    {
        Tap(m_Session, 0, scan);
        return true;
    }

    // The windows below the window shown whole on the screen and of the kind.
    template <typename Kind>
    static void Collect(CJWindow* window, std::vector<Kind*>& found)
    {
        for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (!child->IsVisible() || child->IsDying())
                continue;
            const CRect& seen = child->GetVisibleRect();
            if (auto* kind = dynamic_cast<Kind*>(child);
                kind != nullptr && seen.right - seen.left == child->GetWidth() &&
                seen.bottom - seen.top == child->GetHeight())
                found.push_back(kind);
            Collect(child, found);
        }
    }

    template <typename Kind>
    Kind* AnyShown(CJWindow* window)
    {
        std::vector<Kind*> found;
        if (window != nullptr)
            Collect(window, found);
        return found.empty() ? nullptr : found[m_Walk.Draw() % found.size()];
    }

    // A click on a button of the window in front, where that window is of
    // the kind and has the button.
    template <typename Kind, typename Button>
    Step ClickInTheFront(const char* what, Button button)
    {
        return {what, [this, button] {
                    auto* window = dynamic_cast<Kind*>(FrontWindow());
                    return window != nullptr && ClickOn(button(*window));
                }};
    }

    // A click on a button of the window's first row of the kind that the
    // test accepts, the row brought into view and drawn first; false
    // where the window has no such row.
    template <typename Row, typename Accepts, typename Button>
    bool ClickInARow(CPropertyWindow& window, Accepts accepts, Button button)
    {
        for (uint32_t i = 0; i < window.GetEditorCount(); i++)
            if (auto* row = dynamic_cast<Row*>(window.GetEditor(i)); row != nullptr && accepts(*row))
            {
                window.ShowEditor(row);
                RunPasses(m_Session, 1);
                return ClickOn(button(*row));
            }
        return false;
    }

    CPropertyWindow* BricksWindowInFront() const
    {
        auto* window = dynamic_cast<CPropertyWindow*>(FrontWindow());
        return window != nullptr && window->GetObject() == m_pBrick ? window : nullptr;
    }

    // The steps that open a window from the field.
    std::vector<Step> Openings()
    {
        auto key = [this](const char* what, int32_t scan) { return Step{what, [this, scan] { return Type(scan); }}; };
        auto menuRow = [this](const char* title, const char* row) {
            return Step{std::string(title) + " > \"" + row + "\"",
                        [this, title, row] { return ClickPaletteMenuRow(m_Session, title, row); }};
        };
        return {
            key("Enter", kEnterScan),
            key("\"m\"", 50),
            key("\"w\"", 17),
            key("\"b\"", 48),
            key("\"l\"", 38),
            key("\"a\"", 30),
            key("\"`\"", kBackquoteScan),
            {"a double click on the brick",
             [this] {
                 const CPoint over = PointOverTheBrick();
                 if (over.x < 0)
                     return false;
                 RunPasses(m_Session, 60);
                 DoubleClickAt(m_Session, over, kLeftButton);
                 m_LastClick = over;
                 return true;
             }},
            menuRow("Edit", "Image Browser"),
            menuRow("Edit", "Edit Level Properties"),
            menuRow("File", "Select/Create Round Set"),
            {"the palette's round button", [this] { return ClickOn(Palette()->GetRoundNumberButton()); }},
            {"the palette's background list by its arrow",
             [this] { return ClickOn(Palette()->GetBackgroundDropDown()->GetArrowButton()); }},
        };
    }

    // The steps that open a window from the one in front: a button in it,
    // or a name the list already has.
    std::vector<Step> OpeningsFromAWindow()
    {
        return {
            ClickInTheFront<SelectRoundSetScreen>(
                "\"New\" in the set chooser", [](SelectRoundSetScreen& chooser) { return ButtonOf(&chooser, "New"); }),
            {"\"standard\" and Enter in \"New Round Set\"",
             [this] {
                 auto* dialog = dynamic_cast<NewRoundSetDialog*>(FrontWindow());
                 if (dialog == nullptr)
                     return false;
                 ClickOn(dialog->GetNameBox());
                 for (int32_t letter : kListedSetName)
                     Type(letter);
                 return Type(kEnterScan);
             }},
            {"a plug-in's button in the brick's window",
             [this] {
                 CPropertyWindow* window = BricksWindowInFront();
                 const uint32_t plugIns = m_pBrick->GetPlugIns().GetChildCount();
                 if (window == nullptr || plugIns == 0)
                     return false;
                 CObject* plugIn = m_pBrick->GetPlugIns().GetChild(m_Walk.Draw() % plugIns);
                 return ClickOn(ShownObjectButton(m_Session, *window, plugIn));
             }},
            {"\"Pick\" in the path plug-in's page",
             [this] {
                 auto* page = dynamic_cast<CPropertyWindow*>(FrontWindow());
                 return page != nullptr && dynamic_cast<CBrickPlugInMoveAlongPath*>(page->GetObject()) != nullptr &&
                        ClickInARow<TargetNameField>(
                            *page, [](TargetNameField&) { return true; },
                            [](TargetNameField& field) { return field.GetPickButton(); });
             }},
            {"\"Browse\" of the brick's style",
             [this] {
                 CPropertyWindow* window = BricksWindowInFront();
                 return window != nullptr &&
                        ClickInARow<CObjectReferenceEditor>(
                            *window,
                            [](CObjectReferenceEditor& row) {
                                return std::string(row.GetProperty()->GetName()) == "Style Sheet";
                            },
                            [](CObjectReferenceEditor& row) { return row.GetBrowseButton(); });
             }},
            // A Normal brick cannot wear a path's style: the box that
            // refuses it stands over the brick's window.
            {"\"Common/Path Polygon\" and \"Select\" in the style browser",
             [this] {
                 auto* browser = dynamic_cast<CImageBrowser*>(FrontWindow());
                 if (browser == nullptr || browser->GetConfirmButton() == nullptr)
                     return false;
                 browser->SelectItem(GetBrickStyleSheetLibrary().Find("Common/Path Polygon", -1));
                 RunPasses(m_Session, 1);
                 return ClickOn(browser->GetConfirmButton());
             }},
        };
    }

    // The clicks in the window in front that close nothing.
    std::vector<Step> ClicksAround()
    {
        return {
            {"a click on a label", [this] { return ClickOn(AnyShown<CJStaticText>(FrontWindow())); }},
            {"a click on an empty part",
             [this] { return FrontWindow() != nullptr && Click(EmptyPartOf(FrontWindow())); }},
            {"a click on a list",
             [this] {
                 CJListBox* list = AnyShown<CJListBox>(FrontWindow());
                 return list != nullptr && dynamic_cast<CJPopupList*>(list) == nullptr && ClickOn(list);
             }},
            {"a click on a tab",
             [this] {
                 CJTabControl* tabs = AnyShown<CJTabControl>(FrontWindow());
                 if (tabs == nullptr || tabs->GetPageCount() < 2)
                     return false;
                 return Click(TabCentreOf(*tabs, static_cast<int32_t>(m_Walk.Draw() % tabs->GetPageCount())));
             }},
            ClickInTheFront<CJDialog>("a click on the transparency switch",
                                      [](CJDialog& dialog) { return dialog.GetTransparencySwitch(); }),
            {"a click on another brick while picking",
             [this] {
                 return dynamic_cast<TargetNamePicker*>(FrontWindow()) != nullptr && Click(PointOverAnotherBrick());
             }},
        };
    }

    // The roads that close the window in front.
    std::vector<Step> Closings()
    {
        return {
            {"Escape", [this] { return Type(kEscapeScan); }},
            ClickInTheFront<CJDialog>("its close box", [](CJDialog& dialog) { return dialog.GetCloseBox(); }),
            ClickInTheFront<CJMessageBox>("the box's \"OK\"", [](CJMessageBox& box) { return box.GetOkButton(); }),
            ClickInTheFront<TargetNamePicker>("the pick's \"OK\"",
                                              [](TargetNamePicker& picker) { return picker.GetOkButton(); }),
            {"Enter in a pick or a box",
             [this] {
                 CJWindow* front = FrontWindow();
                 return (dynamic_cast<TargetNamePicker*>(front) != nullptr ||
                         dynamic_cast<CJMessageBox*>(front) != nullptr) &&
                        Type(kEnterScan);
             }},
            ClickInTheFront<NewRoundSetDialog>("\"Cancel\"",
                                               [](NewRoundSetDialog& dialog) { return ButtonOf(&dialog, "Cancel"); }),
            ClickInTheFront<CPropertyWindow>("\"Back\"",
                                             [](CPropertyWindow& window) { return window.GetBackButton(); }),
            {"a click on the palette's empty part",
             [this] { return dynamic_cast<CJPopupList*>(FrontWindow()) != nullptr && Click(EmptyPartOf(Palette())); }},
            {"a click on the list's current row",
             [this] {
                 auto* list = dynamic_cast<CJPopupList*>(FrontWindow());
                 if (list == nullptr)
                     return false;
                 const CRect row = RowOnScreen(*list, list->GetSelectedRow());
                 return row.right > row.left && Click(CPoint{(row.left + row.right) / 2, (row.top + row.bottom) / 2});
             }},
        };
    }

    // A point over a brick of the round other than the walk's, found again
    // each time; (-1, -1) for none.
    CPoint PointOverAnotherBrick() const
    {
        CBrickLayout* round = Editor()->GetRound();
        for (uint32_t i = 0; i < round->GetBrickCount(); i++)
        {
            const CSprite* sprite = round->GetBrick(i)->GetSprite();
            if (round->GetBrick(i) == m_pBrick || sprite == nullptr)
                continue;
            const CPoint at{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
            if (Editor()->BrickAtPoint(at) == round->GetBrick(i))
                return at;
        }
        return CPoint{-1, -1};
    }

    // Empty while the field has the keys, the brick alone selected as the
    // walk began, and an arrow moves the brick; else what went wrong.
    std::string WhyTheFieldLacksTheKeys()
    {
        if (Editor() == nullptr)
            return "the editor closed";
        if (GetScreenWindow()->FindFocusedLeaf() != static_cast<CJWindow*>(Editor()))
            return "the field does not have the keys";
        if (!RoundHoldsTheBrick())
            return "the brick is gone";
        if (const CSelectedBricks& selected = Editor()->GetSelection();
            selected.GetCount() != 1 || !selected.Contains(m_pBrick))
            return "the field's selection is not the one it had: " + std::to_string(selected.GetCount()) +
                   " selected" + (selected.Contains(m_pBrick) ? " with" : " without") + " the brick";
        const float x = m_pBrick->m_StartPosition.x;
        Tap(m_Session, 0, kRightScan);
        const bool moved = m_pBrick->m_StartPosition.x == x + 1.0f;
        Tap(m_Session, 0, kLeftScan);
        return moved ? "" : "Right did not move the brick";
    }

    // One walk: the brick clicked, then its steps, the windows left open at
    // its length closed by the roads that close them. Empty when the keys
    // came back every time every window had closed.
    std::string Walk(uint32_t seed)
    {
        m_Walk.Begin(seed, "a click on the brick");
        ClickTheBrick();
        m_LastClick = PointOverTheBrick();
        for (uint32_t step = 0; step < kStepsInAWalk || !OpenWindows().empty(); step++)
        {
            if (Editor() == nullptr)
                return m_Walk.Told("the editor closed");
            if (step > kStepsInAWalk + 12)
                return m_Walk.Told("the windows did not close");
            const std::vector<CJWindow*> was = OpenWindows();
            const size_t before = was.size();
            if (before == 0)
            {
                if (step >= kStepsInAWalk)
                    break;
                if (!m_Walk.TakeOneOf(Openings()))
                    return m_Walk.Told("no window could be opened");
            }
            // An open list takes a click as a choice: it is only closed.
            else if (const uint32_t draw = m_Walk.Draw() % 4;
                     step >= kStepsInAWalk || dynamic_cast<CJPopupList*>(FrontWindow()) != nullptr || draw == 0)
                m_Walk.TakeOneOf(Closings());
            else if (draw > 1 || !m_Walk.TakeOneOf(OpeningsFromAWindow()))
                m_Walk.TakeOneOf(ClicksAround());
            if (const std::vector<CJWindow*> open = OpenWindows();
                !open.empty() && std::find(was.begin(), was.end(), open.front()) == was.end() &&
                !HoldsTheKeys(open.front()))
                return m_Walk.Told("\"" + std::string(open.front()->GetText().GetText()) +
                                   "\" opened without the keys");
            if (before > 0 && OpenWindows().empty())
                if (const std::string why = WhyTheFieldLacksTheKeys(); !why.empty())
                    return m_Walk.Told(why);
        }
        return "";
    }

    CRandomWalk m_Walk;
    CPoint m_LastClick{-1, -1};
};

} // namespace

TEST_F(KeysWayBackWalk, WhenEveryWindowOpenedSinceHasClosedTheFieldHasTheKeys)
{
    // A wait, and a move along a path whose page picks the path's name.
    auto* plugIns = new CBrickPlugInSimultaneous;
    plugIns->AddPlugIn(new CBrickPlugInWaitXSeconds);
    plugIns->AddPlugIn(new CBrickPlugInMoveAlongPath);
    m_pBrick->ReplacePlugIns(plugIns);
    ASSERT_TRUE(OpenWindows().empty()) << "a window stands over the field before the walks";
    for (uint32_t seed = 1; seed <= kWalks; seed++)
        if (const std::string why = Walk(seed); !why.empty())
            FAIL() << why;
}

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/class_info.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/popup_list.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/sessions/editor_field_state.h"
#include "tests/support/sessions/plug_in_page_test.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

// The keys come back to the field the person works on, through the real
// input path with the editor open over round 1 of the standard set: the
// palette is the field's toolbar, a window that closes hands the keys back
// to where they were before it opened, and a window opened by a key, a
// double click or a tab chooses no box for the next key to replace.

namespace {

constexpr int32_t kMScan = 50;
constexpr int32_t kWScan = 17;
constexpr int32_t kBScan = 48;
constexpr int32_t kLScan = 38;
constexpr int32_t kAScan = 30;
constexpr int32_t kXLetterScan = 45;

// The first of the page's boxes the keys can be Tabbed into, or the last,
// in the order Tab steps through them.
CJWindow* FirstTabStopOf(CJWindow* page, bool last)
{
    CJWindow* found = nullptr;
    for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (child->IsVisible() && child->IsTabStop() && (found == nullptr || last))
            found = child;
    return found;
}

// The menu bar's part right of its menus.
CPoint EmptyEndOfTheMenuBar(const CJWindow* bar)
{
    const CRect& rect = bar->GetScreenRect();
    return CPoint{rect.right - 4, (rect.top + rect.bottom) / 2};
}

class KeysComeBack : public PlugInPageTest
{
protected:
    CLevelEditorWindow* Editor() const { return GetLevelEditor(); }
    CEditorToolPalette* Palette() const { return GetLevelEditor()->GetToolPalette(); }

    // The window of the brick's first plug-in, opened from the brick's
    // window by the plug-in's button there.
    CJWindow* OpenThePlugInsPage()
    {
        m_pBrick->ReplacePlugIns(new CBrickPlugInWaitXSeconds);
        CPropertyWindow* bricks = OpenTheBricksWindowWithEnter();
        if (bricks == nullptr)
            return nullptr;
        CObject* plugIn = m_pBrick->GetPlugIns().GetChild(0);
        CJButton* button = ShownObjectButton(m_Session, *bricks, plugIn);
        if (button == nullptr)
            return nullptr;
        ClickAt(m_Session, CentreOf(button), kLeftButton);
        CPropertyWindow* page = GetOpenPropertyWindow();
        return page != nullptr && page->GetObject() == plugIn ? ClearOfTheBrick(page) : nullptr;
    }

    // The style the palette's third cell offers, its window opened by a
    // double click on the cell.
    CJWindow* OpenAStylesWindow()
    {
        ClickTheBrick();
        DoubleClickAt(m_Session, CentreOf(Palette()->GetStyleButtons()[2]), kLeftButton);
        CPropertyWindow* window = GetOpenPropertyWindow();
        return window != nullptr && dynamic_cast<CBrickStyleSheet*>(window->GetObject()) != nullptr
                   ? ClearOfTheBrick(window)
                   : nullptr;
    }
};

} // namespace

// The palette is the field's toolbar: a click on a style cell, a round
// button (greyed: an enabled one opens the next round's editor), a switch, a label or an empty part of it chooses
// or toggles what it shows and leaves the keys with the field; so does a
// click there while its background list is open. Only that list and the
// menu bar with a menu open keep keys of their own.
TEST_F(KeysComeBack, AClickOnThePalettesToolbarLeavesTheKeysWithTheField)
{
    CEditorToolPalette* palette = Palette();
    struct Place
    {
        const char* what;
        std::function<void()> click;
    };
    auto clickOn = [&](std::function<CJWindow*()> window) {
        return [&, window] {
            CJWindow* target = window();
            ASSERT_NE(target, nullptr);
            ClickAt(m_Session, CentreOf(target), kLeftButton);
        };
    };
    // A switch clicked twice, so that it stands as it stood: the polygon
    // tool, attached, would take the arrows.
    auto toggleTwice = [&](std::function<CJWindow*()> window) {
        return [&, window] {
            ClickAt(m_Session, CentreOf(window()), kLeftButton);
            RunPasses(m_Session, 60);
            ClickAt(m_Session, CentreOf(window()), kLeftButton);
        };
    };
    const Place places[] =
        {
            {"a style cell", clickOn([&] { return palette->GetStyleButtons()[2]; })},
            {"the greyed previous-round button", clickOn([&] { return palette->GetPreviousRoundButton(); })},
            {"\"Ed.Poly\"", toggleTwice([&] { return palette->GetPolygonBox(); })},
            {"\"Snap Tool\"", toggleTwice([&] { return palette->GetSnapBox(); })},
            {"the \"Qty Selected:\" label", clickOn([&] { return FindShownWindow(palette, "Qty Selected"); })},
            {"an empty part", [&] { ClickAt(m_Session, EmptyPartOf(palette), kLeftButton); }},
            {"the menu bar's empty part",
             [&] { ClickAt(m_Session, EmptyEndOfTheMenuBar(palette->GetMenuBar()), kLeftButton); }},
            {"a style cell while the background list is open",
             [&] {
        ClickAt(m_Session, CentreOf(palette->GetBackgroundDropDown()->GetDisplay()), kLeftButton);
        ASSERT_TRUE(HoldsTheKeys(palette->GetBackgroundDropDown()->GetPopup())) << "the list did not take the keys";
        ClickAt(m_Session, CentreOf(palette->GetStyleButtons()[1]), kLeftButton);
             }},
    };
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.what);
        ClickTheBrick();
        place.click();
        ExpectTheFieldHasTheKeys();
    }
    // The designer's road: a style chosen, Delete removes the brick chosen
    // before.
    ClickTheBrick();
    ClickAt(m_Session, CentreOf(palette->GetStyleButtons()[3]), kLeftButton);
    Tap(m_Session, 0, kDeleteScan);
    EXPECT_FALSE(RoundHoldsTheBrick()) << "Delete did not reach the field";
}

// A window or box that goes hands the keys back to where the person
// worked before it opened: to the field when that was the field, at once,
// whatever opened it (a key on the field, the palette's menu or its round
// button, a double click, another window) and however it closes (Escape,
// its close box).
TEST_F(KeysComeBack, AWindowThatClosesHandsTheKeysBackToTheField)
{
    struct Opening
    {
        const char* what;
        std::function<CJWindow*()> open;
    };
    auto typedOnTheField = [&](int32_t scan) {
        return [&, scan]() -> CJWindow* {
            ClickTheBrick();
            Tap(m_Session, 0, scan);
            return Editor()->GetFrontChild();
        };
    };
    auto menuRow = [&](const char* row) {
        return [&, row]() -> CJWindow* {
            ClickTheBrick();
            if (!ClickPaletteMenuRow(m_Session, "Edit", row))
                return nullptr;
            return Editor()->GetFrontChild();
        };
    };
    const Opening openings[] = {
        {"the brick's window by Enter", [&]() -> CJWindow* { return OpenTheBricksWindowWithEnter(); }},
        {"the brick's window by a double click",
         [&]() -> CJWindow* { return OpenTheBricksWindowWithADoubleClick(); }},
        {"the round's window by \"m\"", typedOnTheField(kMScan)},
        {"the power-up weights by \"w\"", typedOnTheField(kWScan)},
        {"the Image Browser by \"b\"", typedOnTheField(kBScan)},
        {"the List Browser by \"l\"", typedOnTheField(kLScan)},
        {"the Asset Dependency Browser by \"a\"", typedOnTheField(kAScan)},
        {"the Rounds window by \"`\"", typedOnTheField(kBackquoteScan)},
        {"the Image Browser by the Edit menu", menuRow("Image Browser")},
        {"the round's window by the Edit menu", menuRow("Edit Level Properties")},
        {"the Rounds window by the round button",
         [&]() -> CJWindow* {
             ClickTheBrick();
             ClickAt(m_Session, CentreOf(Palette()->GetRoundNumberButton()), kLeftButton);
             return Editor()->GetFrontChild();
         }},
        {"a style's window by a double click on its cell", [&] { return OpenAStylesWindow(); }},
        {"a plug-in's page from the brick's window", [&] { return OpenThePlugInsPage(); }},
    };
    for (const Opening& opening : openings)
    {
        for (const bool byCloseBox : {false, true})
        {
            SCOPED_TRACE(std::string(opening.what) + (byCloseBox ? ", closed by its close box" : ", closed by Escape"));
            CJWindow* window = opening.open();
            ASSERT_NE(window, nullptr) << "no window opened";
            ASSERT_NE(window, static_cast<CJWindow*>(Palette())) << "no window opened";
            ASSERT_TRUE(HoldsTheKeys(window)) << "the window opened without the keys";
            if (byCloseBox)
            {
                CJDialog* dialog = dynamic_cast<CJDialog*>(window);
                ASSERT_TRUE(dialog != nullptr && dialog->GetCloseBox() != nullptr) << "no close box";
                ClickAt(m_Session, CentreOf(dialog->GetCloseBox()), kLeftButton);
            }
            else
                Tap(m_Session, 0, kEscapeScan);
            ASSERT_EQ(Editor()->GetFrontChild(), static_cast<CJWindow*>(Palette())) << "the window stays open";
            ExpectTheFieldHasTheKeys();
        }
    }
}

// A window opened by a key, a double click or a tab takes the keys, but no
// box in it has its text chosen for the next key to replace: a letter,
// Delete or Backspace typed then changes nothing, in the window or on the
// field. Tab moves into the first box of the page; a page left and paged
// back to has no box chosen again, and Shift+Tab moves into its last box.
TEST_F(KeysComeBack, AWindowOpenedByAKeyReplacesNoName)
{
    struct Opening
    {
        const char* what;
        std::function<CPropertyWindow*()> open;
    };
    auto paged = [&](std::function<CPropertyWindow*()> open, bool byKey) {
        return [&, open, byKey]() -> CPropertyWindow* {
            CPropertyWindow* window = open();
            if (window == nullptr)
                return nullptr;
            if (byKey)
                Tap(m_Session, kCtrlScan, kTabScan);
            else
                ClickAt(m_Session, TabCentreOf(*window->GetTabControl(), 1), kLeftButton);
            return window->GetTabControl()->GetCurrentPage() == 1 ? window : nullptr;
        };
    };
    auto bricksWindow = [&]() { return OpenTheBricksWindowWithEnter(); };
    const Opening openings[] =
        {
            {"the round's window by \"m\"",
             [&]() {
        ClickTheBrick();
        Tap(m_Session, 0, kMScan);
        return ClearOfTheBrick(GetOpenPropertyWindow());
             }},
            {"the brick's window by Enter", bricksWindow},
            {"the brick's window by a double click", [&]() { return OpenTheBricksWindowWithADoubleClick(); }},
                  {"the brick's window paged by a click on a tab", paged(bricksWindow, false)},
                  {"the brick's window paged by Ctrl+Tab", paged(bricksWindow, true)},
                  {"a style's window", [&]() { return static_cast<CPropertyWindow*>(OpenAStylesWindow()); }},
                  {"a plug-in's page", [&]() { return static_cast<CPropertyWindow*>(OpenThePlugInsPage()); }},
                  };
    const std::pair<const char*, int32_t> keys[] = {
        {"m", kMScan}, {"x", kXLetterScan}, {"Delete", kDeleteScan}, {"Backspace", kBackspaceScan}};
    for (const Opening& opening : openings)
    {
        SCOPED_TRACE(opening.what);
        CPropertyWindow* window = opening.open();
        ASSERT_NE(window, nullptr) << "the window did not open";
        ASSERT_TRUE(HoldsTheKeys(window)) << "the window opened without the keys";
        CObject* object = window->GetObject();
        for (const auto& [name, scan] : keys)
        {
            SCOPED_TRACE(name);
            const std::string objectBefore = ObjectText(object);
            const FieldState before = ReadField(object);
            Tap(m_Session, 0, scan);
            EXPECT_EQ(ObjectText(object), objectBefore) << "the key changed what the window shows";
            EXPECT_EQ(ChangeOnTheField(before, ReadField(object), {}), "");
            ASSERT_EQ(GetOpenPropertyWindow(), window) << "the window closed";
            EXPECT_TRUE(HoldsTheKeys(window)) << "the window lost the keys";
        }
        // Tab chooses the first box of the page. A page left and paged
        // back to chooses none again, and Shift+Tab then chooses its last.
        CJTabControl* tabs = window->GetTabControl();
        CJWindow* page = tabs->GetPage(tabs->GetCurrentPage());
        // Read before the keys: a box chosen comes to the front of the page.
        CJWindow* firstBox = FirstTabStopOf(page, false);
        CJWindow* lastBox = FirstTabStopOf(page, true);
        Tap(m_Session, 0, kTabScan);
        EXPECT_TRUE(HoldsTheKeys(firstBox)) << "Tab chose another box than the first";
        // Paged back to, the page keeps the keys from the box chosen before,
        // which stands first now: Tab chooses it again.
        const int32_t shown = tabs->GetCurrentPage();
        auto pageAwayAndBack = [&] {
            ClickAt(m_Session, TabCentreOf(*tabs, shown == 0 ? 1 : 0), kLeftButton);
            ClickAt(m_Session, TabCentreOf(*tabs, shown), kLeftButton);
            ASSERT_EQ(tabs->GetCurrentPage(), shown);
            EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), page) << "the page paged back to chose a box";
            const std::string objectBefore = ObjectText(object);
            Tap(m_Session, 0, kXLetterScan);
            EXPECT_EQ(ObjectText(object), objectBefore) << "\"x\" changed the page paged back to";
        };
        if (tabs->GetPageCount() > 1)
        {
            pageAwayAndBack();
            Tap(m_Session, 0, kTabScan);
            EXPECT_TRUE(HoldsTheKeys(firstBox)) << "Tab on the page paged back to chose another box than the first";
            pageAwayAndBack();
            Tap(m_Session, kShiftScan, kTabScan);
            EXPECT_TRUE(HoldsTheKeys(lastBox)) << "Shift+Tab chose another box than the last";
        }
        Tap(m_Session, 0, kEscapeScan);
        ASSERT_FALSE(IsPropertyWindowOpen()) << "Escape left the window open";
        ExpectTheFieldHasTheKeys();
    }
}

// The chain of the set chooser closed by clicks: File > "Select/Create
// Round Set", its "New", a name the list already has and Enter; the
// "Error" box's OK, "New Round Set"'s "Cancel", the chooser's close box.
// Each window hands the keys back to where they were as it opened, however
// many clicks came between, and once the chooser closes the field has
// them: the arrows and Delete act on the brick. The same road by Escape.
TEST_F(KeysComeBack, AChainOfWindowsClosedByClicksHandsTheKeysBackToTheField)
{
    for (const bool byClicks : {true, false})
    {
        SCOPED_TRACE(byClicks ? "closed by clicks" : "closed by Escape");
        ClickTheBrick();
        ASSERT_TRUE(ClickPaletteMenuRow(m_Session, "File", "Select/Create Round Set"));
        auto* chooser = dynamic_cast<CJDialog*>(FindShownWindow(GetScreenWindow(), "Select Round Set"));
        ASSERT_NE(chooser, nullptr) << "the chooser did not open";
        ClickAt(m_Session, CentreOf(ButtonOf(chooser, "New")), kLeftButton);
        auto* named = dynamic_cast<NewRoundSetDialog*>(FindShownWindow(GetScreenWindow(), "New Round Set"));
        ASSERT_NE(named, nullptr) << "\"New\" opened no dialog";
        // s t a n d a r d, the name the game's own set is listed by.
        for (const int32_t letter : {31, 20, 30, 49, 32, 30, 19, 32})
            Tap(m_Session, 0, letter);
        Tap(m_Session, 0, kEnterScan);
        CJWindow* told = FindShownWindow(GetScreenWindow(), "Can not create file.");
        ASSERT_NE(told, nullptr) << "the listed name was not refused";
        auto* error = dynamic_cast<CJMessageBox*>(told->GetParent());
        ASSERT_NE(error, nullptr);
        const auto close = [&](CJWindow* button) {
            if (byClicks)
                ClickAt(m_Session, CentreOf(button), kLeftButton);
            else
                Tap(m_Session, 0, kEscapeScan);
        };
        close(error->GetOkButton());
        ASSERT_EQ(FindShownWindow(GetScreenWindow(), "Can not create file."), nullptr) << "the box stayed";
        EXPECT_TRUE(HoldsTheKeys(named)) << "the box gave the keys elsewhere";
        close(ButtonOf(named, "Cancel"));
        ASSERT_EQ(FindShownWindow(GetScreenWindow(), "New Round Set"), nullptr) << "the dialog stayed";
        EXPECT_TRUE(HoldsTheKeys(chooser)) << "the dialog gave the keys elsewhere";
        close(chooser->GetCloseBox());
        ASSERT_EQ(FindShownWindow(GetScreenWindow(), "Select Round Set"), nullptr) << "the chooser stayed";
        ExpectTheFieldHasTheKeys();
    }
    Tap(m_Session, 0, kDeleteScan);
    EXPECT_FALSE(RoundHoldsTheBrick()) << "Delete did not reach the field";
}

// The palette's background box is the field's: a click on its label leaves
// the keys with the field, and its list has them only while it is open.
// Opened by its arrow or a click on the background shown, and closed by
// Escape, a click on the current row, another background picked, a click
// on an empty part of the palette or on the arrow again, it hands them
// back to the field at once.
TEST_F(KeysComeBack, ThePalettesBackgroundListHasTheKeysOnlyWhileItIsOpen)
{
    CJDropDown* box = Palette()->GetBackgroundDropDown();
    auto openList = [&](CJWindow* by) {
        return [&, by] {
            ClickAt(m_Session, CentreOf(by), kLeftButton);
            auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
            ASSERT_NE(list, nullptr) << "the list did not open";
            EXPECT_TRUE(HoldsTheKeys(list)) << "the open list lacks the keys";
        };
    };
    auto clickRow = [&](bool current) {
        auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
        ASSERT_NE(list, nullptr);
        const int32_t selected = list->GetSelectedRow();
        const CRect row = RowOnScreen(*list, current ? selected : (selected == 0 ? 1 : selected - 1));
        ASSERT_LT(row.left, row.right) << "the row is out of the list";
        ClickAt(m_Session, CPoint{(row.left + row.right) / 2, (row.top + row.bottom) / 2}, kLeftButton);
    };
    const auto byArrow = openList(box->GetArrowButton());
    struct Road
    {
        const char* what;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Road roads[] = {
        {"a click on the label \"Background:\"",
         [&] { ClickAt(m_Session, CentreOf(FindShownWindow(Palette(), "Background:")), kLeftButton); }, [] {}},
        {"the list by its arrow, closed by Escape", byArrow, [&] { Tap(m_Session, 0, kEscapeScan); }},
        {"the list by its arrow, closed on its current row", byArrow, [&] { clickRow(true); }},
        {"the list by its arrow, another background picked", byArrow, [&] { clickRow(false); }},
        {"the list by its arrow, closed by a click on the palette's empty part", byArrow,
         [&] { ClickAt(m_Session, EmptyPartOf(Palette()), kLeftButton); }},
        {"the list by its arrow, closed by its arrow", byArrow,
         [&] {
             RunPasses(m_Session, 60);
             ClickAt(m_Session, CentreOf(box->GetArrowButton()), kLeftButton);
         }},
        {"the list by a click on the background shown, closed by Escape", openList(box->GetDisplay()),
         [&] { Tap(m_Session, 0, kEscapeScan); }},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.what);
        ClickTheBrick();
        road.open();
        road.close();
        ASSERT_EQ(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr) << "the list stayed open";
        ExpectTheFieldHasTheKeys();
    }
}

// The way back from a plug-in's page. A brick's window opened by Enter, a
// plug-in chosen in its "<new simultaneous plugin slot>" from the slot's
// list, the slot's button opening the plug-in's page; the page closed by
// its close box, or "Back" then the brick's window's close box: the field
// has the keys. The same with a plug-in chosen and its page never opened,
// and with the slot's list opened and left with Escape.
TEST_F(KeysComeBack, APlugInsPageHandsTheKeysBackToTheField)
{
    auto openTheNewSlotsList = [&] { OpenTheNewSlotsList(OpenTheBricksWindowWithEnter()); };
    auto choose = [&](const char* folder, const char* plugIn) {
        return [&, folder, plugIn] { ChooseANewPlugIn(OpenTheBricksWindowWithEnter(), folder, plugIn); };
    };
    auto closeBox = [&] {
        CPropertyWindow* window = FrontDialog();
        ASSERT_NE(window, nullptr);
        ClickAt(m_Session, CentreOf(window->GetCloseBox()), kLeftButton);
    };
    auto backThenCloseBox = [&] {
        CPropertyWindow* window = FrontDialog();
        ASSERT_NE(window, nullptr);
        ClickAt(m_Session, CentreOf(window->GetBackButton()), kLeftButton);
        ASSERT_NE(FrontDialog(), nullptr);
        ASSERT_EQ(FrontDialog()->GetObject(), static_cast<CObject*>(m_pBrick)) << "\"Back\" led elsewhere";
        closeBox();
    };
    struct Road
    {
        const char* what;
        std::function<void()> open;
        std::function<void()> close;
    };
    const auto alongAPath = choose("Move", "Brick Plug In Move Along Path");
    const auto waiting = choose("Miscellaneous", "Brick Plug In Wait X Seconds");
    const Road roads[] = {
        {"a move along a path's page, closed by its close box",
         [&] {
             alongAPath();
             OpenTheLastPlugInsPage();
         },
         closeBox},
        {"a move along a path's page, closed by \"Back\" and the close box",
         [&] {
             alongAPath();
             OpenTheLastPlugInsPage();
         },
         backThenCloseBox},
        {"a wait's page, closed by its close box",
         [&] {
             waiting();
             OpenTheLastPlugInsPage();
         },
         closeBox},
        {"an existing plug-in's page, closed by \"Back\" and the close box",
         [&] {
             ASSERT_NE(OpenTheBricksWindowWithEnter(), nullptr);
             OpenTheLastPlugInsPage();
         },
         backThenCloseBox},
        {"a plug-in chosen, its page never opened", waiting, closeBox},
        {"the new slot's list left with Escape",
         [&] {
             openTheNewSlotsList();
             Tap(m_Session, 0, kEscapeScan);
         },
         closeBox},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.what);
        m_pBrick->ReplacePlugIns(new CBrickPlugInWaitXSeconds);
        road.open();
        road.close();
        ASSERT_FALSE(IsPropertyWindowOpen()) << "a window stayed open";
        ExpectTheFieldHasTheKeys();
    }
}

// A menu opened from the keyboard: its bar is passed over on the way back.
// A style's window opened over the field, a click on the empty end of its
// menu bar leaves the keys on the "Edit" title, Enter opens the menu and
// Enter runs "Brows Asset Dependencies"; Escape closes the browser: the
// field has the keys, not the title the menu was opened from.
TEST_F(KeysComeBack, AWindowOpenedFromAMenuOpenedByAKeyHandsTheKeysBackToTheField)
{
    auto* style = dynamic_cast<CPropertyWindow*>(OpenAStylesWindow());
    ASSERT_NE(style, nullptr) << "the style's window did not open";
    CJWindow* title = FindShownWindow(style->GetMenuBar(), "Edit");
    ASSERT_NE(title, nullptr) << "the style's window has no \"Edit\" menu";
    ClickAt(m_Session, EmptyEndOfTheMenuBar(style->GetMenuBar()), kLeftButton);
    ASSERT_TRUE(HoldsTheKeys(title)) << "the click left the keys elsewhere than on the title";
    Tap(m_Session, 0, kEnterScan);
    ASSERT_NE(dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild()), nullptr)
        << "Enter on the title opened no menu";
    Tap(m_Session, 0, kEnterScan);
    ASSERT_NE(FindShownWindow(GetScreenWindow(), "Asset Dependency Browser"), nullptr)
        << "Enter in the menu opened no browser";
    Tap(m_Session, 0, kEscapeScan);
    ASSERT_EQ(FindShownWindow(GetScreenWindow(), "Asset Dependency Browser"), nullptr) << "the browser stayed";
    ExpectTheFieldHasTheKeys();
}

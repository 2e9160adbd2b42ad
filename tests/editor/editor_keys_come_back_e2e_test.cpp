#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/containers/object_pointer_editor.h"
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
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/sessions/brick_on_the_field_test.h"
#include "tests/support/sessions/editor_field_state.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/shown_window.h"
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

// A point of the window that no child of it covers: its own empty part.
CPoint EmptyPartOf(CJWindow* window)
{
    const CRect& rect = window->GetScreenRect();
    for (int32_t y = rect.bottom - 3; y > rect.top; y -= 2)
        for (int32_t x = rect.left + 3; x < rect.right - 3; x += 2)
            if (window->FindPressTarget(CPoint{x, y}) == window)
                return CPoint{x, y};
    return CPoint{-1, -1};
}

// The menu bar's part right of its menus.
CPoint EmptyEndOfTheMenuBar(const CJWindow* bar)
{
    const CRect& rect = bar->GetScreenRect();
    return CPoint{rect.right - 4, (rect.top + rect.bottom) / 2};
}

class KeysComeBack : public BrickOnTheFieldTest
{
protected:
    CLevelEditorWindow* Editor() const { return GetLevelEditor(); }
    CEditorToolPalette* Palette() const { return GetLevelEditor()->GetToolPalette(); }

    // The brick's window opened with Enter on the field, moved clear of the
    // brick.
    CPropertyWindow* OpenTheBricksWindowWithEnter()
    {
        ClickTheBrick();
        Tap(m_Session, 0, kEnterScan);
        return ClearOfTheBrick(GetOpenPropertyWindow());
    }

    // The window of the brick's first plug-in, opened from the brick's
    // window by the plug-in's button there.
    CJWindow* OpenThePlugInsPage()
    {
        m_pBrick->ReplacePlugIns(new CBrickPlugInWaitXSeconds);
        CPropertyWindow* bricks = OpenTheBricksWindowWithEnter();
        if (bricks == nullptr)
            return nullptr;
        CObject* plugIn = m_pBrick->GetPlugIns().GetChild(0);
        for (uint32_t i = 0; i < bricks->GetEditorCount(); i++)
        {
            ObjectPointerEditor* editor = dynamic_cast<ObjectPointerEditor*>(bricks->GetEditor(i));
            if (editor == nullptr || editor->GetPointed() != plugIn || editor->GetObjectButton() == nullptr)
                continue;
            bricks->ShowEditor(editor);
            ClickAt(m_Session, CentreOf(editor->GetObjectButton()), kLeftButton);
            CPropertyWindow* page = GetOpenPropertyWindow();
            return page != nullptr && page->GetObject() == plugIn ? ClearOfTheBrick(page) : nullptr;
        }
        return nullptr;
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
// click there after its box had them. Only the box and the menu bar with a
// menu open keep keys of their own.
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
            {"a style cell after the box had the keys",
             [&] {
        ClickAt(m_Session, CentreOf(palette->GetBackgroundDropDown()->GetDisplay()), kLeftButton);
        ASSERT_TRUE(HoldsTheKeys(palette->GetBackgroundDropDown())) << "the box did not take the keys";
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
         [&]() -> CJWindow* {
             ClickTheBrick();
             RunPasses(m_Session, 60);
             DoubleClickAt(m_Session, PointOverTheBrick(), kLeftButton);
             return ClearOfTheBrick(GetOpenPropertyWindow());
         }},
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
// field. Tab moves into the first box, which takes the next letter.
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
            {"the brick's window by a double click",
             [&]() {
        ClickTheBrick();
        RunPasses(m_Session, 60);
        DoubleClickAt(m_Session, PointOverTheBrick(), kLeftButton);
        return ClearOfTheBrick(GetOpenPropertyWindow());
             }},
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
        // Tab chooses the first box of the page, and what is typed then
        // lands there.
        Tap(m_Session, 0, kTabScan);
        const CJWindow* leaf = GetScreenWindow()->FindFocusedLeaf();
        EXPECT_TRUE(HoldsTheKeys(window)) << "Tab took the keys out of the window";
        EXPECT_NE(leaf->GetParent(), static_cast<CJWindow*>(window->GetTabControl())) << "Tab chose no box";
        Tap(m_Session, 0, kEscapeScan);
        ASSERT_FALSE(IsPropertyWindowOpen()) << "Escape left the window open";
        ExpectTheFieldHasTheKeys();
    }
}

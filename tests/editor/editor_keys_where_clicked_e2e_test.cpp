#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/clipboard/string_wrapped_in_an_object.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/selection/selected_bricks.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/power_ups/power_up_weights_dialog.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/sessions/brick_on_the_field_test.h"
#include "tests/support/sessions/editor_field_state.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

// A key acts where the person last clicked, through the real input path
// with the editor open over round 1 of the standard set: in a window over
// the field, on what that window shows or on nothing, wherever in the
// window the click was (a label, a row's empty end, a greyed button, the
// menu bar's empty part); on the field once it is clicked.

namespace {

struct Key
{
    const char* name;
    int32_t modifier;
    int32_t scan;
};

// The keys that act on the field once it has them: its clipboard, the
// arrows, Insert, the order keys and the letters of the editor's menu
// (the Asset Dependency Browser, the round's window, the power-up weights,
// select by style, the image and list browsers).
const Key kKeys[] = {
    {"Delete", 0, kDeleteScan},
    {"Ctrl+X", kCtrlScan, kXScan},
    {"Ctrl+C", kCtrlScan, kCScan},
    {"Ctrl+V", kCtrlScan, kVScan},
    {"Up", 0, kUpScan},
    {"Down", 0, kDownScan},
    {"Left", 0, kLeftScan},
    {"Right", 0, kRightScan},
    {"Insert", 0, kInsertScan},
    {"Home", 0, kHomeScan},
    {"End", 0, kEndScan},
    {"Page Up", 0, kPageUpScan},
    {"Page Down", 0, kPageDownScan},
    {"a", 0, 30},
    {"m", 0, 50},
    {"w", 0, 17},
    {"s", 0, 31},
    {"b", 0, 48},
    {"l", 0, 38},
};

// A key a window refuses, typed where the person clicked in it, and the
// words its box says.
struct Refusal
{
    const char* key;
    const char* words;
};

// A brick's style row cleared (Delete), or cut, which clears it.
const std::vector<Refusal> kStyleRowRefusals = {
    {"Delete", "A brick cannot be without a style: choose another in its list."},
    {"Ctrl+X", "A brick cannot be without a style: choose another in its list."},
};

// The row of the open property window that has the keys; none while no
// property window has them.
const Property* CurrentRow()
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    const PropertyEditor* editor = window != nullptr && HoldsTheKeys(window) ? window->GetCurrentEditor() : nullptr;
    return editor != nullptr ? editor->GetProperty() : nullptr;
}

// A point at the window's right end at the height of the child's middle: a
// row's empty end, the menu bar's part right of its menus.
CPoint EmptyEndOf(const CJWindow* child, const CJWindow* within)
{
    return CPoint{within->GetScreenRect().right - 4, (child->GetScreenRect().top + child->GetScreenRect().bottom) / 2};
}

// What the editor's clipboard holds, in words: its text, or how many
// bricks and the first one's object text.
std::string ClipboardHolding()
{
    std::unique_ptr<CObject> held(CObjectClipboard::Get().Paste(true));
    if (held == nullptr)
        return "nothing";
    if (held->IsKindOf(CStringWrappedInAnObject::SGetClassInfo()))
        return "the text \"" + std::string(static_cast<CStringWrappedInAnObject*>(held.get())->m_String.GetText()) +
               "\"";
    if (!held->IsKindOf(CSelectedBricks::SGetClassInfo()))
        return std::string("a ") + held->GetClassInfo()->GetClassName();
    auto* bricks = static_cast<CSelectedBricks*>(held.get());
    std::string words = std::to_string(bricks->GetCount()) + " brick(s)";
    if (bricks->GetFirst() != nullptr)
        words += ", the first: " + ObjectText(bricks->GetFirst());
    return words;
}

// The shown label of a property window that starts with the text.
CJWindow* LabelOf(CJWindow* window, const char* text)
{
    return FindShownWindow(window, text);
}

class KeysWhereClicked : public BrickOnTheFieldTest
{
protected:
    // Each key typed after the click: nothing changes on the field, and the
    // window keeps the keys. The window's object may change in the rows
    // that had the keys before the key and after it, as the window shows.
    // A key the window refuses with words opens its box over the field:
    // read (the words given for the key, where given) and closed with
    // Enter, it gives the keys back to the window.
    void ExpectNoKeyReachesTheField(CJWindow* window, const CObject* windowObject, const std::vector<Refusal>& refusals)
    {
        CWindowWeakPointer<CJWindow> open;
        open.Set(window);
        for (const Key& key : kKeys)
        {
            SCOPED_TRACE(key.name);
            const Property* rowBefore = CurrentRow();
            const FieldState before = ReadField(windowObject);
            Tap(m_Session, key.modifier, key.scan);
            ASSERT_NE(GetLevelEditor(), nullptr) << "the editor closed";
            // A row's list the key opened is the window's own: it goes with
            // Escape, putting back the row's value.
            if (dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()) != nullptr)
                Tap(m_Session, 0, kEscapeScan);
            const std::string said = CloseRefusalWithEnter(m_Session);
            for (const Refusal& refusal : refusals)
            {
                if (std::string(refusal.key) != key.name)
                    continue;
                EXPECT_TRUE(ReadsAsWrapped(said, refusal.words)) << "the refusal said \"" << said << "\"";
            }
            const std::string change = ChangeOnTheField(before, ReadField(windowObject), {rowBefore, CurrentRow()});
            EXPECT_EQ(change, "");
            ASSERT_TRUE(open.Get() != nullptr && !window->IsDying()) << "the window closed";
            // The brick the keys were meant for, gone, ends the test.
            ASSERT_TRUE(RoundHoldsTheBrick()) << change;
            EXPECT_TRUE(HoldsTheKeys(window)) << "the window lost the keys";
        }
    }
};

} // namespace

// The editor's windows and the places in them a person clicks before
// typing: the brick's window on each of its pages (a label, a row's empty
// end, a greyed button, the menu bar's empty part, the page below the
// rows), the round's window, the power-up weights. No key
// reaches the field: a window's keys act on what it shows or are refused
// there (a brick's style row cannot be cleared, and says so in a box that
// Enter closes); a click on the brick gives the keys back to it.
TEST_F(KeysWhereClicked, AWindowsKeysNeverReachTheFieldAndTheFieldsDoOnceClicked)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = editor->GetToolPalette();
    struct Place
    {
        const char* what;
        // The window opened, the place pointed at in it; (-1, -1) when the
        // window has no such place.
        std::function<CJWindow*()> open;
        std::function<CPoint(CJWindow*)> place;
        // The keys the window refuses there with words; a key not named
        // may be taken or refused either way.
        std::vector<Refusal> refusals;
    };
    auto bricksWindowOn = [&](int32_t page) {
        return [&, page]() -> CJWindow* {
            ClickTheBrick();
            Tap(m_Session, 0, kEnterScan);
            CPropertyWindow* window = ClearOfTheBrick(GetOpenPropertyWindow());
            if (window == nullptr)
                return nullptr;
            ClickAt(m_Session, TabCentreOf(*window->GetTabControl(), page), kLeftButton);
            return window;
        };
    };
    auto roundsWindow = [&]() -> CJWindow* {
        ClickTheBrick();
        Tap(m_Session, 0, 50);
        return ClearOfTheBrick(GetOpenPropertyWindow());
    };
    auto weightsWindow = [&]() -> CJWindow* {
        ClickTheBrick();
        Tap(m_Session, 0, 17);
        return dynamic_cast<PowerUpWeightsDialog*>(editor->GetFrontChild());
    };
    auto label = [](const char* text) {
        return [text](CJWindow* window) {
            CJWindow* found = LabelOf(window, text);
            return found != nullptr ? CentreOf(found) : CPoint{-1, -1};
        };
    };
    auto rowEnd = [](const char* text) {
        return [text](CJWindow* window) {
            CJWindow* found = LabelOf(window, text);
            return found != nullptr ? EmptyEndOf(found, found->GetParent()) : CPoint{-1, -1};
        };
    };
    auto menuBarEnd = [](CJWindow* window) {
        CJWindow* bar = static_cast<CPropertyWindow*>(window)->GetMenuBar();
        return EmptyEndOf(bar, bar);
    };
    auto greyedButton = [](CJWindow* window) {
        CJWindow* found = FindShownWindow(window, "Delete Slot");
        return found != nullptr && !found->IsEnabled() ? CentreOf(found) : CPoint{-1, -1};
    };
    auto belowTheRows = [](CJWindow* window) {
        CPropertyWindow* properties = static_cast<CPropertyWindow*>(window);
        CJTabControl* tabs = properties->GetTabControl();
        CJWindow* page = tabs->GetPage(tabs->GetCurrentPage());
        int32_t bottom = 0;
        for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            bottom = std::max(bottom, child->GetScreenRect().bottom);
        const CRect& rect = page->GetScreenRect();
        return bottom + 6 < rect.bottom ? CPoint{rect.left + 8, rect.bottom - 3} : CPoint{-1, -1};
    };
    auto weightsName = [](CJWindow* window) {
        return CentreOf(static_cast<PowerUpWeightsDialog*>(window)->GetNameLabel(0));
    };
    auto weightsPercent = [](CJWindow* window) {
        return CentreOf(static_cast<PowerUpWeightsDialog*>(window)->GetPercentLabel(0));
    };

    const Place places[] = {
        {"the brick's first page, a label", bricksWindowOn(0), label("Spawned by Brick Layer"), {}},
        {"the brick's first page, a row's empty end", bricksWindowOn(0), rowEnd("Name"), {}},
        {"the brick's first page, a greyed button", bricksWindowOn(0), greyedButton, {}},
        {"the brick's first page, the menu bar's empty part", bricksWindowOn(0), menuBarEnd, {}},
        {"the brick's second page, a label", bricksWindowOn(1), label("Style Sheet"), kStyleRowRefusals},
        {"the brick's second page, a row's empty end", bricksWindowOn(1), rowEnd("Style Sheet"), kStyleRowRefusals},
        {"the brick's second page, below the rows", bricksWindowOn(1), belowTheRows, {}},
        {"the round's window, the menu bar's empty part", roundsWindow, menuBarEnd, {}},
        {"the round's window, a label", roundsWindow, label("Author"), {}},
        {"the power-up weights, a name", weightsWindow, weightsName, {}},
        {"the power-up weights, a percentage", weightsWindow, weightsPercent, {}},
    };
    for (const Place& place : places)
    {
        SCOPED_TRACE(place.what);
        CJWindow* window = place.open();
        ASSERT_NE(window, nullptr) << "the window did not open";
        const CPoint at = place.place(window);
        ASSERT_GE(at.x, 0) << "no such place in the window";
        ClickAt(m_Session, at, kLeftButton);
        ASSERT_TRUE(HoldsTheKeys(window)) << "the click did not give the window the keys";
        CPropertyWindow* properties = dynamic_cast<CPropertyWindow*>(window);
        ExpectNoKeyReachesTheField(window, properties != nullptr ? properties->GetObject() : nullptr, place.refusals);
        Tap(m_Session, 0, kEscapeScan);
        ClickTheBrick();
        ExpectTheFieldHasTheKeys();
        ASSERT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(palette)) << "Escape left the window open";
    }
}

// The other way round: a click on the field takes the keys from the window
// that had them. The round's window open, a click on another brick shows
// that brick there and leaves the keys with the field, where "s" selects
// the bricks of its style and renames nothing; after a click on the
// palette's background list was dropped down, a click on the brick gives
// "b" to the editor's menu (the Image Browser), not to the list; after the
// palette's Edit menu
// was opened and closed, a click on the brick and Enter open its window.
TEST_F(KeysWhereClicked, AClickOnTheFieldTakesTheKeysFromTheWindowThatHadThem)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = editor->GetToolPalette();
    CBrickLayout* round = editor->GetRound();
    CBrickBase* other = nullptr;
    // A brick of a style that more bricks wear.
    auto wearers = [&](int32_t style) {
        uint32_t count = 0;
        for (uint32_t i = 0; i < round->GetBrickCount(); i++)
            count += round->GetBrick(i)->m_StyleSheet == style ? 1 : 0;
        return count;
    };
    for (uint32_t i = 0; i < round->GetBrickCount() && other == nullptr; i++)
    {
        CBrickBase* brick = round->GetBrick(i);
        if (brick != m_pBrick && wearers(brick->m_StyleSheet) >= 2 && brick->GetSprite() != nullptr)
            other = brick;
    }
    ASSERT_NE(other, nullptr) << "no brick to click";

    ClickTheBrick();
    Tap(m_Session, 0, 50);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), static_cast<CObject*>(round));
    // Clear of the brick about to be clicked.
    const int32_t screenWidth = window->GetParent()->GetWidth();
    window->MoveTo(other->GetSprite()->m_Position.x < screenWidth / 2 ? screenWidth - window->GetWidth() : 0,
                   window->GetRect().top);
    ASSERT_TRUE(HoldsTheKeys(window));
    std::swap(m_pBrick, other);
    ClickTheBrick();
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), static_cast<CObject*>(m_pBrick)) << "the window shows the brick";
    EXPECT_FALSE(HoldsTheKeys(GetOpenPropertyWindow())) << "the window took the keys from the field";
    const CString name = m_pBrick->GetName();
    Tap(m_Session, 0, 31);
    EXPECT_STREQ(m_pBrick->GetName().GetText(), name.GetText()) << "\"s\" renamed the brick";
    EXPECT_EQ(editor->GetSelection().GetCount(), wearers(m_pBrick->m_StyleSheet))
        << "\"s\" did not select the bricks of the brick's style";
    // The window of one brick closes on a selection of several.
    ASSERT_FALSE(IsPropertyWindowOpen());

    ClickAt(m_Session, CentreOf(palette->GetBackgroundDropDown()->GetDisplay()), kLeftButton);
    ASSERT_TRUE(HoldsTheKeys(GetScreenWindow()->GetFrontChild()));
    ASSERT_NE(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr) << "the list did not open";
    ClickTheBrick();
    Tap(m_Session, 0, 48);
    CJWindow* browser = editor->GetFrontChild();
    ASSERT_NE(browser, nullptr);
    EXPECT_STREQ(browser->GetText().GetText(), "Image Browser") << "\"b\" went to the palette's box";
    Tap(m_Session, 0, kEscapeScan);
    ASSERT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(palette));

    CJWindow* edit = FindShownWindow(palette->GetMenuBar(), "Edit");
    ASSERT_NE(edit, nullptr);
    ClickAt(m_Session, CentreOf(edit), kLeftButton);
    ASSERT_NE(dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild()), nullptr);
    Tap(m_Session, 0, kEscapeScan);
    ASSERT_EQ(dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild()), nullptr);
    ClickAt(m_Session, CentreOf(edit), kLeftButton);
    ClickAt(m_Session, CentreOf(edit), kLeftButton);
    ClickTheBrick();
    Tap(m_Session, 0, kEnterScan);
    EXPECT_EQ(dynamic_cast<CJPopupMenu*>(GetScreenWindow()->GetFrontChild()), nullptr) << "Enter opened the menu";
    ASSERT_NE(GetOpenPropertyWindow(), nullptr) << "Enter did not open the brick's window";
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), static_cast<CObject*>(m_pBrick));
    Tap(m_Session, 0, kEscapeScan);
}

// A window the editor shows already comes to the front with the keys when
// it is asked for again, in place of a second one: the power-up weights and
// the three browsers by their letters on the field, the round's window by
// the Edit menu's row (a click on the field shows the brick clicked there).
TEST_F(KeysWhereClicked, AWindowTheEditorShowsComesToTheFrontNotASecondTime)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    auto typedOnTheField = [&](int32_t scan) {
        return [&, scan] {
            ClickTheBrick();
            Tap(m_Session, 0, scan);
        };
    };
    auto editMenuRow = [&] { ASSERT_TRUE(ClickPaletteMenuRow(m_Session, "Edit", "Edit Level Properties")); };
    struct Asking
    {
        const char* window;
        std::function<void()> ask;
    };
    const Asking askings[] = {
        {"the power-up weights", typedOnTheField(17)}, {"the Asset Dependency Browser", typedOnTheField(30)},
        {"the List Browser", typedOnTheField(38)},     {"the Image Browser", typedOnTheField(48)},
        {"the round's window", editMenuRow},
    };
    for (const Asking& asking : askings)
    {
        SCOPED_TRACE(asking.window);
        asking.ask();
        CJWindow* opened = editor->GetFrontChild();
        ASSERT_NE(opened, static_cast<CJWindow*>(editor->GetToolPalette())) << "nothing opened";
        // Below the bricks, which stand in the field's upper half.
        opened->MoveTo(0, 380);
        const size_t windows = ReadField(nullptr).windows.size();
        for (int32_t again = 0; again < 3; again++)
        {
            asking.ask();
            EXPECT_EQ(ReadField(nullptr).windows.size(), windows) << "a second window opened";
            EXPECT_EQ(editor->GetFrontChild(), opened) << "the window shown is not in front";
            EXPECT_TRUE(HoldsTheKeys(opened));
        }
        Tap(m_Session, 0, kEscapeScan);
        ASSERT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(editor->GetToolPalette()));
    }
}

// The Edit menu's clipboard rows, clicked as a person clicks them, act on
// the brick clicked on the field before, though the click on the menu gave
// the palette the keys: Copy puts the brick on the clipboard and leaves the
// round as it was, Cut puts it there and takes it away, Delete takes it
// away and leaves the clipboard as it was. Paste, clicked after each, adds
// a brick like the one on the clipboard, which the next row acts on, and
// where the clipboard holds no brick adds none and sounds the refusal.
TEST_F(KeysWhereClicked, TheEditMenusClipboardRowsActOnTheBrickClickedBefore)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = editor->GetRound();
    struct Row
    {
        const char* row;
        bool takesTheBrickAway;
        bool putsItOnTheClipboard;
    };
    const Row rows[] = {
        {"Copy Ctrl+C", false, true},
        {"Cut Ctrl+X", true, true},
        {"Delete Del", true, false},
    };
    // No brick: a row that leaves the clipboard shows it kept, one that
    // fills it shows the brick.
    CStringWrappedInAnObject text(CString("not bricks"));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.row);
        CObjectClipboard::Get().Copy(&text);
        const std::string kept = ClipboardHolding();
        ClickTheBrick();
        const std::string brick = ObjectText(m_pBrick);
        const std::string kind = m_pBrick->GetClassInfo()->GetClassName();
        const int32_t style = m_pBrick->m_StyleSheet;
        const uint32_t bricks = round->GetBrickCount();
        const FieldState before = ReadField(nullptr);

        ASSERT_TRUE(ClickPaletteMenuRow(m_Session, "Edit", row.row)) << "no such row";
        EXPECT_EQ(RoundHoldsTheBrick(), !row.takesTheBrickAway);
        const uint32_t left = bricks - (row.takesTheBrickAway ? 1u : 0u);
        EXPECT_EQ(round->GetBrickCount(), left);
        if (!row.takesTheBrickAway)
        {
            EXPECT_EQ(ChangeOnTheField(before, ReadField(nullptr), {}), "");
        }
        const std::string held = ClipboardHolding();
        EXPECT_EQ(held, row.putsItOnTheClipboard ? "1 brick(s), the first: " + brick : kept);

        const FieldState beforePaste = ReadField(nullptr);
        const uint32_t sounds = PlayerErrorSounds();
        ASSERT_TRUE(ClickPaletteMenuRow(m_Session, "Edit", "Paste Ctrl+V")) << "no Paste row";
        EXPECT_EQ(ClipboardHolding(), held) << "Paste changed the clipboard";
        if (!row.putsItOnTheClipboard)
        {
            EXPECT_EQ(round->GetBrickCount(), left) << "Paste added a brick the clipboard does not hold";
            EXPECT_EQ(PlayerErrorSounds() - sounds, 1u) << "refusal sounds";
            continue;
        }
        ASSERT_EQ(round->GetBrickCount(), left + 1) << "Paste added no brick";
        ASSERT_EQ(editor->GetSelection().GetCount(), 1u);
        CBrickBase* pasted = editor->GetSelection().Get(0);
        ASSERT_EQ(std::count(beforePaste.bricks.begin(), beforePaste.bricks.end(), pasted), 0)
            << "the brick selected is not the one pasted";
        EXPECT_STREQ(pasted->GetClassInfo()->GetClassName(), kind.c_str());
        EXPECT_EQ(pasted->m_StyleSheet, style);
        m_pBrick = pasted;
    }
}

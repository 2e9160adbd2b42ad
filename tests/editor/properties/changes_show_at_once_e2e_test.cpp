#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/editors/string_property_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/graphics/frames/frame.h"
#include "engine/object/class_info.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/field_pictures.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/files/name_bytes.h"

// What a person changes in a property window over the level editor shows
// at once where it shows: a brick's look and place on the field, a round's
// name in the palette and on the score board, an inserted property as its
// row; a brick's style list offers only the styles it can wear.

namespace {

constexpr int32_t kUpArrowScan = 0x148;
constexpr int32_t kRightArrowScan = 0x14D;
constexpr int32_t kDownArrowScan = 0x150;
constexpr int32_t kLevelPropertiesLetterScan = 50;
constexpr int32_t kCutLetterScan = 45;
constexpr int32_t kPasteLetterScan = 47;

PropertyEditor* OpenEditorOf(CObject* object, const char* property)
{
    return FindOpenPropertyEditor(object, object->GetClassInfo()->FindProperty(property), 0);
}

// The score board's round box where its lines stand, as wide as the box.
CRect RoundBoxRect(const CTessivueDisplay& box)
{
    CRect lines = box.GetLineRect(0);
    for (uint32_t i = 1; i < box.GetLineCount(); i++)
    {
        const CRect& line = box.GetLineRect(i);
        lines = CRect{std::min(lines.left, line.left), std::min(lines.top, line.top), std::max(lines.right, line.right),
                      std::max(lines.bottom, line.bottom)};
    }
    const int32_t centre = (lines.left + lines.right) / 2;
    return CRect{centre - box.GetWidth() / 2, lines.top, centre + box.GetWidth() / 2, lines.bottom};
}

std::string LinesOf(const CTessivueDisplay& box)
{
    std::string lines;
    for (uint32_t i = 0; i < box.GetLineCount(); i++)
        lines += std::string(box.GetLine(i).GetText()) + "\n";
    return lines;
}

// The library's styles the brick cannot wear, by name.
std::vector<std::string> StylesNotWornBy(const CBrickBase& brick)
{
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    std::vector<std::string> names;
    for (uint32_t i = 1; i < styles.GetCount(); i++)
        if (!brick.IsStyleSheetCompatible(styles.GetItemObject(i)))
            names.push_back(BytesOf(styles.GetName(i)));
    return names;
}

// A rectangle of the screen in words: its corners.
std::string CornersText(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") to (" + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

// Whether the open window shows a row labelled with the property's name.
bool ShowsRowOf(const char* property)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
        if (std::string(window->GetEditor(i)->GetProperty()->GetName()) == property)
            return true;
    return false;
}

// Where the browser's grid shows the item's cell on the screen, scrolled
// into view with the wheel as a person scrolls; empty when the grid holds
// no cell of the item.
CRect BrowserCellOnScreen(CGameSessionDriver& session, CImageBrowser& browser, int32_t item)
{
    CImageBrowserWindow* grid = browser.GetGrid();
    const int32_t index = grid->FindItemCell(item);
    if (index < 0)
        return CRect{0, 0, 0, 0};
    const CImageBrowserItem& cell = *grid->GetCell(static_cast<uint32_t>(index));
    const CRect& shown = grid->GetScreenRect();
    InjectPointerMove(CentreOf(grid).x, CentreOf(grid).y);
    for (int32_t step = 0; step < 20; step++)
    {
        const CWindowScrollState* scroll = grid->FindScrollState();
        const int32_t top = shown.top + cell.m_CellTop - (scroll != nullptr ? scroll->m_ScrollY : 0);
        const int32_t left = shown.left + cell.m_CellLeft - (scroll != nullptr ? scroll->m_ScrollX : 0);
        const CRect onScreen{left, top, left + cell.m_CellRight - cell.m_CellLeft,
                             top + cell.m_CellBottom - cell.m_CellTop};
        if (onScreen.top >= shown.top && onScreen.bottom <= shown.bottom)
            return onScreen;
        InjectWheel(onScreen.top < shown.top ? 1.0f : -1.0f);
        RunPasses(session, 1);
    }
    return CRect{0, 0, 0, 0};
}

// The box the refusal opened over the editor says the words; its OK closes
// it, as a person closes it once read.
void ExpectRefusalSays(CGameSessionDriver& session, const std::string& words)
{
    CJMessageBox* box = FrontMessageBox(GetLevelEditor());
    ASSERT_NE(box, nullptr) << "the refusal said nothing";
    EXPECT_STREQ(box->GetText().GetText(), "Properties");
    EXPECT_TRUE(ReadsAsWrapped(MessageBoxText(box), words)) << MessageBoxText(box);
    ClickAt(session, CentreOf(box->GetOkButton()), kLeftButton);
    RunPasses(session, 2);
    EXPECT_EQ(FrontMessageBox(GetLevelEditor()), nullptr);
}

// The editor over round 1, the background's creatures left out (they
// would move between two pictures of the field).
class ChangesShowAtOnce : public EditorAtRoundOneTest
{
protected:
    void SetUp() override
    {
        EditorAtRoundOneTest::SetUp();
        m_Session.GetController()->SetBackgroundDetailLevel(0);
        RunPasses(m_Session, 2);
    }

    // A brick of the round right of the middle (PickableBrick), clicked and
    // its window opened with Enter; null when no window opened on it.
    CBrickBase* OpenAPickableBricksWindow(CPoint& over)
    {
        CBrickBase* brick = PickableBrick(over);
        if (brick == nullptr)
            return nullptr;
        ClickAt(m_Session, over, kLeftButton);
        EXPECT_EQ(GetLevelEditor()->GetSingleSelected(), brick);
        Tap(m_Session, 0, kEnterScan);
        const CPropertyWindow* window = GetOpenPropertyWindow();
        return window != nullptr && window->GetObject() == brick ? brick : nullptr;
    }

    // "New" beside the brick's "Style Sheet", the name typed and Save: the
    // new style's index in the library ("Common/<name>"), -1 when none was
    // made.
    int32_t MakeStyleWithNew(CBrickBase& brick, const char* name)
    {
        auto* style = dynamic_cast<CObjectReferenceEditor*>(OpenEditorOf(&brick, "Style Sheet"));
        if (style == nullptr || style->GetNewButton() == nullptr)
            return -1;
        ClickAt(m_Session, CentreOf(style->GetNewButton()), kLeftButton);
        auto* dialog = dynamic_cast<CFileNameDialog*>(GetScreenWindow()->GetFrontChild());
        if (dialog == nullptr)
            return -1;
        ClickAt(m_Session, CentreOf(dialog->GetNameBox()), kLeftButton);
        InjectText(name);
        RunPasses(m_Session, 1);
        ClickAt(m_Session, CentreOf(dialog->GetSaveButton()), kLeftButton);
        RunPasses(m_Session, 2);
        return GetBrickStyleSheetLibrary().Find(("Common/" + std::string(name)).c_str(), -1);
    }

    // In the open window of the style, its "Editor Button Sequence" row
    // shown and the sequence chosen in the row's list as a person chooses
    // it: the list opened with its arrow, the sequence's folder opened, the
    // wheel over the list bringing its row into view and the row clicked.
    void ChooseButtonSequence(CBrickStyleSheet& sheet, int32_t sequence)
    {
        auto* button = dynamic_cast<CObjectReferenceEditor*>(OpenEditorOf(&sheet, "Editor Button Sequence"));
        ASSERT_NE(button, nullptr);
        GetOpenPropertyWindow()->ShowEditor(button);
        RunPasses(m_Session, 2);
        ClickAt(m_Session, CentreOf(button->GetDropDown()->GetArrowButton()), kLeftButton);
        auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
        ASSERT_NE(list, nullptr);
        list->ExpandPathTo(sequence);
        RunPasses(m_Session, 1);
        const int32_t row = list->RowOfId(sequence);
        ASSERT_GE(row, 0);
        InjectPointerMove(CentreOf(list).x, CentreOf(list).y);
        CRect rowPlace = RowOnScreen(*list, row);
        for (int32_t step = 0; step < 100 && rowPlace.left >= rowPlace.right; step++)
        {
            InjectWheel(list->GetScrollPosition() / list->GetRowHeight() > row ? 1.0f : -1.0f);
            RunPasses(m_Session, 1);
            rowPlace = RowOnScreen(*list, row);
        }
        ASSERT_LT(rowPlace.left, rowPlace.right) << "the row stays out of view";
        ClickAt(m_Session, CPoint{(rowPlace.left + rowPlace.right) / 2, (rowPlace.top + rowPlace.bottom) / 2},
                kLeftButton);
        RunPasses(m_Session, 1);
        ASSERT_EQ(sheet.m_EditorButtonSequence, sequence);
    }

    // "Browse" beside the row, the item's cell clicked in the browser and
    // "Select" pressed, as a person chooses there.
    void SelectInTheBrowser(CObjectReferenceEditor& row, int32_t item)
    {
        ClickAt(m_Session, CentreOf(row.GetBrowseButton()), kLeftButton);
        CImageBrowser* browser = row.GetOpenBrowser();
        ASSERT_NE(browser, nullptr);
        // The browser's previews animate a while before the choice.
        RunPasses(m_Session, 10);
        const CRect cell = BrowserCellOnScreen(m_Session, *browser, item);
        ASSERT_LT(cell.left, cell.right) << "no cell of \"" << BytesOf(GetBrickStyleSheetLibrary().GetName(item))
                                         << "\" in view";
        ClickAt(m_Session, CPoint{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}, kLeftButton);
        ASSERT_EQ(browser->GetSelectedItem(), item);
        ClickAt(m_Session, CentreOf(browser->GetConfirmButton()), kLeftButton);
        RunPasses(m_Session, 2);
        ASSERT_EQ(row.GetOpenBrowser(), nullptr);
    }

    // The same window moved below the brick, off the field around it, and
    // on its Debug page.
    CBrickBase* OpenAPickableBricksDebugPage(CPoint& over)
    {
        CBrickBase* brick = OpenAPickableBricksWindow(over);
        if (brick == nullptr)
            return nullptr;
        MoveWindowBelow(m_Session, GetOpenPropertyWindow(), over.y + 40);
        ClickPageTab(m_Session, "Debug");
        return HasFatalFailure() ? nullptr : brick;
    }
};

} // namespace

// A brick's window opened with Enter, its Debug page, another style taken
// in "Style Sheet" with the keys: the field shows the brick in the new
// style at once, as it shows once the round is laid out again.
TEST_F(ChangesShowAtOnce, ABricksNewStyleSheetShowsOnTheField)
{
    CPoint over{};
    CBrickBase* brick = OpenAPickableBricksDebugPage(over);
    ASSERT_NE(brick, nullptr);
    const std::vector<uint32_t> before = FieldPixelsIn(AroundBrick(over));
    PropertyEditor* style = OpenEditorOf(brick, "Style Sheet");
    ASSERT_NE(style, nullptr);
    ClickAt(m_Session, CentreOf(style->GetLabelWindow()), kLeftButton);
    const int32_t old = brick->m_StyleSheet;

    // Up opens the list and moves up over the rows of the brick's folder
    // to the folder before it, of other styles the brick wears; Right opens
    // that folder and Down moves onto its first style, which Enter takes.
    for (const int32_t scan : {kUpArrowScan, kUpArrowScan, kRightArrowScan, kDownArrowScan})
        Tap(m_Session, 0, scan);
    ASSERT_EQ(brick->m_StyleSheet, old) << "the arrows chose a style before Enter took one";
    Tap(m_Session, 0, kEnterScan);
    RunPasses(m_Session, 2);
    ASSERT_NE(brick->m_StyleSheet, old);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ExpectShownAsLaidOut(m_Session, AroundBrick(over), before, "the field still shows the brick's old look");
}

// A brick's window, its Debug page, "New" beside "Style Sheet", a name
// typed and Save: the new style starts from the look of the style the
// brick wore, so the field shows the brick as before, as the round laid
// out again shows it, and a click still selects it. In the palette every
// button stays where it was, the new style's going after them.
TEST_F(ChangesShowAtOnce, ABricksNewStyleMadeWithNewStartsFromItsLook)
{
    CPoint over{};
    CBrickBase* brick = OpenAPickableBricksDebugPage(over);
    ASSERT_NE(brick, nullptr);
    const std::vector<uint32_t> before = FieldPixelsIn(AroundBrick(over));
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    const std::vector<int32_t> cells(palette->GetStyleIndexes().GetData(),
                                     palette->GetStyleIndexes().GetData() + palette->GetStyleIndexes().GetCount());
    std::vector<CRect> places;
    for (uint32_t i = 0; i < palette->GetStyleButtons().GetCount(); i++)
        places.push_back(palette->GetStyleButtons()[i]->GetScreenRect());
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    const CBrickStyleSheet* worn = styles.GetItemObject(static_cast<uint32_t>(brick->m_StyleSheet));
    ASSERT_NE(worn, nullptr);

    const int32_t made = MakeStyleWithNew(*brick, "Dawn");
    ASSERT_GT(made, 0);
    ASSERT_EQ(brick->m_StyleSheet, made);
    const CBrickStyleSheet* sheet = styles.GetItemObject(static_cast<uint32_t>(made));
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), sheet);
    EXPECT_EQ(sheet->GetPrimarySequence(), worn->GetPrimarySequence()) << "the new style has another picture";
    EXPECT_EQ(sheet->m_CollisionPoly.GetCount(), worn->m_CollisionPoly.GetCount()) << "the new style has another shape";
    MoveWindowBelow(m_Session, GetOpenPropertyWindow(), over.y + 40);
    const std::vector<uint32_t> shown = FieldPixelsIn(AroundBrick(over));
    EXPECT_EQ(PixelsApart(shown, before), 0u) << "the brick lost its look as it took the new style";
    GetLevelEditor()->RelayRound(true);
    RunPasses(m_Session, 2);
    EXPECT_EQ(PixelsApart(shown, FieldPixelsIn(AroundBrick(over))), 0u)
        << "the field shows the brick otherwise than laid out";

    std::vector<int32_t> after(palette->GetStyleIndexes().GetData(),
                               palette->GetStyleIndexes().GetData() + palette->GetStyleIndexes().GetCount());
    ASSERT_EQ(after.size(), cells.size() + 1) << "the new style has no button";
    EXPECT_EQ(after.back(), made) << "the new style's button is not after the others";
    after.pop_back();
    EXPECT_EQ(after, cells) << "buttons moved to make room for the new style's";
    for (uint32_t i = 0; i < cells.size(); i++)
        EXPECT_TRUE(SameRect(palette->GetStyleButtons()[i]->GetScreenRect(), places[i])) << "button " << i << " moved";

    Tap(m_Session, 0, kEscapeScan);
    ClickAt(m_Session, CPoint{150, 450}, kLeftButton);
    ClickAt(m_Session, over, kLeftButton);
    EXPECT_EQ(GetLevelEditor()->GetSingleSelected(), brick) << "a click on the brick no longer selects it";
}

// The "Style Sheet" list in a brick's window offers only the styles the
// brick can wear, for a Normal brick of the round and for an Exploder
// placed from the palette: a style of another kind would leave it an empty
// outline no click selects. A style of another kind chosen in the list's
// browser is refused with the error sound and a box that names the brick's
// kind and the style's; the brick keeps its style, and a click on it
// selects it.
TEST_F(ChangesShowAtOnce, AStyleSheetListOffersOnlyTheStylesTheBrickWears)
{
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    struct Way
    {
        const char* brick;
        const char* paletteStyle;
        const char* brickClass;
        const char* kind;
    };
    const Way ways[] = {{"a Normal brick of the round", nullptr, "CBrickNormal", "Normal"},
                        {"an Exploder placed from the palette", "Exploder", "CBrickExploder", "Exploder"}};
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.brick);
        CPoint over{100, 60};
        CBrickBase* brick = nullptr;
        if (way.paletteStyle == nullptr)
        {
            brick = PickableBrick(over);
            ASSERT_NE(brick, nullptr);
            ClickAt(m_Session, over, kLeftButton);
        }
        else
        {
            CJWindow* button = FindShownWindow(palette, way.paletteStyle);
            ASSERT_NE(button, nullptr);
            ClickAt(m_Session, CentreOf(button), kLeftButton);
            ASSERT_EQ(GetLevelEditor()->BrickAtPoint(over), nullptr);
            ClickAt(m_Session, over, kRightButton);
            brick = GetLevelEditor()->GetSingleSelected();
            ASSERT_NE(brick, nullptr);
        }
        ASSERT_STREQ(brick->GetClassInfo()->GetClassName(), way.brickClass);
        const int32_t worn = brick->m_StyleSheet;
        const std::vector<std::string> notWorn = StylesNotWornBy(*brick);
        ASSERT_FALSE(notWorn.empty());

        Tap(m_Session, 0, kEnterScan);
        ASSERT_NE(GetOpenPropertyWindow(), nullptr);
        MoveWindowBelow(m_Session, GetOpenPropertyWindow(), over.y + 40);
        ClickPageTab(m_Session, "Debug");
        auto* style = dynamic_cast<CObjectReferenceEditor*>(OpenEditorOf(brick, "Style Sheet"));
        ASSERT_NE(style, nullptr);
        ClickAt(m_Session, CentreOf(style->GetDropDown()->GetArrowButton()), kLeftButton);
        auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
        ASSERT_NE(list, nullptr);
        CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
        std::vector<std::string> offeredNotWorn;
        for (uint32_t i = 1; i < styles.GetCount(); i++)
        {
            list->ExpandPathTo(static_cast<int32_t>(i));
            const std::string name = BytesOf(styles.GetName(i));
            const bool wears = std::find(notWorn.begin(), notWorn.end(), name) == notWorn.end();
            EXPECT_TRUE(list->RowOfId(static_cast<int32_t>(i)) >= 0 || !wears) << "\"" << name << "\" not offered";
            if (list->RowOfId(static_cast<int32_t>(i)) >= 0 && !wears)
                offeredNotWorn.push_back(name);
        }
        EXPECT_TRUE(offeredNotWorn.empty()) << "offered " << offeredNotWorn.size() << " styles of another kind, \""
                                            << (offeredNotWorn.empty() ? "" : offeredNotWorn[0]) << "\" first";
        Tap(m_Session, 0, kEscapeScan);
        ASSERT_EQ(brick->m_StyleSheet, worn);

        ClickAt(m_Session, CentreOf(style->GetBrowseButton()), kLeftButton);
        CImageBrowser* browser = style->GetOpenBrowser();
        ASSERT_NE(browser, nullptr);
        const int32_t other = styles.Find(notWorn[0].c_str(), -1);
        browser->SelectItem(other);
        ASSERT_EQ(browser->GetSelectedItem(), other);
        const uint32_t refusals = PlayerErrorSounds();
        ClickAt(m_Session, CentreOf(browser->GetConfirmButton()), kLeftButton);
        RunPasses(m_Session, 2);
        EXPECT_EQ(brick->m_StyleSheet, worn) << "took \"" << notWorn[0] << "\"";
        EXPECT_EQ(PlayerErrorSounds(), refusals + 1);
        EXPECT_EQ(style->GetDropDown()->GetSelectedId(), worn);
        const CBrickStyleSheet* refused = styles.GetItemObject(static_cast<uint32_t>(other));
        ExpectRefusalSays(m_Session, "A " + std::string(way.kind) + " brick cannot wear \"" + notWorn[0] +
                                         "\": that style is for " + refused->GetBrickTypeDisplayName().GetText() +
                                         " bricks.");

        Tap(m_Session, 0, kEscapeScan);
        ASSERT_EQ(GetOpenPropertyWindow(), nullptr);
        ClickAt(m_Session, CPoint{20, 500}, kLeftButton);
        ASSERT_EQ(GetLevelEditor()->GetSingleSelected(), nullptr);
        ClickAt(m_Session, over, kLeftButton);
        EXPECT_EQ(GetLevelEditor()->GetSingleSelected(), brick);
    }
}

// A brick's position changed with its window's Edit keys, not through its
// boxes (the position's row chosen by a click on its label, then the
// window's focus on its menu bar): Ctrl+V lays the position the clipboard
// names, Delete and Ctrl+X clear it. Each time the field shows the brick
// where it now stands at once, as it shows once the round is laid out
// again.
TEST_F(ChangesShowAtOnce, APositionChangedWithTheEditKeysShowsOnTheField)
{
    CPoint over{};
    CBrickBase* brick = OpenAPickableBricksDebugPage(over);
    ASSERT_NE(brick, nullptr);
    CPropertyWindow* window = GetOpenPropertyWindow();
    CJWindow* label = FindShownWindow(window, "Brick Position");
    ASSERT_NE(label, nullptr);
    ClickAt(m_Session, CentreOf(label), kLeftButton);
    const CRect& bar = window->GetMenuBar()->GetScreenRect();
    ClickAt(m_Session, CPoint{bar.right - 10, (bar.top + bar.bottom) / 2}, kLeftButton);
    ASSERT_EQ(dynamic_cast<CJEditBox*>(window->FindFocusedLeaf()), nullptr);
    ASSERT_NE(window->GetCurrentEditor(), nullptr);
    ASSERT_STREQ(window->GetCurrentEditor()->GetProperty()->GetName(), "Brick Position");
    GetEditorHooks().SetClipboardText(CString("60,40"));

    // The field left of the palette and above the window: where the brick
    // stood and where it goes.
    const CRect field{GetPlayfield()->m_ClipRect.left, GetPlayfield()->m_ClipRect.top,
                      GetLevelEditor()->GetToolPalette()->GetScreenRect().left, window->GetScreenRect().top};
    struct Key
    {
        const char* name;
        int32_t modifier;
        int32_t scan;
        Vector2 position;
    };
    const Key keys[] = {{"Ctrl+V", kCtrlScan, kPasteLetterScan, {60.0f, 40.0f}},
                        {"Delete", 0, kDeleteScan, {0.0f, 0.0f}},
                        {"Ctrl+V again", kCtrlScan, kPasteLetterScan, {60.0f, 40.0f}},
                        {"Ctrl+X", kCtrlScan, kCutLetterScan, {0.0f, 0.0f}}};
    for (const Key& key : keys)
    {
        SCOPED_TRACE(key.name);
        const std::vector<uint32_t> before = FieldPixelsIn(field);
        Tap(m_Session, key.modifier, key.scan);
        RunPasses(m_Session, 2);
        ASSERT_EQ(brick->m_StartPosition.x, key.position.x);
        ASSERT_EQ(brick->m_StartPosition.y, key.position.y);
        ExpectShownAsLaidOut(m_Session, field, before, "the field still shows the brick where it stood");
    }
}

// A brick's window, "New" beside "Style Sheet", "Harbour" typed and Save:
// the new style's palette cell shows its name, as a button shows a name
// (its start, and whole under the pointer), having no button picture yet.
// Its window open and moved off the palette, a sequence chosen in its
// "Editor Button Sequence" list shows in the cell at once, frame after
// frame, as the palette built again shows it, the cell and the palette
// keeping their places and sizes.
TEST_F(ChangesShowAtOnce, ANewStylesButtonPictureShowsInItsPaletteCellAtOnce)
{
    CPoint over{};
    CBrickBase* brick = OpenAPickableBricksDebugPage(over);
    ASSERT_NE(brick, nullptr);
    const int32_t made = MakeStyleWithNew(*brick, "Harbour");
    ASSERT_GT(made, 0);
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    CBrickStyleSheet* sheet = styles.GetItemObject(static_cast<uint32_t>(made));
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), sheet);

    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    const auto cellOf = [palette, made]() -> CJToggleButton* {
        for (uint32_t i = 0; i < palette->GetStyleIndexes().GetCount(); i++)
            if (palette->GetStyleIndexes()[i] == made)
                return palette->GetStyleButtons()[i];
        return nullptr;
    };
    CJToggleButton* cell = cellOf();
    ASSERT_NE(cell, nullptr) << "the new style has no cell";
    EXPECT_EQ(cell->GetImage(), nullptr);
    EXPECT_STREQ(cell->GetText().GetText(), "Harbour");
    EXPECT_EQ(std::string(cell->GetShownCaption().GetText()).rfind("Ha", 0), 0u) << cell->GetShownCaption().GetText();

    MoveWindowBelow(m_Session, GetOpenPropertyWindow(), palette->GetScreenRect().bottom + 10);
    const CRect place = cell->GetScreenRect();
    const CRect paletteBefore = palette->GetScreenRect();
    const std::vector<uint32_t> named = FieldPixelsIn(place);
    // The button picture of "Common/Blue".
    const int32_t sequence =
        styles.GetItemObject(static_cast<uint32_t>(styles.Find("Common/Blue", -1)))->m_EditorButtonSequence;
    ASSERT_GT(sequence, 0);
    ASSERT_NO_FATAL_FAILURE(ChooseButtonSequence(*sheet, sequence));

    std::vector<std::vector<uint32_t>> shown;
    for (int32_t frame = 0; frame < 3; frame++)
    {
        shown.push_back(FieldPixelsIn(place));
        RunPasses(m_Session, 1);
    }
    EXPECT_EQ(cellOf()->GetImage(), sheet->GetEditorButtonImage()) << "the cell shows no button picture";
    EXPECT_TRUE(SameRect(cellOf()->GetScreenRect(), place)) << "the cell moved or changed its size";
    EXPECT_TRUE(SameRect(palette->GetScreenRect(), paletteBefore)) << "the palette moved or changed its size";
    palette->BuildStylePalette(palette->GetSelectedStyleIndex());
    RunPasses(m_Session, 2);
    const std::vector<uint32_t> built = FieldPixelsIn(place);
    ASSERT_GT(PixelsApart(built, named), 0u) << "the palette built again shows the cell as before: no change to see";
    for (size_t frame = 0; frame < shown.size(); frame++)
        EXPECT_EQ(PixelsApart(shown[frame], built), 0u) << "frame " << frame << ": the cell still shows the name";
}

// The last cell of the palette, in its last row, double-clicked: its
// style's window opens, moved off the palette. The Splitter's button
// picture, taller than a cell and so overhanging the palette's bottom from
// there, chosen in its "Editor Button Sequence" list shows in the cell at
// once, and the cell keeps its place and size, and the palette its own,
// where the palette grew by what the picture overhung.
TEST_F(ChangesShowAtOnce, ALastRowCellGivenALargerPictureKeepsItsSizeAndThePaletteItsOwn)
{
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    const uint32_t cells = palette->GetStyleButtons().GetCount();
    ASSERT_GT(cells, 0u);
    const uint32_t last = cells - 1;
    const auto cell = [palette, last] { return palette->GetStyleButtons()[last]; };
    for (uint32_t i = 0; i < last; i++)
        ASSERT_LE(palette->GetStyleButtons()[i]->GetScreenRect().bottom, cell()->GetScreenRect().bottom)
            << "the last cell stands above another";
    CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
    CBrickStyleSheet* sheet = styles.GetItemObject(static_cast<uint32_t>(palette->GetStyleIndexes()[last]));
    const int32_t splitter = styles.Find("Common/Splitter", -1);
    ASSERT_GT(splitter, 0);
    CBrickStyleSheet* splitterSheet = styles.GetItemObject(static_cast<uint32_t>(splitter));
    const CFrame* picture = splitterSheet->GetEditorButtonImage();
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(picture->GetHeight(), cell()->GetHeight()) << "the picture fits a cell: nothing overhangs";
    ASSERT_NE(sheet->m_EditorButtonSequence, splitterSheet->m_EditorButtonSequence);

    DoubleClickAt(m_Session, CentreOf(cell()), kLeftButton);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr) << "the double click opened no window";
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), sheet);
    MoveWindowBelow(m_Session, GetOpenPropertyWindow(), palette->GetScreenRect().bottom + 10);
    const std::string place = CornersText(cell()->GetScreenRect());
    const std::string paletteBefore = CornersText(palette->GetScreenRect());
    ASSERT_NO_FATAL_FAILURE(ChooseButtonSequence(*sheet, splitterSheet->m_EditorButtonSequence));
    RunPasses(m_Session, 2);

    ASSERT_EQ(palette->GetStyleButtons().GetCount(), cells);
    EXPECT_EQ(cell()->GetImage(), picture) << "the cell shows another picture";
    EXPECT_EQ(CornersText(cell()->GetScreenRect()), place) << "the cell moved or changed its size";
    EXPECT_EQ(CornersText(palette->GetScreenRect()), paletteBefore) << "the palette moved or changed its size";
}

// "m" opens the round's window; a new "Display Name" typed there shows at
// once under the palette's round buttons and on the score board, in its
// scrolling banner and in its round box under the round's number.
TEST_F(ChangesShowAtOnce, ARoundsNewNameShowsInThePaletteAndOnTheScoreBoard)
{
    CBrickLayout* round = GetLevelEditor()->GetRound();
    Tap(m_Session, 0, kLevelPropertiesLetterScan);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), round);
    auto* name = static_cast<StringPropertyEditor*>(OpenEditorOf(round, "Display Name"));
    ASSERT_NE(name, nullptr);
    GetOpenPropertyWindow()->ShowEditor(name);
    RunPasses(m_Session, 2);
    const CTessivueDisplay* box = GetHudDisplay();
    ASSERT_NE(box, nullptr);
    ASSERT_GE(box->GetLineCount(), 2u) << LinesOf(*box);
    const CRect boxRect = RoundBoxRect(*box);
    CRect covered;
    ASSERT_FALSE(IntersectRects(boxRect, GetOpenPropertyWindow()->GetScreenRect(), covered));
    const std::vector<uint32_t> boxBefore = FieldPixelsIn(boxRect);
    ClickAt(m_Session, CentreOf(name->GetLabelWindow()), kLeftButton);
    ASSERT_TRUE(name->GetEditBox()->IsFocused());
    name->GetEditBox()->SelectAll();
    InjectText("Quay Gate");
    RunPasses(m_Session, 2);
    ASSERT_STREQ(round->m_DisplayName.m_Shown.GetText(), "Quay Gate");

    CJWindow* shown = FindShownWindow(GetLevelEditor()->GetToolPalette(), "Quay Gate");
    EXPECT_NE(shown, nullptr) << "the palette still shows the round's old name";
    const std::string banner = m_Session.GetController()->GetRoundBanner().GetText();
    EXPECT_NE(banner.find("Quay Gate"), std::string::npos) << banner;
    EXPECT_NE(LinesOf(*box).find("Quay Gate"), std::string::npos) << LinesOf(*box);
    EXPECT_GT(PixelsApart(FieldPixelsIn(boxRect), boxBefore), 0u) << "the round box still shows the old name";
}

// Every property the brick window's Edit > Insert Property offers shows as
// a row of the window once chosen: a property the window never shows (a
// count the game keeps for itself) is not offered.
TEST_F(ChangesShowAtOnce, EveryInsertedPropertyShowsItsRow)
{
    CPoint over{};
    ASSERT_NE(OpenAPickableBricksWindow(over), nullptr);

    std::vector<std::string> offered;
    for (;;)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        ASSERT_NE(window, nullptr);
        CJWindow* edit = FindShownWindow(window->GetMenuBar(), "Edit");
        ASSERT_NE(edit, nullptr);
        ClickAt(m_Session, CentreOf(edit), kLeftButton);
        CJWindow* popup = GetScreenWindow()->GetFrontChild();
        CJWindow* insert = FindShownWindow(popup, "Insert Property");
        ASSERT_NE(insert, nullptr);
        ClickAt(m_Session, CentreOf(insert), kLeftButton);
        CJWindow* submenu = GetScreenWindow()->GetFrontChild();
        ASSERT_NE(submenu, popup) << "no submenu opened";
        CJWindow* item = nullptr;
        for (CJWindow* child = submenu->GetFrontChild(); child != nullptr && item == nullptr;
             child = child->GetNextSibling())
            if (child->IsVisible() && child->IsEnabled() && !child->GetText().IsEmpty())
                item = child;
        if (item == nullptr)
        {
            Tap(m_Session, 0, kEscapeScan);
            Tap(m_Session, 0, kEscapeScan);
            break;
        }
        const std::string property = item->GetText().GetText();
        offered.push_back(property);
        ClickAt(m_Session, CentreOf(item), kLeftButton);
        EXPECT_TRUE(ShowsRowOf(property.c_str())) << "\"" << property << "\" left the menu and shows no row";
        ASSERT_LT(offered.size(), 10u);
    }
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Comment"), offered.end());
}

// "Coin" chosen in the browser of a Normal brick's "Style Sheet" and
// Select pressed, once and then twice more: each time the refusal says in
// words that the style is of another kind, and once its box is closed the
// field shows, frame after frame, what it showed before: the browser's
// animated previews leave nothing drawn on it.
TEST_F(ChangesShowAtOnce, ARefusedStyleLeavesTheFieldAsItWasAndSaysWhy)
{
    CPoint over{};
    CBrickBase* brick = OpenAPickableBricksDebugPage(over);
    ASSERT_NE(brick, nullptr);
    ASSERT_STREQ(brick->GetClassInfo()->GetClassName(), "CBrickNormal");
    const int32_t worn = brick->m_StyleSheet;
    const int32_t coin = GetBrickStyleSheetLibrary().Find("Common/Coin", -1);
    ASSERT_GT(coin, 0);
    auto* style = dynamic_cast<CObjectReferenceEditor*>(OpenEditorOf(brick, "Style Sheet"));
    ASSERT_NE(style, nullptr);
    // The field left of the palette and above the window.
    const CRect field{GetPlayfield()->m_ClipRect.left, GetPlayfield()->m_ClipRect.top,
                      GetLevelEditor()->GetToolPalette()->GetScreenRect().left,
                      GetOpenPropertyWindow()->GetScreenRect().top};
    const std::vector<uint32_t> before = FieldPixelsIn(field);

    int32_t refused = 0;
    for (const int32_t refusals : {1, 3})
    {
        SCOPED_TRACE(std::to_string(refusals) + " refusals");
        for (; refused < refusals; refused++)
        {
            SelectInTheBrowser(*style, coin);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(brick->m_StyleSheet, worn);
            ExpectRefusalSays(m_Session, "A Normal brick cannot wear \"Common/Coin\": that style is for Coin bricks.");
        }
        for (int32_t frame = 0; frame < 3; frame++)
        {
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(PixelsApart(FieldPixelsIn(field), before), 0u) << "the field shows what is not there";
            RunPasses(m_Session, 1);
        }
    }
}

// "Path Polygon" chosen in the browser of a Normal brick's "Style Sheet"
// and Select pressed: the refusal's box has the keys as it stands, though
// the browser had them when it refused. Enter (its OK) or Escape closes
// the box alone: the brick's window stays, its style as it was, and the
// editor stays open.
TEST_F(ChangesShowAtOnce, TheBrowsersRefusalBoxHasTheKeysAsItStands)
{
    CPoint over{};
    CBrickBase* brick = OpenAPickableBricksDebugPage(over);
    ASSERT_NE(brick, nullptr);
    ASSERT_STREQ(brick->GetClassInfo()->GetClassName(), "CBrickNormal");
    const int32_t worn = brick->m_StyleSheet;
    const int32_t path = GetBrickStyleSheetLibrary().Find("Common/Path Polygon", -1);
    ASSERT_GT(path, 0);
    auto* style = dynamic_cast<CObjectReferenceEditor*>(OpenEditorOf(brick, "Style Sheet"));
    ASSERT_NE(style, nullptr);
    for (const int32_t key : {kEnterScan, kEscapeScan})
    {
        SCOPED_TRACE(key == kEnterScan ? "Enter" : "Escape");
        SelectInTheBrowser(*style, path);
        ASSERT_FALSE(HasFatalFailure());
        CJMessageBox* box = FrontMessageBox(GetLevelEditor());
        ASSERT_NE(box, nullptr) << "the refusal said nothing";
        EXPECT_TRUE(ReadsAsWrapped(MessageBoxText(box), "A Normal brick cannot wear \"Common/Path Polygon\": that "
                                                        "style is for Path Polygon bricks."))
            << MessageBoxText(box);
        Tap(m_Session, 0, key);
        RunPasses(m_Session, 2);
        ASSERT_NE(GetLevelEditor(), nullptr) << "the key went past the box and left the editor";
        if (FrontMessageBox(GetLevelEditor()) == box)
        {
            ADD_FAILURE() << "the refusal's box stands: it has not the keys";
            ClickAt(m_Session, CentreOf(box->GetOkButton()), kLeftButton);
            RunPasses(m_Session, 2);
        }
        ASSERT_EQ(GetOpenPropertyWindow(), style->GetWindow()) << "the brick's window closed with the box";
        EXPECT_EQ(brick->m_StyleSheet, worn);
    }
}

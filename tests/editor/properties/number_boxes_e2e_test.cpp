#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/containers/array_slot_editors.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/editor/properties/number_box_of.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/window_centre.h"

// Every kind of number box the property windows build, in the real
// program and by the person's own roads: whole and fraction, signed and
// unsigned, with a range and without, in a round's, a style's, a brick's
// and a plug-in's window. Each is stepped by its arrows and its keys and
// typed into at its least and greatest values, above and below them, with
// a large number and emptied. After each step the box shows the number
// its value holds, within its range; the window closed and opened again
// shows it too.

namespace {

// "m" opens the round's window; "a" with Ctrl selects a box's text.
constexpr int32_t kRoundWindowLetterScan = 50;
constexpr int32_t kSelectAllLetterScan = 30;

// What a person does to a number box.
enum class BoxAct
{
    // The text selected and typed over, then Tab.
    Type,
    UpArrow,
    DownArrow,
    UpKey,
    DownKey,
    // Page Up, then Page Down: they move the caret, not the number.
    PageKeys,
    // The text selected and deleted, then Tab.
    Empty,
};

struct BoxStep
{
    BoxAct act;
    const char* typed;
    // What the box then shows and the value holds.
    const char* kept;
};

// One number box: the road to its window (answering the object the box
// edits), its row, its page, and for a point the coordinate.
struct NumberBox
{
    const char* where;
    std::function<void*()> open;
    const char* property;
    const char* page;
    int32_t axis;
    std::vector<BoxStep> steps;
};

BoxStep Typed(const char* typed, const char* kept)
{
    return BoxStep{BoxAct::Type, typed, kept};
}

BoxStep Did(BoxAct act, const char* kept)
{
    return BoxStep{act, "", kept};
}

// The box of the open window's row for the property of the object; for a
// point, the X box (axis 0) or the Y box.
CJSpinBox* NumberBoxOf(void* object, const char* property, int32_t axis)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
    {
        PropertyEditor* editor = window->GetEditor(i);
        if (editor->GetObject() == object && std::string(editor->GetProperty()->GetName()) == property)
            return NumberBoxOfEditor(editor, static_cast<uint32_t>(axis));
    }
    return nullptr;
}

const Property* PropertyOf(void* object, const char* property)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
        if (window->GetEditor(i)->GetObject() == object &&
            std::string(window->GetEditor(i)->GetProperty()->GetName()) == property)
            return window->GetEditor(i)->GetProperty();
    return nullptr;
}

// A float as the boxes write it: a whole one whole, else in the fewest
// digits that read back as it.
std::string FloatAsBoxesWriteIt(float value)
{
    CString text;
    if (value == static_cast<float>(static_cast<int64_t>(value)))
    {
        text.Format("%.0f", static_cast<double>(value));
        return text.GetText();
    }
    for (int32_t digits = 6; digits <= 9; digits++)
    {
        text.Format("%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(ParseDecimalFloat(text.GetText())) == value)
            break;
    }
    return text.GetText();
}

// The number the value holds, written as the box writes it; "(none)" for a
// kind not here.
std::string StoredNumber(void* object, const Property* property, int32_t axis)
{
    CString text;
    if (auto* whole = dynamic_cast<const IntProperty*>(property))
        text.Format("%d", whole->ValueAt<int32_t>(object));
    else if (auto* count = dynamic_cast<const UnsignedIntProperty*>(property))
        text.Format("%u", count->ValueAt<uint32_t>(object));
    else if (auto* point = dynamic_cast<const PointProperty*>(property))
        text.Format("%d", axis == 0 ? point->ValueAt<CPoint>(object).x : point->ValueAt<CPoint>(object).y);
    else if (auto* fraction = dynamic_cast<const FloatProperty*>(property))
        return FloatAsBoxesWriteIt(fraction->ValueAt<float>(object));
    else if (auto* floatPoint = dynamic_cast<const FloatPointProperty*>(property))
        return FloatAsBoxesWriteIt(axis == 0 ? floatPoint->ValueAt<Vector2>(object).x
                                             : floatPoint->ValueAt<Vector2>(object).y);
    else
        return "(none)";
    return text.GetText();
}

// The rectangle of the field the brick covers: its style's outline where
// it stands, as a paste measures it.
CRect FieldCoveredBy(const CBrickBase& brick)
{
    CRect covered{};
    brick.GetStyleSheet()->m_CollisionPoly.GetBoundsAt(brick.GetStartCenter(), covered);
    return covered;
}

// The editor over round 1.
class NumberBoxes : public EditorAtRoundOneTest
{
protected:
    // The list's row that starts with the text, clicked as it stands.
    bool ClickRow(const std::string& start)
    {
        auto* list = dynamic_cast<CJListBox*>(GetScreenWindow()->GetFrontChild());
        if (list == nullptr)
            return false;
        const CPoint row = RowStartingWith(*list, start);
        if (row.x < 0)
            return false;
        ClickAt(m_Session, row, kLeftButton);
        return true;
    }

    void* OpenRoundWindow()
    {
        CLevelEditorWindow* editor = GetLevelEditor();
        ClickAt(m_Session, kFreeField, kLeftButton);
        Tap(m_Session, 0, kRoundWindowLetterScan);
        return editor->GetRound();
    }

    // The style's cell of the palette double-clicked.
    void* OpenStyleWindow(const char* name)
    {
        CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
        const int32_t index = styles.IndexOfObject(styles.GetByName(name));
        const CEditorToolPalette& palette = *GetLevelEditor()->GetToolPalette();
        for (uint32_t i = 0; i < palette.GetStyleIndexes().GetCount(); i++)
            if (palette.GetStyleIndexes()[i] == index && palette.GetStyleButtons()[i]->IsVisible())
                DoubleClickAt(m_Session, CentreOf(palette.GetStyleButtons()[i]), kLeftButton);
        return styles.GetByName(name);
    }

    // A brick of the style placed once with Insert at the place (the style's
    // cell clicked, the pointer there), then clicked and its window opened
    // with Enter.
    void* OpenPlacedBrickWindow(const char* style, CPoint place)
    {
        CLevelEditorWindow* editor = GetLevelEditor();
        CBrickLayout* round = editor->GetRound();
        if (editor->BrickAtPoint(place) == nullptr)
        {
            CBrickStyleSheetLibrary& styles = GetBrickStyleSheetLibrary();
            const int32_t index = styles.IndexOfObject(styles.GetByName(style));
            const CEditorToolPalette& palette = *editor->GetToolPalette();
            for (uint32_t i = 0; i < palette.GetStyleIndexes().GetCount(); i++)
                if (palette.GetStyleIndexes()[i] == index)
                    ClickAt(m_Session, CentreOf(palette.GetStyleButtons()[i]), kLeftButton);
            const uint32_t bricks = round->GetBrickCount();
            InjectPointerMove(place.x, place.y);
            RunPasses(m_Session, 1);
            Tap(m_Session, 0, kInsertScan);
            if (round->GetBrickCount() != bricks + 1)
                return nullptr;
        }
        CBrickBase* brick = editor->BrickAtPoint(place);
        ClickAt(m_Session, place, kLeftButton);
        Tap(m_Session, 0, kEnterScan);
        return brick;
    }

    // A brick of the round right of the middle, clicked and its window
    // opened with Enter.
    CBrickBase* OpenBrickWindow()
    {
        CPoint over{};
        CBrickBase* brick = PickableBrick(over);
        if (brick == nullptr)
            return nullptr;
        ClickAt(m_Session, over, kLeftButton);
        Tap(m_Session, 0, kEnterScan);
        return brick;
    }

    // The brick's orbit, its slot made and the plug-in chosen in it the
    // first time, opened from the slot's button.
    void* OpenOrbitWindow()
    {
        CBrickBase* brick = OpenBrickWindow();
        if (brick == nullptr || GetOpenPropertyWindow() == nullptr)
            return nullptr;
        if (ObjectPointerEditor* slot = SlotWithObject(); slot == nullptr)
        {
            ArrayAppendEditor* append = AppendRow();
            if (append == nullptr)
                return nullptr;
            ClickAt(m_Session, CentreOf(append->GetButton()), kLeftButton);
            ObjectPointerEditor* empty = EmptySlot();
            if (empty == nullptr)
                return nullptr;
            ClickAt(m_Session, CentreOf(empty->GetClassChooser()->GetArrowButton()), kLeftButton);
            if (!ClickRow("Move") || !ClickRow("Brick Plug In Orbit"))
                return nullptr;
        }
        ObjectPointerEditor* slot = SlotWithObject();
        if (slot == nullptr)
            return nullptr;
        CObject* orbit = slot->GetPointed();
        ClickAt(m_Session, CentreOf(slot->GetObjectButton()), kLeftButton);
        return orbit;
    }

    template <typename Editor>
    static Editor* FirstEditor(bool (*fits)(Editor*))
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
            if (auto* editor = dynamic_cast<Editor*>(window->GetEditor(i)); editor != nullptr && fits(editor))
                return editor;
        return nullptr;
    }

    static ArrayAppendEditor* AppendRow()
    {
        return FirstEditor<ArrayAppendEditor>([](ArrayAppendEditor* editor) {
            return std::string(editor->GetButton()->GetText().GetText()).find("simultaneous") != std::string::npos;
        });
    }

    static ObjectPointerEditor* EmptySlot()
    {
        return FirstEditor<ObjectPointerEditor>(
            [](ObjectPointerEditor* editor) { return editor->GetClassChooser() != nullptr; });
    }

    static ObjectPointerEditor* SlotWithObject()
    {
        return FirstEditor<ObjectPointerEditor>(
            [](ObjectPointerEditor* editor) { return editor->GetObjectButton() != nullptr; });
    }

    // The box clicked, its text selected and typed over (or deleted), and
    // Tab pressed: the number is complete. A key a pass, as a person types:
    // the keyboard keeps nine typed keys between two passes.
    void TypeInto(CJSpinBox* box, const char* text)
    {
        TypeOver(box, text);
        Tap(m_Session, 0, kTabScan);
    }

    // The same, the number left as typed: not yet complete.
    void TypeOver(CJSpinBox* box, const char* text)
    {
        ClickAt(m_Session, CentreOf(box->GetEditBox()), kLeftButton);
        Tap(m_Session, kCtrlScan, kSelectAllLetterScan);
        if (*text == '\0')
            Tap(m_Session, 0, kBackspaceScan);
        for (const char* c = text; *c != '\0'; c++)
        {
            InjectText(std::string(1, *c).c_str());
            RunPasses(m_Session, 1);
        }
    }

    void Act(CJSpinBox* box, const BoxStep& step)
    {
        switch (step.act)
        {
        case BoxAct::Type:
            TypeInto(box, step.typed);
            return;
        case BoxAct::Empty:
            TypeInto(box, "");
            return;
        case BoxAct::UpArrow:
            ClickAt(m_Session, CentreOf(box->GetUpButton()), kLeftButton);
            return;
        case BoxAct::DownArrow:
            ClickAt(m_Session, CentreOf(box->GetDownButton()), kLeftButton);
            return;
        case BoxAct::UpKey:
        case BoxAct::DownKey:
            ClickAt(m_Session, CentreOf(box->GetEditBox()), kLeftButton);
            Tap(m_Session, 0, step.act == BoxAct::UpKey ? kUpScan : kDownScan);
            return;
        case BoxAct::PageKeys:
            ClickAt(m_Session, CentreOf(box->GetEditBox()), kLeftButton);
            Tap(m_Session, 0, kPageUpScan);
            Tap(m_Session, 0, kPageDownScan);
            return;
        }
    }

    // The point a click finds the brick at: its sprite's middle.
    static CPoint SpritePoint(const CBrickBase& brick)
    {
        return CPoint{static_cast<int32_t>(brick.GetSprite()->m_Position.x),
                      static_cast<int32_t>(brick.GetSprite()->m_Position.y)};
    }

    // The brick clicked where it stands, its window opened with Enter and
    // its Debug page shown.
    void OpenDebugPage(CBrickBase* brick)
    {
        ClickAt(m_Session, SpritePoint(*brick), kLeftButton);
        Tap(m_Session, 0, kEnterScan);
        ASSERT_NE(GetOpenPropertyWindow(), nullptr);
        ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
        ClickPageTab(m_Session, "Debug");
    }

    // The box's window opened by its road, on its page.
    CJSpinBox* OpenBox(const NumberBox& box, void*& object)
    {
        object = box.open();
        RunPasses(m_Session, 2);
        if (object == nullptr || GetOpenPropertyWindow() == nullptr)
            return nullptr;
        if (box.page != nullptr)
            ClickPageTab(m_Session, box.page);
        return NumberBoxOf(object, box.property, box.axis);
    }

    void CloseWindow()
    {
        Tap(m_Session, 0, kEscapeScan);
        EXPECT_EQ(GetOpenPropertyWindow(), nullptr);
    }

    // Where the field shows no brick, away from where the windows open.
    static constexpr CPoint kFreeField{150, 450};
};

} // namespace

TEST_F(NumberBoxes, EveryKindShowsWhatItsValueHoldsWithinItsRange)
{
    const NumberBox boxes[] = {
        {"the round's unsigned count without a range",
         [this] { return OpenRoundWindow(); },
         "Additional Chance Of Getting Conditional Extra Life",
         "Power-Ups",
         0,
         {Did(BoxAct::UpArrow, "1"), Did(BoxAct::DownArrow, "0"), Did(BoxAct::DownArrow, "0"), Did(BoxAct::UpKey, "1"),
          Did(BoxAct::DownKey, "0"), Did(BoxAct::DownKey, "0"), Typed("4294967295", "4294967295"),
          Did(BoxAct::UpArrow, "4294967295"), Typed("4294967296", "4294967295"), Typed("-1", "4294967295"),
          Did(BoxAct::Empty, "4294967295"), Typed("0", "0"), Did(BoxAct::PageKeys, "0")}},
        {"the round's unsigned count from 105 to 615",
         [this] { return OpenRoundWindow(); },
         "Capture Width",
         "Thumbnail",
         0,
         {Typed("300", "300"), Typed("999999", "300"), Typed("3", "300"), Did(BoxAct::Empty, "300"),
          Did(BoxAct::UpArrow, "301"), Typed("615", "615"), Did(BoxAct::UpArrow, "615"), Did(BoxAct::UpKey, "615"),
          Typed("105", "105"), Did(BoxAct::DownArrow, "105"), Did(BoxAct::DownKey, "105")}},
        {"the round's unsigned count from 1 to 100",
         [this] { return OpenRoundWindow(); },
         "Thumbnail Quality",
         "Thumbnail",
         0,
         {Did(BoxAct::Empty, "80"), Typed("0", "80"), Typed("100", "100"), Did(BoxAct::UpArrow, "100"), Typed("1", "1"),
          Did(BoxAct::DownKey, "1"), Typed("101", "1")}},
        {"the round's integer point",
         [this] { return OpenRoundWindow(); },
         "Capture Center",
         "Thumbnail",
         0,
         {Typed("99999999999", "318"), Typed("-5", "-5"), Did(BoxAct::Empty, "-5"), Did(BoxAct::UpArrow, "-4"),
          Typed("2147483647", "2147483647"), Did(BoxAct::UpKey, "2147483647")}},
        {"a style's signed whole number",
         [this] { return OpenStyleWindow("Common/Blue"); },
         "Score",
         nullptr,
         0,
         {Typed("999999", "999999"), Did(BoxAct::UpArrow, "1000000"), Typed("999999999", "999999999"),
          Did(BoxAct::UpKey, "1000000000"), Typed("2147483647", "2147483647"), Did(BoxAct::UpArrow, "2147483647"),
          Typed("99999999999", "2147483647"), Typed("-2147483648", "-2147483648"),
          Did(BoxAct::DownArrow, "-2147483648"), Did(BoxAct::Empty, "-2147483648"), Typed("13", "13")}},
        {"a style's count without a range",
         [this] { return OpenStyleWindow("Common/Ball Factory"); },
         "Number of Balls to Generate",
         nullptr,
         0,
         {Did(BoxAct::UpArrow, "6"), Typed("0", "0"), Did(BoxAct::DownArrow, "0"), Typed("99999999999", "0")}},
        {"a style's count with its unit",
         [this] { return OpenStyleWindow("Common/Coin"); },
         "Coins Per Level",
         "Got All On Level",
         0,
         {Did(BoxAct::UpArrow, "6"), Did(BoxAct::DownKey, "5"), Did(BoxAct::Empty, "5"), Typed("99999999999", "5"),
          Typed("4294967294", "4294967294"), Did(BoxAct::UpArrow, "4294967294"), Typed("4294967295", "4294967294")}},
        {"a brick's count without a range",
         [this] { return OpenPlacedBrickWindow("Common/Three Hits", CPoint{480, 440}); },
         "Hit Count",
         "Debug",
         0,
         {Did(BoxAct::UpArrow, "1"), Did(BoxAct::DownArrow, "0"), Did(BoxAct::DownArrow, "0"), Typed("-1", "0"),
          Typed("2", "2")}},
        {"a brick's count with its unit",
         [this] { return OpenPlacedBrickWindow("Common/Factory", CPoint{560, 440}); },
         "Number of bricks to generate",
         nullptr,
         0,
         {Did(BoxAct::UpArrow, "21"), Typed("0", "0"), Did(BoxAct::DownKey, "0"), Did(BoxAct::Empty, "0"),
          Typed("20", "20")}},
        {"a plug-in's fraction without a range",
         [this] { return OpenOrbitWindow(); },
         "Seconds Per Rotation",
         nullptr,
         0,
         {Typed("2.5", "2.5"), Did(BoxAct::UpArrow, "2.6"), Did(BoxAct::Empty, "2.6"), Typed("999999.9", "999999.9"),
          Did(BoxAct::UpArrow, "1000000")}},
        {"a plug-in's fraction from 0 to 999999",
         [this] { return OpenOrbitWindow(); },
         "Stop",
         nullptr,
         0,
         {Typed("12.5", "12.5"), Typed("999999", "999999"), Did(BoxAct::UpArrow, "999999"), Typed("-1", "999999"),
          Typed("0", "0"), Did(BoxAct::DownArrow, "0")}},
    };
    for (const NumberBox& box : boxes)
    {
        SCOPED_TRACE(box.where);
        void* object = nullptr;
        CJSpinBox* spin = OpenBox(box, object);
        ASSERT_NE(spin, nullptr);
        const Property* property = PropertyOf(object, box.property);
        ASSERT_NE(property, nullptr);
        const char* kept = nullptr;
        for (const BoxStep& step : box.steps)
        {
            SCOPED_TRACE(std::string("a step to keep ") + step.kept + (*step.typed != '\0' ? ", typed " : "") +
                         step.typed);
            Act(spin, step);
            EXPECT_STREQ(spin->GetText().GetText(), step.kept);
            EXPECT_EQ(StoredNumber(object, property, box.axis), step.kept);
            kept = step.kept;
        }
        CloseWindow();
        spin = OpenBox(box, object);
        ASSERT_NE(spin, nullptr);
        EXPECT_STREQ(spin->GetText().GetText(), kept) << "opened again";
        CloseWindow();
    }
}

// A brick's position typed past the field's sides, or stepped against
// them, keeps the brick whole inside the field, as a paste does: it stays
// in view and under the pointer, and its boxes show where it stands.
TEST_F(NumberBoxes, ABricksPositionKeepsItWholeInsideTheField)
{
    const CRect& field = GetPlayfield()->m_ClipRect;
    CPoint over{};
    CBrickBase* brick = PickableBrick(over);
    ASSERT_NE(brick, nullptr);
    const auto open = [&] { OpenDebugPage(brick); };
    const auto side = [&](const CRect& covered) {
        std::string sides;
        sides += covered.left == field.left ? "left " : "";
        sides += covered.right == field.right ? "right " : "";
        sides += covered.top == field.top ? "top " : "";
        sides += covered.bottom == field.bottom ? "bottom " : "";
        return sides;
    };
    const struct
    {
        int32_t axis;
        BoxStep step;
        const char* against;
    } steps[] = {
        {0, Typed("99999999999", ""), "right "},        {0, Did(BoxAct::UpArrow, ""), "right "},
        {1, Typed("99999999999", ""), "right bottom "}, {1, Did(BoxAct::UpKey, ""), "right bottom "},
        {0, Typed("-99999", ""), "left bottom "},       {1, Typed("-5", ""), "left top "},
        {1, Did(BoxAct::DownArrow, ""), "left top "},   {0, Did(BoxAct::Empty, ""), "left top "},
    };
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto& test : steps)
    {
        CJSpinBox* box = NumberBoxOf(brick, "Brick Position", test.axis);
        ASSERT_NE(box, nullptr);
        const Property* position = PropertyOf(brick, "Brick Position");
        SCOPED_TRACE(std::string(test.axis == 0 ? "X " : "Y ") + test.step.typed + " against " + test.against);
        Act(box, test.step);
        const CRect covered = FieldCoveredBy(*brick);
        EXPECT_EQ(side(covered), test.against);
        EXPECT_TRUE(covered.left >= field.left && covered.right <= field.right && covered.top >= field.top &&
                    covered.bottom <= field.bottom);
        EXPECT_EQ(box->GetText().GetText(), StoredNumber(brick, position, test.axis));
    }
    const std::string x = StoredNumber(brick, PropertyOf(brick, "Brick Position"), 0);
    const std::string y = StoredNumber(brick, PropertyOf(brick, "Brick Position"), 1);
    CloseWindow();
    // In view and within reach of a click.
    ASSERT_EQ(GetLevelEditor()->BrickAtPoint(SpritePoint(*brick)), brick);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NE(NumberBoxOf(brick, "Brick Position", 0), nullptr);
    EXPECT_EQ(NumberBoxOf(brick, "Brick Position", 0)->GetText().GetText(), x);
    EXPECT_EQ(NumberBoxOf(brick, "Brick Position", 1)->GetText().GetText(), y);
    CloseWindow();
}

// A number typed into a brick's X box (its text selected, "9999" typed)
// is complete wherever the person clicks next, not only where the click
// takes the keys: the box then shows the number the brick keeps (moved in
// to lie whole in the field), not the digits typed.
TEST_F(NumberBoxes, ANumberIsCompleteWhereverThePersonClicksNext)
{
    CPoint over{};
    CBrickBase* brick = PickableBrick(over);
    ASSERT_NE(brick, nullptr);
    const auto sprite = [brick] { return SpritePoint(*brick); };
    const auto open = [&] {
        ASSERT_NO_FATAL_FAILURE(OpenDebugPage(brick));
        // Off the brick, which stays in view where the boxes move it.
        MoveWindowBelow(m_Session, GetOpenPropertyWindow(), sprite().y + 40);
    };
    const auto page = [&] {
        for (uint32_t i = 0; i < GetOpenPropertyWindow()->GetEditorCount(); i++)
            if (GetOpenPropertyWindow()->GetEditor(i)->GetObject() == brick &&
                std::string(GetOpenPropertyWindow()->GetEditor(i)->GetProperty()->GetName()) == "Brick Position")
                return GetOpenPropertyWindow()->GetPageClient(GetOpenPropertyWindow()->GetEditor(i));
        return static_cast<CJWindow*>(nullptr);
    };
    const auto tabRow = [] {
        const CJTabControl& tabs = *GetOpenPropertyWindow()->GetTabControl();
        const CRect& last = tabs.GetTabRect(tabs.GetPageCount() - 1);
        const CRect& at = tabs.GetScreenRect();
        return CPoint{at.left + last.right + 6, at.top + (last.top + last.bottom) / 2};
    };
    const auto title = [] {
        const CRect& rect = GetOpenPropertyWindow()->GetScreenRect();
        return CPoint{(rect.left + rect.right) / 2, rect.top + GetOpenPropertyWindow()->GetTitleHeight() / 2};
    };
    // Where the palette, partly behind the window, shows its own empty part.
    const auto paletteEmptyPart = [] {
        CJWindow* palette = GetLevelEditor()->GetToolPalette();
        const CRect& rect = palette->GetScreenRect();
        for (int32_t y = rect.top + 3; y < rect.bottom; y += 2)
            for (int32_t x = rect.left + 3; x < rect.right - 3; x += 2)
                if (GetScreenWindow()->FindPressTarget(CPoint{x, y}) == palette)
                    return CPoint{x, y};
        return CPoint{-1, -1};
    };
    const struct
    {
        const char* where;
        std::function<CPoint()> point;
        // The window a press there reaches.
        std::function<CJWindow*()> pressed;
        // Past the right edge, or for the brick to be clicked away from
        // the palette, past the left one.
        const char* typed;
    } places[] = {
        {"the page's empty part below the boxes", [&] { return EmptyPartOf(page()); }, page, "9999"},
        {"the window's tab row", tabRow, [] { return GetOpenPropertyWindow()->GetTabControl(); }, "9999"},
        {"the window's title", title, [] { return GetOpenPropertyWindow(); }, "9999"},
        {"the palette's empty part", paletteEmptyPart, [] { return GetLevelEditor()->GetToolPalette(); }, "9999"},
        {"the field, on the brick", sprite, [] { return GetLevelEditor(); }, "-9999"},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.where);
        if (GetOpenPropertyWindow() == nullptr || GetOpenPropertyWindow()->GetObject() != brick)
        {
            ASSERT_NO_FATAL_FAILURE(open());
        }
        CJSpinBox* box = NumberBoxOf(brick, "Brick Position", 0);
        ASSERT_NE(box, nullptr);
        TypeOver(box, place.typed);
        ASSERT_TRUE(box->IsBeingTyped());
        const CPoint at = place.point();
        ASSERT_EQ(GetScreenWindow()->FindPressTarget(at), place.pressed()) << "the click lands elsewhere";
        ClickAt(m_Session, at, kLeftButton);
        const std::string kept = FloatAsBoxesWriteIt(brick->m_StartPosition.x);
        EXPECT_NE(kept, place.typed) << "the brick stands outside the field";
        box = NumberBoxOf(brick, "Brick Position", 0);
        ASSERT_NE(box, nullptr) << "the brick's window went with the click";
        EXPECT_FALSE(box->IsBeingTyped()) << "the number is still being typed after a click on " << place.where;
        EXPECT_EQ(box->GetText().GetText(), kept) << "the box shows the digits typed, not the X the brick keeps";
    }
    CloseWindow();
}

// "Capture Center:" typed at the ends of its coordinates, the boxes taking
// each: the capture rectangle keeps its shape and stays on the screen's
// field, where the centre plus half its width overflowed and the outline
// ran across the whole screen.
TEST_F(NumberBoxes, TheCaptureRectangleStaysInTheFieldWhereverItsCentreIs)
{
    auto* round = static_cast<CBrickLayout*>(OpenRoundWindow());
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ClickPageTab(m_Session, "Thumbnail");
    const CRect& field = GetPlayfield()->m_ClipRect;
    const struct
    {
        const char* x;
        const char* y;
    } centres[] = {{"2147483400", "-2147483648"}, {"2147483647", "2147483647"}, {"-2147483648", "2147483647"}};
    for (const auto& centre : centres)
    {
        SCOPED_TRACE(std::string(centre.x) + ", " + centre.y);
        for (int32_t axis = 0; axis < 2; axis++)
        {
            CJSpinBox* box = NumberBoxOf(round, "Capture Center", axis);
            ASSERT_NE(box, nullptr);
            TypeInto(box, axis == 0 ? centre.x : centre.y);
            ASSERT_STREQ(NumberBoxOf(round, "Capture Center", axis)->GetText().GetText(),
                         axis == 0 ? centre.x : centre.y);
        }
        const CRect capture = round->GetCaptureRect();
        const auto within = [](int32_t edge, int32_t low, int32_t high) { return edge >= low && edge <= high; };
        EXPECT_TRUE(within(capture.left, field.left, field.right) && within(capture.right, field.left, field.right) &&
                    within(capture.top, field.top, field.bottom) && within(capture.bottom, field.top, field.bottom))
            << "the capture rectangle " << capture.left << ", " << capture.top << " to " << capture.right << ", "
            << capture.bottom << " leaves the field";
        EXPECT_EQ(int64_t{capture.right} - capture.left, int64_t{round->m_CaptureWidth})
            << "the rectangle lost its width";
    }
    CloseWindow();
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/editors/string_property_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield_hooks.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// What a person changes in a property window over the level editor shows
// at once where it shows: a brick's look on the field, a round's name in
// the palette and on the score board, an inserted property as its row.

namespace {

constexpr int32_t kDownArrowScan = 0x150;
constexpr int32_t kLevelPropertiesLetterScan = 50;

// The screen's picture around a point, as drawn (the test keeps the
// windows off it).
std::vector<uint32_t> FieldPixelsAround(CPoint point)
{
    std::vector<uint32_t> pixels;
    const CDirtyRectFrame* field = GetPlayfieldHooks().GetDrawFrame();
    EXPECT_NE(field, nullptr);
    for (int32_t y = point.y - 30; field != nullptr && y < point.y + 30; y++)
        for (int32_t x = point.x - 50; x < point.x + 50; x++)
        {
            CColor colour;
            EXPECT_TRUE(field->GetPixel(x, y, colour));
            pixels.push_back(static_cast<uint32_t>(colour.m_Red) << 16 | static_cast<uint32_t>(colour.m_Green) << 8 |
                             colour.m_Blue);
        }
    return pixels;
}

size_t PixelsApart(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t apart = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        apart += a[i] != b[i] ? 1 : 0;
    return apart;
}

// The window dragged by its caption until its top lies at y, as a person
// moves it off what they want to see.
void MoveWindowBelow(CGameSessionDriver& session, CJWindow* window, int32_t y)
{
    const CRect& rect = window->GetScreenRect();
    const CPoint caption{(rect.left + rect.right) / 2, rect.top + window->GetTitleHeight() / 2};
    InjectPointerMove(caption.x, caption.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    const int32_t top = rect.top;
    for (int32_t step = 1; step <= 8 && window->GetScreenRect().top < y; step++)
    {
        InjectPointerMove(caption.x, caption.y + (y - top) * step / 4);
        RunPasses(session, 1);
    }
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);
    ASSERT_GE(window->GetScreenRect().top, y);
}

// The tab of the open window's page of that name, clicked.
void ClickPageTab(CGameSessionDriver& session, const char* name)
{
    CJTabControl* tabs = GetOpenPropertyWindow()->GetTabControl();
    for (int32_t i = 0; i < tabs->GetPageCount(); i++)
    {
        if (tabs->GetPage(i)->GetText().Compare(name) != 0)
            continue;
        const CRect& tab = tabs->GetTabRect(i);
        const CRect& at = tabs->GetScreenRect();
        ClickAt(session, CPoint{at.left + (tab.left + tab.right) / 2, at.top + (tab.top + tab.bottom) / 2},
                kLeftButton);
        ASSERT_EQ(tabs->GetCurrentPage(), i);
        return;
    }
    FAIL() << "no page " << name;
}

PropertyEditor* OpenEditorOf(CObject* object, const char* property)
{
    return FindOpenPropertyEditor(object, object->GetClassInfo()->FindProperty(property), 0);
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
};

} // namespace

// A brick's window opened with Enter, its Debug page, another style chosen
// in "Style Sheet" with the keys: the field shows the brick in the new
// style at once, as it shows once the round is laid out again.
TEST_F(ChangesShowAtOnce, ABricksNewStyleSheetShowsOnTheField)
{
    CPoint over{};
    CBrickBase* brick = PickableBrick(over);
    ASSERT_NE(brick, nullptr);
    ClickAt(m_Session, over, kLeftButton);
    ASSERT_EQ(GetLevelEditor()->GetSingleSelected(), brick);
    const std::vector<uint32_t> before = FieldPixelsAround(over);
    Tap(m_Session, 0, kEnterScan);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), brick);
    MoveWindowBelow(m_Session, GetOpenPropertyWindow(), over.y + 40);
    ClickPageTab(m_Session, "Debug");
    PropertyEditor* style = OpenEditorOf(brick, "Style Sheet");
    ASSERT_NE(style, nullptr);
    ClickAt(m_Session, CentreOf(style->GetLabelWindow()), kLeftButton);
    const int32_t old = brick->m_StyleSheet;

    // Down opens the list and moves to the next row, a folder's or a style's.
    for (int32_t i = 0; i < 8 && brick->m_StyleSheet == old; i++)
        Tap(m_Session, 0, kDownArrowScan);
    ASSERT_NE(brick->m_StyleSheet, old);

    Tap(m_Session, 0, kEnterScan);
    RunPasses(m_Session, 2);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    const std::vector<uint32_t> shown = FieldPixelsAround(over);

    GetLevelEditor()->RelayRound(true);
    RunPasses(m_Session, 2);
    const std::vector<uint32_t> relaid = FieldPixelsAround(over);
    ASSERT_GT(PixelsApart(relaid, before), 0u) << "the new style looks as the old one: no change to see";
    EXPECT_EQ(PixelsApart(shown, relaid), 0u) << "the field still shows the brick's old look";

}

// "m" opens the round's window; a new "Display Name" typed there shows at
// once under the palette's round buttons and in the score board's banner.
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
}

// Every property the brick window's Edit > Insert Property offers shows as
// a row of the window once chosen: a property the window never shows (a
// count the game keeps for itself) is not offered.
TEST_F(ChangesShowAtOnce, EveryInsertedPropertyShowsItsRow)
{
    CPoint over{};
    CBrickBase* brick = PickableBrick(over);
    ASSERT_NE(brick, nullptr);
    ClickAt(m_Session, over, kLeftButton);
    Tap(m_Session, 0, kEnterScan);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);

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

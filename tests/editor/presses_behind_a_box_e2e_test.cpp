#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/message_box.h"
#include "tests/support/sessions/brick_on_the_field_test.h"
#include "tests/support/sessions/editor_field_state.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

// While a box stands over the level editor, a press outside it reaches
// nothing: not the window under it, not the field, whatever the button.
// Through the real input path, with the editor open over round 1 of the
// standard set.

namespace {

using PressesBehindABox = BrickOnTheFieldTest;

} // namespace

// A brick's window, its "Debug" page, a click on "Style Sheet:" and Delete:
// the box says the brick cannot be without a style. While it stands, a
// left or right click on the window's page, a click, a double click and a
// turn of the wheel on the field change nothing: no brick placed, the
// selection and the window as they were. The box is still there to read,
// and Enter closes it.
TEST_F(PressesBehindABox, APressOutsideABoxReachesNothing)
{
    ClickTheBrick();
    Tap(m_Session, 0, kEnterScan);
    CPropertyWindow* window = ClearOfTheBrick(GetOpenPropertyWindow());
    ASSERT_NE(window, nullptr);
    ClickPageTab(m_Session, "Debug");
    CJWindow* label = FindShownWindow(window, "Style Sheet");
    ASSERT_NE(label, nullptr);
    ClickAt(m_Session, CentreOf(label), kLeftButton);
    Tap(m_Session, 0, kDeleteScan);
    ASSERT_NE(FrontMessageBox(GetLevelEditor()), nullptr) << "no box said why";

    CJWindow* page = window->GetTabControl()->GetPage(window->GetTabControl()->GetCurrentPage());
    const CRect& pageRect = page->GetScreenRect();
    const CPoint onThePage{pageRect.left + 8, pageRect.bottom - 4};
    const CPoint onTheField{150, 450};
    ASSERT_EQ(GetLevelEditor()->BrickAtPoint(onTheField), nullptr);
    struct Press
    {
        const char* what;
        std::function<void()> press;
    };
    const Press presses[] =
        {
            {"a right click on the window's page", [&] { ClickAt(m_Session, onThePage, kRightButton); }},
            {"a left click on the window's page", [&] { ClickAt(m_Session, onThePage, kLeftButton); }},
            {"a right click on the field", [&] { ClickAt(m_Session, onTheField, kRightButton); }},
            {"a left click on the field", [&] { ClickAt(m_Session, onTheField, kLeftButton); }},
            {"a double click on the brick", [&] { DoubleClickAt(m_Session, PointOverTheBrick(), kLeftButton); }},
            {"the wheel over the brick",
             [&] {
        const CPoint over = PointOverTheBrick();
        InjectPointerMove(over.x, over.y);
        InjectWheel(1.0f);
        RunPasses(m_Session, 2);
             }},
    };
    for (const Press& press : presses)
    {
        SCOPED_TRACE(press.what);
        const FieldState before = ReadField(window->GetObject());
        RunPasses(m_Session, 60);
        press.press();
        RunPasses(m_Session, 2);
        EXPECT_EQ(ChangeOnTheField(before, ReadField(window->GetObject()), {}), "");
        ASSERT_EQ(GetOpenPropertyWindow(), window) << "the window closed";
        ASSERT_NE(FrontMessageBox(GetLevelEditor()), nullptr) << "the box went";
        EXPECT_TRUE(HoldsTheKeys(FrontMessageBox(GetLevelEditor()))) << "the box lost the keys";
    }
    EXPECT_EQ(CloseRefusalWithEnter(m_Session).empty(), false);
    EXPECT_TRUE(HoldsTheKeys(window)) << "the box gave the keys elsewhere";
}

/*
 * Works the property window through pointer and key input, running passes so that the program
 * handles the input before the outcome is read. Rows are found by scanning the window's editors
 * with dynamic_cast, which passes over editors of other kinds. The two lookups return null when
 * nothing fits, and TakeBackgroundInTheRoundsWindow turns that into a failed assertion.
 */
#include "tests/support/sessions/property_window_steps.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/settings/paths.h"
#include "engine/object/properties/property.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/popup_list.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

void MoveWindowBelow(CGameSessionDriver& session, CJWindow* window, int32_t y)
{
    const CRect& rect = window->GetScreenRect();
    const CPoint caption{(rect.left + rect.right) / 2, rect.top + window->GetTitleHeight() / 2};
    InjectPointerMove(caption.x, caption.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    // Copied because rect is a reference and may change as the window moves, while the drag is
    // measured from the starting top.
    const int32_t top = rect.top;
    // Four steps cover the distance and four more may overshoot it. From top 100 to y 300 the
    // pointer offsets are 50, 100, 150 and 200, then up to 400, and the loop stops once the top
    // has reached y.
    for (int32_t step = 1; step <= 8 && window->GetScreenRect().top < y; step++)
    {
        InjectPointerMove(caption.x, caption.y + (y - top) * step / 4);
        RunPasses(session, 1);
    }
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);
    ASSERT_GE(window->GetScreenRect().top, y);
}

void ClickPageTab(CGameSessionDriver& session, const char* name)
{
    CJTabControl* tabs = GetOpenPropertyWindow()->GetTabControl();
    for (int32_t i = 0; i < tabs->GetPageCount(); i++)
    {
        if (tabs->GetPage(i)->GetText().Compare(name) != 0)
            continue;
        ClickAt(session, TabCentreOf(*tabs, i), kLeftButton);
        ASSERT_EQ(tabs->GetCurrentPage(), i);
        return;
    }
    FAIL() << "no page " << name;
}

std::string CloseRefusalWithEnter(CGameSessionDriver& session)
{
    CJMessageBox* box = FrontMessageBox(GetLevelEditor());
    if (box == nullptr)
        return std::string();
    // EXPECT is used because gtest's fatal assertions return without a value and so need a void
    // function.
    EXPECT_STREQ(box->GetText().GetText(), "Properties");
    // The message is read before Enter, since the box may be gone once it closes.
    const std::string said = MessageBoxText(box);
    Tap(session, 0, kEnterScan);
    RunPasses(session, 1);
    EXPECT_EQ(FrontMessageBox(GetLevelEditor()), nullptr) << "Enter left the box open";
    return said;
}

CJButton* ShownObjectButton(CGameSessionDriver& session, CPropertyWindow& window, const CObject* object)
{
    for (uint32_t i = 0; i < window.GetEditorCount(); i++)
    {
        auto* editor = dynamic_cast<ObjectPointerEditor*>(window.GetEditor(i));
        // The object is matched by address, and a row that has no button is passed over.
        if (editor == nullptr || editor->GetPointed() != object || editor->GetObjectButton() == nullptr)
            continue;
        // The row is scrolled and a pass run before returning, so that the caller can click the
        // button's centre where it now stands.
        window.ShowEditor(editor);
        RunPasses(session, 1);
        return editor->GetObjectButton();
    }
    return nullptr;
}

CJDropDown* RoundWindowsBackgroundList()
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    // The null test sits in the loop condition, so with no window open the loop is skipped and
    // null is returned.
    for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
        if (std::string(window->GetEditor(i)->GetProperty()->GetName()) == "Background Type")
            if (auto* editor = dynamic_cast<CObjectReferenceEditor*>(window->GetEditor(i)))
                return editor->GetDropDown();
    return nullptr;
}

void TakeBackgroundInTheRoundsWindow(CGameSessionDriver& session, const char* background)
{
    CJDropDown* list = RoundWindowsBackgroundList();
    ASSERT_NE(list, nullptr) << "the round's window shows no background list";
    ClickAt(session, CentreOf(list->GetArrowButton()), kLeftButton);
    ASSERT_NE(list->GetPopup(), nullptr) << "the list did not open";
    // The row is looked up by the last part of the path, so "Backgrounds/Arena" is sought as
    // "Arena".
    const CPoint row = RowReadingPoint(*list->GetPopup(), GetFileNamePart(background));
    ASSERT_GE(row.x, 0) << "the list has no row " << background;
    ClickAt(session, row, kLeftButton);
}

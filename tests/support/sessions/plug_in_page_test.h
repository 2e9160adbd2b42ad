#pragma once

#include <gtest/gtest.h>

#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/property_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "tests/support/sessions/brick_on_the_field_test.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// The brick of the field with its window open and a plug-in chosen for it
// as a person chooses one: the brick's "<new simultaneous plugin slot>"
// clicked, its list of plug-ins dropped down, a folder's row and the
// plug-in's row clicked, and the plug-in's page opened by its button on
// the brick's window. Each window is moved clear of the brick.
class PlugInPageTest : public BrickOnTheFieldTest
{
protected:
    // The brick's window opened with Enter on the field.
    CPropertyWindow* OpenTheBricksWindowWithEnter()
    {
        ClickTheBrick();
        Tap(m_Session, 0, kEnterScan);
        return ClearOfTheBrick(GetOpenPropertyWindow());
    }

    // The brick's window opened with a double click on the brick.
    CPropertyWindow* OpenTheBricksWindowWithADoubleClick()
    {
        ClickTheBrick();
        RunPasses(m_Session, 60);
        DoubleClickAt(m_Session, PointOverTheBrick(), kLeftButton);
        return ClearOfTheBrick(GetOpenPropertyWindow());
    }

    static CPropertyWindow* FrontDialog() { return ClearOfTheBrick(GetOpenPropertyWindow()); }

    // The row of the list open in front that reads so, clicked.
    void ClickListRow(const char* text)
    {
        auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
        ASSERT_NE(list, nullptr) << "no list is open";
        const CPoint at = RowReadingPoint(*list, text);
        ASSERT_GE(at.x, 0) << "the list shows no \"" << text << "\"";
        RunPasses(m_Session, 60);
        ClickAt(m_Session, at, kLeftButton);
    }

    // The new slot of the brick's window clicked and its list of plug-ins
    // dropped down.
    void OpenTheNewSlotsList(CPropertyWindow* window)
    {
        ASSERT_NE(window, nullptr) << "the brick's window did not open";
        CJWindow* slot = FindShownWindow(window, "<new simultaneous plugin slot>");
        ASSERT_NE(slot, nullptr) << "no new plug-in slot";
        ClickAt(m_Session, CentreOf(slot), kLeftButton);
        window = FrontDialog();
        ASSERT_NE(window, nullptr);
        CJDropDown* chooser = nullptr;
        for (uint32_t i = 0; i < window->GetEditorCount() && chooser == nullptr; i++)
            if (auto* editor = dynamic_cast<ObjectPointerEditor*>(window->GetEditor(i)); editor != nullptr)
                if (editor->GetPointed() == nullptr && editor->GetClassChooser() != nullptr &&
                    editor->GetClassChooser()->IsVisibleInTree())
                    chooser = editor->GetClassChooser();
        ASSERT_NE(chooser, nullptr) << "the slot shows no list of plug-ins";
        ClickAt(m_Session, CentreOf(chooser->GetArrowButton()), kLeftButton);
    }

    // The plug-in of the folder chosen in the new slot of the brick's window.
    void ChooseANewPlugIn(CPropertyWindow* window, const char* folder, const char* plugIn)
    {
        OpenTheNewSlotsList(window);
        ClickListRow(folder);
        ClickListRow(plugIn);
        ASSERT_EQ(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr) << "no plug-in chosen";
    }

    // The page of the brick's last plug-in, opened by its button on the
    // brick's window in front.
    void OpenTheLastPlugInsPage()
    {
        CPropertyWindow* window = FrontDialog();
        ASSERT_NE(window, nullptr);
        ASSERT_GT(m_pBrick->GetPlugIns().GetChildCount(), 0u) << "the brick has no plug-in";
        CObject* plugIn = m_pBrick->GetPlugIns().GetChild(m_pBrick->GetPlugIns().GetChildCount() - 1);
        CJButton* button = ShownObjectButton(m_Session, *window, plugIn);
        ASSERT_NE(button, nullptr) << "no row opens the plug-in";
        ClickAt(m_Session, CentreOf(button), kLeftButton);
        ASSERT_NE(FrontDialog(), nullptr);
        ASSERT_EQ(FrontDialog()->GetObject(), plugIn) << "the page did not open";
    }
};

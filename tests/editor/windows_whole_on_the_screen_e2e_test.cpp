#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/tab_control.h"
#include "tests/support/sessions/plug_in_page_test.h"

// Every window of the editor lies whole on the 800x600 screen the tests
// run at, its close box in view, on every page, however a choice made it
// grow: a plug-in's page that an action's rows widen past the screen's
// width, and every page of every class the palette and the plug-in lists
// offer.

namespace {

bool Inside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string RectText(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " to " + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// What of the open window, page by page (each tab chosen in turn), stands
// off the screen; empty when it all lies whole on it.
std::string PartsOffTheScreen(CGameSessionDriver& session, const std::string& road)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    if (window == nullptr)
        return road + ": no window opened";
    const CRect screen = GetScreenWindow()->GetRect();
    CJTabControl* tabs = window->GetTabControl();
    const int32_t pages = tabs != nullptr ? tabs->GetPageCount() : 0;
    std::string told;
    for (int32_t page = 0; page < std::max(pages, 1); page++)
    {
        if (page < pages)
        {
            tabs->SelectPage(page);
            RunPasses(session, 1);
        }
        const std::string where = road + " (" + window->GetText().GetText() + ", page " + std::to_string(page) + ")";
        if (!Inside(window->GetScreenRect(), screen))
            told += where + ": the window stands at " + RectText(window->GetScreenRect()) + ", off the screen " +
                    RectText(screen) + "\n";
        if (CJButton* close = window->GetCloseBox(); close != nullptr && !Inside(close->GetScreenRect(), screen))
            told += where + ": the close box stands off the screen, at " + RectText(close->GetScreenRect()) + "\n";
    }
    return told;
}

// The pointer rows of the window that offer classes to choose: each with
// no object yet and its list of classes shown.
std::vector<ObjectPointerEditor*> EmptyPointerRows(CPropertyWindow& window)
{
    std::vector<ObjectPointerEditor*> rows;
    for (uint32_t i = 0; i < window.GetEditorCount(); i++)
        if (auto* row = dynamic_cast<ObjectPointerEditor*>(window.GetEditor(i)); row != nullptr)
            if (row->GetPointed() == nullptr && row->GetClassChooser() != nullptr &&
                row->GetClassChooser()->IsVisibleInTree())
                rows.push_back(row);
    return rows;
}

// The ids of the row's list that are classes (not "(none)", not folders).
std::vector<int32_t> ClassChoices(ObjectPointerEditor& row)
{
    std::vector<int32_t> ids;
    for (uint32_t id = 0; id < row.GetClassChoices().GetCount(); id++)
        if (row.GetChoiceClass(static_cast<int32_t>(id)) != nullptr)
            ids.push_back(static_cast<int32_t>(id));
    return ids;
}

class WindowsWholeOnTheScreen : public PlugInPageTest
{
};

} // namespace

// A plug-in's page whose "Action:" takes "Advance To Next Item In
// Sequence" grows past the screen's width: it keeps whole on the screen,
// its close box in view.
TEST_F(WindowsWholeOnTheScreen, APlugInsPageGrownByItsActionKeepsItsCloseBoxInView)
{
    CPropertyWindow* window = OpenTheBricksWindowWithEnter();
    ASSERT_NO_FATAL_FAILURE(ChooseANewPlugIn(window, "Trigger Action", "Brick Plug In Trigger Action When Hit"));
    ASSERT_NO_FATAL_FAILURE(OpenTheLastPlugInsPage());
    CPropertyWindow* page = GetOpenPropertyWindow();
    const std::vector<ObjectPointerEditor*> rows = EmptyPointerRows(*page);
    ASSERT_FALSE(rows.empty()) << "the plug-in's page offers no action";
    ClickAt(m_Session, CentreOf(rows.front()->GetClassChooser()->GetArrowButton()), kLeftButton);
    ASSERT_NO_FATAL_FAILURE(ClickListRow("Advance To Next Item In Sequence"));
    RunPasses(m_Session, 2);
    EXPECT_EQ(PartsOffTheScreen(m_Session, "the action chosen"), "");
}

// Every class the palette offers (a brick of each style placed with
// Insert, its window opened with Enter) and every plug-in the plug-in list
// offers, with every class each of its own lists offers chosen in turn:
// every page of every window lies whole on the screen.
TEST_F(WindowsWholeOnTheScreen, EveryPageOfEveryClassOfferedLiesWholeOnTheScreen)
{
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = editor->GetToolPalette();
    std::string told;
    for (uint32_t i = 0; i < palette->GetStyleButtons().GetCount(); i++)
    {
        CJButton* style = palette->GetStyleButtons()[i];
        if (!style->IsEnabled())
            continue;
        CloseOpenPropertyWindow();
        RunPasses(m_Session, 1);
        style->Click();
        CBrickBase* brick = editor->CreateBrickOfPaletteStyle();
        ASSERT_NE(brick, nullptr);
        editor->Select(brick, false);
        OpenPropertyWindow(editor, brick, editor->GetRound(), false);
        RunPasses(m_Session, 2);
        told += PartsOffTheScreen(m_Session, std::string("a brick of ") + brick->GetClassInfo()->GetClassName());
    }

    CloseOpenPropertyWindow();
    CPropertyWindow* window = OpenTheBricksWindowWithEnter();
    ASSERT_NE(window, nullptr);
    CJWindow* newSlot = FindShownWindow(window, "<new simultaneous plugin slot>");
    ASSERT_NE(newSlot, nullptr) << "no new plug-in slot";
    ClickAt(m_Session, CentreOf(newSlot), kLeftButton);
    std::vector<ObjectPointerEditor*> slots = EmptyPointerRows(*GetOpenPropertyWindow());
    ASSERT_FALSE(slots.empty()) << "the brick's window offers no plug-in";
    std::vector<const CClassInfo*> plugInClasses;
    for (const int32_t choice : ClassChoices(*slots.front()))
        plugInClasses.push_back(slots.front()->GetChoiceClass(choice));
    CloseOpenPropertyWindow();
    RunPasses(m_Session, 1);
    // Each window on a plug-in of its own, which goes once it closed.
    auto walkPlugIn = [&](const CClassInfo* plugInClass, const std::function<void(CPropertyWindow&)>& choose) {
        std::unique_ptr<CObject> plugIn(plugInClass->CreateObject());
        OpenObjectPropertiesInEditor(plugIn.get(), nullptr);
        RunPasses(m_Session, 1);
        if (CPropertyWindow* page = GetOpenPropertyWindow())
            choose(*page);
        CloseOpenPropertyWindow();
        RunPasses(m_Session, 1);
        ForgetObjectInPropertyHistory(plugIn.get());
    };
    for (const CClassInfo* plugInClass : plugInClasses)
    {
        const std::string road = std::string("the plug-in ") + plugInClass->GetClassName();
        std::vector<std::vector<std::pair<int32_t, std::string>>> lists;
        walkPlugIn(plugInClass, [&](CPropertyWindow& page) {
            told += PartsOffTheScreen(m_Session, road);
            for (ObjectPointerEditor* row : EmptyPointerRows(page))
            {
                lists.emplace_back();
                for (const int32_t id : ClassChoices(*row))
                    lists.back().emplace_back(id, row->GetChoiceClass(id)->GetClassName());
            }
        });
        for (size_t list = 0; list < lists.size(); list++)
            for (const auto& [id, name] : lists[list])
                walkPlugIn(plugInClass, [&, list, id = id, name = name](CPropertyWindow& page) {
                    const std::vector<ObjectPointerEditor*> rows = EmptyPointerRows(page);
                    if (list >= rows.size())
                        return;
                    // The list opened and the row taken, as Enter takes it.
                    CJDropDown* chooser = rows[list]->GetClassChooser();
                    chooser->OpenPopup();
                    RunPasses(m_Session, 1);
                    chooser->SelectItem(id, false);
                    chooser->FinishPopup(true);
                    RunPasses(m_Session, 2);
                    told += PartsOffTheScreen(m_Session, road + " with " + name + " chosen");
                });
    }
    EXPECT_EQ(told, "");
}

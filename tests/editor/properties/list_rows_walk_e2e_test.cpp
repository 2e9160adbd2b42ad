#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/property.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/sessions/plug_in_page_test.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_in_front.h"
#include "tests/support/files/name_bytes.h"

// Every list of the property windows of every brick class the palette
// offers and of every plug-in class a brick's new slot offers, in the real
// program over round 1: each list opened by its arrow, its rows passed
// over by the arrows (headings and the none item among them) and its
// headings clicked, closed by Escape, by a click elsewhere and by Enter on
// its first row. After each step the box shows what the object keeps (a
// list of a library's items the item stored, any other what it showed as
// it opened, unless a row was taken), and no box stands hidden or without
// the keys. Long lists are passed over for their first rows only, where
// the none item and the first headings lie, to keep the walk short.

namespace {

constexpr int32_t kRowsPassed = 24;
constexpr int32_t kHeadingsClicked = 3;

class ListRowsWalk : public PlugInPageTest
{
protected:
    // The walk takes many more passes than a test of one road.
    std::string Script() const override { return "wait 3600000\nquit\n"; }

    // A list of the open window: its editor's place in the window, and
    // which of a plug-in slot's two lists.
    struct ListAt
    {
        uint32_t editor;
        bool convert;
        std::string name;
    };

    static CJDropDown* ListOf(PropertyEditor* editor, bool convert)
    {
        if (auto* reference = dynamic_cast<CObjectReferenceEditor*>(editor))
            return convert ? nullptr : reference->GetDropDown();
        if (auto* pointer = dynamic_cast<ObjectPointerEditor*>(editor))
            return convert ? pointer->GetConvertChooser() : pointer->GetClassChooser();
        return nullptr;
    }

    // The list as the open window has it now: a choice may have built the
    // window again.
    static CJDropDown* Find(const ListAt& at)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        if (window == nullptr || at.editor >= window->GetEditorCount())
            return nullptr;
        return ListOf(window->GetEditor(at.editor), at.convert);
    }

    static std::vector<ListAt> ListsOfTheOpenWindow()
    {
        std::vector<ListAt> lists;
        CPropertyWindow* window = GetOpenPropertyWindow();
        for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
            for (bool convert : {false, true})
                if (CJDropDown* list = ListOf(window->GetEditor(i), convert); list != nullptr && list->IsEnabled())
                {
                    CString className;
                    window->GetObject()->GetClassInfo()->GetDisplayName(className);
                    lists.push_back({i, convert,
                                     std::string(className.GetText()) + " > \"" +
                                         window->GetEditor(i)->GetProperty()->GetName() + "\"" +
                                         (convert ? " (convert)" : "")});
                }
        return lists;
    }

    static std::string Shown(CJDropDown* list)
    {
        CString text;
        list->GetSelectedText(text);
        return text.GetText();
    }

    // The item a list of a library's items keeps; -1 for other lists.
    static int32_t Kept(const ListAt& at)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        PropertyEditor* editor = window != nullptr ? window->GetEditor(at.editor) : nullptr;
        if (dynamic_cast<CObjectReferenceEditor*>(editor) == nullptr)
            return -1;
        return editor->GetProperty()->ValueAt<int32_t>(editor->GetObject());
    }

    static CJMessageBox* AnyBox()
    {
        CJMessageBox* box = FrontMessageBox(GetScreenWindow());
        return box != nullptr ? box : FrontMessageBox(GetLevelEditor());
    }

    // A box standing is in front, whole, with the keys; it is closed with
    // Enter, as a person closes it once read.
    void ExpectNoBoxHiddenOrWithoutTheKeys(const std::string& step)
    {
        for (int32_t boxes = 0; boxes < 3; boxes++)
        {
            CJMessageBox* box = AnyBox();
            if (box == nullptr)
                return;
            const std::string text = MessageBoxText(box);
            const std::string hides = WhatHidesTheWindow(box);
            EXPECT_EQ(hides, "") << step << ": the box \"" << text << "\" stands behind " << hides;
            EXPECT_TRUE(HoldsTheKeys(box)) << step << ": the box \"" << text << "\" stands without the keys";
            Tap(m_Session, 0, kEnterScan);
        }
        EXPECT_EQ(AnyBox(), nullptr) << step << ": boxes keep coming";
    }

    // After the step the box shows what is kept: the item stored, or what
    // it showed before when nothing was taken.
    void ExpectTheBoxShowsWhatIsKept(const ListAt& at, const std::string& before, const std::string& step,
                                     bool taken)
    {
        ExpectNoBoxHiddenOrWithoutTheKeys(at.name + ", " + step);
        CJDropDown* list = Find(at);
        ASSERT_NE(list, nullptr) << at.name << ", " << step << ": the list went";
        const int32_t kept = Kept(at);
        if (kept >= 0 && list->GetDisplay()->RowOfId(kept) >= 0)
        {
            EXPECT_EQ(list->GetSelectedId(), kept)
                << at.name << ", " << step << ": the box shows \"" << Shown(list) << "\", not the item kept";
        }
        if (!taken)
        {
            EXPECT_EQ(Shown(list), before)
                << at.name << ", " << step << ": the box shows \"" << Shown(list) << "\" where it showed \""
                << before << "\" and nothing was taken";
        }
    }

    // The list's row brought into view and its arrow clicked; its popup.
    CJPopupList* Open(const ListAt& at)
    {
        CJDropDown* list = Find(at);
        if (list == nullptr)
            return nullptr;
        GetOpenPropertyWindow()->ShowEditor(GetOpenPropertyWindow()->GetEditor(at.editor));
        RunPasses(m_Session, 60);
        ClickAt(m_Session, CentreOf(list->GetArrowButton()), kLeftButton);
        return list->GetPopup();
    }

    // The list's open popup; null when it is closed or the list went.
    static CJPopupList* PopupOf(const ListAt& at)
    {
        CJDropDown* list = Find(at);
        return list != nullptr ? list->GetPopup() : nullptr;
    }

    static std::string RowText(CJPopupList* popup)
    {
        CString text;
        if (popup->GetSelectedRow() >= 0)
            popup->GetRowText(text, popup->GetSelectedRow());
        return text.GetText();
    }

    void WalkTheList(const ListAt& at)
    {
        CJDropDown* list = Find(at);
        ASSERT_NE(list, nullptr);
        const std::string before = Shown(list);

        // The arrows over the rows, Escape.
        CJPopupList* popup = Open(at);
        ASSERT_NE(popup, nullptr) << at.name << ": the arrow opened no list";
        Tap(m_Session, 0, kHomeScan);
        ASSERT_NO_FATAL_FAILURE(ExpectTheBoxShowsWhatIsKept(at, before, "Home in the open list", false));
        for (int32_t row = 0; row < kRowsPassed && PopupOf(at) != nullptr; row++)
        {
            const std::string from = RowText(PopupOf(at));
            Tap(m_Session, 0, kDownScan);
            ASSERT_NO_FATAL_FAILURE(ExpectTheBoxShowsWhatIsKept(
                at, before, "Down from \"" + from + "\" in the open list", false));
            ASSERT_NE(PopupOf(at), nullptr) << at.name << ": Down from \"" << from << "\" closed the list";
        }
        Tap(m_Session, 0, kEscapeScan);
        EXPECT_EQ(PopupOf(at), nullptr) << at.name << ": Escape left the list open";
        ASSERT_NO_FATAL_FAILURE(ExpectTheBoxShowsWhatIsKept(at, before, "Escape", false));

        // Its first headings clicked, a click elsewhere.
        popup = Open(at);
        ASSERT_NE(popup, nullptr);
        for (int32_t clicked = 0, row = 0; clicked < kHeadingsClicked && row < popup->GetRowCount(); row++)
        {
            if (!popup->IsHeading(row) || RowOnScreen(*popup, row).right <= 0)
                continue;
            const CRect band = RowOnScreen(*popup, row);
            RunPasses(m_Session, 60);
            ClickAt(m_Session, CPoint{band.left + 30, (band.top + band.bottom) / 2}, kLeftButton);
            clicked++;
            ASSERT_NO_FATAL_FAILURE(ExpectTheBoxShowsWhatIsKept(at, before, "a click on a heading", false));
            ASSERT_EQ(PopupOf(at), popup) << at.name << ": a click on a heading closed the list";
        }
        ClickAt(m_Session, CPoint{4, GetScreenWindow()->GetHeight() - 4}, kLeftButton);
        EXPECT_EQ(PopupOf(at), nullptr) << at.name << ": a click elsewhere left the list open";
        ASSERT_NO_FATAL_FAILURE(ExpectTheBoxShowsWhatIsKept(at, before, "a click elsewhere", false));

        // Enter on its first row: a heading or the none item takes nothing
        // or is refused in a box; an item is taken.
        popup = Open(at);
        ASSERT_NE(popup, nullptr);
        Tap(m_Session, 0, kHomeScan);
        popup = PopupOf(at);
        ASSERT_NE(popup, nullptr) << at.name << ": Home closed the list";
        const std::string first = RowText(popup);
        const bool heading = popup->GetSelectedRow() >= 0 && popup->IsHeading(popup->GetSelectedRow());
        // A plug-in class taken builds the window again with a plug-in the
        // walk did not mean to make: the slot's first leaf is "(none)".
        Tap(m_Session, 0, kEnterScan);
        ASSERT_NO_FATAL_FAILURE(
            ExpectTheBoxShowsWhatIsKept(at, before, "Enter on its first row \"" + first + "\"", !heading));
        EXPECT_EQ(PopupOf(at), nullptr) << at.name << ": Enter left the list open";
    }

    void WalkTheOpenWindow()
    {
        for (const ListAt& at : ListsOfTheOpenWindow())
        {
            SCOPED_TRACE(at.name);
            ASSERT_NO_FATAL_FAILURE(WalkTheList(at));
            m_Lists++;
        }
    }

    // A place of the field's lower half, left of the palette, where a
    // brick placed lies a brick's length from every other; (-1, -1) when
    // there is none.
    static CPoint FreePlace()
    {
        CBrickLayout* round = GetLevelEditor()->GetRound();
        for (int32_t y = 430; y > 250; y -= 30)
            for (int32_t x = 80; x < 440; x += 40)
            {
                const float left = static_cast<float>(x - CLevelEditorWindow::kSpriteOffsetX);
                const float top = static_cast<float>(y - CLevelEditorWindow::kSpriteOffsetY);
                bool free = GetLevelEditor()->BrickAtPoint(CPoint{x, y}) == nullptr;
                for (uint32_t i = 0; free && i < round->GetBrickCount(); i++)
                {
                    const Vector2& at = round->GetBrick(i)->m_StartPosition;
                    free = std::abs(at.x - left) > 80.0f || std::abs(at.y - top) > 50.0f;
                }
                if (free)
                    return CPoint{x, y};
            }
        return CPoint{-1, -1};
    }

    // A brick of each class the palette's styles make, placed on a free
    // place of the field by a right click, its window opened and walked.
    void WalkEveryPaletteClass()
    {
        std::set<const CClassInfo*> classes;
        CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
        for (uint32_t i = 0; i < palette->GetStyleButtons().GetCount(); i++)
        {
            CJToggleButton* button = palette->GetStyleButtons()[i];
            const uint32_t index = static_cast<uint32_t>(palette->GetStyleIndexes()[i]);
            auto* style = dynamic_cast<CBrickStyleSheet*>(GetBrickStyleSheetLibrary().GetItemObject(index));
            if (!button->IsEnabled() || style == nullptr || !classes.insert(style->GetBrickClass()).second)
                continue;
            SCOPED_TRACE(BytesOf(GetBrickStyleSheetLibrary().GetName(index)));
            RunPasses(m_Session, 60);
            ClickAt(m_Session, CentreOf(button), kLeftButton);
            RunPasses(m_Session, 60);
            // Placed by a right click where the field is free, and so
            // selected.
            const CPoint free = FreePlace();
            ASSERT_GE(free.x, 0) << "the field has no free place left";
            ClickAt(m_Session, free, kRightButton);
            const CSelectedBricks& selected = GetLevelEditor()->GetSelection();
            ASSERT_EQ(selected.GetCount(), 1u) << "the right click placed no brick of the style";
            CBrickBase* brick = selected.Get(0);
            ASSERT_EQ(brick->GetClassInfo(), style->GetBrickClass()) << "the brick placed is not of the style's class";
            OpenObjectProperties(brick, GetEditedRoundSaveObject());
            RunPasses(m_Session, 2);
            ASSERT_NE(ClearOfTheBrick(GetOpenPropertyWindow()), nullptr);
            ASSERT_NO_FATAL_FAILURE(WalkTheOpenWindow());
            CloseOpenPropertyWindow();
            RunPasses(m_Session, 2);
            // Clicked and deleted, to leave its place to the next.
            const uint32_t bricks = GetLevelEditor()->GetRound()->GetBrickCount();
            RunPasses(m_Session, 60);
            ClickAt(m_Session, free, kLeftButton);
            Tap(m_Session, 0, kDeleteScan);
            ASSERT_EQ(GetLevelEditor()->GetRound()->GetBrickCount(), bricks - 1) << "the brick placed was not deleted";
        }
        EXPECT_GT(classes.size(), 1u) << "the palette offers one brick class";
    }

    uint32_t m_Lists = 0;
};

} // namespace

TEST_F(ListRowsWalk, EveryListOfEveryBrickAndPlugInWindowShowsWhatIsKept)
{
    // The brick's own window, then a page of every plug-in class its new
    // slot offers ("(none)" is the slot list's first item).
    OpenTheBricksWindowWithEnter();
    ASSERT_NO_FATAL_FAILURE(WalkTheOpenWindow());
    CloseOpenPropertyWindow();
    RunPasses(m_Session, 2);
    ASSERT_NO_FATAL_FAILURE(OpenTheNewSlotsList(OpenTheBricksWindowWithEnter()));
    auto* slotList = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
    ASSERT_NE(slotList, nullptr) << "the new slot's list did not open";
    const int32_t plugInClasses = static_cast<int32_t>(slotList->GetSource()->GetList()->GetCount());
    Tap(m_Session, 0, kEscapeScan);
    ASSERT_GT(plugInClasses, 1) << "the new slot offers no plug-in";
    for (int32_t id = 1; id < plugInClasses; id++)
    {
        // The brick alone with the new plug-in, whose page its window's
        // last row opens.
        CloseOpenPropertyWindow();
        RunPasses(m_Session, 2);
        m_pBrick->ReplacePlugIns(nullptr);
        ASSERT_NO_FATAL_FAILURE(OpenTheNewSlotsList(OpenTheBricksWindowWithEnter()));
        auto* popup = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
        ASSERT_NE(popup, nullptr);
        // Its row made the open list's, then taken by Enter.
        popup->SelectId(id, true);
        const std::string row = RowText(popup);
        Tap(m_Session, 0, kEnterScan);
        ASSERT_EQ(m_pBrick->GetPlugIns().GetChildCount(), 1u) << "Enter on \"" << row << "\" made no plug-in";
        ASSERT_NO_FATAL_FAILURE(OpenTheLastPlugInsPage());
        SCOPED_TRACE(row);
        ASSERT_NO_FATAL_FAILURE(WalkTheOpenWindow());
    }
    CloseOpenPropertyWindow();
    RunPasses(m_Session, 2);

    ASSERT_NO_FATAL_FAILURE(WalkEveryPaletteClass());
    std::fprintf(stderr, "The walk went over %u lists.\n", m_Lists);
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/properties/containers/array_slot_editors.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/containers/slot_array.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/menus/popup_list.h"
#include "game/bricks/plug_ins/brick_plug_in_blend_positions.h"
#include "tests/support/sessions/plug_in_page_test.h"
#include "tests/support/sessions/scroll_bar_steps.h"
#include "tests/support/sessions/shaded_rows.h"

// Every slot array of every plug-in class the brick's new slot offers, and
// of every class those plug-ins' own lists offer, filled past the 800x600
// screen so that its page scrolls: the page dragged to each end by its
// bar, each row shown there clicked by its label, the band drawn on the
// row with the keys and on no other. At the page's foot, the last slot
// shown is marked by its label and the page's buttons act on it: Down
// opens its list, where "Move" gives it a Blend Positions; "Ins Slot
// Before" inserts an empty slot before it; "Delete Slot", the moved slot
// marked again, deletes it.

namespace {

constexpr uint32_t kSlots = 30;

class ScrolledSlotPagesWalk : public PlugInPageTest
{
protected:
    // The walk takes many more passes than a test of one road.
    std::string Script() const override { return "wait 3600000\nquit\n"; }

    static CJWindow* Page() { return GetOpenPropertyWindow()->GetTabControl()->GetFrontChild(); }

    // The open window's count row of the array; null when it shows none.
    static ArrayCountEditor* CountRow(const Property* array)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
            if (auto* count = dynamic_cast<ArrayCountEditor*>(window->GetEditor(i));
                count != nullptr && count->GetProperty() == array)
                return count;
        return nullptr;
    }

    // The label of the slot's row (from 0).
    static std::string SlotLabel(const CSlotArray& slots, uint32_t slot)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
            if (slots.FindSlotOf(window->GetEditor(i)) == static_cast<int32_t>(slot) &&
                window->GetEditor(i)->GetLabelWindow() != nullptr)
                return window->GetEditor(i)->GetLabelWindow()->GetText().GetText();
        return std::string();
    }

    // Band and keys on one row after the step.
    void ExpectTheBandWithTheKeys(const std::string& where)
    {
        RunPasses(m_Session, 1);
        EXPECT_EQ(BandApartFromTheKeys(m_Session, *GetOpenPropertyWindow()), "") << where;
        m_Checks++;
    }

    bool DragToTheEnd(bool toEnd)
    {
        CJScrollBar* bar = ScrollBarOf(*Page(), true);
        if (bar == nullptr)
            return false;
        DragThumbPastItsEnd(m_Session, *bar, toEnd);
        return bar->GetValue() == (toEnd ? bar->GetMaximum() : bar->GetMinimum());
    }

    void ClickLabel(const std::string& text)
    {
        CJWindow* label = FindShownWindow(Page(), text);
        ASSERT_NE(label, nullptr) << "no row " << text;
        RunPasses(m_Session, 30);
        ClickAt(m_Session, CentreOf(label), kLeftButton);
    }

    void ClickButton(const Property* array, bool insert)
    {
        ASSERT_TRUE(DragToTheEnd(false));
        ArrayCountEditor* count = CountRow(array);
        ASSERT_NE(count, nullptr);
        CJButton* button = insert ? count->GetInsertButton() : count->GetDeleteButton();
        ASSERT_TRUE(button->IsEnabled()) << button->GetText().GetText() << " is greyed";
        RunPasses(m_Session, 30);
        ClickAt(m_Session, CentreOf(button), kLeftButton);
    }

    // The page of the array, at each end, each row's label clicked.
    void ClickEveryRowAtEachEnd(const std::string& name)
    {
        for (bool toEnd : {false, true})
        {
            ASSERT_TRUE(DragToTheEnd(toEnd)) << name << ": the page does not scroll to its " << (toEnd ? "end" : "top");
            for (const std::string& row : RowsShown(*GetOpenPropertyWindow()))
            {
                ASSERT_NO_FATAL_FAILURE(ClickLabel(row));
                ExpectTheBandWithTheKeys(name + ", \"" + row + "\" clicked at the page's " + (toEnd ? "end" : "top"));
            }
        }
    }

    // At the page's foot, the last slot shown marked; the buttons act on it.
    void PressTheButtonsOnTheLastSlotShown(const std::string& name, const Property* array, const CSlotArray& slots)
    {
        ASSERT_TRUE(DragToTheEnd(true));
        const std::vector<std::string> shown = RowsShown(*GetOpenPropertyWindow());
        uint32_t slot = kSlots;
        for (uint32_t i = 0; i < slots.GetCount(); i++)
            if (std::find(shown.begin(), shown.end(), SlotLabel(slots, i)) != shown.end())
                slot = i;
        ASSERT_LT(slot, kSlots) << name << ": no slot shown at the page's foot";
        const std::string marked = SlotLabel(slots, slot);
        ASSERT_NO_FATAL_FAILURE(ClickLabel(marked));
        ExpectTheBandWithTheKeys(name + ", \"" + marked + "\" marked");

        // Down opens the marked slot's list; "Move" gives it a plug-in.
        bool moved = false;
        const auto* pointers = dynamic_cast<const ObjectPointerEditor*>(
            FindOpenPropertyEditor(slots.GetElement(slot), slots.GetFirstElementProperty(), 0));
        if (pointers != nullptr && pointers->GetClassChooser() != nullptr)
        {
            Tap(m_Session, 0, kDownScan);
            auto* list = dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild());
            ASSERT_NE(list, nullptr) << name << ": Down opened no list on \"" << marked << "\"";
            EXPECT_EQ(list, pointers->GetClassChooser()->GetPopup()) << name << ": Down opened another row's list";
            if (RowStartingWith(*list, "Move").x >= 0)
            {
                ASSERT_NO_FATAL_FAILURE(ClickListRow("Move"));
                ASSERT_NO_FATAL_FAILURE(ClickListRow("Brick Plug In Blend Positions"));
                auto* held = *static_cast<CObject**>(slots.GetElement(slot));
                EXPECT_NE(dynamic_cast<CBrickPlugInBlendPositions*>(held), nullptr)
                    << name << ": \"Move\" gave \"" << marked << "\" nothing";
                moved = true;
            }
            else
                Tap(m_Session, 0, kEscapeScan);
            ExpectTheBandWithTheKeys(name + ", \"" + marked + "\"'s list closed");
        }

        // "Ins Slot Before": an empty slot before the marked one.
        ASSERT_TRUE(DragToTheEnd(true));
        ASSERT_NO_FATAL_FAILURE(ClickLabel(SlotLabel(slots, slot)));
        ASSERT_NO_FATAL_FAILURE(ClickButton(array, true));
        ASSERT_EQ(slots.GetCount(), kSlots + 1) << name << ": \"Ins Slot Before\" inserted nothing";
        ExpectTheBandWithTheKeys(name + ", \"Ins Slot Before\" pressed");
        if (moved)
        {
            EXPECT_EQ(*static_cast<CObject**>(slots.GetElement(slot)), nullptr)
                << name << ": \"Ins Slot Before\" inserted no empty slot before \"" << marked << "\"";
            EXPECT_NE(*static_cast<CObject**>(slots.GetElement(slot + 1)), nullptr)
                << name << ": \"Ins Slot Before\" did not insert before \"" << marked << "\"";
        }

        // "Delete Slot" on the marked slot, now one further down.
        ASSERT_TRUE(DragToTheEnd(true));
        ASSERT_NO_FATAL_FAILURE(ClickLabel(SlotLabel(slots, slot + 1)));
        ExpectTheBandWithTheKeys(name + ", \"" + SlotLabel(slots, slot + 1) + "\" marked");
        ASSERT_NO_FATAL_FAILURE(ClickButton(array, false));
        ASSERT_EQ(slots.GetCount(), kSlots) << name << ": \"Delete Slot\" deleted nothing";
        ExpectTheBandWithTheKeys(name + ", \"Delete Slot\" pressed");
        for (uint32_t i = 0; moved && i < slots.GetCount(); i++)
        {
            EXPECT_EQ(*static_cast<CObject**>(slots.GetElement(i)), nullptr)
                << name << ": \"Delete Slot\" left the moved slot, now slot " << i + 1;
        }
    }

    // A window on a new object of the class for each slot array it has,
    // the array filled first.
    void WalkTheClass(const CClassInfo* objectClass)
    {
        for (uint32_t p = 0; p < objectClass->GetPropertyCount(); p++)
        {
            const Property* array = objectClass->GetProperty(p);
            if (array->GetEditorMode() == EDITOR_HIDDEN || (dynamic_cast<const ArrayProperty*>(array) == nullptr &&
                                                            dynamic_cast<const ObjectArrayProperty*>(array) == nullptr))
                continue;
            std::unique_ptr<CObject> object(objectClass->CreateObject());
            const CSlotArray slots(array, object.get());
            slots.SetCount(kSlots, -1);
            const std::string name = std::string(objectClass->GetClassName()) + " > \"" + array->GetName() + "\"";
            SCOPED_TRACE(name);
            OpenObjectPropertiesInEditor(object.get(), nullptr);
            RunPasses(m_Session, 2);
            ASSERT_NE(ClearOfTheBrick(GetOpenPropertyWindow()), nullptr);
            ArrayCountEditor* count = CountRow(array);
            if (count != nullptr)
            {
                GetOpenPropertyWindow()->ShowEditor(count);
                RunPasses(m_Session, 2);
                ASSERT_NE(ScrollBarOf(*Page(), true), nullptr) << name << ": " << kSlots << " slots do not scroll";
                ASSERT_NO_FATAL_FAILURE(ClickEveryRowAtEachEnd(name));
                ASSERT_NO_FATAL_FAILURE(PressTheButtonsOnTheLastSlotShown(name, array, slots));
                m_Arrays++;
            }
            CloseOpenPropertyWindow();
            RunPasses(m_Session, 1);
            ForgetObjectInPropertyHistory(object.get());
        }
    }

    uint32_t m_Arrays = 0;
    uint32_t m_Checks = 0;
};

// The classes of the pointer rows' lists of the open window.
void AddOfferedClasses(std::vector<const CClassInfo*>& classes)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    for (uint32_t i = 0; window != nullptr && i < window->GetEditorCount(); i++)
        if (auto* row = dynamic_cast<ObjectPointerEditor*>(window->GetEditor(i)); row != nullptr)
            for (uint32_t id = 0; id < row->GetClassChoices().GetCount(); id++)
                if (const CClassInfo* offered = row->GetChoiceClass(static_cast<int32_t>(id));
                    offered != nullptr && std::find(classes.begin(), classes.end(), offered) == classes.end())
                    classes.push_back(offered);
}

} // namespace

TEST_F(ScrolledSlotPagesWalk, EveryScrolledSlotPageMarksTheRowWithTheKeysAndItsButtonsActOnIt)
{
    // The plug-in classes the brick's new slot offers.
    ASSERT_NO_FATAL_FAILURE(OpenTheNewSlotsList(OpenTheBricksWindowWithEnter()));
    Tap(m_Session, 0, kEscapeScan);
    std::vector<const CClassInfo*> classes;
    AddOfferedClasses(classes);
    ASSERT_FALSE(classes.empty()) << "the brick's new slot offers no plug-in";
    CloseOpenPropertyWindow();
    RunPasses(m_Session, 1);
    // And the classes each plug-in's own lists offer.
    for (size_t i = 0, plugIns = classes.size(); i < plugIns; i++)
    {
        std::unique_ptr<CObject> object(classes[i]->CreateObject());
        OpenObjectPropertiesInEditor(object.get(), nullptr);
        RunPasses(m_Session, 1);
        AddOfferedClasses(classes);
        CloseOpenPropertyWindow();
        RunPasses(m_Session, 1);
        ForgetObjectInPropertyHistory(object.get());
    }
    for (const CClassInfo* objectClass : classes)
        ASSERT_NO_FATAL_FAILURE(WalkTheClass(objectClass));
    EXPECT_GT(m_Arrays, 1u) << "the walk met fewer than two slot arrays";
    std::fprintf(stderr, "The walk went over %u slot arrays and made %u checks.\n", m_Arrays, m_Checks);
}

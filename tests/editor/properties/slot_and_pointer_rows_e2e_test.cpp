#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/containers/array_slot_editors.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/dynamic_property_table.h"
#include "engine/object/dynamic_value_set.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/dynamic_properties_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/binary_blob_property.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/polygon_property.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_user_made.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/pictures/window_shot_crc.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/scoped_fatal_throw.h"

namespace {


// Kinds whose rows are not theirs to make: a blob and an outline are edited
// elsewhere (their own tools), never in a row.
bool MakesNoRow(const Property* property)
{
    return dynamic_cast<const BinaryBlobProperty*>(property) != nullptr ||
           dynamic_cast<const CPolygonProperty*>(property) != nullptr;
}

// The rows a value of the property needs, with the window open: the
// names of what is missing are collected.
void CheckRows(const Property* property, void* owner, const std::string& where, std::vector<std::string>& missing,
               int32_t depth);

void CheckObjectRows(CObject* object, const std::string& where, std::vector<std::string>& missing, int32_t depth)
{
    const CClassInfo* classInfo = object->GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
    {
        const Property* property = classInfo->GetProperty(i);
        if (property->GetEditorMode() != EDITOR_HIDDEN)
            CheckRows(property, object, where + "/" + property->GetName(), missing, depth);
    }
}

void CheckRows(const Property* property, void* owner, const std::string& where, std::vector<std::string>& missing,
               int32_t depth)
{
    if (MakesNoRow(property) || depth > 3)
        return;
    if (auto* nested = dynamic_cast<const NestedObjectProperty*>(property))
    {
        CheckObjectRows(&nested->ValueAt<CObject>(owner), where, missing, depth + 1);
        return;
    }
    if (dynamic_cast<const DynamicPropertiesProperty*>(property) != nullptr)
    {
        CDynamicValueSet* set = static_cast<CObject*>(owner)->GetDynamicValues();
        for (uint32_t i = 0; set != nullptr && i < set->GetCount(); i++)
            if (set->GetProperty(i)->GetEditorMode() != EDITOR_HIDDEN)
                CheckRows(set->GetProperty(i), set->GetStorage(i), where + "/" + set->GetProperty(i)->GetName(),
                          missing, depth);
        return;
    }
    if (auto* array = dynamic_cast<const ArrayProperty*>(property))
    {
        if (array->GetElementProperty()->GetEditorMode() == EDITOR_HIDDEN)
            return;
        if (dynamic_cast<ArrayCountEditor*>(FindOpenPropertyEditor(owner, property, 0)) == nullptr ||
            dynamic_cast<ArrayAppendEditor*>(FindOpenPropertyEditor(owner, property, 1)) == nullptr)
            missing.push_back(where);
        for (uint32_t i = 0; i < array->GetCount(owner); i++)
            CheckRows(array->GetElementProperty(), array->GetElement(owner, i), where + "#" + std::to_string(i),
                      missing, depth);
        return;
    }
    if (auto* objects = dynamic_cast<const ObjectArrayProperty*>(property))
    {
        if (objects->IsCountEditable() &&
            dynamic_cast<ArrayCountEditor*>(FindOpenPropertyEditor(owner, property, 0)) == nullptr)
            missing.push_back(where);
        for (uint32_t i = 0; i < objects->GetCount(owner); i++)
            CheckObjectRows(objects->GetElement(owner, i), where + "#" + std::to_string(i), missing, depth + 1);
        return;
    }
    if (FindOpenPropertyEditor(owner, property, 0) == nullptr)
        missing.push_back(where);
}

// The screen's frame stands for the display itself: a second one made by
// name gives the display up when it goes, and the next program started in
// this process finds no screen. It is left out until it refuses that.
bool IsTheOneScreen(const CClassInfo* classInfo)
{
    return std::string(classInfo->GetClassName()) == "CScreenFrame";
}

// A class the pointer may hold: its default class, else its base class or
// the first class below it that can be made.
const CClassInfo* ClassToGive(const ObjectPointerProperty* pointer)
{
    CDynamicArray<CClassInfo*> classes;
    ListCreatableClasses(pointer->GetBaseClass(), classes);
    return classes.GetCount() != 0 ? classes[0] : nullptr;
}

// Every array one slot longer, every empty pointer given an object (and
// its properties grown in turn), every optional property inserted.
void Grow(CObject* object, int32_t depth);

void GrowValue(const Property* property, void* owner, int32_t depth)
{
    if (auto* array = dynamic_cast<const ArrayProperty*>(property))
    {
        array->AppendElement(owner);
        for (uint32_t i = 0; i < array->GetCount(owner); i++)
            GrowValue(array->GetElementProperty(), array->GetElement(owner, i), depth);
    }
    else if (auto* objects = dynamic_cast<const ObjectArrayProperty*>(property))
    {
        if (objects->IsCountEditable())
            objects->SetCount(owner, objects->GetCount(owner) + 1);
    }
    else if (auto* pointer = dynamic_cast<const ObjectPointerProperty*>(property))
    {
        CObject*& held = pointer->ValueAt<CObject*>(owner);
        if (held == nullptr && depth < 2)
            if (const CClassInfo* given = ClassToGive(pointer))
                pointer->FromText(owner, given->GetClassName(), nullptr);
        if (held != nullptr && depth < 2)
            Grow(held, depth + 1);
    }
}

void Grow(CObject* object, int32_t depth)
{
    const CClassInfo* classInfo = object->GetClassInfo();
    if (CDynamicPropertyTable* optional = classInfo->GetDynamicPropertyTable())
        for (uint32_t i = 0; i < optional->GetEntryCount(); i++)
            object->AddDefaultDynamicValue(optional->GetProperty(i));
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); i++)
    {
        const Property* property = classInfo->GetProperty(i);
        if (property->GetEditorMode() != EDITOR_HIDDEN)
            GrowValue(property, object, depth);
    }
}

// The refusals the toolkit plays.
class RefusalCounter : public CMessageListener
{
public:
    bool ReceiveMessage(CMessage& message) override
    {
        if (message.GetTypeId() == CPlaySoundMessage::GetClassTypeId() &&
            std::string(static_cast<CPlaySoundMessage&>(message).m_SoundName.GetText()) == "Player Error.wav")
            m_Refusals++;
        return false;
    }

    int32_t m_Refusals = 0;
};

void StartEditor(CGameSessionDriver& session)
{
    StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
}

// Escape closes the editor before the program goes, as a person leaves it.
void EndSession(CGameSessionDriver& session)
{
    CloseOpenPropertyWindow();
    RunPasses(session, 2);
    Tap(session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    session.ShutDown();
}

} // namespace

// Every class the program can make, defaulted as the class chooser leaves
// it, shows a row for every shown property, also once every array has one
// slot more, every empty pointer an object (two levels down) and every
// optional property a value. Nothing is reported.
TEST(ContainerEditorsSession, EveryClassShowsARowForEveryShownProperty)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditor(session);
    std::vector<std::string> missing;
    std::vector<std::string> refused;
    uint32_t classes = 0;
    CClassRegistry& registry = GetClassRegistry();
    for (bool grown : {false, true})
    {
        for (uint32_t i = 0; i < registry.GetCount(); i++)
        {
            CClassInfo* classInfo = registry.GetAt(i);
            if (classInfo->IsAbstract() || IsTheOneScreen(classInfo))
                continue;
            ScopedFatalThrow fatal;
            try
            {
                std::unique_ptr<CObject> object(classInfo->CreateObject());
                object->SetDefaults();
                if (grown)
                    Grow(object.get(), 0);
                CDeferredDestroyScope scope;
                GetEditorHooks().OpenObjectProperties(object.get(), nullptr);
                if (GetOpenPropertyWindow() == nullptr || GetOpenPropertyWindow()->GetObject() != object.get())
                    refused.push_back(classInfo->GetClassName());
                else
                    CheckObjectRows(object.get(), classInfo->GetClassName(), missing, 0);
                CloseOpenPropertyWindow();
            }
            catch (const FatalReportThrown&)
            {
                refused.push_back(std::string(classInfo->GetClassName()) + (grown ? " grown" : ""));
            }
            classes += grown ? 0 : 1;
            RunPasses(session, 1);
        }
    }
    EXPECT_EQ(refused, std::vector<std::string>{});
    EXPECT_EQ(missing, std::vector<std::string>{});
    RecordProperty("classes", static_cast<int>(classes));
    std::printf("classes made and opened: %u\n", classes);
    EXPECT_GT(classes, 100u);

    // A brick kind's second break particle type: its rows count from one.
    std::unique_ptr<CObject> kind(GetClassRegistry().CreateByName("CBrickInfo"));
    kind->SetDefaults();
    const auto* types =
        static_cast<const ObjectArrayProperty*>(kind->GetClassInfo()->FindProperty("Break Particle Types"));
    ASSERT_NE(types, nullptr);
    types->SetCount(kind.get(), 2);
    {
        CDeferredDestroyScope scope;
        GetEditorHooks().OpenObjectProperties(kind.get(), nullptr);
    }
    CObject* second = types->GetElement(kind.get(), 1);
    PropertyEditor* weight = FindOpenPropertyEditor(second, second->GetClassInfo()->FindProperty("Weight"), 0);
    ASSERT_NE(weight, nullptr);
    EXPECT_STREQ(weight->GetLabelWindow()->GetText().GetText(), "Weight 2:");
    CloseOpenPropertyWindow();
    EndSession(session);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The round the editor shows, held by a player-made set: its row's
// "Delete", Clear, Cut and Paste, and the deletion of its slot are all refused
// with the error sound; the set still holds it afterwards.
TEST(ContainerEditorsSession, TheEditedRoundCannotBeDeletedThroughItsRows)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditor(session);
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_NE(round, nullptr);
    CRoundSetUserMade set;
    set.SetDefaults();
    const auto* rounds = static_cast<const ArrayProperty*>(set.GetClassInfo()->FindProperty("Round List"));
    ASSERT_NE(rounds, nullptr);
    const auto* roundPointer = static_cast<const ObjectPointerProperty*>(rounds->GetElementProperty());
    // The set borrows the round for the test and gives it back below.
    roundPointer->ValueAt<CObject*>(rounds->AppendElement(&set)) = round;
    RefusalCounter refusals;
    {
        CDeferredDestroyScope scope;
        OpenPropertyWindow(GetLevelEditor(), &set, &set, false);
    }
    RunPasses(session, 2);
    void* slot = rounds->GetElement(&set, 0);
    auto* row = dynamic_cast<ObjectPointerEditor*>(FindOpenPropertyEditor(slot, roundPointer, 0));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetDeleteButton(), nullptr);
    {
        CDeferredDestroyScope scope;
        row->GetDeleteButton()->Click();
        EXPECT_FALSE(row->Clear(false));
        EXPECT_FALSE(row->Cut(false));
        // Nor is a round pasted over it.
        GetEditorHooks().CopyObjectToClipboard(round);
        EXPECT_TRUE(row->Paste(true));
        EXPECT_FALSE(row->Paste(false));
    }
    GetOpenPropertyWindow()->ShowEditor(row);
    RunPasses(session, 2);
    auto* count = dynamic_cast<ArrayCountEditor*>(FindOpenPropertyEditor(&set, rounds, 0));
    ASSERT_NE(count, nullptr);
    ASSERT_EQ(count->GetSelection(), 0);
    {
        CDeferredDestroyScope scope;
        count->GetDeleteButton()->Click();
    }
    RunPasses(session, 2);
    EXPECT_EQ(refusals.m_Refusals, 5);
    ASSERT_EQ(rounds->GetCount(&set), 1u);
    EXPECT_EQ(roundPointer->ValueAt<CObject*>(rounds->GetElement(&set, 0)), round);
    EXPECT_EQ(GetPlayfield()->GetCurrentRound(), round);

    CloseOpenPropertyWindow();
    roundPointer->TakeOut(rounds->GetElement(&set, 0));
    EndSession(session);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A player-made set of two rounds in its window over the editor: the
// "Round List Count" row with its slot buttons, a row per round and the
// "<new round slot>" button, as the real program draws them.
TEST(ContainerEditorsSession, TheProgramShowsAnArraysRows)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditor(session);
    CRoundSetUserMade set;
    set.SetDefaults();
    const auto* rounds = static_cast<const ArrayProperty*>(set.GetClassInfo()->FindProperty("Round List"));
    ASSERT_NE(rounds, nullptr);
    const auto* roundPointer = static_cast<const ObjectPointerProperty*>(rounds->GetElementProperty());
    for (int32_t i = 0; i < 2; i++)
        roundPointer->FromText(rounds->AppendElement(&set), "CBrickLayout", nullptr);
    {
        CDeferredDestroyScope scope;
        OpenPropertyWindow(GetLevelEditor(), &set, &set, false);
    }
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    auto* count = dynamic_cast<ArrayCountEditor*>(FindOpenPropertyEditor(&set, rounds, 0));
    auto* append = dynamic_cast<ArrayAppendEditor*>(FindOpenPropertyEditor(&set, rounds, 1));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(append, nullptr);
    EXPECT_STREQ(count->GetLabelWindow()->GetText().GetText(), "Round List Count:");
    EXPECT_STREQ(append->GetButton()->GetText().GetText(), "<new round slot>");
    window->ShowEditor(count);
    // The pointer waits below the window, out of the picture.
    InjectPointerMove(300, 500);
    RunPasses(session, 3);
    Tap(session, 0, kF10Scan);
    RunPasses(session, 2);
    const uint32_t expected = 2543507307u;
    EXPECT_EQ(WindowShotCrc(session, 0, window->GetScreenRect(), expected, "container_editors_"), expected);

    EndSession(session);
    EXPECT_TRUE(boxes.Boxes().empty());
}

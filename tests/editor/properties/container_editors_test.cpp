/*
 * Drives the array rows and object pointer rows of the property window through their own buttons
 * and drop-downs, then checks both the edited object and what the window shows afterwards. A test
 * fills an object, opens the window on it, finds a row by object and property, acts on it and
 * looks the row up again, because an edit can rebuild the window and leave old row pointers stale.
 * Calls that would leave the window, such as the clipboard and opening another object, go through
 * editor hooks that the fixture replaces with recording fakes. Edits run inside a deferred-destroy
 * scope, since a control may be destroyed by its own command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/containers/array_slot_editors.h"
#include "editor/properties/containers/object_pointer_editor.h"
#include "engine/object/class_info.h"
#include "engine/object/dynamic_property_table.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/static_text.h"
#include "game/bricks/actions/action_multiple_actions.h"
#include "game/bricks/actions/action_play_sound.h"
#include "tests/editor/properties/property_window_fixture.h"
#include "tests/object/properties/composite_kinds_object.h"
#include "tests/support/files/name_bytes.h"

// Owned shapes under the three rules a pointer may follow, and an action.
class CShapeHolder : public CObject
{
    VP_DECLARE_CLASS(CShapeHolder)
public:
    // The pointers have no initialisers of their own; their starting values are left to the
    // property system, working from the properties registered below.
    CShapeHolder() { ConstructProperties(SGetClassInfo()); }
    // The tests put new objects into the pointers and never delete them at the end, so the holder
    // owns what it points to and this call is where that ownership ends.
    ~CShapeHolder() override { DestroyProperties(SGetClassInfo()); }

    CTestShape* m_pAny;
    // Filled by SetDefaults, unlike m_pAny: the fixed-class test finds an object here without
    // having made one.
    CTestShape* m_pFixed;
    CTestShape* m_pRequired;
    CAction* m_pAction;
};

VP_IMPLEMENT_CLASS(CShapeHolder, CObject, 1.0f)

void CShapeHolder::RegisterProperties(CClassInfo* classInfo)
{
    // The last argument is the class to make by default. Null leaves the pointer empty after
    // SetDefaults; "Fixed" below names the circle and so starts with an object.
    classInfo->AddProperty(
        new ObjectPointerProperty("Any", VP_MEMBER(m_pAny), CTestShape::SGetClassInfo(), EDITOR_EDITABLE, nullptr));
    auto* fixed = new ObjectPointerProperty("Fixed", VP_MEMBER(m_pFixed), CTestShape::SGetClassInfo(),
                                            EDITOR_EDITABLE, CTestCircle::SGetClassInfo());
    // With the class locked the row has no delete button, Clear refuses, and the chooser of an
    // empty pointer is shown disabled.
    fixed->SetClassChangeable(false);
    classInfo->AddProperty(fixed);
    auto* required = new ObjectPointerProperty("Required", VP_MEMBER(m_pRequired), CTestShape::SGetClassInfo(),
                                               EDITOR_EDITABLE, nullptr);
    // Without "(none)" the list starts with a real entry, so choice 0 has a class here, while for
    // "Any" it has none.
    required->SetAllowNone(false);
    classInfo->AddProperty(required);
    classInfo->AddProperty(
        new ObjectPointerProperty("Action", VP_MEMBER(m_pAction), CAction::SGetClassInfo(), EDITOR_EDITABLE, nullptr));
}

namespace {

// The object clipboard as a copy held here, and the openings asked for.
struct FakeEditorServices
{
    // Static because the hook lambdas capture nothing and need somewhere to reach their state. It
    // owns its object, apart from the one in the edited holder.
    static std::unique_ptr<CObject> s_pHeld;
    // Pairs of the object to open and its file context. Both are borrowed pointers, kept for
    // comparison by address.
    static std::vector<std::pair<CObject*, CObject*>> s_Openings;

    static void Install(CEditorHooks& hooks)
    {
        // Statics outlive a test, so what an earlier one copied or opened is dropped before the
        // hooks go in.
        s_pHeld.reset();
        s_Openings.clear();
        // A separate object is kept, so the original may be freed after copying. The clipboard
        // test expects a side length of 42 back, so CreateSameClass has to carry the values over
        // as well as the class.
        hooks.CopyObjectToClipboard = [](CObject* object) { s_pHeld.reset(object->CreateSameClass()); };
        // Every paste hands out a new object, which the pointer can own while the held one stays
        // for another paste. An empty clipboard gives null.
        hooks.PasteObjectFromClipboard = [](bool) -> CObject* {
            return s_pHeld != nullptr ? s_pHeld->CreateSameClass() : nullptr;
        };
        // IsKindOf accepts derived classes, so a held square suits a pointer to shapes. An empty
        // clipboard suits nothing.
        hooks.ClipboardHoldsClass = [](const CClassInfo* classInfo) {
            return s_pHeld != nullptr && s_pHeld->IsKindOf(classInfo);
        };
        hooks.OpenObjectProperties = [](CObject* object, CObject* fileContext) {
            s_Openings.emplace_back(object, fileContext);
        };
    }
};

std::unique_ptr<CObject> FakeEditorServices::s_pHeld;
std::vector<std::pair<CObject*, CObject*>> FakeEditorServices::s_Openings;

// Opens windows on two kinds of object: m_Composite for the array rows and m_Holder for the
// pointer rows. The static helpers find rows by object and property; the others act on them.
class ContainerEditorsTest : public PropertyWindowFixture
{
protected:
    void SetUp() override
    {
        PropertyWindowFixture::SetUp();
        // Installed after the base set-up, so the fakes replace whatever the hooks hold by then.
        FakeEditorServices::Install(GetEditorHooks());
        // Makes the circle behind m_pFixed and leaves m_pAny empty, the state the pointer tests
        // start from.
        m_Holder.SetDefaults();
    }

    void TearDown() override
    {
        PropertyWindowFixture::TearDown();
        // Otherwise the static would keep its last object alive into the next test or to the end
        // of the program.
        FakeEditorServices::s_pHeld.reset();
    }

    static const Property* PropertyOf(const CObject& object, const char* name)
    {
        return object.GetClassInfo()->FindProperty(name);
    }

    // An array's own rows share one object and property and differ by the last argument: 0 is the
    // count row, 1 the append row. The result is null when the array has no such row, as with
    // fixed item names.
    static ArrayCountEditor* CountRow(CObject& object, const char* array)
    {
        return dynamic_cast<ArrayCountEditor*>(FindOpenPropertyEditor(&object, PropertyOf(object, array), 0));
    }

    static ArrayAppendEditor* AppendRow(CObject& object, const char* array)
    {
        return dynamic_cast<ArrayAppendEditor*>(FindOpenPropertyEditor(&object, PropertyOf(object, array), 1));
    }

    // Fetch the row again after any edit that changes the pointer; the window is rebuilt and the
    // earlier editor is no longer the one shown.
    static ObjectPointerEditor* PointerRow(CObject& object, const char* name)
    {
        return dynamic_cast<ObjectPointerEditor*>(FindOpenPropertyEditor(&object, PropertyOf(object, name), 0));
    }

    // Turns a class into its position in the row's list, which is what Choose expects. Entries
    // without a class, such as "(none)", do not match a real class, and -1 means the class is not
    // offered.
    static int32_t ChoiceOf(ObjectPointerEditor* editor, const CClassInfo* classInfo)
    {
        for (uint32_t i = 0; i < editor->GetClassChoices().GetCount(); i++)
            if (editor->GetChoiceClass(static_cast<int32_t>(i)) == classInfo)
                return static_cast<int32_t>(i);
        return -1;
    }

    static std::string LabelOf(const PropertyEditor* editor)
    {
        return editor->GetLabelWindow()->GetText().GetText();
    }

    // The rows of a level's "Rings", as the window shows them.
    PropertyEditor* RingsRow(uint32_t level)
    {
        const auto* levels = static_cast<const ObjectArrayProperty*>(PropertyOf(m_Composite, "Levels"));
        // The row belongs to the level's own object, not to the array, so the element is looked up
        // on every call. After a deletion RingsRow(0) therefore means the first level that is
        // left.
        CObject* element = levels->GetElement(&m_Composite, level);
        return FindOpenPropertyEditor(element, PropertyOf(*element, "Rings"), 0);
    }

    void Focus(PropertyEditor* editor)
    {
        GetOpenPropertyWindow()->ShowEditor(editor);
        // The tests read the count row's selection and button states right after this, so the tree
        // gets an update in which to follow the newly shown row.
        m_pTree->UpdateTree();
    }

    void Click(CJButton* button)
    {
        // The click may rebuild the window, the clicked button included. The scope holds the
        // destruction back until Click has returned.
        CDeferredDestroyScope scope;
        button->Click();
    }

    // A drop-down's choice confirmed, as the toolkit delivers it.
    void Choose(CJDropDown* dropDown, int32_t id)
    {
        CDeferredDestroyScope scope;
        dropDown->SelectItem(id, true);
        // Selecting the item is followed by the command to the parent by hand, the step in which
        // the owner acts on the choice. The drop-down itself may go in the rebuild, hence the
        // scope.
        dropDown->GetParent()->OnCommand(dropDown, 0);
    }

    // Runs a clipboard edit under the same protection as Click and passes on its answer, which is
    // worked out before the scope ends.
    template <typename Edit>
    bool Act(Edit edit)
    {
        CDeferredDestroyScope scope;
        return edit();
    }

    // Not defaulted by SetUp: a test that uses it calls SetDefaults first. m_Holder is defaulted
    // for every test.
    CTestComposite m_Composite;
    CShapeHolder m_Holder;
};

TEST_F(ContainerEditorsTest, TheCountRowShowsTheCountAndItsButtonsLiveOnlyWithASlotSelected)
{
    m_Composite.SetDefaults();
    auto* levels = static_cast<const ObjectArrayProperty*>(PropertyOf(m_Composite, "Levels"));
    levels->SetCount(&m_Composite, 2);
    Open(&m_Composite);
    ArrayCountEditor* count = CountRow(m_Composite, "Levels");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(LabelOf(count), "Levels Count:");
    EXPECT_STREQ(count->GetCountText()->GetText().GetText(), "2");
    // The marked spans become the hotkeys.
    EXPECT_STREQ(count->GetDeleteButton()->GetText().GetText(), "Delete Slot");
    EXPECT_STREQ(count->GetInsertButton()->GetText().GetText(), "Ins Slot Before");
    // The Delete and Insert keys press them.
    EXPECT_EQ(count->GetDeleteButton()->GetHotkeyChar(), 17);
    EXPECT_EQ(count->GetInsertButton()->GetHotkeyChar(), 16);
    // Nothing has been focused yet, so there is no slot for either button to work on.
    EXPECT_FALSE(count->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(count->GetInsertButton()->IsEnabled());

    // The second level's row: its label counts from one, with a blank.
    EXPECT_EQ(LabelOf(RingsRow(1)), "Rings 2:");
    Focus(RingsRow(1));
    // Selections count from zero while labels count from one: the row labelled "Rings 2:" is slot
    // 1.
    EXPECT_EQ(count->GetSelection(), 1);
    // The count row keeps the property as well as the slot, so that after a deletion it can show
    // the same property in the neighbouring slot.
    EXPECT_EQ(count->GetRememberedProperty(), RingsRow(1)->GetProperty());
    EXPECT_TRUE(count->GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(count->GetInsertButton()->IsEnabled());
}

TEST_F(ContainerEditorsTest, DeletingTheSecondOfTwoSelectsTheFirstAndShowsItsRememberedRow)
{
    m_Composite.SetDefaults();
    auto* levels = static_cast<const ObjectArrayProperty*>(PropertyOf(m_Composite, "Levels"));
    levels->SetCount(&m_Composite, 2);
    // Different values tell which of the two levels survives the deletion.
    static_cast<CTestStats*>(levels->GetElement(&m_Composite, 0))->m_Rings = 11;
    static_cast<CTestStats*>(levels->GetElement(&m_Composite, 1))->m_Rings = 22;
    Open(&m_Composite);
    // The focused row decides which slot the delete button removes, here slot 1.
    Focus(RingsRow(1));
    Click(CountRow(m_Composite, "Levels")->GetDeleteButton());

    ASSERT_EQ(levels->GetCount(&m_Composite), 1u);
    EXPECT_EQ(static_cast<CTestStats*>(levels->GetElement(&m_Composite, 0))->m_Rings, 11);
    ArrayCountEditor* count = CountRow(m_Composite, "Levels");
    // Slot 1 no longer exists, so the selection falls back to the last one left, slot 0, and the
    // window shows its "Rings" because that was the row focused before.
    EXPECT_EQ(count->GetSelection(), 0);
    EXPECT_STREQ(count->GetCountText()->GetText().GetText(), "1");
    EXPECT_EQ(GetOpenPropertyWindow()->FindEditorOnCurrentPage(), RingsRow(0));
}

TEST_F(ContainerEditorsTest, InsertingBeforeTheFirstAddsADefaultedSlotAndShowsIt)
{
    m_Composite.SetDefaults();
    auto* scores = static_cast<const ArrayProperty*>(PropertyOf(m_Composite, "Scores"));
    *static_cast<int32_t*>(scores->AppendElement(&m_Composite)) = 5;
    Open(&m_Composite);
    // Elements of a plain array share one element property; the element's address is what tells
    // their rows apart.
    const Property* score = scores->GetElementProperty();
    Focus(FindOpenPropertyEditor(scores->GetElement(&m_Composite, 0), score, 0));
    Click(CountRow(m_Composite, "Scores")->GetInsertButton());

    ASSERT_EQ(scores->GetCount(&m_Composite), 2u);
    // 7 is the default of a new score. It takes slot 0 and the old 5 moves on to slot 1, so the
    // insertion neither overwrites nor copies a neighbour.
    EXPECT_EQ(*static_cast<int32_t*>(scores->GetElement(&m_Composite, 0)), 7);
    EXPECT_EQ(*static_cast<int32_t*>(scores->GetElement(&m_Composite, 1)), 5);
    // The element is asked for again, since an address from before the insertion need not hold
    // once the array has grown.
    PropertyEditor* first = FindOpenPropertyEditor(scores->GetElement(&m_Composite, 0), score, 0);
    EXPECT_EQ(LabelOf(first), "Score 1:");
    EXPECT_EQ(GetOpenPropertyWindow()->FindEditorOnCurrentPage(), first);
}

// Runs the same steps over an array of plain values and an array of owned objects.
TEST_F(ContainerEditorsTest, AppendingShowsTheNewLastSlotOfEitherKind)
{
    struct Case
    {
        const char* array;
        const char* caption;
    };
    // The captions carry a lower-case name: "score" as in the row label "Score 1:", and
    // "cteststats" as in the element class CTestStats.
    const Case cases[] = {
        {"Scores", "<new score slot>"},
        {"Levels", "<new cteststats slot>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.array);
        // Empties the arrays for each round, so two clicks must give a count of exactly 2.
        m_Composite.SetDefaults();
        Open(&m_Composite);
        ArrayAppendEditor* append = AppendRow(m_Composite, c.array);
        ASSERT_NE(append, nullptr);
        EXPECT_STREQ(append->GetButton()->GetText().GetText(), c.caption);
        Click(append->GetButton());
        // The first click rebuilt the window, so the append row is looked up again and not reused.
        Click(AppendRow(m_Composite, c.array)->GetButton());

        // CSlotArray reads both kinds of array alike, so one check serves both cases.
        CSlotArray slots(PropertyOf(m_Composite, c.array), &m_Composite);
        ASSERT_EQ(slots.GetCount(), 2u);
        PropertyEditor* shown = GetOpenPropertyWindow()->FindEditorOnCurrentPage();
        ASSERT_NE(shown, nullptr);
        // Slot 1 is the second of the two, so the window moved on to the newest slot and did not
        // stay on the first.
        EXPECT_EQ(slots.FindSlotOf(shown), 1);
        // Closed before the next round resets the object, so no open row refers to elements that
        // are being replaced.
        Close();
    }
}

TEST_F(ContainerEditorsTest, DeletingTheOnlySlotShowsTheAppendRow)
{
    m_Composite.SetDefaults();
    auto* levels = static_cast<const ObjectArrayProperty*>(PropertyOf(m_Composite, "Levels"));
    levels->SetCount(&m_Composite, 1);
    Open(&m_Composite);
    Focus(RingsRow(0));
    Click(CountRow(m_Composite, "Levels")->GetDeleteButton());

    EXPECT_EQ(levels->GetCount(&m_Composite), 0u);
    // With no slot left the selection is -1, which also disables the delete button. The append row
    // is the one remaining place to show.
    EXPECT_EQ(CountRow(m_Composite, "Levels")->GetSelection(), -1);
    EXPECT_FALSE(CountRow(m_Composite, "Levels")->GetDeleteButton()->IsEnabled());
    EXPECT_EQ(GetOpenPropertyWindow()->FindEditorOnCurrentPage(), AppendRow(m_Composite, "Levels"));
}

TEST_F(ContainerEditorsTest, ItemNamesFixTheCountAndNameTheRows)
{
    m_Composite.SetDefaults();
    Open(&m_Composite);
    // An array with named items has a fixed length, so it gets neither a count row nor an append
    // row.
    EXPECT_EQ(CountRow(m_Composite, "Difficulties"), nullptr);
    EXPECT_EQ(AppendRow(m_Composite, "Difficulties"), nullptr);
    auto* difficulties = static_cast<const ObjectArrayProperty*>(PropertyOf(m_Composite, "Difficulties"));
    ASSERT_EQ(difficulties->GetCount(&m_Composite), 3u);
    CObject* hard = difficulties->GetElement(&m_Composite, 2);
    // The item's name replaces the number: index 2 is labelled "Hard Rings:" where a plain array
    // would say "Rings 3:".
    EXPECT_EQ(LabelOf(FindOpenPropertyEditor(hard, PropertyOf(*hard, "Rings"), 0)), "Hard Rings:");
}

TEST_F(ContainerEditorsTest, AnEmptyPointerOffersItsClassesByCategoryWithHelpLines)
{
    // Category and help text sit on the class info, which the whole program shares, so the old
    // category is kept to be put back.
    const CString category = CTestCircle::SGetClassInfo()->GetCategory();
    CTestCircle::SGetClassInfo()->SetCategory("Round");
    CTestSquare::SGetClassInfo()->SetHelpText("four equal sides");
    Open(&m_Holder);
    // Put back before the first check, so a failing ASSERT cannot leave the changes to later
    // tests. The row built its list during Open and still shows the changed texts.
    CTestCircle::SGetClassInfo()->SetCategory(category.GetText());
    CTestSquare::SGetClassInfo()->SetHelpText("");

    ObjectPointerEditor* any = PointerRow(m_Holder, "Any");
    ASSERT_NE(any->GetClassChooser(), nullptr);
    CChoiceList& choices = any->GetClassChoices();
    EXPECT_STREQ(BytesOf(choices.GetName(0)), "(none)");
    EXPECT_EQ(any->GetChoiceClass(0), nullptr);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < choices.GetCount(); i++)
        names.emplace_back(BytesOf(choices.GetName(i)));
    // The category becomes a path in front of the class name, "Round" and "Test Circle" giving
    // "Round/Test Circle".
    EXPECT_NE(std::find(names.begin(), names.end(), "Round/Test Circle"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Test Abstract Shape"), names.end());
    const int32_t square = ChoiceOf(any, CTestSquare::SGetClassInfo());
    // Guards the cast below, where -1 would turn into a huge index.
    ASSERT_GE(square, 0);
    EXPECT_STREQ(choices.GetItemDescription(static_cast<uint32_t>(square)).GetText(),
                 "TestSquare: four equal sides");
    EXPECT_TRUE(any->GetClassChooser()->IsEnabled());

    // A required pointer has no "(none)".
    EXPECT_NE(PointerRow(m_Holder, "Required")->GetChoiceClass(0), nullptr);
}

TEST_F(ContainerEditorsTest, AChosenClassIsMadeDefaultedAndFoldersAndNoneChangeNothing)
{
    Open(&m_Holder);
    ObjectPointerEditor* any = PointerRow(m_Holder, "Any");
    // The index is taken before the first choice and stays good for the second, because choosing
    // "(none)" leaves the pointer empty and the offered classes the same.
    const int32_t circle = ChoiceOf(any, CTestCircle::SGetClassInfo());
    Choose(any->GetClassChooser(), 0);
    EXPECT_EQ(m_Holder.m_pAny, nullptr);
    Choose(PointerRow(m_Holder, "Any")->GetClassChooser(), circle);
    ASSERT_NE(m_Holder.m_pAny, nullptr);
    EXPECT_EQ(m_Holder.m_pAny->GetClassInfo(), CTestCircle::SGetClassInfo());
    // A radius of 1 shows that the new object was given its defaults as well as being constructed.
    EXPECT_EQ(static_cast<CTestCircle*>(m_Holder.m_pAny)->m_Radius, 1.0f);
    // The window was built again: the row now shows the object.
    EXPECT_NE(PointerRow(m_Holder, "Any")->GetObjectButton(), nullptr);
}

TEST_F(ContainerEditorsTest, DeleteForgetsAndFreesTheObjectAndAClassChosenThenTakesItsPlace)
{
    // The history hears of the object while it still lives (asking its
    // class would be a use after free in the sanitizer build); a leak or a
    // second free of it is the sanitizer's report.
    static std::vector<const CClassInfo*> s_Forgotten;
    // The list is static because the hook is a plain function pointer whose lambda can capture
    // nothing. It is cleared in case the test is repeated in one process.
    s_Forgotten.clear();
    void (*const forget)(CObject*) = GetEditorHooks().ForgetObjectInPropertyHistory;
    GetEditorHooks().ForgetObjectInPropertyHistory = [](CObject* object) {
        s_Forgotten.push_back(object->GetClassInfo());
    };
    m_Holder.m_pAny = new CTestSquare();
    // Construction alone does not stand for defaults here; an object made by hand gets them
    // explicitly before a row shows it.
    m_Holder.m_pAny->SetDefaults();
    Open(&m_Holder);
    ASSERT_NE(PointerRow(m_Holder, "Any")->GetDeleteButton(), nullptr);
    Click(PointerRow(m_Holder, "Any")->GetDeleteButton());
    EXPECT_EQ(m_Holder.m_pAny, nullptr);
    // Exactly one entry: the history hears of the deleted square once.
    EXPECT_EQ(s_Forgotten, (std::vector<const CClassInfo*>{CTestSquare::SGetClassInfo()}));

    // The row offers the classes again; a circle chosen is made defaulted.
    ObjectPointerEditor* any = PointerRow(m_Holder, "Any");
    ASSERT_NE(any->GetClassChooser(), nullptr);
    EXPECT_EQ(any->GetDeleteButton(), nullptr);
    Choose(any->GetClassChooser(), ChoiceOf(any, CTestCircle::SGetClassInfo()));
    GetEditorHooks().ForgetObjectInPropertyHistory = forget;
    ASSERT_NE(m_Holder.m_pAny, nullptr);
    EXPECT_EQ(m_Holder.m_pAny->GetClassInfo(), CTestCircle::SGetClassInfo());
    EXPECT_EQ(static_cast<CTestCircle*>(m_Holder.m_pAny)->m_Radius, 1.0f);
    // Filling an empty pointer replaces no object, so the count stays at the one from the
    // deletion.
    EXPECT_EQ(s_Forgotten.size(), 1u);
}

TEST_F(ContainerEditorsTest, AFixedClassOffersNoDeleteAndDisablesTheChooser)
{
    Open(&m_Holder);
    ObjectPointerEditor* fixed = PointerRow(m_Holder, "Fixed");
    ASSERT_NE(m_Holder.m_pFixed, nullptr);
    EXPECT_NE(fixed->GetObjectButton(), nullptr);
    EXPECT_EQ(fixed->GetDeleteButton(), nullptr);
    // The argument true asks whether the operation is possible without doing it; false carries it
    // out. The clipboard test uses both forms in turn.
    EXPECT_FALSE(fixed->Clear(true));
    Close();

    // The window is closed first so that no row still shows the object, and the pointer is nulled
    // so that neither the next window nor the holder's destructor touches it again.
    delete m_Holder.m_pFixed;
    m_Holder.m_pFixed = nullptr;
    Open(&m_Holder);
    EXPECT_FALSE(PointerRow(m_Holder, "Fixed")->GetClassChooser()->IsEnabled());
}

TEST_F(ContainerEditorsTest, TheObjectsButtonOpensItWithTheOuterFileContext)
{
    m_Holder.m_pAny = new CTestSquare();
    m_Holder.m_pAny->SetDefaults();
    // Its class does not matter; it serves as an address to recognise in the recorded opening.
    CTestUnrelated file;
    {
        CDeferredDestroyScope scope;
        // Called directly to pass a file context that is not the edited object. The button must
        // hand on this same context, not the holder.
        OpenPropertyWindow(&m_pTree->Root(), &m_Holder, &file, true);
    }
    ObjectPointerEditor* any = PointerRow(m_Holder, "Any");
    EXPECT_NE(any->GetDeleteButton(), nullptr);
    Click(any->GetObjectButton());
    ASSERT_EQ(FakeEditorServices::s_Openings.size(), 1u);
    EXPECT_EQ(FakeEditorServices::s_Openings[0].first, m_Holder.m_pAny);
    EXPECT_EQ(FakeEditorServices::s_Openings[0].second, &file);
}

TEST_F(ContainerEditorsTest, TheObjectsButtonShowsItsDescriptionAtTheSampleTextsWidth)
{
    m_Holder.m_pAny = new CTestSquare();
    m_Holder.m_pAny->SetDefaults();
    // The comment is a dynamic property: it has no member in the class, and its value is created
    // on the object when first asked for.
    const Property* comment = CObject::SGetClassInfo()->GetDynamicPropertyTable()->FindByName("Comment");
    comment->FromText(m_Holder.m_pAny->GetOrCreateDynamicValue(comment), "a short one", nullptr);
    Open(&m_Holder);
    ObjectPointerEditor* any = PointerRow(m_Holder, "Any");
    ASSERT_NE(any->GetObjectButton(), nullptr);
    ASSERT_NE(any->GetCommentText(), nullptr);
    // Its description: the class name and its values.
    EXPECT_STREQ(any->GetObjectButton()->GetText().GetText(), "Test Square 1 0 ");
    // Every object's button and comment are as wide as the sample texts
    // make them, whatever they say.
    CJWindow* page = any->GetPageClient();
    // The samples are built on the same page as the row, so the widths are compared under the same
    // conditions and no pixel counts are written down.
    CJButton sampleButton(page, "Max Button Width Example Text. Testing, testing, 123");
    CJStaticText sampleComment(page, "Max Button Width Example Text");
    EXPECT_EQ(any->GetObjectButton()->GetWidth(), sampleButton.GetWidth());
    EXPECT_EQ(any->GetCommentText()->GetWidth(), sampleComment.GetWidth());
    // Shows that the two samples differ, without which the checks above could not tell the
    // button's width from the comment's.
    EXPECT_GT(sampleButton.GetWidth(), sampleComment.GetWidth());
}

TEST_F(ContainerEditorsTest, ACommentIsShownAndMakesTheRowTaller)
{
    // "Fixed" is registered right after "Any", so the distance between their labels is the height
    // the "Any" row takes up.
    auto nextLabelGap = [this]() {
        Open(&m_Holder);
        const int32_t gap = PointerRow(m_Holder, "Fixed")->GetLabelWindow()->GetRect().top -
                            PointerRow(m_Holder, "Any")->GetLabelWindow()->GetRect().top;
        return gap;
    };
    m_Holder.m_pAny = new CTestSquare();
    m_Holder.m_pAny->SetDefaults();
    const int32_t plain = nextLabelGap();
    EXPECT_EQ(PointerRow(m_Holder, "Any")->GetCommentText(), nullptr);
    Close();

    const Property* comment = CObject::SGetClassInfo()->GetDynamicPropertyTable()->FindByName("Comment");
    comment->FromText(m_Holder.m_pAny->GetOrCreateDynamicValue(comment), "the corner piece", nullptr);
    const int32_t commented = nextLabelGap();
    CJStaticText* text = PointerRow(m_Holder, "Any")->GetCommentText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText().GetText(), "the corner piece");
    // Subtracting the plain height leaves what the comment adds, one point size of the window's
    // font.
    EXPECT_EQ(commented - plain, GetOpenPropertyWindow()->GetFont()->GetPointSize());
}

TEST_F(ContainerEditorsTest, ASoundActionBecomesAListAndBack)
{
    m_Holder.m_pAction = new CActionPlaySound();
    Open(&m_Holder);
    ObjectPointerEditor* action = PointerRow(m_Holder, "Action");
    ASSERT_NE(action->GetConvertChooser(), nullptr);
    CChoiceList& conversions = action->GetConversions();
    EXPECT_STREQ(BytesOf(conversions.GetName(0)), ".Convert to...");
    const int32_t wrap = conversions.Find("Simultaneous Actions(ActionPlaySound, ...)", -1);
    // Entry 0 is the caption, so a real conversion has to come after it; -1 would mean it was not
    // found.
    ASSERT_GT(wrap, 0);
    // Kept to compare by address: the conversions must move this very object into the list and out
    // again, not copy it.
    CAction* sound = m_Holder.m_pAction;
    // The caption entry does nothing.
    Choose(action->GetConvertChooser(), 0);
    EXPECT_EQ(m_Holder.m_pAction, sound);
    Choose(action->GetConvertChooser(), wrap);
    ASSERT_EQ(m_Holder.m_pAction->GetClassInfo(), CActionSimultaneousActions::SGetClassInfo());
    EXPECT_EQ(static_cast<CActionMultipleActions*>(m_Holder.m_pAction)->GetChild(0), sound);

    ObjectPointerEditor* list = PointerRow(m_Holder, "Action");
    const int32_t unwrap = list->GetConversions().Find("Single Play Sound action", -1);
    ASSERT_GT(unwrap, 0);
    Choose(list->GetConvertChooser(), unwrap);
    // The list is gone and the original action is back in the pointer, so unwrapping has to take
    // the child out before the list is freed.
    EXPECT_EQ(m_Holder.m_pAction, sound);
}

TEST_F(ContainerEditorsTest, TheClipboardCopiesPastesClearsAndCutsTheObject)
{
    m_Holder.m_pAny = new CTestSquare();
    m_Holder.m_pAny->SetDefaults();
    // A value set by hand, so that a pasted object that was merely defaulted would be noticed.
    static_cast<CTestSquare*>(m_Holder.m_pAny)->m_SideLength = 42;
    Open(&m_Holder);
    ObjectPointerEditor* any = PointerRow(m_Holder, "Any");
    EXPECT_TRUE(any->IsClipboardEnabled());
    // Nothing has been copied yet, so asking about a paste is refused.
    EXPECT_FALSE(any->Paste(true));
    EXPECT_TRUE(Act([&] { return any->Copy(false); }));

    // Clear and paste again: an equal copy in place of the freed one.
    EXPECT_TRUE(Act([&] { return PointerRow(m_Holder, "Any")->Clear(false); }));
    EXPECT_EQ(m_Holder.m_pAny, nullptr);
    EXPECT_TRUE(PointerRow(m_Holder, "Any")->Paste(true));
    EXPECT_TRUE(Act([&] { return PointerRow(m_Holder, "Any")->Paste(false); }));
    ASSERT_NE(m_Holder.m_pAny, nullptr);
    EXPECT_EQ(static_cast<CTestSquare*>(m_Holder.m_pAny)->m_SideLength, 42);

    // Cut: the clipboard holds it, the pointer is empty.
    FakeEditorServices::s_pHeld.reset();
    EXPECT_TRUE(Act([&] { return PointerRow(m_Holder, "Any")->Cut(false); }));
    EXPECT_EQ(m_Holder.m_pAny, nullptr);
    ASSERT_NE(FakeEditorServices::s_pHeld, nullptr);
    EXPECT_EQ(FakeEditorServices::s_pHeld->GetClassInfo(), CTestSquare::SGetClassInfo());

    // An unrelated class is refused.
    FakeEditorServices::s_pHeld = std::make_unique<CTestUnrelated>();
    // Both the question and the real paste refuse a class that is not a shape, and the pointer
    // stays empty.
    EXPECT_FALSE(PointerRow(m_Holder, "Any")->Paste(true));
    EXPECT_FALSE(Act([&] { return PointerRow(m_Holder, "Any")->Paste(false); }));
    EXPECT_EQ(m_Holder.m_pAny, nullptr);
}

} // namespace

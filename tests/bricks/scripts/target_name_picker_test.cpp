/*
 * Tests the field that edits the target name of a script reference, and the picker window its
 * "Pick" button opens over the level editor. The editor is replaced by hooks that read and write
 * one FakeLevelEditor, which the fixture owns and the hooks find through a file-wide pointer. A
 * test inspects the reference to get a field, may press "Pick" to get a picker, then drives both
 * with button presses, keys and editor commands. The results are read from the reference's name,
 * the shown texts, the editor's selection and its active tool. Closing windows are deleted at the
 * end of a deferred-destroy scope, so tests check the outcome after that scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/editor_hooks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "game/bricks/scripts/script_reference_to_target.h"
#include "game/bricks/scripts/target_name_field.h"
#include "game/bricks/scripts/target_name_picker.h"
#include "tests/support/playfield/brick_script_field.h"
#include "tests/support/ui/window_test_tree.h"

namespace {
// The inspector as the field sees it: its page, which hands the controls'
// commands to the field, and the owner of the field, deleted with it.
class CFakeInspector : public CJWindow
{
public:
    explicit CFakeInspector(CJWindow* parent)
        : CJWindow(parent)
    {
    }

    void OnCommand(CJWindow* source, int32_t code) override
    {
        // The page has no field until the AddLabelledField hook has handed it one, so a command
        // that arrives earlier is dropped.
        if (m_pField != nullptr)
            m_pField->OnControlEvent(source, code);
    }

    // Owns the field: the hook receives a raw pointer and stores it here, so deleting the page
    // deletes the field too.
    std::unique_ptr<PropertyEditor> m_pField;
};

// The level editor's side of the hooks.
struct FakeLevelEditor
{
    // Parent of the picker. With no picker open it has no child, which is how the tests see that a
    // picker has closed.
    CJWindow* m_pWindow = nullptr;
    // Null while no page is open. Whoever deletes the page must clear this, because TearDown
    // deletes whatever it still points to.
    CFakeInspector* m_pInspector = nullptr;
    CJWindow* m_pActiveTool = nullptr;
    std::vector<CObject*> m_Selection;
    // Numbers the names given to unnamed bricks, so the first one is "Unnamed 1".
    int32_t m_NamesGiven = 0;

    // The editor reports every change of its selection to its active tool.
    void Select(const std::vector<CObject*>& objects)
    {
        // Stored before the tool is told, so a tool that asks for the selection while handling the
        // command gets the new one.
        m_Selection = objects;
        if (m_pActiveTool != nullptr)
            m_pActiveTool->OnCommand(m_pWindow, 1);
    }
};

// The hooks are lambdas without captures, so they reach the running test's editor through this
// pointer. It is valid from SetUp to TearDown.
FakeLevelEditor* s_pEditor = nullptr;

void InstallFakeHooks()
{
    // A reference to the global hooks, so the assignments below take effect at once and stay until
    // TearDown puts the saved set back.
    CEditorHooks& hooks = GetEditorHooks();
    hooks.AddLabelledField = [](CPropertyWindow*, PropertyEditor* editor, const char*) {
        // The page takes the field before its controls are made, so a command sent during their
        // creation already has a field to go to.
        s_pEditor->m_pInspector->m_pField.reset(editor);
        editor->CreateControl(true);
    };
    hooks.GetPageClient = [](CPropertyWindow*, const PropertyEditor*) -> CJWindow* { return s_pEditor->m_pInspector; };
    hooks.GetLevelEditorWindow = []() { return s_pEditor->m_pWindow; };
    hooks.GetPropertyWindowFrame = [](CPropertyWindow*) -> CJWindow* { return s_pEditor->m_pInspector; };
    hooks.SetActiveTool = [](CJWindow* tool) { s_pEditor->m_pActiveTool = tool; };
    hooks.ClearActiveTool = []() { s_pEditor->m_pActiveTool = nullptr; };
    hooks.GetSelection = [](CDynamicArray<CObject*>& objects) {
        for (CObject* object : s_pEditor->m_Selection)
            objects.Add(object);
    };
    // Goes through Select, so a tool that sets the selection is told of its own change as well.
    // The picker has to tell that echo from a click of the user.
    hooks.SetSelection = [](const CDynamicArray<CObject*>& objects) {
        std::vector<CObject*> selection;
        for (uint32_t i = 0; i < objects.GetCount(); i++)
            selection.push_back(objects[i]);
        s_pEditor->Select(selection);
    };
    hooks.AssignUniqueName = [](CObject* object) {
        // The cast is unchecked: the hook may be given nothing but bricks.
        auto* brick = static_cast<CBrickBase*>(object);
        brick->m_Name = ("Unnamed " + std::to_string(++s_pEditor->m_NamesGiven)).c_str();
    };
    hooks.CloseOpenPropertyWindow = []() {
        // Destroy can leave the page queued for deletion while a deferred scope is open, whereas
        // the pointer is cleared at once. TearDown then does not delete the page a second time.
        s_pEditor->m_pInspector->Destroy();
        s_pEditor->m_pInspector = nullptr;
    };
}

class TargetNamePickerTest : public BrickScriptFieldTest
{
protected:
    void SetUp() override
    {
        // The toolkit first: its start resets state that the bricks' data
        // then fills.
        m_pTree = std::make_unique<CWindowTestTree>();
        BrickScriptFieldTest::SetUp();
        // Copied before the fakes overwrite the global hooks, so that TearDown can restore them
        // for other tests.
        m_SavedHooks = GetEditorHooks();
        s_pEditor = &m_Editor;
        InstallFakeHooks();
        m_Editor.m_pWindow = new CJWindow(&m_pTree->Root());
        m_pTree->Root().AddChild(m_Editor.m_pWindow);
        m_Editor.m_pWindow->SetRect(CRect{0, 0, 800, 600});
    }

    void TearDown() override
    {
        // The windows go while the fake hooks and s_pEditor are still in place, so a hook called
        // during their deletion still finds its editor. The toolkit goes last, in the reverse of
        // the order in SetUp.
        m_Editor.m_pWindow->DeleteNow();
        if (m_Editor.m_pInspector != nullptr)
            m_Editor.m_pInspector->DeleteNow();
        GetEditorHooks() = m_SavedHooks;
        s_pEditor = nullptr;
        BrickScriptFieldTest::TearDown();
        m_pTree.reset();
    }

    // Inspects the reference: the "Name" property makes its field on a new
    // inspector page.
    TargetNameField* Inspect()
    {
        m_Editor.m_pInspector = new CFakeInspector(&m_pTree->Root());
        m_pTree->Root().AddChild(m_Editor.m_pInspector);
        const Property* name = CScriptReferenceToTarget::SGetClassInfo()->FindProperty("Name");
        // The property makes the field and passes it to the AddLabelledField hook, which stores it
        // in the page; the next line reads it from there. The property window may be null because
        // the fake hooks ignore it.
        name->CreateEditor(nullptr, &m_Reference, name, "Name");
        return static_cast<TargetNameField*>(m_Editor.m_pInspector->m_pField.get());
    }

    // The field's "Pick", as a click of the user would send it.
    TargetNamePicker* Pick(TargetNameField* field)
    {
        // Holds back the deletion of windows destroyed during the press until the handler has
        // returned.
        CDeferredDestroyScope scope;
        field->GetPickButton()->Fire();
        // The picker is found as the front child of the editor's window, so the result is null if
        // none was opened.
        return static_cast<TargetNamePicker*>(m_Editor.m_pWindow->GetFrontChild());
    }

    // Copies into a std::string so that the expectations compare characters and not pointers.
    static std::string TextOf(const CJWindow* window) { return window->GetText().GetText(); }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CEditorHooks m_SavedHooks;
    FakeLevelEditor m_Editor;
    // Lives in the fixture and not in the page, so its name can still be read after the inspector
    // has gone.
    CScriptReferenceToTarget m_Reference;
};

TEST_F(TargetNamePickerTest, AnEmptyNameShowsAnEmptySampleSizedBoxAndADisabledZeroCount)
{
    TargetNameField* field = Inspect();
    ASSERT_NE(field, nullptr);
    // A box made from the sample text gives the expected width, which keeps the test independent
    // of the font's measurements.
    CJEditBox* sample = new CJEditBox(m_Editor.m_pInspector, "Let's give them some room");
    EXPECT_EQ(field->GetEditBox()->GetWidth(), sample->GetWidth());
    sample->DeleteNow();
    EXPECT_EQ(TextOf(field->GetEditBox()), "");
    EXPECT_EQ(TextOf(field->GetQuantityButton()), "(Qty 0)");
    EXPECT_FALSE(field->GetQuantityButton()->IsEnabled());
}

TEST_F(TargetNamePickerTest, TheFieldCountsEveryCaseOfTheNameAndSelectsThemFromTheCount)
{
    CBrickBase* gate = AddNamedBrick("Gate", 100.0f, 50.0f);
    CBrickBase* upper = AddNamedBrick("GATE", 150.0f, 50.0f);
    AddNamedBrick("Other", 200.0f, 50.0f);
    m_Reference.m_Name = "gate";
    TargetNameField* field = Inspect();
    EXPECT_EQ(TextOf(field->GetQuantityButton()), "(Qty 2)");
    EXPECT_TRUE(field->GetQuantityButton()->IsEnabled());

    field->GetEditBox()->SetText(CString("other"));
    // Sends the edit on to the field through the page's OnCommand; the field then writes the name
    // into the reference and counts again.
    field->GetEditBox()->SendCommand(1);
    EXPECT_EQ(std::string(m_Reference.m_Name.GetText()), "other");
    EXPECT_EQ(TextOf(field->GetQuantityButton()), "(Qty 1)");

    field->GetEditBox()->SetText(CString("GaTe"));
    field->GetEditBox()->SendCommand(1);
    {
        // The count closes the inspector, and the field with it.
        CDeferredDestroyScope scope;
        field->GetQuantityButton()->Fire();
    }
    EXPECT_EQ(m_Editor.m_pInspector, nullptr);
    // "GaTe" matches both "Gate" and "GATE" but not "Other", so two bricks end up selected.
    EXPECT_EQ(m_Editor.m_Selection, (std::vector<CObject*>{gate, upper}));
}

TEST_F(TargetNamePickerTest, OpeningHidesTheInspectorAndSelectsTheNamedBricks)
{
    CBrickBase* gate = AddNamedBrick("Gate", 100.0f, 50.0f);
    CBrickBase* upper = AddNamedBrick("GATE", 150.0f, 50.0f);
    AddNamedBrick("Other", 200.0f, 50.0f);
    m_Reference.m_Name = "gate";
    TargetNamePicker* picker = Pick(Inspect());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(TextOf(picker), "Select Layer Part");
    EXPECT_EQ(m_Editor.m_pActiveTool, picker);
    // The page is hidden, not closed, because the picker still has to write its result back to the
    // field.
    EXPECT_FALSE(m_Editor.m_pInspector->IsVisible());
    EXPECT_EQ(TextOf(picker->GetEditBox()), "gate");
    EXPECT_EQ(TextOf(picker->GetQuantityLabel()), "(Qty 2)");
    // The picker's own selection is not taken for the user's pick.
    EXPECT_EQ(m_Editor.m_Selection, (std::vector<CObject*>{gate, upper}));
    // Taking the echo for a click would have replaced the typed "gate" with a brick's own
    // spelling, such as "Gate".
    EXPECT_EQ(TextOf(picker->GetEditBox()), "gate");
}

TEST_F(TargetNamePickerTest, ClickedBricksNameTheTarget)
{
    CBrickBase* gate = AddNamedBrick("Gate", 100.0f, 50.0f);
    CBrickBase* upper = AddNamedBrick("GATE", 150.0f, 50.0f);
    CBrickBase* other = AddNamedBrick("Other", 200.0f, 50.0f);
    CBrickBase* unnamed = AddNamedBrick("", 250.0f, 50.0f);
    struct Case
    {
        std::vector<CObject*> clicked;
        const char* text;
        const char* quantity;
        std::vector<CObject*> selected;
    };
    // The cases run in turn on one picker, so each also shows that the previous text and selection
    // are replaced.
    const Case cases[] = {
        // One click names the brick and selects every brick of its name.
        {{upper}, "GATE", "(Qty 2)", {gate, upper}},
        // Two bricks of one name in different cases give the name once.
        {{upper, gate}, "GATE", "(Qty 2)", {gate, upper}},
        // Different names give a list that names no brick.
        {{gate, other}, "Gate, Other", "(Qty 0)", {}},
        // A brick without a name receives one first.
        {{unnamed}, "Unnamed 1", "(Qty 1)", {unnamed}},
        {{}, "", "(Qty 0)", {}},
    };
    TargetNamePicker* picker = Pick(Inspect());
    for (const Case& c : cases)
    {
        // The picker answers this command by setting the selection itself. Clicking only "GATE"
        // therefore leaves both "Gate" and "GATE" selected.
        m_Editor.Select(c.clicked);
        EXPECT_EQ(TextOf(picker->GetEditBox()), c.text);
        EXPECT_EQ(TextOf(picker->GetQuantityLabel()), c.quantity) << c.text;
        EXPECT_EQ(m_Editor.m_Selection, c.selected) << c.text;
    }
    // The new name is given to the brick itself and not merely shown in the picker.
    EXPECT_EQ(std::string(unnamed->GetName().GetText()), "Unnamed 1");
}

TEST_F(TargetNamePickerTest, EveryWayOfClosingShowsTheInspectorAndOnlyAcceptingWrites)
{
    AddNamedBrick("Gate", 100.0f, 50.0f);
    AddNamedBrick("Other", 200.0f, 50.0f);
    struct Case
    {
        const char* how;
        bool writes;
    };
    const Case cases[] = {
        {"Enter", true}, {"OK", true}, {"double-click", true}, {"Escape", false}, {"close box", false}};
    for (const Case& c : cases)
    {
        m_Reference.m_Name = "Gate";
        // Each pass needs a new page and picker, since closing ends the picker and the pass
        // deletes the page.
        TargetNameField* field = Inspect();
        TargetNamePicker* picker = Pick(field);
        picker->GetEditBox()->SetText(CString("Other"));
        const std::string how = c.how;
        if (how == "Enter" || how == "Escape")
        {
            CDeferredDestroyScope scope;
            EXPECT_TRUE(picker->KeyDown(how == "Enter" ? KEY_ENTER : KEY_ESCAPE));
        }
        else
        {
            // The scope ends before the checks, so a closed picker has really left the editor's
            // window by then.
            CDeferredDestroyScope scope;
            if (how == "OK")
                picker->GetOkButton()->Fire();
            else if (how == "double-click")
                picker->OnCommand(m_Editor.m_pWindow, 0);
            else
                picker->GetCloseBox()->Fire();
        }
        EXPECT_EQ(m_Editor.m_pWindow->GetFrontChild(), nullptr) << how;
        EXPECT_EQ(m_Editor.m_pActiveTool, nullptr) << how;
        EXPECT_TRUE(m_Editor.m_pInspector->IsVisible()) << how;
        const char* expected = c.writes ? "Other" : "Gate";
        EXPECT_EQ(std::string(m_Reference.m_Name.GetText()), expected) << how;
        EXPECT_EQ(TextOf(field->GetEditBox()), expected) << how;
        // The page outlives the picker, so it is deleted here, and the pointer is cleared to keep
        // TearDown from deleting it again.
        m_Editor.m_pInspector->DeleteNow();
        m_Editor.m_pInspector = nullptr;
    }
}

TEST_F(TargetNamePickerTest, AnInspectorClosedUnderThePickerIsNeverWrittenTo)
{
    AddNamedBrick("Gate", 100.0f, 50.0f);
    AddNamedBrick("Other", 200.0f, 50.0f);
    m_Reference.m_Name = "Gate";
    TargetNamePicker* picker = Pick(Inspect());
    picker->GetEditBox()->SetText(CString("Other"));
    // Called outside a deferred scope, unlike in the next test, and with an edited name still
    // waiting in the picker.
    GetEditorHooks().CloseOpenPropertyWindow();
    {
        CDeferredDestroyScope scope;
        EXPECT_TRUE(picker->KeyDown(KEY_ENTER));
    }
    // Enter would normally write "Other". With the field gone, the key is still handled and the
    // picker closes, but the reference keeps its name.
    EXPECT_EQ(std::string(m_Reference.m_Name.GetText()), "Gate");
    EXPECT_EQ(m_Editor.m_pWindow->GetFrontChild(), nullptr);
    EXPECT_EQ(m_Editor.m_pActiveTool, nullptr);
}

TEST_F(TargetNamePickerTest, APickerWhoseInspectorWentClosesByItself)
{
    m_Reference.m_Name = "Gate";
    Pick(Inspect());
    {
        // Still queued for deletion: the picker must not wait for it.
        CDeferredDestroyScope scope;
        GetEditorHooks().CloseOpenPropertyWindow();
        // A single update of the tree has to be enough, without a key or a button, while the page
        // is merely queued for deletion.
        m_pTree->UpdateTree();
    }
    EXPECT_EQ(m_Editor.m_pWindow->GetFrontChild(), nullptr);
    EXPECT_EQ(m_Editor.m_pActiveTool, nullptr);
    EXPECT_EQ(std::string(m_Reference.m_Name.GetText()), "Gate");
}
}

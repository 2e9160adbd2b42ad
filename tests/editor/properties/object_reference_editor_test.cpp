/*
 * Tests the editor that a property window shows for an integer property holding an index into a
 * list. The fixture supplies a list of four items and a CReferrer whose int members are the
 * indices, and every list property finds its list through one file-wide pointer. A test sets that
 * pointer and the starting index first, opens the window, looks the editor up by property name,
 * then works its controls through clicks, keys, selections or direct events. The checks compare
 * the stored index, the drop-down's selection, the windows now open and, for lists with an item
 * action, a log of the calls made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/browsers/image_browser.h"
#include "editor/properties/editors/object_reference_editor.h"
#include "engine/core/program/executable_command.h"
#include "engine/object/class_info.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/object/object.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/tree/key_codes.h"
#include "tests/editor/properties/property_window_fixture.h"
#include "tests/editor/properties/reference_captions.h"
#include "tests/support/ui/browser_lists.h"
#include "tests/support/files/name_bytes.h"

// References into registered test lists, edited in the property window:
// "Alpha" and "Beta" at the root, "Gamma" in "Sub", "Delta" in "Sub/Deeper".

namespace {
// The position in this list is the id stored in a reference, so valid ids run from 0 to 3. The
// slashes make the folders: id 3 is "Delta" inside "Sub/Deeper".
const std::vector<const char*> kNames = {"Alpha", "Beta", "Sub/Gamma", "Sub/Deeper/Delta"};

// A list whose item action is counted, as the sound list plays.
class CPlayedList : public CBrowserTestList
{
public:
    CPlayedList()
        : CBrowserTestList("Noises", {"Bang", "Boom", "Crash"}, false, false)
    {
    }
    bool HasItemAction() override { return true; }
    const char* GetItemActionCaption() override { return "Play"; }
    // Both ways of reaching an item write to the same log under different words, so a test can
    // check the count, the order and the cause of the calls together.
    void DoItemAction(uint32_t index) override { m_Played.push_back("action " + std::to_string(index)); }
    void ActivateItem(uint32_t index) override { m_Played.push_back("chosen " + std::to_string(index)); }

    std::vector<std::string> m_Played;
};

// The lists the references of a CReferrer point into, set by each test.
VirtualArray* s_pPictureList = nullptr;

class CPictureItemProperty : public ListItemProperty
{
public:
    CPictureItemProperty(const char* name, CPropertyMember<int32_t> member, int32_t editorMode, bool reopen)
        : ListItemProperty(name, member, editorMode, nullptr, nullptr, reopen)
    {
    }
    // The object passed in is ignored and the pointer is read on each call. The properties are
    // registered once for the class, yet a test can aim them at another list by changing the
    // pointer.
    VirtualArray* GetList(const void*) const override { return s_pPictureList; }
    // Copies through the derived type, so the clone keeps this GetList override.
    Property* Clone() const override { return new CPictureItemProperty(*this); }
};

class CReferrer : public CObject
{
    VP_DECLARE_CLASS(CReferrer)
public:
    CReferrer() { ConstructProperties(SGetClassInfo()); }
    ~CReferrer() override { DestroyProperties(SGetClassInfo()); }

    // The three indices differ only in how their properties are registered: editable, read-only,
    // and editable with a window rebuild.
    int32_t m_Picture = 0;
    int32_t m_Fixed = 0;
    int32_t m_Rebuilding = 0;
};

VP_IMPLEMENT_CLASS(CReferrer, CObject, 1.0f)

void CReferrer::RegisterProperties(CClassInfo* classInfo)
{
    // The last argument is the reopen flag; of the three properties only "Rebuilding" sets it.
    classInfo->AddProperty(new CPictureItemProperty("Picture", VP_MEMBER(m_Picture), EDITOR_EDITABLE, false));
    classInfo->AddProperty(new CPictureItemProperty("Fixed", VP_MEMBER(m_Fixed), EDITOR_READ_ONLY, false));
    classInfo->AddProperty(new CPictureItemProperty("Rebuilding", VP_MEMBER(m_Rebuilding), EDITOR_EDITABLE, true));
}

class ObjectReferenceEditors : public PropertyWindowFixture
{
protected:
    ObjectReferenceEditors()
        : m_Pictures("Pictures", kNames, true)
    {
        // This is what earns the list its "New" button; the otherwise similar "Plain" list in the
        // first test lacks the call and gets only "Edit Browse".
        m_Pictures.AllowNewItems();
        s_pPictureList = &m_Pictures;
    }

    void TearDown() override
    {
        // Browsers and dialogs are children of the root, not of the property window, so they are
        // closed separately. The list pointer is cleared last, so that GetList does not turn null
        // while windows are still being taken down.
        CloseTopWindows();
        PropertyWindowFixture::TearDown();
        s_pPictureList = nullptr;
    }

    // Browsers and dialogs left open at the root.
    void CloseTopWindows()
    {
        // The loop asks each child for its next sibling after Destroy has been called on it, so
        // actual destruction has to wait until this scope ends.
        CDeferredDestroyScope scope;
        for (CJWindow* child = m_pTree->Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (dynamic_cast<CImageBrowser*>(child) != nullptr || dynamic_cast<CFileNameDialog*>(child) != nullptr)
                child->Destroy();
    }

    CObjectReferenceEditor* EditorOf(const char* name)
    {
        // Gives null when no window is open or when the named editor is of another type. The
        // result belongs to the current window, so look it up again after anything that may
        // replace that window.
        CPropertyWindow* window = GetOpenPropertyWindow();
        return window != nullptr ? dynamic_cast<CObjectReferenceEditor*>(EditorNamed(window, name)) : nullptr;
    }

    void Click(CJWindow* control)
    {
        // The centre is worked out before the press, because the click may close the control's own
        // window. Edges 10 and 50 give 30.
        const CRect& rect = control->GetScreenRect();
        const int32_t x = (rect.left + rect.right) / 2;
        const int32_t y = (rect.top + rect.bottom) / 2;
        m_pTree->Press(0, x, y);
        m_pTree->Release(0, x, y);
    }

    // The browser standing on the root, wherever a rebuilt window put it.
    CImageBrowser* FrontBrowser()
    {
        // A browser already being destroyed can still be linked under the root, so dying ones are
        // skipped.
        for (CJWindow* child = m_pTree->Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (auto* browser = dynamic_cast<CImageBrowser*>(child); browser != nullptr && !browser->IsDying())
                return browser;
        return nullptr;
    }

    // As members, the list and the referrer are still alive during TearDown, when the windows that
    // refer to them close.
    CBrowserTestList m_Pictures;
    CReferrer m_Referrer;
};

} // namespace

TEST_F(ObjectReferenceEditors, TheListDecidesTheButtons)
{
    CPlayedList noises;
    CBrowserTestList plain("Plain", kNames, true);
    CBrowserTestList unregisteredMaker("Unpictured", kNames, true, false);
    struct Case
    {
        VirtualArray* list;
        const char* buttons;
    };
    // Each row pairs a list with the exact captions expected, so a surplus button fails the test
    // as surely as a missing one.
    const Case cases[] = {
        {&m_Pictures, "Edit Browse New"},
        {&plain, "Edit Browse"},
        {&unregisteredMaker, "Edit"},
        {&noises, "Play"},
    };
    for (const Case& row : cases)
    {
        // The list is switched before Open, and the window is closed at the end of the round, so
        // each row is judged on a newly built editor.
        s_pPictureList = row.list;
        Open(&m_Referrer);
        CObjectReferenceEditor* editor = EditorOf("Picture");
        ASSERT_NE(editor, nullptr) << row.buttons;
        EXPECT_EQ(ReferenceButtonCaptions(editor), row.buttons);
        EXPECT_EQ(editor->GetDropDown()->GetParent(), GetOpenPropertyWindow()->GetPageClient(editor));
        Close();
    }
}

TEST_F(ObjectReferenceEditors, TheDropDownIsATreeOfTheFoldersSeventyFiveUnitsWideOrThePropertysWidth)
{
    Open(&m_Referrer);
    CObjectReferenceEditor* editor = EditorOf("Picture");
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(m_Pictures.GetFolderTree(), nullptr);
    EXPECT_EQ(editor->GetDropDown()->GetSource(), m_Pictures.GetFolderTree());
    // A drop-down made with the same parent, tree and 75 units serves as the yardstick, which
    // spares the test from knowing how units turn into a width.
    CJDropDown* sample = new CJDropDown(editor->GetPageClient(), m_Pictures.GetFolderTree(), 75, nullptr);
    const int32_t sampleWidth = sample->GetWidth();
    delete sample;
    EXPECT_EQ(editor->GetDropDown()->GetWidth(), sampleWidth);
    Close();

    // A property asking for its own width gets it.
    auto* picture = const_cast<ListItemProperty*>(
        static_cast<const ListItemProperty*>(CReferrer::SGetClassInfo()->FindProperty("Picture")));
    picture->SetChooserWidth(sampleWidth + 40);
    Open(&m_Referrer);
    const int32_t width = EditorOf("Picture")->GetDropDown()->GetWidth();
    // The property object is shared through the class info, so the width is put back before the
    // check and cannot leak into later tests. The measured value was saved first.
    picture->SetChooserWidth(-1);
    EXPECT_EQ(width, sampleWidth + 40);
}

TEST_F(ObjectReferenceEditors, ANewChoicePlaysOnceTheSameNothingAndPlayPlaysTheCurrent)
{
    CPlayedList noises;
    s_pPictureList = &noises;
    // Starting at 1 makes the first selection of 2 a real change. The second selects what is
    // already stored, so the log gains "chosen 2" only once.
    m_Referrer.m_Picture = 1;
    Open(&m_Referrer);
    CObjectReferenceEditor* editor = EditorOf("Picture");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDropDown()->GetSelectedId(), 1);
    EXPECT_TRUE(noises.m_Played.empty());

    editor->GetDropDown()->SelectItem(2, false);
    editor->GetDropDown()->SelectItem(2, false);
    EXPECT_EQ(m_Referrer.m_Picture, 2);
    EXPECT_EQ(noises.m_Played, (std::vector<std::string>{"chosen 2"}));

    // The button acts on the current item without choosing it again, hence "action 2" and no
    // second "chosen 2".
    Click(editor->GetActionButton());
    EXPECT_EQ(noises.m_Played, (std::vector<std::string>{"chosen 2", "action 2"}));
}

TEST_F(ObjectReferenceEditors, RefreshShowsAValueChangedElsewhereWithoutChoosingIt)
{
    CPlayedList noises;
    s_pPictureList = &noises;
    Open(&m_Referrer);
    CObjectReferenceEditor* editor = EditorOf("Picture");
    ASSERT_NE(editor, nullptr);
    // Written straight into the object, past the editor. Refresh has to move the selection to 2
    // without reaching ActivateItem, so the log stays empty.
    m_Referrer.m_Picture = 2;
    editor->Refresh();
    EXPECT_EQ(editor->GetDropDown()->GetSelectedId(), 2);
    EXPECT_TRUE(noises.m_Played.empty());
}

TEST_F(ObjectReferenceEditors, ChoicesOutsideTheListAreIgnored)
{
    m_Referrer.m_Picture = 1;
    Open(&m_Referrer);
    CObjectReferenceEditor* editor = EditorOf("Picture");
    ASSERT_NE(editor, nullptr);
    // Folder rows of the tree have ids past the items.
    for (int32_t id : {-1, 4, 7})
    {
        // The event counts as handled even though it changes nothing. In the first round it
        // arrives while the drop-down still shows the stored 1.
        EXPECT_TRUE(editor->OnControlEvent(editor->GetDropDown(), 1));
        // With four items, -1 lies below the range, 4 is the first id past it and 7 is further
        // out; the stored 1 must survive all three.
        editor->GetDropDown()->SelectItem(id, false);
        EXPECT_EQ(m_Referrer.m_Picture, 1) << id;
    }
}

TEST_F(ObjectReferenceEditors, AReadOnlyReferenceStillLooksButCannotChoose)
{
    CPlayedList noises;
    // Neither list shows all four buttons: the pictures give Edit, Browse and New, the noises only
    // Play. Two rounds cover them all, and a null button simply means that this list has none.
    for (VirtualArray* list : {static_cast<VirtualArray*>(&m_Pictures), static_cast<VirtualArray*>(&noises)})
    {
        s_pPictureList = list;
        Open(&m_Referrer);
        CObjectReferenceEditor* editor = EditorOf("Fixed");
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->GetDropDown()->IsEnabled());
        for (CJButton* off : {editor->GetBrowseButton(), editor->GetNewButton()})
            EXPECT_TRUE(off == nullptr || !off->IsEnabled());
        for (CJButton* on : {editor->GetEditButton(), editor->GetActionButton()})
            EXPECT_TRUE(on == nullptr || on->IsEnabled());
        Close();
    }
}

TEST_F(ObjectReferenceEditors, EditOpensTheItemAsItsOwnFile)
{
    m_Referrer.m_Picture = 2;
    Open(&m_Referrer);
    // Fetched before the click, since afterwards the open window shows the item instead of the
    // referrer.
    CObject* item = m_Pictures.GetItem(2);
    Click(EditorOf("Picture")->GetEditButton());
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), item);
    EXPECT_EQ(GetOpenPropertyWindow()->GetFileContext(), item);
}

TEST_F(ObjectReferenceEditors, BrowseOpensAModalChooserAtTheRootAndSelectStoresAndCloses)
{
    m_Referrer.m_Picture = 2;
    Open(&m_Referrer);
    CObjectReferenceEditor* editor = EditorOf("Picture");
    Click(editor->GetBrowseButton());
    CImageBrowser* browser = FrontBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(editor->GetOpenBrowser(), browser);
    EXPECT_STREQ(browser->GetText().GetText(), "Pictures Browser");
    EXPECT_TRUE(browser->IsModal());
    EXPECT_EQ(browser->GetListSelector(), nullptr);
    EXPECT_EQ(browser->GetSelectedItem(), 2);
    EXPECT_STREQ(browser->GetConfirmButton()->GetText().GetText(), "Select");

    // Moving the selection inside the browser is not yet a choice; the confirm click is what
    // carries 3 into the reference and the drop-down.
    browser->SelectItem(3);
    Click(browser->GetConfirmButton());
    m_pTree->UpdateTree();
    EXPECT_EQ(m_Referrer.m_Picture, 3);
    EXPECT_EQ(editor->GetDropDown()->GetSelectedId(), 3);
    EXPECT_EQ(editor->GetOpenBrowser(), nullptr);
    EXPECT_EQ(FrontBrowser(), nullptr);
}

// The window is rebuilt behind the open browser (as an "Edit" from a
// dependency browser in front of it does): the editor that opened the
// browser is gone, and a late "Select" must store nothing anywhere.
TEST_F(ObjectReferenceEditors, ABrowserOutlivingItsEditorClosesWithoutStoring)
{
    m_Referrer.m_Picture = 1;
    Open(&m_Referrer);
    Click(EditorOf("Picture")->GetBrowseButton());
    CImageBrowser* browser = FrontBrowser();
    ASSERT_NE(browser, nullptr);
    {
        // Opening the same object again replaces the window and its editors; the old ones are
        // destroyed by the time this scope closes, while the browser on the root stays.
        CDeferredDestroyScope scope;
        OpenObjectPropertiesInEditor(&m_Referrer, &m_Referrer);
    }
    ASSERT_NE(EditorOf("Picture"), nullptr);
    EXPECT_EQ(EditorOf("Picture")->GetOpenBrowser(), nullptr);
    ASSERT_EQ(FrontBrowser(), browser);

    // The browser now has 3 selected while the reference holds 1. Confirming must close the
    // browser and leave 1 both in the object and in the new editor.
    browser->SelectItem(3);
    Click(browser->GetConfirmButton());
    m_pTree->UpdateTree();
    EXPECT_EQ(m_Referrer.m_Picture, 1);
    EXPECT_EQ(EditorOf("Picture")->GetDropDown()->GetSelectedId(), 1);
    EXPECT_EQ(FrontBrowser(), nullptr);
}

// The other order: the browser goes first (closed unconfirmed) and the
// editor, going later, has nothing left to cut.
TEST_F(ObjectReferenceEditors, ABrowserClosedFirstIsForgotten)
{
    Open(&m_Referrer);
    CObjectReferenceEditor* editor = EditorOf("Picture");
    Click(editor->GetBrowseButton());
    ASSERT_NE(FrontBrowser(), nullptr);
    EXPECT_TRUE(m_pTree->Type(KEY_ESCAPE));
    m_pTree->UpdateTree();
    EXPECT_EQ(FrontBrowser(), nullptr);
    EXPECT_EQ(editor->GetOpenBrowser(), nullptr);
    EXPECT_EQ(m_Referrer.m_Picture, 0);
    // Closed here and not left to TearDown, so that the editor is destroyed after its browser
    // within the test itself.
    Close();
}

TEST_F(ObjectReferenceEditors, EnterOnTheDropDownRebuildsOnlyWithReopenOnChange)
{
    CPropertyWindow* first = Open(&m_Referrer);
    {
        CDeferredDestroyScope scope;
        // Event 0 stands for Enter. Without the reopen flag it is handled but the same window
        // stays open.
        EXPECT_TRUE(EditorOf("Picture")->OnControlEvent(EditorOf("Picture")->GetDropDown(), 0));
    }
    EXPECT_EQ(GetOpenPropertyWindow(), first);
    {
        // The handler replaces the window its own editor belongs to, so the old editor must live
        // until the call returns.
        CDeferredDestroyScope scope;
        EditorOf("Rebuilding")->GetDropDown()->SelectItem(1, false);
        EXPECT_EQ(m_Referrer.m_Rebuilding, 1);
        EXPECT_TRUE(EditorOf("Rebuilding")->OnControlEvent(EditorOf("Rebuilding")->GetDropDown(), 0));
    }
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    // The old window is compared by address only and must not be used any more.
    EXPECT_NE(GetOpenPropertyWindow(), first);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), &m_Referrer);
    EXPECT_EQ(EditorOf("Rebuilding")->GetDropDown()->GetSelectedId(), 1);
}

TEST_F(ObjectReferenceEditors, NewAddsSelectsStoresAndOpensTheItem)
{
    const CFileNameDialogMakers saved = GetFileNameDialogMakers();
    GetFileNameDialogMakers().MakeNewObjectDialog = [](CJWindow* parent, CNewObjectRequest* request) {
        return new CFileNameDialog(parent, request);
    };
    // Item 3 is "Sub/Deeper/Delta", and the dialog is expected to start in that item's folder,
    // "Sub/Deeper".
    m_Referrer.m_Picture = 3;
    Open(&m_Referrer);
    CObjectReferenceEditor* editor = EditorOf("Picture");
    Click(editor->GetNewButton());
    // The makers are global, so they are restored as soon as the click has built the dialog,
    // before any assertion can leave the test early.
    GetFileNameDialogMakers() = saved;
    auto* dialog = dynamic_cast<CFileNameDialog*>(m_pTree->Root().GetFrontChild());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_STREQ(dialog->GetText().GetText(), "Create new Thing");
    EXPECT_STREQ(dialog->GetLocationBox()->GetText().GetText(), "Sub/Deeper");

    CNewObjectRequest* request = editor->GetNewItemRequest();
    ASSERT_NE(request, nullptr);
    // What the dialog's Save leaves in the request; its own checks of the
    // disk are the dialog's business.
    request->m_Result = CFileName("Sub/Deeper/Zeta.txt");
    {
        // The callback opens the new item's window in place of the one holding the editor that
        // supplied the request, so destruction is held back until Execute returns.
        CDeferredDestroyScope scope;
        request->GetCallback()->Execute();
    }
    // Four items become five and the new one takes index 4. Its name keeps the folder but drops
    // the ".txt" of the chosen file.
    ASSERT_EQ(m_Pictures.GetCount(), 5u);
    EXPECT_STREQ(BytesOf(m_Pictures.GetName(4)), "Sub/Deeper/Zeta");
    EXPECT_EQ(m_Referrer.m_Picture, 4);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), m_Pictures.GetItem(4));
    EXPECT_EQ(GetOpenPropertyWindow()->GetFileContext(), m_Pictures.GetItem(4));
    // The callback was run directly and not through the dialog's Save, so the dialog may still be
    // standing on the root.
    CloseTopWindows();
}

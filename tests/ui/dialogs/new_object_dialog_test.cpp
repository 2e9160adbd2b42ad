/*
 * Checks how the class chooser fills a request and how an accepted request becomes a skin file.
 * Opening the dialog over a CNewObjectRequest lists the creatable classes of its base class and
 * writes a first choice into the request at once; the drop-down then changes that same field. The
 * last test runs the whole path: the library supplies the request, Accept fires its callback, and
 * the callback has the library write the file. The class registry and the skin library are global,
 * so the fixture sorts the one and empties the other around the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/new_object_dialog.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/skins/skin_library.h"
#include "engine/ui/skins/skin_theme.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/window_toolkit.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/files/name_bytes.h"

// The class chooser over the skin themes: the abstract theme base has two
// creatable classes, the classic theme none but itself.

namespace {
class NewObjectDialogTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the file written below needs its m_Folder.
        ArchiveTestFolder::SetUp();
        // In name order, as the program puts the classes at start: the
        // order of registration follows how the sources are batched.
        GetClassRegistry().Sort();
        m_Folder.WriteFile("Data/Resources/Mine/Old.txt", "a folder for the new skin");
        m_pTree = std::make_unique<CWindowTestTree>();
    }

    void TearDown() override
    {
        // The windows go before the skins and the folder they were opened over, the reverse of the
        // order in SetUp.
        m_pTree.reset();
        GetSkinLibrary().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }

    CNewObjectDialog* Open(CNewObjectRequest& request)
    {
        CNewObjectDialog* dialog = new CNewObjectDialog(&m_pTree->Root(), &request);
        m_pTree->Root().OpenModalWindow(dialog, 6);
        return dialog;
    }

    // Looks the row up by its label text, so it also works when there is no drop-down to ask for.
    static bool HasClassRow(CJWindow* dialog) { return dialog->FindChildByText(CString("Class:")) != nullptr; }

    std::unique_ptr<CWindowTestTree> m_pTree;
};
} // namespace

TEST_F(NewObjectDialogTest, SeveralClassesAreOfferedInNameOrderStartingWithTheFirst)
{
    CNewObjectRequest request;
    request.m_pBaseClass = CSkinTheme::SGetClassInfo();
    CNewObjectDialog* dialog = Open(request);
    CNamedValueList& list = dialog->GetClassList();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_STREQ(BytesOf(list.GetName(0)), "JWindowAlphaTheme");
    EXPECT_STREQ(BytesOf(list.GetName(1)), "JWindowClassicTheme");
    // The first class is already in the request before anything has been selected.
    EXPECT_EQ(request.m_pChosenClass, CJWindowAlphaTheme::SGetClassInfo());
    EXPECT_TRUE(HasClassRow(dialog));

    CJDropDown* classes = dialog->GetClassDropDown();
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(classes->GetSelectedId(), 0);
    // The class row lies below the row with the extension box.
    EXPECT_GT(classes->GetRect().top, dialog->GetExtensionBox()->GetRect().top);
    // Ids follow the class list: id 1 is its second entry, the classic theme, and selecting it
    // updates the request without an Accept.
    classes->SelectItem(1, false);
    EXPECT_EQ(request.m_pChosenClass, CJWindowClassicTheme::SGetClassInfo());
}

TEST_F(NewObjectDialogTest, ASingleClassIsChosenWithoutAClassRow)
{
    CNewObjectRequest request;
    request.m_pBaseClass = CJWindowClassicTheme::SGetClassInfo();
    CNewObjectDialog* dialog = Open(request);
    EXPECT_EQ(request.m_pChosenClass, CJWindowClassicTheme::SGetClassInfo());
    EXPECT_EQ(dialog->GetClassList().GetCount(), 1u);
    // With one class there is nothing to pick, so the getter returns null and callers must test
    // for it.
    EXPECT_EQ(dialog->GetClassDropDown(), nullptr);
    EXPECT_FALSE(HasClassRow(dialog));
}

TEST_F(NewObjectDialogTest, ASkinMadeThroughTheDialogIsWrittenByTheLibraryInTheChosenClass)
{
    InstallWindowToolkit();
    CSkinLibrary& skins = GetSkinLibrary();
    // As the game's loading sets it up, over this test's data folder.
    skins.Init(nullptr, "Resources", 0);
    std::unique_ptr<CNewObjectRequest> request(skins.CreateNewItemChooser());
    ASSERT_NE(request, nullptr);
    request->m_Title = "Create new ";
    request->m_Title += request->m_TypeName;
    request->m_Location = CFileName("Mine");
    request->m_Name = CFileName("Grey");
    int32_t added = -1;
    // The callback holds references to locals of this test, so it must run before they go out of
    // scope; here Accept runs it.
    request->SetCallback(new CMemberCommand([&] { added = skins.AddFromRequest(request.get()); }));

    CWindowWeakPointer<CNewObjectDialog> dialog(static_cast<CNewObjectDialog*>(request->OpenDialog(&m_pTree->Root())));
    ASSERT_NE(dialog.Get(), nullptr);
    m_pTree->Root().OpenModalWindow(dialog.Get(), 6);
    EXPECT_STREQ(dialog->GetText().GetText(), "Create new SkinTheme");
    EXPECT_STREQ(dialog->GetExtensionBox()->GetText().GetText(), ".JWindowSkin");
    dialog->GetClassDropDown()->SelectItem(1, false);
    {
        // The weak pointer is read only after this scope has ended, when the accepted dialog is
        // destroyed.
        CDeferredDestroyScope scope;
        EXPECT_TRUE(dialog->Accept());
    }
    EXPECT_EQ(dialog.Get(), nullptr);
    // Still -1 would mean that the callback did not run or that nothing was added; the index is
    // used below, so the test stops here.
    ASSERT_NE(added, -1);
    EXPECT_STREQ(BytesOf(request->m_Result), "Mine/Grey.JWindowSkin");
    EXPECT_STREQ(BytesOf(skins.GetName(static_cast<uint32_t>(added))), "Mine/Grey");
    const std::string text = FileBytes("Data/Resources/Mine/Grey.JWindowSkin");
    // rfind from position 0 is a starts-with test: the file opens with the class name, here with
    // the leading C that the class list leaves out.
    EXPECT_EQ(text.rfind("CJWindowClassicTheme", 0), 0u) << text;
}

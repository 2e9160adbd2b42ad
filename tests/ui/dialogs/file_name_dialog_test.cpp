#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/archives/mount_archives.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/window_toolkit.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/files/name_bytes.h"

// The new-file dialog over a temporary data folder: "Resources/Bricks"
// holds "Existing.x" loose, and the main archive beside the program holds
// "Resources/Bricks/Zipped.x". Requests are relative to "Resources".

namespace fs = std::filesystem;

namespace {
const char* const NO_NAME = "You must specify a file name.";
const char* const EXISTS = "Can not create file.  One with the same name is already listed in \"Bricks\".";
const char* const UNUSABLE = "Can not create file.  This name can not be used.";
// A file the game's listing would pass over at the next start.
const char* const LISTED_NOWHERE =
    "Can not create file.  This name can not be used.  A name that begins with a dot, a "
    "dash or a backslash, or ends with a dot or a backslash, is passed over when the game lists its files";
// A backslash that would be read as the end of a folder standing there.
const char* const ENDS_A_FOLDER = "Can not create file.  This name can not be used.  A backslash after the name of a "
                                  "folder that stands there is read as the end of that folder's name";
const char* const NO_FOLDER = "Folder does not exist.  Would you like to create a new folder named";
const char* const NOT_WRITABLE = "Can not create file.  The folder \"";

class FileNameDialogTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        m_Folder.WriteFile("Data/Resources/Bricks/Existing.x", "loose");
        WriteZip("Data.zip", NamedMembers({"Resources/Bricks/Zipped.x"}));
        MountArchives("Data");
        m_pTree = std::make_unique<CWindowTestTree>();
        m_Request.m_Title = "Create new Brick";
        m_Request.m_BaseFolder = CFileName("Resources");
        m_Request.m_Extension = CFileName(".x");
        m_Request.m_ListName = "Bricks";
        m_Request.SetCallback(new CMemberCommand([this] { ++m_DoneCount; }));
    }

    void TearDown() override
    {
        m_pTree.reset();
        ArchiveTestFolder::TearDown();
    }

public:
    // A dialog in front of the root, as the editor opens it.
    // The dialog with the location and the name in its boxes, as a person
    // types them.
    CFileNameDialog* Open(const CString& location, const CString& name)
    {
        CFileNameDialog* dialog = new CFileNameDialog(&m_pTree->Root(), &m_Request);
        m_pTree->Root().OpenModalWindow(dialog, 6);
        dialog->GetLocationBox()->SetText(location);
        dialog->GetNameBox()->SetText(name);
        return dialog;
    }

    // The box in front of the root with its text, the wrapped lines joined
    // again, or null.
    CJMessageBox* FrontBox(std::string* text = nullptr)
    {
        CJMessageBox* box = dynamic_cast<CJMessageBox*>(m_pTree->Root().GetFrontChild());
        if (box == nullptr || text == nullptr)
            return box;
        for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (dynamic_cast<CJStaticText*>(child) != nullptr)
                *text = child->GetText().GetText();
        }
        for (char& character : *text)
        {
            if (character == '\n')
                character = ' ';
        }
        return box;
    }

    void ClickOn(CJWindow* window)
    {
        const CRect& rect = window->GetScreenRect();
        m_pTree->Press(0, rect.left + 2, rect.top + 2);
        m_pTree->Release(0, rect.left + 2, rect.top + 2);
    }

    std::unique_ptr<CWindowTestTree> m_pTree;
    CFileNameRequest m_Request;
    int32_t m_DoneCount = 0;
};
} // namespace

TEST_F(FileNameDialogTest, TheBoxesStandInRowsAndTheLocationBoxEndsOneMarginInsideTheDialog)
{
    CFileNameDialog* dialog = Open(CString("Bricks"), CString("New"));
    CJEditBox* location = dialog->GetLocationBox();
    CJEditBox* name = dialog->GetNameBox();
    EXPECT_EQ(location->GetRect().right, dialog->GetWidth() - dialog->GetMargin());
    EXPECT_STREQ(location->GetText().GetText(), "Bricks");
    EXPECT_STREQ(name->GetText().GetText(), "New");
    EXPECT_STREQ(dialog->GetExtensionBox()->GetText().GetText(), ".x");
    EXPECT_FALSE(dialog->GetExtensionBox()->IsEnabled());
    EXPECT_TRUE(name->IsFocused());
    EXPECT_STREQ(dialog->GetText().GetText(), "Create new Brick");
    EXPECT_LT(location->GetRect().top, name->GetRect().top);
    EXPECT_LT(name->GetRect().top, dialog->GetExtensionBox()->GetRect().top);
    CJButton* save = dialog->GetSaveButton();
    CJButton* cancel = dialog->GetCancelButton();
    EXPECT_EQ(save->GetRect().left, name->GetRect().right + dialog->GetSpacing());
    EXPECT_EQ(save->GetRect().top, name->GetRect().top);
    EXPECT_EQ(cancel->GetRect().left, save->GetRect().left);
    EXPECT_GT(cancel->GetRect().top, save->GetRect().top);
    EXPECT_EQ(cancel->GetWidth(), save->GetWidth());
    EXPECT_NE(dialog->GetCloseBox(), nullptr);
}

TEST_F(FileNameDialogTest, AcceptRefusesWhatCannotBeMadeAndRunsTheCommandOnceForTheRest)
{
    struct Case
    {
        const char* what;
        CString location;
        CString name;
        const char* message; // null: accepted
        const char* result;
        // Below the test's folder: where the file is saved, when elsewhere
        // than the base folder (the player's own copy of a game's folder).
        const char* saveFolder = nullptr;
    };
    CString deep;
    for (int32_t i = 0; i < 21; ++i)
        deep.AppendPath(CString(std::string(200, 'd').c_str()));
    const std::string e = "\xe9";
    auto repeated = [](const std::string& piece, int32_t n) {
        std::string text;
        for (int32_t i = 0; i < n; ++i)
            text += piece;
        return CString(text.c_str());
    };
    const std::vector<Case> cases = {
        {"a new name", CString(" Bricks\t"), CString(" New "), nullptr, "Bricks/New.x"},
        {"a folder in another case", CString("bricks"), CString("Other"), nullptr, "bricks/Other.x"},
        {"blanks only", CString("Bricks"), CString(" \t "), NO_NAME, nullptr},
        {"a loose file in another case", CString("BRICKS"), CString("EXISTING"), EXISTS, nullptr},
        {"a file only in the archive", CString("Bricks"), CString("zipped"), EXISTS, nullptr},
        {"a step out", CString(".."), CString("a"), UNUSABLE, nullptr},
        {"a step out and in", CString("../x"), CString("a"), UNUSABLE, nullptr},
        {"a step in place", CString("Bricks/./x"), CString("a"), UNUSABLE, nullptr},
        // A name takes the letters of every script, made in UTF-8 as the
        // file system spells them, an accent typed apart from its letter
        // composed with it.
        {"letters of several scripts and an emoji", CString("Bricks"),
         CString(u"\u0423\u0440\u043E\u0432\u043D\u0438 \u0152uvre \u20ACuro \u65E5\u672C \U0001F3B2"), nullptr,
         "Bricks/\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8 \xC5\x92uvre \xE2\x82\xACuro "
         "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB2.x"},
        {"an accent typed apart from its letter", CString("Bricks"), CString(u"Cafe\u0301"), nullptr,
         "Bricks/Caf\xC3\xA9.x"},
        {"a folder named in Cyrillic", CString(u"\u0414\u043E\u043C"), CString("a"), nullptr,
         "\xD0\x94\xD0\xBE\xD0\xBC/a.x"},
        {"a leading dot", CString("Bricks"), CString(".Tut"), LISTED_NOWHERE, nullptr},
        {"a single dot", CString("Bricks"), CString("."), LISTED_NOWHERE, nullptr},
        {"two dots", CString("Bricks"), CString(".."), LISTED_NOWHERE, nullptr},
        {"a trailing dot", CString("Bricks"), CString("Tut."), LISTED_NOWHERE, nullptr},
        {"a leading dash", CString("Bricks"), CString("-Dash"), LISTED_NOWHERE, nullptr},
        {"a dot inside", CString("Bricks"), CString("Mid.Dot"), nullptr, "Bricks/Mid.Dot.x"},
        // A backslash is a letter of a name, but the first letter of none:
        // a library reads such a name as a path of its own.
        {"a backslash inside", CString("Bricks"), CString("AC\\DC"), nullptr, "Bricks/AC\\DC.x"},
        {"a folder with a backslash inside", CString("Bricks/a\\b"), CString("c"), nullptr, "Bricks/a\\b/c.x"},
        {"a leading backslash", CString(""), CString("\\Tut"), LISTED_NOWHERE, nullptr},
        {"a folder with a leading backslash", CString("\\Bricks"), CString("a"), LISTED_NOWHERE, nullptr},
        {"a folder with a trailing backslash", CString("Fresh\\"), CString("a"), LISTED_NOWHERE, nullptr},
        // Where what comes before it names a folder that stands there, the
        // file layer reads it as that folder's end, as a stored reference's.
        {"a backslash after a folder's name", CString(""), CString("Bricks\\New"), ENDS_A_FOLDER, nullptr},
        {"a backslash after a folder's name in the location", CString("bricks\\x"), CString("New"), ENDS_A_FOLDER,
         nullptr},
        {"a backslash after a file's name", CString("Bricks"), CString("Existing.x\\New"), nullptr,
         "Bricks/Existing.x\\New.x"},
        {"a folder with a leading dot", CString(".hid"), CString("a"), LISTED_NOWHERE, nullptr},
        {"a folder with a leading dash", CString("Bricks/-Dash"), CString("a"), LISTED_NOWHERE, nullptr},
        {"a folder with a trailing dot", CString("Bricks./x"), CString("a"), LISTED_NOWHERE, nullptr},
        {"253 bytes and the extension", CString("Bricks"), repeated("a", 253), nullptr, nullptr},
        {"254 bytes and the extension", CString("Bricks"), repeated("a", 254), UNUSABLE, nullptr},
        {"126 two-byte characters", CString("Bricks"), repeated(e, 126), nullptr, nullptr},
        {"127 two-byte characters", CString("Bricks"), repeated(e, 127), UNUSABLE, nullptr},
        {"84 three-byte characters", CString("Bricks"), CString(std::u16string(84, u'\u65E5').c_str()), nullptr,
         nullptr},
        {"85 three-byte characters", CString("Bricks"), CString(std::u16string(85, u'\u65E5').c_str()), UNUSABLE,
         nullptr},
        {"200 Cyrillic letters, 400 bytes", CString("Bricks"), CString(std::u16string(200, u'\u0416').c_str()),
         UNUSABLE, nullptr},
        {"a path past 4095 bytes", deep, CString("a"), UNUSABLE, nullptr},
        {"a missing folder", CString("Bricks/Deeper"), CString("New"), NO_FOLDER, nullptr},
        {"a folder where no file can be made", CString("Locked"), CString("New"), NOT_WRITABLE, nullptr},
        {"a name taken where it is saved", CString("Taken"), CString("Mine"), EXISTS, nullptr, "Players"},
        {"a folder found where it is saved", CString("Own"), CString("New"), nullptr, "Own/New.x", "Players"},
        {"a folder found in the base folder", CString("Bricks"), CString("Mine"), nullptr, "Bricks/Mine.x", "Players"},
    };
    m_Folder.WriteFile("Players/Taken/Mine.x", "the player's");
    m_Folder.WriteFile("Players/Own/Other.x", "the player's");
    fs::create_directories(Absolute("Data/Resources/Locked"));
    fs::create_directories(Absolute("Data/Resources/Bricks/a\\b"));
    fs::create_directories(Absolute("Data/Resources/\xD0\x94\xD0\xBE\xD0\xBC"));
    // The owner-write bit binds root as well.
    fs::permissions(Absolute("Data/Resources/Locked"), fs::perms::owner_write, fs::perm_options::remove);
    int32_t accepted = 0;
    for (const Case& c : cases)
    {
        m_Request.m_SaveFolder = c.saveFolder != nullptr ? CFileName(Absolute(c.saveFolder)) : CFileName();
        CWindowWeakPointer<CFileNameDialog> dialog(Open(c.location, c.name));
        bool answer = false;
        {
            CDeferredDestroyScope scope;
            answer = dialog->Accept();
        }
        std::string text;
        CJMessageBox* box = FrontBox(&text);
        if (c.message == nullptr)
        {
            ++accepted;
            EXPECT_TRUE(answer) << c.what;
            EXPECT_EQ(dialog.Get(), nullptr) << c.what;
            EXPECT_EQ(box, nullptr) << c.what << ": " << text;
            if (c.result != nullptr)
            {
                EXPECT_STREQ(BytesOf(m_Request.m_Result), c.result) << c.what;
            }
        }
        else
        {
            EXPECT_FALSE(answer) << c.what << ": the name was taken";
            ASSERT_NE(box, nullptr) << c.what << ": no box said why";
            EXPECT_STREQ(box->GetText().GetText(), "Error") << c.what;
            EXPECT_EQ(text.rfind(c.message, 0), 0u) << c.what << ": " << text;
            EXPECT_TRUE(box->IsModal());
            box->DeleteNow();
            ASSERT_NE(dialog.Get(), nullptr) << c.what;
            dialog->DeleteNow();
        }
        EXPECT_EQ(m_DoneCount, accepted) << c.what;
    }
    fs::permissions(Absolute("Data/Resources/Locked"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(fs::exists(Absolute("Data/Resources/bricks")));
    EXPECT_FALSE(fs::exists(Absolute("Data/Resources/Bricks/Deeper")));
}

TEST_F(FileNameDialogTest, CreateFolderMakesEveryMissingLevelAcceptsOnceAndClosesTheDialog)
{
    CWindowWeakPointer<CFileNameDialog> dialog(Open(CString("bricks/Deeper/Deepest"), CString("New")));
    ClickOn(dialog->GetSaveButton());
    std::string text;
    CJMessageBox* box = FrontBox(&text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text, std::string(NO_FOLDER) + " \"bricks/Deeper/Deepest\"");
    CJButton* create = dynamic_cast<CJButton*>(box->FindChildByText(CString("Create Folder")));
    ASSERT_NE(create, nullptr);
    EXPECT_STREQ(box->GetOkButton()->GetText().GetText(), "Cancel");

    ClickOn(create);
    m_pTree->UpdateTree();
    EXPECT_TRUE(fs::is_directory(Absolute("Data/Resources/Bricks/Deeper/Deepest")));
    EXPECT_FALSE(fs::exists(Absolute("Data/Resources/bricks")));
    EXPECT_EQ(m_DoneCount, 1);
    EXPECT_STREQ(BytesOf(m_Request.m_Result), "bricks/Deeper/Deepest/New.x");
    EXPECT_EQ(dialog.Get(), nullptr);
    EXPECT_EQ(FrontBox(), nullptr);
}

TEST_F(FileNameDialogTest, CancellingTheFolderOfferLeavesTheDialogOpenAndNothingMade)
{
    CWindowWeakPointer<CFileNameDialog> dialog(Open(CString("Bricks/Deeper"), CString("New")));
    ClickOn(dialog->GetSaveButton());
    CJMessageBox* box = FrontBox();
    ASSERT_NE(box, nullptr);
    ClickOn(box->GetOkButton());
    m_pTree->UpdateTree();
    EXPECT_EQ(FrontBox(), nullptr);
    EXPECT_NE(dialog.Get(), nullptr);
    EXPECT_FALSE(fs::exists(Absolute("Data/Resources/Bricks/Deeper")));
    EXPECT_EQ(m_DoneCount, 0);
}

TEST_F(FileNameDialogTest, EnterAcceptsEscapeAndCancelCloseWithoutTheCommand)
{
    struct Case
    {
        const char* what;
        void (*act)(FileNameDialogTest& test, CFileNameDialog* dialog);
        int32_t done;
    };
    const Case cases[] =
        {
            {"Enter in the name box", [](FileNameDialogTest& t, CFileNameDialog*) { t.m_pTree->Type(KEY_ENTER); }, 1},
            {"Escape", [](FileNameDialogTest& t, CFileNameDialog*) { t.m_pTree->Type(KEY_ESCAPE); }, 0},
            {"Cancel", [](FileNameDialogTest& t, CFileNameDialog* d) { t.ClickOn(d->GetCancelButton()); }, 0},
            {"Save", [](FileNameDialogTest& t, CFileNameDialog* d) { t.ClickOn(d->GetSaveButton()); }, 1},
            // Enter presses the button the keys were moved to (Tab, in the
            // editor), as its frame shows.
            {"Enter with the keys on Cancel",
             [](FileNameDialogTest& t, CFileNameDialog* d) {
        d->BringToFront(d->GetCancelButton());
        t.m_pTree->Type(KEY_ENTER);
             },
             0},
            {"Enter with the keys on Save",
             [](FileNameDialogTest& t, CFileNameDialog* d) {
        d->BringToFront(d->GetSaveButton());
        t.m_pTree->Type(KEY_ENTER);
             },
             1},
               };
    for (const Case& c : cases)
    {
        m_DoneCount = 0;
        CWindowWeakPointer<CFileNameDialog> dialog(Open(CString("Bricks"), CString(c.what)));
        c.act(*this, dialog.Get());
        m_pTree->UpdateTree();
        EXPECT_EQ(dialog.Get(), nullptr) << c.what;
        EXPECT_EQ(m_DoneCount, c.done) << c.what;
        EXPECT_EQ(FrontBox(), nullptr) << c.what;
    }
}

TEST_F(FileNameDialogTest, TheNameBoxRefusesASlashWhichTheLocationBoxTakes)
{
    CFileNameDialog* dialog = Open(CString(""), CString(""));
    m_pTree->Type('/');
    EXPECT_STREQ(dialog->GetNameBox()->GetText().GetText(), "");
    dialog->BringToFront(dialog->GetLocationBox());
    m_pTree->Type('a');
    m_pTree->Type('/');
    m_pTree->Type('b');
    EXPECT_STREQ(dialog->GetLocationBox()->GetText().GetText(), "a/b");
}

namespace {
// The dialog's line that tells of refused characters, shown or not.
CJWindow* NoticeOf(CFileNameDialog* dialog)
{
    for (CJWindow* child = dialog->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (std::string(child->GetText().GetText()).rfind("A name can not hold any of these characters:", 0) == 0)
            return child;
    return nullptr;
}
} // namespace

// A backslash is a letter of a name, as the file system takes it: typed
// into either box it stays, where "a\b" was made as "ab".
TEST_F(FileNameDialogTest, ABackslashTypedIntoEitherBoxIsKeptAsALetter)
{
    CFileNameDialog* dialog = Open(CString(""), CString(""));
    for (CJEditBox* box : {dialog->GetNameBox(), dialog->GetLocationBox()})
    {
        dialog->BringToFront(box);
        for (const char typed : std::string("a\\b"))
            m_pTree->Type(typed);
        EXPECT_STREQ(box->GetText().GetText(), "a\\b");
        EXPECT_FALSE(NoticeOf(dialog)->IsVisible()) << "the backslash was told as refused";
    }
}

// Each character no name may hold is not taken, and a line below the rows,
// hidden until then, says which ones those are; a slash in the location
// names a folder and says nothing.
TEST_F(FileNameDialogTest, ACharacterTheBoxesDoNotTakeIsToldOnALineBelowTheRows)
{
    for (const char refused : std::string("/:;*?\"<>|"))
    {
        for (const bool inName : {true, false})
        {
            SCOPED_TRACE(std::string(1, refused) + (inName ? " in the name" : " in the location"));
            CFileNameDialog* dialog = Open(CString(""), CString(""));
            CJWindow* notice = NoticeOf(dialog);
            ASSERT_NE(notice, nullptr) << "no line tells which characters a name can not hold";
            EXPECT_FALSE(notice->IsVisible()) << "told before any was typed";
            EXPECT_GT(notice->GetRect().top, dialog->GetExtensionBox()->GetRect().bottom);
            CJEditBox* box = inName ? dialog->GetNameBox() : dialog->GetLocationBox();
            dialog->BringToFront(box);
            m_pTree->Type('a');
            m_pTree->Type(refused);
            const bool folder = !inName && refused == '/';
            EXPECT_STREQ(box->GetText().GetText(), folder ? "a/" : "a");
            EXPECT_EQ(notice->IsVisible(), !folder) << "the character was dropped without a word";
            dialog->DeleteNow();
        }
    }
}

namespace {
const char* const BLANK_ENDS = "Spaces at the ends of a name are dropped.";

// The dialog's line that tells blanks at the ends are dropped, shown or not.
CJWindow* BlankEndsNoticeOf(CFileNameDialog* dialog)
{
    for (CJWindow* child = dialog->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (std::string(child->GetText().GetText()) == BLANK_ENDS)
            return child;
    return nullptr;
}
} // namespace

// A name and a location are taken without the blanks at their ends: a line
// below the rows says so while either box holds some, and goes once they
// are gone, a line of its own beside the one of refused characters.
TEST_F(FileNameDialogTest, BlanksAtTheEndsOfEitherBoxAreToldDroppedWhileTheyAreThere)
{
    for (const bool inName : {true, false})
    {
        SCOPED_TRACE(inName ? "in the name" : "in the location");
        CFileNameDialog* dialog = Open(CString(""), CString(""));
        CJWindow* notice = BlankEndsNoticeOf(dialog);
        ASSERT_NE(notice, nullptr) << "no line tells that blanks at the ends of a name are dropped";
        EXPECT_FALSE(notice->IsVisible()) << "told before a blank was typed";
        EXPECT_GT(notice->GetRect().top, NoticeOf(dialog)->GetRect().bottom)
            << "the line would stand over the one of refused characters";
        CJEditBox* box = inName ? dialog->GetNameBox() : dialog->GetLocationBox();
        dialog->BringToFront(box);
        // What the box holds after each key, and whether the line shows.
        const struct
        {
            int32_t key;
            const char* text;
            bool told;
        } steps[] = {
            {'a', "a", false}, {' ', "a ", true},      {KEY_BACKSPACE, "a", false}, {KEY_HOME, "a", false},
            {' ', " a", true}, {KEY_HOME, " a", true}, {KEY_DELETE, "a", false},    {'b', "ba", false},
        };
        for (const auto& step : steps)
        {
            m_pTree->Type(step.key);
            ASSERT_STREQ(box->GetText().GetText(), step.text);
            EXPECT_EQ(notice->IsVisible(), step.told)
                << "with \"" << step.text << "\" in the box the line is " << (step.told ? "not shown" : "shown");
        }
        dialog->DeleteNow();
    }
    // A request that comes with blanks around its name says so at once.
    m_Request.m_Name = CFileName(" New ");
    CFileNameDialog* dialog = new CFileNameDialog(&m_pTree->Root(), &m_Request);
    m_pTree->Root().OpenModalWindow(dialog, 6);
    ASSERT_NE(BlankEndsNoticeOf(dialog), nullptr);
    EXPECT_TRUE(BlankEndsNoticeOf(dialog)->IsVisible()) << "\" New \" is offered without a word that it is trimmed";
}

TEST_F(FileNameDialogTest, RequestsOpenTheToolkitsDialogOnceItIsInstalled)
{
    const CFileNameDialogMakers saved = GetFileNameDialogMakers();
    GetFileNameDialogMakers() = CFileNameDialogMakers{nullptr, nullptr};
    EXPECT_EQ(m_Request.OpenDialog(&m_pTree->Root()), nullptr);
    InstallWindowToolkit();
    CFileNameDialog* dialog = m_Request.OpenDialog(&m_pTree->Root());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_STREQ(dialog->GetText().GetText(), "Create new Brick");
    dialog->DeleteNow();
    GetFileNameDialogMakers() = saved;
}

// The request's owner (a property window's reference editor, a browser)
// may free the request while its dialog is open, as closing or rebuilding
// that window does. The dialog then reads and answers nothing: Enter
// neither fills the freed record nor runs its command, and the dialog
// closes at its next update.
TEST_F(FileNameDialogTest, ADialogWhoseRequestWasFreedAcceptsNothingAndCloses)
{
    auto request = std::make_unique<CFileNameRequest>();
    request->m_Title = "Create new Brick";
    request->m_BaseFolder = CFileName("Resources");
    request->m_Location = CFileName("Bricks");
    request->m_Name = CFileName("New");
    request->m_Extension = CFileName(".x");
    request->SetCallback(new CMemberCommand([this] { ++m_DoneCount; }));
    CFileNameDialog* opened = new CFileNameDialog(&m_pTree->Root(), request.get());
    m_pTree->Root().OpenModalWindow(opened, 6);
    CWindowWeakPointer<CFileNameDialog> dialog(opened);

    request.reset();
    m_pTree->Type(KEY_ENTER);
    EXPECT_EQ(m_DoneCount, 0);
    EXPECT_EQ(FrontBox(), nullptr);
    m_pTree->UpdateTree();
    EXPECT_EQ(dialog.Get(), nullptr) << "the dialog stayed open over a freed request";
}

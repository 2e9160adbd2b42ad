/*
 * Drives the screens for choosing, creating and editing round sets, in a window tree with a
 * playfield and real files in a test folder. The tests open a window, call its handlers directly
 * or type keys, and then read the lists, message boxes, files and player records. Closed windows
 * stay in the tree until the deferred destroy scope ends, so tests ask whether a window is dying
 * rather than whether it is gone. Two globals record what the document opener and the edit hook
 * were given, and SetUp empties them for each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/clipboard.h"
#include "engine/app/game_base.h"
#include "engine/core/settings/settings.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_user_made.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/playfield/round/playfield.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/name_bytes.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/playfield/standard_round_set.h"
#include "tests/support/sessions/sdl_input_events.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/ui/wrapped_text.h"

namespace {

std::vector<int32_t> ColumnWidths(const CJHeader& header)
{
    std::vector<int32_t> widths;
    for (uint32_t i = 0; i < header.GetColumnCount(); i++)
        widths.push_back(header.GetColumnWidth(i));
    return widths;
}

// Global because the screen takes its opener as a plain function, which cannot capture a test's
// own variable.
std::vector<std::string> OpenedDocuments;

bool RecordOpenedDocument(CSystemBytes path)
{
    OpenedDocuments.push_back(BytesOf(path));
    return true;
}

// Stands in for a desktop with no program for the address, so the failure message can be read.
bool FailToOpen(CSystemBytes)
{
    return false;
}

// Filled by the edit hook that SetUp installs; holds round indexes counted from 0.
std::vector<int32_t> EditedRounds;

// The standard set of three rounds, fresh player records, a playfield and
// a window tree.
class RoundSetScreens : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        SetUpStandardRoundSet(m_Folder);
        m_pPlayfield = std::make_unique<CPlayfield>();
        m_pTree = std::make_unique<CWindowTestTree>();
        // Handlers are called directly: windows they close stay until the
        // scope ends, as under the root's input routing.
        m_pScope = std::make_unique<CDeferredDestroyScope>();
        OpenedDocuments.clear();
        EditedRounds.clear();
        GetEditorHooks().EditRoundIndex = [](int32_t round) { EditedRounds.push_back(round); };
    }

    void TearDown() override
    {
        // The hook is replaced by one that does nothing, so that later code does not write to this
        // fixture's record.
        GetEditorHooks().EditRoundIndex = [](int32_t) {};
        // The scope goes first, while the tree whose windows it holds back still exists; the
        // playfield outlives both.
        m_pScope.reset();
        m_pTree.reset();
        m_pPlayfield.reset();
        TearDownStandardRoundSet();
        ArchiveTestFolder::TearDown();
    }

    // Opens the window modally and hands it back with its own type, so a test can create and open
    // it in one expression.
    template <typename T>
    T* Open(T* window)
    {
        m_pTree->Root().OpenModalWindow(window, 6);
        return window;
    }

    // The toolkit message boxes open now, as "title: text".
    std::vector<std::string> MessageBoxes()
    {
        std::vector<std::string> boxes;
        for (CJWindow* child = m_pTree->Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            auto* box = dynamic_cast<CJMessageBox*>(child);
            // A closed box remains a child of the root until the scope ends, so dying boxes are
            // left out; otherwise an earlier message would be counted again.
            if (box != nullptr && !box->IsDying())
                boxes.push_back(std::string(box->GetText().GetText()) + ": " + MessageBoxText(box));
        }
        return boxes;
    }

    void CloseMessageBoxes()
    {
        // The next sibling is read after Destroy, which works because the scope puts off the
        // actual destruction.
        for (CJWindow* child = m_pTree->Root().GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (dynamic_cast<CJMessageBox*>(child) != nullptr)
                child->Destroy();
        }
        m_pTree->UpdateTree();
    }

    void TypeName(NewRoundSetDialog* dialog, const char* text) { dialog->GetNameBox()->SetText(text); }

    std::unique_ptr<CPlayfield> m_pPlayfield;
    std::unique_ptr<CWindowTestTree> m_pTree;
    std::unique_ptr<CDeferredDestroyScope> m_pScope;
};

TEST_F(RoundSetScreens, TheSelectScreenListsTheSetsAndSwitchesToTheChosenOne)
{
    ASSERT_TRUE(CreateUserRoundSet("./Rounds/N.VantrellZK"));
    SelectRoundSetScreen* screen = Open(ShowSelectRoundSetScreen(&m_pTree->Root()));
    int32_t changes = 0;
    // Counts only real changes of the set, so choosing the set already played must leave it at 0.
    screen->SetSelectionChangedCallback(new CMemberCommand([&changes] { changes++; }));
    EXPECT_EQ(ColumnWidths(*screen->GetHeader()), (std::vector<int32_t>{300, 80, 100}));
    // By name: the player's "./Rounds/N" before "Standard", the set played,
    // which the screen selects.
    ASSERT_EQ(screen->GetRows().GetCount(), 2u);
    EXPECT_STREQ(screen->GetRows().GetItemDisplayName(0).GetText(), "N\t10\t10");
    EXPECT_STREQ(screen->GetRows().GetItemDisplayName(1).GetText(), "Standard\t3\t1");
    EXPECT_EQ(screen->GetList()->GetSelectedRow(), 1);

    // The id is the row, not the library index: row 1 is Standard, the set already played, so the
    // screen closes without a change.
    screen->GetList()->SelectId(1, true);
    screen->SelectChosenSet();
    EXPECT_TRUE(screen->IsDying());
    EXPECT_EQ(changes, 0);

    screen = Open(ShowSelectRoundSetScreen(&m_pTree->Root()));
    screen->SetSelectionChangedCallback(new CMemberCommand([&changes] { changes++; }));
    screen->GetList()->SelectId(0, true);
    screen->SelectChosenSet();
    // Row 0 is N, which the library appended after Standard, so choosing row 0 stores set 1.
    EXPECT_EQ(GetStats().GetRoundSet(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(RoundSetScreens, DownloadOpensTheAddressOrTellsWhereSetsGo)
{
    SelectRoundSetScreen* screen = Open(ShowSelectRoundSetScreen(&m_pTree->Root()));
    screen->SetDocumentOpener(&RecordOpenedDocument);
    // Without an address the button has no tooltip, and pressing it shows the folder for sets
    // instead of opening anything.
    EXPECT_TRUE(screen->GetDownloadButton()->GetTooltipText().IsEmpty());
    screen->Download();
    EXPECT_TRUE(OpenedDocuments.empty());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_NE(MessageBoxes()[0].find("Download: "), std::string::npos);
    EXPECT_NE(MessageBoxes()[0].find("./Rounds"), std::string::npos);
    CloseMessageBoxes();
    screen->Destroy();

    GetChannelSettings().WriteString("Channel", "Additional Levels URL", CString("https://example.invalid/sets"));
    // A new screen is opened once the setting is written; this one has the tooltip and passes the
    // address to the opener.
    screen = Open(ShowSelectRoundSetScreen(&m_pTree->Root()));
    screen->SetDocumentOpener(&RecordOpenedDocument);
    EXPECT_FALSE(screen->GetDownloadButton()->GetTooltipText().IsEmpty());
    screen->Download();
    EXPECT_EQ(OpenedDocuments, (std::vector<std::string>{"https://example.invalid/sets"}));
    EXPECT_TRUE(MessageBoxes().empty());
}

// The setting is data anyone may hand the player: only a web address goes
// to the desktop's opener; anything else is refused with a message naming
// the setting, and an opener that fails (or none installed) is said so.
TEST_F(RoundSetScreens, DownloadOpensOnlyWebAddressesAndSaysWhenNothingOpenedThem)
{
    struct Case
    {
        const char* address;
        bool opens;
    };
    const Case cases[] = {{"file:///etc/passwd", false},
                          {"mailto:someone@example.invalid?attach=/etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"../../usr/bin/sh", false},
                          {"/usr/bin/sh", false},
                          {"https://", false},
                          {"https://example.invalid/a b", false},
                          {"httpx://example.invalid/", false},
                          {"HTTP://example.invalid/sets", true},
                          {"https://example.invalid/sets?page=2", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        OpenedDocuments.clear();
        GetChannelSettings().WriteString("Channel", "Additional Levels URL", CString(c.address));
        SelectRoundSetScreen* screen = Open(ShowSelectRoundSetScreen(&m_pTree->Root()));
        screen->SetDocumentOpener(&RecordOpenedDocument);
        screen->Download();
        if (c.opens)
        {
            // The opener gets the address exactly as written, capitals and query included.
            EXPECT_EQ(OpenedDocuments, (std::vector<std::string>{c.address}));
            EXPECT_TRUE(MessageBoxes().empty());
        }
        else
        {
            EXPECT_TRUE(OpenedDocuments.empty());
            ASSERT_EQ(MessageBoxes().size(), 1u);
            EXPECT_TRUE(HoldsWrapped(MessageBoxes()[0], "The setting \"Additional Levels URL\" holds \"" +
                                                            std::string(c.address) +
                                                            "\", which is not a web address (http or https), so it "
                                                            "is not opened."))
                << MessageBoxes()[0];
        }
        // Box and screen are cleared in each pass, so the next one counts only its own message.
        CloseMessageBoxes();
        screen->Destroy();
        m_pTree->UpdateTree();
    }

    GetChannelSettings().WriteString("Channel", "Additional Levels URL", CString("https://example.invalid/sets"));
    // A valid address passes the check, so the one message here comes from the opener returning
    // false.
    SelectRoundSetScreen* screen = Open(ShowSelectRoundSetScreen(&m_pTree->Root()));
    screen->SetDocumentOpener(&FailToOpen);
    screen->Download();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_TRUE(HoldsWrapped(MessageBoxes()[0], "The address \"https://example.invalid/sets\" could not be opened: "
                                                "no program to open it is installed, or it failed."))
        << MessageBoxes()[0];
}

TEST_F(RoundSetScreens, ANewSetTakesTheTrimmedNameOnceAndRefusesWhatNoFileNameHolds)
{
    SelectRoundSetScreen* screen = Open(ShowSelectRoundSetScreen(&m_pTree->Root()));
    screen->OpenNewSetDialog();
    // The dialog just opened is the root's front child; the cast gives null if another window is
    // in front.
    auto* dialog = dynamic_cast<NewRoundSetDialog*>(m_pTree->Root().GetFrontChild());
    ASSERT_NE(dialog, nullptr);
    TypeName(dialog, "  N  ");
    dialog->Validate();
    EXPECT_TRUE(dialog->IsDying());
    // "  N  " loses its blanks before the file name is made.
    EXPECT_TRUE(std::filesystem::exists(Absolute("Rounds/N.VantrellZK")));
    // The screen shows the new set at once.
    EXPECT_EQ(screen->GetRows().GetCount(), 2u);
    m_pTree->UpdateTree();

    const struct
    {
        const char* typed;
        // "n" is refused like "N", so names that differ only in case count as the same. Two blanks
        // trim to nothing and are refused as a missing name.
        const char* message;
    } refusals[] = {{"N", "Error: Can not create file.  One with the same name is already\nlisted in \"Round Sets\"."},
                    {"n", "Error: Can not create file.  One with the same name is already\nlisted in \"Round Sets\"."},
                    {"  ", "Error: You must specify a file name."}};
    for (const auto& refusal : refusals)
    {
        dialog = Open(new NewRoundSetDialog(&m_pTree->Root(), nullptr));
        TypeName(dialog, refusal.typed);
        dialog->Validate();
        // A refusal leaves the dialog open, so the player can correct the name.
        EXPECT_FALSE(dialog->IsDying()) << refusal.typed;
        EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{refusal.message})) << refusal.typed;
        CloseMessageBoxes();
        dialog->Destroy();
        m_pTree->UpdateTree();
    }

    CScopedSdlEvents clipboard;
    dialog = Open(new NewRoundSetDialog(&m_pTree->Root(), nullptr));
    dialog->GetNameBox()->KeyDown('a');
    dialog->GetNameBox()->KeyDown('/');
    GetClipboard().SetText(CString("b/c"));
    dialog->GetNameBox()->Paste(true);
    // The slash is dropped both when typed and when pasted, while the letters around it stay: "a",
    // then "b/c", gives "abc".
    EXPECT_STREQ(dialog->GetNameBox()->GetText().GetText(), "abc");
}

// The set is made under the name without the blanks at its ends: a line
// below the name says so while the box holds some, above the buttons, and
// goes once they are gone.
TEST_F(RoundSetScreens, BlanksAtTheEndsOfANewSetsNameAreToldDroppedWhileTheyAreThere)
{
    const char* const told = "Spaces at the ends of a name are dropped.";
    auto* dialog = Open(new NewRoundSetDialog(&m_pTree->Root(), nullptr));
    // What the box holds after each key, and whether the line shows.
    const struct
    {
        int32_t key;
        const char* text;
        // The keys build on one another: Home puts the next blank in front of the N, End puts the
        // last one behind it. Moving the caret changes no text, so the line keeps its state on
        // those steps.
        bool told;
    } steps[] = {
        {'N', "N", false},        {' ', "N ", true},      {KEY_BACKSPACE, "N", false},
        {KEY_HOME, "N", false},   {' ', " N", true},      {KEY_END, " N", true},
        {' ', " N ", true},
    };
    for (const auto& step : steps)
    {
        // Keys go through the tree and not straight to the box, so they take the way of real
        // input.
        m_pTree->Type(step.key);
        ASSERT_STREQ(dialog->GetNameBox()->GetText().GetText(), step.text);
        CJWindow* line = FindShownWindow(dialog, told);
        EXPECT_EQ(line != nullptr, step.told)
            << "with \"" << step.text << "\" in the box the line is " << (step.told ? "not shown" : "shown");
        if (line != nullptr)
        {
            // Coordinates grow downwards, so a smaller bottom means the line ends above the top of
            // the Save button.
            EXPECT_LT(line->GetRect().bottom, FindShownWindow(dialog, "Save")->GetRect().top)
                << "the line stands over the buttons";
        }
    }
    // The box still holds " N " from the last step, with a blank at both ends.
    dialog->Validate();
    EXPECT_TRUE(std::filesystem::exists(Absolute("Rounds/N.VantrellZK"))) << "the set was not made as \"N\"";
}

// The folder of the person's sets that cannot be made is named with the
// system's reason, as the settings' save names it: a plain file in its
// place, or (an install, the person's data folder set below a plain file)
// a plain file on its way. The dialog stays open for another try.
TEST_F(RoundSetScreens, ASetThatCannotBeWrittenKeepsTheDialogOpenWithTheError)
{
    const std::string plain = Absolute("plain");
    const struct
    {
        const char* what;
        bool programFolderWritable;
        // In the second case the folder named is the plain file itself, the first part of the path
        // that cannot be a folder, and not the Rounds folder at its end.
        std::string told;
    } cases[] = {
        {"a file in the folder's place", true,
         "\"./Rounds/Mine.VantrellZK\": the folder \"./Rounds\" could not be made (File exists)."},
        {"a file on the person's data folder's way", false,
         "\"" + plain + "/data/Vantrell Pellucine/Rounds/Mine.VantrellZK\": the folder \"" + plain +
             "\" could not be made (File exists)."},
    };
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may overwrite the text getenv points to; the pointer then only
    // tells whether the variable was set.
    const std::string oldDataHome = dataHome != nullptr ? dataHome : "";
    std::filesystem::remove_all(Absolute("Rounds"));
    // Both plain files must be written before the loop, since the second case takes away write
    // access to the folder.
    m_Folder.WriteFile("Rounds", "a file where the folder should be");
    m_Folder.WriteFile("plain", "a file where a folder should be");
    setenv("XDG_DATA_HOME", (plain + "/data").c_str(), 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!c.programFolderWritable)
        {
            // A program folder without write access sends the set to the person's data folder
            // instead.
            ASSERT_EQ(chmod(Absolute("").c_str(), 0555), 0);
        }
        auto* dialog = Open(new NewRoundSetDialog(&m_pTree->Root(), nullptr));
        TypeName(dialog, "Mine");
        dialog->Validate();
        // Access is given back before the results are checked, so a failed check does not leave a
        // folder that cannot be cleaned up.
        ASSERT_EQ(chmod(Absolute("").c_str(), 0755), 0);
        EXPECT_FALSE(dialog->IsDying());
        const std::vector<std::string> boxes = MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(ReadsAsWrapped(boxes[0], "Error: Can not create file.  The file could not be written.\n" + c.told))
            << boxes[0];
        CloseMessageBoxes();
        dialog->Destroy();
        m_pTree->UpdateTree();
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (dataHome != nullptr)
        setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(RoundSetScreens, TheRoundListShowsItsColumnsArrowsAndFollowsTheEditedRound)
{
    ASSERT_TRUE(CreateUserRoundSet("./Rounds/N.VantrellZK"));
    // The new set was appended after Standard, so it is set 1; as a player's own set it can be
    // edited.
    SelectRoundSet(1);
    m_pPlayfield->m_RoundIndex = 4;
    auto* window = Open(new RoundSetEditorWindow(&m_pTree->Root()));
    EXPECT_TRUE(window->IsEditable());
    EXPECT_EQ(ColumnWidths(*window->GetHeader()), (std::vector<int32_t>{30, 20, 300, 100}));
    EXPECT_EQ(window->GetMoveUpButton()->GetText().GetAtUnchecked(0), u'\u25B2');
    EXPECT_EQ(window->GetMoveDownButton()->GetText().GetAtUnchecked(0), u'\u25BC');
    // The list opens on the round the playfield is at, not on the first row.
    EXPECT_EQ(window->GetList()->GetSelectedId(), 4);
    window->MoveSelectedUp();
    // Moving the edited round up takes the playfield's index along from 4 to 3, so the same round
    // stays in play and selected.
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, 3);
    EXPECT_EQ(window->GetList()->GetSelectedId(), 3);
    window->AskDeletion();
    // The selected round is the one being edited, which cannot be deleted, so all ten rows remain.
    EXPECT_EQ(window->GetRows().GetCount(), 10u);
}

TEST_F(RoundSetScreens, EditOpensOnlyRoundsThePlayerHasReached)
{
    SelectRoundSet(0);
    m_pPlayfield->m_RoundIndex = 0;
    auto* window = Open(new RoundSetEditorWindow(&m_pTree->Root()));
    // A fresh player may edit rounds 0 and 1 of the standard set. Round 2 is refused: the window
    // stays open and the hook is not called.
    window->GetList()->SelectId(2, true);
    window->EditSelectedRound();
    EXPECT_FALSE(window->IsDying());
    EXPECT_TRUE(EditedRounds.empty());
    window->GetList()->SelectId(1, true);
    window->EditSelectedRound();
    EXPECT_TRUE(window->IsDying());
    // The hook gets the index counted from 0, once, and the window closes.
    EXPECT_EQ(EditedRounds, (std::vector<int32_t>{1}));
}

// Last in the file: the program cannot stop shutting down.
TEST_F(RoundSetScreens, ClosingTheRoundListSavesTheSetUnlessTheProgramIsEnding)
{
    ASSERT_TRUE(CreateUserRoundSet("./Rounds/N.VantrellZK"));
    SelectRoundSet(1);
    // The ending pass must come second, because shutting down cannot be undone within the run.
    for (bool shuttingDown : {false, true})
    {
        if (shuttingDown)
            SetShuttingDown();
        // Read anew in each pass, since the first pass has already saved a changed set.
        const std::string before = FileBytes("Rounds/N.VantrellZK");
        m_pPlayfield->m_RoundIndex = 0;
        auto* window = Open(new RoundSetEditorWindow(&m_pTree->Root()));
        window->GetList()->SelectId(5, true);
        window->InsertRound();
        window->Destroy();
        // Ending the scope carries out the put-off destruction, so the file is compared only once
        // the window is really gone; a new scope then serves the next pass and TearDown.
        m_pScope.reset();
        m_pScope = std::make_unique<CDeferredDestroyScope>();
        // The inserted round must change the file in the first pass and leave it byte for byte the
        // same in the second.
        EXPECT_EQ(FileBytes("Rounds/N.VantrellZK") == before, shuttingDown);
    }
}

} // namespace

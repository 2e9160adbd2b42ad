#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/tutorial.h"
#include "tests/support/files/name_bytes.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"

// A name given to a new round set becomes its file's, and the set list of
// the next start must find that file again: each name of a table is typed
// or pasted into the editor's New Round Set box, which makes the set or
// says why not; the program is left and started again, and the set list
// shows every set made and none refused: a set's name may begin with a dot
// or a dash and end with a dot, as the list finds such sets again, and a
// backslash is a letter of it; only a name too long for a file is refused. A set named as the standard
// set's file keeps a record of its own.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_found_again {

const char* const kKeepsRunning = "wait 100000\nquit\n";
const char* const kBlankEndsDropped = "Spaces at the ends of a name are dropped.";
const char* const kListedNowhere = "Can not create file.  This name can not be used.  A name that begins with a dot, "
                                   "a dash or a backslash, or ends with a dot or a backslash, is passed over";
const char* const kTooLong =
    "Can not create file.  This name can not be used.  The name is longer than a file's name may be.";

struct NameCase
{
    const char* what;
    std::u16string typed;
    // Typed key by key, else pasted.
    bool byKeys;
    // How the box's refusal begins; null when the set is made.
    const char* refusal;
    // The set's name in the list when it is made.
    std::u16string listed;
};

const std::vector<NameCase>& Names()
{
    static const std::vector<NameCase> names = {
        // The set list lists the sets of their folder under their own names,
        // whatever their first and last letters: the file ends in the set's
        // extension.
        {"a leading dot", u".Dot", true, nullptr, u".Dot"},
        {"a single dot", u".", true, nullptr, u"."},
        {"two dots", u"..", true, nullptr, u".."},
        {"two dots and a name", u"..Esc", false, nullptr, u"..Esc"},
        {"a trailing dot", u"Trail.", true, nullptr, u"Trail."},
        {"a leading dash", u"-Dash", true, nullptr, u"-Dash"},
        {"letters of two scripts", u"Zo\u00EB \u65E5\u672C", false, nullptr, u"Zo\u00EB \u65E5\u672C"},
        {"spaces at the ends", u"  Spaced  ", true, nullptr, u"Spaced"},
        {"a dot inside", u"Mid.Dot", true, nullptr, u"Mid.Dot"},
        // A backslash is a letter of the file's name, never a folder's end.
        {"a backslash inside", u"AC\\DC", true, nullptr, u"AC\\DC"},
        {"a leading backslash", u"\\Lead", true, nullptr, u"\\Lead"},
        // The file's name with its extension fills the 255 bytes a name
        // may take; a list shows a hundred characters of a name.
        {"the longest name", std::u16string(244, u'L'), true, nullptr, std::u16string(100, u'L') + u"..."},
        {"a name one letter longer", std::u16string(245, u'M'), false, kTooLong, u""},
    };
    return names;
}

// "New", the name, "Save": answers what the refusal said, empty when the
// set was made; a refusal is closed and the box cancelled.
std::string MakeASet(CGameSessionDriver& session, SelectRoundSetScreen& screen, const NameCase& name)
{
    ClickOn(session, FindShownWindow(&screen, "New"));
    auto* box = dynamic_cast<NewRoundSetDialog*>(FindShownWindow(GetScreenWindow(), "New Round Set"));
    EXPECT_NE(box, nullptr) << name.what;
    if (box == nullptr)
        return "no box";
    TypeOrPaste(session, box->GetNameBox(), name.typed, name.byKeys);
    EXPECT_EQ(Units(box->GetNameBox()->GetText()), name.typed)
        << name.what << ": the box took " << Shown(Units(box->GetNameBox()->GetText()));
    // The set is made under the name without them: the box says so while
    // they are there.
    const bool blankEnds = !name.typed.empty() && (name.typed.front() == u' ' || name.typed.back() == u' ');
    EXPECT_EQ(FindShownWindow(box, kBlankEndsDropped) != nullptr, blankEnds)
        << name.what
        << (blankEnds ? ": the box does not say that the spaces at the ends are dropped"
                      : ": the box says spaces are dropped where the name has none");
    ClickOn(session, FindShownWindow(box, "Save"));
    const std::string said = TakeRefusal(session);
    if (!said.empty())
        ClickOn(session, FindShownWindow(box, "Cancel"));
    return said;
}

TEST(NamesFoundAgain, EveryNameTheNewSetBoxTakesIsListedAtTheNextStartAndEveryOtherIsRefusedWithAWord)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(first);
    ASSERT_NE(screen, nullptr);
    for (const NameCase& name : Names())
    {
        const std::string said = MakeASet(first, *screen, name);
        if (name.refusal == nullptr)
        {
            EXPECT_EQ(said, "") << name.what << " was refused";
            EXPECT_TRUE(IsListed(*screen, name.listed))
                << name.what << " is not listed once made" << ShownSets(*screen);
        }
        else
        {
            EXPECT_EQ(said.rfind(name.refusal, 0), 0u)
                << name.what << " was not refused with a word: " << (said.empty() ? "the set was made" : said);
        }
    }
    Tap(first, 0, kEscapeScan);
    first.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    // A set a person saved before such names were refused.
    std::filesystem::copy_file(next.Folder() + "Rounds/Spaced.VantrellZK", next.Folder() + "Rounds/.Saved.VantrellZK");
    StartEditorAtRoundOne(next, kKeepsRunning);
    screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(IsListed(*screen, u".Saved")) << "the set saved as \".Saved\" is out of reach" << ShownSets(*screen);
    for (const NameCase& name : Names())
    {
        if (name.refusal == nullptr)
        {
            EXPECT_TRUE(IsListed(*screen, name.listed)) << "the set made as " << Shown(name.typed) << " (" << name.what
                                                        << ") is not listed after a restart" << ShownSets(*screen);
        }
    }
    // What was refused left no file behind to be found.
    size_t sets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(next.Folder() + "Rounds"))
        sets += entry.path().extension() == ".VantrellZK" ? 1 : 0;
    EXPECT_EQ(sets, 13u) << "a file was left for a refused name, or a name's backslash was read as a folder's end";
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A set of the player's own named as the standard set's file is made with
// every round open to its maker; the standard set's rounds stay as the
// player left them, in this start and the next: each set keeps a record of
// its own.
TEST(NamesFoundAgain, ASetNamedAsTheStandardSetsFileKeepsARecordOfItsOwn)
{
    ScopedMessageBoxCapture boxes;
    const NameCase standardsFile{"the standard set's file name", u"Vantrell Pellucine Standard", true, nullptr,
                                 u"Vantrell Pellucine Standard"};
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(first);
    ASSERT_NE(screen, nullptr);
    const std::string standard = SetRow(*screen, u"Standard");
    ASSERT_EQ(standard.rfind("Standard\t12\t", 0), 0u) << standard;
    ASSERT_NE(standard, "Standard\t12\t12") << "every round of the standard set was open from the start";
    EXPECT_EQ(MakeASet(first, *screen, standardsFile), "");
    EXPECT_EQ(SetRow(*screen, standardsFile.listed), "Vantrell Pellucine Standard\t10\t10");
    EXPECT_EQ(SetRow(*screen, u"Standard"), standard) << "the new set's record is the standard set's";
    Tap(first, 0, kEscapeScan);
    first.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    StartEditorAtRoundOne(next, kKeepsRunning);
    screen = OpenTheSetScreen(next);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SetRow(*screen, standardsFile.listed), "Vantrell Pellucine Standard\t10\t10");
    EXPECT_EQ(SetRow(*screen, u"Standard"), standard) << "after a restart the new set's record is the standard set's";
    Tap(next, 0, kEscapeScan);
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The List Browser's "New" under a name, and in a location, that the
// tutorial pages' listing passes over: each refused with a word and nothing
// made, where the page was written a folder above the pages' and never
// listed, or the folder made and the page never listed; then a name it
// takes, typed with spaces at its ends that the box says are dropped, made
// and listed again at the next start.
TEST(NamesFoundAgain, TheListBrowsersNewRefusesWhatTheListWouldNotFindAgain)
{
    ScopedMessageBoxCapture boxes;
    const struct
    {
        const char* location;
        const char* name;
    } refused[] = {{"", ".Tut"}, {"", "."}, {"", ".."}, {"", "\\Tut"}, {".hid", "Tut"}, {"-Dash", "Tut"}};
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    for (const auto& c : refused)
    {
        SCOPED_TRACE(std::string(c.location) + " / " + c.name);
        CFileNameDialog* dialog = NewFromListBrowser(first, &GetTutorialLibrary());
        ASSERT_NE(dialog, nullptr);
        dialog->GetLocationBox()->SetText(c.location);
        TypeOrPaste(first, dialog->GetNameBox(), Units(CString(c.name)), true);
        ClickOn(first, dialog->GetSaveButton());
        auto* refusal = dynamic_cast<CJMessageBox*>(FindShownWindow(GetScreenWindow(), "Error"));
        ASSERT_NE(refusal, nullptr) << "the page was made";
        std::string said = MessageBoxText(refusal);
        std::replace(said.begin(), said.end(), '\n', ' ');
        EXPECT_EQ(said.rfind(kListedNowhere, 0), 0u) << "not refused with a word: " << said;
        Tap(first, 0, kEnterScan);
        ClickOn(first, dialog->GetCancelButton());
        Tap(first, 0, kEscapeScan);
    }
    CFileNameDialog* dialog = NewFromListBrowser(first, &GetTutorialLibrary());
    ASSERT_NE(dialog, nullptr);
    // Typed with spaces at its ends, which the page's name is made without.
    TypeOrPaste(first, dialog->GetNameBox(), u" Mid.Tut ", true);
    EXPECT_NE(FindShownWindow(dialog, kBlankEndsDropped), nullptr)
        << "the new page's box does not say that the spaces at the ends are dropped";
    ClickOn(first, dialog->GetSaveButton());
    EXPECT_EQ(FindShownWindow(GetScreenWindow(), "Error"), nullptr);
    Tap(first, 0, kEscapeScan);
    first.ShutDown();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first.Folder() + "Data"))
    {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.rfind(".Tut", 0) == 0 || name == "..Tutorial.txt" || name == "...Tutorial.txt" ||
                     name == ".hid" || name == "-Dash")
            << entry.path() << " was made for a refused name";
    }

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    StartAtTheMainMenu(next, kKeepsRunning);
    EXPECT_NE(GetTutorialLibrary().Find("Mid.Tut", -1), -1)
        << "the page made as \"Mid.Tut\" is not listed after a restart";
    next.ShutDown();
}

// The List Browser's "New" takes the names the set screen's takes: a set
// named "-x" or "x." is made in the person's Rounds folder, where the set
// list finds every name as it stands, and is listed so at the next start,
// where the box refused both with the data folder's reason. A backslash is
// a letter of a name in every list: a set "AC\DC" and a style "a\b" are
// made under those names and listed so again, where the style's box
// dropped the backslash ("ab").
TEST(NamesFoundAgain, TheListBrowsersNewTakesTheNamesTheSetScreensTakesABackslashALetter)
{
    ScopedMessageBoxCapture boxes;
    const struct
    {
        VirtualArray* list;
        std::u16string typed;
        const char* file;
        const char* listed;
    } made[] = {
        {&GetRoundSetLibrary(), u"-x", "Rounds/-x.VantrellZK", "./Rounds/-x"},
        {&GetRoundSetLibrary(), u"x.", "Rounds/x..VantrellZK", "./Rounds/x."},
        {&GetRoundSetLibrary(), u"AC\\DC", "Rounds/AC\\DC.VantrellZK", "./Rounds/AC\\DC"},
        {&GetBrickStyleSheetLibrary(), u"a\\b", "Data/Resources/Brick Style Sheets/a\\b.BrickStyleSheet", "a\\b"},
    };
    CGameSessionDriver first;
    StartEditorAtRoundOne(first, kKeepsRunning);
    for (const auto& item : made)
    {
        SCOPED_TRACE(item.file);
        CFileNameDialog* dialog = NewFromListBrowser(first, item.list);
        ASSERT_NE(dialog, nullptr);
        TypeOrPaste(first, dialog->GetNameBox(), item.typed, true);
        EXPECT_EQ(Units(dialog->GetNameBox()->GetText()), item.typed)
            << "the box took " << Shown(Units(dialog->GetNameBox()->GetText()));
        ClickOn(first, dialog->GetSaveButton());
        auto* refusal = dynamic_cast<CJMessageBox*>(FindShownWindow(GetScreenWindow(), "Error"));
        EXPECT_EQ(refusal, nullptr) << "refused: " << (refusal != nullptr ? MessageBoxText(refusal) : "");
        if (refusal != nullptr)
        {
            Tap(first, 0, kEnterScan);
            ClickOn(first, dialog->GetCancelButton());
        }
        Tap(first, 0, kEscapeScan);
    }
    first.ShutDown();
    for (const auto& item : made)
        EXPECT_TRUE(std::filesystem::exists(first.Folder() + item.file)) << item.file << " was not made";

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    StartAtTheMainMenu(next, kKeepsRunning);
    for (const auto& item : made)
    {
        // Found as it is spelt, not by the file part a stored reference
        // would be found by.
        const int32_t index = item.list->Find(item.listed, -1);
        EXPECT_STREQ(index != -1 ? BytesOf(item.list->GetName(static_cast<uint32_t>(index))) : "(none)", item.listed)
            << item.listed << " is not listed after a restart";
    }
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace names_found_again

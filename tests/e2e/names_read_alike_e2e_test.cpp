#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files/file_name_text.h"
#include "engine/core/settings/paths.h"
#include "engine/core/strings/text_normalization.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/frontend/controller/game_controller.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/suspend_game_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"

// Sets copied into the person's Rounds folder under names that read alike
// ("Caf\xE9" in Latin-1 as an earlier version of the game or another
// system wrote it, "Café" in UTF-8, "Cafe\u0301" with its accent apart):
// the set listed is the one in Latin-1, which opens its own file and keeps
// its record and its suspended game, and the person is told which files
// are passed over and how each is spelt.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_read_alike {

const char* const kKeepsRunning = "wait 100000\nquit\n";

// A set's name in the spellings that read alike, each a file's name. Each
// test has a name of its own: a notice is told once in a process, which
// runs every test of the program when it runs whole.
struct Spellings
{
    std::u16string text;    // as a person reads it
    std::string latin1;     // the file written in Latin-1
    std::string composed;   // in UTF-8
    std::string decomposed; // in UTF-8 with its accent apart
};
const Spellings kCafe{u"Caf\u00E9", "Caf\xE9.VantrellZK", "Caf\xC3\xA9.VantrellZK", "Cafe\xCC\x81.VantrellZK"};
const Spellings kNoel{u"No\u00EBl", "No\xEBl.VantrellZK", "No\xC3\xABl.VantrellZK", "Noe\xCC\x88l.VantrellZK"};

// A set made with the set screen's "New" in the first session, its file
// then renamed in the Rounds folder as another program names it.
void MakeASetNamed(CGameSessionDriver& session, const std::string& file)
{
    ASSERT_NO_FATAL_FAILURE(MakeSetAndLeave(session, kKeepsRunning, u"Given", true));
    std::filesystem::rename(session.Folder() + "Rounds/Given.VantrellZK", session.Folder() + "Rounds/" + file);
}

// Whether the name reads as the text, in whatever form its accents are
// held.
bool ReadsAs(const CString& name, const std::u16string& text)
{
    return Units(NormalizedText(name)) == text;
}

// The names of the screen's rows that read as the text.
std::vector<std::u16string> RowsReading(SelectRoundSetScreen& screen, const std::u16string& text)
{
    std::vector<std::u16string> rows;
    for (const std::u16string& name : FirstColumns(*screen.GetList()))
    {
        if (ReadsAs(CString(name.c_str()), text))
            rows.push_back(name);
    }
    return rows;
}

// The row reading as the text chosen on the editor's set screen, and a
// brick placed with the right button on an empty spot of its first round;
// the editor is left, which saves the round into the set's file.
void ChooseAndEdit(CGameSessionDriver& session, const std::u16string& text, CPoint emptySpot)
{
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::u16string> rows = RowsReading(*screen, text);
    ASSERT_EQ(rows.size(), 1u) << Shown(text) << " is not one row" << ShownSets(*screen);
    ClickRowNamed(session, *screen->GetList(), rows[0]);
    ClickOn(session, FindShownWindow(screen, "Select"));
    RunPasses(session, 10);
    ASSERT_EQ(ShownSetScreen(), nullptr) << Shown(text) << " was not chosen";
    ClickAt(session, emptySpot, kRightButton);
    RunPasses(session, 10);
    Tap(session, 0, kEscapeScan);
    ASSERT_FALSE(IsLevelEditorOpen());
}

// The listed set reading as the text: its record's suspended game, or
// null.
const CSuspendedGameStats* SuspendedGameOf(const std::u16string& text)
{
    CResourceLibrary<CRoundSet>& sets = GetRoundSetLibrary();
    for (uint32_t i = 0; i < sets.GetCount(); i++)
    {
        if (ReadsAs(TextOfFileName(sets.GetName(i).FilePart()), text))
            return GetStats().GetCurrentPlayer()->GetRoundSetStats(static_cast<int32_t>(i))->m_pSuspendedGame;
    }
    return nullptr;
}

// "Caf\xE9.VantrellZK", written in Latin-1, listed as "Café", edited and
// played to a suspended game; then a "Café.VantrellZK" in UTF-8 copied in
// beside it: "Café" is still one row, which opens the Latin-1 file and
// keeps its record and suspended game, and the person is told that the
// UTF-8 file is passed over.
TEST(NamesReadAlike, ASetNamedInLatin1KeepsItsFileRecordAndSuspendedGameWhenItsUtf8TwinIsCopiedIn)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    MakeASetNamed(first, kCafe.latin1);

    CGameSessionDriver played;
    played.TakeFilesLeftBy(first);
    const std::string rounds = played.Folder() + "Rounds/";
    const std::string asWritten = played.ReadFile("Rounds/" + kCafe.latin1);
    StartEditorAtRoundOne(played, kKeepsRunning);
    ChooseAndEdit(played, kCafe.text, CPoint{100, 400});
    const std::string edited = played.ReadFile("Rounds/" + kCafe.latin1);
    EXPECT_TRUE(edited != asWritten) << "the edit of \"Café\" did not reach its Latin-1 file";
    SuspendAGame(played);
    ASSERT_NE(SuspendedGameOf(kCafe.text), nullptr) << "the game on \"Café\" left no suspended game in its record";
    played.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(played);
    next.AddFile("Rounds/" + kCafe.composed, asWritten);
    StartAtTheMainMenu(next, kKeepsRunning);
    const std::string told = TakeFileNotices(next);
    EXPECT_NE(told.find("/Rounds/"), std::string::npos) << "the notice does not name the file: " << told;
    EXPECT_NE(told.find(".VantrellZK\" is passed over: its name, spelt in UTF-8, reads as that of \""),
              std::string::npos)
        << "the UTF-8 twin is not told of as passed over: " << (told.empty() ? "no box" : told);
    EXPECT_NE(told.find(".VantrellZK\", spelt in Latin-1"), std::string::npos) << told;
    EXPECT_NE(SuspendedGameOf(kCafe.text), nullptr) << "\"Café\" lost its suspended game to its twin";
    OpenEditorOnCurrentSet(next);
    ChooseAndEdit(next, kCafe.text, CPoint{100, 460});
    EXPECT_TRUE(next.ReadFile("Rounds/" + kCafe.latin1) != edited)
        << "the set chosen as \"Café\" is not the Latin-1 file";
    EXPECT_TRUE(next.ReadFile("Rounds/" + kCafe.composed) == asWritten)
        << "the edit reached the UTF-8 twin passed over";
    EXPECT_NE(SuspendedGameOf(kCafe.text), nullptr) << "\"Café\" lost its suspended game";
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// "Noël" copied in three times at once: in Latin-1, in UTF-8, and with its
// accent apart. One row reads "Noël", the Latin-1 file's, and the person
// is told of the other two.
TEST(NamesReadAlike, OfThreeSpellingsCopiedInTogetherTheLatin1OneIsListedAndTheOthersAreToldOf)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    MakeASetNamed(first, kNoel.latin1);

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    const std::string written = next.ReadFile("Rounds/" + kNoel.latin1);
    next.AddFile("Rounds/" + kNoel.composed, written);
    next.AddFile("Rounds/" + kNoel.decomposed, written);
    StartAtTheMainMenu(next, kKeepsRunning);
    const std::string told = TakeFileNotices(next);
    for (const char* spelling : {"spelt in UTF-8, reads", "spelt in decomposed UTF-8, reads"})
    {
        EXPECT_NE(told.find(std::string(".VantrellZK\" is passed over: its name, ") + spelling), std::string::npos)
            << "no notice tells of the file " << spelling << ": " << (told.empty() ? "no box" : told);
    }
    OpenEditorOnCurrentSet(next);
    ChooseAndEdit(next, kNoel.text, CPoint{100, 460});
    EXPECT_TRUE(next.ReadFile("Rounds/" + kNoel.latin1) != written)
        << "the set chosen as \"Noël\" is not the Latin-1 file";
    EXPECT_TRUE(next.ReadFile("Rounds/" + kNoel.composed) == written) << "the edit reached the UTF-8 file";
    EXPECT_TRUE(next.ReadFile("Rounds/" + kNoel.decomposed) == written) << "the edit reached the decomposed file";
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace names_read_alike

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files/file_name_text.h"
#include "engine/core/settings/paths.h"
#include "engine/core/strings/text_normalization.h"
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
const std::string kLatin1 = "Caf\xE9.VantrellZK";
const std::string kComposed = "Caf\xC3\xA9.VantrellZK";
const std::string kDecomposed = "Cafe\xCC\x81.VantrellZK";
const std::u16string kCafe = u"Caf\u00E9";

// A set made with the set screen's "New" in the first session, its file
// then renamed in the Rounds folder as another program names it.
void MakeASetNamed(CGameSessionDriver& session, const std::string& file)
{
    StartEditorAtRoundOne(session, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(NewSet(session, *screen, u"Given", true), "");
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    std::filesystem::rename(session.Folder() + "Rounds/Given.VantrellZK", session.Folder() + "Rounds/" + file);
}

bool ReadsCafe(const CString& name)
{
    return Units(NormalizedText(name)) == kCafe;
}

// The names of the screen's rows that read "Café", in whatever form its
// accent is held.
std::vector<std::u16string> RowsReadingCafe(SelectRoundSetScreen& screen)
{
    std::vector<std::u16string> rows;
    for (const std::u16string& name : FirstColumns(*screen.GetList()))
    {
        if (ReadsCafe(CString(name.c_str())))
            rows.push_back(name);
    }
    return rows;
}

// The row reading "Café" chosen on the editor's set screen, and a brick
// placed with the right button on an empty spot of its first round; the
// editor is left, which saves the round into the set's file.
void ChooseCafeAndEdit(CGameSessionDriver& session, CPoint emptySpot)
{
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::u16string> rows = RowsReadingCafe(*screen);
    ASSERT_EQ(rows.size(), 1u) << "\"Café\" is not one row" << ShownSets(*screen);
    ClickRowNamed(session, *screen->GetList(), rows[0]);
    ClickOn(session, FindShownWindow(screen, "Select"));
    RunPasses(session, 10);
    ASSERT_EQ(ShownSetScreen(), nullptr) << "\"Café\" was not chosen";
    ClickAt(session, emptySpot, kRightButton);
    RunPasses(session, 10);
    Tap(session, 0, kEscapeScan);
    ASSERT_FALSE(IsLevelEditorOpen());
}

// A game on the current set's first round, put aside from the pause menu
// as a person does: Escape, "Suspend Game", its confirmation, and the box
// that says it is suspended closed.
// The titles of the windows on the screen, front first, for a failure's
// message.
std::string ShownWindows()
{
    std::string shown = "; the screen shows";
    for (CJWindow* window = GetScreenWindow()->GetFrontChild(); window != nullptr; window = window->GetNextSibling())
    {
        if (window->IsVisible())
            shown += " \"" + std::string(window->GetText().GetText()) + "\"";
    }
    return shown;
}

void SuspendAGame(CGameSessionDriver& session)
{
    StartRoundOneFromTheMenu(session);
    ASSERT_TRUE(session.RunUntil(600, [&] { return session.GetController()->IsPlaying(); }));
    RunPasses(session, 60);
    Tap(session, 0, kEscapeScan);
    RunPasses(session, 20);
    ASSERT_NE(FindShownWindow(GetScreenWindow(), "Suspend Game"), nullptr) << "no pause menu" << ShownWindows();
    ClickOn(session, FindShownWindow(GetScreenWindow(), "Suspend Game"));
    CJWindow* question = FindShownWindow(GetScreenWindow(), "Suspend Game Confirmation");
    ASSERT_NE(question, nullptr) << "suspending was not asked" << ShownWindows();
    ClickOn(session, ButtonOf(question, "Suspend Game"));
    ASSERT_NE(FindShownWindow(GetScreenWindow(), "Game Suspended"), nullptr)
        << "the game was not suspended" << ShownWindows();
    Tap(session, 0, kEnterScan);
    RunPasses(session, 10);
}

// The "About Your Files" box the start showed: its text, after it is
// closed with Enter; empty when none showed.
std::string TakeFileNotices(CGameSessionDriver& session)
{
    CJWindow* box = nullptr;
    session.RunUntil(300, [&] { return (box = FindShownWindow(GetScreenWindow(), "About Your Files")) != nullptr; });
    auto* messageBox = dynamic_cast<CJMessageBox*>(box);
    if (messageBox == nullptr)
        return std::string();
    std::string text = MessageBoxText(messageBox);
    std::replace(text.begin(), text.end(), '\n', ' ');
    Tap(session, 0, kEnterScan);
    RunPasses(session, 5);
    return text;
}

// The listed set reading "Café": its record's suspended game, or null.
const CSuspendedGameStats* SuspendedGameOfCafe()
{
    CResourceLibrary<CRoundSet>& sets = GetRoundSetLibrary();
    for (uint32_t i = 0; i < sets.GetCount(); i++)
    {
        if (ReadsCafe(TextOfFileName(GetFileNamePart(sets.GetName(i)))))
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
    MakeASetNamed(first, kLatin1);

    CGameSessionDriver played;
    played.TakeFilesLeftBy(first);
    const std::string rounds = played.Folder() + "Rounds/";
    const std::string asWritten = played.ReadFile("Rounds/" + kLatin1);
    StartEditorAtRoundOne(played, kKeepsRunning);
    ChooseCafeAndEdit(played, CPoint{100, 400});
    const std::string edited = played.ReadFile("Rounds/" + kLatin1);
    EXPECT_TRUE(edited != asWritten) << "the edit of \"Café\" did not reach its Latin-1 file";
    SuspendAGame(played);
    ASSERT_NE(SuspendedGameOfCafe(), nullptr) << "the game on \"Café\" left no suspended game in its record";
    played.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(played);
    next.AddFile("Rounds/" + kComposed, asWritten);
    StartAtTheMainMenu(next, kKeepsRunning);
    const std::string told = TakeFileNotices(next);
    EXPECT_NE(told.find("/Rounds/"), std::string::npos) << "the notice does not name the file: " << told;
    EXPECT_NE(told.find(".VantrellZK\" is passed over: its name, spelt in UTF-8, reads as that of \""),
              std::string::npos)
        << "the UTF-8 twin is not told of as passed over: " << (told.empty() ? "no box" : told);
    EXPECT_NE(told.find(".VantrellZK\", spelt in Latin-1"), std::string::npos) << told;
    EXPECT_NE(SuspendedGameOfCafe(), nullptr) << "\"Café\" lost its suspended game to its twin";
    OpenEditorOnCurrentSet(next);
    ChooseCafeAndEdit(next, CPoint{100, 460});
    EXPECT_TRUE(next.ReadFile("Rounds/" + kLatin1) != edited) << "the set chosen as \"Café\" is not the Latin-1 file";
    EXPECT_TRUE(next.ReadFile("Rounds/" + kComposed) == asWritten) << "the edit reached the UTF-8 twin passed over";
    EXPECT_NE(SuspendedGameOfCafe(), nullptr) << "\"Café\" lost its suspended game";
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// "Café" copied in three times at once: in Latin-1, in UTF-8, and with its
// accent apart. One row reads "Café", the Latin-1 file's, and the person
// is told of the other two.
TEST(NamesReadAlike, OfThreeSpellingsCopiedInTogetherTheLatin1OneIsListedAndTheOthersAreToldOf)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver first;
    MakeASetNamed(first, kLatin1);

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    const std::string written = next.ReadFile("Rounds/" + kLatin1);
    next.AddFile("Rounds/" + kComposed, written);
    next.AddFile("Rounds/" + kDecomposed, written);
    StartAtTheMainMenu(next, kKeepsRunning);
    const std::string told = TakeFileNotices(next);
    for (const char* spelling : {"spelt in UTF-8, reads", "spelt in decomposed UTF-8, reads"})
    {
        EXPECT_NE(told.find(std::string(".VantrellZK\" is passed over: its name, ") + spelling), std::string::npos)
            << "no notice tells of the file " << spelling << ": " << (told.empty() ? "no box" : told);
    }
    OpenEditorOnCurrentSet(next);
    ChooseCafeAndEdit(next, CPoint{100, 460});
    EXPECT_TRUE(next.ReadFile("Rounds/" + kLatin1) != written) << "the set chosen as \"Café\" is not the Latin-1 file";
    EXPECT_TRUE(next.ReadFile("Rounds/" + kComposed) == written) << "the edit reached the UTF-8 file";
    EXPECT_TRUE(next.ReadFile("Rounds/" + kDecomposed) == written) << "the edit reached the decomposed file";
    next.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace names_read_alike

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/file_name_text.h"
#include "engine/core/strings/text_normalization.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/controls/list_box.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/round_set_screen_steps.h"
#include "tests/support/sessions/suspend_game_steps.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/files/name_bytes.h"

// A player's record of a set (its suspended game, its completed rounds) is
// the record of the set's file: the person's sets handled as people handle
// files (renamed in letter case or accent form, a set of the same name
// arriving in the game's data folder, removed and made again, a twin copied
// in) never lose their record to another set nor take another's.

namespace records_stay {

const char* const kKeepsRunning = "wait 100000\nquit\n";
const char* const kGuest = "Anonymous Guest";

// Whether the listed set's file lies in a Rounds folder: the program
// folder's ("./Rounds") or the person's own (an absolute path).
bool IsInARoundsFolder(const CFileNameView name)
{
    const std::string bytes = BytesOf(name);
    return bytes.rfind("./Rounds/", 0) == 0 || bytes.rfind("/", 0) == 0;
}

// The index in "Round Sets" of the person's set (one in a Rounds folder)
// whose file's name reads as the text; -1 when none is listed.
int32_t PersonsSetReadingAs(const std::u16string& text)
{
    CResourceLibrary<CRoundSet>& sets = GetRoundSetLibrary();
    for (uint32_t i = 0; i < sets.GetCount(); i++)
    {
        const CFileNameView name = sets.GetName(i);
        if (IsInARoundsFolder(name) && Units(NormalizedText(TextOfFileName(name.FilePart()))) == text)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The chosen set's file name as the person reads it.
std::u16string ChosenSetRead()
{
    return Units(NormalizedText(
        TextOfFileName(GetRoundSetLibrary().GetName(static_cast<uint32_t>(GetStats().GetRoundSet())).FilePart())));
}

// The suspended game in the current player's record of the listed set.
bool HasSuspendedGame(int32_t set)
{
    return set >= 0 && GetStats().GetCurrentPlayer()->GetRoundSetStats(set)->m_pSuspendedGame != nullptr;
}

// The set screen's row whose name reads as the text: its rounds and its
// rounds open ("10 of 10 rounds open"); what the screen lists otherwise.
std::string RoundsOpenShown(SelectRoundSetScreen& screen, const std::u16string& text)
{
    CJListBox& list = *screen.GetList();
    const std::vector<std::u16string> names = FirstColumns(list);
    for (size_t row = 0; row < names.size(); row++)
    {
        if (Units(NormalizedText(CString(names[row].c_str()))) != text)
            continue;
        CString shown;
        list.GetRowText(shown, static_cast<int32_t>(row));
        const std::string cells = ShownAsUtf8(shown);
        const size_t rounds = cells.find('\t');
        const size_t open = cells.find('\t', rounds + 1);
        return cells.substr(open + 1) + " of " + cells.substr(rounds + 1, open - rounds - 1) + " rounds open";
    }
    return "no row" + ShownSets(screen);
}

// The set of that name chosen in the editor's set screen and the editor
// left, back at the main menu.
void ChooseAndLeave(CGameSessionDriver& session, const std::u16string& name)
{
    ASSERT_NO_FATAL_FAILURE(ChooseSet(session, name));
    Tap(session, 0, kEscapeScan);
    RunPasses(session, 10);
}

// The high score the person's first set holds.
constexpr uint32_t kHighScore = 4321;

// A start in the editor in which the person makes each set with "New" (all
// its rounds open to its maker), and on the first of them holds a high
// score and suspends a game.
void MakeSetsAndSuspendOnTheFirst(CGameSessionDriver& session, const std::vector<std::u16string>& names)
{
    StartEditorAtRoundOne(session, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    for (const std::u16string& name : names)
        ASSERT_EQ(NewSet(session, *screen, name), "") << Shown(name) << " was refused";
    Tap(session, 0, kEscapeScan);
    RunPasses(session, 5);
    ASSERT_NO_FATAL_FAILURE(ChooseAndLeave(session, names[0]));
    // As a finished game leaves it; suspending the next saves the records.
    CGameStats finished;
    finished.m_PointsScored = kHighScore;
    finished.m_GamesFinished = 1;
    GetStats().GetCurrentRoundSetStats()->ArchiveGame(finished);
    ASSERT_NO_FATAL_FAILURE(SuspendAGame(session));
    ASSERT_TRUE(HasSuspendedGame(PersonsSetReadingAs(names[0])))
        << "the game on " << Shown(names[0]) << " left no suspended game in its record";
}

// The files (the sets, the records) a first start left in which the person
// made the sets and suspended a game on the first, taken by the next.
void TakeTheFilesOfSetsMade(CGameSessionDriver& next, const std::vector<std::u16string>& names)
{
    CGameSessionDriver made;
    ASSERT_NO_FATAL_FAILURE(MakeSetsAndSuspendOnTheFirst(made, names));
    made.ShutDown();
    next.TakeFilesLeftBy(made);
}

void Rename(const CGameSessionDriver& session, const std::string& from, const std::string& to)
{
    const std::string rounds = session.Folder() + "Rounds/";
    std::filesystem::rename(rounds + from + ".VantrellZK", rounds + to + ".VantrellZK");
}

// Each road: a start on the person's files as people leave them, with no
// box on the way: a record lost or taken shows in the checks, not in a box.
class RecordsStayWithTheirFiles : public testing::Test
{
protected:
    // The start closed, having told nothing in a box.
    void ShutDownTellingNothing()
    {
        m_Next.ShutDown();
        EXPECT_TRUE(m_Boxes.Boxes().empty());
    }

    ScopedMessageBoxCapture m_Boxes;
    CGameSessionDriver m_Next;
};

// The person's sets renamed as another system or a person renames files:
// each keeps its completed rounds, and the one suspended on keeps its
// suspended game, which "Play Game" offers.
TEST_F(RecordsStayWithTheirFiles, ASetRenamedInLetterCaseAccentFormOrLatin1KeepsItsRecord)
{
    struct Renamed
    {
        const char* what;
        std::u16string made;
        std::string to; // the file's new name, without its extension
        std::u16string read;
    };
    const Renamed renamed[] = {
        {"renamed in Cyrillic letter case", u"\u0423\u0440\u043E\u0432\u043D\u0438",
         "\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8", u"\u0443\u0440\u043E\u0432\u043D\u0438"},
        {"renamed in Latin letter case", u"Mine", "mine", u"mine"},
        {"renamed in Greek letter case", u"\u03A3\u0395\u03A4", "\xCF\x83\xCE\xB5\xCF\x84", u"\u03C3\u03B5\u03C4"},
        {"renamed in Greek letter case to a final sigma", u"\u039F\u0394\u039F\u03A3",
         "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", u"\u03BF\u03B4\u03BF\u03C2"},
        {"renamed in letter case, its sharp s written out", u"Stra\u00DFe", "STRASSE", u"STRASSE"},
        {"renamed to its decomposed accent", u"Caf\u00E9", "Cafe\xCC\x81", u"Caf\u00E9"},
        {"renamed to Latin-1 bytes", u"No\u00EBl", "No\xEBl", u"No\u00EBl"},
    };
    std::vector<std::u16string> names;
    for (const Renamed& set : renamed)
        names.push_back(set.made);
    ASSERT_NO_FATAL_FAILURE(TakeTheFilesOfSetsMade(m_Next, names));
    for (const Renamed& set : renamed)
        Rename(m_Next, ShownAsUtf8(CString(set.made.c_str())), set.to);
    StartEditorAtRoundOne(m_Next, kKeepsRunning);
    EXPECT_EQ(ChosenSetRead(), renamed[0].read)
        << renamed[0].what << ": the chosen set is " << Shown(ChosenSetRead()) << ", not the renamed file";
    SelectRoundSetScreen* screen = OpenTheSetScreen(m_Next);
    ASSERT_NE(screen, nullptr);
    for (const Renamed& set : renamed)
    {
        const std::string shown = RoundsOpenShown(*screen, set.read);
        const std::string all = shown.substr(0, shown.find(' '));
        EXPECT_EQ(shown, all + " of " + all + " rounds open")
            << set.what << ": " << Shown(set.read) << " lost its completed rounds; it shows " << shown;
    }
    Tap(m_Next, 0, kEscapeScan);
    RunPasses(m_Next, 5);
    EXPECT_TRUE(HasSuspendedGame(PersonsSetReadingAs(renamed[0].read)))
        << renamed[0].what << ": " << Shown(renamed[0].read) << " lost its suspended game";
    ASSERT_NO_FATAL_FAILURE(ChooseAndLeave(m_Next, renamed[0].read));
    EXPECT_EQ(WhatPlayGameOffers(m_Next, kGuest), "Resume Game")
        << "\"Play Game\" on " << Shown(renamed[0].read) << " offers no suspended game";
    ShutDownTellingNothing();
}

// A set of the same file name put into the game's data folder (an update,
// a copy) beside the person's: the person's set keeps its record and its
// suspended game, and the data folder's starts its own.
TEST_F(RecordsStayWithTheirFiles, ASetOfTheSameNameInTheDataFolderTakesNothingFromThePersons)
{
    ASSERT_NO_FATAL_FAILURE(TakeTheFilesOfSetsMade(m_Next, {u"Mine"}));
    m_Next.AddFile("Data/Resources/Mine.VantrellZK", m_Next.ReadFile("Rounds/Mine.VantrellZK"));
    StartAtTheMainMenu(m_Next, kKeepsRunning);
    const int32_t theGames = GetRoundSetLibrary().Find("Mine", -1);
    ASSERT_NE(theGames, -1) << "the data folder's \"Mine\" is not listed";
    EXPECT_EQ(WhatPlayGameOffers(m_Next, kGuest), "Resume Game")
        << "\"Play Game\" on the person's \"Mine\" offers no suspended game: the data folder's set took its record";
    EXPECT_TRUE(HasSuspendedGame(PersonsSetReadingAs(u"Mine"))) << "the person's \"Mine\" lost its suspended game";
    EXPECT_FALSE(HasSuspendedGame(theGames)) << "the data folder's \"Mine\" took the person's suspended game";
    ShutDownTellingNothing();
}

// A set removed outside the game, then made again with "New" under the same
// name: the new set starts a record of its own, with no suspended game to
// resume on its rounds.
TEST_F(RecordsStayWithTheirFiles, ASetMadeByNewAfterOneOfItsNameWasRemovedStartsAfresh)
{
    ASSERT_NO_FATAL_FAILURE(TakeTheFilesOfSetsMade(m_Next, {u"Mine"}));
    std::filesystem::remove(m_Next.Folder() + "Rounds/Mine.VantrellZK");
    StartEditorAtRoundOne(m_Next, kKeepsRunning);
    SelectRoundSetScreen* screen = OpenTheSetScreen(m_Next);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(NewSet(m_Next, *screen, u"Mine"), "");
    Tap(m_Next, 0, kEscapeScan);
    RunPasses(m_Next, 5);
    ASSERT_NO_FATAL_FAILURE(ChooseAndLeave(m_Next, u"Mine"));
    EXPECT_FALSE(HasSuspendedGame(PersonsSetReadingAs(u"Mine")))
        << "the new \"Mine\" took the removed set's record and its suspended game";
    EXPECT_EQ(WhatPlayGameOffers(m_Next, kGuest), "New Game Options")
        << "\"Play Game\" on the new \"Mine\" offers the removed set's suspended game";
    ShutDownTellingNothing();
}

// A set the person made as "Café" (its file in UTF-8) and played; then
// another program's "Caf\xE9.VantrellZK" (Latin-1) copied in beside it: the
// person's set keeps its place in the list and its suspended game, and the
// copy is the file passed over.
TEST_F(RecordsStayWithTheirFiles, ASetThePersonMadeIsNotPassedOverForATwinCopiedInLater)
{
    ASSERT_NO_FATAL_FAILURE(TakeTheFilesOfSetsMade(m_Next, {u"Caf\u00E9"}));
    m_Next.AddFile("Rounds/Caf\xE9.VantrellZK", m_Next.ReadFile("Rounds/Caf\xC3\xA9.VantrellZK"));
    StartAtTheMainMenu(m_Next, kKeepsRunning);
    const std::string told = TakeFileNotices(m_Next);
    EXPECT_NE(told.find("is passed over: its name, spelt in Latin-1, reads as that of"), std::string::npos)
        << "the copy in Latin-1 is not the file passed over: " << (told.empty() ? "no notice" : told);
    const int32_t listed = PersonsSetReadingAs(u"Caf\u00E9");
    ASSERT_NE(listed, -1);
    EXPECT_STREQ(BytesOf(GetRoundSetLibrary().GetName(static_cast<uint32_t>(listed))), "./Rounds/Caf\xC3\xA9")
        << "the person's own \"Café\" was passed over for the copy";
    EXPECT_TRUE(HasSuspendedGame(listed)) << "the person's \"Café\" lost its suspended game";
    EXPECT_EQ(WhatPlayGameOffers(m_Next, kGuest), "Resume Game")
        << "\"Play Game\" on \"Café\" offers no suspended game";
    ShutDownTellingNothing();
}

std::string FixtureBytes(const std::string& name)
{
    std::ifstream file(std::string(VP_FIXTURE_DIR) + "/records/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        count++;
    return count;
}

// A records file an earlier version wrote (the fixture was made by it: the
// guest made "Café", "Уровни" and "Mine" with "New", suspended a game on
// "Café" and archived a score of 4,321 there), which keyed each record by
// the set's file name as text, "Café" in Latin-1: every set finds its own
// record, the suspended game is offered, and the file keeps every record
// once, now under each set's file, beside the one a new set starts.
TEST_F(RecordsStayWithTheirFiles, ARecordsFileOfAnEarlierVersionKeepsEveryRecordFoundByItsSet)
{
    const std::string set = FixtureBytes("set_made_by_new.VantrellZK");
    const std::string earlier = FixtureBytes("earlier_version_Stats.dat");
    ASSERT_FALSE(set.empty());
    ASSERT_EQ(Occurrences(earlier, "Round Set=CPlayerStatsForRoundSet"), 4u);
    m_Next.AddFile("Stats.dat", earlier);
    for (const char* name : {"Caf\xC3\xA9", "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8", "Mine"})
        m_Next.AddFile(std::string("Rounds/") + name + ".VantrellZK", set);
    StartAtTheMainMenu(m_Next, kKeepsRunning);
    EXPECT_EQ(WhatPlayGameOffers(m_Next, kGuest), "Resume Game")
        << "\"Play Game\" on \"Café\" offers no suspended game";
    const int32_t cafe = PersonsSetReadingAs(u"Caf\u00E9");
    ASSERT_NE(cafe, -1);
    const CPlayerStatsForRoundSet* record = GetStats().GetCurrentPlayer()->GetRoundSetStats(cafe);
    EXPECT_NE(record->m_pSuspendedGame, nullptr) << "\"Café\" lost its suspended game";
    ASSERT_EQ(record->m_AllGamesPlayedCount, 1u) << "\"Café\" lost its high score";
    EXPECT_EQ(record->m_AllGamesPlayed[0]->m_PointsScored, 4321u);
    OpenEditorOnCurrentSet(m_Next);
    SelectRoundSetScreen* screen = OpenTheSetScreen(m_Next);
    ASSERT_NE(screen, nullptr);
    for (const std::u16string& name :
         {std::u16string(u"Caf\u00E9"), std::u16string(u"\u0423\u0440\u043E\u0432\u043D\u0438"),
          std::u16string(u"Mine")})
        EXPECT_EQ(RoundsOpenShown(*screen, name), "10 of 10 rounds open")
            << Shown(name) << " lost its completed rounds";
    // A new set saves the records (the test program's end does not).
    ASSERT_EQ(NewSet(m_Next, *screen, u"Later"), "");
    Tap(m_Next, 0, kEscapeScan);
    m_Next.ShutDown();
    const std::string kept = m_Next.ReadFile("Stats.dat");
    EXPECT_EQ(Occurrences(kept, "Round Set=CPlayerStatsForRoundSet"), 5u)
        << "the records file lost or doubled a record";

    EXPECT_EQ(Occurrences(kept, "Round Set Name=./Rounds/Caf\xE9\r"), 1u) << "\"Café\" is not kept under its file";
    EXPECT_EQ(Occurrences(kept, "Round Set Name=Data/Vantrell Pellucine Standard\r"), 1u);
    // The game begun in the editor is the current game now; the archived
    // one stays.
    EXPECT_EQ(Occurrences(kept, "Points Scored=4321"), 1u) << "the score was lost";
    EXPECT_EQ(Occurrences(kept, "Suspended Game=CSuspendedGameStats"), 1u) << "the suspended game was lost";
    EXPECT_TRUE(m_Boxes.Boxes().empty());
}

// The person's Rounds folder of an installed session: the default one
// below the home.
std::string PersonsRounds(const CGameSessionDriver& session)
{
    return session.PersonsFolder() + "home/.local/share/Vantrell Pellucine/Rounds/";
}

void MoveFile(const std::string& from, const std::string& to)
{
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::filesystem::rename(from, to);
}

// The person's records file with a record's name changed, as the game would
// have written it had the set of the new name been played.
void RenameRecord(const CGameSessionDriver& session, const std::string& from, const std::string& to)
{
    const std::string path = session.PersonsFolder() + "home/.config/Vantrell Pellucine/Stats.dat";
    std::string text;
    {
        std::ifstream file(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const std::string line = "Round Set Name=$XDG_DATA_HOME/Vantrell Pellucine/Rounds/";
    const size_t at = text.find(line + from + "\r");
    ASSERT_NE(at, std::string::npos) << "no record of \"" << from << "\" in the records:\n" << text;
    text.replace(at + line.size(), from.size(), to);
    std::ofstream(path, std::ios::binary) << text;
}

// How a person's files are reached at the next start of the installed
// game: the home or the data folder by another path, the set's file moved
// to another place the game reads sets from, or renamed where other sets
// read as it too.
struct HomeRoad
{
    const char* what;
    void (*take)(CGameSessionDriver& next);
    // The road puts a file into the installed folders, which the person's
    // files put back do not undo: it runs in an installation of its own,
    // the person's files copied there.
    bool changesTheInstall = false;
    // The person's sets told of as reading as "Mine", its file gone, none
    // of which takes its record; none where "Mine" keeps it.
    std::vector<const char*> keptApartBy = {};
};

const HomeRoad kHomeRoads[] =
    {
        {.what = "HOME spelt with \"//\"",
         .take = [](CGameSessionDriver& next) { next.SetVariable("HOME", next.PersonsFolder() + "/home"); }},
        {.what = "HOME with a trailing \"/\"",
         .take = [](CGameSessionDriver& next) { next.SetVariable("HOME", next.PersonsFolder() + "home/"); }},
        {.what = "HOME a link to the home",
         .take =
             [](CGameSessionDriver& next) {
    std::filesystem::create_directory_symlink(next.PersonsFolder() + "home", next.PersonsFolder() + "link");
    next.SetVariable("HOME", next.PersonsFolder() + "link");
         }},
        {.what = "the data folder moved to XDG_DATA_HOME",
         .take =
             [](CGameSessionDriver& next) {
    MoveFile(next.PersonsFolder() + "home/.local/share", next.PersonsFolder() + "data");
    next.SetVariable("XDG_DATA_HOME", next.PersonsFolder() + "data");
         }},
               {.what = "the whole home copied to another user's path",
                .take =
                    [](CGameSessionDriver& next) {
    MoveFile(next.PersonsFolder() + "home", next.PersonsFolder() + "ines");
    next.SetVariable("HOME", next.PersonsFolder() + "ines");
                }},
    {.what = "the set moved to the program folder's Rounds",
     .take =
         [](CGameSessionDriver& next) {
    MoveFile(PersonsRounds(next) + "Mine.VantrellZK", next.Folder() + "Rounds/Mine.VantrellZK");
     },
     .changesTheInstall = true},
    {.what = "the set moved to the game's data folder",
     .take =
         [](CGameSessionDriver& next) {
    MoveFile(PersonsRounds(next) + "Mine.VantrellZK", next.Folder() + "Data/Resources/Mine.VantrellZK");
     },
     .changesTheInstall = true},
    {.what = "the set renamed in letter case beside two copies in other letter cases",
     .take =
         [](CGameSessionDriver& next) {
    const std::string rounds = PersonsRounds(next);
    MoveFile(rounds + "Mine.VantrellZK", rounds + "mine.VantrellZK");
    std::filesystem::copy_file(rounds + "mine.VantrellZK", rounds + "MINE.VantrellZK");
    std::filesystem::copy_file(rounds + "mine.VantrellZK", rounds + "mIne.VantrellZK");
     },
     .keptApartBy = {"mine", "MINE", "mIne"}},
    {.what = "the set removed beside one in another letter case that holds a record of its own",
     .take =
         [](CGameSessionDriver& next) {
    const std::string rounds = PersonsRounds(next);
    std::filesystem::remove(rounds + "Mine.VantrellZK");
    MoveFile(rounds + "Other.VantrellZK", rounds + "mine.VantrellZK");
    RenameRecord(next, "Other", "mine");
     },
     .keptApartBy = {"mine"}},
    };

// "Play Game", the guest and "Resume Game" taken: whether the game resumed
// is played on the chosen set.
bool ResumesOnTheChosenSet(CGameSessionDriver& session)
{
    if (WhatPlayGameOffers(session, kGuest) != "Resume Game")
        return false;
    ClickOn(session, FindShownWindow(GetScreenWindow(), "Play Game"));
    session.RunUntil(120, [] { return FindShownWindow(GetScreenWindow(), "Select Player") != nullptr; });
    RunPasses(session, 5);
    ClickOn(session, FindShownWindow(GetScreenWindow(), kGuest));
    session.RunUntil(120, [] { return FindShownWindow(GetScreenWindow(), "Resume Game") != nullptr; });
    RunPasses(session, 5);
    Tap(session, 0, kEnterScan);
    return session.RunUntil(600, [&] { return session.GetController()->IsPlaying(); }) &&
           FindNamedRoundSet() == GetCurrentRoundSet();
}

// "Mine" is chosen still, with all its rounds completed and its high score,
// and its suspended game is offered and resumed on its rounds.
void ExpectMineKeepsItsRecord(CGameSessionDriver& next, const HomeRoad& road)
{
    EXPECT_EQ(ChosenSetRead(), u"Mine") << road.what << ": the chosen set is " << Shown(ChosenSetRead());
    const CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
    EXPECT_EQ(record.m_HighestRoundCompleted, 999u) << road.what << ": \"Mine\" lost its completed rounds";
    EXPECT_TRUE(record.m_AllGamesPlayedCount == 1 && record.m_AllGamesPlayed[0]->m_PointsScored == kHighScore)
        << road.what << ": \"Mine\" lost its high score";
    EXPECT_TRUE(ResumesOnTheChosenSet(next))
        << road.what << ": \"Play Game\" resumes no suspended game on \"Mine\"" << ShownWindows();
}

// The record of "Mine", its file gone, is taken by none of the sets reading
// as it: one notice names each of them and says the game starts on the
// standard set, which is the chosen one, and no set offers its suspended
// game.
void ExpectMinesRecordKeptApartAndTold(CGameSessionDriver& next, const HomeRoad& road)
{
    const std::string told = TakeFileNotices(next);
    EXPECT_EQ(Occurrences(told, "for the round set once named \"Mine\" are kept apart:"), 1u)
        << road.what << ": the record kept apart is not told of once: " << (told.empty() ? "no notice" : told);
    for (const char* set : road.keptApartBy)
        EXPECT_EQ(Occurrences(told, std::string("/Rounds/") + set + "\""), 1u)
            << road.what << ": the notice does not name \"" << set << "\": " << told;
    EXPECT_NE(told.find("It was the round set chosen last: the game starts on the standard set"), std::string::npos)
        << road.what << ": the notice does not say the game starts on the standard set: " << told;
    EXPECT_EQ(ChosenSetRead(), u"Vantrell Pellucine Standard")
        << road.what << ": the chosen set is another set's file, " << Shown(ChosenSetRead());
    for (const char* set : road.keptApartBy)
    {
        const std::u16string name = Units(NormalizedText(CString(set)));
        EXPECT_FALSE(HasSuspendedGame(PersonsSetReadingAs(name)))
            << road.what << ": \"" << set << "\" took the suspended game of \"Mine\"";
    }
    EXPECT_EQ(WhatPlayGameOffers(next, kGuest), "New Game Options")
        << road.what << ": \"Play Game\" on the standard set offers another set's suspended game";
}

// The installed game, its person's set "Mine" holding all its rounds
// completed, a high score and a suspended game, and chosen, beside another
// set of the person's: whichever way the next start reaches the person's
// files, the set keeps all of it and stays chosen, and its suspended game
// is offered and resumed on its rounds; where sets reading as it cannot
// take its record, the person is told and the standard set is chosen. The
// home's other spellings reach the very folder the files were left in.
TEST_F(RecordsStayWithTheirFiles, AnInstalledGamesSetKeepsItsRecordWhicheverWayTheHomeIsReached)
{
    CGameSessionDriver home(CGameSessionDriver::Layout::Installed);
    ASSERT_NO_FATAL_FAILURE(MakeSetsAndSuspendOnTheFirst(home, {u"Mine", u"Other"}));
    home.ShutDown();
    const ScopedTempFolder left;
    CopyFolderKeepingTimes(home.PersonsFolder(), left.Path(), std::string());
    for (const HomeRoad& road : kHomeRoads)
    {
        SCOPED_TRACE(road.what);
        std::unique_ptr<CGameSessionDriver> elsewhere;
        if (road.changesTheInstall)
            elsewhere = std::make_unique<CGameSessionDriver>(CGameSessionDriver::Layout::Installed);
        CGameSessionDriver& next = elsewhere ? *elsewhere : home;
        next.TakePersonsFiles(left.Path());
        ASSERT_NO_FATAL_FAILURE(road.take(next));
        StartAtTheMainMenu(next, kKeepsRunning);
        if (road.keptApartBy.empty())
            ExpectMineKeepsItsRecord(next, road);
        else
            ExpectMinesRecordKeptApartAndTold(next, road);
        next.ShutDown();
    }
    EXPECT_TRUE(m_Boxes.Boxes().empty());
}

} // namespace records_stay

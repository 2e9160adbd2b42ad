#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"
#include "tests/content/player_scripts.h"
#include "tests/support/files/not_regular_file.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/resume_game_script.h"
#include "tests/support/sessions/select_player_steps.h"

namespace fs = std::filesystem;

namespace {

// Starts of the real program over the person's own files as machines leave
// them: a file left to root by a start under sudo, one whose mode was
// changed, one copied from a backup. A file the game cannot open is no
// damaged file: the person is told the system's reason, and the file is
// neither kept aside nor written over, so that once it is given back
// nothing of it is lost.
class ContentUnopenedPersonFiles : public DamagedProgramFolder
{
protected:
    // An install for every user: the player's files live in the player's
    // own folders, as on a packaged game.
    void SetUp() override
    {
        DamagedProgramFolder::SetUp();
        fs::permissions(ProgramFolder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        fs::create_directories(ConfigFile(""));
        fs::permissions(ConfigFile(""), fs::perms::all);
    }

    // Writes a file of the player's config folder with the mode given, a
    // new one: the test's, not the one a run of the player's left there.
    void WriteConfigFile(const std::string& name, const std::string& bytes, fs::perms mode) const
    {
        fs::remove(ConfigFile(name));
        m_Temp.WriteFile("config/Vantrell Pellucine/" + name, bytes);
        fs::permissions(ConfigFile(name), mode);
    }

    std::string ReadConfigFile(const std::string& name) const
    {
        fs::permissions(ConfigFile(name), fs::perms::owner_read, fs::perm_options::add);
        return m_Temp.ReadFile("config/Vantrell Pellucine/" + name);
    }

    // Runs the script as the player; answers whether it ran to its end.
    bool RunScriptAsUser(const std::string& script)
    {
        WriteScript(script);
        const int exitCode = RunAsUser("", "VP_AUTOPILOT='" + m_Temp.Path() + "script.txt'");
        EXPECT_NE(exitCode, kHungExitCode) << "the run hung, and was ended after " << kLongestRunSeconds << " s";
        return exitCode == 0;
    }

    void WriteScript(const std::string& script) const
    {
        m_Temp.WriteFile("script.txt", script);
        fs::permissions(m_Temp.Path() + "script.txt", fs::perms::all);
    }
};

// Dee's and Zed's records the player may not read: mode 000, or root's
// with mode 600 after a start under sudo (when the suite runs as root, the
// player being another user). The start tells the system's reason in the
// records' box; Select Player lists the guest alone; the file is neither
// kept aside nor written over at exit. Given back, the next start finds
// Dee and Zed. A records file truly damaged is still kept aside.
TEST_F(ContentUnopenedPersonFiles, RecordsThePlayerCannotReadAreKeptAndTheirPlayersAreThereOnceGivenBack)
{
    const std::string records = ConfigFile("Stats.dat");
    const struct
    {
        const char* what;
        fs::perms mode;
        bool needsAnotherUser;
    } cases[] = {
        {"mode 000", fs::perms::none, false},
        {"root's, mode 600", fs::perms::owner_read | fs::perms::owner_write, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.needsAnotherUser && geteuid() != 0)
            continue;
        WriteConfigFile("Stats.dat", kRecordsOfDeeAndZed, c.mode);
        EXPECT_TRUE(RunScriptAsUser(SelectPlayerListsScript({"Anonymous Guest"}, {"Dee", "Zed"}))) << m_Stderr;
        EXPECT_EQ(CountInStderr("The player records in \"" + records +
                                "\" could not be read: Permission denied. The file is kept as it is, and the "
                                "records start afresh and will not be saved over it. Once the game may read the file "
                                "again, the next start finds them."),
                  1u)
            << m_Stderr;
        EXPECT_FALSE(fs::exists(records + ".bad-0")) << "the file was set aside as a damaged one";
        EXPECT_EQ(fs::status(records).permissions(), c.mode) << "the file was written over";
        EXPECT_EQ(ReadConfigFile("Stats.dat"), kRecordsOfDeeAndZed) << "the file was written over";

        fs::permissions(records, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read);
        EXPECT_TRUE(RunScriptAsUser(SelectPlayerListsScript({"Dee", "Zed", "Anonymous Guest"}, {}))) << m_Stderr;
        EXPECT_EQ(CountInStderr("player records"), 0u) << m_Stderr;
        const std::string after = ReadConfigFile("Stats.dat");
        EXPECT_NE(after.find("Name=Dee"), std::string::npos) << after;
        EXPECT_NE(after.find("Name=Zed"), std::string::npos) << after;
    }

    const std::string damaged = std::string(kRecordsOfDeeAndZed).substr(0, 60);
    WriteConfigFile("Stats.dat", damaged, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_TRUE(RunScriptAsUser(SelectPlayerListsScript({"Anonymous Guest"}, {"Dee"}))) << m_Stderr;
    EXPECT_EQ(CountInStderr("The player records in \"" + records + "\" could not be read. The file was kept as \"" +
                            records + ".bad-0\" and the records start afresh."),
              1u)
        << m_Stderr;
    EXPECT_EQ(ReadConfigFile("Stats.dat.bad-0"), damaged);
}

// The states a person's file is met in.
enum class FileState
{
    Unreadable,    // mode 000: another user's, or its bits changed
    Unwritable,    // mode 444, read and not to be written
    Folder,        // a folder in its place
    LinkToNothing, // a link to a file not made yet
    Damaged,       // bytes that do not read
    Empty,
    // Something other than a file in its place (NotRegularKind).
    Pipe,
    Socket,
    LinkToNull,
    LinkToZero,
    LinkToFull,
};

// The thing other than a file a state puts in the file's place; none for
// the states of a file or a folder.
std::optional<NotRegularKind> NotRegularKindOf(FileState state)
{
    switch (state)
    {
    case FileState::Pipe:
        return NotRegularKind::Pipe;
    case FileState::Socket:
        return NotRegularKind::Socket;
    case FileState::LinkToNull:
        return NotRegularKind::LinkToNull;
    case FileState::LinkToZero:
        return NotRegularKind::LinkToZero;
    case FileState::LinkToFull:
        return NotRegularKind::LinkToFull;
    default:
        return std::nullopt;
    }
}

// The step of a run that first reads a file: a box of the game's telling
// of it stands over that step.
enum class ReadAt
{
    Start,
    Demo,
    SetList,
    Editor,
};

// One of the person's files: where it lives below the test's folder, the
// bytes it holds whole and damaged, and where it is read.
struct PersonsFile
{
    const char* what;
    std::string path;
    std::string whole;
    std::string damaged;
    // Whether a notice about it is shown in a box of the game's (the
    // records tell in the system's box, which a headless run writes out).
    bool toldInTheGamesBox;
    ReadAt readAt;
};

// What a run makes of a file in a state: the words after its name and
// closing quote that tell of it (none: nothing is told), whether they are
// told as the file is read (a save refused is told at the end), whether it
// is kept aside, and whether it may be written (the game read it). A file
// the game does not read is left as it is, a link stays a link.
struct FileOutcome
{
    std::string told;
    bool toldAsRead = true;
    bool keptAside = false;
    bool mayBeWritten = false;
};

// What the table expects of the file in the state.
FileOutcome ExpectedOutcome(const PersonsFile& file, FileState state)
{
    const std::string what = file.what;
    const bool records = what == "records";
    const bool settings = what == "settings";
    const bool recording = what == "recording";
    const bool listed = !records && !settings && !recording;
    switch (state)
    {
    case FileState::Unreadable:
        return {"\" could not be read: Permission denied"};
    case FileState::Unwritable:
        // Read, then saved over where the game may: the records make a
        // read-only file of the player's own writable, not one of another
        // user's (root's, as the suite run by root leaves them); a demo
        // never replaces a read-only file.
        if (recording || (records && geteuid() == 0))
            return {"\": Permission denied.", false, false, true};
        return {"", true, false, true};
    case FileState::Folder:
        // A folder among the sets' or the styles' is a folder of the list.
        return {listed ? "" : "\" could not be read: Is a directory"};
    case FileState::LinkToNothing:
        // Saved through: the file is made where the link leads.
        return {listed ? "" : "\" could not be read: No such file or directory", true, false, !listed};
    case FileState::Damaged:
        if (records)
            return {"\" could not be read. The file was kept as", true, true, true};
        if (settings)
            return {"\" is larger than", true, true, true};
        if (recording)
            return {"\" is damaged or was made by another version of the game", true, false, true};
        return {"\" ends at line"};
    case FileState::Empty:
        if (records)
            return {"\" could not be read. The file was kept as", true, true, true};
        if (settings)
            return {"", true, false, true};
        if (recording)
            return {"\" is empty: it holds nothing to play", true, false, true};
        return {"\" is empty or damaged and cannot be read"};
    case FileState::Pipe:
    case FileState::Socket:
    case FileState::LinkToNull:
    case FileState::LinkToZero:
    case FileState::LinkToFull:
        // Never opened in a way that waits, never read, never replaced.
        return {"\" could not be read: it is not a regular file"};
    }
    return {};
}

const char* StateName(FileState state)
{
    switch (state)
    {
    case FileState::Unreadable:
        return "unreadable";
    case FileState::Unwritable:
        return "unwritable";
    case FileState::Folder:
        return "a folder in its place";
    case FileState::LinkToNothing:
        return "a link to nothing";
    case FileState::Damaged:
        return "damaged";
    case FileState::Empty:
        return "empty";
    default:
        return NotRegularKindName(*NotRegularKindOf(state));
    }
}

// The box over the step that read the files, one for the notices of all
// it told of (a box holds four); nothing where none is told.
std::string BoxSteps(const std::vector<PersonsFile>& files, FileState state, ReadAt readAt)
{
    std::string expected;
    for (const PersonsFile& file : files)
    {
        const FileOutcome outcome = ExpectedOutcome(file, state);
        if (file.readAt == readAt && file.toldInTheGamesBox && outcome.toldAsRead && !outcome.told.empty())
            expected += "expect text \"" + fs::path(file.path).filename().string() + "\"\n";
    }
    if (expected.empty())
        return "";
    return "wait-until window \"About Your Files\" 600\nwait 2\n" + expected + "key Enter\nwait 5\n";
}

// A start, the recording played, the level editor opened and left (its
// first page pressed away), the set list looked at, a game of the guest's
// with a demo recorded over the recording, the game suspended, and the
// window closed, as a person does each; over every step the box that tells
// of the files it read.
std::string WholeRunScript(const std::vector<PersonsFile>& files, FileState state)
{
    const bool demoPlays = state == FileState::Unwritable;
    return "wait-until state 1 600\nwait 30\n" + BoxSteps(files, state, ReadAt::Start) + "type \"@\"\n" +
           (demoPlays ? "wait 2\nexpect recorder playing\nwait-until state 1 3000\nwait 30\n" : "wait 30\n") +
           BoxSteps(files, state, ReadAt::Demo) + R"(expect recorder idle
key F6
wait 30
expect state 0
wait 300
)" + BoxSteps(files, state, ReadAt::Editor) +
           R"(key Space
wait 30
key Esc
wait-until state 1 300
wait 30
)" + kGuestToNewGameOptionsSteps +
           R"(click-window "Change"
wait-until window "Select Round Set" 120
wait 5
)" + BoxSteps(files, state, ReadAt::SetList) +
           R"(click-window "Select"
wait-until window "Select Player" 120
wait 5
key Enter
wait-until window "New Game Options" 120
wait 5
click-window "1"
wait-until state 0 120
tutorials dismiss
wait 300
wait-until no-window 300
wait 30
type "!"
wait 60
type "!"
wait 30
)" + kSuspendGameSteps +
           "wait 30\nwindow close\n";
}

// An entry as it stands: its kind, mode, and its link, bytes or entries.
std::string EntryAsItStands(const std::string& path)
{
    const fs::file_status status = fs::symlink_status(path);
    std::string entry = std::to_string(static_cast<int>(status.type())) + " " +
                        std::to_string(static_cast<unsigned>(status.permissions()));
    if (fs::is_symlink(status))
        return entry + " -> " + fs::read_symlink(path).string();
    if (fs::is_directory(status))
    {
        for (const auto& inside : fs::directory_iterator(path))
            entry += " " + inside.path().filename().string();
        return entry;
    }
    if (!fs::is_regular_file(status))
        return entry;
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::permissions(path, status.permissions());
    return entry + " " + bytes.str();
}

// Puts each file in the state, in the player's folders made anew (a link
// leads into "elsewhere", which the player may write); answers how each
// then stands.
std::vector<std::string> PutInState(const ScopedTempFolder& temp, const std::vector<PersonsFile>& files,
                                    FileState state)
{
    for (const char* folder : {"data", "config", "elsewhere"})
        fs::remove_all(temp.Path() + folder);
    fs::create_directories(temp.Path() + "elsewhere");
    for (const PersonsFile& file : files)
    {
        const std::string path = temp.Path() + file.path;
        if (const std::optional<NotRegularKind> kind = NotRegularKindOf(state))
            EXPECT_TRUE(PutNotRegularFile(path, *kind)) << path;
        else if (state == FileState::Folder)
            temp.WriteFile(file.path + "/kept", "kept");
        else if (state == FileState::LinkToNothing)
        {
            fs::create_directories(fs::path(path).parent_path());
            fs::create_symlink(temp.Path() + "elsewhere/" + fs::path(path).filename().string(), path);
        }
        else
            temp.WriteFile(file.path, state == FileState::Damaged ? file.damaged
                                      : state == FileState::Empty ? ""
                                                                  : file.whole);
    }
    for (const char* folder : {"data", "config", "elsewhere"})
    {
        fs::permissions(temp.Path() + folder, fs::perms::all);
        for (const auto& entry : fs::recursive_directory_iterator(temp.Path() + folder))
        {
            if (!entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::all);
        }
    }
    std::vector<std::string> standing;
    for (const PersonsFile& file : files)
    {
        const std::string path = temp.Path() + file.path;
        if (state == FileState::Unreadable)
            fs::permissions(path, fs::perms::none);
        else if (state == FileState::Unwritable)
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        standing.push_back(EntryAsItStands(path));
    }
    return standing;
}

// The person's files (records, settings, a set, a style, a recording of
// their own), each in one state at a time (a pipe, a socket or a link to a
// device among them, which no start may wait on or read): a start of the
// real program, a game, an edit and the close tell of each with its true
// reason (the system's for a file the game cannot open), keep none aside
// unless its bytes are damaged, and write none that the game did not read.
// One start takes the five files in one state.
TEST_F(ContentUnopenedPersonFiles, EachFileOfThePersonsIsToldOfWithItsTrueReasonAndKeptUnlessRead)
{
    const std::string data = "data/Vantrell Pellucine/";
    const std::string config = "config/Vantrell Pellucine/";
    const std::string style = ReadProgramFile("Data/Resources/Brick Style Sheets/Common/Blue.BrickStyleSheet");
    const std::string demo = ReadProgramFile("Data/Resources/Standard Round 01.Demo");
    const std::vector<PersonsFile> files = {
        {"records", config + "Stats.dat", kRecordsOfDeeAndZed, std::string(kRecordsOfDeeAndZed).substr(0, 60), false,
         ReadAt::Start},
        {"settings", config + "Vantrell PellucineCD.INI", "[Options]\r\nScreen Width=800\r\n",
         "[Options]\r\n" + std::string(2 * 1024 * 1024, 'x'), true, ReadAt::Start},
        {"set", data + "Rounds/Mine.VantrellZK", "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Mine\r\n}\r\n",
         "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Mi", true, ReadAt::SetList},
        {"style", data + "Resources/Brick Style Sheets/Common/Mine.BrickStyleSheet", style, style.substr(0, 80), true,
         ReadAt::Editor},
        {"recording", data + "Demo.Demo", demo, demo.substr(0, 12), true, ReadAt::Demo},
    };
    for (const FileState state :
         {FileState::Unreadable, FileState::Unwritable, FileState::Folder, FileState::LinkToNothing, FileState::Damaged,
          FileState::Empty, FileState::Pipe, FileState::Socket, FileState::LinkToNull, FileState::LinkToZero,
          FileState::LinkToFull})
    {
        SCOPED_TRACE(StateName(state));
        const std::vector<std::string> before = PutInState(m_Temp, files, state);
        EXPECT_TRUE(RunScriptAsUser(WholeRunScript(files, state))) << m_Stderr;
        EXPECT_EQ(CountInStderr("Fatal"), 0u) << m_Stderr;
        for (size_t i = 0; i < files.size(); i++)
        {
            const PersonsFile& file = files[i];
            SCOPED_TRACE(file.what);
            const FileOutcome expected = ExpectedOutcome(file, state);
            const std::string name = fs::path(file.path).filename().string();
            const std::string path = m_Temp.Path() + file.path;
            const std::string told = name + (expected.told.empty() ? "\"" : expected.told);
            EXPECT_EQ(CountInStderr(told) > 0, !expected.told.empty()) << told << "\n" << m_Stderr;
            const bool damaged = state == FileState::Damaged || state == FileState::Empty;
            EXPECT_TRUE(damaged ||
                        CountInStderr(name + "\" is empty or damaged") + CountInStderr(name + "\" is damaged") == 0)
                << "called damaged: " << m_Stderr;
            EXPECT_EQ(fs::exists(fs::symlink_status(path + ".bad-0")), expected.keptAside);
            const std::string after = EntryAsItStands(path);
            EXPECT_TRUE(expected.mayBeWritten || after == before[i]) << "written over though not read: " << after;
            const std::optional<NotRegularKind> kind = NotRegularKindOf(state);
            EXPECT_TRUE(!kind || IsNotRegularFileOfKind(path, *kind)) << "not left as it was";
            EXPECT_EQ(fs::is_symlink(path), state == FileState::LinkToNothing || state == FileState::LinkToNull ||
                                                state == FileState::LinkToZero || state == FileState::LinkToFull)
                << "the link was replaced";
            EXPECT_TRUE(state != FileState::LinkToNothing || fs::exists(path) == expected.mayBeWritten)
                << "not saved where the link leads";
        }
    }
}

// A set of the person's named in Cyrillic with a tab, that the player may
// not read: the box over the set list names its path as the person reads
// it, the tab shown as the replacement character, so that the name neither
// turns into its bytes read as Latin-1 nor cuts the box's line.
TEST_F(ContentUnopenedPersonFiles, AnUnreadableSetInOtherLettersIsNamedAsSpelt)
{
    // "Мои" and "уровни", a tab between them.
    const std::string cyrillic = "\xD0\x9C\xD0\xBE\xD0\xB8";
    const std::string levels = "\xD1\x83\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8";
    const std::string name = cyrillic + "\t" + levels;
    const std::string file = "data/Vantrell Pellucine/Rounds/" + name + ".VantrellZK";
    m_Temp.WriteFile(file, "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Mine\r\n}\r\n");
    for (const auto& entry : fs::recursive_directory_iterator(m_Temp.Path() + "data"))
        fs::permissions(entry.path(), fs::perms::all);
    fs::permissions(m_Temp.Path() + "data", fs::perms::all);
    fs::permissions(m_Temp.Path() + file, fs::perms::none);

    // A tab in a name shows as U+FFFD.
    const std::string shown = cyrillic + "\xEF\xBF\xBD" + levels;
    EXPECT_TRUE(RunScriptAsUser("wait-until state 1 600\nwait 30\n" + kGuestToNewGameOptionsSteps +
                                "click-window \"Change\"\nwait-until window \"Select Round Set\" 120\n"
                                "wait-until window \"About Your Files\" 600\nwait 2\nexpect text \"Rounds/" +
                                shown + ".VantrellZK\"\nkey Enter\nwait 5\nquit\n"))
        << "the About Your Files box does not name the set's path as spelt:\n"
        << m_Stderr;
    const std::string told = ".VantrellZK\" could not be read: Permission denied, so the game goes on without it.";
    const std::string spelt = "/Rounds/" + shown + told;
    const struct
    {
        const char* fault;
        std::string text;
    } misshown[] = {
        // "М" is 0xD0 0x9C: read as Latin-1, its first byte is "Ð".
        {"its bytes read as Latin-1", "/Rounds/\xC3\x90"},
        {"its tab as it is, which cuts the box's line", "/Rounds/" + name + told},
        {"only the part before its tab", "/Rounds/" + cyrillic + "\""},
    };
    for (const auto& wrong : misshown)
        EXPECT_EQ(CountInStderr(wrong.text), 0u) << "the notice names the set's path with " << wrong.fault << ":\n"
                                                 << m_Stderr;
    EXPECT_EQ(CountInStderr(spelt), 1u) << "the notice does not name the set's path as spelt:\n" << m_Stderr;
    EXPECT_EQ(EntryAsItStands(m_Temp.Path() + file), "1 0 CRoundSetUserMade\r\n{\r\n\tDisplay Name=Mine\r\n}\r\n")
        << "the set was written over";
}

} // namespace

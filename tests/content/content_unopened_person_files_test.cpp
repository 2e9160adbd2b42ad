#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"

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
        return RunAsUser("", "VP_AUTOPILOT='" + m_Temp.Path() + "script.txt'") == 0;
    }

    void WriteScript(const std::string& script) const
    {
        m_Temp.WriteFile("script.txt", script);
        fs::permissions(m_Temp.Path() + "script.txt", fs::perms::all);
    }
};

// Records of two players, "Dee" and "Zed", and the guest.
const char* const kDeeAndZed = "CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=3\r\n"
                               "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Dee\r\n\t\t}\r\n"
                               "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Zed\r\n\t\t}\r\n"
                               "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Anonymous Guest\r\n\t\t}\r\n"
                               "\t}\r\n\tCurrent Player=2\r\n}\r\n";

// "Select Player" lists the players given and not the others, then the
// game ends.
std::string SelectPlayerListsScript(const std::vector<std::string>& listed,
                                    const std::vector<std::string>& notListed)
{
    std::string script = "wait-until state 1 600\nwait 30\nclick-window \"Play Game\"\n"
                         "wait-until window \"Select Player\" 120\nwait 5\n";
    for (const std::string& name : listed)
        script += "expect window \"" + name + "\"\n";
    for (const std::string& name : notListed)
        script += "expect no-window-named \"" + name + "\"\n";
    return script + "quit\n";
}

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
        WriteConfigFile("Stats.dat", kDeeAndZed, c.mode);
        EXPECT_TRUE(RunScriptAsUser(SelectPlayerListsScript({"Anonymous Guest"}, {"Dee", "Zed"})))
            << m_Stderr;
        EXPECT_EQ(CountInStderr("The player records in \"" + records +
                                "\" could not be read: Permission denied. The file is kept as it is, and the "
                                "records start afresh and will not be saved over it. Once the game may read the file "
                                "again, the next start finds them."),
                  1u)
            << m_Stderr;
        EXPECT_FALSE(fs::exists(records + ".bad-0")) << "the file was set aside as a damaged one";
        EXPECT_EQ(fs::status(records).permissions(), c.mode) << "the file was written over";
        EXPECT_EQ(ReadConfigFile("Stats.dat"), kDeeAndZed) << "the file was written over";

        fs::permissions(records, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read);
        EXPECT_TRUE(RunScriptAsUser(SelectPlayerListsScript({"Dee", "Zed", "Anonymous Guest"}, {})))
            << m_Stderr;
        EXPECT_EQ(CountInStderr("player records"), 0u) << m_Stderr;
        const std::string after = ReadConfigFile("Stats.dat");
        EXPECT_NE(after.find("Name=Dee"), std::string::npos) << after;
        EXPECT_NE(after.find("Name=Zed"), std::string::npos) << after;
    }

    const std::string damaged = std::string(kDeeAndZed).substr(0, 60);
    WriteConfigFile("Stats.dat", damaged, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_TRUE(RunScriptAsUser(SelectPlayerListsScript({"Anonymous Guest"}, {"Dee"}))) << m_Stderr;
    EXPECT_EQ(CountInStderr("The player records in \"" + records + "\" could not be read. The file was kept as \"" +
                            records + ".bad-0\" and the records start afresh."),
              1u)
        << m_Stderr;
    EXPECT_EQ(ReadConfigFile("Stats.dat.bad-0"), damaged);
}

} // namespace

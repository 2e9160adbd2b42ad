#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/content/damaged_program_folder.h"

namespace fs = std::filesystem;

namespace {

// Starts of the real program by a user whom the permission bits refuse:
// an install for every user, a data folder or an item file nobody may
// read.
using ContentUnreadableData = DamagedProgramFolder;

// Adds or removes permission bits on a folder and everything in it.
void ChangeTreePermissions(const std::string& root, fs::perms bits, fs::perm_options how)
{
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        if (!entry.is_symlink())
            fs::permissions(entry.path(), bits, how);
    }
    fs::permissions(root, bits, how);
}

// The names in a folder and below it.
std::set<std::string> NamesIn(const std::string& root)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.insert(entry.path().lexically_relative(root).generic_string());
    return names;
}

// An install for every user: nothing in the program folder may be written
// by the player. Each start runs and keeps its settings and its records in
// the player's own folder, the records carried from one start to the next;
// the install is left exactly as it was.
TEST_F(ContentUnreadableData, AnInstallTheUserCannotWriteRunsWithSettingsInTheUsersFolder)
{
    const fs::perms writing = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    ChangeTreePermissions(ProgramFolder(), writing, fs::perm_options::remove);
    const std::set<std::string> installed = NamesIn(ProgramFolder());
    const char* const launchesLeft[] = {"2", "1"};
    for (int start = 0; start < 2; start++)
    {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        EXPECT_EQ(RunAsUser("/exit"), 0) << m_Stderr;
        EXPECT_EQ(NamesIn(ProgramFolder()), installed);
        std::ifstream in(ConfigFile("Vantrell PellucineCD.INI"), std::ios::binary);
        std::stringstream settings;
        settings << in.rdbuf();
        EXPECT_NE(settings.str().find("Screen Width=800\r\n"), std::string::npos) << settings.str();
        EXPECT_NE(settings.str().find("Screen Height=600\r\n"), std::string::npos) << settings.str();
        // Written where loading ends: the whole start ran.
        EXPECT_NE(settings.str().find("InstallPath=" + ProgramFolder().substr(0, ProgramFolder().size() - 1) + "\r\n"),
                  std::string::npos)
            << settings.str();
        EXPECT_EQ(CountInStderr("not writable"), 0u) << m_Stderr;
        std::ifstream recordsIn(ConfigFile("Stats.dat"), std::ios::binary);
        std::stringstream records;
        records << recordsIn.rdbuf();
        EXPECT_NE(records.str().find(std::string("\r\n\tProgram Launches Since Version Check=") + launchesLeft[start] +
                                     "\r\n"),
                  std::string::npos)
            << records.str();
    }
    ChangeTreePermissions(ProgramFolder(), fs::perms::owner_write, fs::perm_options::add);
}

// A data folder the player may not list is named with the system's own
// reason, not taken for a missing font that a reinstall would bring back.
TEST_F(ContentUnreadableData, ADataFolderTheUserCannotReadIsReportedWithTheSystemsReason)
{
    fs::permissions(ProgramFile("Data"), fs::perms::none);
    EXPECT_EQ(RunAsUser("/exit"), 255) << m_Stderr;
    fs::permissions(ProgramFile("Data"), fs::perms::owner_all);
    EXPECT_EQ(CountInStderr("The data folder \"Data\" cannot be read: Permission denied."), 1u) << m_Stderr;
    EXPECT_EQ(CountInStderr("reinstall"), 0u) << m_Stderr;
}

// An item file the player may not read is damaged data like an empty or a
// garbled one: the start ends with one report naming the file and its
// list, instead of going on without the item.
TEST_F(ContentUnreadableData, AnItemFileTheUserCannotReadEndsTheStartNamingTheFile)
{
    const struct
    {
        const char* item;
        const char* list;
    } cases[] = {
        {"Resources/Vantrell.JWindowSkin", "Skin Themes"},
        {"Resources/Fonts/Big White.FONT.TXT", "Fonts"},
        {"Resources/Splash.FOO", "Frame Overlay Options"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        const std::string file = ProgramFile(std::string("Data/") + c.item);
        fs::permissions(file, fs::perms::none);
        EXPECT_EQ(RunAsUser("/exit"), 255) << m_Stderr;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read);
        EXPECT_EQ(CountInStderr(std::string("\"") + c.item + "\" is empty or cannot be read, yet it is an item of \"" +
                                c.list + "\"."),
                  1u)
            << m_Stderr;
    }
}

} // namespace

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/install/player_shell.h"
#include "tests/support/sessions/generated_content.h"

namespace fs = std::filesystem;

namespace {

const char* const kPackage = "vantrell-pellucine";

// This build made into a Debian package by scripts/package.sh, with the
// suite's generated content, and installed on this machine with dpkg.
// Only root may install a package: elsewhere the test is skipped (the
// suite runs as root in CI). It never replaces a package a person
// installed, and purges the one it installed whatever happens.
class DebianPackage : public testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "installing a package needs root";
        ASSERT_FALSE(IsKnownToDpkg()) << kPackage << " is installed on this machine: the test would replace it";
    }

    void TearDown() override
    {
        if (m_Installed)
            m_Shell.Run(std::string("dpkg -P ") + kPackage);
    }

    bool IsKnownToDpkg() { return m_Shell.Run(std::string("dpkg-query -s ") + kPackage) == 0; }

    // The lines of the last shell output.
    std::vector<std::string> OutputLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(m_Shell.Output());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The package, which root alone reads.
    ScopedTempFolder m_Temp;
    CPlayerShell m_Shell;
    bool m_Installed = false;
};

} // namespace

// The package is built from this build as it stands, lintian finds no error
// in it, and it holds the game as Debian lays games out, depending on the
// library packages the program links and on the font package its font
// links to; dpkg installs it, a player starts the installed game by its
// name, and removing then purging it leaves none of its files and nothing
// of it in dpkg's records.
TEST_F(DebianPackage, IsBuiltPassesLintianInstallsStartsAndIsRemovedAndPurgedWithoutATrace)
{
    ASSERT_EQ(m_Shell.Run(std::string("VP_INSTALL_GAME_FOLDER='") + GeneratedContentFolder() + "' '" +
                          VP_SOURCE_FOLDER + "/scripts/package.sh' '" + VP_BUILD_FOLDER + "' '" + m_Temp.Path() +
                          "package'"),
              0)
        << m_Shell.Output();
    const std::string deb = OutputLines().back();
    ASSERT_EQ(deb.rfind(m_Temp.Path() + "package/vantrell-pellucine_1.0_", 0), 0u) << m_Shell.Output();
    ASSERT_TRUE(fs::exists(deb)) << deb;

    EXPECT_EQ(m_Shell.Run("lintian --fail-on error '" + deb + "'"), 0) << m_Shell.Output();
    for (const std::string& line : OutputLines())
        EXPECT_NE(line.rfind("E: ", 0), 0u) << m_Shell.Output();

    ASSERT_EQ(m_Shell.Run("dpkg-deb -f '" + deb + "' Section Depends"), 0) << m_Shell.Output();
    EXPECT_NE(m_Shell.Output().find("Section: games\n"), std::string::npos) << m_Shell.Output();
    // The Ogg Vorbis reader's package depends on Ogg's and Vorbis's own.
    for (const char* library : {"libsdl2-2.0-0", "zlib1g", "libjpeg62-turbo", "libfreetype6", "libvorbisfile3",
                                "libutf8proc2", "libstdc++6", "libc6", "fonts-dejavu-core"})
        EXPECT_NE(m_Shell.Output().find(library), std::string::npos) << library << "\n" << m_Shell.Output();

    // Every path of the package, and which of them the machine had before.
    ASSERT_EQ(m_Shell.Run("dpkg-deb --fsys-tarfile '" + deb + "' | tar -t"), 0) << m_Shell.Output();
    std::set<std::string> packaged;
    std::set<std::string> existedBefore;
    for (const std::string& line : OutputLines())
    {
        const std::string path = line.substr(1);  // "./usr/..."
        if (path.size() > 1)
            packaged.insert(path.back() == '/' ? path.substr(0, path.size() - 1) : path);
    }
    for (const std::string& path : packaged)
    {
        if (fs::exists(fs::symlink_status(path)))
            existedBefore.insert(path);
    }
    for (const char* expected : {"/usr/games/vantrell", "/usr/lib/vantrell-pellucine/libvp_engine.so",
                                 "/usr/share/games/vantrell-pellucine/readme.htm",
                                 "/usr/share/games/vantrell-pellucine/Data/Resources/!default.ttf",
                                 "/usr/share/applications/vantrell-pellucine.desktop",
                                 "/usr/share/icons/hicolor/48x48/apps/vantrell-pellucine.png",
                                 "/usr/share/icons/hicolor/scalable/apps/vantrell-pellucine.svg",
                                 "/usr/share/man/man6/vantrell.6.gz", "/usr/share/doc/vantrell-pellucine/copyright",
                                 "/usr/share/doc/vantrell-pellucine/changelog.gz"})
    {
        EXPECT_EQ(packaged.count(expected), 1u) << expected;
        EXPECT_EQ(existedBefore.count(expected), 0u) << expected;
    }

    m_Installed = true;
    ASSERT_EQ(m_Shell.Run("dpkg -i '" + deb + "'"), 0) << m_Shell.Output();
    for (const std::string& path : packaged)
        EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;

    // The game's font is the font package's file, not a second copy of it.
    const fs::path font = "/usr/share/games/vantrell-pellucine/Data/Resources/!default.ttf";
    EXPECT_TRUE(fs::is_symlink(font));
    EXPECT_EQ(fs::canonical(font), fs::canonical("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));

    ASSERT_EQ(m_Shell.RunAsPlayer("vantrell", "/exit"), 0) << m_Shell.Output();
    EXPECT_TRUE(fs::exists(m_Shell.ConfigFolder() + "Vantrell PellucineCD.INI"));

    ASSERT_EQ(m_Shell.Run(std::string("dpkg -r ") + kPackage), 0) << m_Shell.Output();
    for (const std::string& path : packaged)
    {
        if (existedBefore.count(path) == 0)
        {
            EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
        }
    }
    ASSERT_EQ(m_Shell.Run(std::string("dpkg -P ") + kPackage), 0) << m_Shell.Output();
    m_Installed = false;
    EXPECT_FALSE(IsKnownToDpkg()) << m_Shell.Output();
    m_Shell.Run(std::string("ls /var/lib/dpkg/info | grep '^") + kPackage + "[.:]'");
    EXPECT_EQ(m_Shell.Output(), "");
}

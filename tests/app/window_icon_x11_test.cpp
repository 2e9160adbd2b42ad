/*
 * Starts the real program on an X server and checks the icon its main window carries. A shell line
 * runs the program in the background, polls the window with xdotool and xprop, and writes the
 * property to a text file that the test then parses. Program and shell meet through a file named
 * "captured": the script holds the menu until it appears, then quits.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace fs = std::filesystem;

namespace {

// The main menu held until the test has read the window's icon.
const char* const kScript = "wait-until state 1 600\nwait-until file \"captured\" 36000\nquit\n";

// The numbers of an X property printed as 32-bit cardinals
// ("_NET_WM_ICON = 64, 64, 4294967295, ...").
std::vector<uint64_t> Cardinals(const std::string& text)
{
    std::vector<uint64_t> numbers;
    const size_t equals = text.find('=');
    // Text without an equals sign, such as an error or an empty file, gives no numbers, and the
    // size check in the test then fails.
    if (equals == std::string::npos)
        return numbers;
    std::istringstream in(text.substr(equals + 1));
    std::string item;
    while (std::getline(in, item, ','))
        numbers.push_back(std::strtoull(item.c_str(), nullptr, 10));
    return numbers;
}

class WindowIconOnX : public XServerTest
{
protected:
    WindowIconOnX()
        : XServerTest({"xdotool", "xprop"})
    {
    }
};

} // namespace

// On a real X server the desktop reads the game's emblem from the main
// window (_NET_WM_ICON): 64 x 64, its centre the emblem's pale jewel, its
// corner clear.
TEST_F(WindowIconOnX, TheMainWindowCarriesTheGamesEmblem)
{
    ScopedTempFolder temp;
    const std::string folder = temp.Path() + "program/";
    CopyGeneratedContent(folder);
    fs::copy_file(VP_PROGRAM_PATH, folder + "vantrell");
    temp.WriteFile("script.txt", kScript);

    const std::string display = "DISPLAY=" + Display() + " ";
    // The loop polls up to 600 times, 0.1 seconds apart, and "break 2" leaves both loops once a
    // window reports a 64 x 64 icon. "captured" is made whether or not one was found, so the
    // program can quit, and the final wait hands its exit status to the test.
    const std::string line =
        "cd '" + folder + "' && { XDG_RUNTIME_DIR='" + temp.Path() + "' XDG_CONFIG_HOME='" + temp.Path() +
        "config' SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 VP_AUTOPILOT='" + temp.Path() +
        "script.txt' " + SanitizerOptionsOnX() + "SDL_VIDEODRIVER=x11 " + display +
        "./vantrell 2>program.errors & program=$!; "
        "for i in $(seq 1 600); do "
        "for id in $(" + display + "xdotool search --name '^Vantrell Pellucine$' 2>/dev/null); do " +
        display + "xprop -id $id -f _NET_WM_ICON 32c _NET_WM_ICON >icon.txt 2>/dev/null; "
        "grep -q '= 64, 64' icon.txt && break 2; done; sleep 0.1; done; "
        ": >captured; wait $program; }";
    const int status = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::ifstream in(folder + "icon.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<uint64_t> icon = Cardinals(text.str());
    // Width and height, then one number for each of the 4096 pixels: 4098 in all.
    ASSERT_EQ(icon.size(), 2u + 64u * 64u) << text.str().substr(0, 200);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    // Row 32, column 32, after the two sizes. The top byte is the alpha, here fully opaque.
    EXPECT_EQ(icon[2 + 32 * 64 + 32], 0xFFFFFAE6u);
    EXPECT_EQ(icon[2] >> 24, 0u);
}

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/display/message_box.h"
#include "tests/support/sessions/game_session_driver.h"

// What the system's box shows (a box outside the game's windows: a file
// the game could not save, the last chance at the end) is broken into lines
// that fit the screen, whatever the path it names: on the smallest screen,
// 640 pixels wide, a line of the system's box holds 72 characters.
namespace {

constexpr size_t kSystemBoxColumns = 72;

struct ShownBox
{
    std::string caption;
    std::string text;
};
std::vector<ShownBox> s_ShownBoxes;

// The box as the system would have been handed it; closed without a
// button, so that a box that asks gives up.
int ShowInTheSystemBoxPlace(const char* caption, const char* text, const char* const*, int)
{
    s_ShownBoxes.push_back({caption, text});
    return -1;
}

// While one lives, the stand-in takes the system's box's place.
struct StandInForTheSystemBox
{
    StandInForTheSystemBox() : previous(SetSystemBoxStandIn(ShowInTheSystemBoxPlace)) { s_ShownBoxes.clear(); }
    ~StandInForTheSystemBox() { SetSystemBoxStandIn(previous); }
    const SystemBoxStandIn previous;
};

// Characters, not bytes: a letter of a name in other letters takes several.
size_t CharactersOf(const std::string& line)
{
    size_t count = 0;
    for (unsigned char c : line)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string WithoutBlanks(const std::string& text)
{
    std::string kept;
    for (char c : text)
    {
        if (c != ' ' && c != '\n')
            kept += c;
    }
    return kept;
}

} // namespace

// A program folder that keeps nothing (an install's) and a config folder
// that cannot be written: the box names the settings file by its full
// path and the folder that could not be made, far more than a line holds.
TEST(SystemBoxLines, ABoxNamingALongPathBreaksItsLinesToFitTheScreen)
{
    std::string settingsFolder;
    {
        const StandInForTheSystemBox standIn;
        CGameSessionDriver session;
        settingsFolder = session.Folder() + ".config";
        session.AddFile("menu.txt", "wait-until state 1 600\nwait 30\nquit\n");
        ASSERT_EQ(chmod(settingsFolder.c_str(), 0555), 0);
        ASSERT_EQ(chmod(session.Folder().c_str(), 0555), 0);
        EXPECT_TRUE(session.Start(session.Folder() + "menu.txt"));
        EXPECT_EQ(session.RunToEnd(6000), 0);
        session.ShutDown();
        chmod(session.Folder().c_str(), 0755);
        chmod(settingsFolder.c_str(), 0755);
    }

    bool namedTheFolder = false;
    for (const ShownBox& box : s_ShownBoxes)
    {
        namedTheFolder = namedTheFolder || WithoutBlanks(box.text).find(WithoutBlanks(
                                               "\"" + settingsFolder + "/Vantrell Pellucine\" could not be made")) !=
                                               std::string::npos;
        size_t start = 0;
        while (start <= box.text.size())
        {
            const size_t end = std::min(box.text.find('\n', start), box.text.size());
            const std::string line = box.text.substr(start, end - start);
            EXPECT_LE(CharactersOf(line), kSystemBoxColumns)
                << "a line of the box \"" << box.caption << "\" runs past the edge of the screen: " << line;
            start = end + 1;
        }
    }
    EXPECT_TRUE(namedTheFolder) << "no system box told of the settings folder that could not be made ("
                                << s_ShownBoxes.size() << " boxes)";
}

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/generated_content.h"
#include "tests/support/scoped_temp_folder.h"
#include "tests/support/x_server.h"

namespace fs = std::filesystem;

namespace {

// The shipped program on a real X server of its own (no window manager),
// the screen read back with xwd: what a person sees must be the picture the
// program saved, scaled to the screen with its shape kept, between black
// bars. Skipped where the X tools are not installed.

struct Picture
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb; // rows top first

    const uint8_t* At(int32_t x, int32_t y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

uint32_t Byte(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]);
}

// The program's 24-bit screenshot; its descriptor says which row comes
// first.
Picture ReadScreenshot(const std::string& bytes)
{
    Picture picture;
    if (bytes.size() < 18)
        return picture;
    picture.width = static_cast<int32_t>(Byte(bytes, 12) | Byte(bytes, 13) << 8);
    picture.height = static_cast<int32_t>(Byte(bytes, 14) | Byte(bytes, 15) << 8);
    if (Byte(bytes, 16) != 24 || bytes.size() != 18 + static_cast<size_t>(picture.width) * picture.height * 3)
        return Picture{};
    const bool topFirst = (Byte(bytes, 17) & 0x20) != 0;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; y++)
    {
        const int32_t row = topFirst ? y : picture.height - 1 - y;
        for (int32_t x = 0; x < picture.width; x++)
        {
            const size_t from = 18 + (static_cast<size_t>(row) * picture.width + x) * 3;
            uint8_t* to = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            to[0] = static_cast<uint8_t>(bytes[from + 2]);
            to[1] = static_cast<uint8_t>(bytes[from + 1]);
            to[2] = static_cast<uint8_t>(bytes[from]);
        }
    }
    return picture;
}

uint32_t BigEndian(const std::string& bytes, size_t at)
{
    return Byte(bytes, at) << 24 | Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
}

uint8_t Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    uint32_t shift = 0;
    while (((mask >> shift) & 1) == 0)
        shift++;
    return static_cast<uint8_t>((pixel & mask) >> shift);
}

// An xwd dump of a true-colour root window.
Picture ReadWindowDump(const std::string& bytes)
{
    Picture picture;
    if (bytes.size() < 100)
        return picture;
    const uint32_t headerSize = BigEndian(bytes, 0);
    const uint32_t lsbFirst = BigEndian(bytes, 28) == 0;
    const uint32_t bytesPerPixel = BigEndian(bytes, 44) / 8;
    const uint32_t bytesPerLine = BigEndian(bytes, 48);
    const uint32_t masks[3] = {BigEndian(bytes, 56), BigEndian(bytes, 60), BigEndian(bytes, 64)};
    const uint32_t colours = BigEndian(bytes, 76);
    picture.width = static_cast<int32_t>(BigEndian(bytes, 16));
    picture.height = static_cast<int32_t>(BigEndian(bytes, 20));
    const size_t start = headerSize + colours * 12;
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || bytes.size() < start + bytesPerLine * picture.height)
        return Picture{};
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; y++)
    {
        for (int32_t x = 0; x < picture.width; x++)
        {
            const size_t at = start + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * bytesPerPixel;
            uint32_t pixel = 0;
            for (uint32_t i = 0; i < bytesPerPixel; i++)
                pixel |= Byte(bytes, at + i) << (lsbFirst ? 8 * i : 8 * (bytesPerPixel - 1 - i));
            uint8_t* to = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            for (int32_t c = 0; c < 3; c++)
                to[c] = Channel(pixel, masks[c]);
        }
    }
    return picture;
}

bool Near(const uint8_t* a, const uint8_t* b)
{
    for (int32_t c = 0; c < 3; c++)
    {
        if (std::abs(static_cast<int32_t>(a[c]) - static_cast<int32_t>(b[c])) > 2)
            return false;
    }
    return true;
}

struct Comparison
{
    uint32_t differing = 0; // screen pixels of the picture that match no source pixel near their own
    uint32_t litBars = 0;   // screen pixels outside the picture that are not black
    // The rows of the picture the differing pixels lie in.
    int32_t firstRow = INT32_MAX;
    int32_t lastRow = -1;
};

// The screen against the screenshot scaled to the given rectangle. Scaling
// rounds a screen pixel to either source pixel beside its place, so each
// is compared with those around it.
Comparison CompareScaled(const Picture& screen, const Picture& shot, int32_t left, int32_t top, int32_t width,
                         int32_t height)
{
    Comparison result;
    for (int32_t y = 0; y < screen.height; y++)
    {
        for (int32_t x = 0; x < screen.width; x++)
        {
            const uint8_t* seen = screen.At(x, y);
            if (x < left || x >= left + width || y < top || y >= top + height)
            {
                result.litBars += (seen[0] | seen[1] | seen[2]) != 0;
                continue;
            }
            const int32_t sx = (x - left) * shot.width / width;
            const int32_t sy = (y - top) * shot.height / height;
            const int32_t reach = width == shot.width ? 0 : 1;
            bool found = false;
            for (int32_t dy = -reach; dy <= reach && !found; dy++)
            {
                for (int32_t dx = -reach; dx <= reach && !found; dx++)
                {
                    const int32_t px = sx + dx;
                    const int32_t py = sy + dy;
                    found = px >= 0 && py >= 0 && px < shot.width && py < shot.height && Near(seen, shot.At(px, py));
                }
            }
            if (!found)
            {
                result.differing++;
                result.firstRow = std::min(result.firstRow, sy);
                result.lastRow = std::max(result.lastRow, sy);
            }
        }
    }
    return result;
}

class MenuShotOnX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasTool("Xvfb") || !HasTool("xwd"))
            GTEST_SKIP() << "Xvfb and xwd are not installed (scripts/install_dependencies.sh installs them)";
        CopyGeneratedContent(m_Temp.Path() + "generated");
        fs::copy_file(VP_PROGRAM_PATH, m_Temp.Path() + "generated/vantrell");
        m_Temp.CopyFixture("autopilot/menu_shot_x11.txt");
    }

    // A fresh program folder per run, so that no run reads what another
    // saved.
    std::string NewProgramFolder()
    {
        const std::string folder = m_Temp.Path() + "run" + std::to_string(m_Runs++) + "/";
        fs::copy(m_Temp.Path() + "generated", folder, fs::copy_options::recursive);
        fs::create_directories(folder + ".runtime");
        fs::create_directories(folder + ".config");
        return folder;
    }

    std::string Environment(const std::string& folder) const
    {
        return "XDG_RUNTIME_DIR='" + folder + ".runtime' XDG_CONFIG_HOME='" + folder +
               ".config' SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 VP_AUTOPILOT='" + m_Temp.Path() +
               "autopilot/menu_shot_x11.txt' ";
    }

    // The headless run: its wait for the capture is over at once.
    std::string RunHeadless()
    {
        const std::string folder = NewProgramFolder();
        std::ofstream(folder + "captured").put('\n');
        const std::string command =
            "cd '" + folder + "' && " + Environment(folder) + "SDL_VIDEODRIVER=dummy ./vantrell";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return ReadBytes(folder + "Menu Shot.tga");
    }

    // A run on the server: once the picture is saved, the server's screen
    // is read while the program waits, then the program is let go.
    void RunOnServer(const ScopedXServer& server, std::string& shot, Picture& screen)
    {
        const std::string folder = NewProgramFolder();
        const std::string command = "cd '" + folder + "' && " + Environment(folder) + SanitizerOptionsOnX() +
                                    "SDL_VIDEODRIVER=x11 DISPLAY=" + server.Display() + " ./vantrell";
        const pid_t program = fork();
        if (program == 0)
        {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(program, 0);
        // Generous for the sanitizer build; a finished program ends the wait too.
        int status = -1;
        bool ended = false;
        for (int32_t tick = 0; tick < 3000 && !fs::exists(folder + "Menu Shot.tga"); tick++)
        {
            if (waitpid(program, &status, WNOHANG) == program)
            {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ended)
        {
            // Let the frame of the picture reach the screen.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const std::string dump = folder + "root.xwd";
            EXPECT_EQ(std::system(("DISPLAY=" + server.Display() + " xwd -root -silent -out '" + dump + "'").c_str()),
                      0);
            screen = ReadWindowDump(ReadBytes(dump));
            std::ofstream(folder + "captured").put('\n');
            waitpid(program, &status, 0);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        shot = ReadBytes(folder + "Menu Shot.tga");
    }

    ScopedTempFolder m_Temp;
    int32_t m_Runs = 0;
};

} // namespace

TEST_F(MenuShotOnX, TheScreenShowsTheSavedPictureScaledBetweenBlackBars)
{
    const std::string headless = RunHeadless();
    const Picture shot = ReadScreenshot(headless);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);

    const struct
    {
        const char* screen;
        int32_t left, top, width, height;
    } cases[] = {
        {"800x600x24", 0, 0, 800, 600},
        {"1024x768x24", 0, 0, 1024, 768},
        // A wider screen: the picture keeps its shape, centred.
        {"1280x720x24", 160, 0, 960, 720},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screen);
        ScopedXServer server(c.screen);
        ASSERT_FALSE(server.Display().empty()) << "the X server did not start";
        std::string onX;
        Picture screen;
        RunOnServer(server, onX, screen);
        EXPECT_TRUE(onX == headless) << "the picture saved on X differs from the headless one";
        ASSERT_GT(screen.width, 0) << "no screen dump";
        const Comparison result = CompareScaled(screen, shot, c.left, c.top, c.width, c.height);
        EXPECT_EQ(result.litBars, 0u);
        // What moves between the save and the dump, the glint running over
        // the bricks and the animated cursor put beside them, stays within
        // the band of rows the bricks take, a quarter of the screen.
        EXPECT_LT(result.differing, static_cast<uint32_t>(c.width * c.height / 50)) << result.differing;
        EXPECT_LE(result.lastRow - result.firstRow, c.height / 4) << result.firstRow << " to " << result.lastRow;
    }
}

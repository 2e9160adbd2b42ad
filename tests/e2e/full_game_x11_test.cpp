#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/files/crc32.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/x_server/x_program_runs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScript = "autopilot/full_game.txt";
// The shot the screen is read beside: the menu's, taken just before the
// script waits for the capture.
constexpr const char* kCapturedShot = "Vantrell Screen Shot 01.TGA";
// The menu's first shot, taken before any play, the same bytes on X as in
// the headless runs (their checksum, which the headless whole-game tests
// hold them to). The play after it is not yet the same: a tutorial page
// that holds the pointer moves it by a warp, whose motion event the X
// server hands back passes later and a headless run at once.
constexpr const char* kFirstShot = "Vantrell Screen Shot 00.TGA";
constexpr uint32_t kFirstShotCrc = 1036597032u;

// The screenshot key's picture (a run-length TGA of 32 bits), read by the
// engine's own reader.
Picture ReadKeyShot(const std::string& bytes)
{
    CFrame frame;
    CTGAFileIO reader;
    Picture picture;
    if (reader.Read(frame, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), "shot",
                    32) < 0 ||
        frame.GetPixels() == nullptr)
        return picture;
    picture.width = frame.GetWidth();
    picture.height = frame.GetHeight();
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; y++)
    {
        for (int32_t x = 0; x < picture.width; x++)
        {
            const uint32_t pixel = ReadPixel(frame, x, y);
            uint8_t* to = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            to[0] = static_cast<uint8_t>(pixel >> 16);
            to[1] = static_cast<uint8_t>(pixel >> 8);
            to[2] = static_cast<uint8_t>(pixel);
        }
    }
    return picture;
}

} // namespace

// The whole-game script run by the shipped program on a real X server of
// its own (800 x 600, no window manager): it ends with code 0 and takes the
// headless runs' first shot; it records its demo and keeps Ada's records,
// and the screen read during the capture wait is the menu's shot but where
// the attract round moves.
TEST(FullGameOnX, TheGameOnAScreenEndsWellAndShowsItsShot)
{
    if (!HasTool("Xvfb") || !HasTool("xwd"))
        GTEST_SKIP() << "Xvfb and xwd are not installed (scripts/install_dependencies.sh installs them)";
    ScopedTempFolder temp;
    CopyGeneratedContent(temp.Path() + "generated");
    fs::copy_file(VP_PROGRAM_PATH, temp.Path() + "generated/vantrell");
    temp.CopyFixture(kScript);
    ScriptedProgramRuns runs(temp.Path() + "generated", temp.Path() + kScript, temp.Path());

    ScopedXServer server("800x600x24");
    ASSERT_FALSE(server.Display().empty()) << "the X server did not start";
    const std::string onX = runs.NewProgramFolder();
    Picture screen;
    const int status = runs.RunOnServer(server, onX, kCapturedShot, screen);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    const std::string firstShot = ReadBytes(onX + kFirstShot);
    EXPECT_FALSE(firstShot.empty());
    EXPECT_EQ(Crc32(firstShot.data(), firstShot.size()), kFirstShotCrc)
        << "the first shot differs from the headless runs'";
    EXPECT_FALSE(ReadBytes(onX + "Data/Demo.Demo").empty());
    EXPECT_NE(ReadBytes(onX + "Stats.dat").find("Ada"), std::string::npos);

    const Picture shot = ReadKeyShot(ReadBytes(onX + kCapturedShot));
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(screen.width, 800) << "no screen dump";
    const Comparison result = CompareScaled(screen, shot, 0, 0, 800, 600);
    EXPECT_EQ(result.litBars, 0u);
    // What moves between the shot and the dump (the attract round's ball and
    // glint, the animated cursor) is a small part of the screen.
    EXPECT_LT(result.differing, 800u * 600u / 50u) << result.differing;
}

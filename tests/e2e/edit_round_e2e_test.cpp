#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/app/program_entry.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/files/crc32.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/saved_round_text.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/files/name_bytes.h"

namespace {

constexpr const char* kScript = "edit_round.txt";
constexpr const char* kRound = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
// The editor as it opens, after the edit, the test play, the menu again.
const char* const kShots[] = {"Vantrell Screen Shot 00.TGA", "Vantrell Screen Shot 01.TGA",
                              "Vantrell Screen Shot 02.TGA", "Vantrell Screen Shot 03.TGA"};

uint32_t Crc(const std::string& bytes)
{
    return Crc32(bytes.data(), bytes.size());
}

// What the in-process run saw of the test play.
struct TestPlaySeen
{
    bool seen = false;
    bool markers = false;
    uint32_t scoreAtStart = UINT32_MAX;
};

// What the in-process run saw of the main menu that Escape left the editor
// for: the attract round laid and playing under it.
struct MenuSeen
{
    bool seen = false;
    std::string round;
    int32_t brickSprites = 0;
    uint32_t passesPlayed = 0;
};

} // namespace

// Standard round 01 edited through the real program as a person would: F6
// from the main menu, brick B dragged 20 pixels right with Shift, a Steel
// brick placed at an empty point and named "E2E" in its window, a test play
// with markers, the editor again, Escape to the menu. The saved round is
// the generated one but for B's position and the one brick more; the
// program run by scripts/autopilot.sh writes the same bytes and takes the
// same pictures.
TEST(EditRoundSession, TheRoundEditedTestPlayedAndLeftSavesOnlyTheEdits)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const std::string generated = session.ReadFile(kRound);
    ASSERT_FALSE(generated.empty());
    session.AddFile(kScript, ReadFixtureFile(std::string("autopilot/") + kScript));
    ASSERT_TRUE(session.Start(session.Folder() + kScript));

    TestPlaySeen testPlay;
    MenuSeen menu;
    bool editorSeen = false;
    // A round title over the editor: the message box showing while it is open.
    int32_t titledEditorPasses = 0;
    CPoint pointerAtFirstShot{-1, -1};
    int exitCode = -1;
    for (int32_t pass = 0; pass < 4000; pass++)
    {
        if (!session.Pass())
        {
            exitCode = GetRequestedExitCode();
            break;
        }
        editorSeen = editorSeen || IsLevelEditorOpen();
        if (IsLevelEditorOpen() && GetOnScreenMessage()->GetTimeLeft() > 0.0f)
            titledEditorPasses++;
        // The shot is written by the pass after the one that drew it, with
        // the pointer where it was drawn.
        if (pointerAtFirstShot.x == -1 && std::filesystem::exists(session.Folder() + kShots[0]))
            pointerAtFirstShot = GetMouseState().GetPosition();
        const CPlayfield* playfield = GetGameController()->GetPlayfield();
        if (!testPlay.seen && playfield != nullptr && playfield->m_EditorTestPlay && !IsLevelEditorOpen())
        {
            testPlay.seen = true;
            testPlay.markers = playfield->m_ShowMarkers;
            testPlay.scoreAtStart = playfield->GetScore();
        }
        if (testPlay.seen && !IsLevelEditorOpen() && GetOpenMainMenu() != nullptr &&
            GetGameController()->IsInMainMenuState())
        {
            menu.seen = true;
            const char* name = BytesOf(GetRoundLibrary().GetName(static_cast<uint32_t>(playfield->m_StandAloneRound)));
            menu.round = name != nullptr ? name : "";
            menu.brickSprites = playfield->m_pBricks->Count();
            menu.passesPlayed++;
        }
    }
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(editorSeen);
    EXPECT_TRUE(testPlay.seen);
    EXPECT_TRUE(testPlay.markers);
    EXPECT_EQ(testPlay.scoreAtStart, 0u);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(titledEditorPasses, 0) << "no round title over the editor";
    EXPECT_EQ(pointerAtFirstShot.x, 300);
    EXPECT_EQ(pointerAtFirstShot.y, 250);
    // Escape: the main menu over the attract round, its bricks laid.
    EXPECT_TRUE(menu.seen);
    EXPECT_EQ(menu.round, "Main Menu Start");
    EXPECT_GT(menu.brickSprites, 0);
    EXPECT_GT(menu.passesPlayed, 30u);

    // Taken apart again, the edit leaves the generated round byte for byte.
    // (Object text ends its lines with CR LF.)
    const std::string saved = session.ReadFile(kRound);
    ASSERT_NE(saved, generated);
    std::string undone = saved;
    const size_t steel = undone.find("\t\tBrick=CBrickNearlyIndestructible\r\n");
    ASSERT_NE(steel, std::string::npos);
    const std::string steelBlock = TakeOutBrickBlock(undone, steel);
    ASSERT_FALSE(steelBlock.empty());
    EXPECT_NE(steelBlock.find("Name=E2E\r\n"), std::string::npos) << steelBlock;
    EXPECT_NE(steelBlock.find("Common/Steel"), std::string::npos) << steelBlock;
    EXPECT_NE(steelBlock.find("Brick Position=66.000000,377.000000\r\n"), std::string::npos) << steelBlock;
    // Placing names no brick, so the round's last number given stays.
    EXPECT_NE(saved.find("Last Brick ID Assigned=124\r\n"), std::string::npos);
    ReplaceOnce(undone, "Item Count=25\r\n", "Item Count=24\r\n");
    ReplaceOnce(undone, "Brick Position=177.000000,89.000000\r\n", "Brick Position=157.000000,89.000000\r\n");
    EXPECT_EQ(undone, generated);
    for (const char* shot : kShots)
        EXPECT_FALSE(session.ReadFile(shot).empty()) << shot;

    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture(std::string("autopilot/") + kScript);
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/" + kScript, folder.Path()), 0);
        EXPECT_EQ(folder.ReadFile("autopilot.errors"), "") << "the program reported nothing";
        EXPECT_EQ(folder.ReadFile("Round 01.Vantrell"), saved);
        for (const char* shot : kShots)
            EXPECT_EQ(Crc(folder.ReadFile(shot)), Crc(session.ReadFile(shot))) << shot;
    }
}

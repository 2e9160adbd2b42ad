/*
 * Runs one scripted session of the game inside the test process, notes what it showed, and
 * compares its screenshots with those of the program run on its own. RunInProcess steps the
 * session pass by pass and copies what it sees into SessionObservations, so the checks can run
 * after the session has shut down. The test then works on those copies: the menu's layout first,
 * then the first screenshot's pixels against the plain menu background, then the flags gathered
 * along the way. Last, it starts the program kAutopilotProgramRuns times and compares checksums of
 * the saved pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/app/input/mouse_state.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/core/files/crc32.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/images/tga_file_io.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/files/name_bytes.h"

namespace {

const char* const kScript = "main_menu_keys.txt";

// The box wraps its text to its width: the lines are joined again.
bool TessivueHolds(const CTessivueDisplay& display, const char* text)
{
    // Each line is followed by one space, so a phrase broken between two lines, say "Press any
    // key" and "to exit", is still found in one piece.
    std::string joined;
    for (uint32_t i = 0; i < display.GetLineCount(); i++)
        joined += std::string(display.GetLine(i).GetText()) + " ";
    return joined.find(text) != std::string::npos;
}

// Holds rectangles and characters by value and no window pointers, so it can be read after the
// menu is gone.
struct MenuLayout
{
    // Stays false if no menu ever opened; the test stops on that before it indexes the column.
    bool seen = false;
    CRect menu{};
    std::vector<CRect> column;
    std::vector<int32_t> hotkeys;
    CRect logoArea{};
    std::vector<CRect> powerupAreas;
    bool playGameInFront = false;
};

MenuLayout ReadLayout(const CMainMenu& menu)
{
    MenuLayout layout;
    layout.seen = true;
    layout.menu = menu.GetScreenRect();
    // The order is from top to bottom, and the test relies on it: it compares neighbours by index
    // and expects the hotkeys as P, S, E, O, X.
    for (CJWindow* button : {menu.GetPlayGameButton(), menu.GetHighScoresButton(), menu.GetLevelEditorButton(),
                             menu.GetOptionsButton(), menu.GetExitButton()})
    {
        layout.column.push_back(button->GetScreenRect());
        layout.hotkeys.push_back(button->GetHotkeyChar());
    }
    layout.logoArea = menu.GetChannelLogoArea()->GetScreenRect();
    for (CJWindow* area : menu.GetPowerupAreas())
        layout.powerupAreas.push_back(area->GetScreenRect());
    // Decided here, while both windows exist, and kept as a bool because the pointers would mean
    // nothing later.
    layout.playGameInFront = menu.GetFrontChild() == menu.GetPlayGameButton();
    return layout;
}

// What the scripted run showed along the way, read between passes.
struct SessionObservations
{
    MenuLayout layout;
    CRect cursorAtFirstShot{};
    bool optionsPatternPlayed = false;
    int32_t mostBallsInMenu = 0;
    bool playbackShowedExitHint = false;
    int32_t detailLevelAtStart = -1;
    int32_t detailLevelAtEnd = -1;
    int32_t exitCode = -1;
    std::string firstTga;
    std::string secondTga;
    std::string thirdTga;
    std::string jpeg;
    std::string demo;
};

// The ASSERT macros return from a void function only, so the results go out through the
// references. A failed start leaves this function but not the test, which then finds exitCode
// still at -1 and layout.seen still false.
void RunInProcess(SessionObservations& seen, CFrame& menuPicture)
{
    CGameSessionDriver session;
    session.AddFile(kScript, ReadFixtureFile(std::string("autopilot/") + kScript));
    ASSERT_TRUE(session.Start(session.Folder() + kScript));
    CGameController* controller = session.GetController();
    seen.detailLevelAtStart = controller->GetBackgroundDetailLevel();
    // Ends when the session reports no further pass, or after 3000 passes if the script hangs. The
    // body looks once after each pass, so it sees the state a pass leaves behind and not what came
    // and went within it.
    for (int32_t pass = 0; pass < 3000 && session.Pass(); pass++)
    {
        CPlayfield* playfield = controller->GetPlayfield();
        // A negative index means no stand-alone round; it has to be sorted out before the cast,
        // which would turn -1 into 4294967295.
        const char* round =
            playfield->m_StandAloneRound >= 0
                ? BytesOf(GetRoundLibrary().GetName(static_cast<uint32_t>(playfield->m_StandAloneRound)))
                : nullptr;
        const bool inMenu = controller->IsInMainMenuState();
        // Read only on the first pass that finds the menu open, since ReadLayout sets seen. Later
        // changes to the menu do not alter the copy.
        if (!seen.layout.seen && GetOpenMainMenu() != nullptr)
            seen.layout = ReadLayout(*GetOpenMainMenu());
        const CPoint pointer = GetMouseState().GetPosition();
        // The same point is tested again in the first screenshot, so the two places must change
        // together. The rectangle is taken anew on each pass the pointer rests there, and the last
        // one stays.
        if (pointer.x == 700 && pointer.y == 80)
            GetMouseState().GetCursorRect(seen.cursorAtFirstShot);
        if (inMenu && round != nullptr && std::string(round) == "Rounds/Main Menu Brick Patterns/Options")
            seen.optionsPatternPlayed = true;
        // Keeps the highest count over the passes at the menu, leaving out those during which a
        // demo is being recorded.
        if (inMenu && !CDemoRecorder::Get().IsRecording())
            seen.mostBallsInMenu = std::max(seen.mostBallsInMenu, playfield->m_pBallsInPlay->Count());
        if (CDemoRecorder::Get().IsPlaying() && controller->IsPlaying() &&
            TessivueHolds(*controller->GetTessivueDisplay(), "Press any key to exit"))
            seen.playbackShowedExitHint = true;
        // Overwritten on each pass, so after the loop it holds the level left by the last one.
        seen.detailLevelAtEnd = controller->GetBackgroundDetailLevel();
    }
    // Copied before the session is run to its end and shut down. If the frame is not found,
    // menuPicture stays as the caller made it, and the test requires a width above 0 before
    // comparing pixels.
    if (CFrame* picture = FindNamedFrame("Backgrounds/Menu"))
    {
        menuPicture.Create(static_cast<uint32_t>(picture->GetWidth()), static_cast<uint32_t>(picture->GetHeight()), 32);
        menuPicture.BlitAt(picture, 0, 0, &GetBlitNormal());
    }
    seen.exitCode = session.RunToEnd(600);
    session.ShutDown();
    seen.firstTga = session.ReadFile("Vantrell Screen Shot 00.TGA");
    seen.secondTga = session.ReadFile("Vantrell Screen Shot 01.TGA");
    // Expected to come back empty: the test takes an empty string as the sign that no third
    // picture was saved.
    seen.thirdTga = session.ReadFile("Vantrell Screen Shot 02.TGA");
    seen.jpeg = session.ReadFile("Vantrell Screen Shot 00.jpg");
    seen.demo = session.ReadFile("Data/Demo.Demo");
}

// The shipped program run by the same script as its own process.
struct ProgramRun
{
    int exitCode = -1;
    std::string firstTga;
    std::string secondTga;
    std::string jpeg;
};

ProgramRun RunProgram()
{
    // Each run writes to a folder of its own, so its pictures are numbered from 00 again. They are
    // read into strings before the folder's scope ends.
    ScopedTempFolder output;
    ProgramRun run;
    run.exitCode =
        RunAutopilotProgram(VP_PROGRAM_PATH, std::string(VP_FIXTURE_DIR) + "/autopilot/" + kScript, output.Path());
    run.firstTga = output.ReadFile("Vantrell Screen Shot 00.TGA");
    run.secondTga = output.ReadFile("Vantrell Screen Shot 01.TGA");
    run.jpeg = output.ReadFile("Vantrell Screen Shot 00.jpg");
    return run;
}

uint32_t Crc(const std::string& bytes)
{
    // With checksums a mismatch prints two numbers, not the bytes of two whole pictures.
    return Crc32(bytes.data(), bytes.size());
}

bool DecodeTga(const std::string& bytes, CFrame& picture)
{
    CTGAFileIO reader;
    return reader.Read(picture, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                       "shot", 32) > 0;
}

bool Differs(const CFrame& a, const CFrame& b, int32_t x, int32_t y)
{
    CColor one;
    CColor two;
    // A pixel that either frame cannot supply counts as equal, so a rectangle reaching past the
    // edge adds no false difference.
    if (!a.GetPixel(x, y, one) || !b.GetPixel(x, y, two))
        return false;
    // Each channel has its own tolerance of 8: 100 against 108 is the same, 100 against 109
    // differs.
    auto apart = [](uint8_t p, uint8_t q) { return std::abs(int32_t{p} - int32_t{q}) > 8; };
    return apart(one.m_Red, two.m_Red) || apart(one.m_Green, two.m_Green) || apart(one.m_Blue, two.m_Blue);
}

bool DiffersSomewhereIn(const CFrame& a, const CFrame& b, const CRect& rect)
{
    // Right and bottom are exclusive, so an empty rectangle has no pixels and gives false. One
    // differing pixel is enough for true.
    for (int32_t y = rect.top; y < rect.bottom; y++)
        for (int32_t x = rect.left; x < rect.right; x++)
            if (Differs(a, b, x, y))
                return true;
    return false;
}

} // namespace

// The real program driven by tests/fixtures/autopilot/main_menu_keys.txt:
// the menu over the attract round with the software cursor, a hover that
// plays a pattern, a launched ball, the demo keys, the screenshot keys, the
// detail key and the Exit button. The shipped program run twice by the
// same script saves the same pictures (once under the sanitizers).
TEST(MainMenuKeysSession, TheScriptedRunShowsTheMenuAndAnswersTheCommandKeys)
{
    // Declared before the session runs, so boxes shown at any time during it are caught.
    ScopedMessageBoxCapture boxes;
    SessionObservations seen;
    CFrame menuPicture;
    RunInProcess(seen, menuPicture);
    EXPECT_EQ(seen.exitCode, 0) << "Exit ends the program before the script's failing last line";
    EXPECT_TRUE(boxes.Boxes().empty());

    // "Main Menu Options": column at x 400 from y 300, stretched.
    ASSERT_TRUE(seen.layout.seen);
    EXPECT_EQ(seen.layout.menu.right - seen.layout.menu.left, 800);
    EXPECT_EQ(seen.layout.menu.bottom - seen.layout.menu.top, 600);
    ASSERT_EQ(seen.layout.column.size(), 5u);
    EXPECT_EQ(seen.layout.column[0].top, 300);
    const int32_t width = seen.layout.column[0].right - seen.layout.column[0].left;
    for (size_t i = 0; i < seen.layout.column.size(); i++)
    {
        const CRect& button = seen.layout.column[i];
        EXPECT_EQ(button.right - button.left, width) << i;
        // The halving drops the remainder: a button 151 wide gives 75 and must start at 325.
        EXPECT_EQ(button.left, 400 - width / 2) << i;
        if (i > 0)
        {
            // Buttons may touch but not overlap.
            EXPECT_GE(button.top, seen.layout.column[i - 1].bottom) << i;
        }
    }
    EXPECT_EQ(seen.layout.hotkeys, (std::vector<int32_t>{'P', 'S', 'E', 'O', 'X'}));
    EXPECT_EQ(seen.layout.logoArea.left, 37);
    EXPECT_EQ(seen.layout.logoArea.top, 544);
    EXPECT_EQ(seen.layout.logoArea.right, 37 + 76);
    EXPECT_EQ(seen.layout.logoArea.bottom, 544 + 26);
    ASSERT_EQ(seen.layout.powerupAreas.size(), 2u);
    EXPECT_EQ(seen.layout.powerupAreas[1].left, 640);
    EXPECT_EQ(seen.layout.powerupAreas[1].top, 510);
    EXPECT_EQ(seen.layout.powerupAreas[1].right, 710);
    EXPECT_EQ(seen.layout.powerupAreas[1].bottom, 540);
    EXPECT_TRUE(seen.layout.playGameInFront);

    // Step 1: the first shot holds the menu's buttons and the cursor.
    CFrame shot;
    ASSERT_TRUE(DecodeTga(seen.firstTga, shot));
    ASSERT_EQ(shot.GetWidth(), 800);
    // Byte 16 of a TGA header is the number of bits per pixel. The decoding above has succeeded,
    // so the header is there to index.
    ASSERT_EQ(static_cast<uint8_t>(seen.firstTga[16]), 32u);
    ASSERT_GT(menuPicture.GetWidth(), 0);
    // The background alone has no buttons, so a difference within each rectangle shows that
    // something was drawn there.
    for (const CRect& button : seen.layout.column)
        EXPECT_TRUE(DiffersSomewhereIn(shot, menuPicture, button)) << button.left << "," << button.top;
    EXPECT_TRUE(RectContains(seen.cursorAtFirstShot, CPoint{700, 80}));
    EXPECT_TRUE(Differs(shot, menuPicture, 700, 80)) << "the cursor's hot spot is drawn at the pointer";

    // Steps 2 to 5.
    EXPECT_TRUE(seen.optionsPatternPlayed);
    EXPECT_EQ(seen.mostBallsInMenu, 1);
    EXPECT_FALSE(seen.demo.empty());
    EXPECT_TRUE(seen.playbackShowedExitHint);
    EXPECT_FALSE(seen.secondTga.empty());
    EXPECT_TRUE(seen.thirdTga.empty()) << "the F10 that stopped the playback took a picture";
    EXPECT_EQ(seen.detailLevelAtEnd, seen.detailLevelAtStart);
    ASSERT_GT(seen.jpeg.size(), 2u);
    // A JPEG file starts with the bytes FF D8; the size check above makes both indexes valid.
    EXPECT_EQ(static_cast<uint8_t>(seen.jpeg[0]), 0xFFu);
    EXPECT_EQ(static_cast<uint8_t>(seen.jpeg[1]), 0xD8u);

    // The shipped program saves the same pictures on every run, and the
    // same as the in-process session's: both start on the fake clock.
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        const ProgramRun program = RunProgram();
        EXPECT_EQ(program.exitCode, 0) << run;
        // Two missing pictures would have equal checksums, so empty ones are ruled out before the
        // comparison.
        ASSERT_FALSE(program.firstTga.empty()) << run;
        ASSERT_FALSE(program.jpeg.empty()) << run;
        EXPECT_EQ(Crc(seen.firstTga), Crc(program.firstTga)) << run;
        EXPECT_EQ(Crc(seen.secondTga), Crc(program.secondTga)) << run;
        EXPECT_EQ(Crc(seen.jpeg), Crc(program.jpeg)) << run;
    }
}

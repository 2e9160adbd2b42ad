#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/app/game_services.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/app/window_tree_hooks.h"
#include "engine/core/archives/mount_archives.h"
#include "engine/core/files/data_files.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/version_text.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/core/settings/paths.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/dirty_cell_grid.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/window_toolkit.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/commercials/commercial.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controller/typed_words.h"
#include "game/frontend/controller/update_step_trace.h"
#include "game/frontend/loading/loading_feedback.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/sprite.h"
#include "game/records/game_stats.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/content/started_controller_fixture.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/test_zip_writer.h"
#include "tests/support/pictures/dirty_cells_drawn.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/quick_slide_shows.h"
#include "tests/support/playfield/test_round_set.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/ui/silent_game_services.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

class GameControllerContentTest : public StartedControllerTest
{
protected:
    static int32_t FindRound(const char* name) { return GetRoundLibrary().Find(name, -1); }
};

} // namespace

TEST_F(GameControllerContentTest, CreateOpensTheMainMenuOverTheAttractRound)
{
    CGameController& controller = Start();
    EXPECT_EQ(controller.GetState(), CGameController::STATE_MAIN_MENU);
    EXPECT_TRUE(controller.IsInMainMenuState());
    CPlayfield& playfield = *controller.GetPlayfield();
    ASSERT_GE(FindRound("Main Menu Start"), 0);
    EXPECT_EQ(playfield.m_StandAloneRound, FindRound("Main Menu Start"));
    EXPECT_TRUE(playfield.IsNonGameRound());
    EXPECT_EQ(GetPlayfieldHooks().GetDrawFrame(), controller.GetDirtyRectFrame());
    EXPECT_FALSE(GetPlayfieldHooks().IsInPlayState());
}

TEST_F(GameControllerContentTest, StatesMoveBetweenPlayMenuAndOther)
{
    CGameController& controller = Start();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    EXPECT_TRUE(controller.IsPlaying());
    EXPECT_TRUE(GetPlayfieldHooks().IsInPlayState());
    EXPECT_EQ(controller.GetPlayfield()->m_RoundIndex, 0);
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, -1);

    controller.GoToMainMenu();
    EXPECT_EQ(controller.GetState(), CGameController::STATE_MAIN_MENU);
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, FindRound("Main Menu Start"));

    GetPlayfieldHooks().LeavePlay();
    EXPECT_EQ(controller.GetState(), CGameController::STATE_OTHER);
    const int32_t attract = controller.GetPlayfield()->m_StandAloneRound;
    controller.ShowAttractRound(0);
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, attract) << "only the menu shows attract rounds";
}

// A round that does not start must leave the menu standing: no dead play
// state behind a closed menu.
TEST_F(GameControllerContentTest, AGameWhoseRoundDoesNotStartLeavesTheMenuAsItWas)
{
    CGameController& controller = Start();
    const int32_t attract = controller.GetPlayfield()->m_StandAloneRound;
    EXPECT_FALSE(controller.StartNewGame(1, 5000));
    EXPECT_EQ(controller.GetState(), CGameController::STATE_MAIN_MENU);
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, attract);
}

namespace {

// The names of the sounds asked for while it lives.
class CSoundsAskedFor : public CMessageListener
{
public:
    bool ReceiveMessage(CMessage& message) override
    {
        if (message.GetTypeId() != CPlaySoundMessage::GetClassTypeId())
            return false;
        names.push_back(static_cast<CPlaySoundMessage&>(message).m_SoundName.GetText());
        return true;
    }

    std::vector<std::string> names;
};

int32_t s_EditorOpenings = 0;

} // namespace

// Edit mode asked for from the menus over a set whose first round does not
// start brings the menu back with the error sound, and no editor opens over
// a round that is not there.
TEST_F(GameControllerContentTest, EditModeWhoseFirstRoundDoesNotStartBringsTheMenuBack)
{
    CGameController& controller = Start();
    const bool menuBefore = GetOpenMainMenu() != nullptr;
    MakeCurrentTestRoundSet("Nothing To Edit");
    s_EditorOpenings = 0;
    void (*const openEditor)() = GetEditorHooks().OpenLevelEditor;
    GetEditorHooks().OpenLevelEditor = [] { s_EditorOpenings++; };
    CSoundsAskedFor sounds;
    EXPECT_FALSE(controller.ToggleEditMode());
    GetEditorHooks().OpenLevelEditor = openEditor;
    EXPECT_EQ(s_EditorOpenings, 0);
    EXPECT_EQ(controller.GetState(), CGameController::STATE_MAIN_MENU);
    EXPECT_EQ(GetOpenMainMenu() != nullptr, menuBefore);
    EXPECT_EQ(sounds.names, std::vector<std::string>{"Player Error.wav"});
}

TEST_F(GameControllerContentTest, DetailLevelIsStoredClampedAndRebuildsTheBackground)
{
    CGameController& controller = Start();
    controller.SetBackgroundDetailLevel(7);
    EXPECT_EQ(controller.GetBackgroundDetailLevel(), 2);
    controller.SetBackgroundDetailLevel(0);
    EXPECT_EQ(controller.GetBackgroundDetailLevel(), 0);
    EXPECT_EQ(ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", "Background Detail Level", -5), 0);
    EXPECT_EQ(controller.GetPlayfield()->m_pBackgroundSprites->GetHead(), nullptr);
    EXPECT_EQ(controller.GetPlayfield()->m_pFrontEffects->GetHead(), nullptr);
    const CRect& pending = controller.GetPendingRedrawRect();
    EXPECT_EQ(pending.right - pending.left, 800);
    EXPECT_EQ(pending.bottom - pending.top, 600);
}

// The first frames (the fade in, then the first at full brightness) redraw
// everything; later frames present only what changed, and a draw empties
// the pending rectangle.
TEST_F(GameControllerContentTest, DrawsPaintThePendingRectangleOnce)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    controller.InvalidateScreen();
    controller.Draw();
    const CRect& pending = controller.GetPendingRedrawRect();
    EXPECT_EQ(pending.left, 0);
    EXPECT_EQ(pending.right, 0);
    for (int32_t frame = 0; frame < 5; frame++)
    {
        controller.Update(1.0f / 60.0f);
        controller.Draw();
    }
    EXPECT_TRUE(controller.IsInMainMenuState());
}

namespace {

struct BallMotion
{
    Vector2 position;
    Vector2 velocity;
};

BallMotion ReadFirstBall(CPlayfield& playfield)
{
    CSprite* ball = playfield.m_pBallsInPlay->GetHead();
    return ball != nullptr ? BallMotion{ball->m_Position, ball->m_Velocity} : BallMotion{{-1, -1}, {-1, -1}};
}

} // namespace

// Behind the menu no word may touch the attract round's balls, ship or
// round set, nor mark the game as cheated.
TEST_F(GameControllerContentTest, WordsTouchingPlayChangeNothingInTheMenu)
{
    CGameController& controller = Start();
    CPlayfield& playfield = *controller.GetPlayfield();
    for (int32_t step = 0; step < 120; step++)
        controller.Update(1.0f / 60.0f);
    const BallMotion before = ReadFirstBall(playfield);
    const int32_t round = playfield.m_StandAloneRound;
    CSoundsAskedFor sounds;
    for (void (*word)() : {OnTypedWordLoseBall, OnTypedWordBallRight, OnTypedWordBallLeft, OnTypedWordReverseControls,
                           OnTypedWordSkipRound})
        word();
    const BallMotion after = ReadFirstBall(playfield);
    EXPECT_EQ(after.position.x, before.position.x);
    EXPECT_EQ(after.position.y, before.position.y);
    EXPECT_EQ(after.velocity.x, before.velocity.x);
    EXPECT_EQ(after.velocity.y, before.velocity.y);
    EXPECT_EQ(playfield.m_StandAloneRound, round);
    EXPECT_FALSE(GetStats().GetCurrentGame().m_UsedCheat);
    // Their sound plays all the same, but for the silent drop word's.
    EXPECT_EQ(sounds.names, std::vector<std::string>(4, "Score.wav"));
}

TEST_F(GameControllerContentTest, PointsFactorWordSwitchesBetweenOneAndFiftySeven)
{
    Start();
    EXPECT_EQ(GetPlayfieldHooks().GetPointsDisplayFactor(), 1);
    OnTypedWordTogglePointsFactor();
    EXPECT_EQ(GetPlayfieldHooks().GetPointsDisplayFactor(), 57);
    OnTypedWordTogglePointsFactor();
    EXPECT_EQ(GetPlayfieldHooks().GetPointsDisplayFactor(), 1);
}

TEST_F(GameControllerContentTest, SkipRoundWordMovesOnInARoundSetGameOnlyBeforeItsLastRound)
{
    CGameController& controller = Start();
    CPlayfield& playfield = *controller.GetPlayfield();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    ASSERT_EQ(playfield.GetRoundCount(), 12u);
    OnTypedWordSkipRound();
    EXPECT_EQ(playfield.m_RoundIndex, 1);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 0u);

    ASSERT_TRUE(controller.StartNewGame(1, 11));
    OnTypedWordSkipRound();
    EXPECT_EQ(playfield.m_RoundIndex, 11);
}

namespace {

// The bottom-right corner of the background frame, where the version
// text stands in the menu.
std::vector<uint32_t> ReadVersionCorner(const CFrame& background)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 570; y < 600; y++)
    {
        for (int32_t x = 640; x < 800; x++)
            pixels.push_back(ReadPixel(background, x, y));
    }
    return pixels;
}

} // namespace

// The version text is inked into the background in the menu only, and
// with no window open the software pointer stays hidden.
TEST_F(GameControllerContentTest, VersionTextStandsAtTheBottomRightInTheMenuOnly)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    controller.InvalidateScreen();
    controller.Draw();
    const std::vector<uint32_t> inMenu = ReadVersionCorner(*controller.GetBackgroundFrame());
    EXPECT_FALSE(GetMouseState().IsPointerVisible());

    controller.SetStateOther();
    controller.InvalidateScreen();
    controller.Draw();
    const std::vector<uint32_t> outside = ReadVersionCorner(*controller.GetBackgroundFrame());
    EXPECT_NE(inMenu, outside);

    controller.GoToMainMenu();
    controller.Draw();
    EXPECT_EQ(ReadVersionCorner(*controller.GetBackgroundFrame()), inMenu);
}

namespace {

std::vector<std::string> s_ArmedLibraries;

} // namespace

// Loading arms the game's libraries in its fixed order, after the engine's
// own.
TEST_F(GameControllerContentTest, LoadingArmsTheLibrariesInItsOrder)
{
    s_ArmedLibraries.clear();
    SetLibraryInitTrace([](const char* name) { s_ArmedLibraries.push_back(name); });
    Start();
    SetLibraryInitTrace(nullptr);
    const std::vector<std::string> expected = {"Frames",
                                               "Frame Overlay Options",
                                               "Fonts",
                                               "General Objects",
                                               "User Interface Textures",
                                               "Commercial",
                                               "Module Info",
                                               "PowerUp",
                                               "BrickStyleSheet",
                                               "Sequences",
                                               "Brick Info",
                                               "Background Definition",
                                               "Rounds",
                                               "Skin Themes",
                                               "Round Sets",
                                               "Particle Generators"};
    EXPECT_EQ(s_ArmedLibraries, expected);
}

// Every frame of a fade is drawn whole; at full brightness only what
// changed is copied, and the brightness setting forces nothing lasting.
TEST_F(GameControllerContentTest, FadeFramesAreDrawnWholeLaterFramesOnlyWhatChanged)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    const CDirtyRectFrame& frame = *controller.GetDirtyRectFrame();
    const CDirtyCellGrid& grid = frame.GetPreviousGrid(0);
    auto drawFrames = [&controller, &frame](int32_t count) {
        std::vector<uint32_t> cells;
        for (int32_t i = 0; i < count; i++)
        {
            controller.Update(1.0f / 60.0f);
            EXPECT_TRUE(controller.Draw());
            cells.push_back(CellsOfLastDraw(frame));
        }
        return cells;
    };
    const std::vector<uint32_t> first = drawFrames(8);
    const uint32_t all = grid.GetColumns() * grid.GetRows();
    EXPECT_EQ(first.front(), all) << "the first frame at full brightness";
    EXPECT_LT(first.back(), all / 2);

    CScreenFrame* screen = GetScreenFrame();
    screen->SetFadeFactor(0.5f);
    for (uint32_t cells : drawFrames(4))
        EXPECT_EQ(cells, all);

    screen->SetFadeFactor(1.0f);
    screen->SetBrightness(0.8f);
    const std::vector<uint32_t> brighter = drawFrames(6);
    screen->SetBrightness(1.0f);
    EXPECT_LT(brighter.back(), all / 2);
}

namespace {

constexpr int32_t kPauseKey = 69;
constexpr int32_t kPassesInAMinute = 60 * 60;

int64_t s_ManualNanoseconds = 0;

int64_t ReadManualClock()
{
    return s_ManualNanoseconds;
}

// One step of the program: an update, then a draw.
void RunPass(CGameController& controller)
{
    controller.Update(1.0f / 60.0f);
    controller.Draw();
}

// The pause key pressed for one pass and let go in the next.
void TapPauseKey(CGameController& controller)
{
    GetKeyboardState().SetKeyDown(kPauseKey);
    RunPass(controller);
    GetKeyboardState().SetKeyUp(kPauseKey);
    RunPass(controller);
}

// The guest's game from the first round, as in a program whose records were
// read, with the round's first tutorial page gone: the play screen alone.
// The game keeps the real clock its controls were read on.
bool StartPlayingAlone(CGameController& controller, CWindowTestTree& tree)
{
    SetNanosecondClock(nullptr);
    GetStats().ApplyPlayerRules();
    if (!controller.StartNewGame(1, 0))
        return false;
    DismissTutorialPages();
    for (int32_t pass = 0; pass < 120 && tree.Root().GetFrontChild() != nullptr; pass++)
        RunPass(controller);
    return tree.Root().GetFrontChild() == nullptr;
}

} // namespace

// Player 0's "Timeout" in play opens the pause menu, with its sound only
// when a menu did open. Behind the main menu the key opens nothing.
TEST_F(GameControllerContentTest, TimeoutInPlayOpensOnePauseMenuWithItsSound)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    // The menus open over a window tree, as over the program's screen.
    CWindowTestTree tree;
    ASSERT_TRUE(StartPlayingAlone(controller, tree));

    CSoundsAskedFor sounds;
    GetKeyboardState().SetKeyDown(kPauseKey);
    RunPass(controller);
    ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_EQ(sounds.names, std::vector<std::string>{"Timeout.wav"});

    // Pressed again, the key meets the open menu: no second menu, no sound.
    for (int32_t tap = 0; tap < 30; tap++)
        TapPauseKey(controller);
    EXPECT_EQ(sounds.names, std::vector<std::string>{"Timeout.wav"});

    CPauseMenu::GetOpenMenu()->DeleteNow();
    controller.GoToMainMenu();
    sounds.names.clear();
    TapPauseKey(controller);
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_TRUE(sounds.names.empty());
}

// The level editor over a game keeps its keys: "Timeout" pressed there
// (a key typed into a name, or the one that leaves its help page) pauses
// nothing, the editor being a window in front of the game; closed again,
// the same key pauses the game.
TEST_F(GameControllerContentTest, TimeoutInTheLevelEditorOpensNoPauseMenu)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CWindowTestTree tree;
    ASSERT_TRUE(StartPlayingAlone(controller, tree));

    CSoundsAskedFor sounds;
    const CWindowTreeHooks savedHooks = GetWindowTreeHooks();
    InstallWindowToolkit();
    controller.CreateScreenWindow(tree.Frame(), tree.Font());
    ASSERT_NE(controller.GetScreenWindow(), nullptr);
    tree.SetLevelEditorOpen(true);
    CProbeWindow* editor = tree.AddProbe(controller.GetScreenWindow(), "level editor", CRect{0, 0, 100, 100});
    for (int32_t tap = 0; tap < 5; tap++)
        TapPauseKey(controller);
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_TRUE(sounds.names.empty());

    editor->DeleteNow();
    tree.SetLevelEditorOpen(false);
    // Two presses within one millisecond count as one.
    for (const uint32_t tick = GetTickCount(); GetTickCount() == tick;)
        RunPass(controller);
    TapPauseKey(controller);
    ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_EQ(sounds.names, std::vector<std::string>{"Timeout.wav"});
    CPauseMenu::GetOpenMenu()->DeleteNow();
    // The game's own screen goes with it, under the toolkit that made it.
    delete &controller;
    GetWindowTreeHooks() = savedHooks;
}

// Escape pauses a game (state 0) and a demo or commercial (state 2), with
// the "Timeout" sound only when a menu opened; behind the main menu (state
// 1) it opens nothing and stays silent.
TEST_F(GameControllerContentTest, EscapePausesOutsideTheMainMenuWithItsSound)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CWindowTestTree tree;
    ASSERT_TRUE(StartPlayingAlone(controller, tree));

    for (int32_t state : {CGameController::STATE_PLAYING, CGameController::STATE_OTHER})
    {
        if (state == CGameController::STATE_OTHER)
            controller.SetStateOther();
        ASSERT_EQ(controller.GetState(), state);
        CSoundsAskedFor sounds;
        controller.OnCharacterTyped(KEY_ESCAPE);
        ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr) << state;
        EXPECT_EQ(sounds.names, std::vector<std::string>{"Timeout.wav"}) << state;
        // Again over the open menu: no second menu, no second sound.
        CPauseMenu* menu = CPauseMenu::GetOpenMenu();
        controller.OnCharacterTyped(KEY_ESCAPE);
        EXPECT_EQ(CPauseMenu::GetOpenMenu(), menu) << state;
        EXPECT_EQ(sounds.names, std::vector<std::string>{"Timeout.wav"}) << state;
        menu->DeleteNow();
    }

    controller.GoToMainMenu();
    ASSERT_EQ(controller.GetState(), CGameController::STATE_MAIN_MENU);
    CSoundsAskedFor sounds;
    controller.OnCharacterTyped(KEY_ESCAPE);
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    EXPECT_TRUE(std::find(sounds.names.begin(), sounds.names.end(), "Timeout.wav") == sounds.names.end());
}

namespace {

// The message box the page asked its question in, or none.
CJMessageBox* QuestionOver(CJWindow& window)
{
    for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (CJMessageBox* box = dynamic_cast<CJMessageBox*>(child); box != nullptr && !box->IsDying())
            return box;
    }
    return nullptr;
}

// Selects the player's row of the page.
void SelectPlayerRow(CStatisticsPage& page, const std::string& name)
{
    CJListBox& list = *page.GetListBox();
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        if (std::string(text.GetText()).rfind(name + "\t", 0) == 0)
            list.Select(row, true);
    }
}

} // namespace

// The statistics window opened during a game (from the pause menu) will not
// delete the player whose game runs, whose end would otherwise go into
// another player's records: the error sound and no question. Another
// player is still asked about.
TEST_F(GameControllerContentTest, ThePlayerWhoseGameRunsCannotBeDeleted)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CWindowTestTree tree;
    SetNanosecondClock(nullptr);
    CStats& stats = GetStats();
    stats.ApplyPlayerRules();
    for (const char* name : {"Ada", "Bob"})
    {
        CPlayerStats* player = new CPlayerStats;
        player->m_Name = name;
        stats.AddPlayer(player);
    }
    for (uint32_t i = 0; i < stats.GetPlayerCount(); i++)
    {
        if (std::string(stats.GetPlayer(i)->m_Name.GetText()) == "Ada")
            stats.SetCurrentPlayer(i);
    }
    const uint32_t players = stats.GetPlayerCount();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    ASSERT_TRUE(controller.IsPlaying());
    ASSERT_STREQ(stats.GetPlayer(stats.m_CurrentPlayer)->m_Name.GetText(), "Ada");

    CStatisticsWindow* window = new CStatisticsWindow(&tree.Root(), -1, nullptr, nullptr);
    tree.Root().AddChildFront(window, 6);
    CPlayersPage& page = *window->GetPlayersPage();
    {
        CDeferredDestroyScope scope;
        CSoundsAskedFor sounds;
        SelectPlayerRow(page, "Ada");
        page.OnCommand(page.GetDeleteButton(), 0);
        EXPECT_NE(std::find(sounds.names.begin(), sounds.names.end(), "Player Error.wav"), sounds.names.end());
        // A box says why, under the button's own title: no question that
        // deletes.
        CJMessageBox* why = QuestionOver(*window);
        ASSERT_NE(why, nullptr) << "the refusal said nothing";
        EXPECT_STREQ(why->GetText().GetText(), "Delete Player");
        EXPECT_EQ(QuestionOver(page), nullptr);
        why->Destroy();
    }
    EXPECT_EQ(stats.GetPlayerCount(), players);
    {
        CDeferredDestroyScope scope;
        CSoundsAskedFor sounds;
        SelectPlayerRow(page, "Bob");
        page.OnCommand(page.GetDeleteButton(), 0);
        EXPECT_EQ(std::find(sounds.names.begin(), sounds.names.end(), "Player Error.wav"), sounds.names.end());
        EXPECT_TRUE(QuestionOver(*window) != nullptr || QuestionOver(page) != nullptr);
    }
    window->DeleteNow();
    controller.GoToMainMenu();
}

// A change in the screen's back buffers (a flip chain of one more) makes
// each buffer of the new chain be drawn whole once; the draws after them
// copy only what moved.
TEST_F(GameControllerContentTest, AnotherBackBufferCountRedrawsEverythingOnce)
{
    m_Display.FailFlipChain(2, true);
    CGameController& controller = Start();
    controller.SetRunning(true);
    CScreenFrame* screen = GetScreenFrame();
    const CDirtyRectFrame& frame = *controller.GetDirtyRectFrame();
    for (int32_t pass = 0; pass < 8; pass++)
        RunPass(controller);
    const uint32_t all = frame.GetPreviousGrid(0).GetColumns() * frame.GetPreviousGrid(0).GetRows();
    ASSERT_LT(CellsOfLastDraw(frame), all / 2);
    const uint32_t buffersBefore = frame.GetBufferCount();

    m_Display.AllowFlipChains();
    screen->ReleaseDirectDraw();
    uint32_t width = 800;
    uint32_t height = 600;
    ASSERT_TRUE(screen->SetScreenMode(width, height, 16, 16));
    ASSERT_EQ(screen->GetBackBufferCount() + 1, buffersBefore + 1);
    std::vector<uint32_t> cells;
    for (int32_t pass = 0; pass < 8; pass++)
    {
        RunPass(controller);
        cells.push_back(CellsOfLastDraw(frame));
    }
    ASSERT_EQ(frame.GetBufferCount(), buffersBefore + 1);
    for (uint32_t pass = 0; pass < cells.size(); pass++)
    {
        if (pass < frame.GetBufferCount())
            EXPECT_EQ(cells[pass], all) << pass;
        else
            EXPECT_LT(cells[pass], all / 2) << pass;
    }
}

// Coming back to the program after a long absence holds the moving balls
// as a closed pause menu does: they start slowly, under the resume guard.
TEST_F(GameControllerContentTest, ComingBackAfterALongAbsenceSlowsTheMovingBalls)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    GetStats().ApplyPlayerRules();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    CPlayfield& playfield = *controller.GetPlayfield();
    CBallAI* moving = playfield.AddBall();
    playfield.m_pBallsInPlay->GetTail()->m_Velocity = {3.0f, 4.0f};
    s_ManualNanoseconds = int64_t{100000} * 1000000;
    const NanosecondClock previous = SetNanosecondClock(&ReadManualClock);
    controller.Update(1.0f / 60.0f);
    ASSERT_EQ(playfield.m_ResumeGuard, 0.0f);

    s_ManualNanoseconds += int64_t{3000} * 1000000;
    controller.SetAppActive(true);
    SetNanosecondClock(previous);
    EXPECT_EQ(playfield.m_ResumeGuard, CPlayfield::kResumeGuardSeconds);
    EXPECT_GT(moving->GetSpeedChangeSteps(), 0);
}

namespace {

// The libraries a "Credits.txt" inside an archive loads whole before the
// menu, by name, each with how many of its items are not loaded. (The
// sounds are read twice more too, but the tests' silent sound device keeps
// no sound data, so none of them counts as loaded here.)
std::vector<std::pair<std::string, uint32_t>> UnloadedItems()
{
    const std::pair<const char*, VirtualArray*> libraries[] = {
        {"Fonts", &GetFontLibrary()},
        {"Particle Generators", &GetParticleGeneratorList()},
        {"Brick Info", &GetBrickInfoLibrary()},
        {"Frame Overlay Options", &GetFrameOverlayLibrary()},
        {"Frames", &GetFrameList()},
        {"Sequences", &GetSequenceList()},
    };
    std::vector<std::pair<std::string, uint32_t>> unloaded;
    for (const auto& [name, library] : libraries)
    {
        uint32_t count = 0;
        for (uint32_t i = 0; i < library->GetCount(); i++)
            count += !library->IsItemLoaded(i);
        unloaded.emplace_back(name, count);
    }
    return unloaded;
}

} // namespace

// The generated "Credits.txt" is loose: the libraries load on first use,
// so many items wait unloaded behind the menu.
TEST_F(GameControllerContentTest, ALooseCreditsFilePreloadsNothing)
{
    Start();
    for (const auto& [name, count] : UnloadedItems())
    {
        // The generated content has no legacy brick definitions.
        if (name != "Brick Info")
        {
            EXPECT_GT(count, 0u) << name;
        }
    }
}

// A "Credits.txt" inside a mounted archive loads every item of those
// libraries before the menu opens.
TEST_F(GameControllerContentTest, ACreditsFileInAnArchivePreloadsEveryLibrary)
{
    TestZipMember credits;
    credits.name = "Credits.txt";
    credits.data = "Thanks\r\n";
    // An archive beside the program: the start mounts it at the root of
    // the data.
    s_pFolder->WriteFile("Credits.QVD", BuildTestZip({credits}));
    Start();
    ASSERT_TRUE(DataFileExistsIn("Credits.txt", 0));
    for (const auto& [name, count] : UnloadedItems())
        EXPECT_EQ(count, 0u) << name;
    UnmountArchives();
    std::remove((s_pFolder->Path() + "Credits.QVD").c_str());
}

namespace {

// One log for the controller's named update steps and for what the steps
// reach: a queued call firing, the sound layer's tick, a sound asked for.
std::vector<std::string> s_UpdateLog;

void LogUpdateStep(const char* step)
{
    s_UpdateLog.push_back(step);
}

class CLoggedDelayedCall : public CDelayedCallback
{
public:
    void Fire() override { s_UpdateLog.push_back("queued call fired"); }
};

// The sound layer's tick, which only the base update makes.
class CSoundTickLog : public CSilentServices
{
public:
    void TickSound() override { s_UpdateLog.push_back("sound tick"); }
};

class CSoundRequestLog : public CMessageListener
{
public:
    bool ReceiveMessage(CMessage& message) override
    {
        if (message.GetTypeId() != CPlaySoundMessage::GetClassTypeId())
            return false;
        s_UpdateLog.push_back(std::string("sound ") + static_cast<CPlaySoundMessage&>(message).m_SoundName.GetText());
        return true;
    }
};

// One update with a call queued to fire in it; answers the log, in order.
std::vector<std::string> LogOneUpdate(CGameController& controller)
{
    CSoundTickLog services;
    CGameServices* previous = SetGameServices(&services);
    CSoundRequestLog sounds;
    s_UpdateLog.clear();
    GetDelayedCallQueue().Add(new CLoggedDelayedCall, 1.0f / 120.0f, 1);
    SetUpdateStepTrace(LogUpdateStep);
    controller.Update(1.0f / 60.0f);
    SetUpdateStepTrace(nullptr);
    SetGameServices(previous);
    return s_UpdateLog;
}

// The steps every update begins with: bookkeeping, the queued calls, the
// cursor, each player's controls, the advertisements, the message box and
// the Tessivue display.
std::vector<std::string> CommonSteps(bool commercial)
{
    std::vector<std::string> steps = {"frame time", "delayed calls", "queued call fired", "cursor animation"};
    if (commercial)
        steps.push_back("commercial text");
    for (const char* step : {"player 0 controls", "player 1 controls", "player 2 controls", "advertisements",
                             "message box", "Tessivue display"})
        steps.push_back(step);
    return steps;
}

std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

// Each state's update makes its steps in one fixed order; the music mixer,
// the notices about the person's files and the base update (with the sound
// tick) always close it.
TEST_F(GameControllerContentTest, UpdateStepsRunInTheirFixedOrderInEachState)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CWindowTestTree tree;
    const std::vector<std::string> closing = {"music mixer", "file notices", "base update", "sound tick"};

    EXPECT_EQ(LogOneUpdate(controller),
              Concat(Concat(CommonSteps(false), {"menu music", "playfield", "round pictures read ahead"}), closing));

    ASSERT_TRUE(StartPlayingAlone(controller, tree));
    EXPECT_EQ(LogOneUpdate(controller),
              Concat(Concat(CommonSteps(false), {"music level", "banner scroll", "playfield"}), closing));

    // "Timeout" held: the pause menu opens after the playfield's step, its
    // sound asked for then.
    GetKeyboardState().SetKeyDown(kPauseKey);
    EXPECT_EQ(LogOneUpdate(controller),
              Concat(Concat(CommonSteps(false),
                            {"music level", "banner scroll", "playfield", "pause", "sound Timeout.wav"}),
                     closing));
    GetKeyboardState().SetKeyUp(kPauseKey);
    ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr);

    CPauseMenu::GetOpenMenu()->DeleteNow();

    // A window open over the game's own screen: the balls are slowed
    // instead of moved.
    const CWindowTreeHooks savedHooks = GetWindowTreeHooks();
    InstallWindowToolkit();
    controller.CreateScreenWindow(tree.Frame(), tree.Font());
    ASSERT_NE(controller.GetScreenWindow(), nullptr);
    CProbeWindow* window = tree.AddProbe(controller.GetScreenWindow(), "open", CRect{0, 0, 100, 100});
    EXPECT_EQ(LogOneUpdate(controller),
              Concat(Concat(CommonSteps(false), {"music level", "banner scroll", "slow balls"}), closing));
    window->DeleteNow();
    EXPECT_EQ(LogOneUpdate(controller),
              Concat(Concat(CommonSteps(false), {"music level", "banner scroll", "playfield"}), closing));

    // The other state: neither music nor the playfield, and "Timeout"
    // opens nothing.
    controller.SetStateOther();
    GetKeyboardState().SetKeyDown(kPauseKey);
    EXPECT_EQ(LogOneUpdate(controller), Concat(CommonSteps(false), closing));
    GetKeyboardState().SetKeyUp(kPauseKey);
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
    // The game's own screen goes with it, under the toolkit that made it.
    delete &controller;
    GetWindowTreeHooks() = savedHooks;
}

// A running commercial's lines move on right after the cursor, before the
// players' controls are read.
TEST_F(GameControllerContentTest, ARunningCommercialsTextIsUpdatedAfterTheCursor)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CResourceLibrary<CCommercial>& library = GetCommercialLibrary();
    const int32_t preview = library.Find("Standard Preview", -1);
    ASSERT_GE(preview, 0);
    ASSERT_TRUE(controller.PlayCommercial(*library.GetItemObject(static_cast<uint32_t>(preview))));
    controller.SetStateOther();
    EXPECT_EQ(LogOneUpdate(controller),
              Concat(CommonSteps(true), {"music mixer", "file notices", "base update", "sound tick"}));
    CDemoRecorder::Get().StopPlaying();
}

namespace {

// The word typed as the keyboard hands characters on; the typed ring is
// emptied after it, as the menus would have taken the characters.
void TypeWord(const char* word)
{
    for (const char* character = word; *character != '\0'; character++)
        GetKeyboardState().PutTypedChar(*character);
    GetKeyboardState().ClearTypedQueue(true);
}

// The text the Tessivue display shows, its wrapped lines joined by spaces.
std::string ShownLine()
{
    CTessivueDisplay* display = GetHudDisplay();
    std::string text;
    for (uint32_t line = 0; display != nullptr && line < display->GetLineCount(); line++)
        text += (line > 0 ? " " : "") + std::string(display->GetLine(line).GetText());
    return text;
}

} // namespace

// Typed in the menu: the points factor switches with its text, the speed
// display's text shows on switching on only, and every checkpoint of the
// current set opens. Each word sounds "Score.wav".
TEST_F(GameControllerContentTest, TypedWordsSwitchTheirDisplaysWithTheirTexts)
{
    Start();
    ASSERT_NE(GetHudDisplay(), nullptr);
    CSoundsAskedFor sounds;
    TypeWord("Warblonix");
    EXPECT_EQ(GetPlayfieldHooks().GetPointsDisplayFactor(), 57);
    EXPECT_EQ(ShownLine(), "Crazy points display");
    TypeWord("Warblonix");
    EXPECT_EQ(GetPlayfieldHooks().GetPointsDisplayFactor(), 1);
    EXPECT_EQ(ShownLine(), "Normal points display");

    std::vector<bool> shown;
    for (int32_t use = 1; use <= 4; use++)
    {
        GetHudDisplay()->Clear();
        TypeWord("pingVNL");
        shown.push_back(ShownLine() == "Ball speed display activated");
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));

    GetStats().ApplyPlayerRules();
    CPlayerStatsForRoundSet* set = GetStats().GetCurrentRoundSetStats();
    ASSERT_NE(set, nullptr);
    TypeWord("TrunkOpenEvery");
    EXPECT_GE(set->m_HighestRoundCompleted, 999u);
    EXPECT_TRUE(set->HasCompletedRound(999));
    EXPECT_EQ(ShownLine(), "All Checkpoints Unlocked");
    EXPECT_EQ(sounds.names, std::vector<std::string>(7, "Score.wav"));
}

// "DropBallz" in a game puts the first ball in play at the bottom middle,
// without a sound; a ball the ship holds stays where it is.
TEST_F(GameControllerContentTest, DropWordMovesAFreeBallSilentlyNeverAHeldOne)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CWindowTestTree tree;
    ASSERT_TRUE(StartPlayingAlone(controller, tree));
    CPlayfield& playfield = *controller.GetPlayfield();
    CPlayerShipAI* ship = playfield.GetShipAI();
    ASSERT_NE(ship, nullptr);
    // The round serves its ball once its bricks are laid, however long the
    // first round's laying takes; a minute of passes only keeps a round
    // that never serves from hanging the test.
    for (int32_t pass = 0; pass < kPassesInAMinute && playfield.m_pBallsInPlay->GetHead() == nullptr; pass++)
        RunPass(controller);
    ASSERT_FALSE(playfield.IsLayingBricks());
    CSprite* ball = playfield.m_pBallsInPlay->GetHead();
    ASSERT_NE(ball, nullptr);
    CSoundsAskedFor sounds;
    // A new round starts with the ball on the ship.
    ASSERT_EQ(ship->GetHeldBall(), ball);
    const Vector2 held = ball->m_Position;
    TypeWord("DropBallz");
    EXPECT_EQ(ball->m_Position.x, held.x);
    EXPECT_EQ(ball->m_Position.y, held.y);
    ship->ReleaseBall(playfield.GetShipSprite());
    ASSERT_NE(ship->GetHeldBall(), ball);
    TypeWord("DropBallz");
    EXPECT_EQ(ball->m_Position.x, 320.0f);
    EXPECT_EQ(ball->m_Position.y, 600.0f);
    EXPECT_TRUE(sounds.names.empty());
}

namespace {

// The last presented picture where the loading animation stands.
uint16_t ReadLoadingSpot(FakeDisplayDevice& display)
{
    DisplayPicture picture = {};
    if (!display.GetLastPresented(picture))
        return 0;
    return reinterpret_cast<const uint16_t*>(picture.pixels + 304 * picture.pitch)[404];
}

// Moves the manual clock on so the tick count reads a multiple of the
// period.
void AlignManualClock(uint32_t periodMilliseconds)
{
    const uint32_t now = GetTickCount();
    s_ManualNanoseconds += int64_t{(periodMilliseconds - now % periodMilliseconds) % periodMilliseconds} * 1000000;
}

} // namespace

// The loading animation over the named sequence, made 4 solid frames at 10
// a second: read every 500 ms from a reading on frame 0, each call shows
// the next frame (1, 2, 3, 0) and presents it; a call 30 ms after an
// accepted one, or over a sequence without frames, shows nothing.
TEST_F(GameControllerContentTest, LoadingAnimationStepsOneFrameACallAtMostEveryFiftyMilliseconds)
{
    Start();
    CResourceLibrary<CObject>& objects = GetGeneralObjectList();
    const int32_t optionsIndex = objects.Find("Loading Feedback Display Options", -1);
    ASSERT_GE(optionsIndex, 0);
    auto* options = dynamic_cast<CLoadingFeedbackDisplayOptions*>(objects.GetItemObject(optionsIndex));
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->m_SequenceToUse, GetSequenceList().Find("Loading", -1));
    ASSERT_EQ(options->m_XPosition, 400);
    ASSERT_EQ(options->m_YPosition, 300);
    CSequence* sequence = GetSequenceList().GetItemObject(static_cast<uint32_t>(options->m_SequenceToUse));
    ASSERT_NE(sequence, nullptr);
    // As made: eight frames of a turning ring, 12 a second.
    EXPECT_EQ(sequence->GetFrameCount(), 8u);
    EXPECT_EQ(sequence->GetFramesPerSecond(), 12.0f);
    sequence->ClearFrames();
    const CColor colours[] = {CColor(255, 0, 0, 255), CColor(0, 255, 0, 255), CColor(0, 0, 255, 255),
                              CColor(255, 255, 255, 255)};
    std::vector<uint32_t> framePixels;
    for (const CColor& colour : colours)
    {
        CFrame* frame = new CFrame;
        frame->Create(16, 16, 16);
        frame->FillRect(CRect{0, 0, 16, 16}, colour);
        framePixels.push_back(ReadPixel(*frame, 0, 0));
        sequence->AddFrame(frame, false, false);
    }
    sequence->SetFramesPerSecond(10.0f);

    const NanosecondClock previous = SetNanosecondClock(&ReadManualClock);
    s_ManualNanoseconds = int64_t{1000} * 1000000;
    AlignManualClock(2000);
    ResetLoadingFeedback();
    auto presents = [this] { return m_Display.flips + m_Display.windowedPresents; };
    int32_t before = presents();
    ShowLoadingFeedback();
    EXPECT_EQ(presents(), before) << "the first reading is on the frame shown";
    std::vector<int32_t> shown;
    for (int32_t call = 0; call < 4; call++)
    {
        s_ManualNanoseconds += int64_t{500} * 1000000;
        before = presents();
        ShowLoadingFeedback();
        EXPECT_EQ(presents(), before + 1) << call;
        const uint16_t spot = ReadLoadingSpot(m_Display);
        int32_t index = -1;
        for (size_t i = 0; i < framePixels.size(); i++)
        {
            if (framePixels[i] == spot)
                index = static_cast<int32_t>(i);
        }
        shown.push_back(index);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 0}));

    s_ManualNanoseconds += int64_t{30} * 1000000;
    before = presents();
    ShowLoadingFeedback();
    EXPECT_EQ(presents(), before) << "30 ms after an accepted call";

    sequence->ClearFrames();
    for (int32_t call = 0; call < 3; call++)
    {
        s_ManualNanoseconds += int64_t{500} * 1000000;
        ShowLoadingFeedback();
    }
    EXPECT_EQ(presents(), before) << "a sequence without frames";
    SetNanosecondClock(previous);
    ResetLoadingFeedback();
}

// The menu's version text is "Version ", the version and the channel's
// suffix from "Date2.dat", in "Small Blue", right-aligned 6 pixels from the
// right edge: inking that text over the background drawn outside the menu
// gives exactly the menu's corner.
TEST_F(GameControllerContentTest, VersionTextReadsTheVersionAndTheChannelsSuffix)
{
    s_pFolder->WriteFile("Date2.dat", "[Channel]\r\nVersion Number Suffix=-Gold\r\n");
    CGameController& controller = Start();
    controller.SetRunning(true);
    CString version;
    GetVersionText(version);
    EXPECT_STREQ(version.GetText(), "1.0 Build 19");

    controller.SetStateOther();
    controller.InvalidateScreen();
    controller.Draw();
    CFrame& background = *controller.GetBackgroundFrame();
    const std::vector<uint32_t> bare = ReadVersionCorner(background);
    CFont* font = GetFontLibrary().FindFont("Small Blue");
    ASSERT_NE(font, nullptr);
    font->DrawText(background, 794, 600 - font->GetPointSize() + 2, CString("Version 1.0 Build 19-Gold"),
                   JUSTIFY_RIGHT);
    const std::vector<uint32_t> expected = ReadVersionCorner(background);
    EXPECT_NE(expected, bare);

    controller.GoToMainMenu();
    controller.Draw();
    EXPECT_EQ(ReadVersionCorner(background), expected);
    std::remove((s_pFolder->Path() + "Date2.dat").c_str());
}

// The software pointer shows exactly while a window is open over the
// game's screen.
TEST_F(GameControllerContentTest, ThePointerShowsExactlyWhileAWindowIsOpen)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CWindowTestTree tree;
    const CWindowTreeHooks savedHooks = GetWindowTreeHooks();
    InstallWindowToolkit();
    controller.CreateScreenWindow(tree.Frame(), tree.Font());
    ASSERT_NE(controller.GetScreenWindow(), nullptr);
    std::vector<bool> visible;
    controller.Draw();
    visible.push_back(GetMouseState().IsPointerVisible());
    CProbeWindow* window = tree.AddProbe(controller.GetScreenWindow(), "open", CRect{0, 0, 100, 100});
    controller.Draw();
    visible.push_back(GetMouseState().IsPointerVisible());
    window->DeleteNow();
    controller.Draw();
    visible.push_back(GetMouseState().IsPointerVisible());
    EXPECT_EQ(visible, (std::vector<bool>{false, true, false}));
    // The game's own screen goes with it, under the toolkit that made it.
    delete &controller;
    GetWindowTreeHooks() = savedHooks;
}

// After the start the attract round stands behind the menu with the ship
// put away; a new game starts the standard set's first round, a set
// without rounds starts nothing and leaves the menu and its round.
TEST_F(GameControllerContentTest, NewGamesStartTheCurrentSetsRoundOrNothing)
{
    CGameController& controller = Start();
    CPlayfield& playfield = *controller.GetPlayfield();
    ASSERT_NE(playfield.GetShipSprite(), nullptr);
    EXPECT_FALSE(playfield.GetShipSprite()->IsActive());

    ASSERT_TRUE(controller.StartNewGame(1, 0));
    EXPECT_EQ(controller.GetState(), CGameController::STATE_PLAYING);
    EXPECT_EQ(GetCurrentRoundSet(), GetRoundSetLibrary().GetByName("Vantrell Pellucine Standard"));
    EXPECT_NE(GetCurrentRoundSet(), nullptr);
    EXPECT_EQ(playfield.m_RoundIndex, 0);
    EXPECT_EQ(playfield.m_StandAloneRound, -1);

    controller.GoToMainMenu();
    const int32_t attract = playfield.m_StandAloneRound;
    ASSERT_EQ(attract, FindRound("Main Menu Start"));
    MakeCurrentTestRoundSet("No Rounds");
    EXPECT_FALSE(controller.StartNewGame(1, 0));
    EXPECT_EQ(controller.GetState(), CGameController::STATE_MAIN_MENU);
    EXPECT_EQ(playfield.m_StandAloneRound, attract);
}

// Back to the menu from a demo or commercial, the Tessivue display is
// emptied even when the menu already stands.
TEST_F(GameControllerContentTest, ShowingTheMenuEmptiesTheTessivueDisplay)
{
    CGameController& controller = Start();
    CTessivueDisplay& display = *controller.GetTessivueDisplay();
    display.ShowText(CString("Left over"), CTessivueDisplay::kNormalFont, 0.0f, false);
    ASSERT_GT(display.GetLineCount(), 0u);
    controller.ShowMainMenu();
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_EQ(display.GetLineCount(), 0u);
}

// The playfield reaches the controller through its hooks: the players'
// controls, the detail level, the whole screen redrawn, the way back to
// the menu.
TEST_F(GameControllerContentTest, ThePlayfieldsHooksAnswerFromTheController)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    CPlayfieldHooks& hooks = GetPlayfieldHooks();
    for (int32_t player = 0; player < 3; player++)
        EXPECT_EQ(hooks.GetPlayerControls(player), controller.GetPlayerControls(player)) << player;
    ASSERT_NE(hooks.GetPlayerControls(0), nullptr);
    controller.SetBackgroundDetailLevel(1);
    EXPECT_EQ(hooks.GetBackgroundDetailLevel(), 1);

    controller.Draw();
    ASSERT_EQ(controller.GetPendingRedrawRect().right, 0);
    hooks.InvalidateScreen();
    EXPECT_EQ(controller.GetPendingRedrawRect().right, 800);
    EXPECT_EQ(controller.GetPendingRedrawRect().bottom, 600);

    ASSERT_TRUE(controller.StartNewGame(1, 0));
    hooks.GoToMainMenu();
    EXPECT_TRUE(controller.IsInMainMenuState());
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, FindRound("Main Menu Start"));
}

// With no game put aside, resuming starts nothing: the menu, its round and
// the screen stay as they were.
TEST_F(GameControllerContentTest, ResumingWithoutASuspendedGameLeavesTheMenuAsItWas)
{
    CGameController& controller = Start();
    controller.SetRunning(true);
    controller.Draw();
    const int32_t attract = controller.GetPlayfield()->m_StandAloneRound;
    EXPECT_FALSE(controller.ResumeGame());
    EXPECT_EQ(controller.GetState(), CGameController::STATE_MAIN_MENU);
    EXPECT_EQ(controller.GetPlayfield()->m_StandAloneRound, attract);
    EXPECT_EQ(controller.GetPendingRedrawRect().right, 0) << "no redraw asked for";
}

namespace {

int32_t s_ToolClosings = 0;

} // namespace

// The level editor's tool windows are closed when the controller goes.
TEST_F(GameControllerContentTest, TheControllerClosesTheEditorsToolsAsItGoes)
{
    CGameController& controller = Start();
    s_ToolClosings = 0;
    void (*const closeTools)() = GetEditorHooks().CloseLevelEditorTools;
    GetEditorHooks().CloseLevelEditorTools = [] { s_ToolClosings++; };
    delete &controller;
    GetEditorHooks().CloseLevelEditorTools = closeTools;
    EXPECT_EQ(s_ToolClosings, 1);
    EXPECT_EQ(GetGameController(), nullptr);
}

// A detail level edited into the settings file by hand is read clamped to
// the known ones at the next start.
TEST_F(GameControllerContentTest, AStoredDetailLevelIsReadClampedAtTheStart)
{
    Start();
    const struct
    {
        const char* stored;
        int32_t level;
    } cases[] = {{"7", 2}, {"-1", 0}, {"1", 1}};
    for (const auto& c : cases)
    {
        WriteSettingString(GetGeneralSettings().GetFileName(), "Options", "Background Detail Level", c.stored);
        delete GetGameController();
        GetListRegistry().DisposeAll();
        EXPECT_EQ(Start().GetBackgroundDetailLevel(), c.level) << c.stored;
    }
}

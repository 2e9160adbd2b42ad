/*
 * Runs a game object with a real root window over a fake display and checks how windows, input and
 * settings pass through it. The fixture installs the window toolkit and its hooks, SetUpScreen
 * lets the game build its root, and AddCentred then puts a probe window under that root. Probes
 * write the calls they get to the shared log, which the tests count. Input tests queue events,
 * pump them, move the fake clock and run a frame, in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/app/pump_system_events.h"
#include "engine/app/window_tree_hooks.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/input/input_injection.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window_toolkit.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/sessions/sdl_input_events.h"
#include "tests/support/ui/silent_game_services.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// A game that counts the keys no window used.
class CRootGame : public CGameBase
{
public:
    CRootGame()
        : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, nullptr, nullptr)
    {
    }
    // Runs after the windows have had the key; the answer true reports it as used.
    bool OnCharacterTyped(int32_t keyCode) override
    {
        typed.push_back(keyCode);
        return true;
    }
    std::vector<int32_t> typed;
};

class GameBaseRootTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        SetDataFolder(".");
        // Points the user's configuration folder into the test folder, replacing a value already
        // set, so settings looked up there stay inside the test.
        setenv("XDG_CONFIG_HOME", Absolute("config").c_str(), 1);
        // The call hands back the services in force until now, which TearDown puts back.
        m_PreviousServices = SetGameServices(&m_Services);
        // The start-up refuses a data folder without a font.
        m_Folder.WriteFile("Data/Resources/Fonts/Plain.FONT.TXT", "");
        m_Display.SetModes({{800, 600, 16}});
        // Must come before InstallWindowToolkit, which changes the hooks. TearDown restores this
        // copy, and the test without a toolkit uses it to undo the installation.
        m_SavedHooks = GetWindowTreeHooks();
        ResetToolkitState();
        StoreBlockGlyphs(m_Font, 32, 126, 8, 15);
        InstallWindowToolkit();
    }

    void TearDown() override
    {
        GetWindowTreeHooks() = m_SavedHooks;
        ResetToolkitState();
        SetGameServices(m_PreviousServices);
        ArchiveTestFolder::TearDown();
    }

    // Needs SetUpScreen first, since the root is the probe's parent. The rect gives just the size;
    // the true passed to AddTopLevelWindow centres it. On the 800 by 600 screen a 200 by 100
    // window gets left (800 - 200) / 2 = 300 and top (600 - 100) / 2 = 250. The tree owns the
    // probe and ends it with the game.
    CProbeWindow* AddCentred(CGameBase& game, const char* name, int32_t width, int32_t height)
    {
        CProbeWindow* probe = new CProbeWindow(game.GetScreenWindow(), name, m_Log);
        probe->SetRect({0, 0, width, height});
        game.AddTopLevelWindow(probe, true);
        return probe;
    }

    void SetUpScreen(CGameBase& game) { game.SetupScreen(*GetScreenFrame(), nullptr, nullptr, &m_Font, nullptr); }

    // Compares whole entries, so the window's name and the arguments must match as well.
    size_t Count(const std::string& entry) const
    {
        return static_cast<size_t>(std::count(m_Log.begin(), m_Log.end(), entry));
    }

    CSilentServices m_Services;
    CGameServices* m_PreviousServices = nullptr;
    FakeDisplayDevice m_Display;
    CWindowTreeHooks m_SavedHooks;
    CBlockFont m_Font{15};
    // Games are locals of the test bodies and end before the fixture's members, so probes can
    // still log their own destruction here.
    CallLog m_Log;
};

} // namespace

TEST_F(GameBaseRootTest, ARootOverTheScreenTakesCentredWindowsAndAnswersTheGamesQuestions)
{
    CRootGame game;
    EXPECT_FALSE(game.QueryScreenWindow(0));
    SetUpScreen(game);
    ASSERT_NE(game.GetScreenWindow(), nullptr);
    EXPECT_EQ(GetScreenWindow(), game.GetScreenWindow());
    EXPECT_EQ(GetToolkitState().m_pDefaultFont, &m_Font);
    // A root alone is not enough for question 0; it turns true once a window stands on it.
    EXPECT_FALSE(game.QueryScreenWindow(0));

    CProbeWindow* menu = AddCentred(game, "menu", 200, 100);
    EXPECT_EQ(RectText(menu->GetRect()), RectText({300, 250, 500, 350}));
    EXPECT_EQ(game.GetScreenWindow()->GetFrontChild(), menu);
    EXPECT_TRUE(game.QueryScreenWindow(0));
    EXPECT_TRUE(game.QueryScreenWindow(1));
    // Question 1 follows the window's opacity: it was true before this call and is false at 0.3.
    menu->SetOpacity(0.3f);
    EXPECT_FALSE(game.QueryScreenWindow(1));
    EXPECT_FALSE(game.QueryScreenWindow(2));
}

TEST_F(GameBaseRootTest, AClickAndAKeyPushedAsSystemEventsReachTheTreeThroughTheLoop)
{
    CScopedSdlEvents events;
    ASSERT_TRUE(events.IsRunning());
    StartFakeClock();
    CRootGame game;
    SetUpScreen(game);
    AddCentred(game, "menu", 200, 100);
    // The centre of the menu, which spans 300 to 500 across and 250 to 350 down, so the press that
    // follows lands on it.
    PushSdlEvent(SdlMotionEvent(400, 300));
    PushSdlEvent(SdlButtonEvent(true, SDL_BUTTON_LEFT, 1));
    // The key press and its text are two SDL events for one keystroke, yet the window must get one
    // KeyDown, with 122 for 'z'.
    PushSdlEvent(SdlKeyEvent(true, SDL_SCANCODE_Z, 'z'));
    PushSdlEvent(SdlTextEvent("z"));
    PushSdlEvent(SdlKeyEvent(false, SDL_SCANCODE_Z, 'z'));
    PumpSystemEvents();
    AdvanceFakeClock(FAKE_CLOCK_STEP_NANOSECONDS);
    game.RunFrame();
    EXPECT_EQ(Count("menu.MouseDown(0)"), 1u);
    EXPECT_EQ(Count("menu.KeyDown(122)"), 1u);
    EXPECT_EQ(game.typed, (std::vector<int32_t>{'z'}));
}

// Injected input takes the device's way: the SDL queue, the translation,
// the pump, the input states and the root's routing to the window under
// the pointer or in focus.
TEST_F(GameBaseRootTest, InjectedInputReachesTheTreeAsADevicesWould)
{
    CScopedSdlEvents events;
    ASSERT_TRUE(events.IsRunning());
    StartFakeClock();
    CRootGame game;
    SetUpScreen(game);
    AddCentred(game, "menu", 200, 100);
    auto pass = [&game] {
        PumpSystemEvents();
        AdvanceFakeClock(FAKE_CLOCK_STEP_NANOSECONDS);
        game.RunFrame();
    };
    // Whatever an earlier test left pressed is let go first.
    InjectButton(1, false, 1);
    pass();
    m_Log.clear();
    InjectPointerMove(410, 320);
    pass();
    // SDL's button 1 is the left one, which the windows see as button 0.
    InjectButton(1, true, 1);
    InjectButton(1, false, 1);
    pass();
    // The first click's release is still owed when this pump comes. It is delivered in this pass,
    // and the second click's release waits for the wheel's pass, which is why two MouseUp calls
    // are complete by the end.
    InjectButton(1, true, 2);
    InjectButton(1, false, 2);
    pass();
    InjectWheel(1.0f);
    pass();
    // The key brings its own text, as a keyboard's does.
    ASSERT_TRUE(InjectKey(44, true));
    ASSERT_TRUE(InjectKey(44, false));
    pass();
    // A code that has no key is refused with false and queues nothing to wait for.
    EXPECT_FALSE(InjectKey(0x1FF, true));
    EXPECT_GE(Count("menu.MouseMove(410,320)"), 1u);
    // Each click, pressed and released within one pump, is a press and a
    // release: the double click nobody takes is an ordinary press too.
    EXPECT_EQ(Count("menu.MouseDown(0)"), 2u);
    EXPECT_EQ(Count("menu.MouseUp(0)"), 2u);
    EXPECT_EQ(Count("menu.DoubleClick(0)"), 1u);
    EXPECT_EQ(Count("menu.MouseWheel(1)"), 1u);
    EXPECT_EQ(Count("menu.KeyDown(122)"), 1u);
    EXPECT_EQ(game.typed, (std::vector<int32_t>{'z'}));
}

TEST_F(GameBaseRootTest, TheGameObjectsEndSavesThePlacementOfAPersistedWindow)
{
    std::string settings = Absolute("Vantrell Editor.ini");
    // Sends the placement to a file in the test folder, where its bytes can be read back below.
    SetEditorSettingsFileName(settings.c_str());
    {
        CRootGame game;
        SetUpScreen(game);
        CProbeWindow* palette = AddCentred(game, "palette", 200, 100);
        // The name given here is the one the window saves under when it ends.
        palette->LoadPlacement("Brick Tool Palette", false);
    }
    // Leaving the block ended the game, and with it the root and the palette. The palette saved
    // itself on the way, at the 300 that centring gave it.
    EXPECT_EQ(Count("palette.SavePlacement(Brick Tool Palette)"), 1u);
    EXPECT_EQ(Count("palette.~"), 1u);
    EXPECT_NE(FileBytes("Vantrell Editor.ini").find("Position X=300"), std::string::npos);
    EXPECT_EQ(GetScreenWindow(), nullptr);
}

TEST_F(GameBaseRootTest, WithoutTheToolkitThereIsNoRoot)
{
    // Takes back what SetUp installed, so SetupScreen finds no hook that would build a root.
    GetWindowTreeHooks() = m_SavedHooks;
    CRootGame game;
    SetUpScreen(game);
    EXPECT_EQ(game.GetScreenWindow(), nullptr);
    EXPECT_FALSE(game.QueryScreenWindow(0));
    // Drawing and updating must get by without a root.
    game.DrawWindows();
    game.Update(1.0f / 60.0f);
}

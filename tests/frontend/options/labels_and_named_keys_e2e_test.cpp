#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/object/editor_hooks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/dialogs/sound_options_window.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/options/options_menu.h"
#include "game/frontend/options/video_options_dialog.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

// The front end's labels give the keys to the control they name, and a
// button's caption that names a key answers it, through the real program's
// input from its main menu.

namespace {

constexpr int32_t kDScan = 32;

// The window in front of the screen, as the class asked for; null when
// another stands there.
template <class Window>
Window* InFront()
{
    return dynamic_cast<Window*>(GetScreenWindow()->GetFrontChild());
}

COptionsMenu* OpenOptionsFromTheMainMenu(CGameSessionDriver& session)
{
    CMainMenu* menu = GetOpenMainMenu();
    if (menu == nullptr)
        return nullptr;
    ClickAt(session, CentreOf(menu->GetOptionsButton()), kLeftButton);
    RunPasses(session, 10);
    return InFront<COptionsMenu>();
}

struct CVolumeRow
{
    const char* label;
    CJSlider* (SoundOptionsWindow::*slider)() const;
    CJCheckBox* (SoundOptionsWindow::*mute)() const;
};

} // namespace

// Options > "Configure Sound", every Mute box ticked: a click on a row's
// words, then Left three times, moves that row's slider three steps down
// and unmutes that row only; the other sliders stay where they were.
TEST(LabelsAndNamedKeys, AClickOnAVolumesWordsGivesTheArrowsToItsSlider)
{
    const CVolumeRow rows[] = {
        {"Master Volume", &SoundOptionsWindow::GetMasterSlider, &SoundOptionsWindow::GetMasterMute},
        {"Sfx Volume", &SoundOptionsWindow::GetEffectsSlider, &SoundOptionsWindow::GetEffectsMute},
        {"Music Volume", &SoundOptionsWindow::GetMusicSlider, &SoundOptionsWindow::GetMusicMute},
    };
    ScopedMessageBoxCapture boxes;
    CHeldMenuSession held(120);
    CGameSessionDriver& session = held.Driver();
    COptionsMenu* options = OpenOptionsFromTheMainMenu(session);
    ASSERT_NE(options, nullptr);
    ClickAt(session, CentreOf(options->GetSoundButton()), kLeftButton);
    RunPasses(session, 10);
    SoundOptionsWindow* sound = InFront<SoundOptionsWindow>();
    ASSERT_NE(sound, nullptr);
    for (const CVolumeRow& row : rows)
    {
        ClickAt(session, CentreOf((sound->*row.mute)()), kLeftButton);
        ASSERT_EQ((sound->*row.mute)()->GetChecked(), 1);
    }
    for (const CVolumeRow& row : rows)
    {
        SCOPED_TRACE(row.label);
        int32_t before[3];
        for (size_t i = 0; i < 3; i++)
            before[i] = (sound->*rows[i].slider)()->GetValue();
        CJWindow* label = FindShownWindow(sound, row.label);
        ASSERT_NE(label, nullptr);
        ClickAt(session, CentreOf(label), kLeftButton);
        for (int32_t press = 0; press < 3; press++)
            Tap(session, 0, kLeftScan);
        for (size_t i = 0; i < 3; i++)
        {
            const CJSlider* slider = (sound->*rows[i].slider)();
            const bool named = rows[i].label == row.label;
            EXPECT_EQ(slider->GetValue(), named ? before[i] - 3 * slider->GetStep() : before[i]) << rows[i].label;
            EXPECT_EQ((sound->*rows[i].mute)()->GetChecked(), named ? 0 : (&rows[i] > &row ? 1 : 0))
                << rows[i].label << "'s Mute box";
        }
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Options > "Configure Video": a click on "Brightness:", then Right, moves
// the brightness slider one step up and brightens the screen by as much.
TEST(LabelsAndNamedKeys, AClickOnBrightnessGivesTheArrowsToItsSlider)
{
    ScopedMessageBoxCapture boxes;
    CHeldMenuSession held(120);
    CGameSessionDriver& session = held.Driver();
    COptionsMenu* options = OpenOptionsFromTheMainMenu(session);
    ASSERT_NE(options, nullptr);
    ClickAt(session, CentreOf(options->GetVideoButton()), kLeftButton);
    RunPasses(session, 10);
    CVideoOptionsDialog* video = InFront<CVideoOptionsDialog>();
    ASSERT_NE(video, nullptr);
    CJSlider* slider = video->GetBrightnessSlider();
    const int32_t before = slider->GetValue();
    ASSERT_LT(before + slider->GetStep(), static_cast<int32_t>(slider->GetCount()));
    ClickAt(session, CentreOf(video->GetBrightnessLabel()), kLeftButton);
    Tap(session, 0, kRightScan);
    EXPECT_EQ(slider->GetValue(), before + slider->GetStep());
    EXPECT_TRUE(HoldsTheKeys(slider));
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// "New Game Options", reached by keys from the main menu: a click on
// "Difficulty:", or its underlined D, gives the keys to the choice, its
// checked button, as a click on that button does, and not to the label;
// the choice stays as it was.
TEST(LabelsAndNamedKeys, DifficultysLabelGivesTheKeysToTheChoice)
{
    struct CLabelRoad
    {
        const char* what;
        bool letter;
    };
    const CLabelRoad roads[] = {{"a click on the label", false}, {"its letter D", true}};
    for (const CLabelRoad& road : roads)
    {
        SCOPED_TRACE(road.what);
        ScopedMessageBoxCapture boxes;
        CHeldMenuSession held(120);
        CGameSessionDriver& session = held.Driver();
        GetStats().ApplyPlayerRules();
        Tap(session, 0, kEnterScan);
        RunPasses(session, 10);
        Tap(session, 0, kEnterScan);
        RunPasses(session, 10);
        CNewGameOptionsDialog* dialog = InFront<CNewGameOptionsDialog>();
        ASSERT_NE(dialog, nullptr);
        const uint32_t chosen = GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty;
        ASSERT_LT(chosen, CNewGameOptionsDialog::kDifficulties);
        CJButton* checked = dialog->GetDifficultyButton(chosen);
        ASSERT_EQ(checked->GetChecked(), 1);
        CJWindow* label = FindShownWindow(dialog, "Difficulty:");
        ASSERT_NE(label, nullptr);
        if (road.letter)
            Tap(session, 0, kDScan);
        else
            ClickAt(session, CentreOf(label), kLeftButton);
        EXPECT_TRUE(HoldsTheKeys(checked)) << "the keys went elsewhere";
        for (uint32_t difficulty = 0; difficulty < CNewGameOptionsDialog::kDifficulties; difficulty++)
            EXPECT_EQ(dialog->GetDifficultyButton(difficulty)->GetChecked(), difficulty == chosen ? 1 : 0);
        EXPECT_EQ(InFront<CNewGameOptionsDialog>(), dialog);
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// "Edit Round (F6)" in the options menu answers F6 as a click on it does,
// from the main menu's options and from the pause menu's in a game: the
// options go and the level editor opens.
TEST(LabelsAndNamedKeys, F6InTheOptionsIsEditRound)
{
    struct COptionsRoad
    {
        const char* what;
        bool inAGame;
    };
    const COptionsRoad roads[] = {{"the main menu's Options", false}, {"the pause menu's Options", true}};
    for (const COptionsRoad& road : roads)
    {
        SCOPED_TRACE(road.what);
        ScopedMessageBoxCapture boxes;
        CHeldMenuSession held(120);
        CGameSessionDriver& session = held.Driver();
        GetStats().ApplyPlayerRules();
        COptionsMenu* options = nullptr;
        if (road.inAGame)
        {
            CloseMainMenu();
            ASSERT_TRUE(held.Controller().StartNewGame(1, 0));
            held.Passes(30);
            DismissTutorialPages();
            held.Passes(2);
            Tap(session, 0, kEscapeScan);
            RunPasses(session, 10);
            CPauseMenu* pause = CPauseMenu::GetOpenMenu();
            ASSERT_NE(pause, nullptr);
            ClickAt(session, CentreOf(pause->GetOptionsButton()), kLeftButton);
            RunPasses(session, 10);
            options = InFront<COptionsMenu>();
        }
        else
            options = OpenOptionsFromTheMainMenu(session);
        ASSERT_NE(options, nullptr);
        ASSERT_STREQ(options->GetEditRoundButton()->GetText().GetText(), "Edit Round (F6)");
        ASSERT_FALSE(GetEditorHooks().IsLevelEditorOpen());
        Tap(session, 0, kF6Scan);
        RunPasses(session, 10);
        EXPECT_TRUE(GetEditorHooks().IsLevelEditorOpen()) << "F6 did not edit the round";
        EXPECT_EQ(InFront<COptionsMenu>(), nullptr);
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

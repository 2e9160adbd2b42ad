#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings/settings.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/frontend/credits/credits_control.h"
#include "game/frontend/credits/credits_window.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/options/options_menu.h"
#include "game/frontend/options/video_options_dialog.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/fnv1a.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

const char* const kScript = "options_controls_credits.txt";
const char* const kShots[] = {"Main Menu.tga",        "Options Menu.tga", "Video Options.tga",
                              "Video Brightened.tga", "Credits Roll.tga", "Credits Roll Later.tga"};
// The controls window from the options menu (the shot before it opened,
// then its own), and by F1 over a game.
const char* const kControlsShots[] = {"Options Before Controls.tga", "Controls.tga", "Controls Over The Game.tga"};
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// A saved picture (the screen's 24-bit copy or the composed frame's TGA),
// decoded by the engine's reader.
struct CShot
{
    explicit CShot(const std::string& file)
    {
        CTGAFileIO reader;
        decoded = reader.Read(picture, reinterpret_cast<const uint8_t*>(file.data()),
                              static_cast<uint32_t>(file.size()), "shot", 32) > 0;
    }

    bool IsWhole() const { return decoded && picture.GetWidth() == kWidth && picture.GetHeight() == kHeight; }

    CColor At(int32_t x, int32_t y) const
    {
        CColor colour;
        picture.GetPixel(x, y, colour);
        return colour;
    }

    uint64_t HashOf(const CRect& rect) const
    {
        uint64_t hash = FNV1A_START;
        for (int32_t y = rect.top; y < rect.bottom; y++)
        {
            for (int32_t x = rect.left; x < rect.right; x++)
            {
                const CColor colour = At(x, y);
                const uint8_t rgb[] = {colour.m_Red, colour.m_Green, colour.m_Blue};
                hash = Fnv1a(hash, rgb, sizeof(rgb));
            }
        }
        return hash;
    }

    // The sum of every colour component inside the rectangle.
    uint64_t Light(const CRect& rect) const
    {
        uint64_t light = 0;
        for (int32_t y = rect.top; y < rect.bottom; y++)
        {
            for (int32_t x = rect.left; x < rect.right; x++)
            {
                const CColor colour = At(x, y);
                light += uint64_t{colour.m_Red} + colour.m_Green + colour.m_Blue;
            }
        }
        return light;
    }

    CFrame picture;
    bool decoded = false;
};

// How far apart two shots are over a rectangle of the first and the same
// rectangle shift pixels higher in the second: the sum and the largest of
// the per-pixel component differences.
struct Difference
{
    uint64_t total = 0;
    int32_t most = 0;
};

Difference Compare(const CShot& first, const CShot& second, const CRect& rect, int32_t shift)
{
    Difference difference;
    for (int32_t y = rect.top; y < rect.bottom; y++)
    {
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            const CColor a = first.At(x, y);
            const CColor b = second.At(x, y - shift);
            const int32_t apart = std::abs(a.m_Red - b.m_Red) + std::abs(a.m_Green - b.m_Green) +
                                  std::abs(a.m_Blue - b.m_Blue);
            difference.total += static_cast<uint64_t>(apart);
            difference.most = std::max(difference.most, apart);
        }
    }
    return difference;
}

// What the in-process run showed between passes.
struct Seen
{
    std::map<std::string, CRect> windows;
    CRect roll{};
    size_t rollLines = 0;
    float brightnessAtEnd = 0.0f;
    // F1 in play: the controls window over a game that stands still.
    bool controlsOverPlay = false;
    bool playHeldUnderControls = true;
    int32_t controlsWindowsAtOnce = 0;
    // From the options menu the controls window opens in its place: the
    // menu hidden, given back on closing.
    bool controlsOverOptions = false;
    bool optionsHiddenUnderControls = true;
    // "Edit Round (F6)" from the pause menu's options: the level editor
    // opens over the game, the pause menu and the options gone.
    bool editorOpened = false;
    bool menusLeftUnderEditor = false;
    int exitCode = -1;
    // Once the script's pictures are taken, the video options opened again
    // over the main menu: the brightness and the background choice each
    // put the whole screen into the pending redraw.
    bool choicesTried = false;
    bool gammaRedrawsAll = false;
    bool backgroundRedrawsAll = false;
    int32_t storedLevel = -1;
    // The background choice opens on the controller's level.
    int32_t levelBefore = -1;
    int32_t levelShown = -1;
};

bool IsWholeScreen(const CRect& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == kWidth && rect.bottom == kHeight;
}

// "No Background Image" goes through the controller's own change of level
// (stored, the round's background laid again, the whole screen redrawn);
// the menu's background has no sprites to take away.
void TryTheVideoChoices(CGameController& controller, Seen& seen)
{
    seen.choicesTried = true;
    CDeferredDestroyScope scope;
    auto* dialog = new CVideoOptionsDialog(GetScreenWindow());
    constexpr int32_t kPlaceCentred = 6;
    GetScreenWindow()->AddChildFront(dialog, kPlaceCentred);
    seen.levelBefore = controller.GetBackgroundDetailLevel();
    seen.levelShown = dialog->GetBackgroundChoice()->GetSelectedId();
    const bool drawnBefore = !IsWholeScreen(controller.GetPendingRedrawRect());
    dialog->GetBrightnessSlider()->SetValue(60, false);
    seen.gammaRedrawsAll = drawnBefore && IsWholeScreen(controller.GetPendingRedrawRect());
    dialog->GetBackgroundChoice()->SelectItem(0, false);
    seen.backgroundRedrawsAll = IsWholeScreen(controller.GetPendingRedrawRect());
    seen.storedLevel = ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", "Background Detail Level", -1);
    dialog->Close();
}

void RunInProcess(CGameSessionDriver& session, Seen& seen)
{
    session.AddFile(kScript, ReadFixtureFile(std::string("autopilot/") + kScript));
    ASSERT_TRUE(session.Start(session.Folder() + kScript));
    seen.exitCode = session.RunToEnd(20000, [&] {
        CJWindow* front = GetScreenWindow()->GetFrontChild();
        if (dynamic_cast<COptionsMenu*>(front) != nullptr && seen.windows.count("Options") == 0)
            seen.windows["Options"] = front->GetScreenRect();
        if (auto* credits = dynamic_cast<CCreditsWindow*>(front); credits != nullptr && seen.rollLines == 0)
        {
            seen.windows["Credits"] = front->GetScreenRect();
            seen.roll = credits->GetRoll()->GetScreenRect();
            seen.rollLines = credits->GetRoll()->GetLines().size();
        }
        if (dynamic_cast<CVideoOptionsDialog*>(front) != nullptr)
            seen.windows["Configure Video"] = front->GetScreenRect();
        if (dynamic_cast<CConfigControlWindow*>(front) != nullptr)
        {
            seen.windows.try_emplace("Controls Configuration", front->GetScreenRect());
            int32_t open = 0;
            for (CJWindow* child = front; child != nullptr; child = child->GetNextSibling())
                open += dynamic_cast<CConfigControlWindow*>(child) != nullptr;
            seen.controlsWindowsAtOnce = std::max(seen.controlsWindowsAtOnce, open);
            CGameController& controller = *session.GetController();
            if (auto* options = dynamic_cast<COptionsMenu*>(static_cast<CConfigControlWindow*>(front)->GetReturnWindow()))
            {
                seen.controlsOverOptions = true;
                seen.optionsHiddenUnderControls = seen.optionsHiddenUnderControls && !options->IsVisible();
            }
            if (controller.IsPlaying())
            {
                seen.controlsOverPlay = true;
                seen.playHeldUnderControls = seen.playHeldUnderControls && controller.QueryScreenWindow(0);
            }
        }
        if (GetEditorHooks().IsLevelEditorOpen())
        {
            seen.editorOpened = true;
            seen.menusLeftUnderEditor = seen.menusLeftUnderEditor || CPauseMenu::GetOpenMenu() != nullptr ||
                                        dynamic_cast<COptionsMenu*>(front) != nullptr;
        }
        if (!seen.choicesTried && GetOpenMainMenu() != nullptr && !session.ReadFile(kShots[5]).empty())
        {
            seen.brightnessAtEnd = GetScreenFrame()->GetBrightness();
            TryTheVideoChoices(*session.GetController(), seen);
        }
    });
    session.ShutDown();
}

} // namespace

// The real program driven by tests/fixtures/autopilot/options_controls_credits.txt:
// the main menu's "Options" opens the options menu; its video options
// brighten the screen's last copy, not the composed picture; its controls
// window captures a binding that OK writes (the script checks the
// settings), and F1 opens it once over a game held under it; from the
// pause menu its "Edit Round (F6)" leaves both menus for the level editor;
// its credits
// roll rises 100 pixels in 5 s; "Done" brings back the main menu. The
// shipped program run twice by the same script saves the same pictures.
TEST(OptionsCreditsSession, TheOptionsBrightenTheScreenAndRollTheCredits)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    Seen seen;
    RunInProcess(session, seen);
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(seen.brightnessAtEnd, 1.5f);
    ASSERT_TRUE(seen.choicesTried);
    EXPECT_TRUE(seen.gammaRedrawsAll);
    EXPECT_TRUE(seen.backgroundRedrawsAll);
    EXPECT_EQ(seen.storedLevel, 0);
    EXPECT_NE(seen.levelBefore, 0);
    EXPECT_EQ(seen.levelShown, seen.levelBefore);
    EXPECT_TRUE(seen.controlsOverOptions);
    EXPECT_TRUE(seen.optionsHiddenUnderControls);
    ASSERT_EQ(seen.windows.size(), 4u);
    EXPECT_TRUE(seen.controlsOverPlay);
    EXPECT_TRUE(seen.playHeldUnderControls);
    EXPECT_EQ(seen.controlsWindowsAtOnce, 1);
    EXPECT_TRUE(seen.editorOpened);
    EXPECT_FALSE(seen.menusLeftUnderEditor);
    // The generated UTF-16 file, read whole.
    EXPECT_GT(seen.rollLines, 40u);

    std::vector<std::unique_ptr<CShot>> shotFiles;
    for (const char* name : kShots)
    {
        shotFiles.push_back(std::make_unique<CShot>(session.ReadFile(name)));
        ASSERT_TRUE(shotFiles.back()->IsWhole()) << name;
    }
    auto shots = [&shotFiles](size_t i) -> const CShot& { return *shotFiles[i]; };
    // Each window changed its rectangle from the shot before it opened.
    EXPECT_NE(shots(1).HashOf(seen.windows["Options"]), shots(0).HashOf(seen.windows["Options"]));
    EXPECT_NE(shots(2).HashOf(seen.windows["Configure Video"]), shots(1).HashOf(seen.windows["Configure Video"]));
    EXPECT_NE(shots(4).HashOf(seen.windows["Credits"]), shots(3).HashOf(seen.windows["Credits"]));
    const CShot beforeControls(session.ReadFile(kControlsShots[0]));
    const CShot controls(session.ReadFile(kControlsShots[1]));
    ASSERT_TRUE(beforeControls.IsWhole());
    ASSERT_TRUE(controls.IsWhole());
    EXPECT_NE(controls.HashOf(seen.windows["Controls Configuration"]),
              beforeControls.HashOf(seen.windows["Controls Configuration"]));
    EXPECT_TRUE(CShot(session.ReadFile(kControlsShots[2])).IsWhole());

    // Above the dialog the screen's last picture (the script's shots) is
    // brighter at the same pixels; the composed frame (the F10 shots) is
    // not.
    const CRect above{0, 0, kWidth, seen.windows["Configure Video"].top};
    EXPECT_GT(shots(3).Light(above), shots(2).Light(above) * 12 / 10);
    const CShot composedBefore(session.ReadFile("Vantrell Screen Shot 00.TGA"));
    const CShot composedAfter(session.ReadFile("Vantrell Screen Shot 01.TGA"));
    ASSERT_TRUE(composedBefore.IsWhole());
    ASSERT_TRUE(composedAfter.IsWhole());
    EXPECT_LT(composedAfter.Light(above), composedBefore.Light(above) * 103 / 100);
    EXPECT_GT(composedAfter.Light(above), composedBefore.Light(above) * 97 / 100);

    // The roll's middle, below the cast picture and where no line fades,
    // stands 100 pixels higher 5 s later. The brightened copy dithers by
    // position, so moved pixels come out nearly, not exactly, alike.
    const CRect inside{seen.roll.left + CJCreditsControl::kInset, seen.roll.top + CJCreditsControl::kInset,
                       seen.roll.right - CJCreditsControl::kInset, seen.roll.bottom - CJCreditsControl::kInset};
    const CRect band{inside.left, inside.top + 220, inside.right, inside.top + 330};
    EXPECT_GT(shots(4).Light(band), 0u);
    const Difference moved = Compare(shots(4), shots(5), band, 100);
    EXPECT_LE(moved.most, 48);
    for (int32_t shift : {0, 99, 101})
        EXPECT_GT(Compare(shots(4), shots(5), band, shift).total, moved.total * 50) << shift;

    // The shipped program, run twice, saves the same pictures; once under
    // the sanitizers, whose runs are many times slower.
    const std::string script = std::string(VP_FIXTURE_DIR) + "/autopilot/" + kScript;
    ScopedTempFolder first;
    ScopedTempFolder second;
    EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, script, first.Path()), 0) << first.ReadFile("autopilot.errors");
    if (kAutopilotProgramRuns > 1)
    {
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, script, second.Path()), 0) << second.ReadFile("autopilot.errors");
    }
    std::vector<std::string> allShots(std::begin(kShots), std::end(kShots));
    allShots.insert(allShots.end(), std::begin(kControlsShots), std::end(kControlsShots));
    for (const std::string& name : allShots)
    {
        const std::string shot = first.ReadFile(name);
        ASSERT_FALSE(shot.empty()) << name;
        if (kAutopilotProgramRuns > 1)
        {
            EXPECT_EQ(shot, second.ReadFile(name)) << name;
        }
        std::printf("%s: %016llx\n", name.c_str(),
                    static_cast<unsigned long long>(
                        Fnv1a(FNV1A_START, reinterpret_cast<const uint8_t*>(shot.data()), shot.size())));
    }
}

/*
 * Tests the video options dialog over a fake display: the texts and layout of its pages, the keys
 * that close it, and the path from brightness slider to settings file, screen frame and game
 * message. The settings file name, the game services and the screen frame are shared by the whole
 * process, so the fixture swaps in its own and restores them after each test. A test sets a screen
 * mode and any stored or current brightness first and opens the dialog after that, because the
 * controls are checked against the state found at opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/game_base.h"
#include "engine/app/game_services.h"
#include "engine/app/screen_brightness_setting.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "game/frontend/options/video_options_dialog.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/ui/silent_game_services.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// The game object, recording the brightness messages it is handed.
class CGammaRecordingGame : public CGameBase
{
public:
    CGammaRecordingGame()
        : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, nullptr, nullptr)
    {
    }
    bool ReceiveMessage(CMessage& message) override
    {
        // The type id check is what makes the downcast valid. Messages of other types leave no
        // record but get the same answer.
        if (message.GetTypeId() == CChangedGammaMessage::GetClassTypeId())
            gammas.push_back(static_cast<CChangedGammaMessage&>(message).m_Value);
        return true;
    }
    // In hundredths, in order of arrival: brightness 1.5 arrives as 150.
    std::vector<int32_t> gammas;
};

// The video options over a fake 800 x 600 screen and a settings file of
// the test's own.
class VideoOptionsTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        // Kept as a copy of the text, so that restoring it does not rest on a pointer into the
        // settings object whose name changes on the next line.
        m_PreviousSettings = GetGeneralSettings().GetFileName();
        GetGeneralSettings().SetFileName(Absolute("Game.CFG").c_str());
        m_PreviousServices = SetGameServices(&m_Services);
        // The tree is built after the services are swapped and destroyed before they are swapped
        // back, so its windows live wholly under the silent services.
        m_pTree = std::make_unique<CWindowTestTree>();
    }

    void TearDown() override
    {
        m_pTree.reset();
        // The screen frame outlives the fixture while m_Display does not, so it is released here,
        // and its brightness reset, before the next test uses it.
        GetScreenFrame()->ReleaseDirectDraw();
        GetScreenFrame()->SetBrightness(1.0f);
        SetGameServices(m_PreviousServices);
        GetGeneralSettings().SetFileName(m_PreviousSettings.c_str());
        ArchiveTestFolder::TearDown();
    }

    // The legacy colour mode is read when the mode is set.
    void SetScreen(uint32_t greenMask, int32_t depth, int32_t legacy = 0)
    {
        WriteSettingInt(File(), "Options", "Use Legacy Color Mode", legacy);
        m_Display.SetModes({{800, 600, static_cast<uint32_t>(depth)}});
        m_Display.SetReportedGreenMask(greenMask);
        uint32_t width = 800;
        uint32_t height = 600;
        // A failed ASSERT returns from this helper alone; the calling test still runs on.
        ASSERT_TRUE(GetScreenFrame()->SetScreenMode(width, height, depth, depth));
        ASSERT_EQ(GetScreenFrame()->GetBitsPerPixel(), depth);
    }

    CVideoOptionsDialog* Open()
    {
        // The tests never delete the returned dialog. It goes when it is closed or when the tree
        // is reset, and the pointer must not be used after that.
        CVideoOptionsDialog* dialog = new CVideoOptionsDialog(&m_pTree->Root());
        m_pTree->Root().AddChildFront(dialog, 6);
        return dialog;
    }

    const char* File() const { return GetGeneralSettings().GetFileName(); }

    // The texts of a page's children, top to bottom and left to right.
    static std::vector<std::string> Texts(CJWindow* page)
    {
        // Pairs compare member by member, so top decides, then left, then the text. Children at
        // (10,80), (30,5) and (10,5), given as top and left, come out as (10,5), (10,80), (30,5),
        // whatever their sibling order.
        std::vector<std::pair<std::pair<int32_t, int32_t>, std::string>> placed;
        for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            placed.push_back({{child->GetRect().top, child->GetRect().left}, child->GetText().GetText()});
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> texts;
        for (const auto& entry : placed)
            texts.push_back(entry.second);
        return texts;
    }

    FakeDisplayDevice m_Display;
    CSilentServices m_Services;
    CGameServices* m_PreviousServices = nullptr;
    std::unique_ptr<CWindowTestTree> m_pTree;
    std::string m_PreviousSettings;
};

TEST_F(VideoOptionsTest, TheGeneralPageHoldsTheBrightnessAndTheBackgroundChoice)
{
    SetScreen(0x7E0, 16);
    // The slider's 101 positions, 0 to 100, stand for brightness 1.00 to 2.00, so 1.37 must show
    // as 37.
    GetScreenFrame()->SetBrightness(1.37f);
    CVideoOptionsDialog* dialog = Open();
    EXPECT_STREQ(dialog->GetText().GetText(), "Configure Video");
    CJTabControl* tabs = dialog->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 2);
    EXPECT_STREQ(tabs->GetPage(0)->GetText().GetText(), "General");
    EXPECT_STREQ(tabs->GetPage(1)->GetText().GetText(), "Info");
    EXPECT_EQ(tabs->GetCurrentPage(), 0);

    EXPECT_STREQ(dialog->GetBrightnessLabel()->GetText().GetText(), "   Brightness:");
    CJSlider* slider = dialog->GetBrightnessSlider();
    EXPECT_EQ(slider->GetCount(), 101u);
    EXPECT_EQ(slider->GetValue(), 37);
    EXPECT_EQ(slider->GetWidth(), dialog->GetBrightnessLabel()->GetWidth());
    EXPECT_EQ(slider->GetRect().left, dialog->GetBrightnessLabel()->GetRect().right + dialog->GetSpacing());

    EXPECT_STREQ(dialog->GetBackgroundLabel()->GetText().GetText(), "Background:");
    EXPECT_GT(dialog->GetBackgroundLabel()->GetRect().top, dialog->GetBrightnessLabel()->GetRect().top);
    // Without a running game the level is the lowest.
    EXPECT_EQ(dialog->GetBackgroundChoice()->GetSelectedId(), 0);
    // Indexed by level, so it needs one entry for each of the kBackgroundNameCount levels, in
    // their order.
    const char* names[] = {"No Background Image", "Still Background Image", "Animated Background"};
    for (int32_t level = 0; level < kBackgroundNameCount; level++)
        EXPECT_STREQ(GetBackgroundName(level).GetText(), names[level]);
    // Everything fits in the tab control, which " Done " stays below.
    CJButton* done = dialog->GetDoneButton();
    EXPECT_STREQ(done->GetText().GetText(), " Done ");
    EXPECT_GE(tabs->GetRect().bottom, dialog->GetGeneralPage()->GetRect().top +
                                          dialog->GetBackgroundChoice()->GetRect().bottom);
    EXPECT_GT(done->GetRect().top, tabs->GetRect().bottom);
    EXPECT_EQ(dialog->GetFrontChild(), done);
    // " Done " is the cancel button too, and the default one.
    EXPECT_TRUE(m_pTree->Type(KEY_ESCAPE));
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr);
    // Escape took the first dialog away, so Enter needs a new one. The pointers taken from the
    // first are not used from here on.
    Open();
    EXPECT_TRUE(m_pTree->Type(KEY_ENTER));
    EXPECT_EQ(m_pTree->Root().GetFrontChild(), nullptr);
}

TEST_F(VideoOptionsTest, MovingTheSliderStoresShowsAndRedrawsTheBrightness)
{
    SetScreen(0x7E0, 16);
    // The game object refuses a data folder without a font.
    m_Folder.WriteFile("Data/Resources/Fonts/Plain.FONT.TXT", "");
    CGammaRecordingGame game;
    CVideoOptionsDialog* dialog = Open();
    // Position 50 means 1 + 50 / 100 = 1.5. The one change must show in three places: "1.5" in the
    // file, 1.5 on the screen and exactly one message of 150, so opening the dialog may not send
    // one itself.
    dialog->GetBrightnessSlider()->SetValue(50, false);
    CString stored;
    ReadSettingString(File(), "Options", "Screen Brightness", stored);
    EXPECT_STREQ(stored.GetText(), "1.5");
    EXPECT_EQ(GetScreenFrame()->GetBrightness(), 1.5f);
    EXPECT_EQ(game.gammas, std::vector<int32_t>{150});
}

TEST_F(VideoOptionsTest, TheInfoPageTellsThePackingAndTheBackBuffers)
{
    struct Case
    {
        // 0x7E0 has six bits set, which is 565 packing; 0x3E0 has five, which is 555. At depth 32
        // the page has no pixel format row at all.
        uint32_t greenMask;
        int32_t depth;
        int32_t legacy;
        // Without video memory for the flip chain the screen keeps one back
        // buffer in system memory.
        bool videoMemory;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0x7E0, 16, 0, true, {"Pixel Format:", "565", "Back Buffers:", "2 In Video memory"}},
        // The legacy mode packs the other way round from the display.
        {0x3E0, 16, 1, true, {"Pixel Format:", "565 Legacy Mode", "Back Buffers:", "2 In Video memory"}},
        {0x3E0, 16, 0, true, {"Pixel Format:", "555", "Back Buffers:", "2 In Video memory"}},
        {0x7E0, 32, 0, true, {"Back Buffers:", "2 In Video memory"}},
        {0x7E0, 16, 0, false, {"Pixel Format:", "565", "Back Buffers:", "1 In System memory"}},
        {0x7E0, 32, 0, false, {"Back Buffers:", "1 In System memory"}},
    };
    for (const Case& c : cases)
    {
        // One fake device serves all the cases, so each starts with flip chains allowed before
        // some are made to fail.
        m_Display.AllowFlipChains();
        if (!c.videoMemory)
        {
            // Both chain lengths are refused, so that not even a single back buffer is left in
            // video memory.
            m_Display.FailFlipChain(2, true);
            m_Display.FailFlipChain(1, true);
        }
        SetScreen(c.greenMask, c.depth, c.legacy);
        CVideoOptionsDialog* dialog = Open();
        // Names the failing case in the output. The mask prints in decimal, so the first case
        // reads "2016 16 0 1".
        const std::string label = std::to_string(c.greenMask) + " " + std::to_string(c.depth) + " " +
                                  std::to_string(c.legacy) + " " + std::to_string(c.videoMemory);
        EXPECT_EQ(Texts(dialog->GetInfoPage()), c.texts) << label;
        // The first label stands at the page's top left, whichever it is.
        CJWindow* first = dialog->GetInfoPage()->GetFrontChild();
        // Top and left are minimised separately, so the corner may belong to no single child. The
        // first label must match both.
        CRect topLeft = first->GetRect();
        for (CJWindow* child = first; child != nullptr; child = child->GetNextSibling())
        {
            topLeft.top = std::min(topLeft.top, child->GetRect().top);
            topLeft.left = std::min(topLeft.left, child->GetRect().left);
        }
        CJWindow* firstLabel = nullptr;
        for (CJWindow* child = first; child != nullptr; child = child->GetNextSibling())
        {
            if (child->GetText().GetText() == c.texts[0])
                firstLabel = child;
        }
        // Leaves the test at once, so the null pointer is not followed below.
        ASSERT_NE(firstLabel, nullptr) << label;
        EXPECT_EQ(firstLabel->GetRect().top, topLeft.top) << label;
        EXPECT_EQ(firstLabel->GetRect().left, topLeft.left) << label;
        // Made before Close and alive until the loop body ends, so it also spans the release of
        // the screen.
        CDeferredDestroyScope scope;
        dialog->Close();
        // Lets the next case set its mode and build its buffers from a released screen.
        GetScreenFrame()->ReleaseDirectDraw();
    }
}

// A hand-edited brightness that is no finite number reads as the plain
// picture; any other number keeps its effect on the screen and puts the
// slider at its nearest end.
TEST_F(VideoOptionsTest, AnyStoredBrightnessGivesASliderInRange)
{
    struct Case
    {
        const char* stored;
        float brightness;
        int32_t slider;
    };
    // 0.5 works out at -50 and is held at 0. 1e30 lies far outside int32_t, so it has to be
    // limited before it is converted. 1.29 as a float is slightly below 1.29, so taking off 1,
    // scaling and cutting the fraction would give 28, not 29.
    const Case cases[] = {
        {"nan", 1.0f, 0}, {"inf", 1.0f, 0}, {"-inf", 1.0f, 0}, {"1e30", 1e30f, 100},
        {"0.5", 0.5f, 0}, {"1.29", 1.29f, 29}, {"2", 2.0f, 100},
    };
    SetScreen(0x7E0, 16);
    for (const Case& c : cases)
    {
        WriteSettingString(File(), "Options", "Screen Brightness", c.stored);
        const float read = ReadScreenBrightnessSetting();
        EXPECT_EQ(read, c.brightness) << c.stored;
        GetScreenFrame()->SetBrightness(read);
        CVideoOptionsDialog* dialog = Open();
        EXPECT_EQ(dialog->GetBrightnessSlider()->GetValue(), c.slider) << c.stored;
        // Opening the dialog must not write the limited slider value back: with 0.5 stored the
        // slider stands at 0, which means 1.0, yet the screen keeps 0.5.
        EXPECT_EQ(GetScreenFrame()->GetBrightness(), c.brightness) << c.stored;
        CDeferredDestroyScope scope;
        dialog->Close();
    }
}

} // namespace

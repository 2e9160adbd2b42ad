/*
 * Tests of the controls window, where a player rebinds actions, chooses a controller and keeps or
 * drops the changes. Each test runs against a settings file in a temporary folder, scripted pads
 * and a game object that may answer the window's plug-in question. Input reaches the window by
 * three ways: direct calls on a button, presses routed by the test tree's root, and scan codes set
 * in the global keyboard state, which a capture reads on the next drawn frame. Results are read
 * from the controls in memory, the labels and the settings file, since a change reaches these at
 * different moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/game_base.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/message_type.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/input/joystick_devices.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/frontend/controls/binding_button.h"
#include "game/frontend/controls/config_control_plugin_message.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/frontend/controls/confirm_discard_dialog.h"
#include "game/frontend/controls/player_controls_defaults.h"
#include "game/playfield/ship/player_controls.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/ui/window_test_tree.h"
#include "tests/support/files/name_bytes.h"

namespace {

constexpr int32_t kShoot = CPlayerControls::ACTION_SHOOT;
constexpr int32_t kTimeout = CPlayerControls::ACTION_TIMEOUT;
// Scan codes go into the keyboard state during a capture and are stored as they are: Space
// captured here shows up as the 57 that leads an expected binding. They are a separate numbering
// from the toolkit's KEY_ codes, which go to a focused window as key messages.
constexpr int32_t kScanEscape = 1;
constexpr int32_t kScanSpace = 57;
constexpr int32_t kScanF1 = 59;
constexpr int32_t kScanF10 = 68;
constexpr int32_t kScanDelete = 339;

// Pads by name; each answers unless told otherwise.
class CFakePads : public CJoystickDevices
{
public:
    std::vector<std::string> names;
    // Matched to names by index and may be shorter: a pad without an entry here answers.
    std::vector<bool> silent;

    uint32_t GetCount() override { return static_cast<uint32_t>(names.size()); }
    bool GetRanges(uint32_t device, JoystickRanges& out) override
    {
        // Filled in even for a pad that does not answer, so a caller has to go by the return
        // value.
        out = {0, 65535, 0, 65535};
        return Answers(device);
    }
    bool Read(uint32_t device, JoystickReading& out) override
    {
        // The middle of the 0 to 65535 ranges with the hat centred: a pad at rest, which gives a
        // poll or a capture no input of its own.
        out = {32768, 32768, 0, JOYSTICK_HAT_CENTRED};
        return Answers(device);
    }
    bool GetName(uint32_t device, std::string& out) override
    {
        // A silent pad leaves the caller's string untouched.
        if (!Answers(device))
            return false;
        out = names[device];
        return true;
    }

private:
    bool Answers(uint32_t device) const
    {
        // The size checks come before the indexing, so a number past the end of either list is
        // never looked up. With two names and silent = {true, false}, device 0 fails, device 1
        // answers and device 2 fails.
        return device < names.size() && (device >= silent.size() || !silent[device]);
    }
};

// A game object that counts the plug-in questions and may answer one.
class CPluginGame : public CGameBase
{
public:
    bool ReceiveMessage(CMessage& message) override
    {
        // The static cast below rests on this comparison of type ids; other messages get the base
        // game's handling.
        if (message.GetTypeId() != CGetConfigControlWindowPluginMessage::GetTypeIdOfClass())
            return CGameBase::ReceiveMessage(message);
        // Counted whether or not an answer follows, so a test can tell a question nobody answered
        // from one that was not asked.
        asked++;
        if (answer)
        {
            auto& question = static_cast<CGetConfigControlWindowPluginMessage&>(message);
            // The answer is created as a child of the parent the question names, and no pointer to
            // it is kept here.
            question.m_pResult = new CJStaticText(question.m_pParent, "Plug-in settings");
        }
        // False with or without an answer: the window has to look at m_pResult to learn whether
        // there is one.
        return false;
    }

    int32_t asked = 0;
    bool answer = false;
};

// The first player's controls with a settings file of their own, fake pads,
// and a controls window over the test tree's root.
class ConfigControlWindowTest : public testing::Test
{
protected:
    // The settings file, the pad source and the keyboard state are global to the process. The
    // first two are remembered for TearDown, and all three are set before any controls or window
    // exist, because those read them as they are created.
    void SetUp() override
    {
        m_PreviousFile = GetGeneralSettings().GetFileName();
        GetGeneralSettings().SetFileName((m_Folder.Path() + "Game.CFG").c_str());
        m_PreviousDevices = SetJoystickDevices(&m_Pads);
        GetKeyboardState().ClearAll(true);
        m_pGame = std::make_unique<CPluginGame>();
    }

    void TearDown() override
    {
        // The window works on the controls through a raw pointer, so the tree that holds it goes
        // first. The fake pads are members of the fixture and must be withdrawn from the global
        // state before the fixture itself is destroyed.
        m_pTree.reset();
        m_pControls.reset();
        m_pGame.reset();
        GetKeyboardState().ClearAll(true);
        SetJoystickDevices(m_PreviousDevices);
        GetGeneralSettings().SetFileName(m_PreviousFile.c_str());
    }

    // Builds a fresh tree, fresh controls and a window over them. Reassigning the tree destroys
    // any earlier one, with its window, before the controls that window points to are replaced.
    // The root takes over the window, so the returned pointer is good until the window closes or
    // the tree is reset.
    CConfigControlWindow* Open(bool captureAllowed = true)
    {
        m_pTree = std::make_unique<CWindowTestTree>();
        // These controls start from the settings file, so a second Open in one test sees what the
        // first wrote there and loses changes that stayed in memory.
        m_pControls = CreatePlayerControls(0);
        CConfigControlWindow* window = new CConfigControlWindow(nullptr, m_pControls.get(), captureAllowed);
        m_pTree->Root().AddChildFront(window, 6);
        return window;
    }

    std::string Settings() const { return m_Folder.ReadFile("Game.CFG"); }

    // A click on OK, Cancel or Yes closes the window that holds the button. The scope puts the
    // destruction off until the button's own code has returned, and by the end of this call the
    // window is gone.
    static void Click(CJButton* button)
    {
        CDeferredDestroyScope scope;
        button->Click();
    }

    // A press and release on the button's middle, routed by the root.
    void ClickOnScreen(CJWindow* window)
    {
        const CRect& rect = window->GetScreenRect();
        const int32_t x = (rect.left + rect.right) / 2;
        const int32_t y = (rect.top + rect.bottom) / 2;
        m_pTree->Press(0, x, y);
        m_pTree->Release(0, x, y);
    }

    // A click on the binding button and the capture's first frame, which
    // forgets the keys pressed before it.
    void StartCapture(CBindingButton* button)
    {
        ClickOnScreen(button);
        m_pTree->DrawTree();
    }

    // A key pressed and let go between two frames of the capture.
    void TapDuringCapture(int32_t scanCode)
    {
        // The key is already up again when the frame is drawn, so the capture has to notice a
        // press made since its last frame and cannot rely on keys still held.
        GetKeyboardState().SetKeyDown(scanCode);
        GetKeyboardState().SetKeyUp(scanCode);
        m_pTree->DrawTree();
    }

    std::string Describe(int32_t action) const
    {
        CString text;
        m_pControls->DescribeBinding(action, text);
        return text.GetText();
    }

    // Key, modifier, joystick mask and mouse mask, in the order the settings file uses: {57, 0, 1,
    // 1} is the same binding as the line "General Shoot=57,0,1,1".
    std::vector<int64_t> Values(int32_t action) const
    {
        const ActionBinding& b = m_pControls->GetBinding(action);
        return {b.m_Key, b.m_Modifier, b.m_JoystickMask, b.m_MouseMask};
    }

    // The text beside the button, a window of its own that has to be refreshed whenever the
    // binding changes; tests compare it with Describe to catch a stale one.
    static std::string LabelOf(CConfigControlWindow* window, int32_t action)
    {
        return window->GetBindingButton(action)->GetLabel()->GetText().GetText();
    }

    static std::vector<std::string> ControllerNames(CConfigControlWindow* window)
    {
        std::vector<std::string> names;
        CNamedValueList& list = window->GetControllerList();
        for (uint32_t i = 0; i < list.GetCount(); i++)
            names.push_back(BytesOf(list.GetName(i)));
        return names;
    }

    // Looks for the question among the root's children, front to back, and returns null when there
    // is none. A dialog that was closed but still waits for its destruction is skipped, so it does
    // not pass for an open one.
    ConfirmDiscardDialog* Question() const
    {
        for (CJWindow* window = m_pTree->Root().GetFrontChild(); window != nullptr; window = window->GetNextSibling())
        {
            if (auto* dialog = dynamic_cast<ConfirmDiscardDialog*>(window); dialog != nullptr && !dialog->IsDying())
                return dialog;
        }
        return nullptr;
    }

    ScopedTempFolder m_Folder;
    std::string m_PreviousFile;
    CJoystickDevices* m_PreviousDevices = nullptr;
    CFakePads m_Pads;
    std::unique_ptr<CPluginGame> m_pGame;
    std::unique_ptr<CWindowTestTree> m_pTree;
    std::unique_ptr<CPlayerControls> m_pControls;
};

TEST_F(ConfigControlWindowTest, OnePageOfRightJustifiedButtonsOfOneWidthWithTheirBindings)
{
    CConfigControlWindow* window = Open();
    EXPECT_STREQ(window->GetText().GetText(), "Controls Configuration");
    EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), window);
    CJTabControl* tabs = window->GetTabControl();
    ASSERT_EQ(tabs->GetPageCount(), 1);
    EXPECT_STREQ(tabs->GetPage(0)->GetText().GetText(), "General");
    EXPECT_EQ(tabs->GetCurrentPage(), 0);
    EXPECT_LE(tabs->GetHeight(), 300);

    CBindingButton* shoot = window->GetBindingButton(kShoot);
    CBindingButton* timeout = window->GetBindingButton(kTimeout);
    EXPECT_STREQ(shoot->GetText().GetText(), "Shoot");
    EXPECT_STREQ(timeout->GetText().GetText(), "Timeout");
    for (CBindingButton* button : {shoot, timeout})
    {
        EXPECT_EQ(button->GetTextJustification(), 2);
        EXPECT_EQ(button->GetParent(), tabs->GetPage(0));
        EXPECT_TRUE(button->GetLabel()->IsAlwaysOutlined());
        // The label stands right of its button, tops aligned.
        EXPECT_EQ(button->GetLabel()->GetRect().top, button->GetRect().top);
        // In whole pixels, greater than right - 1 means right or beyond: the label may touch the
        // button but not overlap it.
        EXPECT_GT(button->GetLabel()->GetRect().left, button->GetRect().right - 1);
    }
    // The wider caption sets the width; the left edges stay.
    CJButton plainShoot(nullptr, "Shoot");
    // These two have no parent and live on the stack. They measure the width each caption takes by
    // itself, and the larger one must be the width of both binding buttons.
    CJButton plainTimeout(nullptr, "Timeout");
    EXPECT_EQ(shoot->GetWidth(), std::max(plainShoot.GetWidth(), plainTimeout.GetWidth()));
    EXPECT_EQ(timeout->GetWidth(), shoot->GetWidth());
    EXPECT_EQ(timeout->GetRect().left, shoot->GetRect().left);
    EXPECT_GT(timeout->GetRect().top, shoot->GetRect().top);
    EXPECT_EQ(LabelOf(window, kShoot), Describe(kShoot));
    EXPECT_EQ(LabelOf(window, kTimeout), Describe(kTimeout));
    EXPECT_FALSE(LabelOf(window, kShoot).empty());

    // No joystick panel to start here: shown, never clickable.
    EXPECT_STREQ(window->GetJoystickSetupButton()->GetText().GetText(), " Joystick Setup and Calibration ");
    EXPECT_FALSE(window->GetJoystickSetupButton()->IsEnabled());
    EXPECT_STREQ(window->GetOkButton()->GetText().GetText(), "    OK    ");
    EXPECT_STREQ(window->GetCancelButton()->GetText().GetText(), " CANCEL ");
    EXPECT_EQ(window->GetCancelButton()->GetRect().top, window->GetOkButton()->GetRect().top);
    EXPECT_GT(window->GetCancelButton()->GetRect().left, window->GetOkButton()->GetRect().right - 1);
    // OK's left edge: its centred place, less half its width, plus 2 units.
    const int32_t centred = (window->GetWidth() - window->GetOkButton()->GetWidth()) / 2;
    // With a window 400 wide, an OK button 80 wide and a dialog unit of 4, centred is 160 and the
    // left edge 160 - 40 + 8 = 128. Both halvings are integer divisions, so the order of the steps
    // matters for odd widths.
    EXPECT_EQ(window->GetOkButton()->GetRect().left,
              centred - window->GetOkButton()->GetWidth() / 2 + 2 * window->GetDialogUnit());
    // The drop-down ends where the tabs end.
    EXPECT_EQ(window->GetControllerDropDown()->GetRect().right, tabs->GetRect().right);

    // The plug-in question was asked once and nobody answered it: the
    // controller row follows the tabs.
    EXPECT_EQ(m_pGame->asked, 1);
    // Siblings follow one another in layout order here; a plug-in's answer would stand between the
    // tabs and this label.
    CJWindow* controllerLabel = tabs->GetNextSibling();
    ASSERT_NE(controllerLabel, nullptr);
    EXPECT_STREQ(controllerLabel->GetText().GetText(), "Controller:");
}

TEST_F(ConfigControlWindowTest, APlugInAnswerStandsCentredUnderTheTabs)
{
    // A plug-in built apart knows the question by its name alone.
    EXPECT_EQ(GetMessageTypeId("CGetConfigControlWindowPluginMessage"),
              CGetConfigControlWindowPluginMessage::GetTypeIdOfClass());
    // Has to be set before Open, since the question is asked while the window is being opened.
    m_pGame->answer = true;
    CConfigControlWindow* window = Open();
    EXPECT_EQ(m_pGame->asked, 1);
    CJWindow* plugin = window->GetTabControl()->GetNextSibling();
    ASSERT_NE(plugin, nullptr);
    EXPECT_STREQ(plugin->GetText().GetText(), "Plug-in settings");
    // Centred on the width of the whole window, not on that of the tabs: 150 wide in a window of
    // 400 starts at 125.
    EXPECT_EQ(plugin->GetRect().left, (window->GetWidth() - plugin->GetWidth()) / 2);
    EXPECT_GT(plugin->GetRect().top, window->GetTabControl()->GetRect().bottom - 1);
    EXPECT_STREQ(plugin->GetNextSibling()->GetText().GetText(), "Controller:");
}

TEST_F(ConfigControlWindowTest, TheControllerListNamesEachPadThatAnswers)
{
    struct Case
    {
        std::vector<std::string> pads;
        std::vector<bool> silent;
        std::vector<std::string> expected;
    };
    // Pads are numbered from one by their device index, not by their place in the list: with Pad A
    // silent, Pad B is still "2: Pad B". A pad that answers with an empty name is shown by number
    // as "Joystick #2". "Mouse" leads the list even when there is no pad.
    const Case cases[] = {
        {{}, {}, {"Mouse"}},
        {{"Pad A", ""}, {}, {"Mouse", "1: Pad A", "Joystick #2"}},
        {{"Pad A", "Pad B"}, {true, false}, {"Mouse", "2: Pad B"}},
    };
    for (const Case& c : cases)
    {
        // The pads are set before Open because the list is filled from them as the window opens.
        m_Pads.names = c.pads;
        m_Pads.silent = c.silent;
        CConfigControlWindow* window = Open();
        EXPECT_EQ(ControllerNames(window), c.expected);
        EXPECT_EQ(window->GetControllerDropDown()->GetSelectedId(), 0);
        // Destroying the tree takes the window along without OK or Cancel, and the record of the
        // open window must be cleared in that case too.
        m_pTree.reset();
        EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), nullptr);
    }
}

TEST_F(ConfigControlWindowTest, AChoiceOfControllerIsWrittenAtOnceAndKeptByCancel)
{
    m_Pads.names = {"Pad A", ""};
    CConfigControlWindow* window = Open();
    {
        CDeferredDestroyScope scope;
        // An item's id is the device index plus one, and 0 stands for the mouse. Item 2 therefore
        // selects device 1, while the settings file keeps the id, 2.
        window->GetControllerDropDown()->SelectItem(2, false);
    }
    EXPECT_EQ(m_pControls->GetJoystickNumber(), 1);
    // The key is spelled "Controler" in the settings file, and the search must match that
    // spelling.
    EXPECT_NE(Settings().find("Controler ID Number=2"), std::string::npos);
    Click(window->GetCancelButton());
    EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), nullptr);
    EXPECT_EQ(m_pControls->GetJoystickNumber(), 1);

    // The current pad is selected when the window opens again.
    window = Open();
    // Open made new controls, so this number can only have come back through the settings file.
    EXPECT_EQ(m_pControls->GetJoystickNumber(), 1);
    EXPECT_EQ(window->GetControllerDropDown()->GetSelectedId(), 2);
}

TEST_F(ConfigControlWindowTest, OkOrCancelWithoutChangesLeaveTheFileAsItWas)
{
    for (bool ok : {true, false})
    {
        CConfigControlWindow* window = Open();
        // Read after the window has opened, so that anything written during opening does not count
        // as a change made by the button.
        const std::string before = Settings();
        Click(ok ? window->GetOkButton() : window->GetCancelButton());
        EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), nullptr);
        EXPECT_EQ(Question(), nullptr);
        EXPECT_EQ(Settings(), before);
    }
}

TEST_F(ConfigControlWindowTest, CancelAfterAChangeAsksAndYesPutsTheOpeningBindingsBack)
{
    CConfigControlWindow* window = Open();
    // The values Yes must bring back at the end, read while nothing has been changed yet.
    const std::vector<int64_t> opening = Values(kTimeout);
    // The focused binding button loses its binding to Delete.
    window->GetTabControl()->GetPage(0)->BringToFront(window->GetBindingButton(kTimeout));
    {
        CDeferredDestroyScope scope;
        // Given to the button directly, without the root's routing;
        // DeleteAndBackspaceUnbindTheFocusedButton covers the routed way.
        EXPECT_TRUE(window->GetBindingButton(kTimeout)->KeyDown(KEY_DELETE));
    }
    EXPECT_EQ(Values(kTimeout), (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(LabelOf(window, kTimeout), "");

    Click(window->GetCancelButton());
    ConfirmDiscardDialog* question = Question();
    ASSERT_NE(question, nullptr);
    // With a change pending, Cancel closes nothing yet: the window stays open behind its question.
    EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), window);
    EXPECT_TRUE(question->IsModal());
    // The front child has the focus, so " No " is the answer a stray Enter gives.
    EXPECT_EQ(question->GetFrontChild(), question->GetNoButton());
    EXPECT_STREQ(question->GetNoButton()->GetText().GetText(), " No ");
    EXPECT_STREQ(question->GetYesButton()->GetText().GetText(), " Yes ");
    // The sentence is found by its wording among the dialog's children, so its place in the dialog
    // does not matter.
    bool asks = false;
    for (CJWindow* child = question->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        asks = asks || std::string(child->GetText().GetText()) == "Do you really want to lose your changes?";
    EXPECT_TRUE(asks);

    // Enter and Escape both answer " No ": only the question goes.
    for (int32_t key : {KEY_ENTER, KEY_ESCAPE})
    {
        {
            CDeferredDestroyScope scope;
            EXPECT_TRUE(question->KeyDown(key));
        }
        EXPECT_EQ(Question(), nullptr);
        EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), window);
        EXPECT_EQ(Values(kTimeout), (std::vector<int64_t>{0, 0, 0, 0}));
        // The key has just closed the dialog and left the old pointer dangling, so Cancel is
        // clicked again for a new one. The loop thus ends with a third dialog open, the one
        // answered Yes below.
        Click(window->GetCancelButton());
        question = Question();
        ASSERT_NE(question, nullptr);
    }

    // Yes puts the bindings back in memory and must leave the file as it stands here.
    const std::string before = Settings();
    Click(question->GetYesButton());
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), nullptr);
    EXPECT_EQ(Values(kTimeout), opening);
    EXPECT_EQ(Settings(), before);
}

TEST_F(ConfigControlWindowTest, DeleteAndBackspaceUnbindTheFocusedButton)
{
    for (int32_t key : {KEY_DELETE, KEY_BACKSPACE})
    {
        // New controls and a new window for each key, so Backspace does not start on the button
        // Delete has just cleared.
        CConfigControlWindow* window = Open();
        window->GetTabControl()->GetPage(0)->BringToFront(window->GetBindingButton(kShoot));
        EXPECT_TRUE(m_pTree->Type(key));
        EXPECT_EQ(Values(kShoot), (std::vector<int64_t>{0, 0, 0, 0}));
        EXPECT_EQ(LabelOf(window, kShoot), "");
        // The other action keeps all four of its default values.
        EXPECT_EQ(Values(kTimeout), (std::vector<int64_t>{69, 0, 256, 2}));
        m_pTree.reset();
    }
}

TEST_F(ConfigControlWindowTest, SpaceCapturedForTimeoutIsTakenFromShoot)
{
    CConfigControlWindow* window = Open();
    CBindingButton* timeout = window->GetBindingButton(kTimeout);
    const std::string shootBefore = LabelOf(window, kShoot);
    // Switched off beforehand so that the check below proves the click switched it on.
    GetToolkitState().m_FocusOutline = false;
    ClickOnScreen(timeout);
    EXPECT_TRUE(timeout->IsCapturing());
    EXPECT_TRUE(GetToolkitState().m_FocusOutline);
    // While a key is being captured the windows get no input, so a captured Escape or Delete does
    // not also act on the window. Input and pointer both have to come back when the capture ends.
    EXPECT_FALSE(m_pTree->Root().IsInputEnabled());
    EXPECT_FALSE(GetMouseState().IsPointerVisible());

    // It blinks on bit 9 of the tick count.
    for (int32_t frame = 0; frame < 4; frame++)
    {
        // The first of these frames is also the one that forgets earlier keys, which is why this
        // test can click without StartCapture.
        m_pTree->DrawTree();
        EXPECT_EQ(timeout->GetChecked(), (GetTickCount() & 512) != 0 ? 1 : 0);
        // Starting from tick 0 the frames fall on 0, 300, 600 and 900: bit clear, clear, set, set.
        // Any other start shows both states too, since a step of 300 is shorter than the 512 ticks
        // a state lasts and the 900 from first to last are longer.
        m_pTree->AdvanceClock(300);
    }
    // The reserved keys leave the capture going.
    TapDuringCapture(kScanF1);
    TapDuringCapture(kScanF10);
    EXPECT_TRUE(timeout->IsCapturing());

    TapDuringCapture(kScanSpace);
    EXPECT_FALSE(timeout->IsCapturing());
    EXPECT_EQ(timeout->GetChecked(), 0);
    EXPECT_TRUE(m_pTree->Root().IsInputEnabled());
    EXPECT_TRUE(GetMouseState().IsPointerVisible());
    // Only the key part moves. Timeout goes from 69 to 57 and keeps its joystick mask 256 and
    // mouse mask 2; Shoot loses its 57 but keeps its masks 1 and 1. One key therefore does not
    // fire two actions.
    EXPECT_EQ(Values(kTimeout), (std::vector<int64_t>{57, 0, 256, 2}));
    EXPECT_EQ(Values(kShoot), (std::vector<int64_t>{0, 0, 1, 1}));
    EXPECT_EQ(LabelOf(window, kTimeout), Describe(kTimeout));
    EXPECT_EQ(LabelOf(window, kShoot), Describe(kShoot));
    EXPECT_NE(LabelOf(window, kShoot), shootBefore);
}

TEST_F(ConfigControlWindowTest, EscapeRestoresTheCapturedBindingAndDeleteClearsIt)
{
    struct Case
    {
        int32_t scanCode;
        std::vector<int64_t> timeout;
    };
    // Escape gives back the whole old binding, while Delete clears all four values, the joystick
    // and mouse masks included.
    const Case cases[] = {{kScanEscape, {69, 0, 256, 2}}, {kScanDelete, {0, 0, 0, 0}}};
    for (const Case& c : cases)
    {
        CConfigControlWindow* window = Open();
        const std::string shootLabel = LabelOf(window, kShoot);
        StartCapture(window->GetBindingButton(kTimeout));
        // The label is blank while the capture waits, so both outcomes have to write it anew.
        EXPECT_EQ(LabelOf(window, kTimeout), "");
        TapDuringCapture(c.scanCode);
        EXPECT_FALSE(window->GetBindingButton(kTimeout)->IsCapturing());
        EXPECT_TRUE(m_pTree->Root().IsInputEnabled());
        EXPECT_EQ(Values(kTimeout), c.timeout);
        EXPECT_EQ(LabelOf(window, kTimeout), Describe(kTimeout));
        EXPECT_EQ(Values(kShoot), (std::vector<int64_t>{57, 0, 1, 1}));
        EXPECT_EQ(LabelOf(window, kShoot), shootLabel);
        m_pTree.reset();
    }
}

TEST_F(ConfigControlWindowTest, WithoutCaptureAClickDoesNothing)
{
    // Opened with capture not allowed: the click must neither start a capture nor leave the root's
    // input switched off.
    CConfigControlWindow* window = Open(false);
    ClickOnScreen(window->GetBindingButton(kTimeout));
    EXPECT_FALSE(window->GetBindingButton(kTimeout)->IsCapturing());
    EXPECT_TRUE(m_pTree->Root().IsInputEnabled());
}

TEST_F(ConfigControlWindowTest, ResetShowsTheDefaultsAndOnlyOkWritesThem)
{
    CConfigControlWindow* window = Open();
    StartCapture(window->GetBindingButton(kTimeout));
    TapDuringCapture(kScanSpace);
    ASSERT_EQ(Values(kTimeout), (std::vector<int64_t>{57, 0, 256, 2}));
    // Read after the capture, so the comparison below shows that Reset itself writes nothing.
    const std::string before = Settings();

    Click(window->GetResetButton());
    // Reset returns 69 to Timeout and also gives 57 back to Shoot, which had lost it to the
    // capture.
    EXPECT_EQ(Values(kTimeout), (std::vector<int64_t>{69, 0, 256, 2}));
    EXPECT_EQ(Values(kShoot), (std::vector<int64_t>{57, 0, 1, 1}));
    EXPECT_EQ(LabelOf(window, kTimeout), Describe(kTimeout));
    EXPECT_EQ(LabelOf(window, kShoot), Describe(kShoot));
    EXPECT_EQ(Settings(), before);

    // Back to Space on Timeout, then OK writes both actions.
    StartCapture(window->GetBindingButton(kTimeout));
    TapDuringCapture(kScanSpace);
    Click(window->GetOkButton());
    EXPECT_EQ(CConfigControlWindow::GetOpenWindow(), nullptr);
    const std::string after = Settings();
    // Without a pad the bindings stand under this heading. The searches below start from it, so an
    // equal line in an earlier section cannot satisfy them.
    const size_t section = after.find("[NO JOYSTICK Control Configuration]");
    ASSERT_NE(section, std::string::npos);
    // Shoot is written without its key because Timeout took Space: the action that was changed
    // indirectly has to be saved as well.
    EXPECT_NE(after.find("General Shoot=0,0,1,1", section), std::string::npos);
    EXPECT_NE(after.find("General Timeout=57,0,256,2", section), std::string::npos);
}

// The bindings OK saves go through the durable writer: killed at any moment
// of a save, the settings file reads whole, each binding old or new.
TEST_F(ConfigControlWindowTest, AKilledSaveLeavesTheSettingsWhole)
{
    CConfigControlWindow* window = Open();
    window->GetTabControl()->GetPage(0)->BringToFront(window->GetBindingButton(kTimeout));
    // Saving a cleared Timeout puts "0,0,0,0" in the file, the value that remains if a kill comes
    // before the first save of the loop is done.
    EXPECT_TRUE(m_pTree->Type(KEY_DELETE));
    Click(window->GetOkButton());
    // Several delays, so that the kills fall at different points of a save.
    for (uint32_t delay : {50u, 400u, 1500u, 4000u})
    {
        ASSERT_TRUE(KillWhileSaving(
            [this](uint32_t round) {
                // Even rounds bind key 57 and odd rounds 69, so neighbouring saves differ and a
                // mixture of two would show up as a value outside the accepted ones.
                m_pControls->SetBinding(kTimeout, round % 2 == 0 ? 57 : 69, 0, 256, 2);
                m_pControls->Save(nullptr);
            },
            delay));
        CString shoot;
        CString timeout;
        ReadSettingString(GetGeneralSettings().GetFileName(), "NO JOYSTICK Control Configuration", "General Shoot",
                          shoot);
        ReadSettingString(GetGeneralSettings().GetFileName(), "NO JOYSTICK Control Configuration", "General Timeout",
                          timeout);
        // Each key is written whole, the one before the other.
        const std::string timeoutText = timeout.GetText();
        const std::string shootText = shoot.GetText();
        EXPECT_TRUE(timeoutText == "0,0,0,0" || timeoutText == "57,0,256,2" || timeoutText == "69,0,256,2")
            << delay << ": " << timeoutText;
        // The two bindings are checked apart, because a kill between their writes may leave one
        // new and the other old.
        EXPECT_TRUE(shootText == "57,0,1,1" || shootText == "0,0,1,1") << delay << ": " << shootText;
        // The default of -1 cannot be mistaken for the mouse's id 0, so a lost key or section
        // fails here.
        EXPECT_EQ(ReadSettingInt(GetGeneralSettings().GetFileName(), "Options", "Controler ID Number", -1), 0);
    }
}

// Every 2 s the window looks at the pad again: another model plugged in on
// the same number brings its own bindings, which the labels show at once.
TEST_F(ConfigControlWindowTest, AnotherPadOnTheSameNumberShowsItsBindings)
{
    m_Pads.names = {"Pad A"};
    CConfigControlWindow* window = Open();
    {
        CDeferredDestroyScope scope;
        // Item 1 is device 0. The device number stays the same for the rest of the test while the
        // name behind it changes.
        window->GetControllerDropDown()->SelectItem(1, false);
    }
    ASSERT_EQ(m_pControls->GetJoystickNumber(), 0);
    // The game polled the set long before: its first poll's look is done.
    m_pControls->Poll(true);
    // Bindings are kept in a section named after the pad. Pad B's is written straight into the
    // file before that pad appears, so the controls have to read it from there.
    WriteSettingString(GetGeneralSettings().GetFileName(), "Pad B Control Configuration", "General Shoot", "30,0,2,0");
    const std::string before = LabelOf(window, kShoot);
    m_Pads.names = {"Pad B"};
    m_pTree->DrawTree();
    // The pad has been swapped but the clock has not moved, so the old binding still shows.
    EXPECT_EQ(LabelOf(window, kShoot), before);

    // Two full seconds make the next look at the pad due; the poll and the drawn frame after it
    // bring in the new bindings and refresh the labels.
    m_pTree->AdvanceClock(2000);
    m_pControls->Poll(true);
    m_pTree->DrawTree();
    EXPECT_EQ(Values(kShoot), (std::vector<int64_t>{30, 0, 2, 0}));
    EXPECT_EQ(LabelOf(window, kShoot), Describe(kShoot));
    EXPECT_NE(LabelOf(window, kShoot), before);
}

// Many actions in two groups: a page per group in the order met, the tabs
// no taller than 300 pixels, the long page scrolling to its last button.
TEST_F(ConfigControlWindowTest, ManyActionsScrollOnTheirGroupsPages)
{
    // Open would create the game's own set of two actions, so this test builds the tree, the
    // controls and the window itself.
    m_pTree = std::make_unique<CWindowTestTree>();
    const uint32_t actions = 24;
    m_pControls = std::make_unique<CPlayerControls>(0, -1, actions);
    for (uint32_t action = 0; action < actions; action++)
    {
        CString name;
        name.Format("Action %u", action);
        // Actions 0 to 19 go on "Moves" and 20 to 23 on "Extras": one page too long for the tabs
        // and one short.
        m_pControls->SetActionInfo(static_cast<int32_t>(action), action < 20 ? "Moves" : "Extras", name,
                                   CPlayerControls::KIND_PRESS, 250, 0);
    }
    CConfigControlWindow* window = new CConfigControlWindow(nullptr, m_pControls.get(), true);
    m_pTree->Root().AddChildFront(window, 6);
    CJTabControl* tabs = window->GetTabControl();
    ASSERT_EQ(tabs->GetPageCount(), 2);
    EXPECT_STREQ(tabs->GetPage(0)->GetText().GetText(), "Moves");
    EXPECT_STREQ(tabs->GetPage(1)->GetText().GetText(), "Extras");
    EXPECT_EQ(tabs->GetCurrentPage(), 0);
    // Exactly 300 this time, since the twenty rows of the long page push the tabs up to their
    // limit.
    EXPECT_EQ(tabs->GetHeight(), 300);
    CJWindow* moves = tabs->GetPage(0);
    const CWindowScrollState* scroll = moves->FindScrollState();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->m_ScrollBarsEnabled);
    // Action 19 is the last one on the first page. Its bottom edge plus the page's margin must be
    // the scrolled height, or the last button could not be brought fully into view.
    const CRect& last = window->GetBindingButton(19)->GetRect();
    EXPECT_EQ(scroll->m_ContentHeight, last.bottom + moves->GetMargin());
    EXPECT_GT(scroll->m_ContentHeight, moves->GetHeight());
    EXPECT_EQ(window->GetBindingButton(20)->GetParent(), tabs->GetPage(1));
    // Each page lays out its buttons from its own top, so the first action of the second group
    // starts level with action 0.
    EXPECT_EQ(window->GetBindingButton(20)->GetRect().top, window->GetBindingButton(0)->GetRect().top);
}

TEST_F(ConfigControlWindowTest, EveryTextOfTheWindowIsLocalizable)
{
    // No window is opened in this test, so the texts have to be in the registry without one.
    std::vector<std::string> registered;
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        registered.push_back(registry[i].pText->GetText());
    // The padding spaces are part of the registered texts and must match exactly. "Joystick #" is
    // registered without a number, which is added for each pad, as in "Joystick #2".
    for (const char* text : {"Controls Configuration", " Joystick Setup and Calibration ", "Reset To Default Controls",
                             "    OK    ", " CANCEL ", "Controller:", "Mouse", "Joystick #",
                             "Do you really want to lose your changes?", " Yes ", " No "})
        EXPECT_NE(std::find(registered.begin(), registered.end(), text), registered.end()) << text;
}

} // namespace

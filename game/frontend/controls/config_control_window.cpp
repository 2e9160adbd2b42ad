/*
 * Builds the controls window and turns its children's commands into edits of one player's control
 * set. The constructor snapshots the bindings first, then adds the children from top to bottom;
 * most are placed relative to the one before, so the order of the Add calls is the layout.
 * Commands arrive in OnCommand, which changes the control set and has the captions and labels read
 * again. Leaving goes through OK, which saves, or through Close, which may open
 * ConfirmDiscardDialog; that dialog calls back into DiscardChanges. The static s_pOpenWindow lets
 * OpenConfigControlWindow refuse a second window.
 */
#include "game/frontend/controls/config_control_window.h"

#include <algorithm>

#include "engine/app/game_base.h"
#include "engine/app/input/joystick.h"
#include "engine/core/localization/localized_string.h"
#include "engine/platform/input/joystick_devices.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/panel.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/binding_button.h"
#include "game/frontend/controls/config_control_plugin_message.h"
#include "game/frontend/controls/confirm_discard_dialog.h"
#include "game/playfield/ship/player_controls.h"

namespace {
CLocalizedString s_Title("Controls Configuration");
CLocalizedString s_JoystickSetup(" Joystick Setup and Calibration ");
CLocalizedString s_Reset("Reset To Default Controls");
CLocalizedString s_Ok("    OK    ");
CLocalizedString s_Cancel(" CANCEL ");
CLocalizedString s_Controller("Controller:");
CLocalizedString s_Mouse("Mouse", "The controller choice of keyboard and mouse");
CLocalizedString s_Joystick("Joystick #", "A joystick without a name, followed by its number");

// 31 capitals: the widest description a label shows without growing.
const char* const kLabelSizingText = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

constexpr int32_t kRightJustified = 2;
constexpr int32_t kKeepLeftEdges = 0;
constexpr int32_t kTallestTabControl = 300;
constexpr int32_t kResetGap = 6;
constexpr int32_t kOkGap = 8;
constexpr int32_t kPairOffsetUnits = 2;
// As wide as the widest entry; the window widens it to the tabs after.
constexpr int32_t kDropDownWidthUnits = 999999;
constexpr int32_t kControlClickCode = 0;
constexpr int32_t kControlChangedCode = 1;

// Scrolling reaches the last control of the page.
void FitContentToChildren(CJWindow* page)
{
    // Starting from zero, a page without children gets a content size of just its margin.
    int32_t right = 0;
    int32_t bottom = 0;
    for (CJWindow* child = page->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        right = std::max(right, child->GetRect().right);
        bottom = std::max(bottom, child->GetRect().bottom);
    }
    // A page whose furthest child edges are 200 and 340 gets, with a margin of 4, a content size
    // of 204 by 344.
    page->SetContentSize(right + page->GetMargin(), bottom + page->GetMargin());
    page->EnableScrollBars(true);
}
} // namespace

CConfigControlWindow* CConfigControlWindow::s_pOpenWindow = nullptr;

void ShiftLeftOfCentre(CJWindow& button)
{
    // With a left edge of 160, a width of 80 and a dialog unit of 2, the new left edge is 160 - 40
    // + 4 = 124.
    button.SetX(button.GetRect().left - button.GetWidth() / 2 + kPairOffsetUnits * button.GetDialogUnit());
}

CConfigControlWindow::CConfigControlWindow(CJWindow* parent, CPlayerControls* controls, bool captureAllowed)
    : CJInputCaptureWindow(parent, s_Title.GetText())
    , m_pControls(controls)
    , m_CaptureAllowed(captureAllowed)
{
    // Set before the children are built, so GetOpenWindow already answers this window while a
    // plug-in handler runs.
    s_pOpenWindow = this;
    // HasChanges compares against the bindings as they are now.
    m_pControls->SnapshotForEdit();
    // The tabs come first because AddControllerChoice takes its right edge from them.
    AddBindingPages();
    AddPluginWindow();
    AddControllerChoice();
    AddButtons();
    // The labels were filled once in AddBindingPages; they are read again here because the
    // joystick check comes after that.
    m_pControls->CheckJoystickChange();
    RefreshBindingButtons();
    SetDefaultButton(m_pOk);
    SetCancelButton(m_pCancel);
}

CConfigControlWindow::~CConfigControlWindow()
{
    // Cleared only while it still points here, so a window going away does not wipe the entry of
    // another.
    if (s_pOpenWindow == this)
        s_pOpenWindow = nullptr;
    // The drop-down reads the controller list until it is gone.
    TearDown();
}

// Works in passes: buttons, equal widths, labels, page sizes. A label stands to the right of its
// button, so it can be placed only once the button widths are final, and the widths are evened out
// while the pages hold nothing but buttons.
void CConfigControlWindow::AddBindingPages()
{
    m_pTabs = new CJTabControl(this);
    const int32_t actions = static_cast<int32_t>(m_pControls->GetActionCount());
    for (int32_t action = 0; action < actions; action++)
    {
        const CString& group = m_pControls->GetActionGroup(action);
        // Actions with the same group name share a page. Shoot and Timeout are both in "General":
        // the first creates the page and goes to its top left, the second finds it and goes below.
        CJWindow* page = m_pTabs->FindPage(group);
        const bool firstOnPage = page == nullptr;
        if (firstOnPage)
        {
            page = new CJPanel(m_pTabs, group);
            m_pTabs->AddPage(page);
        }
        CBindingButton* button = new CBindingButton(page, m_pControls->GetActionName(action));
        button->SetTextJustification(kRightJustified);
        page->AddChild(button, firstOnPage ? place::TOP_LEFT : place::BELOW_PREVIOUS);
        button->SetControls(m_pControls, action);
        button->SetCaptureAllowed(m_CaptureAllowed);
        // Pushed in action order, so the index in this list is the action number; GetBindingButton
        // and RefreshBindingButtons rely on that.
        m_BindingButtons.push_back(button);
    }
    for (int32_t index = 0; index < m_pTabs->GetPageCount(); index++)
    {
        CJWindow* page = m_pTabs->GetPage(index);
        CJWindow::EqualizeWidths(page->GetFrontChild(), page->GetBackChild(), kKeepLeftEdges);
    }
    for (CBindingButton* button : m_BindingButtons)
    {
        CJStaticText* label = new CJStaticText(button->GetParent(), kLabelSizingText);
        // The button is named as the anchor because the child added last to the page is by now a
        // different one.
        button->GetParent()->AddChild(label, place::RIGHT_OF_ANCHOR, button);
        label->SetAlwaysOutlined(true);
        button->SetLabel(label);
        button->RefreshLabel();
    }
    // Measured after the labels are in, since they reach further right than the buttons.
    for (int32_t index = 0; index < m_pTabs->GetPageCount(); index++)
        FitContentToChildren(m_pTabs->GetPage(index));
    m_pTabs->FitToPages();
    // A fitted height of 420 is cut to 300 and the pages scroll; one of 250 stays.
    if (m_pTabs->GetHeight() > kTallestTabControl)
        m_pTabs->SetHeight(kTallestTabControl);
    m_pTabs->SelectPage(0);
    AddChild(m_pTabs, place::TOP_LEFT);
}

void CConfigControlWindow::AddPluginWindow()
{
    // The message lives only for this call, so a handler has to fill in its answer before
    // ReceiveMessage returns.
    CGetConfigControlWindowPluginMessage message(this);
    if (CGameBase* game = GetGameObject())
        game->ReceiveMessage(message);
    if (message.m_pResult != nullptr)
        AddChild(message.m_pResult, place::CENTRED_BELOW_PREVIOUS);
}

void CConfigControlWindow::AddControllerChoice()
{
    AddChild(new CJStaticText(this, s_Controller.GetText()), place::BELOW_PREVIOUS);
    // Filled before the drop-down is made, which is given a pointer to this list rather than a
    // list of its own.
    BuildControllerList();
    m_pControllerDropDown = new CJDropDown(this, &m_ControllerList, kDropDownWidthUnits, nullptr);
    AddChild(m_pControllerDropDown, place::RIGHT_OF_PREVIOUS);
    // Set after placement, when the left edge is known: with the tabs ending at 400 and the
    // drop-down starting at 90, it becomes 310 wide.
    m_pControllerDropDown->SetWidth(m_pTabs->GetRect().right - m_pControllerDropDown->GetRect().left);
    const int32_t current = m_ControllerList.FindValue(m_pControls->GetJoystickNumber());
    // A joystick number not in the list falls back to entry 0, the mouse.
    m_pControllerDropDown->SelectItem(current < 0 ? 0 : current, true);
}

void CConfigControlWindow::BuildControllerList()
{
    // Added first and unconditionally, so entry 0 exists even without a joystick.
    m_ControllerList.Add(s_Mouse.GetText(), -1);
    const int32_t current = m_pControls->GetJoystickNumber();
    const uint32_t devices = GetJoystickDevices().GetCount();
    for (uint32_t device = 0; device < devices; device++)
    {
        const int32_t number = static_cast<int32_t>(device);
        // The current joystick is listed without being probed, so an unplugged one still shows as
        // the choice.
        if (number != current && !ProbeJoystick(device))
            continue;
        CString name;
        CString entry;
        // Devices count from 0 but are shown from 1: device 0 reads "1: " and its name, or the
        // joystick text followed by 1 when the name is missing or blank.
        if (IsJoystickPresent(device, name) && !name.IsBlank())
        {
            entry.Format("%d: ", number + 1);
            entry.Append(name);
        }
        else
        {
            entry = s_Joystick.GetText();
            entry.AppendFormat("%d", number + 1);
        }
        m_ControllerList.Add(entry, number);
    }
}

void CConfigControlWindow::AddButtons()
{
    m_pJoystickSetup = new CJButton(this, s_JoystickSetup.GetText());
    // This platform has no joystick control panel to start.
    m_pJoystickSetup->SetEnabled(false);
    AddChild(m_pJoystickSetup, place::CENTRED_BELOW_PREVIOUS);
    m_pReset = new CJButton(this, s_Reset.GetText());
    AddChild(m_pReset, place::CENTRED_BELOW_PREVIOUS, nullptr, DEFAULT_GAP, kResetGap);
    m_pOk = new CJButton(this, s_Ok.GetText());
    AddChild(m_pOk, place::CENTRED_BELOW_PREVIOUS, nullptr, DEFAULT_GAP, kOkGap);
    // Has to come before CANCEL is added, which takes its place from where OK then stands.
    ShiftLeftOfCentre(*m_pOk);
    m_pCancel = new CJButton(this, s_Cancel.GetText());
    AddChild(m_pCancel, place::RIGHT_OF_PREVIOUS);
}

void CConfigControlWindow::RefreshBindingButtons()
{
    // Goes by the number of buttons made at construction, so the control set must not have fewer
    // actions than it had then.
    for (size_t action = 0; action < m_BindingButtons.size(); action++)
    {
        CBindingButton* button = m_BindingButtons[action];
        button->SetControls(m_pControls, static_cast<int32_t>(action));
        button->SetText(m_pControls->GetActionName(static_cast<int32_t>(action)));
        button->RefreshLabel();
    }
}

void CConfigControlWindow::ApplyChangedBindings()
{
    m_pControls->CheckJoystickChange();
    // Refreshes the whole list, not just the button that changed, because one binding can take its
    // input from another action.
    RefreshBindingButtons();
}

bool CConfigControlWindow::IsBindingButton(const CJWindow* window) const
{
    return std::find(m_BindingButtons.begin(), m_BindingButtons.end(), window) != m_BindingButtons.end();
}

void CConfigControlWindow::OnControllerChosen()
{
    const int32_t entry = m_pControllerDropDown->GetSelectedId();
    if (entry < 0 || static_cast<uint32_t>(entry) >= m_ControllerList.GetCount())
        return;
    // The entry's value is passed on, not its position: if only joysticks 1 and 3 are listed after
    // the mouse, entry 2 selects joystick 3.
    m_pControls->SelectJoystick(m_ControllerList.GetEntry(static_cast<uint32_t>(entry)).value);
    ApplyChangedBindings();
}

void CConfigControlWindow::OnCommand(CJWindow* source, int32_t code)
{
    if (code == kControlClickCode && source == m_pCancel)
    {
        Close();
        return;
    }
    if (code == kControlClickCode && source == m_pOk)
    {
        if (m_pControls->HasChanges())
            m_pControls->Save(nullptr);
        // Goes straight to Destroy, as the question Close may ask has no place after OK.
        Destroy();
        return;
    }
    if (code == kControlClickCode && source == m_pReset)
    {
        // Nothing is saved until OK.
        m_pControls->RestoreDefaults();
        ApplyChangedBindings();
        return;
    }
    if (code == kControlChangedCode && source == m_pControllerDropDown)
    {
        OnControllerChosen();
        return;
    }
    if (code == kControlChangedCode && IsBindingButton(source))
    {
        ApplyChangedBindings();
        return;
    }
    // The joystick set-up button is disabled: its click never arrives.
    CJInputCaptureWindow::OnCommand(source, code);
}

bool CConfigControlWindow::Close()
{
    // Compared with the snapshot taken in the constructor.
    if (!m_pControls->HasChanges())
    {
        Destroy();
        return true;
    }
    // The window is passed twice: as the dialog's parent and as the window to call back on " Yes
    // ". The false below means it is still open.
    OpenModalWindow(new ConfirmDiscardDialog(this, this), place::CENTRED);
    return false;
}

void CConfigControlWindow::DiscardChanges()
{
    // Put back before the window goes, because the edits were made directly in the control set,
    // which outlives it.
    m_pControls->RestoreEditSnapshot();
    Destroy();
}

void CConfigControlWindow::Draw(CFrameInterface& frame)
{
    // Polled on each draw, ahead of the base class, so a joystick change shows in the same frame.
    if (m_pControls->CheckJoystickIfDue())
        RefreshBindingButtons();
    CJInputCaptureWindow::Draw(frame);
}

CConfigControlWindow* OpenConfigControlWindow(int32_t player, CJInputCaptureWindow* over, bool captureAllowed)
{
    CGameController* controller = GetGameController();
    // The refusals come before a window is allocated, so callers must expect null but have nothing
    // to clean up.
    if (CConfigControlWindow::GetOpenWindow() != nullptr || controller == nullptr)
        return nullptr;
    CPlayerControls* controls = controller->GetPlayerControls(player);
    if (controls == nullptr)
        return nullptr;
    if (over == nullptr)
    {
        // A top-level window needs the controller's screen window to exist already.
        if (controller->GetScreenWindow() == nullptr)
            return nullptr;
        CConfigControlWindow* window = new CConfigControlWindow(nullptr, controls, captureAllowed);
        controller->AddTopLevelWindow(window, true);
        return window;
    }
    CConfigControlWindow* window = new CConfigControlWindow(over, controls, captureAllowed);
    over->OpenOver(window, true);
    return window;
}

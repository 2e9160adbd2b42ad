#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/lists/named_value_list.h"
#include "engine/ui/tree/input_capture_window.h"

class CBindingButton;
class CJButton;
class CJDropDown;
class CJTabControl;
class CPlayerControls;

// "Controls Configuration": a page of binding buttons per action group,
// the choice of controller, a reset to the factory bindings, and OK /
// CANCEL. Changes reach the control set at once; OK saves them when they
// differ from the bindings at opening, CANCEL asks before putting those
// back. The controller choice is written at once and stays.
//
// At most one exists at a time: two would each take the bindings of their
// opening, and the first's OK or " Yes " would go by the second's.
class CConfigControlWindow : public CJInputCaptureWindow
{
public:
    CConfigControlWindow(CJWindow* parent, CPlayerControls* controls, bool captureAllowed);
    ~CConfigControlWindow() override;

    void OnCommand(CJWindow* source, int32_t code) override;
    // Asks first when the bindings changed; answers whether it closed.
    bool Close() override;
    void Draw(CFrameInterface& frame) override;
    // Captions and labels from the control set.
    void RefreshBindingButtons();
    // The bindings of the opening come back and the window goes.
    void DiscardChanges();

    // The open window, or none.
    static CConfigControlWindow* GetOpenWindow() { return s_pOpenWindow; }

    CJTabControl* GetTabControl() const { return m_pTabs; }
    CBindingButton* GetBindingButton(int32_t action) const { return m_BindingButtons[static_cast<size_t>(action)]; }
    CJDropDown* GetControllerDropDown() const { return m_pControllerDropDown; }
    CNamedValueList& GetControllerList() { return m_ControllerList; }
    CJButton* GetJoystickSetupButton() const { return m_pJoystickSetup; }
    CJButton* GetResetButton() const { return m_pReset; }
    CJButton* GetOkButton() const { return m_pOk; }
    CJButton* GetCancelButton() const { return m_pCancel; }

private:
    void AddBindingPages();
    void AddPluginWindow();
    void AddControllerChoice();
    void AddButtons();
    // "Mouse" (-1), then each joystick that answers (or is the current one)
    // by its number.
    void BuildControllerList();
    bool IsBindingButton(const CJWindow* window) const;
    void OnControllerChosen();
    void ApplyChangedBindings();

    static CConfigControlWindow* s_pOpenWindow;

    CPlayerControls* m_pControls;
    std::vector<CBindingButton*> m_BindingButtons;
    CJTabControl* m_pTabs = nullptr;
    CJButton* m_pJoystickSetup = nullptr;
    CJButton* m_pReset = nullptr;
    CJButton* m_pOk = nullptr;
    CJButton* m_pCancel = nullptr;
    // Each entry's value is its joystick number, -1 for the mouse.
    CNamedValueList m_ControllerList;
    CJDropDown* m_pControllerDropDown = nullptr;
    bool m_CaptureAllowed;
};

// Moves a button centred under its siblings left by half its width, less
// two dialog units, so that it and the one placed right of it stand as a
// pair about the centre.
void ShiftLeftOfCentre(CJWindow& button);

// Opens the controls window for the player's control set: over the window
// given, in its place (it comes back when this one closes), or without one
// as a top-level window; centred. None opens while one is open or before
// the controller made the control sets.
CConfigControlWindow* OpenConfigControlWindow(int32_t player, CJInputCaptureWindow* over, bool captureAllowed);

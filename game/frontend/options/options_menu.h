#pragma once

#include <cstdint>

#include "engine/ui/tree/input_capture_window.h"

class CJButton;

// The hub of the settings, reached from the main menu and the pause menu:
// sound, video and controls, the user manual, the level editor and the
// credits. Each window it opens takes its place and gives it back on
// closing; "&Done" brings back the window the menu covered.
class COptionsMenu : public CJInputCaptureWindow
{
public:
    // The parent lends the theme; the opener places the menu.
    explicit COptionsMenu(CJWindow* parent);

    void OnCommand(CJWindow* source, int32_t code) override;

    CJButton* GetSoundButton() const { return m_pSound; }
    CJButton* GetVideoButton() const { return m_pVideo; }
    CJButton* GetControlsButton() const { return m_pControls; }
    CJButton* GetManualButton() const { return m_pManual; }
    CJButton* GetEditRoundButton() const { return m_pEditRound; }
    CJButton* GetCreditsButton() const { return m_pCredits; }
    CJButton* GetDoneButton() const { return m_pDone; }

private:
    void OpenUserManual();

    CJButton* m_pSound = nullptr;
    CJButton* m_pVideo = nullptr;
    CJButton* m_pControls = nullptr;
    CJButton* m_pManual = nullptr;
    CJButton* m_pEditRound = nullptr;
    CJButton* m_pCredits = nullptr;
    CJButton* m_pDone = nullptr;
};

// Opens the options menu in the place of a menu (the main menu or the
// pause menu), centred, under that menu's parent; the menu comes back when
// the options close.
COptionsMenu* OpenOptionsMenuOver(CJInputCaptureWindow& menu);

#pragma once

#include "engine/ui/tree/input_capture_window.h"

class CJButton;

// The menu that stops a game: the options, the statistics, ending the game,
// suspending it for later, and going on. While it is open the playfield
// stands still (any open window stops it). At most one exists at a time.
class CPauseMenu : public CJInputCaptureWindow
{
public:
    // Builds the menu over the parent (the root screen window), centred on
    // the screen, fading in; the text box shows "Timeout" until it closes.
    explicit CPauseMenu(CJWindow* parent);
    ~CPauseMenu() override;

    void OnCommand(CJWindow* source, int32_t code) override;

    // The game goes into the player's suspended-game record and the menu
    // closes over the main menu, telling whether the records were saved.
    void SuspendGame();
    // The menu closes and the game ends at once.
    void EndGame();

    // The open menu, or none.
    static CPauseMenu* GetOpenMenu() { return s_pOpenMenu; }

    CJButton* GetOptionsButton() const { return m_pOptions; }
    CJButton* GetStatisticsButton() const { return m_pStatistics; }
    CJButton* GetAbortButton() const { return m_pAbort; }
    // None after game over and in the editor's test play.
    CJButton* GetSuspendButton() const { return m_pSuspend; }
    CJButton* GetContinueButton() const { return m_pContinue; }

private:
    void ShowTimeoutText();
    void AddButtons(bool canSuspend);
    void AskAbort();
    void AskSuspend();

    static CPauseMenu* s_pOpenMenu;

    CJButton* m_pOptions = nullptr;
    CJButton* m_pStatistics = nullptr;
    CJButton* m_pAbort = nullptr;
    CJButton* m_pSuspend = nullptr;
    CJButton* m_pContinue = nullptr;
};

// Opens the pause menu over the root screen window during a game; answers
// whether it opened one. Nothing opens while a pause menu exists, outside a
// game, or without a root window.
bool OpenPauseMenu();

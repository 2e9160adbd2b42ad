#pragma once

#include <cstdint>

#include "engine/ui/tree/input_capture_window.h"

class CJButton;
class CJEditBox;
class CPlayerStats;
class SpriteWindow;

// A profile's name, ship and tutorial. Made for a new player (none given)
// it owns the player until "Save" hands it to the records, and either
// button leads back to a fresh select-player dialog; for an existing player
// (the statistics window's "Edit Player") it edits that player and simply
// closes.
class CPlayerDetailsDialog : public CJInputCaptureWindow
{
public:
    CPlayerDetailsDialog(CJWindow* parent, const CString& title, CPlayerStats* player);
    ~CPlayerDetailsDialog() override;

    void OnCommand(CJWindow* source, int32_t code) override;
    // The next (+1) or previous (-1) selectable ship, wrapping round the
    // pictures; without any selectable ship the choice stays and the
    // refusal sounds.
    void StepShip(int32_t direction);

    CPlayerStats* GetPlayer() const { return m_pPlayer; }
    int32_t GetChosenShip() const { return m_ChosenShip; }
    CJEditBox* GetNameBox() const { return m_pNameBox; }
    CJButton* GetResetTutorialButton() const { return m_pResetTutorialButton; }
    CJButton* GetSaveButton() const { return m_pSaveButton; }
    CJButton* GetCancelButton() const { return m_pCancelButton; }
    CJButton* GetNextShipButton() const { return m_pNextShipButton; }
    CJButton* GetPreviousShipButton() const { return m_pPreviousShipButton; }
    SpriteWindow* GetPreview() const { return m_pPreview; }

private:
    void Save();
    void Cancel();
    // Back to a fresh select-player dialog, or closed.
    void Leave();
    void ShowChosenShip();

    CPlayerStats* m_pPlayer;
    bool m_NewPlayer;
    bool m_ReturnToSelect;
    // "Reset Tutorial" was pressed: the history is emptied with the save,
    // and Cancel leaves it as it was.
    bool m_ResetTutorial;
    int32_t m_ChosenShip;
    CJEditBox* m_pNameBox;
    CJButton* m_pResetTutorialButton;
    SpriteWindow* m_pPreview;
    CJButton* m_pNextShipButton;
    CJButton* m_pPreviousShipButton;
    CJButton* m_pSaveButton;
    CJButton* m_pCancelButton;
};

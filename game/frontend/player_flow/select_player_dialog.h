#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/tree/input_capture_window.h"

class CJButton;

// "Select Player": a button per profile in the records' order and one for a
// new profile. Picking a profile makes it current and opens the resume
// prompt over this dialog when the player has a suspended game in the
// current round set, else the new-game options.
class CSelectPlayerDialog : public CJInputCaptureWindow
{
public:
    explicit CSelectPlayerDialog(CJWindow* parent);
    ~CSelectPlayerDialog() override;

    void OnCommand(CJWindow* source, int32_t code) override;

    const std::vector<CJButton*>& GetPlayerButtons() const { return m_PlayerButtons; }
    CJButton* GetNewPlayerButton() const { return m_pNewPlayerButton; }

    // Profiles beyond this many leave no room for another.
    static constexpr uint32_t kMostPlayers = 13;

private:
    void PickPlayer(uint32_t index);

    std::vector<CJButton*> m_PlayerButtons;
    CJButton* m_pNewPlayerButton;
};

// What the main menu's "Play Game" does: the select-player dialog opens
// over the menu, which comes back when it closes. When no round set reads
// a message box says so instead, and the answer is null.
CSelectPlayerDialog* OpenSelectPlayerDialog(CJInputCaptureWindow* menu);

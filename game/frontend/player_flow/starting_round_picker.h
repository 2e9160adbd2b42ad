#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/tree/input_capture_window.h"

class CJStaticText;
class CRoundThumbnailButton;

// The rounds of a completed checkpoint, any of which can start the game;
// the round under the pointer is named in the status line.
class CStartingRoundPicker : public CJInputCaptureWindow
{
public:
    // 0-based rounds; the last is cut at the set's last round.
    CStartingRoundPicker(CJWindow* parent, uint32_t firstRound, uint32_t lastRound);
    ~CStartingRoundPicker() override;

    // Remembers the round and starts the game there.
    void OnRoundChosen(uint32_t round);

    const std::vector<CRoundThumbnailButton*>& GetRoundButtons() const { return m_Rounds; }
    CJStaticText* GetStatusText() const { return m_pStatus; }
    uint32_t GetFirstRound() const { return m_FirstRound; }
    uint32_t GetLastRound() const { return m_LastRound; }

private:
    uint32_t m_FirstRound;
    uint32_t m_LastRound;
    std::vector<CRoundThumbnailButton*> m_Rounds;
    CJStaticText* m_pStatus;
};

#pragma once

#include <cstdint>

#include "engine/ui/tree/input_capture_window.h"

class CJButton;

// The prompt for a player with a suspended game in the current round set:
// resume it, or go back to the select-player dialog.
class CResumeGameDialog : public CJInputCaptureWindow
{
public:
    explicit CResumeGameDialog(CJWindow* parent);
    ~CResumeGameDialog() override;

    void OnCommand(CJWindow* source, int32_t code) override;

    CJButton* GetResumeButton() const { return m_pResumeButton; }
    CJButton* GetCancelButton() const { return m_pCancelButton; }

private:
    void Resume();

    CJButton* m_pCancelButton;
    CJButton* m_pResumeButton;
};

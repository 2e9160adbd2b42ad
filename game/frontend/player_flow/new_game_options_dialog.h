#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/tree/input_capture_window.h"

class CJButton;
class CJStaticText;
class CRoundThumbnailButton;

// "New Game Options": the difficulty, the round set (with "Change" to the
// round-set screen) and a button per checkpoint. The difficulty ticked is
// the player's from the tick on, so that it stays ticked however the
// person comes back. An open checkpoint starts
// the game at its first round, or opens the starting-round picker once its
// last round was completed; a locked one says why it is locked.
class CNewGameOptionsDialog : public CJInputCaptureWindow
{
public:
    explicit CNewGameOptionsDialog(CJWindow* parent);
    ~CNewGameOptionsDialog() override;

    void OnCommand(CJWindow* source, int32_t code) override;
    // Stores the choices and starts from the chosen checkpoint.
    void Start();

    // The radio buttons Easy, Normal, Hard, Insane.
    CJButton* GetDifficultyButton(uint32_t difficulty) const { return m_pDifficulty[difficulty]; }
    const std::vector<CRoundThumbnailButton*>& GetCheckpointButtons() const { return m_Checkpoints; }
    CJButton* GetChangeButton() const { return m_pChangeButton; }
    CJStaticText* GetRoundSetLabel() const { return m_pRoundSetLabel; }
    CJWindow* GetButtonHolder() const { return m_pHolder; }
    uint32_t GetChosenCheckpoint() const { return m_ChosenCheckpoint; }

    static constexpr uint32_t kDifficulties = 4;
    // The sequence over a checkpoint that is locked.
    static constexpr const char* kLockPicture = "Locked Checkpoint";

private:
    void AddCheckpointButtons();
    bool IsCheckpointReadable(uint32_t checkpoint) const;
    void ChooseCheckpoint(uint32_t checkpoint);
    // 1 (Normal) when none is checked.
    uint32_t CheckedDifficulty() const;
    // The checked difficulty, kept as the player's: answered too.
    uint32_t RememberDifficulty();

    CJButton* m_pDifficulty[kDifficulties];
    CJStaticText* m_pRoundSetLabel;
    CJButton* m_pChangeButton;
    CJWindow* m_pHolder;
    std::vector<CRoundThumbnailButton*> m_Checkpoints;
    uint32_t m_ChosenCheckpoint;
};

// "Click on the image of the round you would like to start from".
const CString& InstructionText();
// A button holder with scroll bars in a sunken panel, placed by the code
// below the anchor; the holder is answered.
CJWindow* AddButtonHolderPanel(CJWindow* dialog, CJWindow* holder, int32_t code, CJWindow* anchor);
// A new holder named "~StartingLevelButtonHolder".
CJWindow* MakeButtonHolder(CJWindow* dialog);
// Adds the button to the holder in rows of the width.
void AddToButtonRows(CJWindow* holder, CJWindow* button, const std::vector<CJWindow*>& placed, uint32_t rowWidth);

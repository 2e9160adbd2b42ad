#pragma once

#include <cstdint>

#include "engine/ui/tree/input_capture_window.h"

class CGameStats;
class CHighScoresPage;
class CJButton;
class CJTabControl;
class CPlayersPage;

// The player records of the current round set: a "Players" page, where
// profiles are edited and deleted, and the high scores of all difficulties
// and of each one. At the end of a game it opens on the game's difficulty
// with the game's row selected and the game-over message under the list;
// keys still pressed as the game ended leave that row selected.
//
// The game object hears "Full Screen Window Open" when it is built,
// "Stats Window Closing" when it closes and "Full Screen Window Not Open"
// when it goes.
class CStatisticsWindow : public CJInputCaptureWindow
{
public:
    static constexpr int32_t kAllDifficulties = -1;
    static constexpr int32_t kShownY = 60;

    // difficulty -1 and no game from the menus. The caller adds the window
    // as a top-level window.
    CStatisticsWindow(CJWindow* parent, int32_t difficulty, const CGameStats* highlight, const CString* message);
    ~CStatisticsWindow() override;

    bool Close() override;
    void OnCommand(CJWindow* source, int32_t code) override;

    CJTabControl* GetTabs() const { return m_pTabs; }
    CPlayersPage* GetPlayersPage() const { return m_pPlayersPage; }
    // 0 all difficulties, 1..4 Easy to Insane.
    CHighScoresPage* GetHighScoresPage(int32_t index) const { return m_pHighScoresPages[index]; }
    CJButton* GetCloseButton() const { return m_pCloseButton; }

private:
    void AddHighScoresPage(int32_t index, int32_t pageDifficulty, int32_t difficulty, const CGameStats* highlight,
                           const CString* message);

    CJTabControl* m_pTabs = nullptr;
    CPlayersPage* m_pPlayersPage = nullptr;
    CHighScoresPage* m_pHighScoresPages[5] = {};
    CJButton* m_pCloseButton = nullptr;
};

// The caption of the buttons that open the window: "High Scores".
const CString& HighScoresCaption();

// The window over the root screen window, at the front: the menus' way
// (difficulty -1, no game, no message) and the game-over screen's. None
// without a root.
CStatisticsWindow* OpenStatisticsWindow(int32_t difficulty, const CGameStats* highlight, const CString* message);

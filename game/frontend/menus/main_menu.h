#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/tree/input_capture_window.h"

class CMainMenuPowerupButton;

// The full-screen, frameless main menu laid over the attract round: a
// column of buttons (play, high scores, level editor, options, exit), an
// area over the channel logo and invisible power-up areas. Resting the
// pointer on a button for a tenth of a second swaps the attract round for
// a brick pattern named after it; a click on empty space launches a ball
// from a teleporter toward the pointer.
class CMainMenu : public CJInputCaptureWindow
{
public:
    // The parent lends the skin theme of the menu and its buttons.
    explicit CMainMenu(CJWindow* themeParent);
    ~CMainMenu() override;

    void Update(float step) override;
    // The buttons only: no dialog frame, no texture.
    void Draw(CFrameInterface& frame) override;
    bool MouseDown(int32_t button, CPoint point) override;
    void OnCommand(CJWindow* source, int32_t code) override;

    // The next update replaces the menu by a new one laid out afresh.
    void RequestRebuild() { m_RebuildRequested = true; }

    CJWindow* GetPlayGameButton() const { return m_pPlayGame; }
    CJWindow* GetHighScoresButton() const { return m_pHighScores; }
    CJWindow* GetLevelEditorButton() const { return m_pLevelEditor; }
    CJWindow* GetOptionsButton() const { return m_pOptions; }
    CJWindow* GetExitButton() const { return m_pExit; }
    CJWindow* GetChannelLogoArea() const { return m_pChannelLogoArea; }
    const std::vector<CJWindow*>& GetPowerupAreas() const { return m_PowerupAreas; }

private:
    void BuildButtonColumn();
    void AddPowerupAreas();
    void UpdateHover(float step);
    // The brick-pattern keyword of a child; null for a child without one.
    const char* HoverKeywordOf(const CJWindow* child) const;
    void Rebuild();

    CJWindow* m_pPlayGame = nullptr;
    CJWindow* m_pHighScores = nullptr;
    CJWindow* m_pLevelEditor = nullptr;
    CJWindow* m_pOptions = nullptr;
    CJWindow* m_pExit = nullptr;
    CJWindow* m_pChannelLogoArea = nullptr;
    std::vector<CJWindow*> m_PowerupAreas;
    // While above zero, whatever lies under the pointer counts as already
    // hovered: a button under the pointer when the menu opens starts
    // nothing until the pointer leaves it and comes back.
    float m_HoverGrace;
    float m_HoverTime;
    CJWindow* m_pHovered;
    bool m_RebuildRequested;
};

// A new main menu, themed by "Main Menu Options"; the caller opens it.
CMainMenu* CreateMainMenuWindow();
// The open main menu; none when it is closed.
CMainMenu* GetOpenMainMenu();
// An open main menu lays itself out again (the screen changed size).
void RequestMainMenuRebuild();
// Closes the open main menu, if any.
void CloseMainMenu();

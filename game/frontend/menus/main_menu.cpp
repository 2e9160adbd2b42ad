/*
 * Lays out the main menu and turns pointer and button events into game actions. The constructor
 * builds the visible buttons first and then lays invisible ones over the background art. Each
 * update either replaces the whole menu or, while it has the focus, times how long the pointer
 * rests on a child. Button presses arrive in OnCommand, power-up areas run their own command
 * objects, and clicks on no child launch a ball. A static pointer to the newest menu lets outside
 * code find, rebuild or close it.
 */
#include "game/frontend/menus/main_menu.h"

#include "engine/app/input/mouse_state.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/outside_programs.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu_actions.h"
#include "game/frontend/menus/main_menu_options.h"
#include "game/frontend/options/options_menu.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/frontend/statistics/statistics_window.h"

namespace {

CLocalizedString s_LevelEditorText("Level Editor");

constexpr int32_t kMenuWidth = 800;
constexpr int32_t kMenuHeight = 600;
constexpr int32_t kMainMenuKeepsLeftEdges = 0;
constexpr float kHoverDelay = 0.1f;
// Held while the grace time runs, so that whatever is under the pointer
// then counts as hovered long ago and starts nothing.
constexpr float kHoverTimeDuringGrace = 1.1f;
constexpr CPoint kChannelLogoAreaCorner{37, 544};
constexpr CPoint kChannelLogoAreaSize{76, 26};

// Set by the constructor. The destructor clears it only if it still points to the dying menu,
// because during a rebuild the new menu exists before the old one is gone.
CMainMenu* s_pOpenMainMenu = nullptr;

// A push button that draws nothing: an area of the menu's background art.
class CInvisibleButton : public CJButton
{
public:
    explicit CInvisibleButton(CJWindow* parent)
        : CJButton(parent)
    {
    }

    void Draw(CFrameInterface&) override {}
};

class CRunPowerupCommand : public CCommandCallback
{
public:
    explicit CRunPowerupCommand(const CMainMenuPowerupButton& button)
        : m_Button(button)
    {
    }

    void Execute() override { RunMainMenuPowerup(m_Button); }
    bool IsEnabled() override { return true; }

private:
    // Refers to the entry inside the menu options and holds no copy, so that entry must stay in
    // place for as long as the command can run.
    const CMainMenuPowerupButton& m_Button;
};

// The area over the channel logo answers the pointer over the logo's
// middle only; reached by the keys, it is framed around the whole logo the
// person sees there.
class CChannelLogoArea : public CInvisibleButton
{
public:
    using CInvisibleButton::CInvisibleButton;

    // Follows the logo's real place and size: one of 120 by 60 at (20, 530) is framed from (20,
    // 530) to (140, 590). Without a logo the button's own rectangle is used.
    CRect GetFramedRect() const override
    {
        CMainMenuOptions& options = GetMainMenuOptions();
        const CFrame* logo = options.GetChannelLogo();
        if (logo == nullptr)
            return CInvisibleButton::GetFramedRect();
        const CPoint at = options.m_ChannelLogoPosition;
        return CRect{at.x, at.y, at.x + logo->GetWidth(), at.y + logo->GetHeight()};
    }
};

CJWindow* AddInvisibleArea(CJWindow& menu, CJWindow* area, CPoint corner, CPoint size)
{
    area->SetSize(size.x, size.y);
    menu.AddChild(area, place::AT, nullptr, corner.x, corner.y, CJWindow::PLACE_GAPS_IN_PIXELS);
    return area;
}

} // namespace

CMainMenu::CMainMenu(CJWindow* themeParent)
    : CJInputCaptureWindow(themeParent)
    , m_HoverGrace(kHoverDelay)
    , m_HoverTime(0.0f)
    , m_pHovered(nullptr)
    , m_RebuildRequested(false)
{
    s_pOpenMainMenu = this;
    // The game's keys act over the menu: a demo, a commercial, the editor.
    SetPassesKeysToGame(true);
    SetMargin(0);
    SetSize(kMenuWidth, kMenuHeight);
    BuildButtonColumn();
    m_pChannelLogoArea =
        AddInvisibleArea(*this, new CChannelLogoArea(this), kChannelLogoAreaCorner, kChannelLogoAreaSize);
    AddPowerupAreas();
}

CMainMenu::~CMainMenu()
{
    if (s_pOpenMainMenu == this)
        s_pOpenMainMenu = nullptr;
}

// Each row ties a caption and a hotkey to the member that receives the button, so one loop can
// both create the buttons and fill the members. The table's order is the order on the screen, and
// the row at index 0 is the one placed by position; the others hang below it.
void CMainMenu::BuildButtonColumn()
{
    const CMainMenuOptions& options = GetMainMenuOptions();
    const CPoint first = options.m_FirstButtonPosition;
    struct ButtonRow
    {
        const CString& caption;
        char hotkey;
        CJWindow*& button;
    };
    const ButtonRow rows[] = {
        {options.m_PlayGame, 'p', m_pPlayGame},
        {options.m_HighScores, 's', m_pHighScores},
        {s_LevelEditorText.GetText(), 'e', m_pLevelEditor},
        {options.m_Options, 'o', m_pOptions},
        {options.m_Exit, 'x', m_pExit},
    };
    for (const ButtonRow& row : rows)
    {
        auto* button = new CJButton(this, row.caption);
        row.button = button;
        // The first, "Play Game", is what Enter presses.
        if (&row == &rows[0])
        {
            AddChild(button, place::AT, nullptr, first.x, first.y, PLACE_GAPS_IN_PIXELS);
            SetDefaultButton(button);
        }
        else
            AddChild(button, place::BELOW_PREVIOUS, nullptr, 0, 1, 0);
        button->SetHotkeyWithKeyName(row.hotkey);
    }
    // Widths are settled before the loop below, which needs the final width of each button.
    if (options.m_StretchAllButtonsToWidestWidth)
        EqualizeWidths(m_pPlayGame, m_pExit, kMainMenuKeepsLeftEdges);
    // The configured x is the middle of the column, not its left edge: with 400 and a button 150
    // wide, the left edge goes to 400 - 75 = 325.
    for (const ButtonRow& row : rows)
        row.button->SetX(first.x - row.button->GetWidth() / 2);
}

void CMainMenu::AddPowerupAreas()
{
    const CObjectValueArray<CMainMenuPowerupButton>& entries = GetMainMenuOptions().m_PowerupButtons;
    for (uint32_t i = 0; i < entries.m_Count; i++)
    {
        const CMainMenuPowerupButton& entry = entries.m_pItems[i];
        auto* area =
            static_cast<CJButton*>(AddInvisibleArea(*this, new CInvisibleButton(this), entry.m_Position, entry.m_Size));
        area->SetCommand(new CRunPowerupCommand(entry));
        m_PowerupAreas.push_back(area);
    }
}

void CMainMenu::Update(float step)
{
    // Checked before the focus, so a rebuild goes ahead even while another window has it. Nothing
    // more of this menu is updated after its replacement.
    if (m_RebuildRequested)
    {
        Rebuild();
        return;
    }
    // Without the focus the hover times stand still, so a window over the menu does not let a
    // pattern start beneath it.
    if (!IsFocused())
        return;
    UpdateHover(step);
    CJInputCaptureWindow::Update(step);
}

// Creating the replacement already makes it the open menu. It takes over this menu's rectangle,
// and then the return window is passed on to it.
void CMainMenu::Rebuild()
{
    m_RebuildRequested = false;
    CMainMenu* replacement = CreateMainMenuWindow();
    replacement->SetRect(m_Rect);
    PassReturnWindowTo(replacement, false);
}

// Runs in three phases: the grace time, counting over an unchanged child, and starting again when
// the child changes. With a step of 0.04, the grace time of 0.1 lasts three updates; a child
// reached later fires on the third update after the one that first saw it, at 0.12.
void CMainMenu::UpdateHover(float step)
{
    const CPoint pointer = GetMouseState().GetPosition();
    // The pointer is in screen coordinates and the children are looked up relative to the menu's
    // corner.
    CJWindow* child = FindVisibleChildAt(CPoint{pointer.x - m_ScreenRect.left, pointer.y - m_ScreenRect.top});
    if (m_HoverGrace > 0.0f)
    {
        m_HoverTime = kHoverTimeDuringGrace;
        m_pHovered = child;
        m_HoverGrace -= step;
    }
    else if (child == m_pHovered && child != nullptr)
    {
        // Fails once the delay has been passed, so a child shows its pattern once per visit,
        // however long the pointer stays.
        if (m_HoverTime < kHoverDelay)
        {
            m_HoverTime += step;
            if (m_HoverTime >= kHoverDelay)
            {
                if (const char* keyword = HoverKeywordOf(child))
                    GetGameController()->ShowBrickPatternFor(keyword);
            }
        }
    }
    else
    {
        // Empty space lands here too, so going off a button and back to it starts the count from
        // zero.
        m_HoverTime = 0.0f;
        m_pHovered = child;
    }
}

// Children are told apart by their pointers. Power-up areas match none of them and so get no
// keyword.
const char* CMainMenu::HoverKeywordOf(const CJWindow* child) const
{
    if (child == m_pPlayGame)
        return "Start";
    if (child == m_pHighScores)
        return "Score";
    if (child == m_pLevelEditor)
        return "Other Games";
    if (child == m_pOptions)
        return "Options";
    if (child == m_pExit)
        return "Exit";
    if (child == m_pChannelLogoArea)
        return "Molvarant";
    return nullptr;
}

void CMainMenu::Draw(CFrameInterface& frame)
{
    // Names CJWindow directly, which goes past the drawing of the input capture window in between.
    CJWindow::Draw(frame);
}

// A press on a child goes on as usual. Elsewhere only button 0 launches a ball; other buttons are
// reported as not handled. The local point serves the child test alone, since the launch and the
// base class both take the point as it came.
bool CMainMenu::MouseDown(int32_t button, CPoint point)
{
    const CPoint local{point.x - m_ScreenRect.left, point.y - m_ScreenRect.top};
    if (FindVisibleChildAt(local) != nullptr)
        return CJInputCaptureWindow::MouseDown(button, point);
    if (button != 0)
        return false;
    LaunchBallAtPoint(point);
    return true;
}

void CMainMenu::OnCommand(CJWindow* source, int32_t code)
{
    // Only code 0 is treated as a press here; other codes go to the base class, even from the
    // menu's own buttons.
    if (code != 0)
    {
        CJInputCaptureWindow::OnCommand(source, code);
        return;
    }
    if (source == m_pPlayGame)
        OpenSelectPlayerDialog(this);
    else if (source == m_pHighScores)
    {
        // It stands over the menu, which stays behind it: whatever takes
        // the screen from the menu takes the statistics along.
        if (CStatisticsWindow* statistics = OpenStatisticsWindow(-1, nullptr, nullptr))
            statistics->GoWith(this);
    }
    else if (source == m_pLevelEditor)
    {
        // The return window is dropped and the menu closed before edit mode is toggled.
        DropReturnWindow();
        Close();
        GetGameController()->ToggleEditMode();
    }
    else if (source == m_pOptions)
        OpenOptionsMenuOver(*this);
    else if (source == m_pExit)
    {
        Close();
        PostCloseToMainWindow();
    }
    else
        CJInputCaptureWindow::OnCommand(source, code);
}

CMainMenu* CreateMainMenuWindow()
{
    // The menu takes its theme from the window it is built under.
    CJSkinWindow* themeParent = new CJSkinWindow(GetMainMenuOptions().m_SkinTheme);
    CMainMenu* menu = new CMainMenu(themeParent);
    // The theme window is needed only while the menu is being constructed, so the menu must not
    // use it afterwards.
    themeParent->DeleteNow();
    return menu;
}

CMainMenu* GetOpenMainMenu()
{
    return s_pOpenMainMenu;
}

void RequestMainMenuRebuild()
{
    // Only sets a flag; the work waits for the menu's next update, so several requests before then
    // lead to one rebuild.
    if (s_pOpenMainMenu != nullptr)
        s_pOpenMainMenu->RequestRebuild();
}

void CloseMainMenu()
{
    CMainMenu* menu = s_pOpenMainMenu;
    // Cleared before closing, so anything that asks for the open menu while it closes already gets
    // none.
    s_pOpenMainMenu = nullptr;
    if (menu != nullptr)
        menu->Close();
}

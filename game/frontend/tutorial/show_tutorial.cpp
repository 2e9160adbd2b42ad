#include "game/frontend/tutorial/show_tutorial.h"

#include "engine/app/game_base.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/input_capture_window.h"
#include "game/frontend/tutorial/tutorial_display_options.h"
#include "game/frontend/tutorial/tutorial_page_window.h"
#include "game/playfield/round/tutorial.h"
#include "game/records/stats.h"

namespace {

constexpr int32_t kLeftShift = 42;
constexpr int32_t kRightShift = 54;

bool IsShiftDown()
{
    const CKeyboardState& keys = GetKeyboardState();
    return keys.IsKeyDown(kLeftShift) || keys.IsKeyDown(kRightShift);
}

void AddPageWindow(CJWindow* window)
{
    CGameBase* game = GetGameObject();
    if (game != nullptr && game->GetScreenWindow() != nullptr)
        game->AddTopLevelWindow(window, false);
    else if (CScreenWindow* root = GetScreenWindow())
        root->AddChildFront(window);
    else
        window->Destroy();
}

} // namespace

void ShowTutorial(int32_t page, bool force)
{
    // A page is shown once to a player: before the records name one (they
    // are read late in loading) there is no one to show it to.
    CStats& stats = GetStats();
    if (page <= 0 || stats.m_CurrentPlayer >= stats.m_PlayerCount)
        return;
    // A page the library no longer gives (its file damaged or gone, or not
    // found by name: index -1) is not shown, and not counted as seen.
    const CTutorial* tutorial = GetTutorialLibrary().GetItemObject(static_cast<uint32_t>(page));
    if (tutorial == nullptr)
        return;
    CTutorialHistory& history = GetTutorialHistory(*stats.GetCurrentPlayer());
    if (!force && !IsShiftDown() && history.Contains(page))
        return;
    history.Add(page);
    // The page takes the skin of the options through its construction
    // parent; the parent itself is never shown.
    CJSkinWindow* skin = new CJSkinWindow(GetTutorialDisplayOptions().m_SkinTheme);
    AddPageWindow(new CTutorialPageWindow(skin, *tutorial));
    skin->Destroy();
}

void ShowTutorialPage(const char* pageName)
{
    ShowTutorial(GetTutorialLibrary().FindOrFail(pageName, -1), false);
}

bool IsTutorialPageOpen()
{
    CScreenWindow* root = GetScreenWindow();
    for (CJWindow* child = root != nullptr ? root->GetFrontChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (dynamic_cast<CTutorialPageWindow*>(child) != nullptr)
            return true;
    }
    return false;
}

void PressAnyKeyOnTutorialPageInFront()
{
    CScreenWindow* root = GetScreenWindow();
    if (auto* page = dynamic_cast<CTutorialPageWindow*>(root != nullptr ? root->GetFrontChild() : nullptr))
        page->TakeKeyOrClick();
}

void DismissTutorialPages()
{
    CScreenWindow* root = GetScreenWindow();
    for (CJWindow* child = root != nullptr ? root->GetFrontChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (dynamic_cast<CTutorialPageWindow*>(child) != nullptr)
            child->RequestClose();
    }
}

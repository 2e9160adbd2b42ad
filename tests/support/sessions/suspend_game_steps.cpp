/*
 * Walks through suspending and resuming a game by finding windows by their titles, clicking them
 * and tapping keys, with passes run in between so that the program can react. Each step depends on
 * the window the previous one opened. SuspendAGame reports a missing window as a test failure,
 * while WhatPlayGameOffers returns a sentence describing it, so its caller's comparison fails with
 * a readable text.
 */
#include "tests/support/sessions/suspend_game_steps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/strings/utf8_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"

std::string ShownWindows()
{
    std::string shown = "; the screen shows";
    // Only the screen's direct children are listed; windows nested inside them are not.
    for (CJWindow* window = GetScreenWindow()->GetFrontChild(); window != nullptr; window = window->GetNextSibling())
    {
        if (window->IsVisible())
            shown += " \"" + ShownAsUtf8(window->GetText()) + "\"";
    }
    return shown;
}

// A failed ASSERT leaves only this function. A caller that goes on to rely on the suspended game
// has to check for a fatal failure itself.
void SuspendAGame(CGameSessionDriver& session)
{
    StartRoundOneFromTheMenu(session);
    ASSERT_TRUE(session.RunUntil(600, [&] { return session.GetController()->IsPlaying(); }));
    RunPasses(session, 60);
    Tap(session, 0, kEscapeScan);
    RunPasses(session, 20);
    ASSERT_NE(FindShownWindow(GetScreenWindow(), "Suspend Game"), nullptr) << "no pause menu" << ShownWindows();
    ClickOn(session, FindShownWindow(GetScreenWindow(), "Suspend Game"));
    CJWindow* question = FindShownWindow(GetScreenWindow(), "Suspend Game Confirmation");
    ASSERT_NE(question, nullptr) << "suspending was not asked" << ShownWindows();
    // The pause menu's entry has the same text as this button, so the search is kept inside the
    // confirmation.
    ClickOn(session, ButtonOf(question, "Suspend Game"));
    ASSERT_NE(FindShownWindow(GetScreenWindow(), "Game Suspended"), nullptr)
        << "the game was not suspended" << ShownWindows();
    Tap(session, 0, kEnterScan);
    RunPasses(session, 10);
}

std::string TakeFileNotices(CGameSessionDriver& session)
{
    CJWindow* box = nullptr;
    // The condition also stores the window it finds. If the wait runs out, box is null, the cast
    // below gives null as well, and the answer is an empty text.
    session.RunUntil(300, [&] { return (box = FindShownWindow(GetScreenWindow(), "About Your Files")) != nullptr; });
    auto* messageBox = dynamic_cast<CJMessageBox*>(box);
    if (messageBox == nullptr)
        return std::string();
    // A name beyond Latin-1 (an accent apart from its letter) makes the
    // notice wide.
    std::string text = ShownAsUtf8(MessageBoxLabel(messageBox));
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The text has already been copied, since Enter closes the box it was read from.
    Tap(session, 0, kEnterScan);
    RunPasses(session, 5);
    return text;
}

std::string WhatPlayGameOffers(CGameSessionDriver& session, const char* player)
{
    CJWindow* play = FindShownWindow(GetScreenWindow(), "Play Game");
    if (play == nullptr)
        return "no \"Play Game\"" + ShownWindows();
    ClickOn(session, play);
    CJWindow* select = nullptr;
    session.RunUntil(120, [&] { return (select = FindShownWindow(GetScreenWindow(), "Select Player")) != nullptr; });
    if (select == nullptr)
        return "no \"Select Player\"" + ShownWindows();
    RunPasses(session, 5);
    // Searched inside the dialog, so a window elsewhere on the screen with the player's name can't
    // be clicked by mistake.
    CJWindow* button = FindShownWindow(select, player);
    if (button == nullptr)
        return std::string("no button for \"") + player + "\"" + ShownWindows();
    ClickOn(session, button);
    std::string offered;
    // The wait ends on the first pass that shows either title. Should both show in that pass, the
    // later one in the list, "New Game Options", is the answer.
    session.RunUntil(120, [&] {
        for (const char* title : {"Resume Game", "New Game Options"})
        {
            if (FindShownWindow(GetScreenWindow(), title) != nullptr)
                offered = title;
        }
        return !offered.empty();
    });
    if (offered.empty())
        return "neither \"Resume Game\" nor \"New Game Options\"" + ShownWindows();
    const auto aDialogShows = [] {
        for (const char* title : {"Resume Game", "New Game Options", "Select Player"})
        {
            if (FindShownWindow(GetScreenWindow(), title) != nullptr)
                return true;
        }
        return false;
    };
    // More than one dialog may be open, the player list among them, so Escape is repeated until
    // none of the three titles shows. The limit of six keeps a dialog that won't close from
    // hanging the test.
    for (int escapes = 0; escapes < 6 && aDialogShows(); escapes++)
    {
        Tap(session, 0, kEscapeScan);
        RunPasses(session, 10);
    }
    return offered;
}

/*
 * Works the round set screen as a person would: it opens the screen from the editor's menu, reads
 * its list, makes or chooses a set and dismisses refusals. Names are compared whole with the
 * list's first column. Functions that return a value report absence as null or an empty string,
 * while the void ones assert, which ends only the function that failed.
 */
#include "tests/support/sessions/round_set_screen_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"

SelectRoundSetScreen* ShownSetScreen()
{
    return dynamic_cast<SelectRoundSetScreen*>(FindShownWindow(GetScreenWindow(), "Select Round Set"));
}

SelectRoundSetScreen* OpenTheSetScreen(CGameSessionDriver& session)
{
    EXPECT_TRUE(ClickPaletteMenuRow(session, "File", "Select/Create Round Set"));
    RunPasses(session, 5);
    return ShownSetScreen();
}

std::string SetRow(SelectRoundSetScreen& screen, const std::u16string& name)
{
    CJListBox& list = *screen.GetList();
    const std::vector<std::u16string> names = FirstColumns(list);
    for (size_t row = 0; row < names.size(); row++)
    {
        if (names[row] != name)
            continue;
        CString text;
        // The index into names serves as the row number, which relies on FirstColumns giving one
        // entry per row in list order.
        list.GetRowText(text, static_cast<int32_t>(row));
        return text.GetText();
    }
    return std::string();
}

std::string ShownSets(SelectRoundSetScreen& screen)
{
    std::string shown = "; the list shows";
    for (const std::u16string& listed : FirstColumns(*screen.GetList()))
        shown += " " + Shown(listed);
    return shown;
}

void MakeSetAndLeave(CGameSessionDriver& first, const std::string& script, const std::u16string& name, bool typed)
{
    StartEditorAtRoundOne(first, script);
    SelectRoundSetScreen* screen = OpenTheSetScreen(first);
    ASSERT_NE(screen, nullptr);
    // Comparing with "" makes the refusal's own words appear in the failure message.
    ASSERT_EQ(NewSet(first, *screen, name, typed), "");
    Tap(first, 0, kEscapeScan);
    first.ShutDown();
}

bool IsListed(SelectRoundSetScreen& screen, const std::u16string& name)
{
    const std::vector<std::u16string> listed = FirstColumns(*screen.GetList());
    return std::find(listed.begin(), listed.end(), name) != listed.end();
}

void ChooseSet(CGameSessionDriver& session, const std::u16string& name)
{
    SelectRoundSetScreen* screen = OpenTheSetScreen(session);
    ASSERT_NE(screen, nullptr);
    // Checked before the click, so that a missing name fails with the names that are listed.
    ASSERT_TRUE(IsListed(*screen, name)) << Shown(name) << " is not listed" << ShownSets(*screen);
    ClickRowNamed(session, *screen->GetList(), name);
    ClickOn(session, FindShownWindow(screen, "Select"));
    RunPasses(session, 10);
    // The screen having gone is taken as proof that the choice was accepted.
    ASSERT_EQ(ShownSetScreen(), nullptr) << Shown(name) << " was not chosen";
}

void ChooseSetAndPlaceABrick(CGameSessionDriver& session, const std::u16string& name)
{
    // A fatal failure inside ChooseSet returns only from ChooseSet. This macro stops here too, so
    // no brick is placed in the wrong set.
    ASSERT_NO_FATAL_FAILURE(ChooseSet(session, name));
    ClickAt(session, CPoint{100, 400}, kRightButton);
    RunPasses(session, 10);
}

std::string TakeRefusal(CGameSessionDriver& session)
{
    auto* refusal = dynamic_cast<CJMessageBox*>(FindShownWindow(GetScreenWindow(), "Error"));
    if (refusal == nullptr)
        return std::string();
    std::string said = MessageBoxText(refusal);
    // The label's line breaks depend on wrapping, so they become spaces: "Name\ntaken" reads "Name
    // taken".
    std::replace(said.begin(), said.end(), '\n', ' ');
    Tap(session, 0, kEnterScan);
    // An empty result means that no box was shown, so a box without a message needs words of its
    // own. NewSet relies on this to tell a refusal from success.
    return said.empty() ? "an empty refusal" : said;
}

std::string NewSet(CGameSessionDriver& session, SelectRoundSetScreen& screen, const std::u16string& name, bool typed)
{
    ClickOn(session, FindShownWindow(&screen, "New"));
    auto* box = dynamic_cast<NewRoundSetDialog*>(FindShownWindow(GetScreenWindow(), "New Round Set"));
    // The text is not empty, so callers that compare with "" see a failure.
    if (box == nullptr)
        return "no box";
    TypeOrPaste(session, box->GetNameBox(), name, typed);
    ClickOn(session, FindShownWindow(box, "Save"));
    const std::string said = TakeRefusal(session);
    // The box is touched again only after a refusal, which leaves it open. After a successful save
    // the pointer may no longer be valid.
    if (!said.empty())
        ClickOn(session, FindShownWindow(box, "Cancel"));
    return said;
}

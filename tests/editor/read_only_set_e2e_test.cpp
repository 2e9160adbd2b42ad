#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/wrapped_text.h"

namespace {

// A set of the person's own, one round of one brick, as a person writes it.
constexpr const char* kOwnSet = "CRoundSetUserMade\n{\nRound List=Array\n{\nRound=CBrickLayout\n{\n"
                                "Background Type=Backgrounds/Arena\nBricks=Array\n{\nBrick=CBrickNormal\n{\n"
                                "Name=Brick#100\nBrick Position=197,113\nStyle Sheet=Common/Blue\n}\n}\n}\n}\n}\n";

} // namespace

// A right click on a round of the person's own set whose folder cannot be
// written (made read-only, another user's) is refused with the reason: the
// folder, named, cannot be written. Nothing says the round comes with the
// game, nor advises making a set of one's own, which the person has.
TEST(ReadOnlySetFolder, ARefusedEditOfAPersonsOwnSetNamesTheFolderThatCannotBeWritten)
{
    CGameSessionDriver session;
    session.AddFile("Rounds/Mine.VantrellZK", kOwnSet);
    StartAtTheMainMenu(session, "wait 20000\nquit\n");
    const int32_t own = GetRoundSetLibrary().Find("Mine", -1);
    ASSERT_GE(own, 0) << "the person's set is not listed";
    SelectRoundSet(static_cast<uint32_t>(own));
    const std::string rounds = session.Folder() + "Rounds";
    ASSERT_EQ(chmod(rounds.c_str(), 0555), 0);
    OpenEditorOnCurrentSet(session);
    ClickAt(session, CPoint{100, 400}, kRightButton);
    RunPasses(session, 4);

    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    const std::string text = box != nullptr ? MessageBoxText(box) : std::string();
    chmod(rounds.c_str(), 0755);
    ASSERT_NE(box, nullptr) << "the refusal did not say why in a box over the editor";
    EXPECT_STREQ(box->GetText().GetText(), "Round Set Cannot Be Changed");
    EXPECT_TRUE(ReadsAsWrapped(text, "The folder of this round set, \"" + session.Folder() + "Rounds" +
                                         "\", cannot be written, so its rounds cannot be changed. Make the folder "
                                         "writable, or copy the set into a folder you may write, to edit them."))
        << text;
    session.ShutDown();
}

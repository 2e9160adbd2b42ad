#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/process/scoped_environment.h"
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

// The session started at the main menu with the set of the person's own
// chosen for play.
void StartWithTheOwnSetChosen(CGameSessionDriver& session)
{
    session.AddFile("Rounds/Mine.VantrellZK", kOwnSet);
    StartAtTheMainMenu(session, "wait 20000\nquit\n");
    const int32_t own = GetRoundSetLibrary().Find("Mine", -1);
    ASSERT_GE(own, 0) << "the person's set is not listed";
    SelectRoundSet(static_cast<uint32_t>(own));
}

} // namespace

// A right click on a round of the person's own set whose folder cannot be
// written (made read-only, another user's) is refused with the reason: the
// folder, named as the person spells it (Latin letters, and Cyrillic, whose
// UTF-8 bytes read as Latin-1 would show otherwise), cannot be written.
// Nothing says the round comes with the game, nor advises making a set of
// one's own, which the person has.
TEST(ReadOnlySetFolder, ARefusedEditOfAPersonsOwnSetNamesTheFolderThatCannotBeWrittenAsSpelt)
{
    const struct
    {
        const char* what;
        const char* parent; // the folder the program's folder is made in, in UTF-8
    } folders[] = {
        {"a folder in Latin letters", "Folder"},
        {"a folder in a folder named in Cyrillic", "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"},
    };
    for (const auto& folder : folders)
    {
        SCOPED_TRACE(folder.what);
        const ScopedTempFolder outer;
        const std::string parent = outer.Path() + folder.parent;
        std::filesystem::create_directories(parent);
        ScopedEnvironment temporary;
        temporary.Set("TMPDIR", parent);
        CGameSessionDriver session;
        ASSERT_NO_FATAL_FAILURE(StartWithTheOwnSetChosen(session));
        const std::string rounds = session.Folder() + "Rounds";
        ASSERT_EQ(chmod(rounds.c_str(), 0555), 0);
        OpenEditorOnCurrentSet(session);
        ClickAt(session, CPoint{100, 400}, kRightButton);
        RunPasses(session, 4);

        CJMessageBox* box = FrontMessageBox(GetScreenWindow());
        // The label's text in UTF-8, as the folder's name is on disk.
        const std::string text = box != nullptr ? ShownAsUtf8(MessageBoxLabel(box)) : std::string();
        chmod(rounds.c_str(), 0755);
        ASSERT_NE(box, nullptr) << "the refusal did not say why in a box over the editor";
        EXPECT_STREQ(box->GetText().GetText(), "Round Set Cannot Be Changed");
        EXPECT_TRUE(ReadsAsWrapped(text, "The folder of this round set, \"" + rounds +
                                             "\", cannot be written, so its rounds cannot be changed. Make the "
                                             "folder writable, or copy the set into a folder you may write, to "
                                             "edit them."))
            << "the refusal does not name the folder as it is spelt: " << text;
        session.ShutDown();
    }
}

// A round of the person's own set whose file became read-only while it was
// edited: "Round Not Saved" says why, and its advice is for the person's own
// set (to let the game write its file again), not the advice for a round
// of the game's own (to make a set of one's own and copy the round into
// it), which the person has.
TEST(ReadOnlySetFolder, ARoundOfAPersonsOwnSetNotSavedIsAdvisedAsTheirOwn)
{
    CGameSessionDriver session;
    ASSERT_NO_FATAL_FAILURE(StartWithTheOwnSetChosen(session));
    OpenEditorOnCurrentSet(session);
    ASSERT_TRUE(IsLevelEditorOpen());
    GetPlayfield()->GetCurrentRound()->GetBrick(0)->m_StartPosition.x = 77.0f;
    const std::string file = session.Folder() + "Rounds/Mine.VantrellZK";
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    Tap(session, 0, kEscapeScan);
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    const std::string text = box != nullptr ? ShownAsUtf8(MessageBoxLabel(box)) : std::string();
    chmod(file.c_str(), 0644);
    ASSERT_NE(box, nullptr) << "the failed save was not told";
    EXPECT_STREQ(box->GetText().GetText(), "Round Not Saved");
    EXPECT_EQ(text.find("Make a round set of your own"), std::string::npos)
        << "the person's own set was given the advice for the game's own: " << text;
    EXPECT_TRUE(ReadsAsWrapped(text, "The round could not be saved in \"./Rounds/Mine.VantrellZK\": Permission "
                                     "denied. The editor stays open on it until it is saved or you leave it "
                                     "unsaved. The round set is your own: once the game may write its file again "
                                     "(its permissions, or its folder's), save the round again."))
        << text;
    // The file given back, the box closed and the editor left: the round is
    // saved, and the session ends as it began.
    Tap(session, 0, kEnterScan);
    Tap(session, 0, kEscapeScan);
    RunPasses(session, 2);
    EXPECT_FALSE(IsLevelEditorOpen()) << "the round was not saved once its file was given back";
    session.ShutDown();
}

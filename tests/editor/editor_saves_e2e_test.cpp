/*
 * Puts a generated round into a zip in a game session's data folder, edits it through the running
 * level editor and reads the saved file back. The session has to start after the zip is in place.
 * Each Escape closes the editor, so it is opened again before the next change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/test_zip_writer.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/files/name_bytes.h"

namespace {

const char* const kRoundOne = "Resources/Rounds/Standard/Round 01.Vantrell";

std::string GeneratedFile(const std::string& name)
{
    // The bytes are read into the returned string before the scoped folder goes out of scope.
    ScopedTempFolder copy;
    copy.CopyFileIn(GeneratedContentFolder() + name, "file");
    return copy.ReadFile("file");
}

} // namespace

// A round inside a pack under the data folder (a zip, writable) is saved
// back into the pack when the editor leaves it, as often as it is changed.
TEST(EditorSaves, ARoundInsideAWritablePackIsSavedIntoThePack)
{
    CGameSessionDriver session;
    const std::string round = GeneratedFile("Data/" + std::string(kRoundOne));
    // Without the loose copy, the zip is the one place here that holds the round, and the last
    // check can tell a save beside the pack from one into it.
    std::filesystem::remove(session.Folder() + "Data/" + kRoundOne);
    TestZipMember member;
    member.name = "Round 01.Vantrell";
    member.data = round;
    session.AddFile("Data/Resources/Rounds/Standard.zip", BuildTestZip({member}));
    StartEditorAtRoundOne(session, "wait 20000\nquit\n");
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), path));
    ASSERT_STREQ(BytesOf(path), kRoundOne);

    // The second value has to go into a pack the first save has already rewritten.
    for (const float x : {77.0f, 88.0f})
    {
        GetPlayfield()->GetCurrentRound()->GetBrick(0)->m_StartPosition.x = x;
        Tap(session, 0, kEscapeScan);
        CJMessageBox* box = FrontMessageBox(GetScreenWindow());
        // The text is asked for just when the check fails, so never with a null box.
        EXPECT_EQ(box, nullptr) << MessageBoxText(box);
        ASSERT_FALSE(IsLevelEditorOpen());
        EXPECT_EQ(SavedFirstBrickX(path), x);
        OpenEditorOnCurrentSet(session);
    }
    EXPECT_FALSE(std::filesystem::exists(session.Folder() + "Data/" + kRoundOne)) << "saved into the pack only";
    session.ShutDown();
}

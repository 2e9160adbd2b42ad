#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/small_disk.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

namespace {


CJButton* ButtonOf(CJMessageBox* box, const char* caption)
{
    for (CJWindow* part = box->GetFrontChild(); part != nullptr; part = part->GetNextSibling())
    {
        auto* button = dynamic_cast<CJButton*>(part);
        if (button != nullptr && std::string(button->GetText().GetText()) == caption)
            return button;
    }
    return nullptr;
}

} // namespace

// The editor's Exit (Escape) on a full disk: the person is told what could
// not be saved and why, the editor stays open on the edited round and the
// file keeps its old bytes. With room again, Exit saves and leaves. An
// edit left with "Leave Unsaved" leaves the file as it was.
TEST(EditorFullDisk, AnUnsavedRoundKeepsTheEditorOpenUntilItIsSavedOrLeftUnsaved)
{
    CSmallDisk disk(FolderBytes(GeneratedContentFolder()) * 5 / 4 + (48u << 20));
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session;
    {
        CSmallDisk::TempFolderScope onDisk(disk);
        session = std::make_unique<CGameSessionDriver>();
    }
    StartEditorAtRoundOne(*session, "wait 20000\nquit\n");
    CString path;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), path));
    const float original = SavedFirstBrickX(path);
    GetPlayfield()->GetCurrentRound()->GetBrick(0)->m_StartPosition.x = 77.0f;

    disk.Fill();
    Tap(*session, 0, kEscapeScan);
    ASSERT_TRUE(IsLevelEditorOpen());
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText().GetText(), "Round Not Saved");
    EXPECT_TRUE(
        ReadsAsWrapped(MessageBoxText(box), "The round could not be saved in \"" + std::string(path.GetText()) +
                                                "\": No space left on device. The editor stays open on it until it "
                                                "is saved or you leave it unsaved."))
        << MessageBoxText(box);
    EXPECT_EQ(SavedFirstBrickX(path), original) << "the old file stays whole";
    Tap(*session, 0, kEnterScan);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    ASSERT_TRUE(IsLevelEditorOpen());
    EXPECT_EQ(GetPlayfield()->GetCurrentRound()->GetBrick(0)->m_StartPosition.x, 77.0f) << "the edit is kept";

    disk.Free();
    Tap(*session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_EQ(SavedFirstBrickX(path), 77.0f);
    RunPasses(*session, 2);

    OpenEditorOnCurrentSet(*session);
    CString reopened;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), reopened));
    const float saved = SavedFirstBrickX(reopened);
    GetPlayfield()->GetCurrentRound()->GetBrick(0)->m_StartPosition.x = 88.0f;
    disk.Fill();
    Tap(*session, 0, kEscapeScan);
    ASSERT_TRUE(IsLevelEditorOpen());
    box = FrontMessageBox(GetScreenWindow());
    ASSERT_NE(box, nullptr);
    CJButton* leave = ButtonOf(box, "Leave Unsaved");
    ASSERT_NE(leave, nullptr);
    ClickAt(*session, CentreOf(leave), kLeftButton);
    RunPasses(*session, 2);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "leaving unsaved tells nothing more";
    EXPECT_EQ(session->GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    disk.Free();
    EXPECT_EQ(SavedFirstBrickX(reopened), saved);
    session->ShutDown();
}

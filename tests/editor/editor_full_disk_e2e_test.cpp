#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "editor/palette/editor_tool_palette.h"
#include "editor/tools/editor_polygon_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/files/data_files.h"
#include "engine/object/object_files.h"
#include "engine/platform/display/window_events.h"
#include "engine/platform/input/input_injection.h"
#include "engine/core/program/main_window.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/small_disk.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/files/name_bytes.h"

namespace {

// The program folder made on the disk, the editor open over round 1.
std::unique_ptr<CGameSessionDriver> StartEditorOnDisk(const CSmallDisk& disk)
{
    std::unique_ptr<CGameSessionDriver> session;
    {
        CSmallDisk::TempFolderScope onDisk(disk);
        session = std::make_unique<CGameSessionDriver>();
    }
    StartEditorAtRoundOne(*session, "wait 20000\nquit\n");
    return session;
}

uint64_t DiskSizeForProgram()
{
    return FolderBytes(GeneratedContentFolder()) * 5 / 4 + (48u << 20);
}

// The file's bytes, read past the engine (a compressed file as it lies).
std::string BytesOf(CObject* object)
{
    CFileName name;
    if (!GetObjectFileName(object, name))
        return std::string();
    std::ifstream file(GetDataPath(name.SystemBytes(), 0).GetText(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What the editor says of a change the disk refused: the file, the
// system's reason, and that the change is kept for the next save.
void ExpectToldNotSaved(CObject* object)
{
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetText().GetText(), "Changes Not Saved");
    CFileName name;
    ASSERT_TRUE(GetObjectFileName(object, name));
    EXPECT_TRUE(ReadsAsWrapped(MessageBoxText(box), "Your changes could not be saved in \"" +
                                                        std::string(BytesOf(name)) +
                                                        "\": No space left on device. They are kept while the game "
                                                        "runs, and saving them is tried again with the next change."))
        << MessageBoxText(box);
}

// The object's file holds the object as it is now: a save writes nothing.
void ExpectFileHoldsTheObject(CObject* object)
{
    const std::string held = BytesOf(object);
    ASSERT_TRUE(SaveObject(object));
    EXPECT_EQ(BytesOf(object), held);
}

} // namespace

// The editor's Exit (Escape) on a full disk: the person is told what could
// not be saved and why, the editor stays open on the edited round and the
// file keeps its old bytes. With room again, Exit saves and leaves. An
// edit left with "Leave Unsaved" leaves the file as it was, and the round
// in memory as the file holds it.
TEST(EditorFullDisk, AnUnsavedRoundKeepsTheEditorOpenUntilItIsSavedOrLeftUnsaved)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session = StartEditorOnDisk(disk);
    CFileName path;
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
        ReadsAsWrapped(MessageBoxText(box), "The round could not be saved in \"" + std::string(BytesOf(path)) +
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
    CFileName reopened;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), reopened));
    const float saved = SavedFirstBrickX(reopened);
    CBrickLayout* edited = GetPlayfield()->GetCurrentRound();
    edited->GetBrick(0)->m_StartPosition.x = 88.0f;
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
    EXPECT_EQ(edited->GetBrick(0)->m_StartPosition.x, saved) << "the round in memory is the stored one again";
    disk.Free();
    EXPECT_EQ(SavedFirstBrickX(reopened), saved);
    session->ShutDown();
}

// The window closed (the window manager's close) on a full disk, the
// editor holding a round it could not save: before the round is lost the
// person is told plainly that it will be, and offered to try again; room
// made meanwhile, "Try Again" saves it. Nothing promises a later save.
TEST(EditorFullDisk, AClosedWindowOffersToSaveTheRoundAgainBeforeItIsLost)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session = StartEditorOnDisk(disk);
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(GetEditedRoundSaveObject(), path));
    GetPlayfield()->GetCurrentRound()->GetBrick(0)->m_StartPosition.x = 77.0f;
    disk.Fill();

    ScopedMessageBoxCapture boxes;
    static CSmallDisk* s_Disk;
    static int32_t s_Asked;
    s_Disk = &disk;
    s_Asked = 0;
    // The person frees some space and tries again once.
    const TryAgainAnswerer previous = SetTryAgainAnswerer([](const char*, const char*) {
        s_Disk->Free();
        return ++s_Asked == 1;
    });
    PostWindowClose(GetMainWindow());
    EXPECT_EQ(session->RunToEnd(200), 0);
    session->ShutDown();
    SetTryAgainAnswerer(previous);

    EXPECT_EQ(s_Asked, 1) << "the close ended the program without asking to try the round's save again";
    EXPECT_EQ(SavedFirstBrickX(path), 77.0f) << "the round edited before the close is not in its file";
    bool toldOfTheLoss = false;
    for (const CapturedMessageBox& box : boxes.Boxes())
    {
        EXPECT_EQ(box.text.find("stays open"), std::string::npos)
            << "a box promised what the ending program will not do: " << box.text;
        EXPECT_EQ(box.text.find("tried again"), std::string::npos)
            << "a box promised what the ending program will not do: " << box.text;
        toldOfTheLoss =
            toldOfTheLoss || (box.caption == "Round Not Saved" &&
                              box.text == "The round could not be saved in \"" + std::string(BytesOf(path)) +
                                              "\": No space left on device. Its changes since it was last saved are "
                                              "lost when the game ends.");
    }
    EXPECT_TRUE(toldOfTheLoss) << "the person was not told that the round is lost when the game ends";
}

// "Edit Round Set" (the palette's round number) on a full disk: the round
// moved down the list is told as not saved over the editor when the window
// closes (its close box), and the set's file keeps its old bytes; the set keeps the new
// order. With room again, the list's next save, the window opened and
// closed again, writes it.
TEST(EditorFullDisk, ARoundListTheDiskRefusedIsToldKeptAndSavedWithTheNextSave)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session = StartEditorOnDisk(disk);
    CRoundSet* set = GetCurrentRoundSet();
    ASSERT_NE(set, nullptr);
    const std::string original = BytesOf(set);
    ASSERT_FALSE(original.empty());
    CBrickLayout* first = set->GetRound(0);
    CBrickLayout* second = set->GetRound(1);
    CEditorToolPalette* palette = GetLevelEditor()->GetToolPalette();
    ASSERT_NE(palette, nullptr);

    ClickAt(*session, CentreOf(palette->GetRoundNumberButton()), kLeftButton);
    auto* list = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(list, nullptr);
    CJButton* moveDown = ButtonOf(list, "Move Down");
    ASSERT_NE(moveDown, nullptr);
    ClickAt(*session, CentreOf(moveDown), kLeftButton);
    ASSERT_EQ(set->GetRound(0), second);
    ASSERT_EQ(set->GetRound(1), first);

    disk.Fill();
    CJButton* closeBox = ButtonOf(list, "X");
    ASSERT_NE(closeBox, nullptr);
    ClickAt(*session, CentreOf(closeBox), kLeftButton);
    ASSERT_TRUE(IsLevelEditorOpen());
    EXPECT_EQ(dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild()), nullptr) << "the list closed";
    ExpectToldNotSaved(set);
    EXPECT_EQ(BytesOf(set), original) << "the old file stays whole";
    Tap(*session, 0, kEnterScan);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    EXPECT_EQ(set->GetRound(0), second) << "the new order is kept";

    disk.Free();
    ClickAt(*session, CentreOf(palette->GetRoundNumberButton()), kLeftButton);
    list = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(list, nullptr);
    ClickAt(*session, CentreOf(ButtonOf(list, "X")), kLeftButton);
    ASSERT_EQ(dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild()), nullptr);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    EXPECT_NE(BytesOf(set), original);
    ExpectFileHoldsTheObject(set);
    session->ShutDown();
}

// The road a designer took on a full disk: "`" on the field opens the
// Rounds window, its Insert adds a round, Escape closes the window and the
// box that no click opened says the list was not saved. Read and closed
// with Enter, the box hands the keys back to the field: "`" opens the
// Rounds window again.
TEST(EditorFullDisk, TheBoxOfARefusedRoundListHandsTheKeysBackToTheField)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session = StartEditorOnDisk(disk);
    CRoundSet* set = GetCurrentRoundSet();
    ASSERT_NE(set, nullptr);
    const uint32_t rounds = set->GetRoundCount();

    Tap(*session, 0, kBackquoteScan);
    auto* list = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(list, nullptr);
    ClickAt(*session, CentreOf(ButtonOf(list, "Insert")), kLeftButton);
    ASSERT_EQ(set->GetRoundCount(), rounds + 1) << "Insert added no round";
    disk.Fill();
    Tap(*session, 0, kEscapeScan);
    ASSERT_EQ(dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild()), nullptr) << "the list stays";
    ExpectToldNotSaved(set);
    Tap(*session, 0, kEnterScan);
    ASSERT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    disk.Free();
    EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(GetLevelEditor()))
        << "the field does not have the keys";
    Tap(*session, 0, kBackquoteScan);
    EXPECT_NE(dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild()), nullptr)
        << "\"`\" did not open the Rounds window";
    session->ShutDown();
}

// The polygon tool ("Ed.Poly") on a full disk: a corner of a brick's style
// dragged 5 pixels; unticked, the tool's save of the style sheet is told as
// not saved over the editor, its file keeps its old bytes and the sheet
// keeps the corner where it was dragged. With room again, the next untick
// writes it.
TEST(EditorFullDisk, AStyleSheetTheDiskRefusedIsToldKeptAndSavedWithTheNextSave)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session = StartEditorOnDisk(disk);
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorToolPalette* palette = editor->GetToolPalette();
    CBrickBase* brick = GetPlayfield()->GetCurrentRound()->GetBrick(0);
    ASSERT_FALSE(brick->IsKindOf(CBrickPathPolygon::SGetClassInfo()));
    CBrickStyleSheet* style = brick->GetStyleSheet();
    ASSERT_NE(style, nullptr);
    ASSERT_GE(style->m_CollisionPoly.GetCount(), 2u);
    const std::string original = BytesOf(style);
    ASSERT_FALSE(original.empty());

    const Vector2& at = brick->GetSprite()->m_Position;
    ClickAt(*session, CPoint{static_cast<int32_t>(at.x), static_cast<int32_t>(at.y)}, kLeftButton);
    ASSERT_EQ(editor->GetSingleSelected(), brick);
    RunPasses(*session, 1);
    ASSERT_TRUE(palette->GetPolygonBox()->IsEnabled());
    ClickAt(*session, CentreOf(palette->GetPolygonBox()), kLeftButton);
    ASSERT_EQ(editor->GetAttachedTool(), editor->GetPolygonTool());
    const Vector2 corner = style->m_CollisionPoly.GetPoint(1);
    const CPoint press{static_cast<int32_t>(std::lround(at.x + corner.x)),
                       static_cast<int32_t>(std::lround(at.y + corner.y))};
    InjectPointerMove(press.x, press.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(*session, 1);
    InjectPointerMove(press.x + 5, press.y);
    RunPasses(*session, 1);
    InjectButton(kLeftButton, false, 1);
    RunPasses(*session, 1);
    ASSERT_EQ(style->m_CollisionPoly.GetPoint(1).x, corner.x + 5.0f);

    disk.Fill();
    ClickAt(*session, CentreOf(palette->GetPolygonBox()), kLeftButton);
    ASSERT_EQ(editor->GetAttachedTool(), nullptr);
    ExpectToldNotSaved(style);
    EXPECT_EQ(BytesOf(style), original) << "the old file stays whole";
    Tap(*session, 0, kEnterScan);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    EXPECT_EQ(style->m_CollisionPoly.GetPoint(1).x, corner.x + 5.0f) << "the dragged corner is kept";

    disk.Free();
    ClickAt(*session, CentreOf(palette->GetPolygonBox()), kLeftButton);
    ASSERT_EQ(editor->GetAttachedTool(), editor->GetPolygonTool());
    ClickAt(*session, CentreOf(palette->GetPolygonBox()), kLeftButton);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    EXPECT_NE(BytesOf(style), original);
    ExpectFileHoldsTheObject(style);
    session->ShutDown();
}

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "editor/tools/editor_polygon_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/files/data_files.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/object_files.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/file_save_counter.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/plain_point_editor.h"

namespace {


// The editor opened from the main menu with F6, over the set's first
// round, its first page dismissed.
void OpenEditorWithF6(CGameSessionDriver& session)
{
    session.AddFile("editor_session.txt", ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "editor_session.txt"));
    ASSERT_TRUE(session.RunUntil(
        300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
    RunPasses(session, 10);
    Tap(session, 0, kF6Scan);
    ASSERT_TRUE(IsLevelEditorOpen());
    DismissTutorialPages();
    RunPasses(session, 2);
}

// The first brick of the playfield's list that is not a path.
CBrickBase* FirstSolidBrick()
{
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        if (brick != nullptr && !brick->IsKindOf(CBrickPathPolygon::SGetClassInfo()) && brick->GetStyleSheet() != nullptr &&
            brick->GetStyleSheet()->m_CollisionPoly.GetCount() >= 4)
            return brick;
    }
    return nullptr;
}

// A polygon point of the brick on the screen.
CPoint ScreenPoint(const CBrickBase& brick, const Vector2& point)
{
    const Vector2& at = brick.GetSprite()->m_Position;
    return CPoint{static_cast<int32_t>(std::lround(at.x + point.x)), static_cast<int32_t>(std::lround(at.y + point.y))};
}

std::string FileOf(CObject* object)
{
    CFileName path;
    if (!GetObjectFileName(object, path))
        return std::string();
    return GetDataPath(path.SystemBytes(), 0).GetText();
}

std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

const CSequence* NamedSequence(const char* name)
{
    const int32_t index = GetSequenceList().Find(name, -1);
    return index >= 0 ? GetSequenceList().GetItemObject(static_cast<uint32_t>(index)) : nullptr;
}

} // namespace

// The tool on a brick of the round: a vertex dragged 5 pixels moves in the
// style sheet at once; Delete empties the tool's polygon, not the round,
// and the style keeps its last polygon; detaching saves the style sheet's
// file once, with the moved vertex.
TEST(PolygonToolSession, DragDeleteAndDetachSaveTheStyleSheet)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorWithF6(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    CBrickBase* brick = FirstSolidBrick();
    ASSERT_NE(brick, nullptr);
    CBrickStyleSheet* style = brick->GetStyleSheet();
    const std::string styleFile = FileOf(style);
    ASSERT_FALSE(styleFile.empty());
    const std::string styleBefore = Bytes(styleFile);
    CFileSaveCounter styleSaves(styleFile);
    const uint32_t bricks = round->GetBrickCount();

    CEditorPolygonTool* tool = editor->GetPolygonTool();
    tool->RefreshState();
    EXPECT_FALSE(tool->IsEnabled()) << "nothing selected";
    editor->Select(brick, false);
    tool->RefreshState();
    ASSERT_TRUE(tool->IsEnabled());
    editor->AttachTool(tool);
    tool->SetFocused(true);
    ASSERT_EQ(tool->GetTarget(), brick);
    ASSERT_EQ(tool->GetEditedPolygon().GetCount(), style->m_CollisionPoly.GetCount());

    const Vector2 vertex = style->m_CollisionPoly.GetPoint(1);
    const CPoint press = ScreenPoint(*brick, vertex);
    EXPECT_EQ(editor->GetCursor(press), GetCursorFromTable(6));
    InjectPointerMove(press.x, press.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    // Over the next corner the pointer reads "Delete": dropped there, the
    // dragged corner would go.
    const Vector2 next = style->m_CollisionPoly.GetPoint(2);
    const CPoint nearNext = ScreenPoint(*brick, Vector2{next.x, next.y - 3.0f});
    InjectPointerMove(nearNext.x, nearNext.y);
    RunPasses(session, 1);
    // The tool's three pointers are one frame each, its hot spot in the
    // middle (within two pixels: loading trims the picture's empty edges).
    for (const char* name : {"Add Point", "New Polygon", "Delete"})
    {
        const CSequence* pointer = NamedSequence(name);
        ASSERT_NE(pointer, nullptr) << name;
        ASSERT_EQ(pointer->GetFrameCount(), 1u) << name;
        const CFrame* frame = pointer->GetFrame(0);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GT(frame->GetWidth(), 4) << name;
        EXPECT_LE(std::abs(2 * frame->GetUpperLeftXOffset() + frame->GetWidth()), 4) << name;
        EXPECT_LE(std::abs(2 * frame->GetUpperLeftYOffset() + frame->GetHeight()), 4) << name;
    }
    EXPECT_EQ(editor->GetCursor(nearNext), NamedSequence("Delete"));
    InjectPointerMove(press.x + 5, press.y);
    RunPasses(session, 1);
    EXPECT_EQ(editor->GetCursor(CPoint{press.x + 5, press.y}), GetCursorFromTable(6));
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);
    EXPECT_EQ(style->m_CollisionPoly.GetCount(), 5u);
    EXPECT_EQ(style->m_CollisionPoly.GetPoint(1).x, vertex.x + 5.0f);
    EXPECT_EQ(style->m_CollisionPoly.GetPoint(1).y, vertex.y);
    EXPECT_EQ(Bytes(styleFile), styleBefore) << "saved when the tool is detached";

    // Escape during a drag ends it: the points stay where they were dragged
    // (the pointer's jump back drags nothing) and the editor stays open.
    const CPoint moved = ScreenPoint(*brick, style->m_CollisionPoly.GetPoint(1));
    InjectPointerMove(moved.x, moved.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    InjectPointerMove(moved.x, moved.y + 4);
    RunPasses(session, 1);
    ASSERT_TRUE(tool->IsDragging());
    Tap(session, 0, kEscapeScan);
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);
    EXPECT_TRUE(IsLevelEditorOpen());
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(style->m_CollisionPoly.GetPoint(1).y, vertex.y + 4.0f);

    const uint32_t points = style->m_CollisionPoly.GetCount();
    Tap(session, 0, kDeleteScan);
    EXPECT_EQ(tool->GetEditedPolygon().GetCount(), 0u);
    EXPECT_EQ(round->GetBrickCount(), bricks) << "Delete acts on the points alone";
    EXPECT_EQ(style->m_CollisionPoly.GetCount(), points) << "the style keeps its last polygon";
    ASSERT_NE(NamedSequence("New Polygon"), nullptr);
    EXPECT_EQ(editor->GetCursor(CPoint{300, 300}), NamedSequence("New Polygon"));
    ClickAt(session, CPoint{300, 300}, kLeftButton);
    EXPECT_TRUE(tool->IsDrawing());
    EXPECT_EQ(editor->GetCursor(CPoint{320, 300}), NamedSequence("Add Point"));
    // A lone point closed by the right button: the style still refuses it.
    ClickAt(session, CPoint{320, 300}, kRightButton);
    EXPECT_FALSE(tool->IsDrawing());
    EXPECT_EQ(style->m_CollisionPoly.GetCount(), points);

    EXPECT_EQ(styleSaves.Saves(), 0) << "edits in the tool are not saved yet";
    editor->CloseAttachedTool();
    EXPECT_EQ(editor->GetAttachedTool(), nullptr);
    EXPECT_EQ(styleSaves.Saves(), 1) << "the detach rewrites the style's file once";
    const std::string styleAfter = Bytes(styleFile);
    EXPECT_NE(styleAfter, styleBefore);
    EXPECT_NE(styleAfter.find("Collision Poly"), std::string::npos);

    // Killed while a detach saves, the style's file holds the old text or
    // the new one, never a mix.
    auto detachAfterMoving = [&](float dx) {
        editor->AttachTool(tool);
        tool->SetFocused(true);
        tool->MovePoints(dx, 0.0f);
        editor->CloseAttachedTool();
    };
    detachAfterMoving(1.0f);
    const std::string texts[2] = {styleAfter, Bytes(styleFile)};
    ASSERT_NE(texts[0], texts[1]);
    detachAfterMoving(-1.0f);
    ASSERT_EQ(Bytes(styleFile), texts[0]);
    std::mt19937 random(5);
    std::uniform_int_distribution<uint32_t> delay(0, 30000);
    for (int32_t kill = 0; kill < 10; kill++)
    {
        ASSERT_TRUE(KillWhileSaving([&](uint32_t round) { detachAfterMoving(round % 2 == 0 ? 1.0f : -1.0f); },
                                    delay(random)));
        const std::string held = Bytes(styleFile);
        EXPECT_TRUE(held == texts[0] || held == texts[1]) << "kill " << kill << ": " << held.size() << " bytes";
    }

    // At 300 points an edge offers no new point: the pointer stays plain.
    for (int32_t count : {299, 300})
    {
        CKeptPolygonOwner owner;
        for (int32_t i = 0; i < count - 1; i++)
        {
            const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(count - 1);
            owner.m_Polygon.InsertPoint(std::round(1500.0f * std::cos(angle)), std::round(1500.0f * std::sin(angle)), -1);
        }
        owner.m_Polygon.Close();
        ASSERT_EQ(owner.m_Polygon.GetCount(), static_cast<uint32_t>(count));
        tool->SetTarget(&owner);
        const Vector2 a = owner.m_Polygon.GetPoint(0);
        const Vector2 b = owner.m_Polygon.GetPoint(1);
        const CPoint middle{static_cast<int32_t>((a.x + b.x) / 2), static_cast<int32_t>((a.y + b.y) / 2)};
        EXPECT_EQ(tool->GetCursor(middle), count == 300 ? GetCursorFromTable(0) : NamedSequence("Add Point")) << count;
        tool->SetTarget(nullptr);
    }

    Tap(session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// "Ed.Poly" is usable for one selected path brick, and for one brick whose
// style sheet's file can be written; a path drawn open (Shift on the right
// button) is saved with the round; a path emptied in the tool leaves a test
// game running with its brick standing.
TEST(PolygonToolSession, PathBricksAreEditedAndSavedWithTheRound)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    OpenEditorWithF6(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    CEditorPolygonTool* tool = editor->GetPolygonTool();

    const int32_t pathStyle = GetBrickStyleSheetLibrary().Find("Common/Path Polygon", -1);
    ASSERT_GT(pathStyle, 0);
    auto* path = new CBrickPathPolygon();
    path->SetDefaults();
    ASSERT_TRUE(path->SetStyleSheetIfCompatible(pathStyle));
    path->m_Name = "Edited Path";
    path->m_StartPosition = Vector2{200.0f, 200.0f};
    round->AppendBrick(path);
    editor->RelayRound(true);
    ASSERT_NE(path->GetSprite(), nullptr);

    // A style whose file cannot be written keeps the tool off.
    CBrickBase* brick = FirstSolidBrick();
    ASSERT_NE(brick, nullptr);
    const std::string styleFile = FileOf(brick->GetStyleSheet());
    namespace fs = std::filesystem;
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(styleFile, writable, fs::perm_options::remove);
    editor->Select(brick, false);
    tool->RefreshState();
    EXPECT_FALSE(tool->IsEnabled());
    fs::permissions(styleFile, fs::perms::owner_write, fs::perm_options::add);
    tool->RefreshState();
    EXPECT_TRUE(tool->IsEnabled());
    editor->Select(path, true);
    tool->RefreshState();
    EXPECT_FALSE(tool->IsEnabled()) << "two bricks selected";

    editor->Select(path, false);
    tool->RefreshState();
    ASSERT_TRUE(tool->IsEnabled());
    editor->AttachTool(tool);
    tool->SetFocused(true);
    ASSERT_EQ(tool->GetTarget(), path);
    EXPECT_EQ(tool->GetEditedPolygon().GetCount(), 0u);
    const CPoint origin = ScreenPoint(*path, Vector2{0.0f, 0.0f});
    for (const CPoint& step : {CPoint{0, 0}, CPoint{40, 0}, CPoint{40, 30}})
        ClickAt(session, CPoint{origin.x + step.x, origin.y + step.y}, kLeftButton);
    InjectKey(kShiftScan, true);
    ClickAt(session, CPoint{origin.x + 80, origin.y + 80}, kRightButton);
    InjectKey(kShiftScan, false);
    RunPasses(session, 1);
    ASSERT_EQ(path->m_Polygon.GetCount(), 3u) << "left open";
    EXPECT_EQ(path->m_Polygon.GetPoint(1).x, 40.0f);

    // Another brick chosen: the tool lets go of the path.
    editor->Select(brick, false);
    EXPECT_EQ(editor->GetAttachedTool(), nullptr);
    Tap(session, 0, kEscapeScan);
    ASSERT_FALSE(IsLevelEditorOpen());
    const std::string level = Bytes(FileOf(GetCurrentRoundSet()->GetSaveObject(0)));
    EXPECT_NE(level.find("Edited Path"), std::string::npos);

    // Emptied, the path still stands; a test game runs over it.
    Tap(session, 0, kF6Scan);
    ASSERT_TRUE(IsLevelEditorOpen());
    editor = GetLevelEditor();
    round = GetPlayfield()->GetCurrentRound();
    CBrickPathPolygon* reloaded = nullptr;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        if (std::string(round->GetBrick(i)->GetName().GetText()) == "Edited Path")
            reloaded = static_cast<CBrickPathPolygon*>(round->GetBrick(i));
    }
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->m_Polygon.GetCount(), 3u);
    editor->Select(reloaded, false);
    editor->AttachTool(editor->GetPolygonTool());
    editor->GetPolygonTool()->SetFocused(true);
    Tap(session, 0, kDeleteScan);
    EXPECT_EQ(reloaded->m_Polygon.GetCount(), 0u);
    Tap(session, 0, kF6Scan);
    EXPECT_FALSE(IsLevelEditorOpen());
    RunPasses(session, 120);
    EXPECT_EQ(session.GetController()->GetState(), CGameController::STATE_PLAYING);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Without the tool's named pointers in the program's data the pointer is the
// normal one (entry 0) where they would show; the numbered moving pointer
// still shows over a point.
TEST(PolygonToolSession, MissingNamedPointersShowTheNormalOne)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    for (const char* name : {"-Add Point", "-New Polygon", "-Delete"})
        ASSERT_GT(std::filesystem::remove_all(session.Folder() + "Data/Resources/" + name), 0u) << name;
    OpenEditorWithF6(session);
    ASSERT_EQ(NamedSequence("Add Point"), nullptr);
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickBase* brick = FirstSolidBrick();
    ASSERT_NE(brick, nullptr);
    editor->Select(brick, false);
    CEditorPolygonTool* tool = editor->GetPolygonTool();
    tool->RefreshState();
    ASSERT_TRUE(tool->IsEnabled());
    editor->AttachTool(tool);
    tool->SetFocused(true);
    const Polygon2D& shape = brick->GetStyleSheet()->m_CollisionPoly;
    const Vector2 a = shape.GetPoint(0);
    const Vector2 b = shape.GetPoint(1);
    EXPECT_EQ(editor->GetCursor(ScreenPoint(*brick, a)), GetCursorFromTable(6));
    EXPECT_EQ(editor->GetCursor(ScreenPoint(*brick, Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2})), GetCursorFromTable(0))
        << "an edge, where \"Add Point\" would show";
    Tap(session, 0, kDeleteScan);
    EXPECT_EQ(editor->GetCursor(CPoint{300, 300}), GetCursorFromTable(0)) << "where \"New Polygon\" would show";
    ClickAt(session, CPoint{300, 300}, kLeftButton);
    ASSERT_TRUE(tool->IsDrawing());
    EXPECT_EQ(editor->GetCursor(CPoint{320, 300}), GetCursorFromTable(0)) << "drawing";
    ClickAt(session, CPoint{320, 300}, kRightButton);
    editor->CloseAttachedTool();
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_history.h"
#include "editor/properties/property_window.h"
#include "editor/tools/level_editor_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/app/clipboard.h"
#include "engine/app/input/typed_word_triggers.h"
#include "engine/core/color/color.h"
#include "engine/core/files/data_files.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object_files.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/menus/popup_list.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/skins/skin_theme.h"
#include "engine/ui/tree/key_codes.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in.h"
#include "game/bricks/plug_ins/brick_plug_in_move_between_points.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_editor_window.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/scripts/script_position.h"
#include "game/bricks/scripts/target_name_picker.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/tutorial.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_ai.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/game_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/file_save_counter.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/files/name_bytes.h"

namespace {

constexpr int32_t kKeyC = 46;
constexpr int32_t kKeyV = 47;
constexpr int32_t kRightArrowScan = 0x14D;
constexpr int32_t kDownArrowScan = 0x150;
constexpr int32_t kF7Scan = 65;

// A point over the brick that picking finds there, as near its sprite's
// position as can be.
bool PointOver(const CBrickBase& brick, CPoint& point)
{
    const CSprite* sprite = brick.GetSprite();
    const int32_t x = static_cast<int32_t>(sprite->m_Position.x);
    const int32_t y = static_cast<int32_t>(sprite->m_Position.y);
    for (int32_t ring = 0; ring <= 20; ring++)
    {
        for (int32_t dy = -ring; dy <= ring; dy++)
        {
            for (int32_t dx = -ring; dx <= ring; dx++)
            {
                if (std::abs(dx) != ring && std::abs(dy) != ring)
                    continue;
                point = CPoint{x + dx, y + dy};
                if (GetLevelEditor()->BrickAtPoint(point) == &brick)
                    return true;
            }
        }
    }
    return false;
}

// A point of the field in view, off the palette, further than the
// distance from every brick's sprite.
CPoint PointAwayFromBricks(float distance)
{
    const CRect& palette = GetLevelEditor()->GetToolPalette()->GetScreenRect();
    for (int32_t y = 60; y < 440; y += 10)
    {
        for (int32_t x = 60; x < 580; x += 10)
        {
            bool free = !RectContains(palette, CPoint{x, y});
            for (CSprite* s = GetPlayfield()->m_pBricks->GetHead(); s != nullptr && free; s = s->GetNext())
                free = std::hypot(s->m_Position.x - static_cast<float>(x), s->m_Position.y - static_cast<float>(y)) >
                       distance + 40.0f;
            if (free)
                return CPoint{x, y};
        }
    }
    return CPoint{-1, -1};
}

void CloseMenus()
{
    // The next sibling is taken first: a closed window leaves the tree.
    for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr;)
    {
        CJWindow* next = child->GetNextSibling();
        if (child->IsInputCaptureWindow())
            child->Close();
        child = next;
    }
}

// The program started with a script that only keeps it running, passed on
// to its main menu.
void StartAtMainMenu(CGameSessionDriver& session)
{
    session.AddFile("editor_session.txt", ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "editor_session.txt"));
    ASSERT_TRUE(session.RunUntil(
        300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
}

// As the menu's "Level Editor" does: the menu goes, a game starts on the
// set's first round and the editor opens over it.
void OpenEditorFromMenu(CGameSessionDriver& session)
{
    CloseMenus();
    ASSERT_TRUE(session.GetController()->StartNewGame(1, 0));
    OpenLevelEditor();
    RunPasses(session, 2);
    ASSERT_TRUE(IsLevelEditorOpen());
    // The editor's page, shown on a player's first opening, would take the
    // clicks meant for the round.
    DismissTutorialPages();
    RunPasses(session, 2);
}

// The inspector shows every property of a brick and covers much of the
// screen: it moves to the other side of the point the test clicks next.
void KeepInspectorOffPoint(CPoint point)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    const int32_t screenHeight = GetScreenWindow()->GetHeight();
    window->MoveTo(window->GetRect().left, point.y < screenHeight / 2 ? screenHeight - window->GetHeight() : 0);
}
} // namespace

// The editor opened over round 1 of the standard set, edited through the
// real input path: a brick clicked and dragged (4 pixels move nothing, 25
// with Shift move it unsnapped), copied and pasted at a free point, a band
// over both, then Escape to the main menu, which saves the round once.
TEST(LevelEditorSession, SelectDragCopyPasteAndLeaveSavesTheRound)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    RunPasses(session, 10);

    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    ASSERT_NE(editor, nullptr);
    const CRect rect = editor->GetRect();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 9999);
    EXPECT_EQ(rect.bottom, 9999);
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_NE(round, nullptr);
    const uint32_t bricksBefore = round->GetBrickCount();
    ASSERT_GT(bricksBefore, 0u);
    CBrickBase* a = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
    ASSERT_NE(a, nullptr);
    uint32_t indexOfA = 0;
    while (indexOfA < bricksBefore && round->GetBrick(indexOfA) != a)
        indexOfA++;
    ASSERT_LT(indexOfA, bricksBefore);
    const float ax = a->m_StartPosition.x;
    const float ay = a->m_StartPosition.y;
    CPoint p{};
    ASSERT_TRUE(PointOver(*a, p));

    InjectPointerMove(p.x, p.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    EXPECT_EQ(editor->GetSelection().GetCount(), 1u);
    EXPECT_EQ(editor->GetFirstSelected(), a);
    EXPECT_EQ(editor->GetCurrentObject(), a);

    InjectKey(kShiftScan, true);
    InjectPointerMove(p.x + 4, p.y);
    RunPasses(session, 1);
    EXPECT_EQ(a->m_StartPosition.x, ax) << "4 pixels are below the drag threshold";
    InjectPointerMove(p.x + 25, p.y);
    RunPasses(session, 1);
    InjectButton(kLeftButton, false, 1);
    InjectKey(kShiftScan, false);
    RunPasses(session, 1);
    EXPECT_EQ(a->m_StartPosition.x, ax + 25.0f);
    EXPECT_EQ(a->m_StartPosition.y, ay);

    Tap(session, kCtrlScan, kKeyC);
    const CPoint paste = PointAwayFromBricks(20.0f);
    ASSERT_NE(paste.x, -1);
    InjectPointerMove(paste.x, paste.y);
    RunPasses(session, 1);
    Tap(session, kCtrlScan, kKeyV);
    ASSERT_EQ(round->GetBrickCount(), bricksBefore + 1);
    CBrickBase* copy = round->GetBrick(bricksBefore);
    EXPECT_EQ(copy->m_StartPosition.x, static_cast<float>(paste.x - 34));
    EXPECT_EQ(copy->m_StartPosition.y, static_cast<float>(paste.y - 23));
    EXPECT_STREQ(copy->GetName().GetText(), a->GetName().GetText());
    EXPECT_EQ(editor->GetSelection().GetCount(), 1u);
    EXPECT_EQ(editor->GetCurrentObject(), copy);

    // A band begun with Ctrl on A, Ctrl let go before the release: the
    // band's bricks become the selection.
    CPoint overCopy{};
    ASSERT_TRUE(PointOver(*copy, overCopy));
    CPoint overA{};
    ASSERT_TRUE(PointOver(*a, overA));
    InjectPointerMove(overA.x, overA.y);
    InjectKey(kCtrlScan, true);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    EXPECT_TRUE(editor->IsRubberBandActive());
    InjectKey(kCtrlScan, false);
    InjectPointerMove(overCopy.x, overCopy.y);
    RunPasses(session, 1);
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);
    EXPECT_FALSE(editor->IsRubberBandActive());
    EXPECT_TRUE(editor->GetSelection().Contains(a));
    EXPECT_TRUE(editor->GetSelection().Contains(copy));

    // On the draw frame a selected brick's grid is outlined in bright green,
    // an unselected one's in dark green (pure greens, as the frame's colour
    // settings leave them).
    RunPasses(session, 1);
    const CFrame& frame = *session.GetController()->GetDirtyRectFrame();
    ASSERT_EQ(frame.GetBytesPerPixel(), 2);
    auto greensAround = [&frame](const CBrickBase& brick, int32_t lowest, int32_t highest) {
        const CSprite* sprite = brick.GetSprite();
        uint32_t count = 0;
        for (int32_t y = static_cast<int32_t>(sprite->m_Position.y) - 30; y < sprite->m_Position.y + 30; y++)
        {
            for (int32_t x = static_cast<int32_t>(sprite->m_Position.x) - 45; x < sprite->m_Position.x + 45; x++)
            {
                if (x < 0 || y < 0 || x >= frame.GetWidth() || y >= frame.GetHeight())
                    continue;
                const uint32_t word = ReadPixel(frame, x, y);
                const int32_t green = static_cast<int32_t>((word >> 5) & 0x3F);
                count += (word & 0xF81F) == 0 && green >= lowest && green <= highest ? 1 : 0;
            }
        }
        return count;
    };
    auto bright = [&](const CBrickBase& brick) { return greensAround(brick, 48, 63); };
    auto dark = [&](const CBrickBase& brick) { return greensAround(brick, 24, 40); };
    EXPECT_GT(bright(*a), 0u);
    EXPECT_GT(bright(*copy), 0u);
    // An unselected brick well away from both.
    CBrickBase* unselected = nullptr;
    for (uint32_t i = 0; i < round->GetBrickCount() && unselected == nullptr; i++)
    {
        CBrickBase* brick = round->GetBrick(i);
        auto far = [brick](const CBrickBase* other) {
            return std::hypot(brick->m_StartPosition.x - other->m_StartPosition.x,
                              brick->m_StartPosition.y - other->m_StartPosition.y) > 120.0f;
        };
        if (far(a) && far(copy))
            unselected = brick;
    }
    ASSERT_NE(unselected, nullptr);
    EXPECT_GT(dark(*unselected), 0u);
    EXPECT_EQ(bright(*unselected), 0u);

    CObject* saveObject = GetCurrentRoundSet()->GetSaveObject(0);
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(saveObject, path));

    Tap(session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_EQ(session.GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    RunPasses(session, 2);

    // Read back, the round has the copy and A where it was dragged to.
    CObject* reread = saveObject->CreateSameClass();
    ASSERT_TRUE(ReadObjectFromFile(reread, BytesOf(path), 0));
    CBrickLayout* saved = reread->IsKindOf(CBrickLayout::SGetClassInfo()) ? static_cast<CBrickLayout*>(reread)
                                                                           : nullptr;
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetBrickCount(), bricksBefore + 1);
    EXPECT_EQ(saved->GetBrick(indexOfA)->m_StartPosition.x, ax + 25.0f);
    EXPECT_EQ(saved->GetBrick(bricksBefore)->m_StartPosition.x, static_cast<float>(paste.x - 34));
    delete reread;

    // Reopened, the sprites stand where the bricks were saved.
    OpenEditorFromMenu(session);
    editor = GetLevelEditor();
    round = GetPlayfield()->GetCurrentRound();
    ASSERT_EQ(round->GetBrickCount(), bricksBefore + 1);
    copy = round->GetBrick(bricksBefore);
    ASSERT_NE(copy->GetSprite(), nullptr);
    EXPECT_EQ(copy->GetSprite()->m_Position.x, static_cast<float>(paste.x));
    EXPECT_EQ(copy->GetSprite()->m_Position.y, static_cast<float>(paste.y));

    // Delete with an inspector open on the brick: the inspector goes with it.
    // Opened, the inspector holds the keys (its name box takes Delete); a
    // press on the palette gives them to the palette, which deletes nothing;
    // a press on the brick gives them back to the field.
    ASSERT_TRUE(PointOver(*copy, overCopy));
    ClickAt(session, overCopy, kLeftButton);
    ASSERT_EQ(editor->GetCurrentObject(), copy);
    Tap(session, 0, kEnterScan);
    ASSERT_TRUE(IsPropertyWindowOpen());
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), copy);
    Tap(session, 0, kDeleteScan);
    EXPECT_EQ(round->GetBrickCount(), bricksBefore + 1);
    ASSERT_TRUE(IsPropertyWindowOpen());
    const CRect& palette = editor->GetToolPalette()->GetScreenRect();
    ClickAt(session, CPoint{palette.right - 2, palette.bottom - 2}, kLeftButton);
    Tap(session, 0, kDeleteScan);
    EXPECT_EQ(round->GetBrickCount(), bricksBefore + 1);
    ASSERT_TRUE(IsPropertyWindowOpen());
    KeepInspectorOffPoint(overCopy);
    ClickAt(session, overCopy, kLeftButton);
    ASSERT_TRUE(IsPropertyWindowOpen());
    Tap(session, 0, kDeleteScan);
    EXPECT_EQ(round->GetBrickCount(), bricksBefore);
    EXPECT_FALSE(IsPropertyWindowOpen());
    EXPECT_EQ(editor->GetSelection().GetCount(), 0u);
    EXPECT_EQ(editor->GetCurrentObject(), nullptr);

    // Restyle with an inspector open on the brick: the inspector ends on the
    // brick that took its place.
    a = round->GetBrick(indexOfA);
    ASSERT_TRUE(PointOver(*a, overA));
    ClickAt(session, overA, kLeftButton);
    Tap(session, 0, kEnterScan);
    ASSERT_TRUE(IsPropertyWindowOpen());
    KeepInspectorOffPoint(overA);
    const int32_t paletteStyle = editor->GetToolPalette()->GetSelectedStyleIndex();
    const CString nameOfA = a->GetName();
    const Vector2 positionOfA = a->m_StartPosition;
    a->ReplacePlugIns(new CBrickPlugInMoveBetweenPoints);
    ClickAt(session, overA, kRightButton);
    EXPECT_EQ(round->GetBrickCount(), bricksBefore);
    CBrickBase* restyled = editor->GetFirstSelected();
    ASSERT_NE(restyled, nullptr);
    ASSERT_NE(paletteStyle, -1);
    ASSERT_NE(restyled, a) << "the palette's first style is not A's";
    EXPECT_EQ(restyled->m_StyleSheet, paletteStyle);
    EXPECT_STREQ(restyled->GetName().GetText(), nameOfA.GetText());
    EXPECT_EQ(restyled->m_StartPosition.x, positionOfA.x);
    EXPECT_EQ(restyled->m_StartPosition.y, positionOfA.y);
    ASSERT_EQ(restyled->GetPlugIns().GetChildCount(), 1u);
    ASSERT_NE(restyled->GetPlugIns().GetChild(0), nullptr);
    EXPECT_EQ(restyled->GetPlugIns().GetChild(0)->GetClassInfo(), CBrickPlugInMoveBetweenPoints::SGetClassInfo());
    ASSERT_TRUE(IsPropertyWindowOpen());
    EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), restyled);
    // A right press on a brick of the palette's style changes nothing.
    KeepInspectorOffPoint(overA);
    ClickAt(session, overA, kRightButton);
    EXPECT_EQ(round->GetBrickCount(), bricksBefore);
    EXPECT_EQ(editor->GetFirstSelected(), restyled);

    // F7: a test game with markers, scored 0 and marked as cheated.
    Tap(session, 0, kF7Scan);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_TRUE(GetPlayfield()->m_EditorTestPlay);
    EXPECT_TRUE(GetPlayfield()->m_ShowMarkers);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 0u);
    // The test game's end opens the editor again; F6 plays without markers.
    OpenLevelEditor();
    RunPasses(session, 2);
    Tap(session, 0, kF6Scan);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_TRUE(GetPlayfield()->m_EditorTestPlay);
    EXPECT_FALSE(GetPlayfield()->m_ShowMarkers);
    OpenLevelEditor();
    RunPasses(session, 2);
    Tap(session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    EXPECT_EQ(session.GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The window's life and the gestures beside the clipboard, each through
// the real input path on round 1 of the standard set.
TEST(LevelEditorSession, WindowLifeMouseAndKeys)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    EXPECT_TRUE(GetTypedWordTriggers().IsEnabled());
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    OpenLevelEditor();
    EXPECT_EQ(GetLevelEditor(), editor) << "a second opening makes no second window";
    int32_t editors = 0;
    for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        editors += child == editor ? 1 : 0;
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(editor->GetTheme(), CJWindowClassicTheme::GetDefault());
    ASSERT_NE(GetFontLibrary().FindFont("Med Gold"), nullptr);
    EXPECT_EQ(editor->GetFont(), GetFontLibrary().FindFont("Med Gold"));
    EXPECT_EQ(editor->GetFrontChild(), static_cast<CJWindow*>(editor->GetToolPalette()));
    EXPECT_FALSE(GetTypedWordTriggers().IsEnabled());
    const uint32_t frames = GetEditorFrameCounter();
    RunPasses(session, 3);
    EXPECT_EQ(GetEditorFrameCounter() - frames, 3u);
    EditRoundIndex(static_cast<int32_t>(GetPlayfield()->GetRoundCount()));
    EXPECT_EQ(GetLevelEditor(), editor) << "a round beyond the set is ignored";

    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    CBrickBase* a = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
    ASSERT_NE(a, nullptr);
    CPoint overA{};
    ASSERT_TRUE(PointOver(*a, overA));
    ClickAt(session, overA, kLeftButton);

    // Arrows move one pixel, never snapped.
    const Vector2 start = a->m_StartPosition;
    Tap(session, 0, kRightArrowScan);
    Tap(session, 0, kDownArrowScan);
    EXPECT_EQ(a->m_StartPosition.x, start.x + 1.0f);
    EXPECT_EQ(a->m_StartPosition.y, start.y + 1.0f);

    // The middle button picks the style of the brick under the pointer.
    ClickAt(session, overA, kMiddleButton);
    EXPECT_EQ(editor->GetToolPalette()->GetSelectedStyleIndex(), a->m_StyleSheet);

    // The wheel steps the selection's style; back again the other way.
    const int32_t style = a->m_StyleSheet;
    const int32_t next = editor->NextAllowedStyle(*a, 1);
    InjectPointerMove(overA.x, overA.y);
    InjectWheel(1.0f);
    RunPasses(session, 2);
    EXPECT_EQ(a->m_StyleSheet, next);
    EXPECT_NE(next, 0);
    InjectWheel(-1.0f);
    RunPasses(session, 2);
    EXPECT_EQ(a->m_StyleSheet, style);

    // Right-dragging over empty space lays a row; no two bricks stand within
    // 5 pixels of each other.
    editor->GetToolPalette()->SetSnap(true);
    const uint32_t before = round->GetBrickCount();
    const CPoint from = PointAwayFromBricks(60.0f);
    ASSERT_NE(from.x, -1);
    InjectPointerMove(from.x, from.y);
    InjectButton(kRightButton, true, 1);
    RunPasses(session, 1);
    for (int32_t step = 1; step <= 6; step++)
    {
        InjectPointerMove(from.x + step, from.y);
        RunPasses(session, 1);
    }
    InjectButton(kRightButton, false, 1);
    RunPasses(session, 1);
    EXPECT_GE(round->GetBrickCount(), before + 1);
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        for (uint32_t j = i + 1; j < round->GetBrickCount(); j++)
        {
            const Vector2 p = round->GetBrick(i)->m_StartPosition;
            const Vector2 q = round->GetBrick(j)->m_StartPosition;
            EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 5.0f) << i << " " << j;
        }
    }
    // Unsnapped, one right press over empty space places one brick.
    editor->GetToolPalette()->SetSnap(false);
    const uint32_t beforePress = round->GetBrickCount();
    // Away from every brick of the round, those placed just now too, and
    // off the palette.
    const CRect palette = editor->GetToolPalette()->GetScreenRect();
    CPoint pressAt{-1, -1};
    for (int32_t y = 60; y < 440 && pressAt.x == -1; y += 10)
    {
        for (int32_t x = 60; x < 580 && pressAt.x == -1; x += 10)
        {
            bool free = x < palette.left - 10 || x > palette.right + 10 || y < palette.top - 10 ||
                        y > palette.bottom + 10;
            for (uint32_t i = 0; i < round->GetBrickCount() && free; i++)
            {
                const Vector2 at = round->GetBrick(i)->m_StartPosition;
                free = std::hypot(at.x + 34.0f - static_cast<float>(x), at.y + 23.0f - static_cast<float>(y)) > 100.0f;
            }
            if (free)
                pressAt = CPoint{x, y};
        }
    }
    ASSERT_NE(pressAt.x, -1);
    // Placing names no brick: the round's last number given stays, and only
    // a name asked for (the target picker's) takes the next one.
    const uint32_t lastIdBeforePress = round->m_LastBrickIdAssigned;
    ClickAt(session, pressAt, kRightButton);
    RunPasses(session, 2);
    ASSERT_EQ(round->GetBrickCount(), beforePress + 1);
    EXPECT_STREQ(round->GetBrick(beforePress)->GetName().GetText(), "");
    EXPECT_EQ(round->m_LastBrickIdAssigned, lastIdBeforePress);

    // Insert places one more under the pointer, unsnapped.
    const uint32_t placed = round->GetBrickCount();
    const CPoint insertAt = PointAwayFromBricks(60.0f);
    InjectPointerMove(insertAt.x, insertAt.y);
    RunPasses(session, 1);
    Tap(session, 0, kInsertScan);
    ASSERT_EQ(round->GetBrickCount(), placed + 1);
    EXPECT_EQ(round->GetBrick(placed)->m_StartPosition.x, static_cast<float>(insertAt.x - 34));
    EXPECT_EQ(round->GetBrick(placed)->m_StartPosition.y, static_cast<float>(insertAt.y - 23));
    // Insert leaves the key to the windows behind the editor.
    EXPECT_FALSE(editor->KeyDown(KEY_INSERT));
    EXPECT_EQ(round->GetBrickCount(), placed + 2);

    // Closed, no sprite of the playfield carries one of the round's bricks.
    Tap(session, 0, kEscapeScan);
    ASSERT_FALSE(IsLevelEditorOpen());
    EXPECT_TRUE(GetTypedWordTriggers().IsEnabled());
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        for (uint32_t i = 0; i < round->GetBrickCount(); i++)
            EXPECT_NE(sprite->GetAI(), static_cast<CSpriteAI*>(round->GetBrick(i)));
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

namespace {

// A window the test makes the editor's active tool: it keeps the codes of
// the selection notices.
class CRecordingActiveTool : public CJWindow
{
public:
    explicit CRecordingActiveTool(CJWindow* parent)
        : CJWindow(parent)
    {
    }
    void OnCommand(CJWindow* source, int32_t code) override
    {
        if (source == GetLevelEditor())
            m_Codes.push_back(code);
    }
    std::vector<int32_t> m_Codes;
};

// A tool attached to the editor that keeps the names of the calls it gets.
class CRecordingEditorTool : public CLevelEditorTool
{
public:
    explicit CRecordingEditorTool(CLevelEditorWindow* editor)
        : CLevelEditorTool(editor)
    {
    }
    bool TrackMouse(CPoint, CPoint, uint32_t, const CSequence*&) override { return Note("TrackMouse", false); }
    bool MouseDown(int32_t, CPoint) override { return Note("MouseDown", false); }
    bool MouseUp(int32_t, CPoint) override { return Note("MouseUp", false); }
    bool KeyDown(int32_t) override { return Note("KeyDown", false); }
    void Draw(CFrameInterface&) override { Note("Draw", false); }
    void SetFocused(bool focused) override { Note(focused ? "Focused" : "LostFocus", false); }
    void OnSelectionChanged() override { Note("OnSelectionChanged", false); }
    Vector2 ToToolCoordinates(CPoint point) const override
    {
        return Vector2{static_cast<float>(point.x), static_cast<float>(point.y)};
    }
    bool Heard(const std::string& call) const { return m_Calls.count(call) != 0; }

private:
    bool Note(const std::string& call, bool answer)
    {
        m_Calls.insert(call);
        return answer;
    }
    std::set<std::string> m_Calls;
};

std::vector<std::pair<int32_t, bool>> s_TutorialCalls;
std::vector<std::string> s_TutorialPages;

} // namespace

// The entry points other parts use, an active tool and an attached tool,
// and the refusals on a round whose file cannot be written.
TEST(LevelEditorSession, HooksToolsAndRefusedEdits)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    const CPlayfieldHooks savedHooks = GetPlayfieldHooks();
    GetPlayfieldHooks().ShowTutorial = [](int32_t page, bool forced) { s_TutorialCalls.emplace_back(page, forced); };
    GetPlayfieldHooks().ShowTutorialPage = [](const char* page) { s_TutorialPages.emplace_back(page); };
    OpenEditorFromMenu(session);
    EXPECT_EQ(s_TutorialPages, std::vector<std::string>{"Editor"});
    CLevelEditorWindow* editor = GetLevelEditor();
    CEditorHooks& hooks = GetEditorHooks();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_GE(round->GetBrickCount(), 3u);
    CBrickBase* a = round->GetBrick(0);
    CBrickBase* b = round->GetBrick(1);
    CBrickBase* c = round->GetBrick(2);

    // Select with add on a selected brick changes only the current object.
    hooks.SetSelection(CDynamicArray<CObject*>());
    editor->Select(a, false);
    editor->Select(b, true);
    editor->Select(a, true);
    EXPECT_EQ(editor->GetSelection().GetCount(), 2u);
    EXPECT_EQ(editor->GetCurrentObject(), a);

    // An active tool hears of every change and hides the palette; clicks
    // open no inspector; a double-click on the current brick confirms.
    CRecordingActiveTool* tool = new CRecordingActiveTool(editor);
    editor->AddChild(tool, 0);
    hooks.SetActiveTool(tool);
    EXPECT_FALSE(editor->GetToolPalette()->IsVisible());
    hooks.SetSelection(CDynamicArray<CObject*>());
    EXPECT_EQ(editor->GetSelection().GetCount(), 0u);
    EXPECT_EQ(editor->GetCurrentObject(), nullptr);
    ASSERT_EQ(tool->m_Codes, std::vector<int32_t>{1});
    CPoint overA{};
    ASSERT_TRUE(PointOver(*a, overA));
    ClickAt(session, overA, kLeftButton);
    EXPECT_FALSE(IsPropertyWindowOpen());
    EXPECT_EQ(editor->GetFirstSelected(), a);
    InjectPointerMove(overA.x, overA.y);
    InjectButton(kLeftButton, true, 1);
    InjectButton(kLeftButton, false, 1);
    InjectButton(kLeftButton, true, 2);
    InjectButton(kLeftButton, false, 2);
    RunPasses(session, 2);
    EXPECT_FALSE(IsPropertyWindowOpen());
    ASSERT_FALSE(tool->m_Codes.empty());
    EXPECT_EQ(tool->m_Codes.back(), 0);
    RunPasses(session, 2);
    EXPECT_FALSE(editor->GetToolPalette()->IsVisible()) << "hidden until the tool is cleared";
    hooks.ClearActiveTool();
    EXPECT_TRUE(editor->GetToolPalette()->IsVisible());
    tool->Close();

    // A unique name skips the names the round's bricks bear: the round's
    // last number given goes past the taken one to the next free.
    const CString prefix(c->GetDefaultNamePrefix());
    const uint32_t lastId = round->m_LastBrickIdAssigned;
    b->m_Name = prefix;
    b->m_Name.Append("#");
    b->m_Name.Append(std::to_string(lastId + 1).c_str());
    hooks.AssignUniqueName(c);
    EXPECT_NE(c->GetName().CompareNoCase(b->GetName()), 0);
    EXPECT_EQ(std::string(c->GetName().GetText()),
              std::string(prefix.GetText()) + "#" + std::to_string(lastId + 2));
    EXPECT_EQ(round->m_LastBrickIdAssigned, lastId + 2);
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        if (round->GetBrick(i) != c)
        {
            EXPECT_NE(round->GetBrick(i)->GetName().CompareNoCase(c->GetName()), 0);
        }
    }

    // An attached tool gets the editor's input, drawing and selection news.
    CRecordingEditorTool* attached = new CRecordingEditorTool(editor);
    editor->AttachTool(attached);
    ClickAt(session, overA, kLeftButton);
    Tap(session, 0, kRightArrowScan);
    hooks.SetSelection(CDynamicArray<CObject*>());
    RunPasses(session, 1);
    for (const char* call : {"MouseDown", "TrackMouse", "MouseUp", "KeyDown", "Draw", "OnSelectionChanged"})
        EXPECT_TRUE(attached->Heard(call)) << call;
    editor->CloseAttachedTool();
    EXPECT_TRUE(attached->Heard("LostFocus"));
    EXPECT_EQ(editor->GetAttachedTool(), nullptr);
    attached->Destroy();

    // A round whose file cannot be written: drags and the right button
    // change nothing, and the refusal page comes once the buttons are up.
    Tap(session, 0, kEscapeScan);
    ASSERT_FALSE(IsLevelEditorOpen());
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(GetCurrentRoundSet()->GetSaveObject(0), path));
    std::filesystem::permissions(GetDataPath(path.SystemBytes(), 0).GetText(), std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    OpenEditorFromMenu(session);
    editor = GetLevelEditor();
    EXPECT_FALSE(editor->IsRoundEditable());
    round = GetPlayfield()->GetCurrentRound();
    a = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
    ASSERT_TRUE(PointOver(*a, overA));
    const Vector2 start = a->m_StartPosition;
    const uint32_t count = round->GetBrickCount();
    s_TutorialCalls.clear();
    InjectPointerMove(overA.x, overA.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    InjectPointerMove(overA.x + 20, overA.y);
    RunPasses(session, 2);
    EXPECT_TRUE(editor->IsEditRefused());
    EXPECT_TRUE(s_TutorialCalls.empty()) << "not while a button is down";
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 2);
    EXPECT_EQ(a->m_StartPosition.x, start.x);
    ASSERT_EQ(s_TutorialCalls.size(), 1u);
    EXPECT_TRUE(s_TutorialCalls[0].second);
    EXPECT_EQ(s_TutorialCalls[0].first,
              GetTutorialLibrary().IndexOfObject(GetTutorialLibrary().GetByName("Editor Cannot Modify")));
    ClickAt(session, PointAwayFromBricks(60.0f), kRightButton);
    RunPasses(session, 1);
    EXPECT_EQ(round->GetBrickCount(), count);
    EXPECT_EQ(s_TutorialCalls.size(), 2u);
    Tap(session, 0, kEscapeScan);
    GetPlayfieldHooks() = savedHooks;
    session.ShutDown();
}

namespace {

// A click as a quick hand or a touchpad's tap makes it: pressed and let go
// within one pump of the events, then the passes the windows need.
void QuickClickAt(CGameSessionDriver& session, CPoint point, uint32_t button)
{
    InjectPointerMove(point.x, point.y);
    RunPasses(session, 1);
    InjectButton(button, true, 1);
    InjectButton(button, false, 1);
    RunPasses(session, 3);
}

// The object's file cannot be written, as the installed ones.
void MakeFileReadOnly(CObject* object)
{
    CFileName path;
    ASSERT_TRUE(GetObjectFileName(object, path));
    std::filesystem::permissions(GetDataPath(path.SystemBytes(), 0).GetText(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

void MakeFirstRoundReadOnly()
{
    MakeFileReadOnly(GetCurrentRoundSet()->GetSaveObject(0));
}

} // namespace

// On a round that cannot be changed, one quick right click on the field is
// refused with the page once; a click sends the page away, and from then
// on the mouse is the person's again: a quick click on a brick selects it,
// moves over the editor are no right button held, and no page comes back.
TEST(LevelEditorSession, AQuickRefusedRightClickShowsThePageOnceAndLetsTheButtonGo)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    MakeFirstRoundReadOnly();
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    ASSERT_FALSE(editor->IsRoundEditable());
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    const uint32_t count = round->GetBrickCount();
    CBrickBase* a = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
    CPoint overA;
    ASSERT_TRUE(PointOver(*a, overA));
    const CPoint free = PointAwayFromBricks(60.0f);

    QuickClickAt(session, free, kRightButton);
    EXPECT_TRUE(IsTutorialPageOpen()) << "the refusal shows no page";
    EXPECT_EQ(editor->GetCapturedButtons(), 0u) << "the right button is still held by the editor";
    // The page takes a click once its continue delay is over.
    RunPasses(session, 90);
    QuickClickAt(session, free, kLeftButton);
    RunPasses(session, 60);
    ASSERT_FALSE(IsTutorialPageOpen()) << "a click did not send the page away";

    for (const CPoint& point : {overA, free, overA})
    {
        QuickClickAt(session, point, kLeftButton);
        RunPasses(session, 10);
        EXPECT_FALSE(IsTutorialPageOpen()) << "the page came back on a plain click at " << point.x << "," << point.y;
        EXPECT_FALSE(editor->IsEditRefused());
        EXPECT_EQ(editor->GetCapturedButtons(), 0u);
    }
    EXPECT_EQ(editor->GetFirstSelected(), a) << "a click on a brick selects it";
    EXPECT_EQ(round->GetBrickCount(), count);
    DismissTutorialPages();
    RunPasses(session, 2);
    Tap(session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen());
    session.ShutDown();
}

// A brick's window, opened with Enter on the brick clicked: on a round the
// game installed every field is greyed, and a line above the pages says
// why; on a round that can be changed there is no such line.
TEST(LevelEditorSession, TheWindowOfABrickThatCannotChangeSaysTheRoundComesWithTheGame)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    for (bool installed : {false, true})
    {
        SCOPED_TRACE(installed ? "installed round" : "round of one's own");
        if (installed)
            MakeFirstRoundReadOnly();
        OpenEditorFromMenu(session);
        ASSERT_EQ(GetLevelEditor()->IsRoundEditable(), !installed);
        CBrickBase* a = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
        CPoint overA;
        ASSERT_TRUE(PointOver(*a, overA));
        QuickClickAt(session, overA, kLeftButton);
        Tap(session, 0, kEnterScan);
        ASSERT_TRUE(IsPropertyWindowOpen());
        CPropertyWindow* window = GetOpenPropertyWindow();
        EXPECT_EQ(window->GetObject(), a);
        EXPECT_EQ(window->IsEditable(), !installed);
        CJStaticText* notice = window->GetReadOnlyNotice();
        if (!installed)
            EXPECT_EQ(notice, nullptr);
        else
        {
            ASSERT_NE(notice, nullptr);
            EXPECT_STREQ(notice->GetText().GetText(), "This round comes with the game and cannot be changed.");
            EXPECT_TRUE(notice->IsVisibleInTree());
            const CRect& line = notice->GetScreenRect();
            const CRect& frame = window->GetScreenRect();
            EXPECT_GE(line.left, frame.left);
            EXPECT_LE(line.right, frame.right);
            EXPECT_LE(line.bottom, window->GetTabControl()->GetScreenRect().top) << "the line is over the pages";
        }
        CloseOpenPropertyWindow();
        RunPasses(session, 2);
        Tap(session, 0, kEscapeScan);
        ASSERT_FALSE(IsLevelEditorOpen());
    }
    session.ShutDown();
}

namespace {

constexpr int32_t kKeyX = 45;

// What a refused edit leaves as it was: the round's text, the selection
// and the clipboard.
struct CEditorKeeps
{
    std::string round;
    std::string set;
    std::vector<const CBrickBase*> selection;
    std::string clipboard;

    bool operator==(const CEditorKeeps&) const = default;
};

CEditorKeeps WhatTheEditorKeeps()
{
    CEditorKeeps keeps;
    uint32_t size = 0;
    uint8_t* text = WriteObjectToMemory(GetLevelEditor()->GetRound(), size);
    keeps.round.assign(reinterpret_cast<const char*>(text), size);
    std::free(text);
    text = WriteObjectToMemory(GetCurrentRoundSet(), size);
    keeps.set.assign(reinterpret_cast<const char*>(text), size);
    std::free(text);
    const CSelectedBricks& selection = GetLevelEditor()->GetSelection();
    for (uint32_t i = 0; i < selection.GetCount(); i++)
        keeps.selection.push_back(selection.Get(i));
    const uint8_t* block = GetClipboard().GetData("CObject", &size);
    if (block != nullptr)
        keeps.clipboard.assign(reinterpret_cast<const char*>(block), size);
    CString text8;
    if (GetClipboard().GetText(text8))
        keeps.clipboard.append(text8.GetText());
    return keeps;
}

// How often the page that says why an edit was refused was asked for.
size_t RefusalPagesAskedFor()
{
    const int32_t page = GetTutorialLibrary().IndexOfObject(GetTutorialLibrary().GetByName("Editor Cannot Modify"));
    return static_cast<size_t>(
        std::count_if(s_TutorialCalls.begin(), s_TutorialCalls.end(),
                      [page](const std::pair<int32_t, bool>& call) { return call.first == page; }));
}

// The pages shown as the game shows them, each noted first.
void NoteAndShowTutorial(int32_t page, bool forced)
{
    s_TutorialCalls.emplace_back(page, forced);
    ShowTutorial(page, forced);
}

// The places a gesture of the table aims at, and another brick than the
// one it edits.
struct CRefusalPlaces
{
    CPoint overBrick;
    CPoint free;
    CBrickBase* other;
};

using RefusalStep = void (*)(CGameSessionDriver& session, const CRefusalPlaces& at);

struct CRefusedEdit
{
    const char* gesture;
    // Made before what the editor keeps is taken: a window the gesture
    // needs, or nothing.
    RefusalStep before;
    RefusalStep act;
};

void PressMoveRelease(CGameSessionDriver& session, CPoint from, CPoint to, uint32_t button)
{
    InjectPointerMove(from.x, from.y);
    InjectButton(button, true, 1);
    RunPasses(session, 1);
    for (int32_t step = 1; step <= 4; step++)
    {
        InjectPointerMove(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
        RunPasses(session, 1);
    }
    InjectButton(button, false, 1);
    RunPasses(session, 1);
}

void NothingFirst(CGameSessionDriver&, const CRefusalPlaces&)
{
}

void PressDelete(CGameSessionDriver& session, const CRefusalPlaces&)
{
    Tap(session, 0, kDeleteScan);
}

void PressCtrlX(CGameSessionDriver& session, const CRefusalPlaces&)
{
    Tap(session, kCtrlScan, kKeyX);
}

void PressCtrlVOverFreeSpace(CGameSessionDriver& session, const CRefusalPlaces& at)
{
    InjectPointerMove(at.free.x, at.free.y);
    RunPasses(session, 1);
    Tap(session, kCtrlScan, kKeyV);
}

void DragTheBrick(CGameSessionDriver& session, const CRefusalPlaces& at)
{
    PressMoveRelease(session, at.overBrick, CPoint{at.overBrick.x + 24, at.overBrick.y + 12}, kLeftButton);
}

void PressDownArrow(CGameSessionDriver& session, const CRefusalPlaces&)
{
    Tap(session, 0, kDownArrowScan);
}

void RightClickFreeSpace(CGameSessionDriver& session, const CRefusalPlaces& at)
{
    QuickClickAt(session, at.free, kRightButton);
}

void RightDragOverTheBrick(CGameSessionDriver& session, const CRefusalPlaces& at)
{
    PressMoveRelease(session, at.overBrick, CPoint{at.overBrick.x + 8, at.overBrick.y}, kRightButton);
}

// Enter opens the selected brick's window; its "Debug" page shows the
// brick's position, the editor the clipboard keys reach there, and the
// other brick's position is on the clipboard as text.
void OpenThePositionWithAnotherOnTheClipboard(CGameSessionDriver& session, const CRefusalPlaces& at)
{
    Tap(session, 0, kEnterScan);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ClickPageTab(session, "Debug");
    // The row's label clicked: its box has the keys.
    const PropertyEditor* positionRow = nullptr;
    for (uint32_t i = 0; i < window->GetEditorCount() && positionRow == nullptr; i++)
        if (std::string(window->GetEditor(i)->GetProperty()->GetName()) == "Brick Position")
            positionRow = window->GetEditor(i);
    ASSERT_NE(positionRow, nullptr);
    ClickAt(session, CentreOf(positionRow->GetLabelWindow()), kLeftButton);
    RunPasses(session, 2);
    const PropertyEditor* current = window->FindEditorOnCurrentPage();
    ASSERT_NE(current, nullptr);
    ASSERT_STREQ(current->GetProperty()->GetName(), "Brick Position");
    CString position;
    current->GetProperty()->ToText(at.other, position);
    GetClipboard().SetText(position);
}

void TurnTheWheel(CGameSessionDriver& session, const CRefusalPlaces& at)
{
    InjectPointerMove(at.free.x, at.free.y);
    InjectWheel(1.0f);
    InjectWheel(1.0f);
    RunPasses(session, 2);
}

void PressInsertOverFreeSpace(CGameSessionDriver& session, const CRefusalPlaces& at)
{
    InjectPointerMove(at.free.x, at.free.y);
    RunPasses(session, 1);
    Tap(session, 0, kInsertScan);
}

// The palette's background list opened with a click on its arrow, the
// next background taken with Down (the round takes it at once) and the
// list closed with Enter where it is still open.
void ChooseTheNextBackground(CGameSessionDriver& session, const CRefusalPlaces&)
{
    const CRect& list = GetLevelEditor()->GetToolPalette()->GetBackgroundDropDown()->GetScreenRect();
    QuickClickAt(session, CPoint{list.right - 4, (list.top + list.bottom) / 2}, kLeftButton);
    ASSERT_NE(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr);
    Tap(session, 0, kDownArrowScan);
    if (dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()) != nullptr)
        Tap(session, 0, kEnterScan);
    ASSERT_EQ(dynamic_cast<CJPopupList*>(GetScreenWindow()->GetFrontChild()), nullptr);
}

// The menu item of the popup whose text begins with the caption.
CJMenuItem* MenuItemOf(CJPopupMenu* popup, const char* caption)
{
    for (CJWindow* item = popup != nullptr ? popup->GetFrontChild() : nullptr; item != nullptr;
         item = item->GetNextSibling())
    {
        if (std::string(item->GetText().GetText()).rfind(caption, 0) == 0)
            return static_cast<CJMenuItem*>(item);
    }
    return nullptr;
}

void OpenTheBricksWindow(CGameSessionDriver& session, const CRefusalPlaces&)
{
    Tap(session, 0, kEnterScan);
    ASSERT_NE(GetOpenPropertyWindow(), nullptr);
}

// Edit > Insert Property > Comment in the brick's window, clicked.
void InsertACommentProperty(CGameSessionDriver& session, const CRefusalPlaces&)
{
    CJMenuItem* edit = static_cast<CJMenuItem*>(GetOpenPropertyWindow()->GetMenuBar()->GetFrontChild());
    QuickClickAt(session, CentreOf(edit), kLeftButton);
    CJMenuItem* insert = MenuItemOf(edit->GetOpenSubmenu(), "Insert Property");
    ASSERT_NE(insert, nullptr);
    QuickClickAt(session, CentreOf(insert), kLeftButton);
    CJMenuItem* comment = MenuItemOf(insert->GetOpenSubmenu(), "Comment");
    ASSERT_NE(comment, nullptr);
    ASSERT_TRUE(comment->IsVisibleInTree());
    QuickClickAt(session, CentreOf(comment), kLeftButton);
}

// The palette's round number opens the "Rounds" window, its row 2
// selected.
void OpenTheRoundsWindow(CGameSessionDriver& session, const CRefusalPlaces&)
{
    QuickClickAt(session, CentreOf(GetLevelEditor()->GetToolPalette()->GetRoundNumberButton()), kLeftButton);
    auto* rounds = dynamic_cast<RoundSetEditorWindow*>(GetLevelEditor()->GetFrontChild());
    ASSERT_NE(rounds, nullptr);
    rounds->GetList()->SelectId(1, false);
}

// The button of the open "Rounds" window whose caption holds the text,
// clicked.
void ClickInTheRoundsWindow(CGameSessionDriver& session, const char* caption)
{
    CJButton* button = ButtonOf(GetLevelEditor()->GetFrontChild(), caption);
    ASSERT_NE(button, nullptr);
    QuickClickAt(session, CentreOf(button), kLeftButton);
}

void InsertARound(CGameSessionDriver& session, const CRefusalPlaces&)
{
    ClickInTheRoundsWindow(session, "Insert");
}

void DeleteARound(CGameSessionDriver& session, const CRefusalPlaces&)
{
    ClickInTheRoundsWindow(session, "Delete");
}

void MoveARoundDown(CGameSessionDriver& session, const CRefusalPlaces&)
{
    ClickInTheRoundsWindow(session, "Move Down");
}

// The editor over a round that comes with the game, the pages it shows
// noted; the hooks as they were are kept for the end.
void OpenEditorOverAnInstalledRound(CGameSessionDriver& session, CPlayfieldHooks& savedHooks)
{
    StartAtMainMenu(session);
    MakeFirstRoundReadOnly();
    MakeFileReadOnly(GetCurrentRoundSet());
    OpenEditorFromMenu(session);
    savedHooks = GetPlayfieldHooks();
    GetPlayfieldHooks().ShowTutorial = NoteAndShowTutorial;
}

} // namespace

// On a round that comes with the game every edit is refused through the
// real input, and each says why: the page comes once for the gesture,
// and the round, its set, the selection and the clipboard are as they
// were.
TEST(LevelEditorSession, EveryRefusedEditShowsThePageOnceAndChangesNothing)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    CPlayfieldHooks savedHooks;
    OpenEditorOverAnInstalledRound(session, savedHooks);
    CLevelEditorWindow* editor = GetLevelEditor();
    ASSERT_FALSE(editor->IsRoundEditable());
    CBrickBase* a = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
    CBrickBase* b = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead()->GetNext());
    ASSERT_NE(b, nullptr);
    CRefusalPlaces places{};
    places.other = b;
    CPoint overB{};
    ASSERT_TRUE(PointOver(*a, places.overBrick));
    ASSERT_TRUE(PointOver(*b, overB));
    places.free = PointAwayFromBricks(60.0f);
    // Another brick on the clipboard than the one the cut takes.
    QuickClickAt(session, overB, kLeftButton);
    Tap(session, kCtrlScan, kKeyC);

    const CRefusedEdit edits[] = {
        {"Delete", NothingFirst, PressDelete},
        {"Ctrl+X", NothingFirst, PressCtrlX},
        {"Ctrl+V", NothingFirst, PressCtrlVOverFreeSpace},
        {"a drag of the brick", NothingFirst, DragTheBrick},
        {"the arrow's nudge", NothingFirst, PressDownArrow},
        {"the right button on an empty spot", NothingFirst, RightClickFreeSpace},
        {"the right button dragged over the brick", NothingFirst, RightDragOverTheBrick},
        {"the wheel", NothingFirst, TurnTheWheel},
        {"Ctrl+V into the brick's position", OpenThePositionWithAnotherOnTheClipboard, PressCtrlVOverFreeSpace},
        {"Insert", NothingFirst, PressInsertOverFreeSpace},
        {"the background list", NothingFirst, ChooseTheNextBackground},
        {"Insert Property > Comment in the brick's window", OpenTheBricksWindow, InsertACommentProperty},
        {"the round list's Insert", OpenTheRoundsWindow, InsertARound},
        {"the round list's Delete", OpenTheRoundsWindow, DeleteARound},
        {"the round list's Move Down", OpenTheRoundsWindow, MoveARoundDown},
    };
    for (const CRefusedEdit& edit : edits)
    {
        SCOPED_TRACE(edit.gesture);
        QuickClickAt(session, places.overBrick, kLeftButton);
        ASSERT_EQ(editor->GetSingleSelected(), a);
        edit.before(session, places);
        const CEditorKeeps before = WhatTheEditorKeeps();
        s_TutorialCalls.clear();
        edit.act(session, places);
        RunPasses(session, 30);
        EXPECT_EQ(RefusalPagesAskedFor(), 1u);
        EXPECT_TRUE(IsTutorialPageOpen());
        EXPECT_TRUE(WhatTheEditorKeeps() == before) << "the refused edit changed the round, selection or clipboard";
        DismissTutorialPages();
        RunPasses(session, 3);
        CloseOpenPropertyWindow();
        if (auto* rounds = dynamic_cast<RoundSetEditorWindow*>(editor->GetFrontChild()))
            rounds->Close();
        RunPasses(session, 2);
        EXPECT_EQ(editor->GetToolPalette()->GetBackgroundDropDown()->GetSelectedId(), editor->GetRound()->m_Background)
            << "the background list shows another background than the round's";
    }
    GetPlayfieldHooks() = savedHooks;
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

// A round whose save fails as the editor leaves it (its file became
// read-only while it was edited), its background changed in the palette's
// list: "Leave Unsaved" leaves the round as its file holds it, in the
// game that follows and in the editor opened again.
TEST(LevelEditorSession, LeaveUnsavedMakesTheRoundTheStoredOneAgain)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    ASSERT_TRUE(editor->IsRoundEditable());
    CBrickLayout* round = editor->GetRound();
    const int32_t background = round->m_Background;
    uint32_t size = 0;
    uint8_t* text = WriteObjectToMemory(round, size);
    const std::string stored(reinterpret_cast<const char*>(text), size);
    std::free(text);
    ChooseTheNextBackground(session, CRefusalPlaces{});
    ASSERT_NE(round->m_Background, background);
    MakeFirstRoundReadOnly();

    Tap(session, 0, kEscapeScan);
    ASSERT_TRUE(IsLevelEditorOpen());
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    ASSERT_NE(box, nullptr);
    ASSERT_STREQ(box->GetText().GetText(), "Round Not Saved");
    CJButton* leave = ButtonOf(box, "Leave Unsaved");
    ASSERT_NE(leave, nullptr);
    QuickClickAt(session, CentreOf(leave), kLeftButton);
    RunPasses(session, 2);
    ASSERT_FALSE(IsLevelEditorOpen());
    EXPECT_EQ(session.GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    CBrickLayout* after = GetCurrentRoundSet()->GetRound(0);
    EXPECT_EQ(after->m_Background, background) << "the round left unsaved keeps the changed background";
    text = WriteObjectToMemory(after, size);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(text), size) == stored)
        << "the round in memory is not the stored one";
    std::free(text);

    OpenEditorFromMenu(session);
    EXPECT_EQ(GetLevelEditor()->GetToolPalette()->GetBackgroundDropDown()->GetSelectedId(), background);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
    Tap(session, 0, kEscapeScan);
    EXPECT_FALSE(IsLevelEditorOpen()) << "the stored round is saved as it is, without a word";
    session.ShutDown();
}

namespace {

constexpr int32_t kKeyA = 30;

// The greyed field of the named property of the open window: the control
// that follows its label on the page, as a click on its row finds it.
CJWindow* GreyedFieldOf(const CPropertyWindow& window, const char* property)
{
    for (uint32_t i = 0; i < window.GetEditorCount(); i++)
    {
        const PropertyEditor* editor = window.GetEditor(i);
        if (std::strcmp(editor->GetProperty()->GetName(), property) == 0 && editor->GetLabelWindow() != nullptr)
            return editor->GetLabelWindow()->NextTabStop();
    }
    return nullptr;
}

} // namespace

// Letters typed into the greyed "Name" of a brick on a round that comes
// with the game are no commands of the window: "a" opens no Asset
// Dependency Browser and "x" closes nothing; the refusal's page says why
// once, and the name stays as it was.
TEST(LevelEditorSession, LettersTypedIntoAGreyedFieldAreRefusedOnceAndRunNoHotkey)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    CPlayfieldHooks savedHooks;
    OpenEditorOverAnInstalledRound(session, savedHooks);
    CBrickBase* a = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
    CPoint overA;
    ASSERT_TRUE(PointOver(*a, overA));
    QuickClickAt(session, overA, kLeftButton);
    Tap(session, 0, kEnterScan);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsEditable());
    CJWindow* name = GreyedFieldOf(*window, "Name");
    ASSERT_NE(name, nullptr);
    ASSERT_FALSE(name->IsEnabled());
    const std::string nameBefore = a->GetName().GetText();
    QuickClickAt(session, CentreOf(name), kLeftButton);
    ASSERT_TRUE(name->IsFocused()) << "the click on the greyed field did not give it the keys";

    s_TutorialCalls.clear();
    Tap(session, 0, kKeyA);
    Tap(session, 0, kKeyX);
    RunPasses(session, 30);
    EXPECT_EQ(FindShownWindow(GetScreenWindow(), "Asset Dependency Browser"), nullptr);
    EXPECT_EQ(GetOpenPropertyWindow(), window) << "a letter closed the window";
    EXPECT_EQ(RefusalPagesAskedFor(), 1u);
    EXPECT_EQ(std::string(a->GetName().GetText()), nameBefore);
    DismissTutorialPages();
    RunPasses(session, 3);
    GetPlayfieldHooks() = savedHooks;
    CloseOpenPropertyWindow();
    RunPasses(session, 2);
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

namespace {

// A copy of the brick, appended to the round at the position.
CBrickBase* AddCopyAt(CBrickLayout& round, const CBrickBase& brick, const Vector2& at)
{
    CBrickBase* copy = static_cast<CBrickBase*>(brick.CreateSameClass());
    copy->m_StartPosition = at;
    round.AppendBrick(copy);
    GetLevelEditor()->RelayRound(true);
    return copy;
}

void Drag(CGameSessionDriver& session, CPoint from, const std::vector<CPoint>& steps, bool ctrl)
{
    InjectPointerMove(from.x, from.y);
    if (ctrl)
        InjectKey(kCtrlScan, true);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    for (const CPoint& step : steps)
    {
        InjectPointerMove(step.x, step.y);
        RunPasses(session, 1);
    }
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);
    if (ctrl)
        InjectKey(kCtrlScan, false);
    RunPasses(session, 1);
}

} // namespace

// The left button's picking, threshold, group drag and bands, the vertex
// snap, and the style steps of the wheel.
TEST(LevelEditorSession, PickingDraggingBandsSnapAndStyles)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    editor->GetToolPalette()->SetSnap(false);
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_GE(round->GetBrickCount(), 3u);

    // Of two overlapping bricks the one standing nearer the point is picked;
    // empty space picks none.
    const CPoint space = PointAwayFromBricks(80.0f);
    ASSERT_NE(space.x, -1);
    const Vector2 q{static_cast<float>(space.x - 34), static_cast<float>(space.y - 23)};
    CBrickBase* lower = AddCopyAt(*round, *round->GetBrick(0), q);
    CBrickBase* upper = AddCopyAt(*round, *lower, Vector2{q.x + 6.0f, q.y});
    EXPECT_EQ(editor->BrickAtPoint(CPoint{space.x + 6, space.y}), upper);
    EXPECT_EQ(editor->BrickAtPoint(CPoint{space.x, space.y}), lower);
    EXPECT_EQ(editor->BrickAtPoint(PointAwayFromBricks(60.0f)), nullptr);
    // Inside a brick's picture but on a transparent pixel of it (and of
    // every other sprite): no brick.
    {
        CPoint clear{-1, -1};
        CRect bounds{};
        lower->GetSprite()->GetBounds(bounds);
        for (int32_t y = bounds.top; y < bounds.bottom && clear.x == -1; y++)
        {
            for (int32_t x = bounds.left; x < bounds.right && clear.x == -1; x++)
            {
                bool covered = false;
                for (CSprite* s = GetPlayfield()->m_pBricks->GetHead(); s != nullptr && !covered; s = s->GetNext())
                    covered = s->HitTestPoint(x, y);
                if (!covered)
                    clear = CPoint{x, y};
            }
        }
        ASSERT_NE(clear.x, -1) << "the brick's picture has transparent corners";
        EXPECT_EQ(editor->BrickAtPoint(clear), nullptr);
        EXPECT_TRUE(lower->GetSprite()->HitTestPoint(space.x, space.y));
    }

    // Four pixels move nothing; the fifth moves by the whole five.
    CPoint overUpper{};
    ASSERT_TRUE(PointOver(*upper, overUpper));
    const Vector2 before = upper->m_StartPosition;
    InjectPointerMove(overUpper.x, overUpper.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(session, 1);
    InjectPointerMove(overUpper.x + 4, overUpper.y);
    RunPasses(session, 1);
    EXPECT_EQ(upper->m_StartPosition.x, before.x);
    InjectPointerMove(overUpper.x + 5, overUpper.y);
    RunPasses(session, 1);
    EXPECT_EQ(upper->m_StartPosition.x, before.x + 5.0f);
    EXPECT_EQ(upper->m_StartPosition.y, before.y);
    InjectButton(kLeftButton, false, 1);
    RunPasses(session, 1);

    // A press on a selected brick of three keeps all three; the drag moves
    // them all.
    CBrickBase* three[] = {round->GetBrick(0), round->GetBrick(1), round->GetBrick(2)};
    CDynamicArray<CObject*> objects;
    for (CBrickBase* brick : three)
        objects.Add(brick);
    editor->SetSelection(objects);
    Vector2 starts[3];
    for (int32_t i = 0; i < 3; i++)
        starts[i] = three[i]->m_StartPosition;
    CPoint overSecond{};
    ASSERT_TRUE(PointOver(*three[1], overSecond));
    Drag(session, overSecond, {{overSecond.x + 6, overSecond.y}, {overSecond.x + 10, overSecond.y}}, false);
    EXPECT_EQ(editor->GetSelection().GetCount(), 3u);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(three[i]->m_StartPosition.x, starts[i].x + 10.0f) << i;

    // A band of no size with Ctrl toggles the brick under it: out, then in.
    CPoint overFirst{};
    ASSERT_TRUE(PointOver(*three[0], overFirst));
    Drag(session, overFirst, {}, true);
    EXPECT_EQ(editor->GetSelection().GetCount(), 2u);
    EXPECT_FALSE(editor->GetSelection().Contains(three[0]));
    Drag(session, overFirst, {}, true);
    EXPECT_EQ(editor->GetSelection().GetCount(), 3u);
    EXPECT_TRUE(editor->GetSelection().Contains(three[0]));
    EXPECT_EQ(editor->GetCurrentObject(), three[0]);
    // A press on an unselected brick makes it the whole selection.
    Drag(session, space, {{space.x + 1, space.y}}, false);
    EXPECT_FALSE(editor->GetSelection().Contains(three[0]));
    EXPECT_TRUE(editor->GetSelection().Contains(lower));
    // A band with Ctrl over a selected and an unselected brick: the one
    // goes, the other comes.
    ASSERT_FALSE(editor->GetSelection().Contains(upper));
    Drag(session, CPoint{space.x - 70, space.y - 40}, {{space.x, space.y}, {space.x + 70, space.y + 40}}, true);
    EXPECT_FALSE(editor->GetSelection().Contains(lower));
    EXPECT_TRUE(editor->GetSelection().Contains(upper));
    EXPECT_EQ(editor->GetSelection().GetCount(), 1u);

    // The snap: a corner 4 pixels from a neighbour's jumps onto it and stays
    // while the carried pull is 6 or less; the next step lets go with all of
    // it.
    upper->m_StartPosition = Vector2{q.x + 4.0f, q.y};
    lower->m_StartPosition = q;
    editor->RelayRound(true);
    objects.RemoveAll();
    objects.Add(upper);
    editor->SetSelection(objects);
    const float expected[] = {q.x, q.x, q.x, q.x + 8.0f};
    for (float x : expected)
    {
        editor->SnapSelection(1, 0, 6);
        editor->RelayRound(true);
        EXPECT_EQ(upper->m_StartPosition.x, x);
    }

    // The wheel steps through the styles the round offers, never to entry
    // 0, and comes round to the start; over two classes it does nothing.
    const int32_t start = upper->m_StyleSheet;
    int32_t style = start;
    for (uint32_t i = 0; i < GetBrickStyleSheetLibrary().GetCount(); i++)
    {
        upper->m_StyleSheet = style;
        style = editor->NextAllowedStyle(*upper, 1);
        EXPECT_NE(style, 0);
        if (style == start)
            break;
    }
    EXPECT_EQ(style, start);
    upper->m_StyleSheet = start;
    // A brick of another class beside them, made from the first style
    // sheet whose bricks are of another class.
    CBrickBase* other = nullptr;
    for (uint32_t i = 1; i < GetBrickStyleSheetLibrary().GetCount() && other == nullptr; i++)
    {
        CBrickStyleSheet* sheet = GetBrickStyleSheetLibrary().GetItemObject(i);
        if (sheet == nullptr || sheet->GetBrickClass() == upper->GetClassInfo())
            continue;
        other = static_cast<CBrickBase*>(sheet->GetBrickClass()->CreateObject());
        other->SetDefaults();
        other->SetStyleSheetIfCompatible(static_cast<int32_t>(i));
        other->m_StartPosition = Vector2{q.x, q.y + 60.0f};
        round->AppendBrick(other);
        editor->RelayRound(true);
    }
    ASSERT_NE(other, nullptr);
    {
        objects.RemoveAll();
        objects.Add(upper);
        objects.Add(other);
        editor->SetSelection(objects);
        const int32_t otherStyle = other->m_StyleSheet;
        InjectWheel(1.0f);
        RunPasses(session, 2);
        EXPECT_EQ(upper->m_StyleSheet, start);
        EXPECT_EQ(other->m_StyleSheet, otherStyle);
    }

    // With Alt held a move leaves the brick's relative script points where
    // they stood on the field; without it they go along with the brick.
    auto* mover = new CBrickPlugInMoveBetweenPoints;
    delete mover->m_pPoint1;
    mover->m_pPoint1 = new CScriptPositionPointRelativeToBrickStartingPosition(Vector2{10.0f, 0.0f});
    upper->ReplacePlugIns(mover);
    objects.RemoveAll();
    objects.Add(upper);
    editor->SetSelection(objects);
    const Vector2 pointBefore = mover->m_pPoint1->GetPosition(upper);
    InjectKey(kAltScan, true);
    RunPasses(session, 1);
    editor->MoveSelection(5, 3);
    InjectKey(kAltScan, false);
    RunPasses(session, 1);
    EXPECT_EQ(mover->m_pPoint1->GetPosition(upper).x, pointBefore.x);
    EXPECT_EQ(mover->m_pPoint1->GetPosition(upper).y, pointBefore.y);
    editor->MoveSelection(5, 3);
    EXPECT_EQ(mover->m_pPoint1->GetPosition(upper).x, pointBefore.x + 5.0f);
    EXPECT_EQ(mover->m_pPoint1->GetPosition(upper).y, pointBefore.y + 3.0f);
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

// The script target picker over the real editor: a click on "A" and a Ctrl
// click on an unnamed brick name both, the unnamed one newly named; OK
// writes the names into the field. A double-click picks the clicked brick.
TEST(LevelEditorSession, TargetNamePickerPicksBricksInTheEditor)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_GE(round->GetBrickCount(), 2u);
    CBrickBase* named = round->GetBrick(0);
    CBrickBase* unnamed = round->GetBrick(1);
    named->m_Name = "A";
    unnamed->m_Name = "";
    CPoint overNamed{};
    CPoint overUnnamed{};
    ASSERT_TRUE(PointOver(*named, overNamed));
    ASSERT_TRUE(PointOver(*unnamed, overUnnamed));

    CJWindow* inspector = new CJWindow(editor);
    editor->AddChild(inspector, 0);
    inspector->SetRect(CRect{0, 560, 200, 600});
    CJEditBox* field = new CJEditBox(inspector, "");
    inspector->AddChild(field, 0);
    auto openPicker = [&]() {
        TargetNamePicker* picker = new TargetNamePicker(editor, inspector, field);
        editor->AddChildFront(picker);
        const CRect rect = picker->GetRect();
        picker->SetRect(CRect{780 - (rect.right - rect.left), 580 - (rect.bottom - rect.top), 780, 580});
        RunPasses(session, 1);
        return picker;
    };

    TargetNamePicker* picker = openPicker();
    EXPECT_EQ(editor->GetActiveTool(), picker);
    ClickAt(session, overNamed, kLeftButton);
    EXPECT_STREQ(picker->GetEditBox()->GetText().GetText(), "A");
    Drag(session, overUnnamed, {}, true);
    ASSERT_TRUE(unnamed->GetName().HasText());
    const std::string both = std::string("A, ") + unnamed->GetName().GetText();
    EXPECT_EQ(std::string(picker->GetEditBox()->GetText().GetText()), both);
    const CRect ok = picker->GetOkButton()->GetScreenRect();
    ClickAt(session, CPoint{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2}, kLeftButton);
    RunPasses(session, 1);
    EXPECT_EQ(std::string(field->GetText().GetText()), both);
    EXPECT_EQ(editor->GetActiveTool(), nullptr);

    field->SetText(CString(""));
    openPicker();
    ClickAt(session, overUnnamed, kLeftButton);
    InjectPointerMove(overUnnamed.x, overUnnamed.y);
    InjectButton(kLeftButton, true, 1);
    InjectButton(kLeftButton, false, 1);
    InjectButton(kLeftButton, true, 2);
    InjectButton(kLeftButton, false, 2);
    RunPasses(session, 3);
    EXPECT_STREQ(field->GetText().GetText(), unnamed->GetName().GetText());
    EXPECT_EQ(editor->GetActiveTool(), nullptr);
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

// The editor's page shows on a player's first opening only.
TEST(LevelEditorSession, TheEditorPageShowsOncePerPlayer)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    // The page tells what the buttons, the wheel and the keys do; the
    // refusal's page says why and what to do instead.
    const CTutorial* page = GetTutorialLibrary().GetByName("Editor");
    ASSERT_NE(page, nullptr);
    const std::string text = page->m_Text.m_Source.GetText();
    for (const char* word : {"Left button", "Right button", "middle button", "wheel", "Shift", "Ctrl", "Arrows",
                             "Enter", "Insert", "Delete", "F7", "F6", "Escape"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    const CTutorial* refusal = GetTutorialLibrary().GetByName("Editor Cannot Modify");
    ASSERT_NE(refusal, nullptr);
    EXPECT_NE(std::string(refusal->m_Text.m_Source.GetText()).find("copy"), std::string::npos);
    // Where the copy is made: a set of the player's own.
    EXPECT_NE(std::string(refusal->m_Text.m_Source.GetText()).find("File > Select/Create Round Set"),
              std::string::npos);
    // A player who has seen no page yet.
    GetTutorialHistory(*GetStats().GetCurrentPlayer()).Reset();
    for (bool first : {true, false})
    {
        SCOPED_TRACE(first ? "first opening" : "second opening");
        CloseMenus();
        ASSERT_TRUE(session.GetController()->StartNewGame(1, 0));
        OpenLevelEditor();
        ASSERT_TRUE(IsLevelEditorOpen());
        // The page window comes with the editor, in the same call.
        EXPECT_EQ(IsTutorialPageOpen(), first);
        DismissTutorialPages();
        RunPasses(session, 2);
        Tap(session, 0, kEscapeScan);
        ASSERT_FALSE(IsLevelEditorOpen());
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The round title a play's start puts up for four seconds goes when the
// editor opens over the round: F6 back from a test play whose title is
// still up, and F6 from the main menu, whose attract round puts up no title
// of its own, over one left on screen there.
TEST(LevelEditorSession, OpeningTheEditorTakesDownThePlaysRoundTitle)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    COnScreenMessage* message = GetOnScreenMessage();
    struct Opening
    {
        const char* how;
        const char* title; // none: a title left on screen
    };
    const Opening openings[] = {{"from the main menu", nullptr}, {"back from a test play", "First Wall"}};
    for (const Opening& opening : openings)
    {
        SCOPED_TRACE(opening.how);
        const char* title = opening.title;
        if (title == nullptr)
        {
            // Once the attract round has begun as before.
            RunPasses(session, 240);
            ASSERT_STREQ(message->GetText().GetText(), "");
            title = "Left Over";
            message->Show(CString(title));
        }
        ASSERT_TRUE(session.RunUntil(1500, [&] {
            DismissTutorialPages();
            return std::string(message->GetText().GetText()) == title;
        })) << message->GetText().GetText();
        // The page on launching comes as the test play begins; F6 is
        // refused while a page stands.
        if (opening.title != nullptr)
        {
            ASSERT_TRUE(session.RunUntil(120, [] { return IsTutorialPageOpen(); }));
        }
        DismissTutorialPages();
        RunPasses(session, 2);
        ASSERT_GT(message->GetTimeLeft(), 1.0f);
        Tap(session, 0, kF6Scan);
        ASSERT_TRUE(IsLevelEditorOpen());
        EXPECT_STREQ(message->GetText().GetText(), "");
        EXPECT_EQ(message->GetTimeLeft(), 0.0f);
        DismissTutorialPages();
        RunPasses(session, 60);
        EXPECT_STREQ(message->GetText().GetText(), "");
        // The test play that the next opening comes back from.
        Tap(session, 0, kF7Scan);
        ASSERT_FALSE(IsLevelEditorOpen());
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// F6 plays the round without markers, cheat-marked and scored 0; the last
// ball lost in that test game brings the editor back over the round.
TEST(LevelEditorSession, ALostBallInTheTestGameReopensTheEditor)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    Tap(session, 0, kF6Scan);
    ASSERT_FALSE(IsLevelEditorOpen());
    CPlayfield* playfield = GetPlayfield();
    ASSERT_TRUE(playfield->m_EditorTestPlay);
    EXPECT_FALSE(playfield->m_ShowMarkers);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    EXPECT_EQ(GetStats().GetCurrentGame().m_PointsScored, 0u);

    // The ball in play goes once the round has been laid; no ball is left
    // in reserve.
    bool lost = false;
    for (int32_t pass = 0; pass < 1200 && !IsLevelEditorOpen(); pass++)
    {
        DismissTutorialPages();
        // A while of play first: the test game goes on by itself.
        if (!lost && pass >= 60 && !playfield->IsLayingBricks() && playfield->m_pBallsInPlay->GetHead() != nullptr)
        {
            playfield->m_BallsInReserve = 0;
            for (CSprite* ball = playfield->m_pBallsInPlay->GetHead(); ball != nullptr; ball = ball->GetNext())
                ball->Kill();
            lost = true;
        }
        ASSERT_TRUE(session.Pass());
    }
    EXPECT_TRUE(lost);
    EXPECT_TRUE(IsLevelEditorOpen());
    // The page on launching, which the test game's first step brought, may
    // still stand over the editor: it takes the next key.
    DismissTutorialPages();
    RunPasses(session, 2);
    Tap(session, 0, kEscapeScan);
    EXPECT_EQ(session.GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    session.ShutDown();
}

namespace {

// A plug-in that keeps the last record the editor's marks passed its brick.
class CContextRecordingPlugIn : public CBrickPlugIn
{
public:
    void DrawEditorOverlay(EditorDrawContext& context) override
    {
        m_Seen = true;
        m_Context = context;
    }
    bool m_Seen = false;
    EditorDrawContext m_Context{};
};

// A sprite behaviour that is no brick and gives its sprite a square.
class CSquareBehaviour : public CSpriteAI
{
public:
    void Update(CSprite*, int32_t) override {}
    Polygon2D* GetCollisionPolygon(CSprite*) override { return &m_Square; }
    Polygon2D m_Square = TestSquare(10.0f);
};

} // namespace

// The marks the editor draws over each sprite: a brick is told whether it
// is selected ({selected, 1, 255} or {not, 1, 0}); any other sprite with a
// polygon gets its outline in dark green (0, 128, 0) on a 5-6-5 frame.
TEST(LevelEditorSession, MarksTellBricksTheirSelectionAndOutlineOtherSprites)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    ASSERT_GE(round->GetBrickCount(), 2u);
    CBrickBase* selected = round->GetBrick(0);
    CBrickBase* other = round->GetBrick(1);
    auto* selectedRecord = new CContextRecordingPlugIn;
    auto* otherRecord = new CContextRecordingPlugIn;
    selected->ReplacePlugIns(selectedRecord);
    other->ReplacePlugIns(otherRecord);
    CDynamicArray<CObject*> objects;
    objects.Add(selected);
    editor->SetSelection(objects);

    CFrame frame;
    frame.Create(640, 480, 16);
    frame.FillBytes(0);
    GetEditorHooks().DrawEditorMarks(&frame, selected->GetSprite());
    GetEditorHooks().DrawEditorMarks(&frame, other->GetSprite());
    ASSERT_TRUE(selectedRecord->m_Seen);
    ASSERT_TRUE(otherRecord->m_Seen);
    EXPECT_TRUE(selectedRecord->m_Context.selected);
    EXPECT_EQ(selectedRecord->m_Context.flags, 1);
    EXPECT_EQ(selectedRecord->m_Context.intensity, 255);
    EXPECT_EQ(selectedRecord->m_Context.sprite, selected->GetSprite());
    EXPECT_FALSE(otherRecord->m_Context.selected);
    EXPECT_EQ(otherRecord->m_Context.flags, 1);
    EXPECT_EQ(otherRecord->m_Context.intensity, 0);
    EXPECT_EQ(selectedRecord->m_Context.editorCounter, static_cast<int32_t>(GetEditorFrameCounter()));

    CTestImageSprite sprite(100.0f, 100.0f);
    sprite.AddAI(new CSquareBehaviour);
    ASSERT_NE(sprite.GetCollisionPolygon(), nullptr);
    frame.FillBytes(0);
    GetEditorHooks().DrawEditorMarks(&frame, &sprite);
    uint32_t outline = 0;
    uint32_t others = 0;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
    {
        for (int32_t x = 0; x < frame.GetWidth(); x++)
        {
            // Dark green: no red or blue, the green field at half (32 of 63),
            // one step less where the anti-aliased edge blends it in.
            const uint32_t word = ReadPixel(frame, x, y);
            const bool darkGreen = word == 0x0400 || word == 0x03E0;
            outline += darkGreen ? 1 : 0;
            others += word != 0 && !darkGreen ? 1 : 0;
        }
    }
    // The square's four sides of 21 pixels, the corners shared, each pixel
    // the polygon's own outline in (0, 128, 0) as the frame draws it.
    EXPECT_EQ(outline, 80u);
    EXPECT_EQ(others, 0u);
    CFrame expected;
    expected.Create(640, 480, 16);
    expected.FillBytes(0);
    sprite.GetCollisionPolygon()->Draw(expected, 100.0f, 100.0f, CColor(0, 128, 0, 255));
    for (int32_t y = 80; y <= 120; y++)
    {
        for (int32_t x = 80; x <= 120; x++)
            ASSERT_EQ(ReadPixel(frame, x, y), ReadPixel(expected, x, y)) << x << "," << y;
    }
    EXPECT_EQ(ReadPixel(frame, 100, 100), 0u);
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
}

// Three bricks copied and pasted with the pointer at (300, 300), snap off:
// the first copy stands at (266, 277), the others at their offsets from it,
// all three selected, the last current, the names kept. A "CObject" block
// no copy of ours made is refused with the error sound and adds nothing.
TEST(LevelEditorSession, ThreeBricksPastedAtThePointerAndBadBlocksRefused)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    editor->GetToolPalette()->SetSnap(false);
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    const uint32_t count = round->GetBrickCount();
    ASSERT_GE(count, 3u);
    CDynamicArray<CObject*> objects;
    for (uint32_t i = 0; i < 3; i++)
        objects.Add(round->GetBrick(i));
    editor->SetSelection(objects);
    Tap(session, kCtrlScan, kKeyC);
    InjectPointerMove(300, 300);
    RunPasses(session, 1);
    Tap(session, kCtrlScan, kKeyV);

    ASSERT_EQ(round->GetBrickCount(), count + 3);
    const Vector2 first = round->GetBrick(0)->m_StartPosition;
    EXPECT_EQ(round->GetBrick(count)->m_StartPosition.x, 266.0f);
    EXPECT_EQ(round->GetBrick(count)->m_StartPosition.y, 277.0f);
    EXPECT_EQ(editor->GetSelection().GetCount(), 3u);
    for (uint32_t i = 0; i < 3; i++)
    {
        const CBrickBase* source = round->GetBrick(i);
        CBrickBase* copy = round->GetBrick(count + i);
        EXPECT_EQ(copy->m_StartPosition.x - 266.0f, source->m_StartPosition.x - first.x) << i;
        EXPECT_EQ(copy->m_StartPosition.y - 277.0f, source->m_StartPosition.y - first.y) << i;
        EXPECT_STREQ(copy->GetName().GetText(), source->GetName().GetText()) << i;
        EXPECT_TRUE(editor->GetSelection().Contains(copy)) << i;
    }
    EXPECT_EQ(editor->GetCurrentObject(), round->GetBrick(count + 2));

    const char* const blocks[] = {"CNoSuchClassAnywhere\r\n{\r\n}\r\n", "CSelectedBricks\r\n{\r\n{\r\n", ""};
    for (const char* block : blocks)
    {
        SCOPED_TRACE(block);
        SetClipboardData("CObject", block, static_cast<uint32_t>(std::strlen(block)));
        const uint32_t refusals = PlayerErrorSounds();
        Tap(session, kCtrlScan, kKeyV);
        EXPECT_EQ(round->GetBrickCount(), count + 3);
        EXPECT_EQ(PlayerErrorSounds() - refusals, 1u);
        EXPECT_TRUE(IsLevelEditorOpen());
    }
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Closing saves the round once when it was edited; closed unchanged, the
// round's file keeps its bytes and its modification time.
TEST(LevelEditorSession, ClosingSavesOnceAndLeavesAnUnchangedRoundAlone)
{
    namespace fs = std::filesystem;
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    CFileName name;
    ASSERT_TRUE(GetObjectFileName(GetCurrentRoundSet()->GetSaveObject(0), name));
    const std::string path = GetDataPath(name.SystemBytes(), 0).GetText();
    ASSERT_TRUE(fs::exists(path));
    const std::string relative = fs::relative(path, session.Folder()).generic_string();
    const std::string bytes = session.ReadFile(relative);
    ASSERT_FALSE(bytes.empty());
    const fs::file_time_type time = fs::last_write_time(path);
    {
        CFileSaveCounter saves(path);
        Tap(session, 0, kEscapeScan);
        ASSERT_FALSE(IsLevelEditorOpen());
        RunPasses(session, 2);
        EXPECT_EQ(saves.Saves(), 0);
    }
    EXPECT_EQ(session.ReadFile(relative), bytes);
    EXPECT_EQ(fs::last_write_time(path), time);

    OpenEditorFromMenu(session);
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    CDynamicArray<CObject*> objects;
    objects.Add(round->GetBrick(0));
    GetLevelEditor()->SetSelection(objects);
    Tap(session, 0, kRightArrowScan);
    {
        CFileSaveCounter saves(path);
        Tap(session, 0, kEscapeScan);
        ASSERT_FALSE(IsLevelEditorOpen());
        RunPasses(session, 2);
        EXPECT_EQ(saves.Saves(), 1);
    }
    EXPECT_NE(session.ReadFile(relative), bytes);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A restyle deletes the brick it replaces: a property window's history
// that held the brick forgets it, so "Back" can never reach it.
TEST(LevelEditorSession, ARestyledBrickLeavesThePropertyHistory)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtMainMenu(session);
    OpenEditorFromMenu(session);
    CLevelEditorWindow* editor = GetLevelEditor();
    CBrickBase* brick = FirstBehaviourAs<CBrickBase>(GetPlayfield()->m_pBricks->GetHead());
    ASSERT_NE(brick, nullptr);
    CPoint over{};
    ASSERT_TRUE(PointOver(*brick, over));
    ASSERT_NE(brick->m_StyleSheet, editor->GetToolPalette()->GetSelectedStyleIndex());
    ClickAt(session, over, kLeftButton);
    Tap(session, 0, kEnterScan);
    ASSERT_TRUE(IsPropertyWindowOpen());
    CBrickStyleSheet* blue = GetBrickStyleSheetLibrary().GetByName("Common/Blue");
    ASSERT_NE(blue, nullptr);
    GetEditorHooks().OpenObjectProperties(blue, blue);
    RunPasses(session, 2);
    auto heldInHistory = [](const CObject* object) {
        CPropertyHistory& history = CPropertyHistory::Get();
        int32_t held = 0;
        for (int32_t i = 0; i < history.GetCount(); i++)
            held += history.GetEntry(i).m_pObject == object ? 1 : 0;
        return held;
    };
    ASSERT_EQ(heldInHistory(brick), 1);
    KeepInspectorOffPoint(over);

    ClickAt(session, over, kRightButton);
    ASSERT_NE(editor->GetFirstSelected(), brick);
    EXPECT_EQ(heldInHistory(brick), 0);
    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

/*
 * Checks that a thumbnail taken with F9 in the editor shows the round as it looks in play. It
 * stores three pictures of the same round: one in play, one in the editor with nothing selected
 * and one with a brick selected. The last is compared with the second around the brick, for the
 * selection marks, and with the first where the palette overlaps the capture rectangle.
 */
#include "tests/support/sessions/editor_thumbnail_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/pictures/thumbnail_planes.h"
#include "tests/support/sessions/held_menu_session.h"

void CheckF9InTheEditorPicturesTheRoundWithoutThePalette(CHeldMenuSession& session, const ThumbnailKeyTyper& type)
{
    CGameController& controller = session.Controller();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    // No background creatures, which would move between the two pictures.
    controller.SetBackgroundDetailLevel(0);
    session.Passes(400);
    CBrickLayout* round = controller.GetPlayfield()->GetCurrentRound();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(round->IsCurrentRoundSavable());
    round->m_ThumbnailQuality = 100;
    type(ThumbnailKey::F9);
    Planes inPlay = StoredPicture(*round);

    type(ThumbnailKey::F6);
    session.Passes(120);
    ASSERT_NE(GetLevelEditor(), nullptr);
    DismissTutorialPages();
    session.Passes(2);
    // The pictures are read from this round object, so the editor has to be working on the very
    // same one.
    ASSERT_EQ(controller.GetPlayfield()->GetCurrentRound(), round);
    const CRect capture = round->GetCaptureRect();
    const CRect palette = GetLevelEditor()->GetToolPalette()->GetScreenRect();
    // The overlap of the two rectangles: a capture from x 0 to 640 and a palette from 500 to 800
    // give 500 to 640, 140 wide. Rectangles that lie apart give a negative size, which the checks
    // below turn down along with a small overlap.
    const CRect covered{std::max(capture.left, palette.left), std::max(capture.top, palette.top),
                        std::min(capture.right, palette.right), std::min(capture.bottom, palette.bottom)};
    ASSERT_GT(covered.right - covered.left, 50) << "the palette stands beside the capture rectangle";
    ASSERT_GT(covered.bottom - covered.top, 50) << "the palette stands beside the capture rectangle";
    CTessivueDisplay& box = *controller.GetTessivueDisplay();
    const auto typeF9 = [&] {
        // Emptied before the key, so that the line read below comes from this F9 and not from an
        // earlier one.
        box.Clear();
        type(ThumbnailKey::F9);
        ASSERT_GT(box.GetLineCount(), 0u);
        ASSERT_STREQ(box.GetLine(0).GetText(), "Thumbnail Updated");
    };
    typeF9();
    // Has to be stored before the brick is selected, as it is the picture without marks.
    Planes nothingSelected = StoredPicture(*round);
    // A brick selected, whose marks the editor draws bright over it: they
    // are the editor's, not the round's.
    CBrickBase* brick = round->GetBrick(0);
    GetLevelEditor()->Select(brick, false);
    session.Passes(2);
    ASSERT_EQ(GetLevelEditor()->GetSingleSelected(), brick);
    typeF9();
    Planes inEditor = StoredPicture(*round);
    const Vector2 at = brick->GetSprite()->m_Position;
    // The sprite's position with a margin: a sprite at (420, 100) gives x 410 to 470 and y 90 to
    // 135.
    const CRect aroundBrick{static_cast<int32_t>(at.x) - 10, static_cast<int32_t>(at.y) - 10,
                            static_cast<int32_t>(at.x) + 50, static_cast<int32_t>(at.y) + 35};
    Planes selected = PartShowing(inEditor, capture, aroundBrick);
    Planes unselected = PartShowing(nothingSelected, capture, aroundBrick);
    EXPECT_LT(ShareOffByMoreThanAStep(selected, unselected), 0.01) << "the editor's marks are in the picture";

    Planes played = PartShowing(inPlay, capture, covered);
    Planes edited = PartShowing(inEditor, capture, covered);
    EXPECT_LT(ShareOffByMoreThanAStep(edited, played), 0.05) << "the palette is in the picture";
    session.Driver().ShutDown();
}

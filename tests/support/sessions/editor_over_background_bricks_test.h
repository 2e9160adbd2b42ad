#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/sessions/background_bricks_steps.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

// The editor over round 1, for the roads that would lay a brick of the
// round on a brick its background stands in every round: a brick of the
// round to move, and the steps and checks those tests share.
class EditorOverBackgroundBricksTest : public EditorAtRoundOneTest
{
protected:
    // Where the field shows no brick, away from where the windows open.
    static constexpr CPoint kFreeFieldPoint{150, 450};

    void SetUp() override
    {
        EditorAtRoundOneTest::SetUp();
        CPoint over{};
        m_pBrick = PickableBrick(over);
        ASSERT_NE(m_pBrick, nullptr);
    }

    static CLevelEditorWindow* Editor() { return GetLevelEditor(); }
    static CBrickLayout* Round() { return GetLevelEditor()->GetRound(); }
    static CPoint MiddleOf(const CRect& rect)
    {
        return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // A point as the checks compare and print it.
    static std::pair<int32_t, int32_t> XY(CPoint point) { return {point.x, point.y}; }

    // The style's button in the palette clicked.
    void ChooseStyle(int32_t style)
    {
        CEditorToolPalette* palette = Editor()->GetToolPalette();
        for (uint32_t i = 0; i < palette->GetStyleIndexes().GetCount(); i++)
            if (palette->GetStyleIndexes()[i] == style)
                ClickAt(m_Session, CentreOf(palette->GetStyleButtons()[i]), kLeftButton);
        ASSERT_EQ(palette->GetSelectedStyleIndex(), style);
    }

    // The brick, clicked at its middle, is the one selected and the field
    // has the keys; a click beside every brick first empties the selection,
    // and a pause keeps the two from making a double click.
    void SelectByClick(const CBrickBase& brick)
    {
        ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
        RunPasses(m_Session, 60);
        ClickAt(m_Session, SpritePoint(brick.GetSprite()), kLeftButton);
        ASSERT_EQ(Editor()->GetSingleSelected(), &brick);
    }

    // The box in front read and closed with a click on its OK.
    ClosedBox CloseBox()
    {
        return CloseFrontBox([this](CPoint point) { ClickAt(m_Session, point, kLeftButton); });
    }

    // A refusal told: its sound, once since the count given, and the box
    // that says why, whose OK gives the field the keys back.
    void ExpectToldOnce(uint32_t refusalsBefore)
    {
        EXPECT_EQ(PlayerErrorSounds(), refusalsBefore + 1) << "refusal sounds";
        const ClosedBox box = CloseBox();
        EXPECT_EQ(box.title, kPlaceTakenTitle);
        EXPECT_TRUE(ReadsAsWrapped(box.text, kPlaceTakenText)) << "no box, or it said \"" << box.text << "\"";
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(Editor()))
            << "the field does not have the keys back";
    }

    // A brick of the round, right of the middle, of the common width.
    CBrickBase* m_pBrick = nullptr;
};

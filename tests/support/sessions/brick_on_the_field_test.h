#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "editor/window/level_editor_window.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"

// The editor over round 1 with one brick of the round, right of the middle
// where the property window does not open, that the test clicks to give
// the field the keys and nudges to see whether they are there.
class BrickOnTheFieldTest : public EditorAtRoundOneTest
{
protected:
    void SetUp() override
    {
        EditorAtRoundOneTest::SetUp();
        CPoint over{};
        m_pBrick = PickableBrick(over);
        ASSERT_NE(m_pBrick, nullptr);
    }

    bool RoundHoldsTheBrick() const
    {
        CBrickLayout* round = GetLevelEditor() != nullptr ? GetLevelEditor()->GetRound() : nullptr;
        for (uint32_t i = 0; round != nullptr && i < round->GetBrickCount(); i++)
            if (round->GetBrick(i) == m_pBrick)
                return true;
        return false;
    }

    // A point that picks the brick, found again each time: a key typed into
    // the brick's style list changes its shape, as the window shows.
    CPoint PointOverTheBrick() const { return PointOver(m_pBrick); }

    // A point that picks that brick of the round; (-1, -1) when none does.
    static CPoint PointOver(const CBrickBase* brick)
    {
        const CSprite* sprite = brick->GetSprite();
        if (sprite == nullptr)
            return CPoint{-1, -1};
        const CPoint at{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
        for (int32_t d = 0; d <= 20; d++)
            for (const CPoint& point : {CPoint{at.x + d, at.y}, CPoint{at.x, at.y + d}, CPoint{at.x - d, at.y}})
                if (GetLevelEditor()->BrickAtPoint(point) == brick)
                    return point;
        return CPoint{-1, -1};
    }

    // The brick clicked and so selected (alone, or with the others selected
    // with it), the field with the keys.
    void ClickTheBrick()
    {
        ASSERT_TRUE(RoundHoldsTheBrick()) << "the brick is gone";
        const CPoint over = PointOverTheBrick();
        ASSERT_GE(over.x, 0) << "no point picks the brick";
        // Apart from the click before, which a quick second one would make
        // a double click, opening the brick's window.
        RunPasses(m_Session, 60);
        ClickAt(m_Session, over, kLeftButton);
        ASSERT_TRUE(GetLevelEditor()->GetSelection().Contains(m_pBrick));
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(GetLevelEditor()))
            << "the field does not have the keys";
    }

    // The field has the keys: the focus chain ends at the editor, and Right
    // moves the selected brick a pixel and Left back.
    void ExpectTheFieldHasTheKeys()
    {
        ASSERT_NE(GetLevelEditor(), nullptr) << "the editor closed";
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(GetLevelEditor()))
            << "the field does not have the keys";
        ASSERT_TRUE(RoundHoldsTheBrick()) << "the brick is gone";
        const float x = m_pBrick->m_StartPosition.x;
        Tap(m_Session, 0, kRightScan);
        EXPECT_EQ(m_pBrick->m_StartPosition.x, x + 1.0f) << "Right did not reach the field";
        Tap(m_Session, 0, kLeftScan);
        EXPECT_EQ(m_pBrick->m_StartPosition.x, x) << "Left did not reach the field";
    }

    // The window at the screen's left edge, clear of the brick, which
    // stands right of x 400; none stays none.
    template <class Window>
    static Window* ClearOfTheBrick(Window* window)
    {
        if (window != nullptr)
            window->MoveTo(0, window->GetRect().top);
        return window;
    }

    CBrickBase* m_pBrick = nullptr;
};

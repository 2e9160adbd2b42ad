#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/editor/properties/number_box_of.h"
#include "tests/support/sessions/background_bricks_steps.h"
#include "tests/support/sessions/editor_over_background_bricks_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/wrapped_text.h"

// A round on "Backgrounds/Arena Night", whose background stands a brick of
// its own at the field's left edge in every round, edited through the real
// input path: no road lays a brick of the round on it. Insert, the right
// button, a drag, the arrows and the Align menu are refused there with the
// refusal sound and a box that says why; a paste lands clear of it.

namespace {

// Ctrl with it selects a box's whole text.
constexpr int32_t kSelectAllScan = 30;

class BackgroundBricks : public EditorOverBackgroundBricksTest
{
protected:
    void SetUp() override
    {
        EditorOverBackgroundBricksTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, "Backgrounds/Arena Night"));
        const std::vector<CSprite*> backgrounds = BackgroundsOwnBricks();
        ASSERT_EQ(backgrounds.size(), 1u) << "\"Arena Night\" no longer stands one brick of its own";
        m_Area = HitArea(*backgrounds[0]);
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    }

    // Ctrl+V with the pointer at the point.
    void PasteAt(CPoint point)
    {
        InjectPointerMove(point.x, point.y);
        RunPasses(m_Session, 1);
        Tap(m_Session, kCtrlScan, kVScan);
        RunPasses(m_Session, 2);
    }

    // The background's brick's hit area.
    CRect m_Area{};
};

} // namespace

// Insert and a press of the right button with the pointer on the
// background's brick (its middle, its right edge), the snap on and off,
// place nothing: the refusal sounds and a box says why. Beside it, where a
// brick fits, each places one, and nothing is said.
TEST_F(BackgroundBricks, InsertAndTheRightButtonPlaceNoBrickOnTheBackgroundsOwn)
{
    const int32_t halfWidth = (HitArea(*m_pBrick->GetSprite()).right - HitArea(*m_pBrick->GetSprite()).left) / 2;
    struct Aim
    {
        const char* where;
        CPoint pointer;
        bool placed;
    };
    const Aim aims[] = {
        {"its middle", MiddleOf(m_Area), false},
        {"its right edge", {m_Area.right - 1, MiddleOf(m_Area).y}, false},
        {"beside it", {m_Area.right + halfWidth + 2, MiddleOf(m_Area).y}, true},
    };
    for (const bool snap : {false, true})
        for (const bool rightPress : {false, true})
            for (const Aim& aim : aims)
            {
                SCOPED_TRACE(testing::Message() << (rightPress ? "a right press on " : "Insert on ") << aim.where
                                                << (snap ? ", snap on" : ", snap off"));
                Editor()->GetToolPalette()->SetSnap(snap);
                ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
                const uint32_t bricks = Round()->GetBrickCount();
                const uint32_t refusals = PlayerErrorSounds();
                if (rightPress)
                    ClickAt(m_Session, aim.pointer, kRightButton);
                else
                {
                    InjectPointerMove(aim.pointer.x, aim.pointer.y);
                    RunPasses(m_Session, 1);
                    Tap(m_Session, 0, kInsertScan);
                }
                RunPasses(m_Session, 2);
                EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
                if (!aim.placed)
                {
                    EXPECT_EQ(Round()->GetBrickCount(), bricks) << "a brick was placed";
                    ExpectToldOnce(refusals);
                    continue;
                }
                ASSERT_EQ(Round()->GetBrickCount(), bricks + 1) << "no brick was placed beside the background's";
                EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
                EXPECT_EQ(PlayerErrorSounds(), refusals);
                // Gone again, so that the next one finds the place free.
                SelectByClick(*Round()->GetBrick(bricks));
                Tap(m_Session, 0, kDeleteScan);
                ASSERT_EQ(Round()->GetBrickCount(), bricks);
            }
}

// A narrow brick placed with Insert beside the background's brick, then a
// right press on it with a wide style chosen in the palette: the brick
// would spread onto the background's, so it keeps its style, told so. Away
// from there, the same steps give the brick the wide style.
TEST_F(BackgroundBricks, ARightPressThatWouldSpreadABrickOntoTheBackgroundsOwnKeepsItsStyle)
{
    const int32_t coin = GetBrickStyleSheetLibrary().Find("Common/Coin", 0);
    const int32_t splitter = GetBrickStyleSheetLibrary().Find("Common/Splitter", 0);
    ASSERT_GT(coin, 0);
    ASSERT_GT(splitter, 0);
    Editor()->GetToolPalette()->SetSnap(false);
    for (const bool beside : {true, false})
    {
        SCOPED_TRACE(beside ? "beside the background's brick" : "away from it");
        ChooseStyle(coin);
        ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
        // The coin is narrower than the background's brick is high.
        const CPoint at = beside ? CPoint{m_Area.right + (m_Area.bottom - m_Area.top) / 2 + 2, MiddleOf(m_Area).y}
                                 : CPoint{kFreeFieldPoint.x + 60, kFreeFieldPoint.y};
        const uint32_t bricks = Round()->GetBrickCount();
        InjectPointerMove(at.x, at.y);
        RunPasses(m_Session, 1);
        Tap(m_Session, 0, kInsertScan);
        ASSERT_EQ(Round()->GetBrickCount(), bricks + 1) << "no coin was placed";
        ASSERT_EQ(Editor()->BrickAtPoint(at), Round()->GetBrick(bricks));
        ASSERT_EQ(Round()->GetBrick(bricks)->m_StyleSheet, coin);
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");

        ChooseStyle(splitter);
        const uint32_t refusals = PlayerErrorSounds();
        ClickAt(m_Session, at, kRightButton);
        RunPasses(m_Session, 2);
        EXPECT_EQ(Round()->GetBrickCount(), bricks + 1);
        EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        // The replacement, if any, stands last; the coin kept, so does it.
        const CBrickBase* now = Round()->GetBrick(Round()->GetBrickCount() - 1);
        EXPECT_EQ(now->m_StyleSheet, beside ? coin : splitter);
        EXPECT_EQ(XY(SpritePoint(now->GetSprite())), XY(at));
        if (beside)
            ExpectToldOnce(refusals);
        else
            EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
    }
}

// A brick of the round copied, Ctrl+V with the pointer on the background's
// brick, the snap on and off: the copy lands at the nearest place clear of
// it, near the pointer, and nothing is said.
TEST_F(BackgroundBricks, APasteWithThePointerOnTheBackgroundsOwnLandsClearOfIt)
{
    SelectByClick(*m_pBrick);
    Tap(m_Session, kCtrlScan, kCScan);
    const CPoint middle = MiddleOf(m_Area);
    for (const bool snap : {false, true})
    {
        SCOPED_TRACE(snap ? "snap on" : "snap off");
        Editor()->GetToolPalette()->SetSnap(snap);
        const uint32_t bricks = Round()->GetBrickCount();
        PasteAt(middle);
        ASSERT_EQ(Round()->GetBrickCount(), bricks + 1) << "nothing was pasted";
        EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
        const CPoint copy = SpritePoint(Round()->GetBrick(bricks)->GetSprite());
        EXPECT_LT(std::abs(copy.x - middle.x) + std::abs(copy.y - middle.y), 2 * (m_Area.bottom - m_Area.top) + 2)
            << "the copy landed far away, at " << copy.x << ", " << copy.y;
        Tap(m_Session, 0, kDeleteScan);
        ASSERT_EQ(Round()->GetBrickCount(), bricks);
    }
}

// A marker (a "Common/Path Polygon" brick), whose picture reaches past its
// outline, placed with Insert on a free part of the field, copied, and
// pasted with the pointer on the background's brick: the copy's outline
// fits there, but its picture would lie on that brick, so nothing is
// pasted, and a box says why.
TEST_F(BackgroundBricks, APastedMarkerWhosePictureWouldLieOnTheBackgroundsOwnIsRefused)
{
    const int32_t marker = GetBrickStyleSheetLibrary().Find("Common/Path Polygon", 0);
    ASSERT_GT(marker, 0);
    ChooseStyle(marker);
    ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
    const uint32_t bricks = Round()->GetBrickCount();
    InjectPointerMove(kFreeFieldPoint.x, kFreeFieldPoint.y);
    RunPasses(m_Session, 1);
    Tap(m_Session, 0, kInsertScan);
    ASSERT_EQ(Round()->GetBrickCount(), bricks + 1) << "no marker was placed";
    SelectByClick(*Round()->GetBrick(bricks));
    Tap(m_Session, kCtrlScan, kCScan);
    const uint32_t refusals = PlayerErrorSounds();
    PasteAt(MiddleOf(m_Area));
    EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    EXPECT_EQ(Round()->GetBrickCount(), bricks + 1) << "the marker was pasted";
    ExpectToldOnce(refusals);
}

// A brick of the round dragged with the left button toward the middle of
// the background's brick, in steps as a hand moves it: it follows the
// pointer until it would lie on that brick, then stands short of it while
// the pointer goes on, and no box comes while the button is held; the
// release there says why. Dragged from above it over it to a free place
// below, it follows the pointer again beyond it, and nothing is said.
TEST_F(BackgroundBricks, ADragStopsShortOfTheBackgroundsOwnAndTheReleaseSaysWhy)
{
    const CPoint middle = MiddleOf(m_Area);
    const int32_t height = m_Area.bottom - m_Area.top;
    const CPoint above{middle.x, m_Area.top - height};
    const CPoint below{middle.x, m_Area.bottom + height};
    struct Drag
    {
        const char* what;
        CPoint start;
        CPoint end;
        bool heldBack;
    };
    const Drag drags[] = {
        {"onto its middle", SpritePoint(m_pBrick->GetSprite()), middle, true},
        {"over it to below it", above, below, false},
    };
    for (const bool snap : {false, true})
        for (const Drag& drag : drags)
        {
            SCOPED_TRACE(testing::Message() << drag.what << (snap ? ", snap on" : ", snap off"));
            Editor()->GetToolPalette()->SetSnap(snap);
            StandBrickAt(*m_pBrick, drag.start);
            ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
            SelectByClick(*m_pBrick);
            const uint32_t refusals = PlayerErrorSounds();
            const int32_t startDistance = std::abs(drag.end.x - drag.start.x) + std::abs(drag.end.y - drag.start.y);
            InjectButton(kLeftButton, true, 1);
            RunPasses(m_Session, 1);
            constexpr int32_t kSteps = 16;
            for (int32_t step = 1; step <= kSteps; step++)
            {
                InjectPointerMove(drag.start.x + (drag.end.x - drag.start.x) * step / kSteps,
                                  drag.start.y + (drag.end.y - drag.start.y) * step / kSteps);
                RunPasses(m_Session, 1);
                EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "") << "step " << step;
                EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came with the button held";
            }
            InjectButton(kLeftButton, false, 1);
            RunPasses(m_Session, 3);
            const CPoint at = SpritePoint(m_pBrick->GetSprite());
            if (drag.heldBack)
            {
                EXPECT_NE(XY(at), XY(drag.end)) << "the brick stands on the background's";
                EXPECT_LT(std::abs(drag.end.x - at.x) + std::abs(drag.end.y - at.y), startDistance / 4)
                    << "the brick did not follow the pointer up to the background's, at " << at.x << ", " << at.y;
                ExpectToldOnce(refusals);
            }
            else
            {
                EXPECT_EQ(at.x, drag.end.x);
                EXPECT_EQ(at.y, drag.end.y);
                EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
                EXPECT_EQ(PlayerErrorSounds(), refusals);
            }
        }
}

// A brick of the round standing two pixels from the background's brick
// (right of it, above it, below it), selected: the arrow toward it moves it
// a pixel, twice; the third press, which would lay it on that brick, leaves
// it where it stands and says why, and so does the next.
TEST_F(BackgroundBricks, TheArrowsStopAtTheBackgroundsOwn)
{
    const CRect brick = HitArea(*m_pBrick->GetSprite());
    const int32_t halfWidth = (brick.right - brick.left) / 2;
    const int32_t halfHeight = (brick.bottom - brick.top) / 2;
    const CPoint middle = MiddleOf(m_Area);
    struct Approach
    {
        const char* from;
        CPoint start;
        int32_t scan;
        CPoint step;
    };
    const Approach approaches[] = {
        {"the right", {m_Area.right + halfWidth + 2, middle.y}, kLeftScan, {-1, 0}},
        {"above", {middle.x, m_Area.top - halfHeight - 2}, kDownScan, {0, 1}},
        {"below", {middle.x, m_Area.bottom + halfHeight + 2}, kUpScan, {0, -1}},
    };
    for (const Approach& approach : approaches)
    {
        SCOPED_TRACE(testing::Message() << "from " << approach.from);
        StandBrickAt(*m_pBrick, approach.start);
        ASSERT_EQ(XY(MiddleOf(HitArea(*m_pBrick->GetSprite()))), XY(approach.start));
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        SelectByClick(*m_pBrick);
        const CPoint last{approach.start.x + 2 * approach.step.x, approach.start.y + 2 * approach.step.y};
        for (int32_t press = 1; press <= 4; press++)
        {
            SCOPED_TRACE(testing::Message() << "press " << press);
            const uint32_t refusals = PlayerErrorSounds();
            Tap(m_Session, 0, approach.scan);
            RunPasses(m_Session, 2);
            EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
            const CPoint at = SpritePoint(m_pBrick->GetSprite());
            if (press <= 2)
            {
                EXPECT_EQ(XY(at), XY(CPoint{approach.start.x + press * approach.step.x,
                                            approach.start.y + press * approach.step.y}));
                EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
                continue;
            }
            EXPECT_EQ(XY(at), XY(last)) << "the brick moved";
            ExpectToldOnce(refusals);
        }
    }
}

// Two bricks of the round selected, one right of the background's brick on
// its row, one above it: Align > Align Left would lay the first on it, so
// neither moves, and a box says why. Above and below it, where the first
// lands clear, the same row aligns them.
TEST_F(BackgroundBricks, AnAlignmentOntoTheBackgroundsOwnMovesNoBrick)
{
    const CRect brick = HitArea(*m_pBrick->GetSprite());
    const int32_t halfWidth = (brick.right - brick.left) / 2;
    const int32_t height = brick.bottom - brick.top;
    const CPoint middle = MiddleOf(m_Area);
    CBrickBase* other = nullptr;
    for (uint32_t i = 0; i < Round()->GetBrickCount() && other == nullptr; i++)
        if (Round()->GetBrick(i) != m_pBrick && Round()->GetBrick(i)->m_StyleSheet == m_pBrick->m_StyleSheet)
            other = Round()->GetBrick(i);
    ASSERT_NE(other, nullptr);
    for (const int32_t row : {middle.y, m_Area.top - 2 * height})
    {
        const bool ontoIt = row == middle.y;
        SCOPED_TRACE(ontoIt ? "on the background's brick's row" : "above it");
        const CPoint right{m_Area.right + halfWidth + 40, row};
        const CPoint up{middle.x, row - 3 * height};
        StandBrickAt(*m_pBrick, right);
        StandBrickAt(*other, up);
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        SelectByClick(*m_pBrick);
        InjectKey(kCtrlScan, true);
        ClickAt(m_Session, SpritePoint(other->GetSprite()), kLeftButton);
        InjectKey(kCtrlScan, false);
        RunPasses(m_Session, 1);
        ASSERT_EQ(Editor()->GetSelection().GetCount(), 2u);
        const uint32_t refusals = PlayerErrorSounds();
        ASSERT_TRUE(ClickPaletteMenuRow(m_Session, "Align", "Align Left"));
        RunPasses(m_Session, 2);
        EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        EXPECT_EQ(XY(SpritePoint(other->GetSprite())), XY(up));
        if (ontoIt)
        {
            EXPECT_EQ(XY(SpritePoint(m_pBrick->GetSprite())), XY(right)) << "the brick moved";
            ExpectToldOnce(refusals);
        }
        else
        {
            EXPECT_EQ(XY(SpritePoint(m_pBrick->GetSprite())), XY(CPoint{up.x, right.y})) << "the brick was not aligned";
            EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
        }
    }
}

// The brick's window, opened with Enter, its "Debug" page: its "Brick
// Position" given, in its Y box, a row that lays it on the background's
// brick right below where it stands. The brick moves the least way clear of
// that brick, against its top, as a paste lands, and the box, left with
// Tab, shows where; nothing is said. A row clear of it is taken as typed.
TEST_F(BackgroundBricks, APositionTypedOntoTheBackgroundsOwnMovesTheBrickClearOfIt)
{
    const int32_t height = m_Area.bottom - m_Area.top;
    StandBrickAt(*m_pBrick, CPoint{MiddleOf(m_Area).x, m_Area.top - 2 * height});
    ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    SelectByClick(*m_pBrick);
    Tap(m_Session, 0, kEnterScan);
    CPropertyWindow* window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), m_pBrick);
    ClickPageTab(m_Session, "Debug");
    CJSpinBox* y = nullptr;
    for (uint32_t i = 0; i < window->GetEditorCount() && y == nullptr; i++)
        if (std::string(window->GetEditor(i)->GetProperty()->GetName()) == "Brick Position")
            y = NumberBoxOfEditor(window->GetEditor(i), 1);
    ASSERT_NE(y, nullptr);
    const int32_t stood = static_cast<int32_t>(m_pBrick->m_StartPosition.y);
    const auto typeY = [&](int32_t value) {
        ClickAt(m_Session, CentreOf(y->GetEditBox()), kLeftButton);
        Tap(m_Session, kCtrlScan, kSelectAllScan);
        for (const char digit : std::to_string(value))
        {
            InjectText(std::string(1, digit).c_str());
            RunPasses(m_Session, 1);
        }
        Tap(m_Session, 0, kTabScan);
        RunPasses(m_Session, 2);
    };
    const uint32_t refusals = PlayerErrorSounds();
    typeY(stood + 2 * height);
    EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    EXPECT_EQ(HitArea(*m_pBrick->GetSprite()).bottom, m_Area.top) << "the brick does not stand against the top of "
                                                                     "the background's";
    EXPECT_EQ(y->GetText().GetText(), std::to_string(static_cast<int32_t>(m_pBrick->m_StartPosition.y)))
        << "the box shows another row than the brick's";
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
    EXPECT_EQ(PlayerErrorSounds(), refusals);
    typeY(stood + 4 * height);
    EXPECT_EQ(m_pBrick->m_StartPosition.y, static_cast<float>(stood + 4 * height));
    EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    Tap(m_Session, 0, kEscapeScan);
}

// A brick of the round standing partly under the background's brick (a
// round read from its file may hold one so), pressed with the left button
// where both show, nearer the background's brick's middle than its own:
// the press finds the round's brick, which the background's does not hide
// from the pointer. A click selects it; dragged from there, it follows the
// pointer off the background's brick, its own place kept from the press.
TEST_F(BackgroundBricks, APressWhereARoundsBrickLiesUnderTheBackgroundsFindsTheRoundsBrick)
{
    const CPoint middle = MiddleOf(m_Area);
    const CPoint start{middle.x + (m_Area.right - m_Area.left) / 2, middle.y};
    StandBrickAt(*m_pBrick, start);
    CSprite* background = BackgroundsOwnBricks()[0];
    CSprite* sprite = m_pBrick->GetSprite();
    const auto distance = [](CPoint point, const CSprite* to) {
        return std::abs(point.x - SpritePoint(to).x) + std::abs(point.y - SpritePoint(to).y);
    };
    CPoint shared{-1, -1};
    for (int32_t x = m_Area.left; x < m_Area.right && shared.x < 0; x++)
        if (background->HitTestPoint(x, middle.y) && sprite->HitTestPoint(x, middle.y) &&
            distance(CPoint{x, middle.y}, background) < distance(CPoint{x, middle.y}, sprite))
            shared = CPoint{x, middle.y};
    ASSERT_GE(shared.x, 0) << "no point shows both bricks nearer the background's";
    ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
    ASSERT_EQ(Editor()->GetSelection().GetCount(), 0u);
    RunPasses(m_Session, 60);
    ClickAt(m_Session, shared, kLeftButton);
    EXPECT_EQ(Editor()->GetSingleSelected(), m_pBrick)
        << "the click at " << shared.x << ", " << shared.y << " did not select the round's brick";

    RunPasses(m_Session, 60);
    constexpr int32_t kAway = 60;
    InjectPointerMove(shared.x, shared.y);
    InjectButton(kLeftButton, true, 1);
    RunPasses(m_Session, 1);
    for (int32_t step = 1; step <= 6; step++)
    {
        InjectPointerMove(shared.x + kAway * step / 6, shared.y);
        RunPasses(m_Session, 1);
    }
    InjectButton(kLeftButton, false, 1);
    RunPasses(m_Session, 2);
    EXPECT_EQ(XY(SpritePoint(m_pBrick->GetSprite())), XY(CPoint{start.x + kAway, start.y}))
        << "the press on both bricks did not take the round's to drag";
    EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "a box came";
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/graphics/frames/frame.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

// A round on "Backgrounds/Arena Night", whose background stands a brick of
// its own at the field's left edge in every round, edited through the real
// input path: no road lays a brick of the round on it. Insert, the right
// button, a drag, the arrows and the Align menu are refused there with the
// refusal sound and a box that says why; a paste lands clear of it.

namespace {

constexpr int32_t kCopyScan = 46;
constexpr int32_t kPasteScan = 47;
// Where the field shows no brick, away from where the windows open.
constexpr CPoint kFreeFieldPoint{150, 450};

const char kPlaceTakenTitle[] = "Place Taken";
const char kPlaceTakenText[] = "The background stands a brick of its own there in every round, outlined in orange: a "
                               "brick of the round there would lie on it, and one would hide the other in play. Place "
                               "the brick clear of it.";

// The sprites of the bricks the round's background adds, as the field
// shows them: those whose brick the round did not lend.
std::vector<CSprite*> BackgroundsOwnBricks()
{
    std::vector<CSprite*> sprites;
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        if (FirstBehaviourAs<CBrickBase>(sprite) != nullptr && CLevelEditorWindow::EditableBrickOn(sprite) == nullptr)
            sprites.push_back(sprite);
    return sprites;
}

// The rectangle that holds every point of the field where the sprite's
// pictures hit.
CRect HitArea(CSprite& sprite)
{
    CRect area{0, 0, 0, 0};
    bool first = true;
    sprite.AnyCollidablePart([&](CFrame* image, CPoint at) {
        CRect bounds;
        image->GetBounds(bounds);
        bounds = OffsetRect(bounds, at.x, at.y);
        area = first ? bounds
                     : CRect{std::min(area.left, bounds.left), std::min(area.top, bounds.top),
                             std::max(area.right, bounds.right), std::max(area.bottom, bounds.bottom)};
        first = false;
        return false;
    });
    return area;
}

CPoint MiddleOf(const CRect& rect)
{
    return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

CPoint SpritePoint(const CSprite* sprite)
{
    return CPoint{static_cast<int32_t>(sprite->m_Position.x), static_cast<int32_t>(sprite->m_Position.y)};
}

// A point as the checks compare and print it.
std::pair<int32_t, int32_t> XY(CPoint point)
{
    return {point.x, point.y};
}

// Where a brick of the round lies on one of the background's own: a point
// the field's hit-testing finds on both. Empty where none does.
std::string RoundBricksOnTheBackgroundsOwn()
{
    std::ostringstream found;
    for (CSprite* background : BackgroundsOwnBricks())
    {
        const CRect area = HitArea(*background);
        for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        {
            if (CLevelEditorWindow::EditableBrickOn(sprite) == nullptr)
                continue;
            [&] {
                for (int32_t y = area.top; y < area.bottom; y++)
                    for (int32_t x = area.left; x < area.right; x++)
                        if (background->HitTestPoint(x, y) && sprite->HitTestPoint(x, y))
                        {
                            const CPoint at = SpritePoint(sprite);
                            found << "the round's brick at " << at.x << ", " << at.y << " lies on the background's at "
                                  << SpritePoint(background).x << ", " << SpritePoint(background).y << " from " << x
                                  << ", " << y << "; ";
                            return;
                        }
            }();
        }
    }
    return found.str();
}

// The box over the editor that says why, read and closed with its OK
// button: its text; empty when none is open.
std::string ClosePlaceTakenBox(CGameSessionDriver& session)
{
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    if (box == nullptr)
        return "";
    EXPECT_STREQ(box->GetText().GetText(), kPlaceTakenTitle);
    const std::string text = MessageBoxText(box);
    CJButton* ok = ButtonOf(box, "OK");
    EXPECT_NE(ok, nullptr);
    if (ok != nullptr)
        ClickAt(session, CentreOf(ok), kLeftButton);
    EXPECT_EQ(FrontMessageBox(GetScreenWindow()), nullptr) << "the box stayed";
    return text;
}

// The brick's sprite centred at the point, as a round read from its file
// may lay it.
void StandBrickAt(CBrickBase& brick, CPoint centre)
{
    brick.m_StartPosition = Vector2{static_cast<float>(centre.x) - CBrickBase::kCentreOffsetX,
                                    static_cast<float>(centre.y) - CBrickBase::kCentreOffsetY};
    GetLevelEditor()->RelayRound(true);
}

class BackgroundBricks : public EditorAtRoundOneTest
{
protected:
    void SetUp() override
    {
        EditorAtRoundOneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, "Backgrounds/Arena Night"));
        const std::vector<CSprite*> backgrounds = BackgroundsOwnBricks();
        ASSERT_EQ(backgrounds.size(), 1u) << "\"Arena Night\" no longer stands one brick of its own";
        m_Area = HitArea(*backgrounds[0]);
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        CPoint over{};
        m_pBrick = PickableBrick(over);
        ASSERT_NE(m_pBrick, nullptr);
    }

    CLevelEditorWindow* Editor() const { return GetLevelEditor(); }

    // The style's button in the palette clicked.
    void ChooseStyle(int32_t style)
    {
        CEditorToolPalette* palette = Editor()->GetToolPalette();
        for (uint32_t i = 0; i < palette->GetStyleIndexes().GetCount(); i++)
            if (palette->GetStyleIndexes()[i] == style)
                ClickAt(m_Session, CentreOf(palette->GetStyleButtons()[i]), kLeftButton);
        ASSERT_EQ(palette->GetSelectedStyleIndex(), style);
    }
    CBrickLayout* Round() const { return GetLevelEditor()->GetRound(); }

    // The brick, clicked at its middle, is the one selected and the field
    // has the keys; a pause first keeps the click from making a double
    // click with the one before.
    void SelectByClick(const CBrickBase& brick)
    {
        ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
        RunPasses(m_Session, 60);
        ClickAt(m_Session, SpritePoint(brick.GetSprite()), kLeftButton);
        ASSERT_EQ(Editor()->GetSingleSelected(), &brick);
    }

    // A refusal told: its sound, once since the count given, and the box,
    // whose OK gives the field the keys back.
    void ExpectToldOnce(uint32_t refusalsBefore)
    {
        EXPECT_EQ(PlayerErrorSounds(), refusalsBefore + 1) << "refusal sounds";
        const std::string said = ClosePlaceTakenBox(m_Session);
        EXPECT_TRUE(ReadsAsWrapped(said, kPlaceTakenText)) << "no box, or it said \"" << said << "\"";
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(Editor()))
            << "the field does not have the keys back";
    }

    // The background's brick's hit area.
    CRect m_Area{};
    // A brick of the round, right of the middle, of the common width.
    CBrickBase* m_pBrick = nullptr;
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
    Tap(m_Session, kCtrlScan, kCopyScan);
    const CPoint middle = MiddleOf(m_Area);
    for (const bool snap : {false, true})
    {
        SCOPED_TRACE(snap ? "snap on" : "snap off");
        Editor()->GetToolPalette()->SetSnap(snap);
        InjectPointerMove(middle.x, middle.y);
        RunPasses(m_Session, 1);
        const uint32_t bricks = Round()->GetBrickCount();
        Tap(m_Session, kCtrlScan, kPasteScan);
        RunPasses(m_Session, 2);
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

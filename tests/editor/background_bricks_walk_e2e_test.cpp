#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/sessions/background_bricks_steps.h"
#include "tests/support/sessions/editor_over_background_bricks_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/files/name_bytes.h"

// Every road that lays or moves a brick of the round, against every
// background of the game's data that stands bricks of its own in every
// round, aimed at each of those bricks, the snap on and off: no road leaves
// a brick of the round on one of the background's, and a road that laid no
// brick where it was aimed says why. Every such background chosen for the
// round, by the palette's list and by the round's window, over a brick of
// the round standing where one of its own will stand, moves that brick
// clear and names it.

namespace {

// The names of the game's backgrounds that stand bricks of their own.
std::vector<std::string> BackgroundsWithBricksOfTheirOwn()
{
    std::vector<std::string> backgrounds;
    CResourceLibrary<CBackgroundDefinition>& library = GetBackgroundLibrary();
    for (uint32_t i = 0; i < library.GetCount(); i++)
        if (library.GetItemObject(i) != nullptr && library.GetItemObject(i)->GetEveryLevelBrickCount() != 0)
            backgrounds.push_back(BytesOf(library.GetName(i)));
    return backgrounds;
}

// How far beside a side of the background's brick the pointer is aimed.
constexpr int32_t kBeside = 8;
// Where the brick a drag moves starts, far from the background's bricks
// and from the other roads' clicks.
constexpr CPoint kDragStart{260, 470};

struct Aim
{
    std::string where;
    CPoint pointer;
    // The arrow that brings a brick from beside the background's toward
    // the aim, and the way it moves the brick.
    int32_t arrow;
    CPoint step;
};

// The background's brick's middle, its corners, and beside each side; the
// arrows bring a brick to each from the side it lies on, or from the right.
std::vector<Aim> AimsAt(const CRect& area)
{
    const CPoint middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const CPoint fromRight{-1, 0};
    return {
        {"its middle", middle, kLeftScan, fromRight},
        {"its top left corner", {area.left, area.top}, kLeftScan, fromRight},
        {"its top right corner", {area.right - 1, area.top}, kLeftScan, fromRight},
        {"its bottom left corner", {area.left, area.bottom - 1}, kLeftScan, fromRight},
        {"its bottom right corner", {area.right - 1, area.bottom - 1}, kLeftScan, fromRight},
        {"left of it", {area.left - kBeside, middle.y}, kRightScan, {1, 0}},
        {"right of it", {area.right - 1 + kBeside, middle.y}, kLeftScan, fromRight},
        {"above it", {middle.x, area.top - kBeside}, kDownScan, {0, 1}},
        {"below it", {middle.x, area.bottom - 1 + kBeside}, kUpScan, {0, -1}},
    };
}

// What a road did: whether it laid the brick where it was aimed, and the
// title of the box that said why where it did not, when one did.
struct Outcome
{
    bool laid;
    std::string told;
};

class BackgroundBricksWalk : public EditorOverBackgroundBricksTest
{
protected:
    // The road done, the round checked: no brick of it on the background's,
    // and a box where the brick was not laid as aimed, with the refusal
    // sound. The bricks it added are deleted again, so that the next road
    // finds the place as it was.
    Outcome Walk(const std::function<bool()>& road)
    {
        const uint32_t bricks = Round()->GetBrickCount();
        const uint32_t refusals = PlayerErrorSounds();
        const bool laid = road();
        RunPasses(m_Session, 2);
        EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        const ClosedBox box = CloseBox();
        if (!laid)
        {
            EXPECT_EQ(PlayerErrorSounds(), refusals + 1) << "refusal sounds";
        }
        CDynamicArray<CObject*> added;
        for (uint32_t i = bricks; i < Round()->GetBrickCount(); i++)
            added.Add(Round()->GetBrick(i));
        if (added.GetCount() != 0)
        {
            Editor()->SetSelection(added);
            Tap(m_Session, 0, kDeleteScan);
        }
        EXPECT_EQ(Round()->GetBrickCount(), bricks);
        return Outcome{laid, box.title};
    }

    // The pointer on the aim, and the key typed; true when a brick was
    // added.
    bool KeyAt(CPoint aim, int32_t modifier, int32_t key)
    {
        const uint32_t bricks = Round()->GetBrickCount();
        InjectPointerMove(aim.x, aim.y);
        RunPasses(m_Session, 1);
        Tap(m_Session, modifier, key);
        return Round()->GetBrickCount() > bricks;
    }

    bool RightPressAt(CPoint aim)
    {
        const uint32_t bricks = Round()->GetBrickCount();
        ClickAt(m_Session, aim, kRightButton);
        return Round()->GetBrickCount() > bricks;
    }

    // The brick, standing where drags start, pressed at its middle and
    // dragged there in steps; true when its middle stands at the aim.
    bool DragTo(CPoint aim)
    {
        InjectPointerMove(kDragStart.x, kDragStart.y);
        InjectButton(kLeftButton, true, 1);
        RunPasses(m_Session, 1);
        constexpr int32_t kSteps = 8;
        for (int32_t step = 1; step <= kSteps; step++)
        {
            InjectPointerMove(kDragStart.x + (aim.x - kDragStart.x) * step / kSteps,
                              kDragStart.y + (aim.y - kDragStart.y) * step / kSteps);
            RunPasses(m_Session, 1);
        }
        InjectButton(kLeftButton, false, 1);
        RunPasses(m_Session, 1);
        const CPoint at = SpritePoint(m_pBrick->GetSprite());
        return at.x == aim.x && at.y == aim.y;
    }

    // The brick stood two pixels back on the arrow's way from the nearest
    // place to the aim where it lies clear of the background's bricks, and
    // selected.
    void StandBeforeTheAim(const Aim& aim)
    {
        CPoint at = aim.pointer;
        StandBrickAt(*m_pBrick, at);
        for (int32_t back = 0; back < 100 && !RoundBricksOnTheBackgroundsOwn().empty(); back++)
        {
            at = CPoint{at.x - aim.step.x, at.y - aim.step.y};
            StandBrickAt(*m_pBrick, at);
        }
        at = CPoint{at.x - 2 * aim.step.x, at.y - 2 * aim.step.y};
        StandBrickAt(*m_pBrick, at);
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
        RunPasses(m_Session, 60);
        ClickAt(m_Session, at, kLeftButton);
        ASSERT_EQ(Editor()->GetSingleSelected(), m_pBrick);
    }

    // The arrow typed; true when it moved the brick a pixel its way.
    bool ArrowToward(const Aim& aim)
    {
        const CPoint from = SpritePoint(m_pBrick->GetSprite());
        Tap(m_Session, 0, aim.arrow);
        const CPoint at = SpritePoint(m_pBrick->GetSprite());
        const bool moved = at.x == from.x + aim.step.x && at.y == from.y + aim.step.y;
        EXPECT_TRUE(moved || (at.x == from.x && at.y == from.y)) << "the arrow moved the brick elsewhere";
        return moved;
    }

    static bool ShowsTheField(CPoint point)
    {
        return RectContains(GetPlayfield()->m_ClipRect, point) && Editor()->FindPressTarget(point) == Editor();
    }
};

} // namespace

TEST_F(BackgroundBricksWalk, NoPlacingRoadLaysABrickOnTheBackgroundsOwnAndEachRefusalSaysWhy)
{
    const std::vector<std::string> backgrounds = BackgroundsWithBricksOfTheirOwn();
    ASSERT_FALSE(backgrounds.empty()) << "no background stands bricks of its own: the walk tells nothing";

    SelectByClick(*m_pBrick);
    Tap(m_Session, kCtrlScan, kCScan);
    uint32_t refused = 0;
    for (const std::string& background : backgrounds)
    {
        SCOPED_TRACE(background);
        ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, background.c_str()));
        std::vector<CRect> areas;
        for (CSprite* sprite : BackgroundsOwnBricks())
            areas.push_back(HitArea(*sprite));
        ASSERT_FALSE(areas.empty()) << "the field shows none of the background's bricks";
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        for (const CRect& area : areas)
            for (const Aim& aim : AimsAt(area))
            {
                if (!ShowsTheField(aim.pointer))
                    continue;
                for (const bool snap : {false, true})
                {
                    SCOPED_TRACE(testing::Message() << "the brick at " << area.left << ", " << area.top << ", aimed at "
                                                    << aim.where << (snap ? ", snap on" : ", snap off"));
                    Editor()->GetToolPalette()->SetSnap(snap);
                    // The brick a drag moves kept out of the other roads' way:
                    // a right press on it would restyle it.
                    StandBrickAt(*m_pBrick, kDragStart);
                    const auto expectTold = [&](const char* road, const Outcome& outcome, const char* title) {
                        if (outcome.laid)
                            EXPECT_EQ(outcome.told, "") << road << " laid its brick, and a box came";
                        else
                            EXPECT_EQ(outcome.told, title) << road << " laid nothing, and no box said why";
                        refused += outcome.laid ? 0 : 1;
                    };
                    ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
                    expectTold("Insert", Walk([&] { return KeyAt(aim.pointer, 0, kInsertScan); }), kPlaceTakenTitle);
                    expectTold("a right press", Walk([&] { return RightPressAt(aim.pointer); }), kPlaceTakenTitle);
                    // A paste lands clear of the background's bricks: it is
                    // refused only where no place in view holds it.
                    const Outcome paste = Walk([&] { return KeyAt(aim.pointer, kCtrlScan, kVScan); });
                    EXPECT_TRUE(paste.laid) << "the paste was refused in the box \"" << paste.told << "\"";
                    expectTold("a drag", Walk([&] { return DragTo(aim.pointer); }), kPlaceTakenTitle);
                }
                ASSERT_NO_FATAL_FAILURE(StandBeforeTheAim(aim));
                // Two presses bring it against the background's brick; the
                // third would lay it on it.
                for (int32_t press = 1; press <= 3; press++)
                {
                    SCOPED_TRACE(testing::Message() << "the brick at " << area.left << ", " << area.top
                                                    << ", the arrow toward " << aim.where << ", press " << press);
                    const Outcome arrow = Walk([&] { return ArrowToward(aim); });
                    EXPECT_EQ(arrow.laid, press <= 2);
                    EXPECT_EQ(arrow.told, arrow.laid ? "" : kPlaceTakenTitle);
                    refused += arrow.laid ? 0 : 1;
                }
            }
    }
    EXPECT_GT(refused, 0u) << "no road was refused: the walk aimed nowhere near the background's bricks";
}

TEST_F(BackgroundBricksWalk, ABackgroundChosenOverBricksOfTheRoundMovesThemClearAndNamesThem)
{
    const std::vector<std::string> backgrounds = BackgroundsWithBricksOfTheirOwn();
    ASSERT_FALSE(backgrounds.empty()) << "no background stands bricks of its own: the walk tells nothing";
    const std::string kept = BytesOf(GetBackgroundLibrary().GetName(static_cast<uint32_t>(Round()->m_Background)));
    struct Road
    {
        const char* name;
        std::function<void(const char*)> take;
    };
    const Road roads[] = {
        {"the palette's \"Background:\"",
         [this](const char* background) { TakeBackgroundInThePalette(m_Session, background); }},
        {"the round's window's \"Background Type\"",
         [this](const char* background) {
             ClickAt(m_Session, kFreeFieldPoint, kLeftButton);
             Tap(m_Session, 0, kRoundWindowScan);
             ASSERT_NE(GetOpenPropertyWindow(), nullptr) << "\"m\" opened no window";
             TakeBackgroundInTheRoundsWindow(m_Session, background);
         }},
    };
    for (const std::string& background : backgrounds)
    {
        SCOPED_TRACE(background);
        // Where its bricks stand, seen with the brick out of their way.
        StandBrickAt(*m_pBrick, kDragStart);
        ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, background.c_str()));
        std::vector<CRect> areas;
        for (CSprite* sprite : BackgroundsOwnBricks())
            areas.push_back(HitArea(*sprite));
        ASSERT_FALSE(areas.empty()) << "the field shows none of the background's bricks";
        for (const CRect& area : areas)
            for (const Road& road : roads)
            {
                SCOPED_TRACE(testing::Message() << road.name << ", its brick at " << area.left << ", " << area.top);
                ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, kept.c_str()));
                StandBrickAt(*m_pBrick, MiddleOf(area));
                ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
                std::string named = m_pBrick->GetName().GetText();
                if (named.empty())
                    named = "the brick at " + std::to_string(static_cast<int>(m_pBrick->m_StartPosition.x)) + ", " +
                            std::to_string(static_cast<int>(m_pBrick->m_StartPosition.y));
                ASSERT_NO_FATAL_FAILURE(road.take(background.c_str()));
                RunPasses(m_Session, 2);
                EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "")
                    << road.name << " laid the background's own bricks on the round's";
                EXPECT_EQ(Round()->m_Background, GetBackgroundLibrary().Find(background.c_str(), 0))
                    << "the round did not keep the background chosen";
                EXPECT_EQ(Editor()->GetSingleSelected(), m_pBrick) << "the brick moved clear is not the one selected";
                const ClosedBox box = CloseBox();
                EXPECT_EQ(box.title, kPlaceTakenTitle) << "no box told which bricks the background covered";
                EXPECT_NE(box.text.find(named), std::string::npos)
                    << "the box does not name " << named << ": \"" << box.text << "\"";
                for (int32_t tries = 0; tries < 4 && GetOpenPropertyWindow() != nullptr; tries++)
                    Tap(m_Session, 0, kEscapeScan);
                ASSERT_EQ(GetOpenPropertyWindow(), nullptr);
            }
    }
}

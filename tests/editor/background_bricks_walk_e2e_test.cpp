#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_move_between_points.h"
#include "game/bricks/scripts/script_position.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/sessions/background_bricks_steps.h"
#include "tests/support/sessions/editor_over_background_bricks_test.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/property_window_steps.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/wrapped_text.h"
#include "tests/support/files/name_bytes.h"

// Every road that lays or moves a brick of the round, against every
// background of the game's data that stands bricks of its own in every
// round, aimed at each of those bricks, the snap on and off: no road leaves
// a brick of the round on one of the background's, and a road that laid no
// brick where it was aimed says why. Every such background chosen for the
// round, by the palette's list and by the round's window, over a brick of
// the round standing where one of its own will stand, moves that brick
// clear and says where it went; over a round that fills the field, the
// room it moves into is the field's wherever the palette and the round's
// window stand, and a brick's path goes along with it. A background whose
// own bricks move does the same to the bricks of the round they would
// cover.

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

// What the box says of a brick moved: its kind, its name where it has
// one, and how far it went each way.
std::string Moved(const CBrickBase& brick, const Vector2& from)
{
    const std::string kind = brick.GetTypeDisplayName().GetText();
    std::string said =
        brick.GetName().IsEmpty() ? "an unnamed " + kind : "the " + kind + " \"" + brick.GetName().GetText() + "\"";
    const int32_t across = static_cast<int32_t>(brick.m_StartPosition.x - from.x);
    const int32_t down = static_cast<int32_t>(brick.m_StartPosition.y - from.y);
    const auto way = [](int32_t pixels, const char* more, const char* less) {
        const int32_t far = std::abs(pixels);
        return std::to_string(far) + (far == 1 ? " pixel " : " pixels ") + (pixels < 0 ? less : more);
    };
    if (across != 0 && down != 0)
        return said + ", " + way(across, "right", "left") + " and " + way(down, "down", "up");
    return said + ", " + (down == 0 ? way(across, "right", "left") : way(down, "down", "up"));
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
                const Vector2 stood = m_pBrick->m_StartPosition;
                ASSERT_NO_FATAL_FAILURE(road.take(background.c_str()));
                RunPasses(m_Session, 2);
                EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "")
                    << road.name << " laid the background's own bricks on the round's";
                EXPECT_EQ(Round()->m_Background, GetBackgroundLibrary().Find(background.c_str(), 0))
                    << "the round did not keep the background chosen";
                EXPECT_EQ(Editor()->GetSingleSelected(), m_pBrick) << "the brick moved clear is not the one selected";
                const ClosedBox box = CloseBox();
                EXPECT_EQ(box.title, kPlaceTakenTitle) << "no box told which bricks the background covered";
                const std::string named = Moved(*m_pBrick, stood);
                EXPECT_TRUE(HoldsWrapped(box.text, named))
                    << "the box does not say \"" << named << "\": \"" << box.text << "\"";
                for (int32_t tries = 0; tries < 4 && GetOpenPropertyWindow() != nullptr; tries++)
                    Tap(m_Session, 0, kEscapeScan);
                ASSERT_EQ(GetOpenPropertyWindow(), nullptr);
            }
    }
}

namespace {

// A round filled with bricks of every kind of the common size, in rows
// over the whole field but for one free part, where the person's windows
// may stand: a background with bricks of its own, chosen for it, finds room
// for the bricks it covers only there.
class BackgroundChosenForAFullRound : public BackgroundBricksWalk
{
protected:
    static constexpr const char* kNight = "Backgrounds/Arena Night";

    void SetUp() override
    {
        BackgroundBricksWalk::SetUp();
        if (HasFatalFailure())
            return;
        m_Kept = BytesOf(GetBackgroundLibrary().GetName(static_cast<uint32_t>(Round()->m_Background)));
        StandBrickAt(*m_pBrick, kDragStart);
        ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, kNight));
        for (CSprite* sprite : BackgroundsOwnBricks())
            m_Night.push_back(HitArea(*sprite));
        ASSERT_FALSE(m_Night.empty());
        ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, m_Kept.c_str()));
        const CRect brick = HitArea(*m_pBrick->GetSprite());
        m_Size = CPoint{brick.right - brick.left, brick.bottom - brick.top};
        m_Kinds = KindsOfTheCommonSize();
        ASSERT_GE(m_Kinds.size(), 3u) << "too few kinds of the common size to fill the field with";
    }

    // The styles, one of each brick kind, whose outline is the brick's.
    std::vector<int32_t> KindsOfTheCommonSize() const
    {
        std::vector<int32_t> kinds{m_pBrick->m_StyleSheet};
        std::vector<const CClassInfo*> seen{m_pBrick->GetClassInfo()};
        CRect outline;
        m_pBrick->GetStyleSheet()->m_CollisionPoly.GetBoundsAt(Vector2{0.0f, 0.0f}, outline);
        for (uint32_t i = 1; i < GetBrickStyleSheetLibrary().GetCount(); i++)
        {
            CBrickStyleSheet* sheet = GetBrickStyleSheetLibrary().GetItemObject(i);
            if (sheet == nullptr || std::find(seen.begin(), seen.end(), sheet->GetBrickClass()) != seen.end())
                continue;
            CRect bounds;
            sheet->m_CollisionPoly.GetBoundsAt(Vector2{0.0f, 0.0f}, bounds);
            if (bounds.left != outline.left || bounds.top != outline.top || bounds.right != outline.right ||
                bounds.bottom != outline.bottom)
                continue;
            seen.push_back(sheet->GetBrickClass());
            kinds.push_back(static_cast<int32_t>(i));
        }
        return kinds;
    }

    // The round's bricks all gone but the fixture's, which with new ones of
    // every kind stands in rows over the field, but for the free part.
    // The first brick the night's own bricks will cover carries a path of
    // points that hang on where it stands.
    void FillTheFieldBut(const CRect& free)
    {
        CDynamicArray<CObject*> others;
        for (uint32_t i = 0; i < Round()->GetBrickCount(); i++)
            if (Round()->GetBrick(i) != m_pBrick)
                others.Add(Round()->GetBrick(i));
        Editor()->SetSelection(others);
        Tap(m_Session, 0, kDeleteScan);
        ASSERT_EQ(Round()->GetBrickCount(), 1u);
        const CRect& field = GetPlayfield()->m_ClipRect;
        m_pPathed = nullptr;
        size_t kind = 0;
        bool first = true;
        for (int32_t top = field.top; top + m_Size.y <= field.bottom; top += m_Size.y)
            for (int32_t left = field.left; left + m_Size.x <= field.right; left += m_Size.x)
            {
                const CRect cell{left, top, left + m_Size.x, top + m_Size.y};
                if (RectsIntersect(cell, free))
                    continue;
                CBrickBase* brick = m_pBrick;
                if (!first)
                {
                    const int32_t style = m_Kinds[kind++ % m_Kinds.size()];
                    CBrickStyleSheet* sheet = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(style));
                    brick = static_cast<CBrickBase*>(sheet->GetBrickClass()->CreateObject());
                    brick->SetDefaults();
                    brick->SetStyleSheetIfCompatible(style);
                    Round()->AppendBrick(brick);
                }
                first = false;
                const bool covered = std::any_of(m_Night.begin(), m_Night.end(),
                                                 [&](const CRect& night) { return RectsIntersect(cell, night); });
                if (covered && m_pPathed == nullptr)
                {
                    m_pPathed = brick;
                    auto* path = new CBrickPlugInMoveBetweenPoints;
                    delete path->m_pPoint1;
                    delete path->m_pPoint2;
                    path->m_pPoint1 = new CScriptPositionPointRelativeToBrickStartingPosition(Vector2{0.0f, 0.0f});
                    path->m_pPoint2 = new CScriptPositionPointRelativeToBrickStartingPosition(Vector2{0.0f, -60.0f});
                    brick->ReplacePlugIns(path);
                }
                StandBrickAt(*brick, MiddleOf(cell));
            }
        ASSERT_NE(m_pPathed, nullptr) << "no brick of the round stands where the night's own will";
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
    }

    // The window pressed at the point given and dragged, as a hand drags
    // it, until its top left corner stands at the place.
    void DragWindow(CJWindow* window, CPoint grab, CPoint to)
    {
        const CRect rect = window->GetScreenRect();
        const CPoint by{to.x - rect.left, to.y - rect.top};
        InjectPointerMove(grab.x, grab.y);
        InjectButton(kLeftButton, true, 1);
        RunPasses(m_Session, 1);
        constexpr int32_t kSteps = 8;
        for (int32_t step = 1; step <= kSteps; step++)
        {
            InjectPointerMove(grab.x + by.x * step / kSteps, grab.y + by.y * step / kSteps);
            RunPasses(m_Session, 1);
        }
        InjectButton(kLeftButton, false, 1);
        RunPasses(m_Session, 1);
        ASSERT_EQ(window->GetScreenRect().left, to.x) << "the window was not dragged there";
        ASSERT_EQ(window->GetScreenRect().top, to.y) << "the window was not dragged there";
    }

    // The palette by its grip bar along its top, the property window by
    // its title.
    void DragPalette(CPoint to)
    {
        CJWindow* palette = Editor()->GetToolPalette();
        const CRect& rect = palette->GetScreenRect();
        DragWindow(palette, CPoint{(rect.left + rect.right) / 2, rect.top + 6}, to);
    }
    void DragPropertyWindow(CPoint to)
    {
        CPropertyWindow* window = GetOpenPropertyWindow();
        const CRect& rect = window->GetScreenRect();
        DragWindow(window, CPoint{(rect.left + rect.right) / 2, rect.top + window->GetTitleHeight() / 2}, to);
    }

    std::string m_Kept;
    std::vector<CRect> m_Night;
    CPoint m_Size{};
    std::vector<int32_t> m_Kinds;
    CBrickBase* m_pPathed = nullptr;
};

} // namespace

// The field full but for a part under where the palette (and the round's
// window) may be dragged, the night's background chosen by the palette's
// list and by the round's window, with those windows over the free part and
// moved away: every time the round takes the background, the bricks its own
// would cover move into the free part, clear of every brick, the path of
// the one that has one along with it, and are selected; no brick goes
// missing, the round's window stays where the person left it, and the box
// names each brick moved by its kind and where it went.
TEST_F(BackgroundChosenForAFullRound, TheRoomIsTheFieldsWhereverTheWindowsStandOnEitherRoad)
{
    const CRect& field = GetPlayfield()->m_ClipRect;
    const CRect& palette = Editor()->GetToolPalette()->GetScreenRect();
    // Under the palette dragged over the field's middle, clear of the
    // night's own bricks.
    const CPoint over{field.left + 2 * m_Size.x, field.top + 2 * m_Size.y};
    const CRect free{over.x, over.y + palette.bottom - palette.top - 4 * m_Size.y,
                     over.x + palette.right - palette.left, over.y + palette.bottom - palette.top};
    for (const CRect& night : m_Night)
        ASSERT_FALSE(RectsIntersect(free, night)) << "the free part lies on the night's own bricks";
    const CPoint paletteAway{palette.left, palette.top};
    for (const bool windowsOver : {true, false})
        for (const bool byTheRoundsWindow : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << (byTheRoundsWindow ? "the round's window's list" : "the palette's list")
                         << (windowsOver ? ", the windows over the free part" : ", the windows away from it"));
            ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, m_Kept.c_str()));
            ASSERT_NO_FATAL_FAILURE(FillTheFieldBut(free));
            ASSERT_NO_FATAL_FAILURE(DragPalette(windowsOver ? over : paletteAway));
            CRect roundsWindow{};
            if (byTheRoundsWindow)
            {
                Editor()->SetSelection(CDynamicArray<CObject*>());
                Tap(m_Session, 0, kRoundWindowScan);
                ASSERT_NE(GetOpenPropertyWindow(), nullptr) << "\"m\" opened no window";
                ASSERT_EQ(GetOpenPropertyWindow()->GetObject(), Round());
                // Over the free part, or above it, over bricks; its list in
                // view either way, near its bottom.
                const CRect& opened = GetOpenPropertyWindow()->GetScreenRect();
                const int32_t height = opened.bottom - opened.top;
                ASSERT_GE(free.top - height, 0) << "the round's window is too tall to stand above the free part";
                ASSERT_NO_FATAL_FAILURE(
                    DragPropertyWindow(CPoint{free.left, windowsOver ? free.bottom - height : free.top - height}));
                roundsWindow = GetOpenPropertyWindow()->GetScreenRect();
            }
            ASSERT_EQ(RectsIntersect(Editor()->GetToolPalette()->GetScreenRect(), free), windowsOver);
            std::vector<CBrickBase*> bricks;
            for (uint32_t i = 0; i < Round()->GetBrickCount(); i++)
                bricks.push_back(Round()->GetBrick(i));
            std::vector<Vector2> stood;
            for (const CBrickBase* brick : bricks)
                stood.push_back(brick->m_StartPosition);
            auto* path = static_cast<CBrickPlugInMoveBetweenPoints*>(m_pPathed->GetPlugIns().GetChild(0));
            const Vector2 pathFrom =
                Vector2Subtract(path->m_pPoint2->GetPosition(m_pPathed), m_pPathed->GetStartCenter());

            if (byTheRoundsWindow)
                TakeBackgroundInTheRoundsWindow(m_Session, kNight);
            else
                TakeBackgroundInThePalette(m_Session, kNight);
            RunPasses(m_Session, 2);

            EXPECT_EQ(Round()->m_Background, GetBackgroundLibrary().Find(kNight, 0))
                << "the round did not take the background";
            EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
            ASSERT_EQ(Round()->GetBrickCount(), bricks.size()) << "a brick went missing";
            std::vector<CBrickBase*> moved;
            std::string named;
            for (size_t i = 0; i < bricks.size(); i++)
            {
                EXPECT_EQ(Round()->GetBrick(static_cast<uint32_t>(i)), bricks[i]) << "a brick went missing";
                if (bricks[i]->m_StartPosition.x == stood[i].x && bricks[i]->m_StartPosition.y == stood[i].y)
                    continue;
                moved.push_back(bricks[i]);
                named += Moved(*bricks[i], stood[i]) + "\n";
                EXPECT_EQ(RoundBricksOnTheBrick(*bricks[i]), "") << "a brick moved onto another";
                const CRect now = HitArea(*bricks[i]->GetSprite());
                EXPECT_TRUE(now.left >= free.left && now.top >= free.top && now.right <= free.right &&
                            now.bottom <= free.bottom)
                    << "a brick moved elsewhere than into the free part, to " << now.left << ", " << now.top;
            }
            EXPECT_NE(std::find(moved.begin(), moved.end(), m_pPathed), moved.end())
                << "the brick under the night's own did not move";
            const Vector2 pathNow =
                Vector2Subtract(path->m_pPoint2->GetPosition(m_pPathed), m_pPathed->GetStartCenter());
            EXPECT_EQ(pathNow.x, pathFrom.x) << "the brick's path stayed behind";
            EXPECT_EQ(pathNow.y, pathFrom.y) << "the brick's path stayed behind";
            EXPECT_EQ(Editor()->GetSelection().GetCount(), moved.size()) << "the bricks moved are not the selection";
            for (CBrickBase* brick : moved)
                EXPECT_TRUE(Editor()->GetSelection().Contains(brick)) << "a brick moved is not selected";
            if (byTheRoundsWindow)
            {
                ASSERT_NE(GetOpenPropertyWindow(), nullptr) << "the round's window closed";
                EXPECT_EQ(GetOpenPropertyWindow()->GetObject(), Round()) << "another window replaced the round's";
                EXPECT_EQ(GetOpenPropertyWindow()->GetScreenRect().left, roundsWindow.left);
                EXPECT_EQ(GetOpenPropertyWindow()->GetScreenRect().top, roundsWindow.top);
            }
            const ClosedBox box = CloseBox();
            EXPECT_EQ(box.title, kPlaceTakenTitle) << "no box told which bricks moved";
            std::istringstream each(named);
            for (std::string line; std::getline(each, line);)
                EXPECT_TRUE(HoldsWrapped(box.text, line))
                    << "the box does not say \"" << line << "\": \"" << box.text << "\"";
            for (int32_t tries = 0; tries < 4 && GetOpenPropertyWindow() != nullptr; tries++)
                Tap(m_Session, 0, kEscapeScan);
            ASSERT_EQ(GetOpenPropertyWindow(), nullptr);
        }
}

// A brick of the round on the night's background, standing just right of
// the background's own brick; that brick then moved right, as its item's
// window moves it, the editor shown the change as that window shows it: the
// round's brick it would cover moves clear, is selected, and the box says
// where it went. The same change made while the editor is closed, as the
// background's file updated: the editor opened on the round moves the brick
// clear the same way.
TEST_F(BackgroundBricksWalk, ABackgroundWhoseOwnBricksMoveMovesTheRoundsBricksTheyWouldCover)
{
    const char* night = "Backgrounds/Arena Night";
    ASSERT_NO_FATAL_FAILURE(TakeBackgroundInThePalette(m_Session, night));
    CBackgroundDefinition* definition =
        GetBackgroundLibrary().GetItemObject(static_cast<uint32_t>(GetBackgroundLibrary().Find(night, 0)));
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(definition->GetEveryLevelBrickCount(), 1u);
    CBrickBase* own = definition->GetEveryLevelBrick(0);
    const Vector2 ownStood = own->m_StartPosition;
    // The background is the program's, shared by every test in it.
    struct PutBack
    {
        CBrickBase* brick;
        Vector2 at;
        ~PutBack() { brick->m_StartPosition = at; }
    } putBack{own, ownStood};
    const CRect area = HitArea(*BackgroundsOwnBricks()[0]);
    const CRect brickArea = HitArea(*m_pBrick->GetSprite());
    const CPoint beside{area.right + (brickArea.right - brickArea.left) / 2 + 2, MiddleOf(area).y};
    const float shift = static_cast<float>(brickArea.right - brickArea.left) / 2;
    m_pBrick->m_Name = "Beside";

    for (const bool reopened : {false, true})
    {
        SCOPED_TRACE(reopened ? "its file updated, the editor opened again" : "its item edited");
        own->m_StartPosition = ownStood;
        Editor()->ShowChangedValues(nullptr);
        CBrickBase* brick = nullptr;
        for (uint32_t i = 0; i < Round()->GetBrickCount() && brick == nullptr; i++)
            if (Round()->GetBrick(i)->m_Name.Compare("Beside") == 0)
                brick = Round()->GetBrick(i);
        ASSERT_NE(brick, nullptr);
        StandBrickAt(*brick, beside);
        ASSERT_EQ(RoundBricksOnTheBackgroundsOwn(), "");
        ASSERT_EQ(FrontMessageBox(GetScreenWindow()), nullptr);
        const Vector2 stood = brick->m_StartPosition;
        if (reopened)
        {
            CloseLevelEditorTools();
            RunPasses(m_Session, 2);
            own->m_StartPosition.x = ownStood.x + shift;
            OpenLevelEditor();
            RunPasses(m_Session, 2);
            ASSERT_TRUE(IsLevelEditorOpen());
            brick = nullptr;
            for (uint32_t i = 0; i < Round()->GetBrickCount() && brick == nullptr; i++)
                if (Round()->GetBrick(i)->m_Name.Compare("Beside") == 0)
                    brick = Round()->GetBrick(i);
            ASSERT_NE(brick, nullptr) << "the round lost its brick";
        }
        else
        {
            own->m_StartPosition.x = ownStood.x + shift;
            Editor()->ShowChangedValues(nullptr);
            RunPasses(m_Session, 2);
        }
        EXPECT_EQ(RoundBricksOnTheBackgroundsOwn(), "") << "the background's own brick lies on the round's";
        EXPECT_EQ(Editor()->GetSingleSelected(), brick) << "the brick moved clear is not the one selected";
        const ClosedBox box = CloseBox();
        EXPECT_EQ(box.title, kPlaceTakenTitle) << "no box told which bricks moved";
        const std::string named = Moved(*brick, stood);
        EXPECT_TRUE(HoldsWrapped(box.text, named))
            << "the box does not say \"" << named << "\": \"" << box.text << "\"";
    }
    own->m_StartPosition = ownStood;
    Editor()->ShowChangedValues(nullptr);
}

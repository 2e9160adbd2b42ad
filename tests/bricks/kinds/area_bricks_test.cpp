/*
 * Destroys bricks that act on their surroundings and checks what happens to the bricks around
 * them: an armed countdown, a push in their motion, or a new style. The helpers add bricks to a
 * scripted playfield, a test sets one off by Destroy, a hard push or a countdown, and Run then
 * steps the frames until the delayed results are due. A restyled brick is a new object with the
 * old name, so tests look it up again by name instead of keeping the pointer. The later tests
 * record what the editor overlay draws. Style sheets, editor hooks and the clock are shared state,
 * so values are set just before the brick or drawing that reads them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/blit/types/blit_type.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/editor_hooks.h"
#include "engine/platform/system/tick_counter.h"
#include "game/bricks/kinds/brick_change_area.h"
#include "game/bricks/kinds/brick_concussion.h"
#include "game/bricks/kinds/brick_exploder.h"
#include "game/bricks/plug_ins/brick_plug_in_change_self.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/brick_script_field.h"

namespace {

class AreaBricksTest : public BrickScriptFieldTest
{
protected:
    // The cast is unchecked, so the caller must ask for the sheet class the named style really
    // has. The pointer leads to the library's own sheet, and a change made through it reaches the
    // bricks that use that style.
    template <typename StyleSheet>
    static StyleSheet* Style(const char* name)
    {
        return static_cast<StyleSheet*>(
            GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex(name))));
    }

    // The target is set before the brick is added, because the look it takes on while being added
    // depends on it. A null target leaves style index 0, which counts as having no target.
    CBrickChangeArea* AddChangeArea(const Vector2& at, const char* target)
    {
        auto* area = new CBrickChangeArea();
        area->m_ChangeToBrickStyle = target != nullptr ? StyleIndex(target) : 0;
        AddBrick(area, "Change Area", at);
        return area;
    }

    CBrickBase* AddNamed(const char* className, const char* style, const char* name, const Vector2& at)
    {
        CBrickBase* brick = AddBrick(className, style, at);
        brick->m_Name = name;
        return brick;
    }

    // The live brick of the name in the brick list; none once it is gone.
    CBrickBase* Named(const char* name) const
    {
        // A replaced brick hands its name to its successor and may still stand in the list as
        // destroyed. Skipping destroyed bricks makes the search find the successor, or nothing
        // when there is none.
        for (CBrickBase* brick : Bricks())
        {
            if (!brick->IsDestroyed() && std::string(brick->GetName().GetText()) == name)
                return brick;
        }
        return nullptr;
    }
};

TEST_F(AreaBricksTest, EachKindNamesItselfHoldsTheRoundAndAnswersTheAcid)
{
    struct Case
    {
        const char* kind;
        const char* style;
        const char* name;
        bool refusesAcid;
    };
    for (const Case& c : {Case{"CBrickChangeArea", "Change Area", "Change Area", true},
                          Case{"CBrickConcussion", "Concussion", "Concussion Wave Brick", false},
                          Case{"CBrickExploder", "Exploder", "Exploder", true}})
    {
        SCOPED_TRACE(c.kind);
        CBrickBase* brick = AddBrick(c.kind, c.style, {200.0f, 200.0f});
        EXPECT_STREQ(brick->GetTypeDisplayName().GetText(), c.name);
        EXPECT_TRUE(brick->MustBeDestroyedToFinish());
        EXPECT_TRUE(brick->IsStyleSheetCompatible(brick->GetStyleSheet()));
        EXPECT_STREQ(brick->GetStyleSheet()->GetBrickClass()->GetClassName(), c.kind);
        // The query starts with refuse at false, so a true afterwards can only come from the
        // brick's own answer.
        AcidHitQuery query{nullptr, false};
        brick->OnAcidHit(query);
        EXPECT_EQ(query.refuse, c.refusesAcid);
        // The three kinds use the same spot, so the brick is killed before the next one is added
        // there.
        brick->GetSprite()->Kill();
    }
}

// The chain runs against the brick list's order, so each brick it arms
// has had its update of that frame already.
TEST_F(AreaBricksTest, ExploderRowGoesOffSixFramesApart)
{
    // The row runs from A at x 100 to E at x 260, with 40 pixels between neighbours. An explosion
    // reaches 60 pixels sideways, so it arms the next brick but not the one after it.
    std::vector<CBrickBase*> row;
    const char* const names[] = {"A", "B", "C", "D", "E"};
    for (int32_t i = 0; i < 5; i++)
        row.push_back(AddNamed("CBrickExploder", "Exploder", names[i], {100.0f + 40.0f * i, 200.0f}));
    EXPECT_TRUE(row[4]->Destroy({nullptr, false}));
    EXPECT_EQ(row[3]->m_DestructionCountdown, 6u);
    EXPECT_EQ(row[2]->m_DestructionCountdown, 0u) << "80 pixels lie beyond the 60 of the ellipse";

    // E is already destroyed when the frames begin, so it is missed at frame 1. D was armed with 6
    // and goes off in frame 6, arming C with a fresh 6, which gives 12, then 18 for B and 24 for
    // A. Were an armed brick still to be updated in the same pass, its count would drop at once
    // and the steps would be shorter.
    std::map<std::string, int32_t> wentOff;
    for (int32_t frame = 1; frame <= 30; frame++)
    {
        Run();
        for (const char* name : names)
        {
            // Checking for an earlier entry keeps the first frame in which the brick was missing,
            // since it stays missing in the frames after.
            if (Named(name) == nullptr && wentOff.count(name) == 0)
                wentOff[name] = frame;
        }
    }
    EXPECT_EQ(wentOff, (std::map<std::string, int32_t>{{"A", 24}, {"B", 18}, {"C", 12}, {"D", 6}, {"E", 1}}));
}

// The outer exploders are 80 pixels apart and out of each other's reach, while the middle brick is
// 40 from both. Destroying the left one therefore leaves the right one free to be set off later by
// hand.
TEST_F(AreaBricksTest, ReArmedBrickStartsItsCountAgain)
{
    CBrickBase* left = AddBrick("CBrickExploder", "Exploder", {160.0f, 200.0f});
    CBrickBase* middle = AddNamed("CBrickNormal", "Quiet", "Middle", {200.0f, 200.0f});
    CBrickBase* right = AddBrick("CBrickExploder", "Exploder", {240.0f, 200.0f});
    left->Destroy({nullptr, false});
    EXPECT_EQ(middle->m_DestructionCountdown, 6u);
    Run(3);
    EXPECT_EQ(middle->m_DestructionCountdown, 3u);
    // The second explosion comes with 3 frames left. It must put the count back to 6, neither
    // keeping the 3 nor adding to it.
    right->Destroy({nullptr, false});
    EXPECT_EQ(middle->m_DestructionCountdown, 6u);
    // Five frames bring the renewed count from 6 to 1, so the brick is still there and goes in the
    // sixth. With the first count it would have gone after three.
    Run(5);
    EXPECT_NE(Named("Middle"), nullptr);
    Run();
    EXPECT_EQ(Named("Middle"), nullptr);
}

TEST_F(AreaBricksTest, ExplosionDelayIsNeverBelowAHundredthOfASecond)
{
    struct Case
    {
        float delay;
        uint32_t frames;
    };
    // A delay becomes frames at 60 a second: 0.1 gives 6 and 0.5 gives 30. Zero and -3 are raised
    // to 0.01 seconds, which is 0.6 of a frame and counts as one. A count of 0 would mean that the
    // neighbour was not armed at all.
    for (const Case& c : {Case{0.0f, 1u}, Case{-3.0f, 1u}, Case{0.1f, 6u}, Case{0.5f, 30u}})
    {
        SCOPED_TRACE(c.delay);
        Style<CBrickStyleSheetExploder>("Exploder")->m_ExplosionDelay = c.delay;
        CBrickBase* exploder = AddBrick("CBrickExploder", "Exploder", {200.0f, 200.0f});
        // The near brick is 30 pixels down and inside the ellipse's vertical reach of 36, which is
        // shorter than the horizontal 60.
        CBrickBase* near = AddBrick("CBrickNormal", "Quiet", {200.0f, 230.0f});
        CBrickBase* far = AddBrick("CBrickNormal", "Quiet", {200.0f, 240.0f});
        exploder->Destroy({nullptr, false});
        EXPECT_FALSE(near->IsDestroyed());
        EXPECT_EQ(near->m_DestructionCountdown, c.frames);
        EXPECT_EQ(far->m_DestructionCountdown, 0u) << "40 pixels down lies beyond the ellipse's 36";
        // Neighbours armed in one case would otherwise still stand in the same places in the next.
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

// The neighbour is 30 pixels away, close enough for both kinds of explosion. Being armed with 6
// frames instead of being destroyed shows that the exploder's delayed blast has taken the place of
// the immediate one.
TEST_F(AreaBricksTest, FireBallOnAnExploderGivesOnlyTheExplodersOwnExplosion)
{
    CBrickBase* exploder = AddBrick("CBrickExploder", "Exploder", {200.0f, 200.0f});
    CBrickBase* neighbour = AddBrick("CBrickNormal", "Quiet", {230.0f, 200.0f});
    // The fire ball's area would destroy the neighbour at once.
    EXPECT_TRUE(exploder->DestroyByExplosion(1.0f, 0.0f));
    EXPECT_TRUE(exploder->IsDestroyed());
    EXPECT_FALSE(neighbour->IsDestroyed());
    EXPECT_EQ(neighbour->m_DestructionCountdown, 6u);
}

// The pusher starts 41 pixels away and is moved 3 towards the exploder. Driven hard, it sets the
// exploder off and is then itself within the blast, so it is armed with 6 frames. The same move
// without force leaves both bricks as they were.
TEST_F(AreaBricksTest, BrickDrivenHardIntoAnExploderSetsItOff)
{
    for (bool hard : {true, false})
    {
        SCOPED_TRACE(hard);
        CBrickBase* pusher = AddBrick("CBrickNormal", "Quiet", {200.0f, 300.0f});
        CBrickBase* exploder = AddBrick("CBrickExploder", "Exploder", {241.0f, 300.0f});
        pusher->Move({3.0f, 0.0f}, hard, true);
        EXPECT_EQ(exploder->IsDestroyed(), hard);
        EXPECT_EQ(pusher->m_DestructionCountdown, hard ? 6u : 0u);
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

// The push points from the wave's centre to the brick and falls off evenly to nothing at 100
// pixels. At 50 pixels half of 33.3 is left, 16.65, and at -75 a quarter, -8.325. The multiplier
// scales the result, so 2 at 50 pixels gives 33.3. A brick exactly at the centre has no direction
// to be pushed in and stays still, as does one at 101 pixels.
TEST_F(AreaBricksTest, ConcussionWavePushesAwayFromItsCentre)
{
    struct Case
    {
        Vector2 offset;
        float multiplier;
        Vector2 push;
    };
    const Case cases[] = {
        {{50.0f, 0.0f}, 1.0f, {16.65f, 0.0f}},   {{0.0f, -50.0f}, 1.0f, {0.0f, -16.65f}},
        {{50.0f, 0.0f}, 2.0f, {33.3f, 0.0f}},    {{-75.0f, 0.0f}, 1.0f, {-8.325f, 0.0f}},
        {{0.0f, 0.0f}, 1.0f, {0.0f, 0.0f}},      {{101.0f, 0.0f}, 1.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << " x" << c.multiplier);
        auto* wave = static_cast<CBrickConcussion*>(AddBrick("CBrickConcussion", "Concussion", {300.0f, 300.0f}));
        wave->m_ForceMultiplier = c.multiplier;
        CBrickBase* brick = AddBrick("CBrickNormal", "Quiet", {300.0f + c.offset.x, 300.0f + c.offset.y});
        wave->Destroy({nullptr, false});
        EXPECT_FLOAT_EQ(brick->m_Motion.x, c.push.x);
        EXPECT_FLOAT_EQ(brick->m_Motion.y, c.push.y);
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

// SendWave is called directly to give it radii the style sheet does not have. The brick is just 10
// pixels away, so a zero or negative radius in either direction has to stop the push by itself.
// The motion is read after the three waves, and a push from one of them would show unless another
// cancelled it.
TEST_F(AreaBricksTest, WaveWithoutARadiusPushesNothing)
{
    auto* wave = static_cast<CBrickConcussion*>(AddBrick("CBrickConcussion", "Concussion", {300.0f, 300.0f}));
    CBrickBase* brick = AddBrick("CBrickNormal", "Quiet", {310.0f, 300.0f});
    for (const Vector2 radii : {Vector2{0.0f, 100.0f}, Vector2{100.0f, 0.0f}, Vector2{-100.0f, 100.0f}})
        wave->SendWave(radii.x, radii.y, 33.3f, 0.0f);
    EXPECT_EQ(brick->m_Motion.x, 0.0f);
    EXPECT_EQ(brick->m_Motion.y, 0.0f);
}

// The change travels outwards at 4 pixels a frame: Near at 24 pixels changes in frame 6 and Edge
// at 60 in frame 15. Edge lies exactly on the radius and is still included, while Outside, one
// pixel further, is not. The deflector is as near as Near but is passed over and gets no plug-in.
TEST_F(AreaBricksTest, ChangeAreaRestylesByDistanceKeepingNamePlaceAndScript)
{
    CBrickChangeArea* area = AddChangeArea({300.0f, 300.0f}, "Quiet");
    // This plug-in stands for a brick's script. It must move over to the replacement.
    AddNamed("CBrickNormal", "Normal", "Near", {324.0f, 300.0f})
        ->GetPlugIns()
        .AddPlugIn(new CRecordingPlugIn(nullptr, "kept"));
    AddNamed("CBrickNormal", "Normal", "Edge", {300.0f, 360.0f});
    AddNamed("CBrickNormal", "Normal", "Outside", {300.0f, 361.0f});
    AddNamed("CBrickBallDeflector", "Ball Deflector", "Deflector", {276.0f, 300.0f});
    area->Destroy({nullptr, false});

    const int32_t quiet = StyleIndex("Quiet");
    const int32_t normal = StyleIndex("Normal");
    Run(5);
    EXPECT_EQ(Named("Near")->m_StyleSheet, normal);
    Run();
    // The lookup is repeated because the restyled brick is another object than the one found a
    // frame earlier.
    CBrickBase* near = Named("Near");
    EXPECT_EQ(near->m_StyleSheet, quiet);
    EXPECT_EQ(near->GetSprite()->m_Position.x, 324.0f);
    EXPECT_EQ(near->GetSprite()->m_Position.y, 300.0f);
    // One child means that the recording plug-in came along and the delayed change that did the
    // work did not. Had that been copied too, the new brick would be due for another change.
    ASSERT_EQ(near->GetPlugIns().GetChildCount(), 1u);
    EXPECT_TRUE(near->GetPlugIns().GetChild(0)->IsKindOf(CRecordingPlugIn::SGetClassInfo()));
    // Together with the six frames before, this reaches frame 14, one short of Edge's turn.
    Run(8);
    EXPECT_EQ(Named("Edge")->m_StyleSheet, normal);
    Run();
    EXPECT_EQ(Named("Edge")->m_StyleSheet, quiet);
    EXPECT_EQ(Named("Edge")->GetSprite()->m_Position.y, 360.0f);
    // Thirty more frames are far beyond the 15 that the full radius takes, so a brick unchanged by
    // now was never reached.
    Run(30);
    EXPECT_EQ(Named("Outside")->m_StyleSheet, normal);
    EXPECT_EQ(Named("Deflector")->m_StyleSheet, StyleIndex("Ball Deflector"));
    EXPECT_EQ(Named("Deflector")->GetPlugIns().GetChildCount(), 0u);
}

// The brick is 10 pixels away in the four cases, so the target and the two radii alone decide
// whether it gets a plug-in. The last case has all three and proves that the setup would otherwise
// work.
TEST_F(AreaBricksTest, ChangeAreaWithoutTargetOrReachAddsNoPlugIns)
{
    struct Case
    {
        const char* name;
        const char* target;
        float radiusX;
        float radiusY;
    };
    for (const Case& c : {Case{"no target", nullptr, 60.0f, 60.0f}, Case{"no x radius", "Quiet", 0.0f, 60.0f},
                          Case{"no y radius", "Quiet", 60.0f, 0.0f}, Case{"reach", "Quiet", 60.0f, 60.0f}})
    {
        SCOPED_TRACE(c.name);
        auto* style = Style<CBrickStyleSheetChangeArea>("Change Area");
        style->m_ChangeXRadius = c.radiusX;
        style->m_ChangeYRadius = c.radiusY;
        CBrickChangeArea* area = AddChangeArea({300.0f, 300.0f}, c.target);
        CBrickBase* brick = AddBrick("CBrickNormal", "Normal", {310.0f, 300.0f});
        const uint32_t pops = static_cast<uint32_t>(SoundPlays("Pop Brick.wav"));
        area->Destroy({nullptr, true});
        EXPECT_EQ(static_cast<uint32_t>(SoundPlays("Pop Brick.wav")), pops + 1) << "its effects play even quietly";
        const bool reaches = c.target != nullptr && c.radiusX > 0.0f && c.radiusY > 0.0f;
        // An assertion that stops the test is needed here, because the child at index 0 is read
        // next.
        ASSERT_EQ(brick->GetPlugIns().GetChildCount(), reaches ? 1u : 0u);
        if (reaches)
        {
            EXPECT_TRUE(
                brick->GetPlugIns().GetChild(0)->IsKindOf(CBrickPlugInChangeSelfAfterDelay::SGetClassInfo()));
        }
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

// A Change Area destroyed by its own countdown, inside the brick list's
// update, among ten bricks of which the first is at its centre: every one
// is replaced, some inside the same pass, and the replaced sprites are
// freed only after it.
TEST_F(AreaBricksTest, ChangeAreaGoingOffInsideThePlayfieldUpdateRestylesTenBricks)
{
    // The furthest brick is at offset 50, 25, about 56 pixels out, and so is due within some 14
    // frames of the blast. The 20 frames run below cover that and the frame in which the area goes
    // off.
    const char* const names[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    AddNamed("CBrickNormal", "Normal", names[0], {300.0f, 300.0f});
    for (int32_t i = 1; i < 5; i++)
        AddNamed("CBrickNormal", "Normal", names[i], {300.0f - 10.0f * i, 300.0f - 5.0f * i});
    // The area is added between the two groups, so the update pass has bricks on both sides of it
    // when it goes off.
    CBrickChangeArea* area = AddChangeArea({300.0f, 300.0f}, "Quiet");
    for (int32_t i = 5; i < 10; i++)
        AddNamed("CBrickNormal", "Normal", names[i], {300.0f + 10.0f * (i - 4), 300.0f + 5.0f * (i - 4)});
    // A sixtieth of a second is one frame. The area thus goes off during the first update instead
    // of through a direct call to Destroy.
    area->ArmCountdown(1.0f / 60.0f);
    Run(20);
    // Ten means that the area is gone and that a replaced brick does not stay in the list beside
    // its successor.
    ASSERT_EQ(m_pPlayfield->m_pBricks->Count(), 10);
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        ASSERT_NE(Named(name), nullptr);
        EXPECT_EQ(Named(name)->m_StyleSheet, StyleIndex("Quiet"));
        EXPECT_EQ(Named(name)->GetPlugIns().GetChildCount(), 0u);
    }
}

// With a target the sprite has two parts, the target's look and the overlay. Without a target, or
// while the editor builds the brick, it has one.
TEST_F(AreaBricksTest, ChangeAreaWearsItsTargetsLookUnderItsOverlayAndEmitsIdleParticles)
{
    struct Case
    {
        const char* target;
        bool editorBuilding;
        int32_t parts;
    };
    for (const Case& c : {Case{"Quiet", false, 2}, Case{nullptr, false, 1}, Case{"Quiet", true, 1}})
    {
        SCOPED_TRACE(testing::Message() << (c.target != nullptr) << c.editorBuilding);
        // The flag is global and is read while the brick is being added. It is put back at once so
        // that the updates below run as in play.
        GetEditorHooks().LevelEditorBuilding = c.editorBuilding;
        CBrickChangeArea* area = AddChangeArea({300.0f, 300.0f}, c.target);
        GetEditorHooks().LevelEditorBuilding = false;
        EXPECT_EQ(area->GetSprite()->GetPartCount(), c.parts);
        // Emptying the list first makes the count below the particles of this one update.
        m_pPlayfield->m_pFrontEffects->DeleteAll();
        area->GetSprite()->Update();
        const int32_t burst = m_pPlayfield->m_pFrontEffects->Count();
        EXPECT_GT(burst, 0);
        // Hiding the sprite and updating again must leave the count at the first burst.
        area->GetSprite()->SetActive(false);
        area->GetSprite()->Update();
        EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), burst) << "a hidden brick emits nothing";
        m_pPlayfield->m_pBricks->DeleteAll();
    }
}

// The shapes are looked up at the time of the call: the target's polygons are changed after the
// area was added and are still found. Comparing addresses shows that the style sheet's own polygon
// is handed out, not a copy. An emptied target polygon makes the area fall back on its own.
TEST_F(AreaBricksTest, ChangeAreaTakesItsTargetsShapesWhenTheTargetHasThem)
{
    CBrickChangeArea* area = AddChangeArea({300.0f, 300.0f}, "Quiet");
    CBrickStyleSheet* target = Style<CBrickStyleSheet>("Quiet");
    CBrickStyleSheet* own = Style<CBrickStyleSheet>("Change Area");
    Polygon2D triangle;
    triangle.InsertPoint(0.0f, -5.0f, -1);
    triangle.InsertPoint(6.0f, 5.0f, -1);
    triangle.InsertPoint(-6.0f, 5.0f, -1);
    target->m_CollisionPoly = triangle;
    target->m_GridPolygon = triangle;
    EXPECT_EQ(area->GetCollisionPolygon(area->GetSprite()), &target->m_CollisionPoly);
    EXPECT_EQ(area->GetGridPolygon(), &target->m_GridPolygon);
    target->m_CollisionPoly = Polygon2D();
    target->m_GridPolygon = Polygon2D();
    EXPECT_EQ(area->GetCollisionPolygon(area->GetSprite()), &own->m_CollisionPoly);
    EXPECT_EQ(area->GetGridPolygon(), &own->m_GridPolygon);
}

// What a kind draws over the shared editor marks of a basic destructible
// brick.
std::vector<CRecordingFrame::Call> OwnPreview(CBrickBase* brick, int32_t counter, bool selected)
{
    // The two contexts built from this one differ in nothing but their frame, so a difference
    // between the recordings comes from the brick's kind.
    const EditorDrawContext base{nullptr, brick->GetSprite(), counter, selected, 1, selected ? 255 : 0};
    CRecordingFrame shared;
    EditorDrawContext sharedContext = base;
    sharedContext.frame = &shared;
    // Naming the class in the call bypasses virtual dispatch and draws the shared marks alone. The
    // cast is unchecked, so the helper is only for bricks derived from CBrickBasicDestructible.
    static_cast<CBrickBasicDestructible*>(brick)->CBrickBasicDestructible::DrawEditorOverlay(sharedContext);
    CRecordingFrame all;
    EditorDrawContext allContext = base;
    allContext.frame = &all;
    brick->DrawEditorOverlay(allContext);
    // The shared calls are dropped by their number. This relies on the kind drawing them first,
    // unchanged in count, and adding its own afterwards.
    return {all.calls.begin() + static_cast<std::ptrdiff_t>(shared.calls.size()), all.calls.end()};
}

TEST_F(AreaBricksTest, ExploderAndWavePreviewsGrowAnOctagonAtTheirPace)
{
    struct Case
    {
        const char* kind;
        const char* style;
        int32_t counter;
        float radiusX;
        float radiusY;
        int32_t red;
        int32_t blue;
    };
    // The Exploder grows over 0.1 s (6 frames), the wave over 0.0025 s a
    // pixel of its 100 (15 frames); both hold for 60.
    const Case cases[] = {
        {"CBrickExploder", "Exploder", 3, 30.0f, 18.0f, 255, 0},
        {"CBrickExploder", "Exploder", 6, 60.0f, 36.0f, 255, 0},
        {"CBrickExploder", "Exploder", 65, 60.0f, 36.0f, 255, 0},
        {"CBrickExploder", "Exploder", 66, 0.0f, 0.0f, 255, 0},
        {"CBrickConcussion", "Concussion", 3, 20.0f, 20.0f, 0, 255},
        {"CBrickConcussion", "Concussion", 15, 100.0f, 100.0f, 0, 255},
        {"CBrickConcussion", "Concussion", 75, 0.0f, 0.0f, 0, 255},
    };
    // At counter 3 the Exploder is halfway through its 6 frames, so 60 by 36 shows as 30 by 18,
    // and the wave is at 3 of 15, or 20 of its 100. The cycle is growth plus hold: the Exploder is
    // still full at 65 and starts again from nothing at 66, the wave at 75.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.counter);
        CBrickBase* brick = AddBrick(c.kind, c.style, {200.0f, 150.0f});
        // An unselected brick adds nothing to the shared marks.
        EXPECT_TRUE(OwnPreview(brick, c.counter, false).empty());
        const std::vector<CRecordingFrame::Call> lines = OwnPreview(brick, c.counter, true);
        // The eight lines are drawn even at radius zero, where they shrink to a point.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[0].kind, CRecordingFrame::LINE_AA);
        EXPECT_FLOAT_EQ(lines[0].x0, 200.0f + c.radiusX);
        EXPECT_FLOAT_EQ(lines[0].y0, 150.0f);
        // The octagon starts on the right and its next corner is at 45 degrees, where sine and
        // cosine are both about 0.707. Two corners on, the third line begins at 90 degrees,
        // straight below the centre because y grows downwards.
        EXPECT_FLOAT_EQ(lines[0].x1, 200.0f + 0.707f * c.radiusX);
        EXPECT_FLOAT_EQ(lines[0].y1, 150.0f + 0.707f * c.radiusY);
        EXPECT_FLOAT_EQ(lines[2].x0, 200.0f);
        EXPECT_FLOAT_EQ(lines[2].y0, 150.0f + c.radiusY);
        EXPECT_EQ(lines[0].fillColour.m_Red, c.red);
        EXPECT_EQ(lines[0].fillColour.m_Green, 0);
        EXPECT_EQ(lines[0].fillColour.m_Blue, c.blue);
        EXPECT_EQ(lines[0].fillColour.m_Alpha, 255);
        brick->GetSprite()->Kill();
    }
}

// The time that PreviewClock reports. It moves only when a test sets it.
int64_t s_PreviewNanoseconds = 0;

int64_t PreviewClock()
{
    return s_PreviewNanoseconds;
}

// The target look fades in over a second and holds for one; the shared
// blit type it is drawn with gets its opacity back afterwards.
TEST_F(AreaBricksTest, ChangeAreaPreviewShowsItsReachAndFadesInItsTarget)
{
    // Two timers run side by side: the outline follows the counter and the look follows the clock.
    // Counter 68 is 2 into a new cycle of 66, so the radius is 20, while 2250 ms is 250 into a new
    // cycle of two seconds, so the opacity is 0.25. The replaced clock is kept in order to be put
    // back at the end.
    const NanosecondClock saved = SetNanosecondClock(PreviewClock);
    CBrickChangeArea* area = AddChangeArea({200.0f, 150.0f}, "Quiet");
    CSequenceList& sequences = GetSequenceList();
    CBlitType* blitType =
        sequences.GetItemObject(static_cast<uint32_t>(sequences.Find("Brick", -1)))->GetBlitType();
    struct Case
    {
        int64_t milliseconds;
        int32_t counter;
        float radius;
        float opacity;
    };
    for (const Case& c : {Case{500, 3, 30.0f, 0.5f}, Case{1500, 6, 60.0f, 1.0f}, Case{2250, 68, 20.0f, 0.25f}})
    {
        SCOPED_TRACE(c.milliseconds);
        s_PreviewNanoseconds = c.milliseconds * 1000000;
        const std::vector<CRecordingFrame::Call> calls = OwnPreview(area, c.counter, true);
        ASSERT_GE(calls.size(), 11u);
        EXPECT_NEAR(calls[0].x0, 200.0f + c.radius, 0.01f);
        EXPECT_NEAR(calls[0].y0, 150.0f, 0.01f);
        EXPECT_EQ(calls[0].fillColour.m_Green, 255);
        EXPECT_EQ(calls[0].fillColour.m_Red, 0);
        // The target's look is drawn last, on top of the outline.
        const CRecordingFrame::Call& blit = calls.back();
        ASSERT_EQ(blit.kind, CRecordingFrame::BLIT);
        EXPECT_EQ(blit.blitType, blitType);
        EXPECT_FLOAT_EQ(blit.opacity, c.opacity);
        // Other sprites may draw with the same blit type, so a leftover opacity would make them
        // fade as well.
        EXPECT_EQ(blitType->GetOpacity(), 1.0f);
    }
    // The preview reads the target when it draws, so clearing it on the finished brick is enough.
    area->m_ChangeToBrickStyle = 0;
    for (const CRecordingFrame::Call& call : OwnPreview(area, 6, true))
        EXPECT_EQ(call.kind, CRecordingFrame::LINE_AA) << "no target, nothing to fade in";
    SetNanosecondClock(saved);
}

} // namespace

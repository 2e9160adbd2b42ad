/*
 * Tests how old CBrickInfo definitions are turned into the newer style sheets through
 * ConvertFromBrickInfo. FillDistinctly gives an old definition recognisable numbers,
 * MakeStyleSheet creates an empty target by class name, and the tests then look for those numbers
 * in the result. The first test tries every style sheet kind listed against every old brick type,
 * to see what is accepted and what a refusal leaves alone. The second follows accepted types into
 * the fields that belong to one kind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "engine/app/sound/sound_list.h"
#include "engine/object/class_registry.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/bricks/kinds/brick_ball_deflector.h"
#include "game/bricks/kinds/brick_concussion.h"
#include "game/bricks/kinds/brick_n_hit_side.h"
#include "game/bricks/kinds/brick_nearly_indestructible.h"
#include "game/bricks/kinds/brick_normal.h"
#include "game/bricks/kinds/brick_nudge.h"
#include "game/bricks/kinds/brick_on_off.h"
#include "game/bricks/kinds/brick_shredder.h"
#include "game/bricks/spawning_kinds/brick_powerup.h"
#include "game/bricks/spawning_kinds/brick_trapped_ball.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

using LegacyStyleConversionTest = BrickTestField;

// The caller owns the result. A null from the registry passes through the cast unchanged, so a
// misspelt class name shows up as an empty pointer.
std::unique_ptr<CBrickStyleSheet> MakeStyleSheet(const char* className)
{
    return std::unique_ptr<CBrickStyleSheet>(
        static_cast<CBrickStyleSheet*>(GetClassRegistry().CreateByName(className)));
}

// An old definition whose every reference differs from the others and from
// the new style sheets' defaults, so a field copied from the wrong place
// shows.
void FillDistinctly(CBrickInfo& info, int32_t brickType)
{
    // The numbers fall into groups that make a mix-up readable: 11 to 14 are sequences, 21 to 23
    // are sounds, 31 is the particle generator and 77 the score.
    info.m_BrickType = brickType;
    info.m_PrimarySequence = 11;
    info.m_Sequence2 = 12;
    info.m_Sequence3 = 13;
    info.m_DestroyedSequence = 14;
    info.m_DestroyedSound = 21;
    info.m_IndestructibleSound = 22;
    info.m_DamagedSound = 23;
    info.m_ScoreValue = 77;
    info.m_BreakParticleGen = 31;
    // The array is resized through its property, found by name, and the cast relies on that
    // property being an object array. A count of 2 can be told from the 0 of a new style sheet.
    static_cast<const ObjectArrayProperty*>(CBrickInfo::SGetClassInfo()->FindProperty("Break Particle Types"))
        ->SetCount(&info, 2);
    // Three points, so a copied outline cannot be taken for the default rectangle, which has five.
    Polygon2D triangle;
    triangle.InsertPoint(0.0f, -5.0f, -1);
    triangle.InsertPoint(6.0f, 5.0f, -1);
    triangle.InsertPoint(-6.0f, 5.0f, -1);
    info.m_CollisionPolygon = triangle;
}

TEST_F(LegacyStyleConversionTest, EachKindAcceptsOnlyItsOwnOldTypes)
{
    const struct
    {
        const char* styleSheetClass;
        // An empty set means the kind refuses every old type. The sets may overlap: the exploding
        // type is accepted by both the change-area and the exploder kind, so an old type alone
        // does not settle the kind.
        std::set<int32_t> accepted;
    } kinds[] = {
        {"CBrickStyleSheetNormal", {BRICK_TYPE_NORMAL}},
        {"CBrickStyleSheetOptional", {}},
        {"CBrickStyleSheetNearlyIndestructible", {BRICK_TYPE_INDESTRUCTIBLE}},
        {"CBrickStyleSheetShredder", {BRICK_TYPE_SHREDDER}},
        {"CBrickStyleSheetBallDeflector", {BRICK_TYPE_OBSTACLE}},
        {"CBrickStyleSheetBallFactory", {}},
        {"CBrickStyleSheetFloatingBall", {}},
        {"CBrickStyleSheetNHitSide",
         {BRICK_TYPE_INDESTRUCTIBLE_TOP, BRICK_TYPE_INDESTRUCTIBLE_BOTTOM, BRICK_TYPE_THREE_HIT,
          BRICK_TYPE_THREE_HIT_BOTTOM, BRICK_TYPE_THREE_HIT_TOP}},
        {"CBrickStyleSheetNudge",
         {BRICK_TYPE_NUDGE_UP, BRICK_TYPE_NUDGE_DOWN, BRICK_TYPE_NUDGE_LEFT, BRICK_TYPE_NUDGE_RIGHT}},
        {"CBrickStyleSheetRail", {}},
        {"CBrickStyleSheetMagnetic", {}},
        {"CBrickStyleSheetOnOff", {BRICK_TYPE_OFF_ON, BRICK_TYPE_ON_OFF}},
        {"CBrickStyleSheetSwitch", {}},
        {"CBrickStyleSheetPowerup", {BRICK_TYPE_POWER_UP}},
        {"CBrickStyleSheetSplitN", {}},
        {"CBrickStyleSheetSpeedChange", {}},
        {"CBrickStyleSheetTeleporter", {}},
        {"CBrickStyleSheetTrappedBall", {BRICK_TYPE_TRAPPED_BALL}},
        {"CBrickStyleSheetCoin", {}},
        {"CBrickStyleSheetChangeArea", {BRICK_TYPE_EXPLODING}},
        {"CBrickStyleSheetConcussion", {BRICK_TYPE_PUSH_AWAY}},
        {"CBrickStyleSheetExploder", {BRICK_TYPE_EXPLODING}},
    };
    // Taken from the table rather than written down, so a type added there is tried against each
    // kind and must be refused until a row lists it.
    const int32_t typeCount = static_cast<int32_t>(GetBrickTypeTable().GetCount());
    for (const auto& kind : kinds)
    {
        for (int32_t brickType = 0; brickType < typeCount; brickType++)
        {
            // The definition and the style sheet are made anew for each pair, so nothing converted
            // earlier can pass for a result of this call.
            CBrickInfo info;
            FillDistinctly(info, brickType);
            std::unique_ptr<CBrickStyleSheet> styleSheet = MakeStyleSheet(kind.styleSheetClass);
            ASSERT_NE(styleSheet, nullptr) << kind.styleSheetClass;
            // Read before the conversion, because the definition carries 77 and the check at the
            // end needs the value from before.
            const int32_t score = styleSheet->m_Score;
            const bool accepted = styleSheet->ConvertFromBrickInfo(info);
            // For a kind with an empty set the result must be false for every type, even though
            // the shared looks are copied, so false alone does not mean that the style sheet is
            // unchanged.
            EXPECT_EQ(accepted, kind.accepted.count(brickType) == 1) << kind.styleSheetClass << " " << brickType;
            // A kind that takes no type still carries the shared looks over,
            // for a tool that converts first and picks the kind afterwards.
            if (accepted || kind.accepted.empty())
            {
                // The old definition has no editor button of its own; its primary sequence, 11,
                // fills that place.
                EXPECT_EQ(styleSheet->m_EditorButtonSequence, 11) << kind.styleSheetClass;
                EXPECT_EQ(styleSheet->m_BreakParticleTypes.m_Count, 2u) << kind.styleSheetClass;
                EXPECT_EQ(styleSheet->m_CollisionPoly.GetCount(), 3u) << kind.styleSheetClass;
                // The grid outline is not a copy of the triangle, whose first point has x = 0. Its
                // half sizes are 16 and 9, a cell of 32 by 18, the same distances the nudge rows
                // below expect as movement.
                EXPECT_FLOAT_EQ(styleSheet->m_GridPolygon.GetPoint(0).x, -16.0f);
                EXPECT_FLOAT_EQ(styleSheet->m_GridPolygon.GetPoint(2).y, 9.0f);
            }
            else
            {
                // A refused definition leaves the style sheet as it was.
                EXPECT_EQ(styleSheet->m_EditorButtonSequence, 0) << kind.styleSheetClass << " " << brickType;
                // Together with the button sequence, this shows that a refusal happens before
                // anything is written.
                EXPECT_EQ(styleSheet->m_BreakParticleTypes.m_Count, 0u) << kind.styleSheetClass;
            }
            EXPECT_EQ(styleSheet->m_Score, score) << "the old score value is never taken";
        }
    }
}

TEST_F(LegacyStyleConversionTest, AnAcceptedTypeSetsTheKindsOwnFields)
{
    const struct
    {
        const char* styleSheetClass;
        int32_t brickType;
        // Each check casts the sheet to its own kind without a test, so the class named in the row
        // and the class in the cast must agree.
        std::function<void(const CBrickStyleSheet&)> check;
    } rows[] =
        {
            {"CBrickStyleSheetNormal", BRICK_TYPE_NORMAL,
             [](const CBrickStyleSheet& sheet) {
        const auto& normal = static_cast<const CBrickStyleSheetNormal&>(sheet);
        EXPECT_EQ(normal.m_PrimarySequence, 11);
        EXPECT_EQ(normal.m_DestroyedSeq, 14);
        EXPECT_EQ(normal.m_DestroyedSound, 21);
        EXPECT_EQ(normal.m_BreakParticleGen, 31);
             }},
            {"CBrickStyleSheetNearlyIndestructible", BRICK_TYPE_INDESTRUCTIBLE,
             [](const CBrickStyleSheet& sheet) {
        const auto& indestructible = static_cast<const CBrickStyleSheetNearlyIndestructible&>(sheet);
        // The old definition's three sounds have different numbers, so 22 here and 21 below prove
        // that the indestructible and destroyed sounds were not swapped.
        EXPECT_EQ(indestructible.m_IndestructibleSound, 22);
        EXPECT_EQ(indestructible.m_PrimarySequence, 11);
        EXPECT_EQ(indestructible.m_DestroyedSound, 21);
             }},
      {"CBrickStyleSheetShredder", BRICK_TYPE_SHREDDER,
       [](const CBrickStyleSheet& sheet) {
        const auto& shredder = static_cast<const CBrickStyleSheetShredder&>(sheet);
        EXPECT_EQ(shredder.m_IndestructibleSound, 22);
        EXPECT_EQ(shredder.m_PrimarySequence, 11);
        EXPECT_EQ(shredder.m_DestroyedSeq, 14);
       }},
        {"CBrickStyleSheetBallDeflector", BRICK_TYPE_OBSTACLE,
         [](const CBrickStyleSheet& sheet) {
        const auto& deflector = static_cast<const CBrickStyleSheetBallDeflector&>(sheet);
        // The obstacle type keeps its primary picture and takes the indestructible sound as the
        // one for this kind.
        EXPECT_EQ(deflector.m_PrimarySequence, 11);
        EXPECT_EQ(deflector.m_IndestructibleSound, 22);
         }},
        {"CBrickStyleSheetNHitSide", BRICK_TYPE_THREE_HIT_BOTTOM,
         [](const CBrickStyleSheet& sheet) {
        const auto& nHit = static_cast<const CBrickStyleSheetNHitSide&>(sheet);
        // A failed ASSERT leaves only this lambda, which is enough to keep the two index reads
        // below from going past the count.
        ASSERT_EQ(nHit.m_HitSequenceCount, 2u);
        // The second and third sequences of the old definition become the hit sequences in that
        // order, 12 and then 13, while the first stays the primary one.
        EXPECT_EQ(nHit.m_HitSequenceIndexes[0], 12);
        EXPECT_EQ(nHit.m_HitSequenceIndexes[1], 13);
        // For the three-hit types the name gives the side that can be damaged: with
        // THREE_HIT_BOTTOM the bottom is normal and the top is nearly indestructible.
        EXPECT_EQ(nHit.m_Top, CBrickStyleSheetNHitSide::NEARLY_INDESTRUCTIBLE_EDGE);
        EXPECT_EQ(nHit.m_Bottom, CBrickStyleSheetNHitSide::NORMAL_EDGE);
        EXPECT_EQ(nHit.m_DamagedSound, 23);
        EXPECT_EQ(nHit.m_IndestructibleSound, 22);
        // A small ball's partial damage takes the old indestructible sound, 22, and not the
        // damaged sound, 23.
        EXPECT_EQ(nHit.m_SmallBallDidPartialDamageSound, 22);
        EXPECT_EQ(nHit.m_PrimarySequence, 11);
        EXPECT_EQ(nHit.m_DestroyedSeq, 14);
        EXPECT_EQ(nHit.m_DestroyedSound, 21);
        EXPECT_EQ(nHit.m_BreakParticleGen, 31);
         }},
        {"CBrickStyleSheetNHitSide", BRICK_TYPE_INDESTRUCTIBLE_BOTTOM,
         [](const CBrickStyleSheet& sheet) {
        const auto& nHit = static_cast<const CBrickStyleSheetNHitSide&>(sheet);
        // Here the name works the other way round from the three-hit type above:
        // INDESTRUCTIBLE_BOTTOM makes the bottom the hard edge and leaves the top normal.
        EXPECT_EQ(nHit.m_Top, CBrickStyleSheetNHitSide::NORMAL_EDGE);
        EXPECT_EQ(nHit.m_Bottom, CBrickStyleSheetNHitSide::NEARLY_INDESTRUCTIBLE_EDGE);
         }},
        {"CBrickStyleSheetNudge", BRICK_TYPE_NUDGE_UP,
         [](const CBrickStyleSheet& sheet) {
        const auto& nudge = static_cast<const CBrickStyleSheetNudge&>(sheet);
        EXPECT_EQ(nudge.m_Movement.x, 0);
        // Up is negative y, and the step is one old cell height, 18. The row for left moves by the
        // cell width instead, 32 towards negative x.
        EXPECT_EQ(nudge.m_Movement.y, -18);
        // The old definition has no nudge sound, so its indestructible sound, 22, is used.
        EXPECT_EQ(nudge.m_NudgeSound, 22);
        EXPECT_EQ(nudge.m_PrimarySequence, 11);
         }},
        {"CBrickStyleSheetNudge", BRICK_TYPE_NUDGE_LEFT,
         [](const CBrickStyleSheet& sheet) {
        const auto& nudge = static_cast<const CBrickStyleSheetNudge&>(sheet);
        EXPECT_EQ(nudge.m_Movement.x, -32);
        EXPECT_EQ(nudge.m_Movement.y, 0);
         }},
        {"CBrickStyleSheetConcussion", BRICK_TYPE_PUSH_AWAY,
         [](const CBrickStyleSheet& sheet) {
        const auto& wave = static_cast<const CBrickStyleSheetConcussion&>(sheet);
        EXPECT_EQ(wave.m_PrimarySequence, 11);
        EXPECT_EQ(wave.m_DestroyedSeq, 14);
        EXPECT_EQ(wave.m_DestroyedSound, 21);
        EXPECT_EQ(wave.m_BreakParticleGen, 31);
        // FillDistinctly stores 100 nowhere, so the radius cannot have been copied from the old
        // definition.
        EXPECT_FLOAT_EQ(wave.m_ConcussionXRadius, 100.0f);
         }},
        {"CBrickStyleSheetOnOff", BRICK_TYPE_ON_OFF,
         [](const CBrickStyleSheet& sheet) {
        const auto& onOff = static_cast<const CBrickStyleSheetOnOff&>(sheet);
        // The picture for the activated state comes from the second sequence, 12, not from the
        // primary one.
        EXPECT_EQ(onOff.m_ActivatedSequence, 12);
        // These two sounds are looked up by file name instead of being copied from the definition.
        // FindSound gets 0 as its fallback, so if the files were missing both sides would be 0 and
        // agree; the checks for a value above 0 and for two different values rule that out.
        EXPECT_EQ(onOff.m_ActivatedSound, GetSoundList().FindSound("Brick Turned On.wav", 0));
        EXPECT_EQ(onOff.m_DeactivatedSound, GetSoundList().FindSound("Brick Turned Off.wav", 0));
        EXPECT_GT(onOff.m_ActivatedSound, 0);
        EXPECT_NE(onOff.m_ActivatedSound, onOff.m_DeactivatedSound);
        EXPECT_EQ(onOff.m_DestroyedSound, 21);
         }},
        {"CBrickStyleSheetPowerup", BRICK_TYPE_POWER_UP,
         [](const CBrickStyleSheet& sheet) {
        const auto& powerUp = static_cast<const CBrickStyleSheetPowerup&>(sheet);
        EXPECT_EQ(powerUp.m_PrimarySequence, 11);
        EXPECT_EQ(powerUp.m_DestroyedSeq, 14);
        EXPECT_EQ(powerUp.m_DestroyedSound, 21);
        EXPECT_EQ(powerUp.m_BreakParticleGen, 31);
         }},
        {"CBrickStyleSheetTrappedBall", BRICK_TYPE_TRAPPED_BALL,
         [](const CBrickStyleSheet& sheet) {
        const auto& trapped = static_cast<const CBrickStyleSheetTrappedBall&>(sheet);
        // One old sequence, 11, serves twice: as the picture of the marker in the editor and as
        // its button.
        EXPECT_EQ(trapped.m_EditorSequence, 11);
        EXPECT_EQ(trapped.m_EditorButtonSequence, 11);
        EXPECT_EQ(trapped.m_CollisionPoly.GetCount(), 3u);
         }},
        };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.styleSheetClass);
        CBrickInfo info;
        FillDistinctly(info, row.brickType);
        std::unique_ptr<CBrickStyleSheet> styleSheet = MakeStyleSheet(row.styleSheetClass);
        // Must hold before the check runs, since after a refusal the fields would still have their
        // defaults and every comparison would fail without telling why.
        ASSERT_TRUE(styleSheet->ConvertFromBrickInfo(info));
        row.check(*styleSheet);
    }
}

} // namespace

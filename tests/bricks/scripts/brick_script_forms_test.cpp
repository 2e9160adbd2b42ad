/*
 * Checks the parts of brick scripts that need no playfield: reading them from text, writing them
 * back, their defaults and descriptions, and the helpers for times and projections. Most reading
 * tests wrap a few property lines in an object block, turn it into an object of the class they
 * expect and look at its fields. Writing is checked the other way, by searching an object's text
 * for a key. Each test makes its own objects, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/object/class_registry.h"
#include "game/bricks/plug_ins/brick_movement_support.h"
#include "game/bricks/plug_ins/brick_plug_in_change_self.h"
#include "game/bricks/plug_ins/brick_plug_in_move_along_path.h"
#include "game/bricks/plug_ins/brick_plug_in_move_between_points.h"
#include "game/bricks/plug_ins/brick_plug_in_orbit.h"
#include "game/bricks/plug_ins/brick_plug_in_sequence.h"
#include "game/bricks/plug_ins/brick_plug_in_triggers.h"
#include "game/bricks/plug_ins/brick_plug_in_waits.h"
#include "game/bricks/scripts/script_position.h"
#include "tests/support/files/object_forms.h"

namespace {

// The closing brace follows the lines directly, so each property line must bring its own "\r\n".
std::string Block(const std::string& className, const std::string& lines)
{
    return className + "\r\n{\r\n" + lines + "}\r\n";
}

// Gives null both when the text makes no object and when the object is not a T, so callers assert
// on the result before using it. The class name in the text may differ from T's own name, which is
// how old names are tested.
template <typename T>
std::unique_ptr<T> Read(const std::string& className, const std::string& lines)
{
    std::unique_ptr<CObject> object = ObjectFromText(Block(className, lines));
    // The kind is checked before the cast below; an object of another class is still owned here
    // and is freed on return.
    if (object == nullptr || !object->IsKindOf(T::SGetClassInfo()))
        return nullptr;
    // Ownership passes from the base pointer to the typed one, so the object is freed once.
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

// The segment runs from the origin to p2, and the expected value is the fraction of the way along
// it, 0 at the origin and 1 at p2.
struct ProjectionCase
{
    Vector2 p2;
    Vector2 s;
    float expected;
};

// The point (25,40) beside a segment 100 long lands at 25/100 = 0.25, its distance to the side
// ignored. Points before and beyond the ends give 0 and 1. On a segment one pixel long the middle
// would be 0.5, yet the answer is 0.
TEST(BrickScriptFormsTest, ProjectOntoSegmentClampsToTheSegmentAndAnswers0ForAPixelLongOne)
{
    const ProjectionCase cases[] = {
        {{100.0f, 0.0f}, {25.0f, 40.0f}, 0.25f},
        {{100.0f, 0.0f}, {-5.0f, 0.0f}, 0.0f},
        {{100.0f, 0.0f}, {150.0f, 0.0f}, 1.0f},
        {{1.0f, 0.0f}, {0.5f, 0.0f}, 0.0f},
    };
    for (const ProjectionCase& c : cases)
        EXPECT_FLOAT_EQ(ProjectOntoSegment(Vector2{0.0f, 0.0f}, c.p2, c.s), c.expected) << c.s.x << "," << c.s.y;
    // The start value of -1 shows up if the angle is never filled in. Straight towards negative y
    // is three quarters of a turn, about 4.712389 radians, and not the equal angle of minus a
    // quarter turn.
    float angle = -1.0f;
    ProjectOntoSegment(Vector2{0.0f, 0.0f}, Vector2{0.0f, -10.0f}, Vector2{0.0f, -5.0f}, &angle);
    EXPECT_NEAR(angle, 4.712389f, 1e-5f);
}

// Existing files hold these class names and keys, odd spellings included, so the strings must stay
// as they are. Each block is read into the present class, and the value must arrive in the present
// field.
TEST(BrickScriptFormsTest, OldClassNamesAndLegacyKeysStillRead)
{
    auto relative = Read<CScriptPositionPointRelativeToBrickStartingPosition>("CScriptedPosition",
                                                                             "Position=10.000000,-4.000000\r\n");
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->m_Position.x, 10.0f);
    EXPECT_EQ(relative->m_Position.y, -4.0f);

    auto named = Read<CScriptPositionNamedObject>("CScriptPositionNammedObject", "Position Name=Gate\r\n");
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named->m_Position.m_Name.GetText(), "Gate");

    auto wait = Read<CBrickPlugInWaitXSeconds>("CBrickPlugInWait", "Time To Wait=3\r\n");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->m_TimeToWait, 3.0f);

    auto waitForBrick = Read<CBrickPlugInWaitForBrickToBeDestroyed>("CBrickPlugInWaitForBrickToBeDestroyed",
                                                                    "Trigger Brick Name=Keep\r\n");
    ASSERT_NE(waitForBrick, nullptr);
    EXPECT_STREQ(waitForBrick->m_TriggerBrick.m_Name.GetText(), "Keep");

    auto path = Read<CBrickPlugInMoveAlongPath>("CBrickPlugInMoveAlongPath",
                                                "Path Name=Loop\r\nTime To Compleat One Loop=7\r\n");
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path->m_Path.m_Name.GetText(), "Loop");
    EXPECT_EQ(path->m_TimeToCompleteOneLoop, 7.0f);

    // The old key holds a bare point, while the field is now a position object. Reading 50,10 must
    // therefore create a relative position and store the point in it; its class is asserted before
    // the cast.
    auto orbit = Read<CBrickPlugInOrbit>("CBrickPlugInOrbit", "Center Point=50,10\r\n");
    ASSERT_NE(orbit, nullptr);
    ASSERT_NE(orbit->m_pCenter, nullptr);
    ASSERT_EQ(orbit->m_pCenter->GetClassInfo(), CScriptPositionPointRelativeToBrickStartingPosition::SGetClassInfo());
    const auto* center = static_cast<CScriptPositionPointRelativeToBrickStartingPosition*>(orbit->m_pCenter);
    EXPECT_EQ(center->m_Position.x, 50.0f);
    EXPECT_EQ(center->m_Position.y, 10.0f);
}

TEST(BrickScriptFormsTest, MovementDefaultsPutTheSecondPointAHundredPixelsToTheRight)
{
    CBrickPlugInMoveBetweenPoints move;
    move.SetDefaults();
    ASSERT_NE(move.m_pPoint1, nullptr);
    ASSERT_NE(move.m_pPoint2, nullptr);
    // The cast relies on SetDefaults making the second point a relative one, so 100,0 means a
    // hundred pixels to the right of the brick's starting position.
    const auto* second = static_cast<CScriptPositionPointRelativeToBrickStartingPosition*>(move.m_pPoint2);
    EXPECT_EQ(second->m_Position.x, 100.0f);
    EXPECT_EQ(second->m_Position.y, 0.0f);
    EXPECT_EQ(move.m_Stop, STOP_NEVER);
}

// A class is created by its registered name, so one missing from the registry stops the test with
// that name. A new script class is covered once its name is added to this list.
TEST(BrickScriptFormsTest, EveryScriptClassFreshFromItsDefaultsIsAllDefaultAndCopiesEqual)
{
    for (const char* className :
         {"CBrickPlugInSequence", "CBrickPlugInWaitXSeconds", "CBrickPlugInWaitForBrickToBeDestroyed",
          "CBrickPlugInDestroySelf", "CBrickPlugInDestroySelfIfOffScreen", "CBrickPlugInDeleteSelf",
          "CBrickPlugInChangeSelfAfterDelay", "CBrickPlugInTriggerActionWhenDestroyed",
          "CBrickPlugInTriggerActionWhenHit", "CBrickPlugInTriggerActionEveryXSeconds", "CBrickPlugInBlendPositions",
          "CBrickPlugInMoveAlongPath", "CBrickPlugInMoveBetweenPoints", "CBrickPlugInMoveToPoint", "CBrickPlugInOrbit",
          "CActionPlaySound", "CActionSimultaneousActions", "CActionRandomAction", "CActionSequence",
          "CActionShuffledSequence", "CAdvanceToNextItemInSequence", "CScriptPositionNamedObject",
          "CScriptPositionAbsolutePoint", "CScriptPositionPointRelativeToBrickStartingPosition"})
    {
        std::unique_ptr<CObject> object(GetClassRegistry().CreateByName(className));
        ASSERT_NE(object, nullptr) << className;
        object->SetDefaults();
        EXPECT_TRUE(object->AllPropertiesDefault()) << className;
        // SetDefaults is not called on the copy here, so CreateSameClass itself must deliver equal
        // properties.
        std::unique_ptr<CObject> copy(object->CreateSameClass());
        EXPECT_TRUE(copy->AllPropertiesEqual(*object)) << className;
    }
}

// A property at its default is left out of the text, so "Stop" must be absent at first and appear
// once it is changed. The value is written as words, and the same words must read back to the same
// constant.
TEST(BrickScriptFormsTest, StopIsWrittenByNameAtEndAndNotAtAllForNever)
{
    CBrickPlugInMoveBetweenPoints move;
    move.SetDefaults();
    EXPECT_EQ(ObjectText(&move).find("Stop"), std::string::npos);
    move.m_Stop = STOP_AT_END;
    EXPECT_NE(ObjectText(&move).find("Stop=At End"), std::string::npos) << ObjectText(&move);
    auto back = Read<CBrickPlugInMoveBetweenPoints>("CBrickPlugInMoveBetweenPoints", "Stop=At End\r\n");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_Stop, STOP_AT_END);

    CBrickPlugInSequence sequence;
    sequence.SetDefaults();
    EXPECT_EQ(ObjectText(&sequence).find("Current Step Index"), std::string::npos);
    EXPECT_EQ(ObjectText(&sequence).find("When Done"), std::string::npos);
    sequence.m_WhenDone = CBrickPlugInSequence::STOP;
    EXPECT_NE(ObjectText(&sequence).find("When Done=Stop"), std::string::npos);
}

// A relative point is shifted, 10 - 5 = 5, while an absolute one ignores the offset and keeps its
// 3.
TEST(BrickScriptFormsTest, OffsetMovesOnlyRelativePoints)
{
    CScriptPositionPointRelativeToBrickStartingPosition relative(Vector2{10.0f, 0.0f});
    relative.Offset(Vector2{-5.0f, 0.0f});
    EXPECT_EQ(relative.m_Position.x, 5.0f);
    CScriptPositionAbsolutePoint absolute;
    absolute.m_Position = Vector2{3.0f, 4.0f};
    absolute.Offset(Vector2{-5.0f, 0.0f});
    EXPECT_EQ(absolute.m_Position.x, 3.0f);
}

// A time of zero is described with a placeholder X, and a whole number of seconds is written
// without decimals. The same string is used for each call, so a description must replace the old
// text and not add to it.
TEST(BrickScriptFormsTest, DescriptionsNameTheirTimesAndCounts)
{
    CBrickPlugInWaitXSeconds wait;
    CBrickPlugInTriggerActionEveryXSeconds every;
    CString text;
    wait.m_TimeToWait = 2.0f;
    wait.GetDescription(text, nullptr);
    EXPECT_STREQ(text.GetText(), "Wait 2 Seconds");
    wait.m_TimeToWait = 0.0f;
    wait.GetDescription(text, nullptr);
    EXPECT_STREQ(text.GetText(), "Wait X Seconds");
    every.m_TimeToWait = 2.0f;
    every.GetDescription(text, nullptr);
    EXPECT_STREQ(text.GetText(), "Trigger Action Every 2 Sec.");
    // Without a time the description of the repeating trigger turns to its repeat limit, here 3.
    every.m_TimeToWait = 0.0f;
    every.m_RepeatLimit = 3;
    every.GetDescription(text, nullptr);
    EXPECT_STREQ(text.GetText(), "Trigger Action 3 Times.");
}

// A plug-in's slot in the brick's window is captioned with the plug-in's
// description, the slot's base kind ("Brick Plug In") left out: the words
// and the points read as a person names them, not as files store them.
TEST(BrickScriptFormsTest, PlugInSlotCaptionsNameThePlugInAndItsPointsInWords)
{
    CBrickPlugInMoveBetweenPoints move;
    move.SetDefaults();
    // The base kind's display name is passed in so that the caption can leave it out. The double
    // space and the one at the end belong to the expected text.
    CString base;
    CBrickPlugIn::SGetClassInfo()->GetDisplayName(base);
    CString text;
    move.GetDescription(text, base.GetText());
    EXPECT_STREQ(text.GetText(), "Move Between Points  Relative Point ");
}

// Times are counted at 60 updates a second: 0.5 gives 30. A billion seconds would need 60 billion
// updates, more than 32 bits hold, so the result stops at the largest value.
TEST(BrickScriptFormsTest, RetriggerTimesSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(RetriggerUpdates(0.5f), 30u);
    EXPECT_EQ(RetriggerUpdates(0.0f), 0u);
    EXPECT_EQ(RetriggerUpdates(1e9f), std::numeric_limits<uint32_t>::max());
}

// A quarter of 60 updates is 15. The created plug-in belongs to the caller, which the unique_ptr
// takes care of.
TEST(BrickScriptFormsTest, ChangeSelfAfterAQuarterSecondWaitsFifteenUpdates)
{
    std::unique_ptr<CBrickPlugInChangeSelfAfterDelay> change(CreateChangeSelfAfterDelay(0.25f, 3));
    EXPECT_EQ(change->m_UpdatesUntilChange, 15u);
    EXPECT_EQ(change->m_ChangeToBrickStyle, 3);
}

// The time is corrected in place. Negative zero is among the cases because it compares equal to
// zero, so a test for less than zero would let it through; a time already positive, such as 2,
// stays as it is.
TEST(BrickScriptFormsTest, MoveTimesOfZeroOrLessBecomeATenThousandthOfASecond)
{
    for (float seconds : {0.0f, -3.0f, -0.0f})
    {
        float time = seconds;
        KeepMoveTimePositive(time);
        EXPECT_EQ(time, 0.0001f) << seconds;
    }
    float time = 2.0f;
    KeepMoveTimePositive(time);
    EXPECT_EQ(time, 2.0f);
}

} // namespace

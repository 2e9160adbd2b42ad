/*
 * Checks how scripts find bricks by name and how script positions turn into playfield points.
 * Look-ups go through the playfield, which remembers their results until a brick is made, so the
 * order of naming, adding and looking up matters in these tests. Positions are asked on behalf of
 * a brick, and answer from its placement or from another brick found by name.
 */
#include <gtest/gtest.h>

#include "game/bricks/scripts/script_position.h"
#include "game/bricks/scripts/script_reference_to_target.h"
#include "tests/support/playfield/brick_script_field.h"

namespace {

class ScriptTargetsTest : public BrickScriptFieldTest
{
protected:
    static CScriptReferenceToTarget Reference(const char* name)
    {
        CScriptReferenceToTarget reference;
        reference.m_Name = name;
        return reference;
    }
};

// Upper and lower case do not matter, so "gate" finds both Gate and GATE but not Keep. The single
// look-up answers the one added first, and collecting keeps the same order.
TEST_F(ScriptTargetsTest, ANameMatchesEveryCaseOfItAndSingleLookUpsTakeTheFirstInTheList)
{
    AddNamedBrick("Keep", 50.0f, 50.0f);
    CBrickBase* first = AddNamedBrick("Gate", 100.0f, 50.0f);
    CBrickBase* second = AddNamedBrick("GATE", 150.0f, 50.0f);
    const CScriptReferenceToTarget gate = Reference("gate");
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(gate), first);
    CDynamicArray<CBrickBase*> collected;
    m_pPlayfield->CollectBricksByReference(gate, collected);
    ASSERT_EQ(collected.GetCount(), 2u);
    EXPECT_EQ(collected[0], first);
    EXPECT_EQ(collected[1], second);
    CDynamicArray<CBrickBase*> named;
    m_pPlayfield->FindBricksByName(CString("gATe"), named);
    EXPECT_EQ(named.GetCount(), 2u);
}

// The unnamed brick's name equals the empty reference, so comparing names alone would match it.
// Both collecting calls share one array, so a single count covers them.
TEST_F(ScriptTargetsTest, AnEmptyNameNamesNoBrickEvenAnUnnamedOne)
{
    CBrickBase* unnamed = AddNamedBrick("", 50.0f, 50.0f);
    const CScriptReferenceToTarget empty = Reference("");
    EXPECT_FALSE(empty.Matches(unnamed));
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(empty), nullptr);
    CDynamicArray<CBrickBase*> collected;
    m_pPlayfield->CollectBricksByReference(empty, collected);
    m_pPlayfield->FindBricksByName(CString(""), collected);
    EXPECT_EQ(collected.GetCount(), 0u);
}

TEST_F(ScriptTargetsTest, ABrickNamedAfterACachedMissIsFoundOnceTheCacheEmpties)
{
    CBrickBase* brick = AddNamedBrick("Keep", 50.0f, 50.0f);
    const CScriptReferenceToTarget late = Reference("Late");
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(late), nullptr);
    brick->m_Name = "Late";
    // Setting m_Name directly does not touch the cache, so the remembered miss is still the
    // answer.
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(late), nullptr);
    // Making any brick empties the cache.
    AddNamedBrick("Other", 100.0f, 50.0f);
    EXPECT_EQ(m_pPlayfield->FindBrickByReference(late), brick);
}

// The answer is 10 to the right of the placement at (134,123), giving (144,123). It follows
// neither the raw start position of (100,100) nor the brick's present place at (400,300).
TEST_F(ScriptTargetsTest, ARelativePointHangsOnWhereTheBrickWasPlacedNotWhereItStands)
{
    CBrickBase* brick = AddNamedBrick("Mover", 134.0f, 123.0f);
    brick->m_StartPosition = Vector2{100.0f, 100.0f};
    brick->MoveTo(Vector2{400.0f, 300.0f}, false, false);
    CScriptPositionPointRelativeToBrickStartingPosition relative(Vector2{10.0f, 0.0f});
    const Vector2 point = relative.GetPosition(brick);
    EXPECT_EQ(point.x, 144.0f);
    EXPECT_EQ(point.y, 123.0f);
}

// With no such brick yet, the answer is (-1,-1). Adding the leader also empties the cached miss,
// so its live position is found next.
TEST_F(ScriptTargetsTest, ANamedPositionAnswersWhereItsBrickWasLastSeen)
{
    CBrickBase* asking = AddNamedBrick("Follower", 50.0f, 50.0f);
    CScriptPositionNamedObject named;
    named.m_Position.m_Name = "Leader";
    Vector2 point = named.GetPosition(asking);
    EXPECT_EQ(point.x, -1.0f);
    EXPECT_EQ(point.y, -1.0f);

    CBrickBase* leader = AddNamedBrick("Leader", 200.0f, 120.0f);
    leader->MoveTo(Vector2{210.5f, 130.0f}, false, false);
    point = named.GetPosition(asking);
    EXPECT_EQ(point.x, 210.5f);
    EXPECT_EQ(point.y, 130.0f);

    // After the leader is destroyed and a frame has run, the same position object still answers
    // the last place, so a follower does not jump to (-1,-1).
    leader->Destroy(BrickDestroyInfo{nullptr, true});
    Run();
    point = named.GetPosition(asking);
    EXPECT_EQ(point.x, 210.5f);
    EXPECT_EQ(point.y, 130.0f);
}

} // namespace

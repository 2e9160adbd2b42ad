/*
 * Tests the power-up brick, which lets a power-up capsule fall when it breaks or some time after
 * acid strikes it. The kind comes from the brick's list of forced kinds or, if that is empty, from
 * the round's chances less what the brick disallows. The fixture fills the global library with
 * five known kinds and seeds the random generator, so picks repeat exactly from run to run. Tests
 * read the outcome from the playfield's list of falling power-ups. Others cover reading and
 * writing the lists as text, including an older form, and the overlay drawn in the editor, timed
 * by a clock set by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/platform/system/tick_counter.h"
#include "game/bricks/base/floating_brick.h"
#include "game/bricks/spawning_kinds/brick_powerup.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/brick_test_field.h"
#include "tests/support/playfield/test_round_set.h"

namespace {

// Time in nanoseconds, as the clock function must return it. It stands still until a test changes
// it.
int64_t s_Now = 0;

int64_t ManualClock()
{
    return s_Now;
}

// Power-up kinds "!None" (0), "Fire" (1, a level breaker), "Multi" (2),
// "Slow" (3) and "Wide" (4), each showing an icon of its own, and the
// first round dropping each of the four as often.
class PowerUpBrickTest : public BrickTestField
{
protected:
    // These are indices into the power-up library, so they must keep the order in which SetUp adds
    // the names.
    enum
    {
        NONE = 0,
        FIRE = 1,
        MULTI = 2,
        SLOW = 3,
        WIDE = 4
    };

    void SetUp() override
    {
        BrickTestField::SetUp();
        CResourceLibrary<CPowerUpBase>& library = GetPowerUpLibrary();
        // Emptied first so that the kinds added below get the indices 0 to 4.
        library.DeleteAllItems();
        uint16_t colour = 0x100;
        for (const char* name : {"!None", "Fire", "Multi", "Slow", "Wide"})
        {
            CPowerUpBase* kind = new CPowerUpBase;
            kind->m_IsALevelBreaker = std::string(name) == "Fire";
            // The colour goes up by one for each kind, so the icons differ in their pictures as
            // well as in their names.
            CSequence* icon = m_Sequences.Add(std::string("Icon ") + name, MakeSolidSequence(1, 8, 8, colour++));
            // A kind refers to its icon by index in the global sequence list, so the index is
            // looked up from the sequence just added.
            kind->m_PrimarySequence = GetSequenceList().IndexOfObject(icon);
            library.AddItemWithObject(kind, name);
        }
        // One chance per library index: 0 keeps "!None" from falling, and the equal ones give each
        // other kind the same share.
        m_pRoundSet->GetRound(0)->m_PowerUpChances = {0, 1, 1, 1, 1};
        // Seeded last, so random numbers drawn earlier in the set-up cannot shift the picks that
        // the tests count.
        GameRandom().SeedFromTick(4141);
    }

    void TearDown() override
    {
        // The library is global, so the kinds are removed before the next test fills it.
        GetPowerUpLibrary().DeleteAllItems();
        BrickTestField::TearDown();
    }

    CBrickPowerup* PowerUpBrick(const Vector2& at = {300.0f, 200.0f})
    {
        return static_cast<CBrickPowerup*>(AddBrick("CBrickPowerup", "Power-Up", at));
    }

    static void SetList(CBrickPowerup& brick, const char* property, const std::vector<int32_t>& kinds)
    {
        const auto* list = static_cast<const ArrayProperty*>(CBrickPowerup::SGetClassInfo()->FindProperty(property));
        // Emptying the list first makes this a replacement, so a brick can be given new lists case
        // after case. The array's memory is left to the property.
        list->SetCount(&brick, 0);
        for (int32_t kind : kinds)
            *static_cast<int32_t*>(list->AppendElement(&brick)) = kind;
    }

    static std::vector<int32_t> Forced(const CBrickPowerup& brick)
    {
        // Copies the counted range. A count of 0 gives an empty vector.
        return std::vector<int32_t>(brick.m_pForced, brick.m_pForced + brick.m_ForcedCount);
    }

    // The kinds of the capsules falling, oldest first.
    std::vector<int32_t> Capsules() const
    {
        std::vector<int32_t> kinds;
        for (CSprite* sprite = m_pPlayfield->m_pFallingPowerUps->GetHead(); sprite != nullptr;
             sprite = sprite->GetNext())
            kinds.push_back(static_cast<CPowerUpBase*>(sprite->FindAI(CPowerUpBase::SGetClassInfo()))->m_LibraryIndex);
        return kinds;
    }

    // How often each kind fell from n bricks set up alike and broken.
    std::map<int32_t, int32_t> Releases(int32_t n, const std::function<void(CBrickPowerup&)>& setUp)
    {
        std::map<int32_t, int32_t> counts;
        for (int32_t i = 0; i < n; i++)
        {
            CBrickPowerup* brick = PowerUpBrick();
            setUp(*brick);
            brick->HitByBallOrShot(Hitter(), {0.0f, 1.0f});
            // Goes through all the capsules and does not assume one, so a brick that released two
            // would show in the totals.
            for (int32_t kind : Capsules())
                counts[kind]++;
            // Cleared after each brick, or its capsule would be counted again with the next.
            m_pPlayfield->m_pFallingPowerUps->DeleteAll();
        }
        return counts;
    }
};

TEST_F(PowerUpBrickTest, BreakingReleasesOneOfTheForcedKindsPickedEvenly)
{
    const std::map<int32_t, int32_t> counts =
        Releases(300, [](CBrickPowerup& brick) { SetList(brick, "Forced Power-Ups", {FIRE, SLOW, WIDE}); });
    // The counts add up to 300, near 100 for each kind. The exact values depend on the seed and on
    // how many random numbers each brick draws, so an extra draw in the code can change them.
    EXPECT_EQ(counts, (std::map<int32_t, int32_t>{{FIRE, 93}, {SLOW, 96}, {WIDE, 111}}));
}

TEST_F(PowerUpBrickTest, WithoutForcedKindsTheRoundPicksHonouringTheBricksRestrictions)
{
    struct Case
    {
        bool noLevelBreakers;
        std::vector<int32_t> disallowed;
        std::set<int32_t> fallen;
    };
    // The last case combines both rules: no level breakers removes Fire, the list removes Multi
    // and Wide, and Slow is left.
    const Case cases[] = {
        {false, {}, {FIRE, MULTI, SLOW, WIDE}},
        {true, {}, {MULTI, SLOW, WIDE}},
        {false, {MULTI, SLOW}, {FIRE, WIDE}},
        {true, {MULTI, WIDE}, {SLOW}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.disallowed) + (c.noLevelBreakers ? " no breakers" : ""));
        // Eighty bricks make it very unlikely that an allowed kind is missed: with four equal
        // kinds the chance is about 4 * 0.75^80, far below one in a million.
        const std::map<int32_t, int32_t> counts = Releases(80, [&c](CBrickPowerup& brick) {
            brick.m_DisallowLevelBreakers = c.noLevelBreakers;
            SetList(brick, "Disallowed Power-Ups", c.disallowed);
        });
        std::set<int32_t> fallen;
        int32_t total = 0;
        for (const auto& [kind, count] : counts)
        {
            fallen.insert(kind);
            total += count;
        }
        EXPECT_EQ(fallen, c.fallen);
        // A restriction changes which kind falls, not whether one does: 80 bricks give 80
        // capsules.
        EXPECT_EQ(total, 80);
    }
}

TEST_F(PowerUpBrickTest, AcidReleasesTwentyFramesAfterItStrikesAndTheDissolveReleasesNothingMore)
{
    CBrickPowerup* brick = PowerUpBrick();
    SetList(*brick, "Forced Power-Ups", {MULTI});
    AcidHitQuery query{nullptr, false};
    brick->OnAcidHit(query);
    EXPECT_FALSE(query.refuse) << "the acid still dissolves the brick";
    // Updates 1 to 19 must release nothing. If the acid at frame 10 restarted the countdown, the
    // release would come at update 29 instead of 20.
    for (int32_t frame = 1; frame < 20; frame++)
    {
        // A second acid during the countdown does not start it again.
        if (frame == 10)
            brick->OnAcidHit(query);
        brick->GetSprite()->Update();
        ASSERT_TRUE(Capsules().empty()) << frame;
    }
    brick->GetSprite()->Update();
    EXPECT_EQ(Capsules(), std::vector<int32_t>{MULTI});
    EXPECT_TRUE(brick->HasReleased());

    // The destruction that follows finds the brick already released and adds no second capsule.
    EXPECT_TRUE(brick->Destroy(BrickDestroyInfo{nullptr, true}));
    EXPECT_EQ(Capsules(), std::vector<int32_t>{MULTI});
}

TEST_F(PowerUpBrickTest, ABrickReleasesOnceAndAnUnplacedOneNotAtAll)
{
    CBrickPowerup* brick = PowerUpBrick();
    SetList(*brick, "Forced Power-Ups", {SLOW});
    brick->OnDestroyed(BrickDestroyInfo{nullptr, false});
    // Called a second time directly, so it is the brick's own record of having released that stops
    // another capsule.
    brick->OnDestroyed(BrickDestroyInfo{nullptr, false});
    EXPECT_EQ(Capsules(), std::vector<int32_t>{SLOW});

    CBrickPowerup unplaced;
    SetList(unplaced, "Forced Power-Ups", {SLOW});
    // This brick was not added to a playfield, so there is nowhere for a capsule to fall. It
    // returns 0 and does not count as released.
    EXPECT_EQ(unplaced.OnDestroyed(BrickDestroyInfo{nullptr, false}), 0);
    EXPECT_FALSE(unplaced.HasReleased());
    EXPECT_EQ(Capsules().size(), 1u);
}

TEST_F(PowerUpBrickTest, TheOldWhichPowerUpLineForcesTheKindItNamesOrIsDropped)
{
    struct Case
    {
        const char* line;
        std::vector<int32_t> forced;
    };
    // The second case shows that the property name is matched without regard to case. The third
    // names no known kind and leaves the list empty without failing the read.
    for (const Case& c : {Case{"Which Power-up=Slow", {SLOW}}, Case{"which power-UP=Wide", {WIDE}},
                          Case{"Which Power-up=Nothing Of That Name", {}}})
    {
        SCOPED_TRACE(c.line);
        CBrickPowerup brick;
        // The "Name" line comes after the old one, so it shows that reading goes on past a line
        // that was dropped.
        ASSERT_TRUE(ReadObjectText(&brick, std::string("CBrickPowerup\r\n{\r\n\t") + c.line +
                                               "\r\n\tName=Kept\r\n}\r\n"));
        EXPECT_EQ(Forced(brick), c.forced);
        EXPECT_STREQ(brick.m_Name.GetText(), "Kept");
    }
}

TEST_F(PowerUpBrickTest, ListsAreWrittenOnlyWhenSetAndReadBack)
{
    CBrickPowerup plain;
    const std::string plainText = ObjectText(&plain);
    // The class name is spelt "CBrickPowerup", which does not contain "Power-Up", so the heading
    // of the object cannot match here.
    EXPECT_EQ(plainText.find("Power-Up"), std::string::npos) << plainText;
    EXPECT_EQ(plainText.find("Level Breakers"), std::string::npos) << plainText;

    CBrickPowerup brick;
    SetList(brick, "Forced Power-Ups", {FIRE, WIDE});
    SetList(brick, "Disallowed Power-Ups", {SLOW});
    brick.m_DisallowLevelBreakers = true;
    const std::string text = ObjectText(&brick);
    // Kinds are written by name and not by index, one line for each element.
    EXPECT_NE(text.find("Forced Power-Up=Wide"), std::string::npos) << text;
    EXPECT_NE(text.find("Disallowed=Slow"), std::string::npos) << text;
    CBrickPowerup read;
    ASSERT_TRUE(ReadObjectText(&read, text));
    // The order survives as well; the editor's overlay shows the icons in that order.
    EXPECT_EQ(Forced(read), (std::vector<int32_t>{FIRE, WIDE}));
    ASSERT_EQ(read.m_DisallowedCount, 1u);
    EXPECT_EQ(read.m_pDisallowed[0], SLOW);
    EXPECT_TRUE(read.m_DisallowLevelBreakers);
}

TEST_F(PowerUpBrickTest, AnOldFloatingBricksForcedKindJoinsTheList)
{
    CBrickPowerup brick;
    CFloatingBrick floating;
    floating.m_ForcedPowerUp = MULTI;
    brick.AddForcedPowerUpFrom(&floating);
    // NONE means that the floating brick forces nothing, so it must not join the list as a kind.
    floating.m_ForcedPowerUp = NONE;
    brick.AddForcedPowerUpFrom(&floating);
    CBrickPowerup notFloating;
    // A brick of another class and a null pointer are both accepted and add nothing.
    brick.AddForcedPowerUpFrom(&notFloating);
    brick.AddForcedPowerUpFrom(nullptr);
    EXPECT_EQ(Forced(brick), std::vector<int32_t>{MULTI});
}

TEST_F(PowerUpBrickTest, TheEditorShowsTheForcedIconsInTurnAndCrossesARestrictedBrick)
{
    // The clock is global, so the previous one is kept and put back at the end.
    const NanosecondClock previous = SetNanosecondClock(&ManualClock);
    // The fractions tell rounding from truncation: 50.6 rounds to 51, the y at which the icon is
    // expected, while the cross keeps the exact position.
    CBrickPowerup* brick = PowerUpBrick({100.4f, 50.6f});
    struct Case
    {
        std::vector<int32_t> forced;
        bool noLevelBreakers;
        std::vector<int32_t> disallowed;
        int64_t milliseconds;
        int32_t icon;
        bool crossed;
    };
    // Each icon shows for 500 ms. With two kinds, 499 gives the first, 500 the second and 1000 /
    // 500 = 2 wraps to the first again; a single kind stays at 700.
    const Case cases[] = {
        {{}, false, {}, 0, NONE, false},
        {{FIRE, SLOW}, false, {}, 499, FIRE, false},
        {{FIRE, SLOW}, false, {}, 500, SLOW, false},
        {{FIRE, SLOW}, false, {}, 1000, FIRE, false},
        {{}, true, {}, 0, NONE, true},
        {{WIDE}, false, {MULTI}, 700, WIDE, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.milliseconds);
        SetList(*brick, "Forced Power-Ups", c.forced);
        SetList(*brick, "Disallowed Power-Ups", c.disallowed);
        brick->m_DisallowLevelBreakers = c.noLevelBreakers;
        // From milliseconds to the clock's nanoseconds.
        s_Now = c.milliseconds * 1000000;
        CRecordingFrame frame;
        EditorDrawContext context{&frame, brick->GetSprite(), 0, false, 1, 0};
        brick->DrawEditorOverlay(context);

        std::vector<const CRecordingFrame::Call*> icons;
        std::vector<const CRecordingFrame::Call*> cross;
        for (const CRecordingFrame::Call& call : frame.calls)
        {
            // The icon is the one thing expected to be blitted. Lines are sorted by colour: those
            // without green belong to the cross, and other lines are ignored.
            if (call.kind == CRecordingFrame::BLIT)
                icons.push_back(&call);
            else if (call.kind == CRecordingFrame::LINE_AA && call.colour->m_Green == 0)
                cross.push_back(&call);
        }
        if (c.icon == NONE)
            EXPECT_TRUE(icons.empty());
        else
        {
            ASSERT_EQ(icons.size(), 1u);
            // The kind's own icon, on the sprite's rounded position.
            CRecordingFrame expected;
            // The kind draws its icon into a second frame, so the test compares pictures and
            // positions without knowing how the icon is centred.
            GetPowerUpLibrary().GetItemObject(static_cast<uint32_t>(c.icon))->DrawIcon(100, 51, &expected);
            ASSERT_EQ(expected.calls.size(), 1u);
            EXPECT_EQ(icons[0]->source, expected.calls[0].source);
            EXPECT_EQ(icons[0]->x0, expected.calls[0].x0);
            EXPECT_EQ(icons[0]->y0, expected.calls[0].y0);
        }
        if (!c.crossed)
        {
            EXPECT_TRUE(cross.empty());
            continue;
        }
        // The cross is two diagonals of a box reaching 20 to each side and 10 up and down from the
        // exact position: 100.4 - 20 = 80.4 and 50.6 - 10 = 40.6.
        ASSERT_EQ(cross.size(), 2u);
        EXPECT_EQ(cross[0]->colour->m_Red, 0);
        EXPECT_EQ(cross[0]->colour->m_Alpha, 255);
        EXPECT_FLOAT_EQ(cross[0]->x0, 80.4f);
        EXPECT_FLOAT_EQ(cross[0]->y0, 40.6f);
        EXPECT_FLOAT_EQ(cross[0]->x1, 120.4f);
        EXPECT_FLOAT_EQ(cross[0]->y1, 60.6f);
        EXPECT_FLOAT_EQ(cross[1]->x0, 80.4f);
        EXPECT_FLOAT_EQ(cross[1]->y0, 60.6f);
        EXPECT_FLOAT_EQ(cross[1]->x1, 120.4f);
        EXPECT_FLOAT_EQ(cross[1]->y1, 40.6f);
    }
    SetNanosecondClock(previous);
}

} // namespace

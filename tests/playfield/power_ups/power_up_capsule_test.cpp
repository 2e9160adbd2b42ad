/*
 * Checks the behaviour that power-up capsules share: falling, leaving the field, being copied from
 * the library, giving feedback when collected, and drawing their icon. A test adds a kind to the
 * library, launches a copy of it on a sprite, then steps the playfield or calls the behaviour
 * directly. Feedback is read from the message box, score, sound counts and floating texts, which
 * persist between cases, so loops clear them or compare with earlier values. ResetKinds empties
 * the library where a loop adds its kind anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/platform/system/tick_counter.h"
#include "game/playfield/power_ups/print_power_up_text_ai.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/records/stats.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/power_up_fixtures.h"

namespace {

class PowerUpCapsuleTest : public PowerUpTest
{
protected:
    // A capsule of the kind launched at the point.
    CGameSprite* Launch(CPowerUpBase* kind, const Vector2& at)
    {
        CGameSprite* sprite = new CGameSprite;
        sprite->SetPosition(at);
        m_pPlayfield->m_pFallingPowerUps->Append(sprite);
        // The sprite receives a copy of the kind, so settings have to be made on the kind before
        // the launch; later changes do not reach this capsule.
        static_cast<CPowerUpBase*>(kind->CreateSameClass())->Launch(sprite);
        return sprite;
    }
};

TEST_F(PowerUpCapsuleTest, CapsulesFallAtTheirDropSpeedAsOnePartWithoutDamping)
{
    struct Case
    {
        float dropSpeed;
        float yAfterTenSteps;
    };
    // Speeds are in pixels per second and ten steps last 1/6 s: 60 gives +10, from 100 to 110, and
    // -30 gives -5. A negative speed makes the capsule rise.
    for (const Case& c : {Case{60.0f, 110.0f}, Case{0.0f, 100.0f}, Case{-30.0f, 95.0f}})
    {
        CPowerUpBase* kind = AddKind<CPowerUpBase>("Kind");
        kind->m_DropSpeed = c.dropSpeed;
        CGameSprite* capsule = Launch(kind, Vector2{200.0f, 100.0f});
        EXPECT_EQ(capsule->GetPartCount(), 1);
        // Damping of 1 keeps the speed constant, so the distances above are exact multiples.
        EXPECT_EQ(capsule->m_Damping, 1.0f);
        Step(10);
        EXPECT_NEAR(capsule->m_Position.y, c.yAfterTenSteps, 1e-3f) << c.dropSpeed;
        ResetKinds();
    }
}

TEST_F(PowerUpCapsuleTest, ACapsuleLeavesOnlyBelowTheField)
{
    CPowerUpBase* kind = AddKind<CPowerUpBase>("Kind");
    kind->m_DropSpeed = 0.0f;
    // The limit itself still counts as inside: at y 600 the capsule stays, and just past it, at
    // 600.01, it goes.
    CGameSprite* atEdge = Launch(kind, Vector2{100.0f, 600.0f});
    CGameSprite* below = Launch(kind, Vector2{150.0f, 600.01f});
    // Update is called on the behaviour alone, so no movement step can shift the capsules off the
    // tested positions.
    atEdge->FindAI(CPowerUpBase::SGetClassInfo())->Update(atEdge, 0);
    below->FindAI(CPowerUpBase::SGetClassInfo())->Update(below, 0);
    EXPECT_FALSE(atEdge->IsDead());
    EXPECT_TRUE(below->IsDead());
}

TEST_F(PowerUpCapsuleTest, AStillCapsuleGoesOnceTheRoundIsClearedSoTheRoundCanEnd)
{
    CPowerUpBase* kind = AddKind<CPowerUpBase>("Kind");
    kind->m_DropSpeed = 0.0f;
    CGameSprite* still = Launch(kind, Vector2{100.0f, 300.0f});
    // The first capsule keeps its speed of 0, because it was copied before this change.
    kind->m_DropSpeed = 60.0f;
    CGameSprite* falling = Launch(kind, Vector2{150.0f, 300.0f});
    Step();
    EXPECT_FALSE(still->IsDead());
    m_pPlayfield->m_RoundCleared = true;
    // A capsule with no speed would never fall out of the field, so it ends itself once the round
    // is cleared. The moving one is left to fall.
    still->FindAI(CPowerUpBase::SGetClassInfo())->Update(still, 0);
    falling->FindAI(CPowerUpBase::SGetClassInfo())->Update(falling, 0);
    EXPECT_TRUE(still->IsDead());
    EXPECT_FALSE(falling->IsDead());
}

TEST_F(PowerUpCapsuleTest, ACapsuleIsACopyOfItsLibraryItem)
{
    CPowerUpBase* kind = AddKind<CPowerUpBase>("Kind");
    m_pPlayfield->m_pShip->DeleteAll();
    CSprite source;
    source.SetPosition(Vector2{50.0f, 60.0f});
    // This kind is the one item the test added, so the spawned capsule can be compared with it.
    CGameSprite* sprite = m_pPlayfield->SpawnPowerUp(&source, 1, false, nullptr);
    ASSERT_NE(sprite, nullptr);
    CPowerUpBase* capsule = static_cast<CPowerUpBase*>(sprite->FindAI(CPowerUpBase::SGetClassInfo()));
    ASSERT_NE(capsule, kind);
    // Changing the capsule must leave the library item alone, or one collected capsule could alter
    // those spawned after it.
    capsule->m_CollectionScore = 5;
    capsule->m_Name.m_Shown = "Changed";
    EXPECT_EQ(kind->m_CollectionScore, 100);
    EXPECT_STREQ(kind->m_Name.m_Shown.GetText(), "Kind");
    EXPECT_EQ(kind->GetSprite(), nullptr);
    EXPECT_EQ(capsule->GetSprite(), sprite);
}

// The feedback of every combination: whether the kind calls a power-up,
// its score, quiet or not, collected as a capsule or activated directly.
TEST_F(PowerUpCapsuleTest, FeedbackFollowsTheKindsSettings)
{
    for (bool callPowerUp : {true, false})
        for (int32_t score : {0, 100, -50})
            for (bool quiet : {false, true})
                for (bool asCapsule : {true, false})
                {
                    SCOPED_TRACE(std::to_string(callPowerUp) + " " + std::to_string(score) + " " +
                                 std::to_string(quiet) + " " + std::to_string(asCapsule));
                    CPowerUpBase* kind = AddKind<CPowerUpBase>("Gizmo");
                    kind->m_CallAPowerUpInHUD = callPowerUp;
                    kind->m_CollectionScore = score;
                    m_pBox->Clear();
                    m_pPlayfield->m_pFrontEffects->DeleteAll();
                    // Raised by 100 so that the score of -50 has something to be taken from: the
                    // unsigned score would otherwise wrap when it starts at 0.
                    const uint32_t scoreBefore = m_pPlayfield->GetScore() + 100;
                    GetStats().GetCurrentGame().m_PointsScored = scoreBefore;
                    const int32_t soundsBefore = SoundPlays("Power Up.wav");
                    CGameSprite* capsule = asCapsule ? Launch(kind, Vector2{120.0f, 200.0f}) : nullptr;
                    // Without a capsule the library item itself is activated, and it has no
                    // sprite.
                    CPowerUpBase* behaviour = capsule != nullptr ? static_cast<CPowerUpBase*>(capsule->GetAI()) : kind;
                    behaviour->Activate(PowerUpCollectContext{m_pShipSprite, quiet});

                    std::vector<std::string> lines;
                    // The expected lines build up in the order shown: the name, then "Power Up" if
                    // the kind asks for it, then the points unless they are 0. A quiet activation
                    // writes none.
                    if (!quiet)
                    {
                        lines.push_back("Gizmo");
                        if (callPowerUp)
                            lines.push_back("Power Up");
                        if (score != 0)
                            lines.push_back(std::to_string(score) + " Points");
                    }
                    EXPECT_EQ(BoxLines(), lines);
                    if (!quiet)
                    {
                        // The name uses the alternate font and the "Power Up" line the normal one.
                        EXPECT_EQ(m_pBox->GetLineFont(0), &m_Fonts[1]);
                        EXPECT_GE(m_pBox->GetTimeout(), 4.0f);
                        if (callPowerUp)
                        {
                            EXPECT_EQ(m_pBox->GetLineFont(1), &m_Fonts[0]);
                        }
                    }
                    // Quiet suppresses the points as well as the messages. A negative score still
                    // adds up correctly, as unsigned arithmetic wraps: 100 + (-50) gives 50.
                    EXPECT_EQ(m_pPlayfield->GetScore(), quiet ? scoreBefore : scoreBefore + score);
                    EXPECT_EQ(SoundPlays("Power Up.wav"), soundsBefore + (quiet ? 0 : 1));
                    const bool floats = !quiet && callPowerUp;
                    ASSERT_EQ(FloatingTexts(), floats ? 1 : 0);
                    if (floats)
                    {
                        // The text rises from the capsule if there is one, otherwise from the ship
                        // at (300, 560).
                        const Vector2 at = m_pPlayfield->m_pFrontEffects->GetHead()->m_Position;
                        EXPECT_EQ(at.x, asCapsule ? 120.0f : 300.0f);
                        EXPECT_EQ(at.y, asCapsule ? 200.0f : 560.0f);
                    }
                    ResetKinds();
                }
}

TEST_F(PowerUpCapsuleTest, TheSoundModeChoosesTheActivationSoundTheScoreSoundOrNone)
{
    CPowerUpBase* kind = AddKind<CPowerUpBase>("Gizmo");
    struct Case
    {
        int32_t mode;
        int32_t activation;
        int32_t score;
    };
    // Mode 0 plays the activation sound, 1 the score sound and 2 neither, and no mode plays both.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 0}})
    {
        const int32_t activation = SoundPlays("Power Up.wav");
        const int32_t score = SoundPlays("Score.wav");
        kind->GiveFeedback(PowerUpCollectContext{m_pShipSprite, false}, c.mode);
        EXPECT_EQ(SoundPlays("Power Up.wav") - activation, c.activation) << c.mode;
        EXPECT_EQ(SoundPlays("Score.wav") - score, c.score) << c.mode;
    }
}

TEST_F(PowerUpCapsuleTest, WithoutAShipADirectActivationRaisesNoText)
{
    CPowerUpBase* kind = AddKind<CPowerUpBase>("Gizmo");
    m_pPlayfield->m_pShip->DeleteAll();
    // With neither capsule nor ship there is no place for a floating text, but the message box
    // still gets its lines.
    kind->Activate(PowerUpCollectContext{nullptr, false});
    EXPECT_EQ(FloatingTexts(), 0);
    EXPECT_EQ(BoxLines().front(), "Gizmo");
}

TEST_F(PowerUpCapsuleTest, CollectingShowsTheTutorialExceptInAttractPlayAndEndsTheCapsule)
{
    for (bool attract : {false, true})
    {
        CPowerUpBase* kind = AddKind<CPowerUpBase>("Gizmo");
        kind->m_Tutorial = 3;
        // A round number of 0 here stands for attract play and -1 for a normal game.
        m_pPlayfield->m_StandAloneRound = attract ? 0 : -1;
        // The hook log is static and would still hold the tutorial call of the first case.
        ScopedPlayfieldHooks::s_Calls.clear();
        CGameSprite* capsule = Launch(kind, Vector2{120.0f, 200.0f});
        const uint32_t before = m_pPlayfield->GetScore();
        static_cast<CPowerUpBase*>(capsule->GetAI())->CollectByShip(m_pShipSprite);
        EXPECT_EQ(ScopedPlayfieldHooks::s_Calls,
                  attract ? std::vector<std::string>{} : std::vector<std::string>{"ShowTutorial 3"});
        EXPECT_TRUE(capsule->IsDead());
        // Attract play drops just the tutorial; points and message are the same in both cases.
        EXPECT_EQ(m_pPlayfield->GetScore(), before + 100);
        EXPECT_EQ(BoxLines().front(), "Gizmo");
        ResetKinds();
    }
}

int64_t s_Now = 0;

// Stands in for the real clock, so a test sets the time by writing s_Now, in nanoseconds.
int64_t ManualClock()
{
    return s_Now;
}

TEST_F(PowerUpCapsuleTest, TheIconShowsTheFrameOfTheWallClock)
{
    // The clock is global to the program, so the previous one is kept and put back at the end.
    const NanosecondClock previous = SetNanosecondClock(&ManualClock);
    CSequence* icon = m_Sequences.Add("Icon", MakeSolidSequence(4, 8, 8, 0x100, 10.0f));
    m_Sequences.Add("Empty", MakeSolidSequence(0, 8, 8, 0x200, 10.0f));
    CPowerUpBase* kind = AddKind<CPowerUpBase>("Gizmo");
    kind->m_PrimarySequence = GetSequenceList().Find("Icon", -1);
    struct Case
    {
        int64_t milliseconds;
        uint32_t frame;
    };
    // Four frames at 10 per second: the time in frames is rounded to the nearest and wrapped at 4.
    // So 140 ms is 1.4 and gives 1, 260 ms is 2.6 and gives 3, 390 ms is 3.9, rounds to 4 and
    // wraps to 0, and 1010 ms is 10.1 and gives 10 % 4 = 2. The halfway case, 250 ms or 2.5, goes
    // to 2.
    for (const Case& c : {Case{0, 0}, Case{140, 1}, Case{250, 2}, Case{260, 3}, Case{390, 0}, Case{1010, 2}})
    {
        s_Now = c.milliseconds * 1000000;
        CRecordingFrame frame;
        kind->DrawIcon(40, 50, &frame);
        ASSERT_EQ(frame.calls.size(), 1u) << c.milliseconds;
        EXPECT_EQ(frame.calls[0].source, icon->GetFrame(c.frame)) << c.milliseconds;
    }
    // A sequence with no frames has nothing to pick from, so drawing must return without a blit.
    kind->m_PrimarySequence = GetSequenceList().Find("Empty", -1);
    CRecordingFrame nothing;
    kind->DrawIcon(40, 50, &nothing);
    EXPECT_TRUE(nothing.calls.empty());
    SetNanosecondClock(previous);
}

} // namespace

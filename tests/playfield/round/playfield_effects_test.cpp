/*
 * Checks the short-lived pictures a playfield spawns: single animated effects, bursts of
 * particles, and the demo records both leave behind. One fixture fills the global sequence and
 * generator lists, seeds the random numbers and makes a playfield; its tests spawn into the sprite
 * lists and inspect the result. A second compares the bits of a record with the same bits written
 * by hand into a reference stream. A third records frames to a file, plays it back through the
 * demo recorder and checks the sprites that return. Recorder, lists and random numbers are shared
 * by the whole process, so setup and teardown reset them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "game/playfield/effects/effect_records.h"
#include "game/playfield/effects/effect_sprite_ai.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/stream_bits.h"
#include "tests/support/pictures/fnv1a.h"
#include "tests/support/playfield/sprite_fixtures.h"
#include "tests/support/ui/scoped_fatal_throw.h"

namespace {

// A playfield with the pictures "Spark" (4 frames) and "Long" (200 frames),
// both at one frame a step, and the generators "!None" and "Sparks" (20
// particles of "Spark", 60 pixels a second in every direction).
class PlayfieldEffects : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        m_Sequences.Add("!None", MakeSolidSequence(0, 1, 1, 0));
        m_pSpark = m_Sequences.Add("Spark", MakeSolidSequence(4, 5, 5, 1, 60.0f));
        m_pLong = m_Sequences.Add("Long", MakeSolidSequence(200, 2, 2, 9, 60.0f));
        // The generator list outlives a single test, so it is emptied before the fixture's own
        // entries go in.
        GetParticleGeneratorList().DeleteAllItems();
        AddGenerator("!None", 0, {});
        // The sequence must already be listed here, because a generator refers to its pictures by
        // their index in the sequence list.
        m_Sparks = AddGenerator("Sparks", 20, {{Index(m_pSpark), 1}});
        // A fixed seed gives a test the same random draws on every run, so a failure can be
        // repeated.
        GameRandom().SeedFromTick(4242);
        m_pPlayfield = std::make_unique<CPlayfield>();
    }

    void TearDown() override
    {
        // The recorder is one shared object. A test that left early through a failed ASSERT may
        // still be recording or playing, and without these two calls the next test would start in
        // that state.
        CDemoRecorder& recorder = CDemoRecorder::Get();
        recorder.StopRecording();
        recorder.StopPlaying();
        // The sprites hold pointers to sequences, so the playfield goes while m_Sequences still
        // exists; that member is destroyed only after TearDown.
        m_pPlayfield.reset();
        GetParticleGeneratorList().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }

    // The position in the global sequence list, which is the form in which generators and records
    // name a sequence. It is looked up afresh on each call and not stored.
    static int32_t Index(CSequence* sequence) { return GetSequenceList().IndexOfObject(sequence); }

    // Builds a generator from (sequence index, weight) pairs and answers its index in the
    // generator list. The default cone of 6.2831855 is two pi, a full circle. An empty pair list
    // gives a generator without added types, as "!None" has.
    static int32_t AddGenerator(const char* name, uint32_t particles,
                                const std::vector<std::pair<int32_t, uint32_t>>& types, float velocity = 60.0f,
                                float cone = 6.2831855f)
    {
        CParticleGeneratorInfo* generator = new CParticleGeneratorInfo;
        generator->SetDefaults();
        generator->m_Particles = particles;
        generator->m_Velocity = velocity;
        generator->m_ConeAngle = cone;
        for (const auto& [sequence, weight] : types)
        {
            // The reference is used up before the next AddType call, so it does not matter whether
            // adding a type moves the earlier ones.
            CParticleType& type = generator->AddType();
            type.m_ParticleType = sequence;
            type.m_Weight = weight;
        }
        return GetParticleGeneratorList().AddItemWithObject(generator, name);
    }

    // Copies the sprite pointers from head to tail, so that a whole list, order included, can be
    // compared with one EXPECT_EQ. The pointers are good only until the list deletes or reaps its
    // sprites.
    static std::vector<CSprite*> Sprites(const CSpriteList* list)
    {
        std::vector<CSprite*> sprites;
        for (CSprite* sprite = list->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
            sprites.push_back(sprite);
        return sprites;
    }

    // An effect that outlasts short tests: 200 frames at one frame a step and factor 1. A null
    // list puts it among the front effects.
    CSprite* SpawnLong(CSpriteList* list = nullptr)
    {
        return m_pPlayfield->SpawnAnimatedEffectSprite(false, m_pLong, Vector2{100.0f, 100.0f}, list, nullptr, nullptr,
                                                       1.0f);
    }

    ListedSequences m_Sequences;
    CSequence* m_pSpark = nullptr;
    CSequence* m_pLong = nullptr;
    // An index into the generator list, not a particle count.
    int32_t m_Sparks = 0;
    std::unique_ptr<CPlayfield> m_pPlayfield;
};

// Covers the placing, movement and speed of one effect, and both ways to choose its list: a null
// list means the front effects, a given list is used as it is.
TEST_F(PlayfieldEffects, AnEffectPlaysItsSequenceWhereItIsPut)
{
    const Vector2 velocity{1.5f, -2.0f};
    const Vector2 acceleration{0.0f, 0.25f};
    CSprite* effect = m_pPlayfield->SpawnAnimatedEffectSprite(false, m_pSpark, Vector2{2.5f, 3.5f}, nullptr, &velocity,
                                                              &acceleration, 0.5f);
    ASSERT_EQ(Sprites(m_pPlayfield->m_pFrontEffects), std::vector<CSprite*>{effect});
    // Halves round to the even neighbour: 2.5 is drawn at 2 and 3.5 at 4. Plain rounding up would
    // give 3 for the first, truncation 3 for the second.
    EXPECT_EQ(effect->m_DrawnPosition.x, 2);
    EXPECT_EQ(effect->m_DrawnPosition.y, 4);
    EXPECT_EQ(effect->m_pSequence, m_pSpark);
    EXPECT_EQ(effect->m_pBlitType, m_pSpark->GetBlitType());
    EXPECT_EQ(effect->m_Velocity.x, 1.5f);
    EXPECT_EQ(effect->m_Acceleration.y, 0.25f);
    // The damping is no argument of the spawn call; an effect gets 0.95 by itself.
    EXPECT_EQ(effect->m_Damping, 0.95f);
    // The speed belongs to the behaviour attached to the sprite, not to the sprite, so it is found
    // by class and cast. The cast relies on FindAI having matched that class, and the null check
    // must come before the first use.
    const CEffectSpriteAI* animation =
        static_cast<const CEffectSpriteAI*>(effect->FindAI(CEffectSpriteAI::SGetClassInfo()));
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->GetSpeed(), 0.5f);
    EXPECT_EQ(effect->m_Flags & SPRITE_NOT_RECORDED, 0u);

    CSprite* back = SpawnLong(m_pPlayfield->m_pBackEffects);
    EXPECT_EQ(Sprites(m_pPlayfield->m_pBackEffects), std::vector<CSprite*>{back});
}

// An effect with a speed factor above zero is counted while it lives. One with factor zero is not,
// and it never finishes by itself.
TEST_F(PlayfieldEffects, TheLiveCountFollowsTheEffectBehavioursAndFactorZeroStaysOnItsFirstFrame)
{
    CSpriteList& front = *m_pPlayfield->m_pFrontEffects;
    for (int i = 0; i < 3; i++)
        m_pPlayfield->SpawnAnimatedEffectSprite(false, m_pSpark, Vector2{10.0f, 10.0f}, nullptr, nullptr, nullptr,
                                                1.0f);
    CSprite* still = m_pPlayfield->SpawnAnimatedEffectSprite(false, m_pSpark, Vector2{10.0f, 10.0f}, nullptr, nullptr,
                                                             nullptr, 0.0f);
    // Four sprites stand in the list but the count is 3, because the still one is left out.
    EXPECT_EQ(GetLiveEffectCount(), 3u);
    for (int update = 1; update <= 4; update++)
    {
        // The count is read before the update. Four frames at one frame a step keep all three
        // effects alive through the first three updates, and the fourth removes them together.
        EXPECT_EQ(GetLiveEffectCount(), 3u) << update;
        front.UpdateAndReap();
    }
    EXPECT_EQ(GetLiveEffectCount(), 0u);
    // 500 updates are far more than the picture's 4 frames, so a still effect that advanced even
    // slowly would have been likely to change frame or vanish.
    for (int update = 0; update < 500; update++)
        front.UpdateAndReap();
    EXPECT_EQ(Sprites(&front), std::vector<CSprite*>{still});
    EXPECT_EQ(still->m_FrameIndex, 0);

    for (int i = 0; i < 5; i++)
        SpawnLong();
    EXPECT_EQ(GetLiveEffectCount(), 5u);
    // Clearing the lists has to lower the count as well as running out does; a count left too high
    // would thin later bursts for no visible reason.
    m_pPlayfield->ClearAllLists();
    EXPECT_EQ(GetLiveEffectCount(), 0u);
}

// A burst of 20 shrinks as the number of live effects grows: with 750 alive it gives 10 sparks,
// with 1000 none. The crowd stands in the back list, so that the front list holds the burst alone
// and its Count is the burst's size.
TEST_F(PlayfieldEffects, BurstsThinWithTheLiveEffects)
{
    for (int i = 0; i < 750; i++)
        SpawnLong(m_pPlayfield->m_pBackEffects);
    m_pPlayfield->SpawnSparks(Vector2{300.0f, 200.0f}, BURST_DISC, 8.0f, 0.0f, 0.0f, m_Sparks, nullptr, nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 10);
    // Sparks count as live effects too. Deleting these 10 brings the count back to 750, so that
    // 250 more make exactly 1000.
    m_pPlayfield->m_pFrontEffects->DeleteAll();
    for (int i = 0; i < 250; i++)
        SpawnLong(m_pPlayfield->m_pBackEffects);
    EXPECT_EQ(GetLiveEffectCount(), 1000u);
    m_pPlayfield->SpawnSparks(Vector2{300.0f, 200.0f}, BURST_DISC, 8.0f, 0.0f, 0.0f, m_Sparks, nullptr, nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 0);
}

// With the third argument true the 20 sparks share one starting point, 8 to the left of the ball's
// centre: 300 - 8 = 292. With it false they start anywhere within the radius of 8.
TEST_F(PlayfieldEffects, HitSparksWithSoundFlyFromOnePointTheRadiusBack)
{
    CSprite ball;
    ball.SetPosition(Vector2{300.0f, 200.0f});
    m_pPlayfield->SpawnHitSparks(&ball, 8, true, 0.0f, m_Sparks);
    const std::vector<CSprite*> sparks = Sprites(m_pPlayfield->m_pFrontEffects);
    ASSERT_EQ(sparks.size(), 20u);
    for (const CSprite* spark : sparks)
    {
        EXPECT_EQ(spark->m_Position.x, 292.0f);
        EXPECT_EQ(spark->m_Position.y, 200.0f);
    }
    m_pPlayfield->ClearAllLists();
    m_pPlayfield->SpawnHitSparks(&ball, 8, false, 0.0f, m_Sparks);
    // The extra 0.01 allows for float rounding of a spark that starts right on the rim.
    for (const CSprite* spark : Sprites(m_pPlayfield->m_pFrontEffects))
        EXPECT_LE(std::hypot(spark->m_Position.x - 300.0f, spark->m_Position.y - 200.0f), 8.01f);
}

// The number of pieces comes from the generator, their pictures from the style sheet's types when
// such a list is passed. "Sparks" alone would show m_pSpark, so finding m_pLong proves that its
// own types were replaced.
TEST_F(PlayfieldEffects, BreakParticlesCoverTheBrickWithTheStyleSheetsTypes)
{
    CParticleGeneratorInfo styleSheet;
    styleSheet.SetDefaults();
    CParticleType& type = styleSheet.AddType();
    type.m_ParticleType = Index(m_pLong);
    CSprite brick;
    brick.SetPosition(Vector2{300.0f, 200.0f});
    m_pPlayfield->SpawnBreakParticles(&brick, m_Sparks, &styleSheet.m_ParticleTypes);
    const std::vector<CSprite*> pieces = Sprites(m_pPlayfield->m_pFrontEffects);
    ASSERT_EQ(pieces.size(), 20u);
    for (const CSprite* piece : pieces)
    {
        EXPECT_EQ(piece->m_pSequence, m_pLong);
        // The pieces spread over a box around the brick's centre, at most 19.75 to either side and
        // 11 up or down.
        EXPECT_LE(std::fabs(piece->m_Position.x - 300.0f), 19.75f);
        EXPECT_LE(std::fabs(piece->m_Position.y - 200.0f), 11.0f);
    }
    // This call names its list outright, so its 20 sparks arrive in the back effects and the
    // pieces in front stay as they are.
    m_pPlayfield->SpawnSparksInList(Vector2{50.0f, 50.0f}, 2.0f, 2.0f, 0.0f, m_Sparks, m_pPlayfield->m_pBackEffects);
    EXPECT_EQ(m_pPlayfield->m_pBackEffects->Count(), 20);
}

// Effects have records of their own, so a sprite spawned during a recording carries the flag that
// keeps its drawing out of the recording. The flag is decided at the spawn: sprites made after
// StopRecording are without it.
TEST_F(PlayfieldEffects, EffectsKeepOutOfRecordedDrawsWhileRecording)
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StartRecording();
    SpawnLong();
    m_pPlayfield->SpawnSparks(Vector2{300.0f, 200.0f}, BURST_BOX, 8.0f, 8.0f, 0.0f, m_Sparks, nullptr, nullptr);
    recorder.StopRecording();
    const std::vector<CSprite*> recorded = Sprites(m_pPlayfield->m_pFrontEffects);
    // One long effect and a burst of 20 make 21. The size is asserted first because the loop would
    // pass on an empty list.
    ASSERT_EQ(recorded.size(), 21u);
    for (const CSprite* sprite : recorded)
        EXPECT_NE(sprite->m_Flags & SPRITE_NOT_RECORDED, 0u);
    EXPECT_EQ(SpawnLong()->m_Flags & SPRITE_NOT_RECORDED, 0u);
}

// Weights that summed as float shares walked past the last type; a count
// from a file made a burst of billions.
TEST_F(PlayfieldEffects, GeneratorsFromDamagedFilesStayBounded)
{
    // Twelve equal weights are a case where float shares add up inexactly: a twelfth has no exact
    // binary form. All 12 particles must still find a type.
    std::vector<std::pair<int32_t, uint32_t>> twelve(12, {Index(m_pSpark), 1});
    const int32_t even = AddGenerator("Twelve", 12, twelve);
    m_pPlayfield->SpawnSparks(Vector2{300.0f, 200.0f}, BURST_DISC, 4.0f, 0.0f, 0.0f, even, nullptr, nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 12);

    // With a total weight of zero there is no type to choose, so the burst spawns nothing.
    const int32_t weightless = AddGenerator("Weightless", 12, {{Index(m_pSpark), 0}, {Index(m_pLong), 0}});
    m_pPlayfield->ClearAllLists();
    m_pPlayfield->SpawnSparks(Vector2{300.0f, 200.0f}, BURST_DISC, 4.0f, 0.0f, 0.0f, weightless, nullptr, nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 0);

    // The count is cut to kMaxBurstParticles before spawning. The lists are empty by now, as they
    // were cleared and the weightless burst added nothing, so no thinning hides the limit.
    const int32_t huge = AddGenerator("Huge", 4000000000u, {{Index(m_pSpark), 1}});
    m_pPlayfield->SpawnSparks(Vector2{300.0f, 200.0f}, BURST_DISC, 4.0f, 0.0f, 0.0f, huge, nullptr, nullptr);
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), static_cast<int32_t>(kMaxBurstParticles));
}

// The bits a record's arguments take, after a first record has sent the
// lists' counts and names.
class EffectRecordBits : public PlayfieldEffects
{
protected:
    void SetUp() override
    {
        PlayfieldEffects::SetUp();
        m_Stream.SelectCalls(0);
        m_Reference.SelectCalls(0);
        // Both streams get the same first symbols, so both have already sent what a first use
        // adds. Without this, the first comparison would include names and counts.
        for (CMessageStream* stream : {&m_Stream, &m_Reference})
        {
            stream->WriteSymbol(Index(m_pSpark), GetSequenceList());
            stream->WriteSymbol(m_Sparks, GetParticleGeneratorList());
        }
    }

    // Answers what one write adds to a stream as text of bits. The start is taken before the
    // write, in bits, from a length in bytes. The closing 1 marks the end, so that zero bits at
    // the end of a record can be told from the padding of its last byte.
    template <typename Write>
    static std::string Bits(CMessageStream& stream, Write write)
    {
        const uint32_t start = stream.GetLength() * 8;
        write(stream);
        stream.WriteBits(1, 1);
        return BitsBeforeEndMark(stream, start);
    }

    CMessageStream m_Stream;
    CMessageStream m_Reference;
};

// The record is symbol, list code, flags, position, then the extras whose flags are set. An absent
// extra costs its flag bit and nothing more.
TEST_F(EffectRecordBits, AnEffectWithoutExtrasHasThreeZeroBitsBeforeThePosition)
{
    const Vector2 at{123.0f, 456.0f};
    const std::string bits = Bits(m_Stream, [&](CMessageStream& s) {
        WriteEffectRecordArguments(s, Index(m_pSpark), 1, at, nullptr, nullptr, 1.0f);
    });
    const std::string expected = Bits(m_Reference, [&](CMessageStream& s) {
        s.WriteSymbol(Index(m_pSpark), GetSequenceList());
        // The list code 1 is sent as a value out of 0 to 2.
        s.WriteRangedValue(1, 2);
        s.WriteBits(0, 3);
        s.WriteCoordinatePair(at, -110, 910, 0, 0);
    });
    EXPECT_EQ(bits, expected);
    // A velocity sets the first flag.
    const Vector2 velocity{1.0f, 2.0f};
    const std::string withVelocity = Bits(m_Stream, [&](CMessageStream& s) {
        WriteEffectRecordArguments(s, Index(m_pSpark), 1, at, &velocity, nullptr, 1.0f);
    });
    const std::string flagged = Bits(m_Reference, [&](CMessageStream& s) {
        s.WriteSymbol(Index(m_pSpark), GetSequenceList());
        s.WriteRangedValue(1, 2);
        // The velocity's flag is the lowest of the three bits, so the group has the value 1.
        s.WriteBits(1, 3);
        s.WriteCoordinatePair(at, -110, 910, 0, 0);
        // A velocity travels as raw float bits without loss, after the position: 0x3F800000 is 1.0
        // and 0x40000000 is 2.0.
        s.WriteInt(0x3F800000);
        s.WriteInt(0x40000000);
    });
    EXPECT_EQ(withVelocity, flagged);
}

// The small format sends either a radius or an angle, told apart by one bit. A radius other than
// zero wins, and then the angle is dropped.
TEST_F(EffectRecordBits, SmallSparksSendARadiusUpToThirtyOrElseTheAngleByte)
{
    const struct
    {
        float radius;
        float angle;
        uint32_t sentRadius;
        // A radius of 50 is capped at 30 and 8.7 is cut to 8. With radius 0, angle 0 falls in the
        // middle of the byte at 127, while -7 and 7 stop at its ends, 0 and 255. NaN needs a fixed
        // answer, here 0, because converting it to an integer is undefined in C++.
        uint8_t sentAngle;
    } cases[] = {{50.0f, 1.0f, 30, 0}, {8.7f, 1.0f, 8, 0},   {0.0f, 0.0f, 0, 127},
                 {0.0f, -7.0f, 0, 0},  {0.0f, 7.0f, 0, 255}, {0.0f, std::nanf(""), 0, 0}};
    for (const auto& c : cases)
    {
        const CBurstPlace place{{200.0f, 300.0f}, BURST_DISC, c.radius, 0.0f, c.angle};
        ASSERT_TRUE(IsSmallSparksRecord(place, nullptr));
        // The list code 2 is passed, but the small format has no place for it; the expected bits
        // below go straight from the generator to the radius flag.
        const std::string bits =
            Bits(m_Stream, [&](CMessageStream& s) { WriteSparksRecordArguments(s, true, m_Sparks, 2, place); });
        const std::string expected = Bits(m_Reference, [&](CMessageStream& s) {
            s.WriteSymbol(m_Sparks, GetParticleGeneratorList());
            s.WriteBool(c.radius != 0.0f);
            if (c.radius != 0.0f)
                s.WriteRangedValue(c.sentRadius, 30);
            else
                s.WriteByte(c.sentAngle);
            s.WriteCoordinatePair(place.centre, -110, 910, 0, 0);
        });
        EXPECT_EQ(bits, expected) << c.radius << " " << c.angle;
    }
}

// The small format has no room for a second size, another shape, a list or own types, so one of
// these is enough to need the full one.
TEST_F(EffectRecordBits, OnlyDiscsWithoutSecondSizeOrStyleSheetTypesTakeTheSmallFormat)
{
    CParticleGeneratorInfo styleSheet;
    styleSheet.SetDefaults();
    EXPECT_TRUE(IsSmallSparksRecord({{0.0f, 0.0f}, BURST_DISC, 8.0f, 0.0f, 0.0f}, nullptr));
    EXPECT_FALSE(IsSmallSparksRecord({{0.0f, 0.0f}, BURST_DISC, 8.0f, 3.0f, 0.0f}, nullptr));
    EXPECT_FALSE(IsSmallSparksRecord({{0.0f, 0.0f}, BURST_BOX, 8.0f, 0.0f, 0.0f}, nullptr));
    // Passing a style sheet's list is what counts here; no type was added to it.
    EXPECT_FALSE(IsSmallSparksRecord({{0.0f, 0.0f}, BURST_DISC, 8.0f, 0.0f, 0.0f}, &styleSheet.m_ParticleTypes));

    const CBurstPlace place{{200.0f, 300.0f}, BURST_BOX, 45.0f, 19.0f, 0.0f};
    const std::string bits =
        Bits(m_Stream, [&](CMessageStream& s) { WriteSparksRecordArguments(s, false, m_Sparks, 7, place); });
    const std::string expected = Bits(m_Reference, [&](CMessageStream& s) {
        s.WriteSymbol(m_Sparks, GetParticleGeneratorList());
        // Values too large for their field are capped, not wrapped: list code 7 becomes 2, radius
        // 45 becomes 30 and the second size 19 becomes 15, the most that four bits hold.
        s.WriteRangedValue(2, 2);
        s.WriteRangedValue(30, 30);
        s.WriteBits(15, 4);
        s.WriteByte(127);
        s.WriteCoordinatePair(place.centre, -110, 910, 0, 0);
    });
    EXPECT_EQ(bits, expected);
}

// Recording and replaying through the demo recorder into this playfield.
class EffectReplay : public PlayfieldEffects
{
protected:
    // Runs the callback once per frame with the recorder on, and answers the path of the saved
    // file. The callback really spawns into the playfield, so callers clear the lists before
    // replaying, or the recorded sprites would be counted along with the replayed ones.
    std::string Record(int32_t frames, const std::function<void(int32_t)>& frame)
    {
        CDemoRecorder& recorder = CDemoRecorder::Get();
        recorder.StartRecording();
        for (int32_t i = 0; i < frames; i++)
        {
            frame(i);
            recorder.EndFrame();
        }
        recorder.StopRecording();
        // The running number keeps a second recording in one test from overwriting the first.
        const std::string path = m_Folder.Path() + "Effects" + std::to_string(m_Recordings++) + ".Demo";
        EXPECT_TRUE(recorder.Save(path.c_str(), 0));
        return path;
    }

    // Replays frame by frame, stepping the effect lists after each frame as
    // a playback does, and calls the check after each frame.
    void Replay(const std::string& path, const std::function<void(int32_t)>& afterFrame = nullptr)
    {
        CDemoRecorder& recorder = CDemoRecorder::Get();
        // The recorder's present target frame is passed back in, so a replay leaves the target as
        // it was.
        recorder.PlayFile(recorder.GetTargetFrame(), path.c_str(), 0);
        for (int32_t frame = 0; recorder.IsPlaying(); frame++)
        {
            recorder.PlayFrame();
            // The check runs before the lists are stepped, so it sees new sprites exactly as they
            // were spawned, with position and velocity not yet moved on.
            if (afterFrame)
                afterFrame(frame);
            StepEffects();
        }
    }

    // Moves all nine lists, codes 0 to 8, on by one step and removes what has finished.
    void StepEffects()
    {
        for (int32_t code = 0; code < 9; code++)
            m_pPlayfield->GetListByCode(code)->UpdateAndReap();
    }

    // Every sprite of every list: where it is, how it moves, what it shows.
    uint64_t HashLists() const
    {
        uint64_t hash = FNV1A_START;
        for (int32_t code = 0; code < 9; code++)
        {
            for (const CSprite* sprite : Sprites(m_pPlayfield->GetListByCode(code)))
            {
                // An array of floats has no padding between its members, so hashing its bytes is
                // well defined. The list code is among the values, so a sprite in the wrong list
                // changes the hash; so does a different order.
                const float values[] = {static_cast<float>(code), sprite->m_Position.x,
                                        sprite->m_Position.y,     sprite->m_Velocity.x,
                                        sprite->m_Velocity.y,     sprite->m_Acceleration.y,
                                        sprite->m_FramePosition,  static_cast<float>(Index(sprite->m_pSequence))};
                hash = Fnv1a(hash, reinterpret_cast<const uint8_t*>(values), sizeof values);
            }
        }
        return hash;
    }

    int32_t m_Recordings = 0;
};

// A list code survives only in the full format and only up to 2. The first burst has a second size
// and needs the full format; the second has none and goes small.
TEST_F(EffectReplay, ReplaysSpawnIntoTheListOfTheSentCode)
{
    const std::string path = Record(1, [&](int32_t) {
        SpawnLong(m_pPlayfield->m_pBackEffects);
        SpawnLong(m_pPlayfield->m_pBricks);
        m_pPlayfield->SpawnSparks(Vector2{50.0f, 60.0f}, BURST_DISC, 3.0f, 2.0f, 0.0f, m_Sparks, nullptr,
                                  m_pPlayfield->m_pBackEffects);
        m_pPlayfield->SpawnSparks(Vector2{50.0f, 60.0f}, BURST_DISC, 3.0f, 0.0f, 0.0f, m_Sparks, nullptr,
                                  m_pPlayfield->m_pBackEffects);
    });
    m_pPlayfield->ClearAllLists();
    Replay(path, [&](int32_t) {
        // The effect of the back list, then the full-format burst; the small
        // one has no list and comes in front, with the bricks' effect
        // (codes above 2 travel as 2).
        EXPECT_EQ(m_pPlayfield->m_pBackEffects->Count(), 21);
        EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 21);
        EXPECT_EQ(m_pPlayfield->m_pBricks->Count(), 0);
    });
}

// Records 60 frames that mix the record forms, then replays the file twice from one seed. The
// arguments must come back as recorded. The random part of a burst is not recorded, so the two
// replays are compared with each other and not with the recording.
TEST_F(EffectReplay, ASeededReplayCarriesTheRecordedArgumentsAndRepeatsItsSprites)
{
    const std::string path = Record(60, [&](int32_t frame) {
        const Vector2 velocity{0.5f * static_cast<float>(frame), -1.0f};
        const Vector2 rise{0.0f, -0.04f};
        m_pPlayfield->SpawnAnimatedEffectSprite(false, m_pLong, Vector2{100.0f + frame, 200.0f},
                                                m_pPlayfield->m_pBackEffects, &velocity,
                                                frame % 2 == 0 ? &rise : nullptr, 1.5f);
        // Frames 0 and 1 take the full format, one as a box and one for its second size of 3;
        // frame 2 is a disc without a second size and goes small.
        m_pPlayfield->SpawnSparks(Vector2{300.0f, 100.0f + frame}, frame % 3 == 0 ? BURST_BOX : BURST_DISC, 6.0f,
                                  frame % 2 == 0 ? 0.0f : 3.0f, 0.1f * frame, m_Sparks, nullptr, nullptr);
        // Stepping while recording lets old sparks run out after a few frames. Otherwise 60 bursts
        // of 20 would pile up past 1000 live effects and be thinned.
        StepEffects();
    });
    m_pPlayfield->ClearAllLists();

    std::vector<uint64_t> hashes;
    for (int run = 0; run < 2; run++)
    {
        GameRandom().SeedFromTick(99);
        Replay(path, [&](int32_t frame) {
            // New effects join at the tail, so this is the one spawned by the frame just played.
            const CSprite* effect = m_pPlayfield->m_pBackEffects->GetTail();
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->m_Position.x, 100.0f + frame);
            EXPECT_EQ(effect->m_Velocity.x, 0.5f * static_cast<float>(frame));
            // Exact comparison is right here, since accelerations are sent as raw floats; an odd
            // frame sent none and must give zero.
            EXPECT_EQ(effect->m_Acceleration.y, frame % 2 == 0 ? -0.04f : 0.0f);
            EXPECT_FLOAT_EQ(
                static_cast<const CEffectSpriteAI*>(effect->FindAI(CEffectSpriteAI::SGetClassInfo()))->GetSpeed(),
                1.5f);
        });
        hashes.push_back(HashLists());
        m_pPlayfield->ClearAllLists();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

// A playback stands the playfield's clipping on the screen as the recording
// did, and however it ends, by its last frame or by being stopped, later
// pictures are no longer clipped to the playfield.
TEST_F(EffectReplay, AClipRecordClipsTheScreenUntilThePlaybackEnds)
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    const std::string path = Record(2, [&](int32_t) { m_pPlayfield->RecordClipRect(recorder.GetStream(), true); });
    CDirtyRectFrame screen;
    screen.Create(64, 48, 16);
    for (const bool stopped : {false, true})
    {
        SCOPED_TRACE(stopped ? "stopped" : "played to its end");
        ASSERT_TRUE(recorder.PlayFile(&screen, path.c_str(), 0));
        recorder.PlayFrame();
        ASSERT_TRUE(recorder.IsPlaying());
        // The frame is given the address of the playfield's own rectangle, not of a copy, so the
        // playfield must outlive the override.
        EXPECT_EQ(screen.GetBoundsOverride(), &m_pPlayfield->m_ClipRect);
        if (stopped)
            recorder.StopPlaying();
        // One frame is left of the two recorded. The limit of 3 turns a playback that never ends
        // into a failed check instead of a hang.
        for (int32_t frame = 0; frame < 3 && recorder.IsPlaying(); frame++)
            recorder.PlayFrame();
        EXPECT_EQ(recorder.GetState(), CDemoRecorder::STATE_IDLE);
        EXPECT_EQ(screen.GetBoundsOverride(), nullptr);
    }
    // The screen is a local and the recorder is not, so the recorder must let go of it before this
    // function returns.
    recorder.SetTargetFrame(nullptr);
}

// A record names its sequence by list position, and a loose sequence has none. The spawn is still
// allowed while recording, but the stream must not grow by a single byte.
TEST_F(EffectReplay, AnEffectOfAnUnlistedSequenceWritesNoRecord)
{
    std::unique_ptr<CSequence> loose(MakeSolidSequence(3, 2, 2, 1, 60.0f));
    CDemoRecorder& recorder = CDemoRecorder::Get();
    recorder.StartRecording();
    const uint32_t before = recorder.GetStream().GetLength();
    m_pPlayfield->SpawnAnimatedEffectSprite(false, loose.get(), Vector2{1.0f, 1.0f}, nullptr, nullptr, nullptr, 1.0f);
    EXPECT_EQ(recorder.GetStream().GetLength(), before);
    recorder.StopRecording();
}

// Damaged data ends the playback quietly; nothing of it is spawned.
TEST_F(EffectReplay, ANonFiniteVelocityIsDamagedData)
{
    // The velocity is the only extra: factor 1 and the missing acceleration send nothing, and the
    // position is packed as coordinates, not floats. So the first bytes of a float 1.0 in the file
    // belong to the velocity's x.
    const std::string path = Record(1, [&](int32_t) {
        const Vector2 velocity{1.0f, 1.0f};
        m_pPlayfield->SpawnAnimatedEffectSprite(false, m_pLong, Vector2{1.0f, 1.0f}, nullptr, &velocity, nullptr, 1.0f);
    });
    // The velocity's x is the first raw float after the position.
    std::string bytes = FileBytes(path.substr(m_Folder.Path().size()));
    const float one = 1.0f;
    const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&one), 4));
    ASSERT_NE(at, std::string::npos);
    const float infinite = INFINITY;
    // Four bytes replace four, so the rest of the file stays where it was and the infinite value
    // is the only damage.
    bytes.replace(at, 4, std::string(reinterpret_cast<const char*>(&infinite), 4));
    m_Folder.WriteFile("Damaged.Demo", bytes);
    m_pPlayfield->ClearAllLists();
    // While this object stands, a fatal error surfaces as an exception, so EXPECT_NO_THROW proves
    // that the playback stopped without raising one.
    ScopedFatalThrow fatal;
    EXPECT_NO_THROW(Replay(m_Folder.Path() + "Damaged.Demo"));
    EXPECT_FALSE(CDemoRecorder::Get().IsPlaying());
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 0);
}

} // namespace

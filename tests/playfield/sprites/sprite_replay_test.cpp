/*
 * Builds a random sprite scene from a seed, records sixty frames of it to a file and compares what
 * a replay draws with what the live scene drew. The scene, its random draws and its sounds all run
 * inside the recording callback or just before it, after the generator is seeded, so the seed
 * alone decides them. Both sides are reduced to the same plain blit lists, one per frame, before
 * they are compared. A second test compares the files themselves, byte for byte.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/sound/sound.h"
#include "engine/app/sound/sound_list.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence.h"
#include "game/playfield/sprites/animate_sprite_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_sound.h"
#include "tests/support/playfield/sprite_recording_fixture.h"

namespace {

// Loops every part of its game sprite by one step per update.
class CLoopPartsAI : public CSpriteAI
{
public:
    void Update(CSprite* sprite, int32_t) override
    {
        // The cast is unchecked, so this behaviour may be added to a CGameSprite only.
        CGameSprite* parts = static_cast<CGameSprite*>(sprite);
        for (int32_t i = 0; i < parts->GetPartCount(); i++)
            parts->GetPart(i)->AdvanceLooping();
    }
};

struct Blit
{
    // Compared by address: a replay must draw the same frame object, not just an equal picture.
    // The coordinates must match exactly too, with no tolerance.
    const CFrameInterface* source;
    float x;
    float y;

    bool operator==(const Blit&) const = default;
};

typedef std::vector<std::vector<Blit>> BlitLog;

BlitLog ToBlits(const std::vector<std::vector<CRecordingFrame::Call>>& frames)
{
    BlitLog log;
    for (const auto& frame : frames)
    {
        // A frame that drew nothing still gets its empty entry, so entry n stays frame n in both
        // logs.
        log.emplace_back();
        for (const CRecordingFrame::Call& call : frame)
            log.back().push_back(Blit{call.source, call.x0, call.y0});
    }
    return log;
}

class SpriteReplay : public SpriteRecordingTest
{
protected:
    void SetUp() override
    {
        SpriteRecordingTest::SetUp();
        m_pSpark = m_Sequences.Add("Effects/Spark", MakeSolidSequence(3, 4, 4, 100, 30.0f));
        m_pBurst = m_Sequences.Add("Effects/Burst", MakeSolidSequence(4, 8, 6, 200, 45.0f));
        m_pShip = m_Sequences.Add("Ship", MakeSolidSequence(1, 20, 10, 300));
    }

    Vector2 RandomPoint()
    {
        // Braces evaluate left to right, so x takes the first random number and y the second.
        return Vector2{GameRandom().BetweenFloat(0.0f, 640.0f), GameRandom().BetweenFloat(0.0f, 600.0f)};
    }
    Vector2 RandomVelocity()
    {
        return Vector2{GameRandom().BetweenFloat(-6.0f, 6.0f), GameRandom().BetweenFloat(-6.0f, 6.0f)};
    }

    // A scene of plain sprites, two-part sprites looping their parts and
    // effects animating themselves to death, with a new effect every ten
    // frames and a sound every fifteen. Answers the recording's path and
    // fills what was drawn, frame by frame.
    std::string RecordScene(uint32_t seed, BlitLog& drawn)
    {
        GameRandom().SeedFromTick(seed);
        CSpriteList list;
        for (int i = 0; i < 4; i++)
        {
            CSprite* spark = new CSprite;
            spark->SetSequence(m_pSpark);
            // The spark sequence has three frames, so 0 to 2 are valid. No behaviour is added, so
            // the frame stays as chosen.
            spark->m_FrameIndex = static_cast<int32_t>(GameRandom().Below(3));
            spark->SetPosition(RandomPoint());
            spark->m_Velocity = RandomVelocity();
            list.Append(spark);
        }
        for (int i = 0; i < 2; i++)
        {
            CGameSprite* ship = new CGameSprite;
            ship->AddPart(m_pShip);
            ship->AddPart(m_pBurst);
            ship->GetPart(1)->RandomizeProgress();
            ship->GetPart(1)->SetOffset(12.0f, -4.0f);
            ship->AddAI(new CLoopPartsAI);
            ship->SetPosition(RandomPoint());
            ship->m_Velocity = RandomVelocity();
            // Without damping the ships keep their speed, while the sparks slow down at the
            // default rate.
            ship->m_Damping = 1.0f;
            list.Append(ship);
        }
        drawn.clear();
        return Record(60, [&](int32_t frame) {
            if (frame % 10 == 0)
            {
                CSprite* effect = new CSprite;
                effect->SetSequence(m_pBurst);
                // Half a frame per update over four frames shows the effect for seven updates and
                // kills it on the eighth, before the next one starts.
                effect->AddAI(new CAnimateSpriteAI(0.5f));
                effect->SetPosition(RandomPoint());
                list.Append(effect);
            }
            // That is frames 7, 22, 37 and 52, none of which also starts an effect.
            if (frame % 15 == 7)
                PlaySpriteSound("B.wav");
            list.UpdateAndReap();
            CRecordingFrame target;
            list.Draw(&target);
            drawn.push_back(ToBlits({target.calls})[0]);
        });
    }

    CSequence* m_pSpark = nullptr;
    CSequence* m_pBurst = nullptr;
    CSequence* m_pShip = nullptr;
};

TEST_F(SpriteReplay, ARecordedSceneReplaysTheSameFramesAtTheSamePlacesWithNormal)
{
    BlitLog drawn;
    const std::string path = RecordScene(1234, drawn);
    // The recording played the sound itself. Silencing it here means the last check can pass only
    // if the replay started it again.
    StopSounds();
    const auto replayed = Replay(path);
    ASSERT_EQ(replayed.size(), 60u);
    EXPECT_EQ(ToBlits(replayed), drawn);
    // Four sparks and two ships of two parts make 8 blits a frame, 480 in all, so the effects must
    // supply the rest.
    size_t blits = 0;
    for (const auto& frame : replayed)
        for (const CRecordingFrame::Call& call : frame)
        {
            EXPECT_EQ(call.blitType, &GetBlitNormal());
            blits++;
        }
    // Sparks, ship hulls and their parts, and the living effects.
    EXPECT_GT(blits, 60u * 8u);
    EXPECT_TRUE(GetSoundList().GetSound(1)->IsPlaying());
}

TEST_F(SpriteReplay, TwoRecordingsOfOneSeedAreByteIdentical)
{
    BlitLog first;
    BlitLog second;
    BlitLog other;
    const std::string a = RecordScene(99, first);
    const std::string b = RecordScene(99, second);
    const std::string c = RecordScene(100, other);
    // FileBytes takes a name inside the test folder, so the folder's path is cut off the front.
    const std::string bytes = FileBytes(a.substr(m_Folder.Path().size()));
    EXPECT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes, FileBytes(b.substr(m_Folder.Path().size())));
    // Another seed must change the file, or equal bytes above would prove nothing.
    EXPECT_NE(bytes, FileBytes(c.substr(m_Folder.Path().size())));
    EXPECT_EQ(first, second);
}

} // namespace

/*
 * Adds a ball splitting shot to what the dual gun already fires. The base class decides when and
 * from which side to fire and calls SpawnShot once for each firing gun; the override launches the
 * base shots, then one splitter shot from the same point. The accessory's settings are copied into
 * that shot, so later changes to the accessory do not reach shots already in flight.
 */
#include "game/playfield/ship/accessory_gun_ball_splitter.h"

#include <cmath>

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/ship/shot_gun_ball_splitter.h"

VP_IMPLEMENT_CLASS(CAccessoryGunBallSplitter, CAccessoryGunBasicDual, 1.0f)

void CAccessoryGunBallSplitter::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Shot Sequence", VP_MEMBER(m_SplitterShotSequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Shot Speed", "Pixels/Sec", VP_MEMBER(m_SplitterShotSpeed),
                                             EDITOR_EDITABLE, 400.0f, nullptr, 1.0f, 6000.0f, 10.0f));
    classInfo->AddProperty(
        new BoolProperty("Large Balls split to Small", VP_MEMBER(m_LargeBallsToSmall), EDITOR_EDITABLE, true, nullptr));
    classInfo->AddProperty(new UnsignedIntProperty("Split Count for Large Balls", "X", VP_MEMBER(m_LargeSplitCount),
                                                   EDITOR_EDITABLE, 3, nullptr, 1, 16));
    classInfo->AddProperty(new FloatProperty("Speed Increase on Large Ball Split", "Pixels/Sec",
                                             VP_MEMBER(m_LargeSpeedFactor), EDITOR_EDITABLE, 1.0f, nullptr, 0.1f,
                                             10.0f, 0.1f));
    classInfo->AddProperty(new UnsignedIntProperty("Split Count for Small Balls", "X", VP_MEMBER(m_SmallSplitCount),
                                                   EDITOR_EDITABLE, 1, nullptr, 1, 16));
    classInfo->AddProperty(new FloatProperty("Speed Increase on Small Ball Split", "Pixels/Sec",
                                             VP_MEMBER(m_SmallSpeedFactor), EDITOR_EDITABLE, 1.0f, nullptr, 0.1f,
                                             10.0f, 0.1f));
    // Kept in seconds here; SpawnShot turns it into whole steps for the shot.
    classInfo->AddProperty(new FloatProperty("Particles/Time For Ball Particle Gen", "Sec", VP_MEMBER(m_TrailSeconds),
                                             EDITOR_EDITABLE, 0.33f, nullptr, 0.1f, 10.0f, 0.1f));
    classInfo->AddProperty(new LibraryItemProperty("Particles/Temporary Split Ball Particle Gen",
                                                   VP_MEMBER(m_TrailGenerator), &GetParticleGeneratorList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
}

// The switch starts at its default before any loading, so a copy of an
// accessory that was never given defaults copies a real value.
CAccessoryGunBallSplitter::CAccessoryGunBallSplitter()
    : m_LargeBallsToSmall(true)
{
    ConstructProperties(SGetClassInfo());
}

CAccessoryGunBallSplitter::~CAccessoryGunBallSplitter()
{
    DestroyProperties(SGetClassInfo());
}

void CAccessoryGunBallSplitter::SpawnShot(int32_t dx, int32_t dy)
{
    // With no shot type set the base call launches nothing, and the splitter shot still follows.
    // The number of shots per gun multiplies only the base shots.
    CAccessoryGunBasicDual::SpawnShot(dx, dy);
    CSprite* sprite = new CSprite;
    sprite->SetPosition(ShotOrigin(dx, dy));
    CShotGunBallSplitter* shot = new CShotGunBallSplitter;
    // Launch comes before the sprite's velocity and damping are set, so the values below replace
    // any it may have given them.
    shot->Launch(sprite);
    sprite->SetSequence(GetSequenceList().GetItemObject(static_cast<uint32_t>(m_SplitterShotSequence)));
    // The setting is in pixels per second but the sprite's velocity is per step. At 60 steps a
    // second, for example, 480 would become 8 pixels a step, negated so that the shot travels
    // toward smaller y.
    sprite->m_Velocity = Vector2{0.0f, -m_SplitterShotSpeed / CPlayfield::kStepsPerSecond};
    sprite->m_Damping = 1.0f;
    // The registered range of 1 to 16 fits a signed integer, so the cast keeps the value.
    shot->m_LargeSplitCount = static_cast<int32_t>(m_LargeSplitCount);
    shot->m_LargeSpeedFactor = m_LargeSpeedFactor;
    shot->m_LargeToSmall = m_LargeBallsToSmall;
    shot->m_SmallSplitCount = static_cast<int32_t>(m_SmallSplitCount);
    shot->m_SmallSpeedFactor = m_SmallSpeedFactor;
    shot->m_TrailGenerator = m_TrailGenerator;
    // Rounds to the nearest step instead of cutting off: at 60 steps a second, 0.33 seconds is
    // 19.8 and becomes 20, not 19.
    shot->m_TrailSteps = static_cast<int32_t>(std::nearbyint(m_TrailSeconds * CPlayfield::kStepsPerSecond));
}

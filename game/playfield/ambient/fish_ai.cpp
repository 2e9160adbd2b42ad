/*
 * Drives a fish by setting its sprite's velocity and position once per crossing. OnAttach looks up
 * the images, adds the part and makes the first placement. Update then advances the animation and
 * checks the position, and calls Respawn when the fish is past either limit. Respawn picks side,
 * height and speed anew and swaps the image sequence to match the direction.
 */
#include "game/playfield/ambient/fish_ai.h"

#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/playfield/ambient/ambient_placement.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_part.h"

namespace {

// A fish beyond these has left the screen.
constexpr float kLeftLimit = -100.0f;
// Equals the area's right edge, 626, plus the same 100 pixels that the left limit allows.
constexpr float kRightLimit = 726.0f;
// How far outside the edge a fish comes back in.
constexpr float kEntryNear = -30.0f;
constexpr float kEntryFar = -160.0f;
constexpr float kTopMargin = 40.0f;
constexpr float kScreenHeight = 600.0f;

} // namespace

VP_IMPLEMENT_CLASS(CFishAI, CSpriteAIBackground, 1.0f)

void CFishAI::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Left Sequence", VP_MEMBER(m_LeftSequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Right Sequence", VP_MEMBER(m_RightSequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Minimum Speed", "Pixels Per Second", VP_MEMBER(m_MinimumSpeed),
                                             EDITOR_EDITABLE, 30.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Maximum Speed", "Pixels Per Second", VP_MEMBER(m_MaximumSpeed),
                                             EDITOR_EDITABLE, 50.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Min Distance From Bottom", "Pixels",
                                             VP_MEMBER(m_MinDistanceFromBottom), EDITOR_EDITABLE, 100.0f, nullptr,
                                             0.0f, 0.0f, 1.0f));
}

CFishAI::CFishAI()
    : m_pLeftImages(nullptr)
    , m_pRightImages(nullptr)
    , m_pPart(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CFishAI::~CFishAI()
{
    DestroyProperties(SGetClassInfo());
}

void CFishAI::OnAttach(CSprite* sprite)
{
    // Both sequences are looked up before Respawn, which chooses between them. A changed sequence
    // index therefore takes effect at the next attach.
    m_pLeftImages = GetAmbientSequence(m_LeftSequence);
    m_pRightImages = GetAmbientSequence(m_RightSequence);
    // The part starts with the right-facing images, and Respawn may replace them at once. It is
    // null for a sprite of another kind, hence the checks before each use.
    m_pPart = AddAmbientPart(sprite, m_pRightImages, true);
    Respawn(sprite, true);
}

void CFishAI::Respawn(CSprite* sprite, bool firstPlacement)
{
    CRandom& random = CosmeticRandom();
    const float outside = random.BetweenFloat(kEntryFar, kEntryNear);
    // With the default distance of 100 the height lies between 40 and 500.
    const float y = random.BetweenFloat(kTopMargin, kScreenHeight - m_MinDistanceFromBottom);
    const bool fromLeft = random.Below(10) < 5;
    const float direction = fromLeft ? 1.0f : -1.0f;
    if (m_pPart != nullptr)
        m_pPart->SetSequence(fromLeft ? m_pRightImages : m_pLeftImages);
    // The offset is negative, so subtracting it mirrors the entry to the other side: -30 gives x
    // -30 on the left and 656 on the right.
    float x = fromLeft ? outside : static_cast<float>(kAmbientRight) - outside;
    // The first time fish start anywhere across the screen.
    if (firstPlacement)
        x = random.BetweenFloat(kLeftLimit, kRightLimit);
    const float speed = random.BetweenFloat(m_MinimumSpeed, m_MaximumSpeed);
    // Velocity is in pixels per step, so 30 pixels a second becomes 0.5. The zero y keeps the fish
    // level.
    sprite->m_Velocity = Vector2{direction * speed * kSecondsPerStep, 0.0f};
    sprite->SetPosition(Vector2{x, y});
}

void CFishAI::Update(CSprite* sprite, int32_t)
{
    if (m_pPart != nullptr)
        m_pPart->AdvanceLooping();
    // Both limits are tested whatever the direction, because the first placement can put a fish
    // near either one.
    if (sprite->m_Position.x > kRightLimit || sprite->m_Position.x < kLeftLimit)
        Respawn(sprite, false);
}

/*
 * Drives one piece of drifting debris, from its random start to its return whenever it leaves the
 * area. OnAttach gives the sprite a velocity, a place and a looping picture; Update then advances
 * the picture and checks the four limits, choosing a new velocity at each re-entry. The start lies
 * inside a referenced brick's collision polygon when one can be found, and anywhere in the ambient
 * area otherwise. All draws come from the shared game random generator, so their number and order
 * affect whatever draws from it next.
 */
#include "game/playfield/effects/random_debris_ai.h"

#include "engine/core/geometry/polygon2d.h"
#include "engine/core/geometry/rect.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/scalars/unit_converter.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/ambient/ambient_placement.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_part.h"

namespace {

// Debris beyond these has left; it re-enters at the opposite one.
constexpr float kLeftLimit = -100.0f;
constexpr float kRightLimit = 726.0f;
constexpr float kTopLimit = -100.0f;
// y grows downwards. A re-entry lands exactly on the opposite limit, so the tests in Update must
// stay strict: with >= or <= the debris would count as outside again at once.
constexpr float kBottomLimit = 580.0f;

// The sprite of the brick list whose behaviour is the brick.
CSprite* FindBrickSprite(const CPlayfield& playfield, const CBrickBase* brick)
{
    for (CSprite* sprite = playfield.m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        // The list holds sprites and the reference yields a behaviour, so the sprite is found by
        // comparing behaviour pointers.
        if (sprite->GetAI() == brick)
            return sprite;
    }
    return nullptr;
}

} // namespace

VP_IMPLEMENT_CLASS(CRandomDebrisAI, CSpriteAIBackground, 1.0f)

void CRandomDebrisAI::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Sequence", VP_MEMBER(m_Sequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(
        new NestedObjectProperty("Path To Confine To", VP_MEMBER(m_PathToConfineTo), EDITOR_EDITABLE));
    classInfo->AddProperty(new FloatProperty("Min Speed", "Pixels Per Second", VP_MEMBER(m_MinSpeed), EDITOR_EDITABLE,
                                             0.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Max Speed", "Pixels Per Second", VP_MEMBER(m_MaxSpeed), EDITOR_EDITABLE,
                                             5.0f, nullptr, 0.0f, 0.0f, 1.0f));
    // Angles are stored in radians and shown in degrees. The defaults, 0 to a full turn, allow
    // every direction.
    auto* minimum =
        new FloatProperty("Min Angle", "Deg", VP_MEMBER(m_MinAngle), EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 0.0f, 1.0f);
    minimum->SetConverter(&g_DegreesConverter);
    classInfo->AddProperty(minimum);
    auto* maximum = new FloatProperty("Max Angle", "Deg", VP_MEMBER(m_MaxAngle), EDITOR_EDITABLE, kTwoPi, nullptr,
                                      0.0f, 0.0f, 1.0f);
    maximum->SetConverter(&g_DegreesConverter);
    classInfo->AddProperty(maximum);
}

// The picture part is made only on attaching, so until then the pointer is null and Update has to
// test it.
CRandomDebrisAI::CRandomDebrisAI()
    : m_pPart(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CRandomDebrisAI::~CRandomDebrisAI()
{
    DestroyProperties(SGetClassInfo());
}

void CRandomDebrisAI::ChooseVelocity(CSprite* sprite) const
{
    CRandom& random = GameRandom();
    // The limits are in pixels a second and are scaled to a step before the draw, since the
    // sprite's velocity is per step.
    const float speed = random.BetweenFloat(m_MinSpeed * kSecondsPerStep, m_MaxSpeed * kSecondsPerStep);
    const float angle = random.BetweenFloat(m_MinAngle, m_MaxAngle);
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(angle, sine, cosine);
    // Angle 0 heads right and, with y growing downwards, a quarter turn heads down.
    sprite->m_Velocity = Vector2{speed * cosine, speed * sine};
}

// Draws points in the polygon's bounds until one falls inside the shape. The tries are limited
// because a very thin polygon might contain no whole-number point at all. For a shape filling a
// tenth of its bounds, all 100 miss about 3 times in 100,000.
CPoint CRandomDebrisAI::PlaceInsidePolygon(const Polygon2D& polygon, const Vector2& centre, CRandom& random)
{
    CRect bounds;
    polygon.GetBoundsAt(centre, bounds);
    for (uint32_t attempt = 0; attempt < kPlacementTries; attempt++)
    {
        const int32_t y = random.Between(bounds.top, bounds.bottom);
        const int32_t x = random.Between(bounds.left, bounds.right);
        // The bounds are already moved to the centre but the polygon's own points are relative to
        // it, so the centre is taken off again: with the centre at (300, 200), the point (310,
        // 190) is tested as (10, -10).
        if (polygon.ContainsPoint(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y))
            return CPoint{x, y};
    }
    // Every try missed: this point is accepted untested and may lie outside the shape.
    const int32_t y = random.Between(bounds.top, bounds.bottom);
    const int32_t x = random.Between(bounds.left, bounds.right);
    return CPoint{x, y};
}

// The brick is looked for among the playfield's bricks; the debris is
// placed around the brick's start centre, where the level put it, whatever
// its sprite has moved to since.
CPoint CRandomDebrisAI::ChooseStartingPlace() const
{
    // Each lookup depends on the one before, and a null is passed down the chain. No playfield, no
    // such brick, no sprite for it or no polygon all end in a random ambient point, and a polygon
    // in hand means the brick is not null either.
    CPlayfield* playfield = GetPlayfield();
    CBrickBase* brick = playfield != nullptr ? playfield->FindBrickByReference(m_PathToConfineTo) : nullptr;
    CSprite* brickSprite = brick != nullptr ? FindBrickSprite(*playfield, brick) : nullptr;
    const Polygon2D* polygon = brickSprite != nullptr ? brick->GetCollisionPolygon(brickSprite) : nullptr;
    if (polygon == nullptr)
        return RandomAmbientPoint(GameRandom());
    return PlaceInsidePolygon(*polygon, brick->GetStartCenter(), GameRandom());
}

void CRandomDebrisAI::OnAttach(CSprite* sprite)
{
    sprite->m_Damping = 1.0f;
    // Velocity and place both draw from the game's random generator, so swapping these two calls
    // changes the start a given seed produces.
    ChooseVelocity(sprite);
    const CPoint place = ChooseStartingPlace();
    sprite->SetPosition(Vector2{static_cast<float>(place.x), static_cast<float>(place.y)});
    m_pPart = AddAmbientPart(sprite, GetAmbientSequence(m_Sequence), true);
}

void CRandomDebrisAI::Update(CSprite* sprite, int32_t)
{
    // Without a part there is nothing to animate, but the debris still keeps to its limits.
    if (m_pPart != nullptr)
        m_pPart->AdvanceLooping();
    CRandom& random = GameRandom();
    // Only the side it enters by is fixed; the other coordinate, the speed and the direction are
    // all drawn anew.
    const auto reenter = [&](float x, float y) {
        sprite->SetPosition(Vector2{x, y});
        ChooseVelocity(sprite);
    };
    // In this order; a re-entry puts the debris inside the later limits.
    if (sprite->m_Position.x > kRightLimit)
        reenter(kLeftLimit, static_cast<float>(random.Between(0, kAmbientBottom)));
    // Debris just sent from x = 727 to -100 fails this test, because -100 is not below the limit,
    // so it is not thrown back to the right in the same step.
    if (sprite->m_Position.x < kLeftLimit)
        reenter(kRightLimit, static_cast<float>(random.Between(0, kAmbientBottom)));
    if (sprite->m_Position.y > kBottomLimit)
        reenter(static_cast<float>(random.Between(0, kAmbientRight)), kTopLimit);
    if (sprite->m_Position.y < kTopLimit)
        reenter(static_cast<float>(random.Between(0, kAmbientRight)), kBottomLimit);
}

/*
 * Moves, draws and hit-tests a single sprite and keeps its chain of behaviours. An update ages the
 * sprite, calls the head of the chain, then integrates velocity into position through SetPosition,
 * which also refreshes the rounded point that the draw passes and the part tests read. The image
 * comes from the sequence and the frame index, and a missing one skips the blit but not the
 * behaviour's hook. Owned and lent behaviours share one linked chain, so the lent ones have to
 * leave it before the rest is deleted. The shadow offset and the ball radius are shared by all
 * sprites.
 */
#include "game/playfield/sprites/sprite.h"

#include "engine/app/demo_recorder.h"
#include "engine/blit/types/blit_shadow.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/core/geometry/polygon_collision.h"
#include "engine/core/maths/maths_helpers.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/sprites/collision_contact.h"
#include "game/playfield/sprites/sprite_ai.h"
#include "game/playfield/sprites/sprite_list.h"

namespace {

CPoint s_ShadowOffset{10, 10};
float s_BallRadius = 8.0f;

// Every sprite's move resolves as a perfect reflection, except that a
// slide below the stop speed stops and a push into the surface no faster
// than the minimum bounce speed is absorbed.
const float SPRITE_BOUNCE_FACTOR = 1.0f;
const float SPRITE_MINIMUM_BOUNCE_SPEED = 0.1f;
const float SPRITE_FRICTION = 0.0f;
const float SPRITE_STOP_SPEED = 0.1f;

const float TWO_PI = 6.2831855f;

// Half the size of a brick, the box the near test looks in.
const float NEAR_HALF_WIDTH = 16.0f;
const float NEAR_HALF_HEIGHT = 9.0f;

// Held for pixels: a part's offset or the shadow's added to a sprite far
// out cannot overflow.
CPoint RoundPosition(const Vector2& position)
{
    return CPoint{RoundToPixel(position.x), RoundToPixel(position.y)};
}

} // namespace

void SetShadowOffset(int32_t x, int32_t y)
{
    s_ShadowOffset = CPoint{x, y};
}

CPoint GetShadowOffset()
{
    return s_ShadowOffset;
}

void SetSpriteBallRadius(float radius)
{
    s_BallRadius = radius;
}

float GetSpriteBallRadius()
{
    return s_BallRadius;
}

CSprite::CSprite()
    : m_pBlitType(&GetBlitTransparentMask())
    , m_Velocity{0.0f, 0.0f}
    , m_Acceleration{0.0f, 0.0f}
    , m_FramePosition(0.0f)
    , m_FrameIndex(0)
    , m_Position{0.0f, 0.0f}
    , m_DrawnPosition{0, 0}
    , m_pSequence(nullptr)
    , m_Damping(0.95f)
    , m_AngleStep(0.0f)
    , m_Flags(SPRITE_ACTIVE | SPRITE_COLLIDABLE)
    , m_Lifetime(0)
    , m_Age(0)
    , m_pAI(nullptr)
    , m_pNext(nullptr)
    , m_pPrevious(nullptr)
{
}

CSprite::~CSprite()
{
    // Lent behaviours leave first, because deleting the head deletes whatever is still linked
    // behind it. The next link is read before ReleaseAI clears it. With owned A, lent B and owned
    // C, the loop leaves A and C, and the delete below frees those two.
    for (CSpriteAI* behaviour = m_pAI; behaviour != nullptr;)
    {
        CSpriteAI* next = behaviour->m_pNext;
        if (behaviour->m_pBorrower == this)
            ReleaseAI(behaviour);
        behaviour = next;
    }
    delete m_pAI;
}

CFrame* CSprite::FrameOf(const CSequence* sequence, int32_t frameIndex)
{
    if (sequence == nullptr || frameIndex < 0 || static_cast<uint32_t>(frameIndex) >= sequence->GetFrameCount())
        return nullptr;
    return sequence->GetFrame(static_cast<uint32_t>(frameIndex));
}

// A sequence that is no entry of the list (or a list still pending) has no
// symbol to write: any symbol would replay another picture.
void CSprite::RecordDrawWhileRecording(CSequence* sequence, int32_t frameIndex, CPoint at) const
{
    CDemoRecorder& recorder = CDemoRecorder::Get();
    if (!recorder.IsRecording() || (m_Flags & SPRITE_NOT_RECORDED) != 0)
        return;
    const int32_t sequenceIndex = GetSequenceList().IndexOfObject(sequence);
    if (sequenceIndex == -1)
        return;
    RecordDraw(recorder.GetStream(), sequenceIndex, frameIndex, at.x, at.y);
}

void CSprite::Draw(CFrameInterface* frame)
{
    if (!IsActive())
        return;
    CFrame* image = GetImage();
    if (image != nullptr)
    {
        // With the image taken from FrameOf, the frame index is known to lie within the sequence
        // here, so it fits the bits RecordDraw sets aside for it.
        RecordDrawWhileRecording(m_pSequence, m_FrameIndex, m_DrawnPosition);
        frame->BlitAt(image, m_DrawnPosition.x, m_DrawnPosition.y, m_pBlitType);
    }
    // Runs without an image too, so a behaviour can draw for a sprite that has no sequence.
    if (m_pAI != nullptr)
        m_pAI->AfterDraw(this, frame);
}

void CSprite::DrawShadow(CFrameInterface* frame)
{
    if (!IsActive() || (m_Flags & SPRITE_NO_SHADOW) != 0)
        return;
    CFrame* image = GetImage();
    if (image != nullptr)
        frame->BlitAt(image, m_DrawnPosition.x + s_ShadowOffset.x, m_DrawnPosition.y + s_ShadowOffset.y,
                      &GetBlitAsShadow());
    if (m_pAI != nullptr)
        m_pAI->AfterDrawShadow(this, frame);
}

// An inactive sprite calls none of its behaviours' draw hooks, the overlay's
// included.
void CSprite::DrawOverlay(CFrameInterface* frame)
{
    if (IsActive() && m_pAI != nullptr)
        m_pAI->AfterDrawOverlay(this, frame);
}

CFrame* CSprite::GetDrawnImage()
{
    return IsActive() ? GetImage() : nullptr;
}

// A lifetime of n gives n full updates; in the one after, the sprite only
// dies. The behaviour runs before the integration, so a change it makes to
// the velocity shows in the same step.
void CSprite::Update()
{
    if (m_Lifetime != 0)
    {
        // With a lifetime of 3 the ages 1, 2 and 3 go on to a full update and the fourth call
        // reaches 4 and kills. The count stops at lifetime + 1, so further updates of a dead
        // sprite do not raise it.
        if (m_Age <= m_Lifetime)
            m_Age++;
        if (m_Age > m_Lifetime)
        {
            // Sets a flag and frees nothing, so the object is still valid on the way out; the list
            // deletes it after its update pass.
            Kill();
            return;
        }
    }
    if (m_pAI != nullptr)
        m_pAI->Update(this, 0);
    if ((m_Flags & SPRITE_NO_INTEGRATION) != 0)
        return;
    // The acceleration is added before the damping and so is damped with the rest: velocity 10,
    // acceleration 1 and damping 0.95 give 10.45, and the position moves by that new value. Under
    // a constant acceleration at this damping the velocity settles at 19 times the acceleration.
    m_Velocity = Vector2Add(m_Velocity, m_Acceleration);
    m_Velocity = Vector2Scale(m_Velocity, m_Damping);
    SetPosition(Vector2Add(m_Position, m_Velocity));
}

void CSprite::GetMotion(CollisionMotion& motion)
{
    // The base class keeps no previous position and answers with the current one, so this move is
    // zero unless a derived class overrides GetPreviousPosition.
    motion.SetVector(Vector2Subtract(m_Position, GetPreviousPosition()));
    motion.SetExtra(m_Velocity, SPRITE_BOUNCE_FACTOR, SPRITE_MINIMUM_BOUNCE_SPEED, SPRITE_FRICTION, SPRITE_STOP_SPEED);
}

void CSprite::SetVelocityFromContact(const CollisionContact& contact)
{
    m_Velocity = contact.m_ResolvedVelocity;
}

bool CSprite::PassesThrough(CSprite* other, const CollisionMotion& motion)
{
    // The flag settles it before the chain is asked: a sprite that is not collidable passes
    // through whatever it meets.
    if ((m_Flags & SPRITE_COLLIDABLE) == 0)
        return true;
    return m_pAI != nullptr && m_pAI->PassesThrough(this, other, motion);
}

void CSprite::GetBounds(CRect& bounds)
{
    CFrame* image = GetImage();
    if (image == nullptr)
    {
        bounds = CRect{0, 0, 0, 0};
        return;
    }
    image->GetBounds(bounds);
}

Vector2 CSprite::GetPreviousPosition()
{
    return m_Position;
}

void CSprite::SetPreviousPosition(const Vector2&)
{
}

bool CSprite::IsNear(const CSprite* other) const
{
    if (!IsLiveAndCollidable() || !other->IsLiveAndCollidable())
        return false;
    const float r = s_BallRadius;
    // Compares positions, not images: with a radius of 8 two sprites are near when they lie at
    // most 24 pixels apart across and 17 down, the limits included.
    return m_Position.x + r >= other->m_Position.x - NEAR_HALF_WIDTH &&
           m_Position.x - r <= other->m_Position.x + NEAR_HALF_WIDTH &&
           m_Position.y + r >= other->m_Position.y - NEAR_HALF_HEIGHT &&
           m_Position.y - r <= other->m_Position.y + NEAR_HALF_HEIGHT;
}

Polygon2D* CSprite::GetCollisionPolygon()
{
    return m_pAI != nullptr ? m_pAI->GetCollisionPolygon(this) : nullptr;
}

CFrame* CSprite::GetPartImage(int32_t)
{
    return GetImage();
}

CFrame* CSprite::GetImage()
{
    return FrameOf(m_pSequence, m_FrameIndex);
}

int32_t CSprite::GetPartCount()
{
    return 1;
}

CPoint CSprite::GetPartOffset(int32_t)
{
    return CPoint{0, 0};
}

bool CSprite::TestPartFlags(int32_t, uint32_t mask)
{
    // Works on the sprite's own flags because the part bits have the same values as the active and
    // collidable bits. All bits of the mask must be set.
    return (m_Flags & mask) == mask;
}

void CSprite::SetActive(bool active)
{
    if (active)
        m_Flags |= SPRITE_ACTIVE;
    else
        m_Flags &= ~SPRITE_ACTIVE;
}

void CSprite::SetNoShadow(bool noShadow)
{
    if (noShadow)
        m_Flags |= SPRITE_NO_SHADOW;
    else
        m_Flags &= ~SPRITE_NO_SHADOW;
}

void CSprite::AddAI(CSpriteAI* behaviour)
{
    // The slot is the link to fill: the sprite's head pointer for an empty chain, otherwise the
    // last behaviour's next pointer.
    CSpriteAI** slot = &m_pAI;
    while (*slot != nullptr)
        slot = &(*slot)->m_pNext;
    *slot = behaviour;
    // Called once the behaviour is linked, so the hook can already find it in the sprite's chain.
    behaviour->OnAttach(this);
}

void CSprite::LendAI(CSpriteAI* behaviour)
{
    AddAI(behaviour);
    // Set after AddAI returns, so IsLent still answers false inside OnAttach.
    behaviour->m_pBorrower = this;
}

void CSprite::ReleaseAI(CSpriteAI* lent)
{
    for (CSpriteAI** slot = &m_pAI; *slot != nullptr; slot = &(*slot)->m_pNext)
    {
        if (*slot == lent)
        {
            *slot = lent->m_pNext;
            // Without this the behaviour's destructor would delete the rest of the sprite's chain.
            // Both links are cleared before the hook runs, so it sees the behaviour as no longer
            // lent. A behaviour not found in the chain is left untouched.
            lent->m_pNext = nullptr;
            lent->m_pBorrower = nullptr;
            lent->OnReleased(this);
            return;
        }
    }
}

CSpriteAI* CSprite::FindAI(const CClassInfo* classInfo) const
{
    for (CSpriteAI* behaviour = m_pAI; behaviour != nullptr; behaviour = behaviour->m_pNext)
    {
        // The search goes from the head, so the behaviour added first wins when several match.
        if (behaviour->IsKindOf(classInfo))
            return behaviour;
    }
    return nullptr;
}

void CSprite::SetSequence(CSequence* sequence)
{
    // The frame index is kept, so one beyond the new sequence's last frame shows no image until it
    // is set again.
    m_pSequence = sequence;
    const uint32_t frameCount = sequence != nullptr ? sequence->GetFrameCount() : 0;
    // For example, 16 frames give a step of about 0.3927, a sixteenth of a turn.
    m_AngleStep = frameCount > 0 ? TWO_PI / static_cast<float>(frameCount) : 0.0f;
}

void CSprite::SetLifetimeAndAdd(CSpriteList* list, uint32_t lifetime)
{
    // The age is not reset: a sprite at age 3 given a lifetime of 10 has seven full updates left.
    m_Lifetime = lifetime;
    if (list != nullptr)
        list->Append(this);
}

void CSprite::SetAccelerationFromAngle(float angle, float magnitude)
{
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(angle, sine, cosine);
    m_Acceleration = Vector2{cosine * magnitude, sine * magnitude};
}

float CSprite::DistanceSquared(const CSprite* other) const
{
    // Saves the square root, so compare the result with a squared distance: 50 pixels is 2500.
    const Vector2 d = Vector2Subtract(m_Position, other->m_Position);
    return Vector2Dot(d, d);
}

bool CSprite::OverlapsRect(const CRect& rect)
{
    return IsActive() && AnyCollidablePart([&](CFrame* image, CPoint at) {
               CRect bounds;
               image->GetBounds(bounds);
               CRect overlap;
               return IntersectRects(OffsetRect(bounds, at.x, at.y), rect, overlap);
           });
}

bool CSprite::HitTestPoint(int32_t x, int32_t y)
{
    // The point is made relative to the part's hot spot: x 105 against a part drawn at 100 asks
    // for pixel column 5.
    return IsActive() &&
           AnyCollidablePart([&](CFrame* image, CPoint at) { return image->HitTestPixel(x - at.x, y - at.y); });
}

void CSprite::SetPosition(const Vector2& position)
{
    m_Position = position;
    // Both positions change together here; writing m_Position directly would leave drawing and the
    // part tests at the old point.
    m_DrawnPosition = RoundPosition(position);
}

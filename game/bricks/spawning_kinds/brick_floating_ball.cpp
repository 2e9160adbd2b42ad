/*
 * Breaks at a single hit and puts a ball into play as it goes. OnHit stores a velocity when the
 * hitter is a ball, and OnDestroyed later hands it to ReleaseBallAt. m_ReleaseVelocity is all that
 * links the two calls; it starts at (0, 0), the value ReleaseBallAt turns into straight up, which
 * covers a break that no ball caused.
 */
#include "game/bricks/spawning_kinds/brick_floating_ball.h"

#include "engine/core/localization/localized_string.h"
#include "game/bricks/spawning_kinds/brick_ball_release.h"
#include "game/playfield/ball/ball_ai.h"

VP_IMPLEMENT_CLASS(CBrickFloatingBall, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetFloatingBall, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextFloatingBall("Floating Ball", "The kind of brick that holds a ball and releases it when it breaks");

} // namespace

void CBrickFloatingBall::RegisterProperties(CClassInfo*)
{
}

CBrickFloatingBall::CBrickFloatingBall()
    : m_ReleaseVelocity{0.0f, 0.0f}
{
    ConstructProperties(SGetClassInfo());
}

CBrickFloatingBall::~CBrickFloatingBall()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickFloatingBall::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

const CString& CBrickFloatingBall::GetTypeDisplayName() const
{
    return s_TextFloatingBall.GetText();
}

bool CBrickFloatingBall::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickFloatingBall::GetStyleSheetClass() const
{
    return CBrickStyleSheetFloatingBall::SGetClassInfo();
}

int32_t CBrickFloatingBall::OnHit(CHitterOfBricks* hitter, const Vector2& normal)
{
    // A ball with base speed 200 and a contact normal of (1, 0) stores (-200, 0). Any other hitter
    // leaves the stored velocity as it was.
    if (hitter != nullptr && hitter->IsKindOf(CBallAI::SGetClassInfo()))
        m_ReleaseVelocity = Vector2Scale(normal, -static_cast<CBallAI*>(hitter)->GetBaseSpeed());
    return 2;
}

int32_t CBrickFloatingBall::OnDestroyed(const BrickDestroyInfo& info)
{
    CBrickBasicDestructible::OnDestroyed(info);
    // ReleaseBallAt reads the brick's sprite for the position and adds no ball without one, so the
    // sprite must still be attached after the base class's destruction.
    ReleaseBallAt(*this, m_ReleaseVelocity);
    return 0;
}

void CBrickStyleSheetFloatingBall::RegisterProperties(CClassInfo*)
{
}

CBrickStyleSheetFloatingBall::CBrickStyleSheetFloatingBall()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetFloatingBall::~CBrickStyleSheetFloatingBall()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetFloatingBall::GetBrickClass() const
{
    return CBrickFloatingBall::SGetClassInfo();
}

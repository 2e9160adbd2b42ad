/*
 * Makes a brick slide in steps once something sets it off. Ball hits, acid and hard pushes all go
 * through StartMoving, which asks SlideDirection for a direction, turns it into a velocity and
 * sets m_Sliding. UpdateAppearance then moves the brick by that velocity on each call. The same
 * flag decides how pushes, the countdown and plug-in movement are treated, and ApplyStyleSheet
 * clears it. The style sheet chooses the direction rule, the look, the sound, and whether bricks
 * in the way are shoved or destroyed.
 */
#include "game/bricks/kinds/brick_rail.h"

#include <cmath>

#include "engine/app/sound/sound_list.h"
#include "engine/core/lists/named_value_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/core/color/color.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_editor_drawing.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickRail, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetRail, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextRail("Rail Brick", "The kind of brick that a hit sets sliding until it leaves the play area");

// The table fills itself on the first call; the count test keeps later calls from adding the names
// again. A function-local static is ready whenever another initialiser asks for it.
CNamedValueList& GetMoveDirectionNames()
{
    static CNamedValueList names;
    if (names.GetCount() == 0)
    {
        names.Add("Move Left", CBrickStyleSheetRail::MOVE_LEFT);
        names.Add("Move Right", CBrickStyleSheetRail::MOVE_RIGHT);
        names.Add("Move Up", CBrickStyleSheetRail::MOVE_UP);
        names.Add("Move Down", CBrickStyleSheetRail::MOVE_DOWN);
        names.Add("Move By Side Hit", CBrickStyleSheetRail::MOVE_BY_SIDE_HIT);
        names.Add("Move By Collision Normal", CBrickStyleSheetRail::MOVE_BY_COLLISION_NORMAL);
        names.Add("Move In Direction Art Is Facing", CBrickStyleSheetRail::MOVE_IN_DIRECTION_ART_IS_FACING);
    }
    return names;
}

// Built by a static initialiser, so the table exists before any class
// registers against it.
[[maybe_unused]] CNamedValueList& g_MoveDirectionNames = GetMoveDirectionNames();

// The editor's arrows grow from nothing at the start of every cycle of
// this many frames to this many brick steps.
constexpr int32_t kArrowCycle = 120;
constexpr float kArrowSteps = 4.0f;
// The counter divided by this is an angle in radians, so a full turn of the arrow takes about 377
// frames.
constexpr float kArrowTurnFrames = 60.0f;

} // namespace

// The speed counts brick steps, not pixels. The default of 0.35 gives 13.825 across (0.35 * 39.5)
// or 7.7 down (0.35 * 22) for each slide step.
void CBrickRail::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("Move Speed", "Bricks per step", VP_MEMBER(m_MoveSpeed), EDITOR_EDITABLE,
                                             0.35f, nullptr, 0.0f, 0.0f, 0.05f));
}

// m_MoveSpeed is missing from the initialiser list because SetDefaults gives it the registered
// default.
CBrickRail::CBrickRail()
    : m_Sliding(false)
    , m_SlideVelocity{0.0f, 0.0f}
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickRail::~CBrickRail()
{
    DestroyProperties(SGetClassInfo());
}

// The normal (0, 1) points down, towards the striker, so both hit-dependent directions send the
// brick up. Fixed directions ignore it. The query is left as it came.
void CBrickRail::OnAcidHit(AcidHitQuery&)
{
    StartMoving({0.0f, 1.0f});
}

void CBrickRail::DrawEditorOverlay(EditorDrawContext& context)
{
    CBrickBasicDestructible::DrawEditorOverlay(context);
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetRail>(*this);
    // A speed of zero has no slide to show, and it would also divide by zero below.
    if (!context.selected || styleSheet == nullptr || m_MoveSpeed == 0.0f || context.frame == nullptr ||
        context.sprite == nullptr)
        return;
    static const CColor kArrow(0, 0, 255, 255);
    // The arrow grows at about the pace of the slide: at 0.35 it takes int(4 / 0.35 + 1) = 12
    // frames, and at frame 6 it is 2 brick steps long. Adding 1 keeps the count from falling to 0
    // at high speeds.
    const int32_t growFrames = static_cast<int32_t>(kArrowSteps / m_MoveSpeed + 1.0f);
    const int32_t inCycle = context.editorCounter % kArrowCycle;
    // After growing, the arrow stays at full length until the cycle ends. A negative counter gives
    // a negative remainder and also shows the full length.
    const float steps = inCycle >= 0 && inCycle < growFrames
                            ? static_cast<float>(inCycle) * kArrowSteps / static_cast<float>(growFrames)
                            : kArrowSteps;
    const Vector2 across{steps * kBrickStepX, 0.0f};
    const Vector2 down{0.0f, steps * kBrickStepY};
    const Vector2& at = context.sprite->m_Position;
    auto arrow = [&](const Vector2& vector) { DrawArrow(*context.frame, at, vector, kArrow); };
    switch (styleSheet->m_MoveDirection)
    {
    case CBrickStyleSheetRail::MOVE_BY_SIDE_HIT:
        arrow(Vector2Scale(across, -1.0f));
        arrow(across);
        arrow(Vector2Scale(down, -1.0f));
        arrow(down);
        break;
    case CBrickStyleSheetRail::MOVE_BY_COLLISION_NORMAL:
    case CBrickStyleSheetRail::MOVE_IN_DIRECTION_ART_IS_FACING:
    {
        float sine = 0.0f;
        float cosine = 0.0f;
        // These directions are not known until the hit, so the arrow sweeps round instead. The
        // minus sign makes it turn anticlockwise on a screen whose y grows downwards.
        FastSinCos(-static_cast<float>(context.editorCounter) / kArrowTurnFrames, sine, cosine);
        arrow({cosine * across.x, sine * down.y});
        break;
    }
    default:
    {
        // A zero normal is enough here, because the fixed directions do not look at it.
        const Vector2 direction = SlideDirection({0.0f, 0.0f});
        arrow({direction.x * across.x, direction.y * down.y});
        break;
    }
    }
}

const CString& CBrickRail::GetTypeDisplayName() const
{
    return s_TextRail.GetText();
}

// During a slide the velocity alone should move the brick; a plug-in moving it too would add to
// each step.
bool CBrickRail::CanBeMovedByPlugIns() const
{
    return !m_Sliding;
}

bool CBrickRail::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickRail::GetStyleSheetClass() const
{
    return CBrickStyleSheetRail::SGetClassInfo();
}

// The slide ends before the base class applies the sheet. The old velocity stays stored, but
// UpdateAppearance ignores it while m_Sliding is false.
void CBrickRail::ApplyStyleSheet()
{
    m_Sliding = false;
    CBrickBasicDestructible::ApplyStyleSheet();
}

void CBrickRail::UpdateAppearance()
{
    if (m_Sliding && !IsDestroyed())
    {
        Move(m_SlideVelocity, true, true);
        const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetRail>(*this);
        CPlayfield* playfield = GetPlayfield();
        // Destruction is tested again because the move just made can end the brick, and a
        // destroyed one must leave no trail. A generator of 0 means no particles.
        if (styleSheet != nullptr && styleSheet->m_MovingParticleGen != 0 && playfield != nullptr && !IsDestroyed())
            playfield->SpawnBreakParticles(GetSprite(), styleSheet->m_MovingParticleGen, nullptr);
    }
    CBrickBasicDestructible::UpdateAppearance();
}

// A hit during a slide works out the direction afresh, so it can turn the brick. The answer is 0
// even if no slide starts.
int32_t CBrickRail::OnHit(CHitterOfBricks*, const Vector2& normal)
{
    StartMoving(normal);
    return 0;
}

// The reversed motion stands in for a contact normal. A pusher moving by (3, 0) gives (-1, 0), and
// the side-hit rule then slides the brick right, away from the pusher. Zero motion is passed on
// unscaled to avoid dividing by zero. A brick already sliding keeps its course; in both cases the
// pusher is destroyed.
void CBrickRail::OnPushedByBrick(CBrickBase* pusher, const Vector2& motion, bool hard)
{
    if (!hard)
        return;
    if (!m_Sliding)
    {
        const float length = Vector2Length(motion);
        const Vector2 reversed = Vector2Scale(motion, -1.0f);
        StartMoving(length > 0.0f ? Vector2Scale(reversed, 1.0f / length) : reversed);
    }
    pusher->Destroy(BrickDestroyInfo{this, false});
}

// Standing still, or told to shove, the brick pushes as its base class does. Otherwise the other
// brick is destroyed and the allowed motion stays unchanged, so the slide is not shortened. A
// missing style sheet counts as not shoving.
void CBrickRail::PushBrick(CBrickBase* other, Vector2& allowed, bool hard)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetRail>(*this);
    if (!m_Sliding || (styleSheet != nullptr && styleSheet->m_ShoveBricks))
    {
        CBrickBasicDestructible::PushBrick(other, allowed, hard);
        return;
    }
    other->Destroy(BrickDestroyInfo{this, false});
}

void CBrickRail::OnCountdownExpired()
{
    if (!m_Sliding)
        CBrickBasicDestructible::OnCountdownExpired();
}

// The result has unit length for the collision-normal rule only if q has. Without a style sheet it
// is zero, which StartMoving takes as no slide.
Vector2 CBrickRail::SlideDirection(const Vector2& q) const
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetRail>(*this);
    if (styleSheet == nullptr)
        return {0.0f, 0.0f};
    switch (styleSheet->m_MoveDirection)
    {
    case CBrickStyleSheetRail::MOVE_LEFT:
        return {-1.0f, 0.0f};
    case CBrickStyleSheetRail::MOVE_RIGHT:
        return {1.0f, 0.0f};
    case CBrickStyleSheetRail::MOVE_UP:
        return {0.0f, -1.0f};
    case CBrickStyleSheetRail::MOVE_DOWN:
        return {0.0f, 1.0f};
    case CBrickStyleSheetRail::MOVE_BY_SIDE_HIT:
        // The larger component picks the axis, and a tie goes to the vertical. For (0.6, -0.8) the
        // vertical wins and the brick slides down, away from the contact.
        if (std::fabs(q.y) < std::fabs(q.x))
            return {q.x > 0.0f ? -1.0f : 1.0f, 0.0f};
        return {0.0f, q.y > 0.0f ? -1.0f : 1.0f};
    case CBrickStyleSheetRail::MOVE_BY_COLLISION_NORMAL:
        return Vector2Scale(q, -1.0f);
    case CBrickStyleSheetRail::MOVE_IN_DIRECTION_ART_IS_FACING:
    {
        const CSpritePart* part = GetFirstPart(*this);
        const float progress = part != nullptr ? static_cast<float>(part->GetProgress()) : 0.0f;
        float sine = 0.0f;
        float cosine = 0.0f;
        // Progress through the sequence is read as a fraction of a turn, anticlockwise from up: 0
        // gives (0, -1), up, and 0.25 gives (-1, 0), left. With no part the progress is 0, so the
        // brick goes up.
        FastSinCos(kTwoPi * progress, sine, cosine);
        return {-sine, -cosine};
    }
    default:
        return {0.0f, 0.0f};
    }
}

void CBrickRail::StartMoving(const Vector2& q)
{
    // Must come before the moving sequence is shown: the art-facing rule reads the progress of the
    // first part, which that call replaces.
    const Vector2 direction = SlideDirection(q);
    // Each axis is scaled by its own brick size. At speed 0.35, direction (-0.6, -0.8) becomes
    // (-8.295, -6.16).
    const Vector2 velocity{m_MoveSpeed * kBrickStepX * direction.x, m_MoveSpeed * kBrickStepY * direction.y};
    // A slide going nowhere would keep the brick from its countdown and
    // bounce every hit for ever, yet it never leaves: it does not start.
    if (velocity.x == 0.0f && velocity.y == 0.0f)
        return;
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetRail>(*this))
    {
        ShowOnFirstPart(*this, styleSheet->m_MovingSequence, PartStart::AtRandom);
        PlaySpriteSound(styleSheet->m_StartMoveSound);
    }
    m_SlideVelocity = velocity;
    m_Sliding = true;
}

void CBrickStyleSheetRail::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Particles/Moving Particle Gen", VP_MEMBER(m_MovingParticleGen),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, "!None", nullptr,
                                                   false));
    classInfo->AddProperty(new LibraryItemProperty("Moving Sequence", VP_MEMBER(m_MovingSequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Start Move Sound", VP_MEMBER(m_StartMoveSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    // The default is given by name, so it must match an entry in GetMoveDirectionNames exactly.
    classInfo->AddProperty(new LibraryItemProperty("Move Direction", VP_MEMBER(m_MoveDirection),
                                                   &GetMoveDirectionNames(), EDITOR_EDITABLE, "Move Left", nullptr,
                                                   false));
    classInfo->AddProperty(new BoolProperty("Shove Bricks (Not Destroy)", VP_MEMBER(m_ShoveBricks), EDITOR_EDITABLE,
                                            false, nullptr));
}

// The fields have no initialisers; their starting values come from SetDefaults, which follows the
// defaults registered above.
CBrickStyleSheetRail::CBrickStyleSheetRail()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetRail::~CBrickStyleSheetRail()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetRail::GetBrickClass() const
{
    return CBrickRail::SGetClassInfo();
}

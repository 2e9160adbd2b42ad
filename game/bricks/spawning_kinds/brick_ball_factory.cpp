/*
 * Answers each hit by putting a new ball into play, and breaks the brick once its count of balls
 * runs out. OnHit calls ReleaseBall, which counts down, starts the release sequence and sound, and
 * hands a velocity to ReleaseBallAt. ReleaseBall also raises m_Generating, and OnHit returns 0
 * until UpdateAppearance has seen the sequence to its end and lowered it. The count comes from the
 * style sheet, so ApplyStyleSheet has to run before the first hit, or the brick breaks without
 * releasing a ball.
 */
#include "game/bricks/spawning_kinds/brick_ball_factory.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/bricks/spawning_kinds/brick_ball_release.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickBallFactory, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetBallFactory, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextBallFactory("Ball Factory",
                                   "The kind of brick that releases a new ball at each hit and breaks with the last");

} // namespace

void CBrickBallFactory::RegisterProperties(CClassInfo*)
{
}

CBrickBallFactory::CBrickBallFactory()
    : m_BallsLeft(0)
    , m_Generating(false)
{
    ConstructProperties(SGetClassInfo());
}

CBrickBallFactory::~CBrickBallFactory()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickBallFactory::GetTypeDisplayName() const
{
    return s_TextBallFactory.GetText();
}

bool CBrickBallFactory::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickBallFactory::GetStyleSheetClass() const
{
    return CBrickStyleSheetBallFactory::SGetClassInfo();
}

void CBrickBallFactory::ApplyStyleSheet()
{
    CBrickBasicDestructible::ApplyStyleSheet();
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetBallFactory>(*this);
    // Applying a style sheet refills the count, so a factory that has already released some balls
    // starts again from the full number.
    m_BallsLeft = styleSheet != nullptr ? styleSheet->m_NumberOfBallsToGenerate : 0;
}

void CBrickBallFactory::UpdateAppearance()
{
    if (!m_Generating)
    {
        CBrickBasicDestructible::UpdateAppearance();
        return;
    }
    CSpritePart* part = GetFirstPart(*this);
    // A brick with no part has nothing to play, so the sequence counts as finished at once;
    // otherwise m_Generating would stay set and OnHit would go on refusing hits.
    if (part == nullptr || part->AdvanceOnce())
    {
        const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetBallFactory>(*this);
        if (styleSheet != nullptr)
            ShowOnFirstPart(*this, styleSheet->m_PrimarySequence, PartStart::AtRandom);
        m_Generating = false;
    }
}

int32_t CBrickBallFactory::OnHit(CHitterOfBricks* hitter, const Vector2& normal)
{
    if (m_Generating)
        return 0;
    // A factory told to make no balls breaks at its first hit; counting
    // down from 0 would wrap round and release a ball at every hit for
    // ever.
    if (m_BallsLeft == 0)
        return 2;
    ReleaseBall(hitter, normal);
    // The count is read after ReleaseBall has lowered it. With 2 balls left, one hit leaves 1 and
    // returns 1; the next leaves 0 and returns 2, so the last ball and the break come from the
    // same hit.
    return m_BallsLeft == 0 ? 2 : 1;
}

void CBrickBallFactory::ReleaseBall(CHitterOfBricks* hitter, const Vector2& normal)
{
    // ReleaseBall is public and can be called without the test in OnHit. The unsigned count then
    // stays at 0 instead of wrapping.
    if (m_BallsLeft != 0)
        m_BallsLeft--;
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetBallFactory>(*this);
    if (styleSheet != nullptr)
    {
        ShowOnFirstPart(*this, styleSheet->m_GenerateSeq, PartStart::FromStart);
        PlaySpriteSound(styleSheet->m_GenerateSound);
    }
    m_Generating = true;
    // The normal is turned round and scaled by the source's base speed: a normal of (0, 1) and a
    // speed of 300 give (0, -300). ReleaseBallAt takes the length of this vector as the new ball's
    // speed.
    Vector2 velocity = Vector2Scale(normal, -1.0f);
    if (const CBallAI* source = GetReleaseSpeedSource(hitter))
        velocity = Vector2Scale(velocity, source->GetBaseSpeed());
    ReleaseBallAt(*this, velocity);
}

void CBrickStyleSheetBallFactory::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new UnsignedIntProperty("Number of Balls to Generate", VP_MEMBER(m_NumberOfBallsToGenerate),
                                                   EDITOR_EDITABLE, 5, nullptr, 0, 0));
    classInfo->AddProperty(new LibraryItemProperty("Generate Sound", VP_MEMBER(m_GenerateSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Generate Seq", VP_MEMBER(m_GenerateSeq), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
}

CBrickStyleSheetBallFactory::CBrickStyleSheetBallFactory()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetBallFactory::~CBrickStyleSheetBallFactory()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetBallFactory::GetBrickClass() const
{
    return CBrickBallFactory::SGetClassInfo();
}

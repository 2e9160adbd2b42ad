/*
 * Implements a brick that leaves its hit counting and bounce sound to a CBrickCountedHits member,
 * and the style sheet that names that sound. OnHit passes the brick to the counter and returns its
 * answer, while ApplyStyleSheet clears the counter, so applying a style in mid-round also forgets
 * earlier hits.
 */
#include "game/bricks/kinds/brick_nearly_indestructible.h"

#include "engine/core/localization/localized_string.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_type_table.h"

VP_IMPLEMENT_CLASS(CBrickNearlyIndestructible, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetNearlyIndestructible, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextNearlyIndestructible("Indestructible",
                                            "The kind of brick that bounces 24 hits and breaks at the 25th");

} // namespace

// The hit count lives in m_CountedHits and is not registered as a property here, which also leaves
// the constructor with no defaults to set.
void CBrickNearlyIndestructible::RegisterProperties(CClassInfo*)
{
}

CBrickNearlyIndestructible::CBrickNearlyIndestructible()
{
    ConstructProperties(SGetClassInfo());
}

CBrickNearlyIndestructible::~CBrickNearlyIndestructible()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickNearlyIndestructible::GetTypeDisplayName() const
{
    return s_TextNearlyIndestructible.GetText();
}

bool CBrickNearlyIndestructible::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickNearlyIndestructible::GetStyleSheetClass() const
{
    return CBrickStyleSheetNearlyIndestructible::SGetClassInfo();
}

void CBrickNearlyIndestructible::ApplyStyleSheet()
{
    m_CountedHits.Reset();
    CBrickBasicDestructible::ApplyStyleSheet();
}

// Neither the hitter nor the normal is passed on, so a weak hitter and a hit from any side are
// treated like every other hit.
int32_t CBrickNearlyIndestructible::OnHit(CHitterOfBricks*, const Vector2&)
{
    return m_CountedHits.TakeWithSoundOf<CBrickStyleSheetNearlyIndestructible>(*this);
}

void CBrickStyleSheetNearlyIndestructible::RegisterProperties(CClassInfo* classInfo)
{
    RegisterIndestructibleSound(classInfo, VP_MEMBER(m_IndestructibleSound));
}

CBrickStyleSheetNearlyIndestructible::CBrickStyleSheetNearlyIndestructible()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetNearlyIndestructible::~CBrickStyleSheetNearlyIndestructible()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetNearlyIndestructible::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // Another brick type is turned down before anything is written, so a false result leaves the
    // sheet as it was.
    if (info.m_BrickType != BRICK_TYPE_INDESTRUCTIBLE)
        return false;
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    m_IndestructibleSound = info.m_IndestructibleSound;
    return true;
}

CClassInfo* CBrickStyleSheetNearlyIndestructible::GetBrickClass() const
{
    return CBrickNearlyIndestructible::SGetClassInfo();
}

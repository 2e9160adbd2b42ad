/*
 * Makes a brick that answers hits through a hit counter and destroys what is pushed hard against
 * it. OnHit leaves the counting and the sound to m_CountedHits, which finds the sound on the style
 * sheet; OnPushedByBrick turns on the pusher instead of giving way. The style sheet can also be
 * filled from an old brick record.
 */
#include "game/bricks/kinds/brick_shredder.h"

#include "engine/core/localization/localized_string.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_type_table.h"

VP_IMPLEMENT_CLASS(CBrickShredder, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetShredder, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString
    s_TextShredder("Shredder",
                   "The kind of brick that takes hits like an indestructible one and destroys bricks driven into it");

} // namespace

void CBrickShredder::RegisterProperties(CClassInfo*)
{
}

CBrickShredder::CBrickShredder()
{
    ConstructProperties(SGetClassInfo());
}

CBrickShredder::~CBrickShredder()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickShredder::GetTypeDisplayName() const
{
    return s_TextShredder.GetText();
}

bool CBrickShredder::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickShredder::GetStyleSheetClass() const
{
    return CBrickStyleSheetShredder::SGetClassInfo();
}

// The hit count restarts with every application of the sheet, before the base class does its part.
void CBrickShredder::ApplyStyleSheet()
{
    m_CountedHits.Reset();
    CBrickBasicDestructible::ApplyStyleSheet();
}

int32_t CBrickShredder::OnHit(CHitterOfBricks*, const Vector2&)
{
    return m_CountedHits.TakeWithSoundOf<CBrickStyleSheetShredder>(*this);
}

// A push that is not hard has no effect on either brick.
void CBrickShredder::OnPushedByBrick(CBrickBase* pusher, const Vector2&, bool hard)
{
    if (hard)
        pusher->Destroy(BrickDestroyInfo{this, false});
}

void CBrickStyleSheetShredder::RegisterProperties(CClassInfo* classInfo)
{
    RegisterIndestructibleSound(classInfo, VP_MEMBER(m_IndestructibleSound));
}

CBrickStyleSheetShredder::CBrickStyleSheetShredder()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetShredder::~CBrickStyleSheetShredder()
{
    DestroyProperties(SGetClassInfo());
}

// The type is tested first, so a record of another kind leaves the sheet untouched. The base
// conversion fills the inherited fields, its result is not consulted, and the sound is copied
// after it.
bool CBrickStyleSheetShredder::ConvertFromBrickInfo(const CBrickInfo& info)
{
    if (info.m_BrickType != BRICK_TYPE_SHREDDER)
        return false;
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    m_IndestructibleSound = info.m_IndestructibleSound;
    return true;
}

CClassInfo* CBrickStyleSheetShredder::GetBrickClass() const
{
    return CBrickShredder::SGetClassInfo();
}

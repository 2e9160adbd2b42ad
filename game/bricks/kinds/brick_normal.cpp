/*
 * Implements the plainest destructible brick by answering the few questions its base class leaves
 * to each kind: its display name, its style sheet class and whether the round waits for it. Hits
 * are not handled here, so they take the base class's path.
 */
#include "game/bricks/kinds/brick_normal.h"

#include "engine/core/localization/localized_string.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_type_table.h"

VP_IMPLEMENT_CLASS(CBrickNormal, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetNormal, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextNormal("Normal", "The kind of brick that one hit breaks and that must go to finish a round");

} // namespace

// Neither the brick nor its style sheet adds a field, so both register nothing and their
// constructors skip SetDefaults.
void CBrickNormal::RegisterProperties(CClassInfo*)
{
}

CBrickNormal::CBrickNormal()
{
    ConstructProperties(SGetClassInfo());
}

CBrickNormal::~CBrickNormal()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickNormal::GetTypeDisplayName() const
{
    return s_TextNormal.GetText();
}

bool CBrickNormal::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickNormal::GetStyleSheetClass() const
{
    return CBrickStyleSheetNormal::SGetClassInfo();
}

void CBrickStyleSheetNormal::RegisterProperties(CClassInfo*)
{
}

CBrickStyleSheetNormal::CBrickStyleSheetNormal()
{
    ConstructProperties(SGetClassInfo());
}

CBrickStyleSheetNormal::~CBrickStyleSheetNormal()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetNormal::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // The type is tested before the shared conversion, so a refused brick leaves the sheet
    // unchanged.
    if (info.m_BrickType != BRICK_TYPE_NORMAL)
        return false;
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    return true;
}

CClassInfo* CBrickStyleSheetNormal::GetBrickClass() const
{
    return CBrickNormal::SGetClassInfo();
}

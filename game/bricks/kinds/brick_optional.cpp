/*
 * Turns the basic destructible brick into one that can be left standing, purely by answering
 * questions differently: hits, drawing and destruction stay inherited. The brick and its style
 * sheet name each other through GetStyleSheetClass and GetBrickClass, so the two must stay paired.
 * Neither adds a property of its own.
 */
#include "game/bricks/kinds/brick_optional.h"

#include "engine/core/localization/localized_string.h"

VP_IMPLEMENT_CLASS(CBrickOptional, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetOptional, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextOptional("Optional", "The kind of brick that a round can be finished without");

} // namespace

void CBrickOptional::RegisterProperties(CClassInfo*)
{
}

CBrickOptional::CBrickOptional()
{
    ConstructProperties(SGetClassInfo());
}

CBrickOptional::~CBrickOptional()
{
    DestroyProperties(SGetClassInfo());
}

// Setting the flag is the whole reply; nothing on the brick itself changes.
void CBrickOptional::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

const CString& CBrickOptional::GetTypeDisplayName() const
{
    return s_TextOptional.GetText();
}

bool CBrickOptional::MustBeDestroyedToFinish() const
{
    return false;
}

// Separate from MustBeDestroyedToFinish: this one answers for contact with the ship, that one for
// the end of the round.
bool CBrickOptional::DestroyedByShip() const
{
    return false;
}

CClassInfo* CBrickOptional::GetStyleSheetClass() const
{
    return CBrickStyleSheetOptional::SGetClassInfo();
}

void CBrickStyleSheetOptional::RegisterProperties(CClassInfo*)
{
}

CBrickStyleSheetOptional::CBrickStyleSheetOptional()
{
    ConstructProperties(SGetClassInfo());
}

CBrickStyleSheetOptional::~CBrickStyleSheetOptional()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetOptional::GetBrickClass() const
{
    return CBrickOptional::SGetClassInfo();
}

/*
 * Keeps a placed brick out of play so that its name and position can serve as a reference point.
 * It holds no state of its own: the overrides return fixed answers, and ApplyStyleSheet passes the
 * sequence from the style sheet to ShowMarkerLook. The style sheet holds that one sequence, and
 * the two classes name each other as partners.
 */
#include "game/bricks/kinds/brick_position_marker.h"

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_marker_look.h"

VP_IMPLEMENT_CLASS(CBrickPositionMarker, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetPositionMarker, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextPositionMarker("Position Marker", "The kind of placed brick that names a point for scripts");

} // namespace

void CBrickPositionMarker::RegisterProperties(CClassInfo*)
{
}

CBrickPositionMarker::CBrickPositionMarker()
{
    ConstructProperties(SGetClassInfo());
}

CBrickPositionMarker::~CBrickPositionMarker()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPositionMarker::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

const CString& CBrickPositionMarker::GetTypeDisplayName() const
{
    return s_TextPositionMarker.GetText();
}

// A literal, so the returned pointer stays valid for the whole run and must not be freed.
const char* CBrickPositionMarker::GetDefaultNamePrefix() const
{
    return "Marker";
}

bool CBrickPositionMarker::AppearsWithoutBrickLayer() const
{
    return true;
}

// Balls and bricks are asked about separately: this answers for balls, BlocksBricks for bricks,
// and both must agree for the marker to stay out of the way.
bool CBrickPositionMarker::LetsBallPassThrough(CHitterOfBricks*) const
{
    return true;
}

bool CBrickPositionMarker::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickPositionMarker::GetStyleSheetClass() const
{
    return CBrickStyleSheetPositionMarker::SGetClassInfo();
}

// Without a style sheet the look is left as it was. Sprite flags are not touched here.
void CBrickPositionMarker::ApplyStyleSheet()
{
    if (const CBrickStyleSheet* styleSheet = GetStyleSheet())
        ShowMarkerLook(*this, styleSheet->GetPrimarySequence());
}

bool CBrickPositionMarker::BlocksBricks() const
{
    return false;
}

// Skips the base class, so its destruction work does not run for a marker.
int32_t CBrickPositionMarker::OnDestroyed(const BrickDestroyInfo&)
{
    return 2;
}

void CBrickStyleSheetPositionMarker::RegisterProperties(CClassInfo* classInfo)
{
    ClearMarkerShapeDefaults(classInfo);
    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

// The sequence has a definite 0 before the property calls run.
CBrickStyleSheetPositionMarker::CBrickStyleSheetPositionMarker()
    : m_PrimarySequence(0)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetPositionMarker::~CBrickStyleSheetPositionMarker()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetPositionMarker::GetBrickClass() const
{
    return CBrickPositionMarker::SGetClassInfo();
}

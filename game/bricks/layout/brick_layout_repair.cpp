// Repairs a level after loading. Level files are edited by hand and shared,
// and style sheets change kind between versions, so a brick may be of a
// class its style no longer makes, or lie beyond the play area.
//
// The play area comes from the level's own theme, never from what the
// playfield shows: libraries load lazily, and the same file must come back
// the same whether it is first read behind the full-screen menu or in a
// framed round.

#include "game/bricks/layout/brick_layout.h"

#include <cmath>

#include "engine/object/properties/compound/array_property.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/styles/brick_style_sheet.h"

namespace {

constexpr CRect kScoreBoardPlayArea = {11, 10, 626, 600};
constexpr CRect kWholeScreen = {0, 0, 800, 600};

// One axis of a brick's start position, brought back so that its outline
// (its bounds about the start centre's pixel) touches [areaLow, areaHigh]
// where it lies wholly beyond it. Worked in double precision, where the
// centre keeps its offset however far a file puts the brick: one billions
// of pixels away comes back exactly as one just past the edge does.
float KeptWithin(float start, float centreOffset, int32_t outlineLow, int32_t outlineHigh, int32_t areaLow,
                 int32_t areaHigh)
{
    const double centre = static_cast<double>(start) + centreOffset;
    const double pixel = std::nearbyint(centre);
    if (pixel + outlineLow > areaHigh)
        return static_cast<float>(static_cast<double>(areaHigh) - outlineHigh - centreOffset + (centre - pixel));
    if (pixel + outlineHigh < areaLow)
        return static_cast<float>(static_cast<double>(areaLow) - outlineLow - centreOffset + (centre - pixel));
    return start;
}

} // namespace

void CBrickLayout::ReconcileBrickClasses()
{
    const ArrayProperty& bricks = *static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("Bricks"));
    uint32_t i = 0;
    while (i < m_BrickCount)
    {
        CBrickBase* brick = m_pBricks[i];
        if (brick == nullptr || brick->m_StyleSheet == 0)
        {
            bricks.SetCount(this, m_BrickCount - 1, static_cast<int32_t>(i));
            continue;
        }
        const CBrickStyleSheet* style = brick->GetStyleSheet();
        if (style != nullptr && !brick->IsStyleSheetCompatible(style))
        {
            CBrickBase* converted = static_cast<CBrickBase*>(style->GetBrickClass()->CreateObject());
            converted->CopyFrom(*brick);
            m_pBricks[i] = converted;
            delete brick;
        }
        i++;
    }
}

void CBrickLayout::ClampBricksToPlayArea()
{
    CResourceLibrary<CBackgroundDefinition>& themes = GetBackgroundLibrary();
    const CBackgroundDefinition* theme =
        themes.GetCount() != 0 ? themes.GetItemObject(static_cast<uint32_t>(m_Background)) : nullptr;
    const CRect area = theme == nullptr || theme->m_ShowScoreboard ? kScoreBoardPlayArea : kWholeScreen;
    for (uint32_t i = 0; i < m_BrickCount; i++)
    {
        CBrickBase* brick = m_pBricks[i];
        const CBrickStyleSheet* style = brick->GetStyleSheet();
        if (style == nullptr)
            continue;
        // An outline reaching the end of the integers (a style's points
        // far out) tells nothing of where the brick lies: moved by it, the
        // brick would leave the field for good, and its file with it.
        const CRect& outline = style->m_CollisionPoly.GetBounds();
        if (ReachesTheIntegersEnd(outline))
            continue;
        Vector2& start = brick->m_StartPosition;
        start.x = KeptWithin(start.x, CBrickBase::kCentreOffsetX, outline.left, outline.right, area.left, area.right);
        start.y = KeptWithin(start.y, CBrickBase::kCentreOffsetY, outline.top, outline.bottom, area.top, area.bottom);
    }
}

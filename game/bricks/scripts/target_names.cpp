/*
 * Answers by name which bricks, and how many, the current playfield holds. Every call searches
 * again and nothing is cached, so the results follow the round as it is edited. Without a
 * playfield the search adds nothing and the count is 0.
 */
#include "game/bricks/scripts/target_names.h"

#include "engine/core/localization/localized_string.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/round/playfield.h"

namespace {
CLocalizedString s_QuantityFormat("(Qty %d)", "Quantity");

void FindBricks(const CString& name, CDynamicArray<CBrickBase*>& out)
{
    // The editor may be open before any round is.
    if (CPlayfield* playfield = GetPlayfield())
        playfield->FindBricksByName(name, out);
}
}

int32_t CountBricksNamed(const CString& name)
{
    CDynamicArray<CBrickBase*> bricks;
    FindBricks(name, bricks);
    return static_cast<int32_t>(bricks.GetCount());
}

CString BrickQuantityText(const CString& name)
{
    // Three matching bricks turn "(Qty %d)" into "(Qty 3)".
    CString text = s_QuantityFormat.GetText();
    text.FillIntToken(CountBricksNamed(name));
    return text;
}

void CollectBricksNamed(const CString& name, CDynamicArray<CObject*>& out)
{
    CDynamicArray<CBrickBase*> bricks;
    FindBricks(name, bricks);
    // Adds to what the list already holds; it is not emptied here.
    for (uint32_t i = 0; i < bricks.GetCount(); i++)
        out.Add(bricks[i]);
}

CBrickBase* AsBrick(CObject* object)
{
    if (object == nullptr || !object->IsKindOf(CBrickBase::SGetClassInfo()))
        return nullptr;
    return static_cast<CBrickBase*>(object);
}

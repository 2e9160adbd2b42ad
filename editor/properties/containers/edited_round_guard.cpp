#include "editor/properties/containers/edited_round_guard.h"

#include "engine/object/editor_hooks.h"
#include "engine/ui/controls/button.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/round/playfield.h"

namespace {
bool IsEditedRound(const CObject* object)
{
    if (object == nullptr || !GetEditorHooks().IsLevelEditorOpen() || GetPlayfield() == nullptr)
        return false;
    return GetPlayfield()->GetCurrentRound() == object;
}
} // namespace

bool RefuseToLoseEditedRound(const CObject* object)
{
    if (!IsEditedRound(object))
        return false;
    PlayRefusalSound();
    return true;
}

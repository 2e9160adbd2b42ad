/*
 * Compares an object's address with the level editor's current round and plays the refusal sound
 * on a match; a null object or a closed editor never refuses.
 */
#include "editor/properties/containers/edited_round_guard.h"

#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "game/bricks/layout/brick_layout.h"

namespace {
bool IsEditedRound(const CObject* object)
{
    const CLevelEditorWindow* editor = GetLevelEditor();
    return object != nullptr && editor != nullptr && editor->GetRound() == object;
}
} // namespace

bool RefuseToLoseEditedRound(const CObject* object)
{
    if (!IsEditedRound(object))
        return false;
    PlayRefusalSound();
    return true;
}

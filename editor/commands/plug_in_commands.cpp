// Plug-ins and spawning of the selected bricks.

#include <memory>

#include "editor/clipboard/object_clipboard.h"
#include "editor/commands/command_queries.h"
#include "editor/commands/editor_commands.h"
#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_plug_in.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"

namespace {

// What the clipboard's object offers as plug-ins: a plug-in itself, a
// brick's plug-ins, or those of a selection's first brick; null when it
// offers none (a selection without bricks, or with a null first entry).
CBrickPlugIn* PlugInSourceOf(CObject& object)
{
    // The result points at the object itself or into it and passes no ownership, so the caller
    // must keep the object alive while using it.
    if (object.IsKindOf(CBrickPlugIn::SGetClassInfo()))
        return static_cast<CBrickPlugIn*>(&object);
    if (object.IsKindOf(CBrickBase::SGetClassInfo()))
        return &static_cast<CBrickBase&>(object).GetPlugIns();
    if (object.IsKindOf(CSelectedBricks::SGetClassInfo()))
    {
        // Only the first brick counts: from a copied selection of three bricks, the plug-ins of
        // the second and third are ignored.
        CBrickBase* first = static_cast<CSelectedBricks&>(object).GetFirst();
        return first != nullptr ? &first->GetPlugIns() : nullptr;
    }
    return nullptr;
}

void SetSpawning(CLevelEditorWindow& editor, bool spawned)
{
    if (!EditorCanEditSelection(editor))
        return;
    const CSelectedBricks& selection = editor.GetSelection();
    for (uint32_t i = 0; i < selection.GetCount(); i++)
    {
        // An entry of the selection can be null, so each is tested before use, here and in the
        // loops below.
        if (CBrickBase* brick = selection.Get(i))
            brick->m_SpawnedByBrickLayer = spawned;
    }
}

} // namespace

void EditorCommandPasteReplacementPlugIn(CLevelEditorWindow& editor)
{
    if (!EditorHasPlugInSource(editor))
        return;
    // Owned here until the function returns. The source found next may lie inside this object, so
    // it has to outlive the loop over the bricks.
    std::unique_ptr<CObject> pasted(CObjectClipboard::Get().Paste(false));
    CBrickPlugIn* source = pasted != nullptr ? PlugInSourceOf(*pasted) : nullptr;
    if (source == nullptr)
    {
        // The query above may pass and the paste still yield nothing usable; the bricks then keep
        // their plug-ins and a sound tells the person.
        PlayRefusalSound();
        return;
    }
    const CSelectedBricks& selection = editor.GetSelection();
    for (uint32_t i = 0; i < selection.GetCount(); i++)
    {
        // Each brick gets an object of its own, so three selected bricks cause three calls of
        // CreateSameClass. The source itself is never handed over, since it goes away with the
        // pasted object.
        if (CBrickBase* brick = selection.Get(i))
            brick->ReplacePlugIns(static_cast<CBrickPlugIn*>(source->CreateSameClass()));
    }
}

void EditorCommandRemoveAllPlugIns(CLevelEditorWindow& editor)
{
    if (!EditorCanEditSelection(editor))
        return;
    const CSelectedBricks& selection = editor.GetSelection();
    for (uint32_t i = 0; i < selection.GetCount(); i++)
    {
        // Null is passed where the paste command passes a new plug-in: the old ones go and nothing
        // is supplied in their place.
        if (CBrickBase* brick = selection.Get(i))
            brick->ReplacePlugIns(nullptr);
    }
}

void EditorCommandSpawningOff(CLevelEditorWindow& editor)
{
    SetSpawning(editor, false);
}

void EditorCommandSpawningOn(CLevelEditorWindow& editor)
{
    SetSpawning(editor, true);
}

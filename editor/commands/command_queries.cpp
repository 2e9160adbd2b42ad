/*
 * Answers from the round, the selection and the clipboard whether a command may run.
 * EditorHasPlugInSource asks about the selection first, so the clipboard is left alone when
 * nothing can be edited.
 */
#include "editor/commands/command_queries.h"

#include "editor/clipboard/object_clipboard.h"
#include "editor/window/level_editor_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_plug_in.h"

bool EditorHasSelection(const CLevelEditorWindow& editor)
{
    return editor.GetFirstSelected() != nullptr;
}

bool EditorCanEditSelection(const CLevelEditorWindow& editor)
{
    return editor.IsRoundEditable() && EditorHasSelection(editor);
}

bool EditorCanEditSeveral(const CLevelEditorWindow& editor)
{
    return editor.IsRoundEditable() && editor.GetSelection().GetCount() > 1;
}

bool EditorHasPlugInSource(const CLevelEditorWindow& editor)
{
    if (!EditorCanEditSelection(editor))
        return false;
    CObjectClipboard& clipboard = CObjectClipboard::Get();
    // The clipboard object keeps the class it found, so these three questions read an unchanged
    // block at most once.
    return clipboard.HoldsClass(CBrickPlugIn::SGetClassInfo()) || clipboard.HoldsClass(CBrickBase::SGetClassInfo()) ||
           clipboard.HoldsClass(CSelectedBricks::SGetClassInfo());
}

// Selection by likeness with the first selected brick, and by the scripts
// that name it.

#include "editor/commands/command_queries.h"
#include "editor/commands/editor_commands.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/reference_visitor.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/plug_ins/brick_plug_in_simultaneous.h"
#include "game/bricks/scripts/script_reference_to_target.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"

namespace {

using BrickLikeness = bool (*)(CBrickBase& brick, CBrickBase& reference);

// Every brick on the playfield like the reference, in the sprite list's
// order, becomes the selection.
void SelectAllLike(CLevelEditorWindow& editor, BrickLikeness isLike)
{
    // The reference is dereferenced for each brick below, so a selection must exist before the
    // walk starts.
    if (!EditorHasSelection(editor))
        return;
    CBrickBase* reference = editor.GetFirstSelected();
    // Matches are gathered apart and handed over after the walk, so the old selection stays whole
    // while bricks are compared. With sprites A, B, C and C alone selected, a test that A and C
    // pass gives the selection A, C: list order, not reference first.
    CDynamicArray<CObject*> kept;
    for (CSprite* sprite = GetPlayfield()->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = CLevelEditorWindow::EditableBrickOn(sprite);
        if (brick != nullptr && isLike(*brick, *reference))
            kept.Add(brick);
    }
    editor.SetSelection(kept);
}

// Remembers the last brick met and lists it, once, whenever one of its
// scripts names the reference as its target.
class CReferringBrickCollector : public CReferenceVisitor
{
public:
    explicit CReferringBrickCollector(const CBrickBase* reference)
        : m_pReference(reference)
    {
    }

    void VisitObject(CObject* object) override
    {
        if (object == nullptr)
            return;
        // A script reference doesn't say here which brick holds it, so the walk must meet a brick
        // before its scripts. Visiting brick A, two references to the target, then brick B and a
        // reference to another brick lists A once and B not at all. A reference met before any
        // brick is passed over.
        if (object->IsKindOf(CBrickBase::SGetClassInfo()))
            m_pLastBrick = static_cast<CBrickBase*>(object);
        else if (object->IsKindOf(CScriptReferenceToTarget::SGetClassInfo()) && m_pLastBrick != nullptr &&
                 static_cast<CScriptReferenceToTarget*>(object)->Matches(m_pReference) && !IsListed(m_pLastBrick))
            m_Found.Add(m_pLastBrick);
    }
    void VisitListReference(int32_t, const Property*, void*) override {}

    const CDynamicArray<CObject*>& GetFound() const { return m_Found; }

private:
    bool IsListed(const CObject* brick) const
    {
        // The whole list is searched, not just its end, so a brick that the walk meets again later
        // is still found.
        for (uint32_t i = 0; i < m_Found.GetCount(); i++)
        {
            if (m_Found[i] == brick)
                return true;
        }
        return false;
    }

    const CBrickBase* m_pReference;
    CBrickBase* m_pLastBrick = nullptr;
    CDynamicArray<CObject*> m_Found;
};

} // namespace

void EditorCommandSelectSameName(CLevelEditorWindow& editor)
{
    SelectAllLike(editor, [](CBrickBase& brick, CBrickBase& reference) {
        return brick.GetName().Compare(reference.GetName()) == 0;
    });
}

void EditorCommandSelectSameStyle(CLevelEditorWindow& editor)
{
    SelectAllLike(editor, [](CBrickBase& brick, CBrickBase& reference) {
        return brick.m_StyleSheet == reference.m_StyleSheet;
    });
}

void EditorCommandSelectSameType(CLevelEditorWindow& editor)
{
    SelectAllLike(editor, [](CBrickBase& brick, CBrickBase& reference) {
        // The exact class counts: a brick of a derived class is not like one of its base class,
        // though IsKindOf would accept it.
        return brick.GetClassInfo() == reference.GetClassInfo();
    });
}

void EditorCommandSelectSamePlugIns(CLevelEditorWindow& editor)
{
    SelectAllLike(editor, [](CBrickBase& brick, CBrickBase& reference) {
        // Plug-ins are compared by their properties, not by address, so two bricks holding
        // separate but equal plug-ins match.
        return brick.GetPlugIns().AllPropertiesEqual(reference.GetPlugIns());
    });
}

void EditorCommandSelectReferencesToThis(CLevelEditorWindow& editor)
{
    CBrickLayout* round = editor.GetRound();
    if (!EditorHasSelection(editor) || round == nullptr)
        return;
    CReferringBrickCollector collector(editor.GetFirstSelected());
    round->VisitReferences(collector);
    // The result replaces the selection even when nothing was found. The reference brick itself
    // stays selected only if one of its own scripts names it.
    editor.SetSelection(collector.GetFound());
}

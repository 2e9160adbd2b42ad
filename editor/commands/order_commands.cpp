// The order of the round's bricks, whose end is drawn in front.
//
// The selected bricks are walked in the round's order, never the
// selection's: from the back (the start of "Bricks") to bring them to the
// front or send them backward, from the front to bring them forward or send
// them to the back. So bricks moved together keep their order among
// themselves, however they were selected.

#include <algorithm>
#include <vector>

#include "editor/commands/command_queries.h"
#include "editor/commands/editor_commands.h"
#include "editor/window/level_editor_window.h"
#include "game/bricks/layout/brick_layout.h"

namespace {

// Where the brick at index goes, in the order after it was taken out.
using OrderMove = uint32_t (*)(const CBrickLayout& round, const CSelectedBricks& selection, uint32_t index);

int32_t IndexOf(const CBrickLayout& round, const CBrickBase* brick)
{
    for (uint32_t i = 0; i < round.GetBrickCount(); i++)
    {
        if (round.GetBrick(i) == brick)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void MoveSelected(CLevelEditorWindow& editor, bool fromTheFront, OrderMove move)
{
    CBrickLayout* round = editor.GetRound();
    if (!EditorCanEditSelection(editor) || round == nullptr)
        return;
    const CSelectedBricks& selection = editor.GetSelection();
    std::vector<CBrickBase*> walk;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        if (selection.Contains(round->GetBrick(i)))
            walk.push_back(round->GetBrick(i));
    }
    if (fromTheFront)
        std::reverse(walk.begin(), walk.end());
    for (CBrickBase* brick : walk)
    {
        const int32_t index = IndexOf(*round, brick);
        if (index >= 0)
            round->MoveBrick(static_cast<uint32_t>(index), move(*round, selection, static_cast<uint32_t>(index)));
    }
    editor.RelayRound(true);
}

uint32_t ToFront(const CBrickLayout& round, const CSelectedBricks&, uint32_t)
{
    return round.GetBrickCount() - 1;
}

uint32_t ToBack(const CBrickLayout&, const CSelectedBricks&, uint32_t)
{
    return 0;
}

// Just past the first unselected brick after it; the end when none.
uint32_t Forward(const CBrickLayout& round, const CSelectedBricks& selection, uint32_t index)
{
    uint32_t next = index + 1;
    while (next < round.GetBrickCount() && selection.Contains(round.GetBrick(next)))
        next++;
    return next < round.GetBrickCount() ? next : round.GetBrickCount() - 1;
}

// Just before the first unselected brick before it; the start when none.
uint32_t Backward(const CBrickLayout& round, const CSelectedBricks& selection, uint32_t index)
{
    uint32_t previous = index;
    while (previous > 0 && selection.Contains(round.GetBrick(previous - 1)))
        previous--;
    return previous > 0 ? previous - 1 : 0;
}

} // namespace

void EditorCommandBringForward(CLevelEditorWindow& editor)
{
    MoveSelected(editor, true, Forward);
}

void EditorCommandBringToFront(CLevelEditorWindow& editor)
{
    MoveSelected(editor, false, ToFront);
}

void EditorCommandSendToBack(CLevelEditorWindow& editor)
{
    MoveSelected(editor, true, ToBack);
}

void EditorCommandSendBackward(CLevelEditorWindow& editor)
{
    MoveSelected(editor, false, Backward);
}

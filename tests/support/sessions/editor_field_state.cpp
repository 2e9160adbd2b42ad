/*
 * Takes a snapshot of the editor's field and compares two of them, so that a test can tell whether
 * a key leaked through to it. ReadField copies addresses and property texts, and ChangeOnTheField
 * names the first difference it meets, going from the editor to the bricks, the object's rows, the
 * selection, the windows and the chosen style. Both snapshots should be read with the same window
 * object, as its rows are paired by position and its brick's text is left out.
 */
#include "tests/support/sessions/editor_field_state.h"

#include "editor/palette/editor_tool_palette.h"
#include "editor/window/level_editor_window.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/properties/property.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "tests/support/files/object_forms.h"

namespace {

// The object's values, property by property; a round's without its bricks,
// which are read one by one.
std::vector<std::pair<const Property*, std::string>> RowsOf(const CObject& object)
{
    std::vector<std::pair<const Property*, std::string>> rows;
    const CClassInfo* info = object.GetClassInfo();
    for (uint32_t i = 0; i < info->GetPropertyCount(); i++)
    {
        const Property* property = info->GetProperty(i);
        if (std::string(property->GetName()) == "Bricks")
            continue;
        CString value;
        object.AppendPropertyText(property, value, false);
        rows.emplace_back(property, std::string(property->GetName()) + "=" + value.GetText());
    }
    return rows;
}

} // namespace

FieldState ReadField(const CObject* windowObject)
{
    // With no editor open the state keeps its defaults, so two reads with the editor closed
    // compare as equal.
    FieldState state;
    CLevelEditorWindow* editor = GetLevelEditor();
    state.editor = editor;
    if (editor == nullptr)
        return state;
    CBrickLayout* round = editor->GetRound();
    // Read only while the round holds it: a key may have deleted the brick.
    const CObject* shown = round;
    for (uint32_t i = 0; i < round->GetBrickCount(); i++)
    {
        CBrickBase* brick = round->GetBrick(i);
        state.bricks.push_back(brick);
        // The window object's own text stays empty here but keeps its place, so that brickTexts
        // and bricks share their indexes. Its values are compared row by row instead.
        state.brickTexts.push_back(brick == windowObject ? std::string() : ObjectText(brick));
        if (brick == windowObject)
            shown = brick;
    }
    state.windowObjectRows = RowsOf(*shown);
    for (uint32_t i = 0; i < editor->GetSelection().GetCount(); i++)
        state.selection.push_back(editor->GetSelection().Get(i));
    for (CJWindow* window = editor->GetFrontChild(); window != nullptr; window = window->GetNextSibling())
        if (!window->IsDying())
            state.windows.push_back(window);
    for (CJWindow* window = GetScreenWindow()->GetFrontChild(); window != nullptr; window = window->GetNextSibling())
        if (!window->IsDying())
            state.rootWindows.push_back(window);
    state.chosenStyle = editor->GetToolPalette()->GetSelectedStyleIndex();
    return state;
}

std::string ChangeOnTheField(const FieldState& before, const FieldState& after,
                             const std::vector<const Property*>& windowRows)
{
    if (after.editor != before.editor)
        return "the editor closed or opened again";
    // This must come before the loop over the texts: equal brick lists mean equally many texts,
    // which makes the index good for both states.
    if (after.bricks != before.bricks)
        return "a brick came, went or moved in the order (" + std::to_string(before.bricks.size()) + " bricks, then " +
               std::to_string(after.bricks.size()) + ")";
    for (size_t i = 0; i < before.brickTexts.size(); i++)
        if (before.brickTexts[i] != after.brickTexts[i])
            return "brick " + std::to_string(i) + " changed:\n" + before.brickTexts[i] + "\nto\n" + after.brickTexts[i];
    for (size_t i = 0; i < before.windowObjectRows.size() && i < after.windowObjectRows.size(); i++)
    {
        const auto& [property, text] = before.windowObjectRows[i];
        bool shownRow = false;
        for (const Property* row : windowRows)
            shownRow = shownRow || row == property;
        if (!shownRow && text != after.windowObjectRows[i].second)
            return "a value the window's row does not show changed: " + text + " to " +
                   after.windowObjectRows[i].second;
    }
    if (after.selection != before.selection)
        return "the selection changed";
    if (after.windows != before.windows)
        return "a window over the field opened or closed";
    if (after.rootWindows != before.rootWindows)
        return "a window opened or closed on the screen";
    // A background the palette's box took offers other styles.
    const bool backgroundShown = after.windowObjectRows != before.windowObjectRows;
    // A differing row that gets this far is one the window shows, as the loop above has returned
    // for the others. With the rows equal, a new chosen style counts as a change.
    if (after.chosenStyle != before.chosenStyle && !backgroundShown)
        return "the palette's chosen style changed";
    return std::string();
}

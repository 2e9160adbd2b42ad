#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CBrickBase;
class CJWindow;
class CLevelEditorWindow;
class CObject;
class Property;

// What the level editor's field holds, read before a key and after it, so
// that a test sees whether the key reached the field: the round's bricks
// in their order, each whole, the round's own values, the selection, the
// windows over the field and on the screen, the palette's chosen style,
// the editor. The object a property window shows is kept row by row: the
// row that has the keys may change as the window shows it.
struct FieldState
{
    std::vector<const CBrickBase*> bricks;
    std::vector<std::string> brickTexts;
    std::vector<std::pair<const Property*, std::string>> windowObjectRows;
    std::vector<const CObject*> selection;
    std::vector<const CJWindow*> windows;
    std::vector<const CJWindow*> rootWindows;
    int32_t chosenStyle = -1;
    const CLevelEditorWindow* editor = nullptr;
};

// The field now; the round's values stand as the window's object's when
// no property window shows another (windowObject null or no brick of the
// round).
FieldState ReadField(const CObject* windowObject);

// What changed on the field from one state to the other, leaving out the
// given rows of the window's object; empty when nothing did.
std::string ChangeOnTheField(const FieldState& before, const FieldState& after,
                             const std::vector<const Property*>& windowRows);

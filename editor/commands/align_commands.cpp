// Alignment and even spacing of the selected bricks' positions.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "editor/commands/command_queries.h"
#include "editor/commands/editor_commands.h"
#include "editor/window/level_editor_window.h"
#include "game/bricks/base/brick_base.h"

namespace {

// Starting value for the searches below: the smallest starts at plus this and the largest at minus
// this, so the first brick replaces both.
constexpr float kFarAway = 1e9f;

// Null entries are left out, so the result can be shorter than the selection. That is why the
// callers check its size again after EditorCanEditSeveral.
std::vector<CBrickBase*> SelectedBricks(const CLevelEditorWindow& editor)
{
    std::vector<CBrickBase*> bricks;
    const CSelectedBricks& selection = editor.GetSelection();
    for (uint32_t i = 0; i < selection.GetCount(); i++)
    {
        if (CBrickBase* brick = selection.Get(i))
            bricks.push_back(brick);
    }
    return bricks;
}

// Halves go to the even neighbour, so 15.5 and 16.5 both give 16.
float RoundToWhole(double value)
{
    return static_cast<float>(std::nearbyint(value));
}

// Returns a reference, so Align reads and writes the chosen axis through the same call.
float& Coordinate(CBrickBase& brick, bool vertical)
{
    return vertical ? brick.m_StartPosition.y : brick.m_StartPosition.x;
}

// The bricks take their new places unless one of them would lie on a
// brick of the background's own: then they all stay, and the editor says
// why.
void PlaceClearOfTheBackground(CLevelEditorWindow& editor, const std::vector<CBrickBase*>& bricks,
                               const std::function<void()>& place)
{
    // Saved before anything moves and matched to the bricks by index, so the order of bricks must
    // not change until putBack has had its chance to run. putBack refers to these locals and is
    // valid only during this call.
    std::vector<Vector2> places;
    for (const CBrickBase* brick : bricks)
        places.push_back(brick->m_StartPosition);
    const auto putBack = [&] {
        for (size_t i = 0; i < bricks.size(); i++)
            bricks[i]->m_StartPosition = places[i];
    };
    if (!editor.ChangeSelectionClearOfTheBackground(place, putBack))
        editor.RefusePlaceOfTheBackground(true);
}

enum class EAlignTo
{
    Smallest,
    Largest,
    Mean
};

// Gives the bricks one common x or y, taken from their start positions; brick sizes play no part.
// For x values 10, 20 and 32 the targets are 10, 32 or the mean, 62 / 3 = 20.67 rounded to 21.
// Only the mean is rounded: the other two are a brick's own value, fraction included.
void Align(CLevelEditorWindow& editor, bool vertical, EAlignTo target)
{
    if (!EditorCanEditSeveral(editor))
        return;
    const std::vector<CBrickBase*> bricks = SelectedBricks(editor);
    if (bricks.empty())
        return;
    float smallest = kFarAway;
    float largest = -kFarAway;
    double sum = 0.0;
    for (CBrickBase* brick : bricks)
    {
        const float value = Coordinate(*brick, vertical);
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
        sum += value;
    }
    float value = smallest;
    if (target == EAlignTo::Largest)
        value = largest;
    else if (target == EAlignTo::Mean)
        value = RoundToWhole(sum / static_cast<double>(bricks.size()));
    PlaceClearOfTheBackground(editor, bricks, [&] {
        for (CBrickBase* brick : bricks)
            Coordinate(*brick, vertical) = value;
    });
}

} // namespace

void EditorCommandAlignLeft(CLevelEditorWindow& editor)
{
    Align(editor, false, EAlignTo::Smallest);
}

void EditorCommandAlignRight(CLevelEditorWindow& editor)
{
    Align(editor, false, EAlignTo::Largest);
}

void EditorCommandAlignHorizontalCentres(CLevelEditorWindow& editor)
{
    Align(editor, false, EAlignTo::Mean);
}

// Smaller y is higher up, so the top is the smallest value.
void EditorCommandAlignTop(CLevelEditorWindow& editor)
{
    Align(editor, true, EAlignTo::Smallest);
}

void EditorCommandAlignBottom(CLevelEditorWindow& editor)
{
    Align(editor, true, EAlignTo::Largest);
}

void EditorCommandAlignVerticalCentres(CLevelEditorWindow& editor)
{
    Align(editor, true, EAlignTo::Mean);
}

// Spreads the bricks along a diagonal of the box around their positions. From (0, 0), (10, 40) and
// (100, 20) the box is 100 by 40 and the steps are 50 and 20, which gives (0, 0), (50, 20) and
// (100, 40). Bricks at the ends can therefore move as well.
void EditorCommandSpaceEvenly(CLevelEditorWindow& editor)
{
    if (!EditorCanEditSeveral(editor))
        return;
    std::vector<CBrickBase*> bricks = SelectedBricks(editor);
    // A single brick would leave no gaps and make the steps divide by zero.
    if (bricks.size() < 2)
        return;
    Vector2 smallest{kFarAway, kFarAway};
    Vector2 largest{-kFarAway, -kFarAway};
    CBrickBase* leftmost = nullptr;
    CBrickBase* rightmost = nullptr;
    for (CBrickBase* brick : bricks)
    {
        const Vector2& p = brick->m_StartPosition;
        // On equal x the first brick met is kept. If all share one x, leftmost and rightmost are
        // the same brick and the line starts at the smallest y.
        if (p.x < smallest.x)
        {
            smallest.x = p.x;
            leftmost = brick;
        }
        if (p.x > largest.x)
        {
            largest.x = p.x;
            rightmost = brick;
        }
        smallest.y = std::min(smallest.y, p.y);
        largest.y = std::max(largest.y, p.y);
    }
    const double gaps = static_cast<double>(bricks.size() - 1);
    const double stepX = (static_cast<double>(largest.x) - smallest.x) / gaps;
    double stepY = (static_cast<double>(largest.y) - smallest.y) / gaps;
    double y = smallest.y;
    // Falling from left to right: the line starts at the bottom.
    if (leftmost->m_StartPosition.y > rightmost->m_StartPosition.y)
    {
        y = largest.y;
        stepY = -stepY;
    }
    // The wider spread decides which coordinate orders the bricks, and equal spreads go by y. The
    // stable sort keeps bricks with equal values in selection order.
    const bool byX = largest.x - smallest.x > largest.y - smallest.y;
    std::stable_sort(bricks.begin(), bricks.end(), [byX](const CBrickBase* a, const CBrickBase* b) {
        return byX ? a->m_StartPosition.x < b->m_StartPosition.x : a->m_StartPosition.y < b->m_StartPosition.y;
    });
    PlaceClearOfTheBackground(editor, bricks, [&] {
        double x = smallest.x;
        for (CBrickBase* brick : bricks)
        {
            // Only the stored place is rounded, not the running x and y, so errors don't add up:
            // four bricks over 100 step by 33.33 and land on 0, 33, 67 and 100.
            brick->m_StartPosition = Vector2{RoundToWhole(x), RoundToWhole(y)};
            x += stepX;
            y += stepY;
        }
    });
}

/*
 * Walks a window tree depth first and collects the texts a person could read in it, each labelled
 * with the window's own class and the place it came from. A window's own text comes first, then
 * the tooltips, rows, tree nodes or grid labels its class has, then the tooltip a simulated hover
 * brings up. The steps append to one vector, so the result keeps the order of the walk: parent
 * before children, front before back.
 */
#include "tests/support/ui/shown_texts.h"

#include <cstdint>
#include <typeinfo>

#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "engine/core/lists/tree_source.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/screen/screen_window.h"
#include "tests/support/sessions/typed_text_steps.h"

namespace {

// The class's own name, without the compiler's length prefix ("12CJListBox").
std::string KindOf(const CJWindow& window)
{
    // The reference makes typeid give the class of the object itself, not CJWindow, so a derived
    // window is labelled by its own kind.
    std::string name = typeid(window).name();
    size_t letters = 0;
    while (letters < name.size() && name[letters] >= '0' && name[letters] <= '9')
        letters++;
    return name.substr(letters);
}

// A tree's nodes deeper than this are a loop, not folders.
constexpr int32_t kDeepestFolder = 32;

// Every node below the handle, as the rows show it once each folder on
// the way is opened: a list's folders not opened yet hold names as well.
void AddTreeNodes(CTreeSource& source, int32_t handle, int32_t depth, const std::string& where,
                  std::vector<ShownText>& texts)
{
    // AddListTexts starts at depth 0, so children are still read at depth 32 and the call at 33
    // returns: at most 33 levels of nodes.
    if (depth > kDeepestFolder)
        return;
    const uint32_t children = source.GetChildCount(handle);
    for (uint32_t i = 0; i < children; i++)
    {
        const int32_t child = source.GetChild(handle, i);
        // A hidden node is skipped with everything below it.
        if (child < 0 || !source.IsShown(child))
            continue;
        texts.push_back({where, Units(source.GetDisplayName(child))});
        AddTreeNodes(source, child, depth + 1, where, texts);
    }
}

// Reads the rows first, then the whole tree behind them, so a node that also stands in a row can
// be listed twice.
void AddListTexts(CJListBox& list, const std::string& kind, std::vector<ShownText>& texts)
{
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        texts.push_back({kind + " row " + std::to_string(row), Units(text)});
    }
    if (CTreeSource* source = list.GetSource())
        AddTreeNodes(*source, source->GetRoot(), 0, kind + " tree node", texts);
}

// The tooltip the window shows with the pointer resting on its middle, and
// where a status line takes tooltips in place of the box, what it then
// reads; both put back as they were.
void AddHoverTooltip(CJWindow& window, const std::string& kind, std::vector<ShownText>& texts)
{
    CScreenWindow* root = GetScreenWindow();
    // A window with children is passed over unless it is a button; its shown children get their
    // own turn from AddShownTree.
    if (root == nullptr || (window.HasChildren() && dynamic_cast<CJButton*>(&window) == nullptr))
        return;
    // Copied before the tooltip is cleared, to compare with and restore after the hover.
    CJWindow* target = root->GetTooltipTarget();
    const CString targetText = target != nullptr ? target->GetText() : CString();
    root->ClearTooltip();
    const CRect& rect = window.GetScreenRect();
    window.OnHover(CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    if (root->GetTooltipText().HasText())
        texts.push_back({kind + " hover tooltip", Units(root->GetTooltipText())});
    // A changed text means the hover wrote into the target; the old text goes back so the next
    // window starts from the same state.
    if (target != nullptr && target->GetText().Compare(targetText) != 0)
    {
        texts.push_back({kind + " hover tooltip in " + KindOf(*target), Units(target->GetText())});
        target->SetText(targetText);
    }
    root->ClearTooltip();
}

void AddWindowTexts(CJWindow& window, std::vector<ShownText>& texts)
{
    const std::string kind = KindOf(window);
    if (window.GetText().HasText())
        texts.push_back({kind + " text", Units(window.GetText())});
    if (auto* button = dynamic_cast<CJButton*>(&window); button != nullptr && button->GetTooltipText().HasText())
        texts.push_back({kind + " tooltip", Units(button->GetTooltipText())});
    if (auto* label = dynamic_cast<CJStaticText*>(&window); label != nullptr && label->GetTooltipText().HasText())
        texts.push_back({kind + " tooltip", Units(label->GetTooltipText())});
    if (auto* list = dynamic_cast<CJListBox*>(&window))
        AddListTexts(*list, kind, texts);
    if (auto* grid = dynamic_cast<CImageBrowserWindow*>(&window))
    {
        for (uint32_t cell = 0; cell < grid->GetCellCount(); cell++)
            texts.push_back({kind + " cell " + std::to_string(cell), Units(grid->GetCell(cell)->m_Label)});
    }
    AddHoverTooltip(window, kind, texts);
}

void AddShownTree(CJWindow& window, std::vector<ShownText>& texts)
{
    AddWindowTexts(window, texts);
    for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        // A hidden or dying child cuts off its whole branch, but the root given to TextsShownBy is
        // read without this check.
        if (child->IsVisible() && !child->IsDying())
            AddShownTree(*child, texts);
    }
}

} // namespace

std::vector<ShownText> TextsShownBy(CJWindow* root)
{
    std::vector<ShownText> texts;
    if (root != nullptr)
        AddShownTree(*root, texts);
    return texts;
}

std::string ListedTexts(const std::vector<ShownText>& texts)
{
    std::string listed;
    for (const ShownText& text : texts)
        listed += "\n  " + text.where + ": " + Shown(text.text);
    return listed;
}

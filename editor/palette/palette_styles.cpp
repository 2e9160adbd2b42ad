// The palette's style buttons: every style, in what order, which of them
// the round's background offers, and which one is chosen.

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/palette/style_offer.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/program/notice_text.h"
#include "engine/graphics/frames/frame.h"
#include "engine/object/class_info.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"

namespace {

CLocalizedString s_OfferedOnlyOver("%s, offered over \"%s\" only",
                                   "The tooltip of a greyed style in the editor's palette: the kind of brick the "
                                   "style makes, then the background whose rounds may use it");

CBrickStyleSheet* StyleSheetAt(int32_t index)
{
    return GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(index));
}

const char* BrickClassNameOf(int32_t index)
{
    CBrickStyleSheet* sheet = StyleSheetAt(index);
    return sheet != nullptr ? sheet->GetBrickClass()->GetClassName() : "";
}

// The picture the button shows: none where the style has no button
// sequence, and the button shows the style's name.
CFrame* ButtonPictureOf(int32_t index)
{
    CBrickStyleSheet* sheet = StyleSheetAt(index);
    return sheet != nullptr ? sheet->GetEditorButtonImage() : nullptr;
}

// The name the button bears: the style sheet's own, else its file's.
CString StyleSheetName(int32_t index)
{
    CBrickStyleSheet* sheet = StyleSheetAt(index);
    if (sheet != nullptr && !sheet->m_Name.m_Shown.IsEmpty())
        return sheet->m_Name.m_Shown;
    return TextOfFileName(GetBrickStyleSheetLibrary().GetName(static_cast<uint32_t>(index)).FilePart());
}

// A greyed style's tooltip: the kind, and the background that offers it.
CString OfferedOnlyOverText(CBrickStyleSheet& sheet)
{
    CString text;
    FormatNotice(text, {GetBackgroundLibrary().GetName(static_cast<uint32_t>(sheet.GetTheme()))},
                 s_OfferedOnlyOver.GetText().GetText(), sheet.GetBrickTypeDisplayName().GetText(), kFileNamePlace);
    return text;
}

// The order the palette's buttons stood in, kept from one palette to the
// next while the person stays in the editor: another round (stepped to,
// chosen in the Rounds window, left unsaved) and a test play make the
// palette afresh, and a style made meanwhile keeps its place after the
// others, every other button where the person knows it. Empty as the
// editor opens from the menus.
std::vector<int32_t> s_KeptStyleOrder;

// Where the style stood in the kept order; after every kept one when new.
size_t KeptPlaceOf(int32_t styleIndex)
{
    const auto found = std::find(s_KeptStyleOrder.begin(), s_KeptStyleOrder.end(), styleIndex);
    return static_cast<size_t>(found - s_KeptStyleOrder.begin());
}

void KeepStyleOrder(const CDynamicArray<int32_t>& order)
{
    s_KeptStyleOrder.assign(order.begin(), order.end());
}

} // namespace

void CEditorToolPalette::ForgetKeptStyleOrder()
{
    s_KeptStyleOrder.clear();
}

bool CEditorToolPalette::CompareStyleSheetsForPalette(int32_t a, int32_t b)
{
    const bool commonA = IsCommonStyleSheet(a);
    if (commonA != IsCommonStyleSheet(b))
        return commonA;
    const int32_t byClass = std::strcmp(BrickClassNameOf(a), BrickClassNameOf(b));
    if (byClass != 0)
        return byClass < 0;
    return a < b;
}

void CEditorToolPalette::CollectStyles()
{
    m_StyleIndexes.RemoveAll();
    const int32_t count = static_cast<int32_t>(GetBrickStyleSheetLibrary().GetCount());
    for (int32_t i = 1; i < count; i++)
    {
        if (IsStyleUsable(i))
            m_StyleIndexes.Add(i);
    }
    // Insertion sort: the lists are short and the order must be stable.
    for (uint32_t i = 1; i < m_StyleIndexes.GetCount(); i++)
    {
        const int32_t moving = m_StyleIndexes[i];
        uint32_t j = i;
        for (; j > 0 && CompareStyleSheetsForPalette(moving, m_StyleIndexes[j - 1]); j--)
            m_StyleIndexes[j] = m_StyleIndexes[j - 1];
        m_StyleIndexes[j] = moving;
    }
    std::stable_sort(m_StyleIndexes.begin(), m_StyleIndexes.end(),
                     [](int32_t a, int32_t b) { return KeptPlaceOf(a) < KeptPlaceOf(b); });
    KeepStyleOrder(m_StyleIndexes);
}

bool CEditorToolPalette::IsOffered(int32_t styleIndex) const
{
    CBrickLayout* round = m_pEditor->GetRound();
    return round != nullptr && IsStyleOfferedFor(styleIndex, round->m_Background);
}

void CEditorToolPalette::BuildStylePalette(int32_t chosenStyle)
{
    for (uint32_t i = m_StyleButtons.GetCount(); i > 0; i--)
        m_StyleButtons[i - 1]->Destroy();
    m_StyleButtons.RemoveAll();
    m_SelectedStyle = -1;
    CJToggleButton* chosen = nullptr;
    for (uint32_t i = 0; i < m_StyleIndexes.GetCount(); i++)
    {
        AddStyleButton(i);
        if (m_StyleButtons[i]->IsEnabled() && (chosen == nullptr || m_StyleIndexes[i] == chosenStyle))
            chosen = m_StyleButtons[i];
    }
    if (chosen != nullptr)
        chosen->Click();
}

void CEditorToolPalette::AddStyleButton(uint32_t position)
{
    const int32_t index = m_StyleIndexes[position];
    CBrickStyleSheet* sheet = StyleSheetAt(index);
    CJButton* previous = position > 0 ? m_StyleButtons[position - 1] : nullptr;
    CJToggleButton* button = new CJToggleButton(this, StyleSheetName(index), previous);
    CLevelEditorWindow* editor = m_pEditor;
    button->SetDoubleClickCommand(new CMemberCommand(editor, [sheet] { OpenObjectProperties(sheet, sheet); }));
    m_StyleButtons.Add(button);
    ShowStylePicture(position);
    const bool offered = IsOffered(index);
    button->SetEnabled(offered);
    // Greyed, it tells which background offers it when the pointer rests
    // on it.
    button->SetMovesWhenDisabled(!offered);
    const CString tooltip = offered ? sheet->GetBrickTypeDisplayName() : OfferedOnlyOverText(*sheet);
    button->SetTooltipText(&tooltip, true);
    if (position == 0)
        AddChild(button, place::BELOW_ANCHOR, m_pSnapBox);
    else if (position % kStyleButtonsPerRow == 0)
        AddChild(button, place::BELOW_ANCHOR, m_StyleButtons[position - kStyleButtonsPerRow]);
    else
        AddChild(button, place::RIGHT_OF_PREVIOUS_BOTTOMS_ALIGNED, previous);
}

// The button keeps its size whatever the picture's.
void CEditorToolPalette::ShowStylePicture(uint32_t position)
{
    CJToggleButton* button = m_StyleButtons[position];
    button->SetImages(ButtonPictureOf(m_StyleIndexes[position]), false, true);
    button->SetSize(kStyleButtonWidth, kStyleButtonHeight);
}

// A style made while the editor is open joins the palette at once, its
// button after the others, which stay where the person knows them; the
// palette takes its sorted order the next time it opens. Offered over the
// round's background, the new style becomes the chosen one; greyed, the
// chosen style stays.
bool CEditorToolPalette::OnStyleAdded(void* palette, CMessage& message)
{
    const auto& added = static_cast<const CItemAddedToVirtualArrayMessage&>(message);
    auto* self = static_cast<CEditorToolPalette*>(palette);
    if (added.m_pList != &GetBrickStyleSheetLibrary() || !IsStyleUsable(added.m_Index))
        return false;
    const int32_t chosen = self->IsOffered(added.m_Index) ? added.m_Index : self->GetSelectedStyleIndex();
    self->m_StyleIndexes.Add(added.m_Index);
    KeepStyleOrder(self->m_StyleIndexes);
    self->BuildStylePalette(chosen);
    return false;
}

// A button given a picture takes the picture's size, and grows the palette
// to hold it, before it is set back to a cell's size: the palette keeps its
// own, and a button whose picture stays is left alone.
void CEditorToolPalette::ShowStylePictures()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    for (uint32_t i = 0; i < m_StyleButtons.GetCount(); i++)
        if (m_StyleButtons[i]->GetImage() != ButtonPictureOf(m_StyleIndexes[i]))
            ShowStylePicture(i);
    if (GetWidth() != width || GetHeight() != height)
        SetSize(width, height);
}

bool CEditorToolPalette::OnSequenceRebuilt(void* palette, CMessage&)
{
    static_cast<CEditorToolPalette*>(palette)->ShowStylePictures();
    return false;
}

void CEditorToolPalette::SelectStyleOf(const CBrickBase& brick)
{
    for (uint32_t i = 0; i < m_StyleIndexes.GetCount(); i++)
    {
        if (m_StyleIndexes[i] == brick.m_StyleSheet && m_StyleButtons[i]->IsEnabled())
        {
            m_StyleButtons[i]->Click();
            return;
        }
    }
}

int32_t CEditorToolPalette::GetSelectedStyleIndex() const
{
    return m_SelectedStyle >= 0 ? m_StyleIndexes[static_cast<uint32_t>(m_SelectedStyle)] : -1;
}

#include "editor/palette/editor_tool_palette.h"

#include "editor/palette/style_offer.h"
#include "editor/tools/editor_polygon_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/settings/settings.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"

namespace {

const CString kPolygonCaption("Ed.Poly");
const CString kSnapCaption("Snap Tool");
constexpr int32_t kKeyP = 80;
constexpr int32_t kPlaceBelow = 7;
constexpr int32_t kPlaceRightOf = 14;
constexpr int32_t kDefaultSnapRadius = 6;

const char* MainSettingsFile()
{
    return GetGeneralSettings().GetFileName();
}

} // namespace

CEditorToolPalette::CEditorToolPalette(CLevelEditorWindow* editor)
    : CJToolWindow(editor, 1)
    , m_pQuantityLabel(nullptr)
    , m_pQuantityText(nullptr)
    , m_pPolygonBox(nullptr)
    , m_pSnapBox(nullptr)
    , m_pEditor(editor)
    , m_PolygonOn(0)
    , m_Snap(0)
    , m_SelectedStyle(-1)
    , m_SnapRadius(kDefaultSnapRadius)
{
    m_pQuantityLabel = new CJStaticText(this, "Qty Selected:");
    AddChild(m_pQuantityLabel, 1);
    m_pQuantityText = new CJStaticText(this, "0");
    AddChild(m_pQuantityText, kPlaceRightOf, m_pQuantityLabel);
    m_pPolygonBox = new CJCheckBox(this, &kPolygonCaption, &m_PolygonOn);
    m_pPolygonBox->SetHotkeyWithKeyName(kKeyP);
    AddChild(m_pPolygonBox, kPlaceBelow, m_pQuantityLabel);
    m_Snap = ReadSettingInt(MainSettingsFile(), "Editor", "Snap", 1) != 0 ? 1 : 0;
    m_pSnapBox = new CJCheckBox(this, &kSnapCaption, &m_Snap);
    AddChild(m_pSnapBox, kPlaceBelow, m_pPolygonBox);
    CollectStyles();
    const CRect& screen = GetScreenWindow()->GetRect();
    const CRect& own = GetRect();
    const int32_t width = own.right - own.left;
    const int32_t height = own.bottom - own.top;
    SetRect(CRect{screen.right - width, 0, screen.right, height});
}

void CEditorToolPalette::Update(float step)
{
    CJToolWindow::Update(step);
    CEditorPolygonTool* tool = m_pEditor->GetPolygonTool();
    if (tool == nullptr)
        return;
    tool->RefreshState();
    m_pPolygonBox->SetEnabled(tool->IsEnabled());
    if (m_pEditor->GetAttachedTool() != tool && m_pPolygonBox->GetChecked() != 0)
    {
        m_PolygonOn = 0;
        m_pPolygonBox->SetChecked(0);
    }
}

void CEditorToolPalette::OnCommand(CJWindow* source, int32_t code)
{
    if (source == m_pSnapBox)
    {
        SetSnap(m_Snap != 0);
        return;
    }
    if (source == m_pPolygonBox && code == 0)
    {
        SwitchPolygonTool();
        return;
    }
    CJToolWindow::OnCommand(source, code);
}

void CEditorToolPalette::SwitchPolygonTool()
{
    CEditorPolygonTool* tool = m_pEditor->GetPolygonTool();
    if (m_pPolygonBox->GetChecked() == 0 || tool == nullptr)
    {
        m_pEditor->CloseAttachedTool();
        return;
    }
    if (m_pEditor->GetAttachedTool() == tool)
        return;
    m_pEditor->AttachTool(tool);
    tool->SetFocused(true);
}

void CEditorToolPalette::SetSnap(bool on)
{
    m_Snap = on ? 1 : 0;
    m_pSnapBox->SetChecked(on);
    WriteSettingInt(MainSettingsFile(), "Editor", "Snap", m_Snap);
}

void CEditorToolPalette::SetQuantityText(uint32_t count)
{
    m_pQuantityText->SetTextInt(static_cast<int32_t>(count));
}

const CString& CEditorToolPalette::GetQuantityText() const
{
    return m_pQuantityText->GetText();
}

void CEditorToolPalette::CollectStyles()
{
    m_StyleIndexes.RemoveAll();
    m_SelectedStyle = -1;
    CBrickLayout* round = GetPlayfield()->GetCurrentRound();
    if (round == nullptr)
        return;
    const int32_t count = static_cast<int32_t>(GetBrickStyleSheetLibrary().GetCount());
    for (int32_t i = 1; i < count; i++)
    {
        if (IsStyleOfferedFor(i, round->m_Background))
            m_StyleIndexes.Add(i);
    }
    if (m_StyleIndexes.GetCount() > 0)
        m_SelectedStyle = 0;
}

void CEditorToolPalette::SelectStyleOf(const CBrickBase& brick)
{
    for (uint32_t i = 0; i < m_StyleIndexes.GetCount(); i++)
    {
        if (m_StyleIndexes[i] == brick.m_StyleSheet)
            m_SelectedStyle = static_cast<int32_t>(i);
    }
}

int32_t CEditorToolPalette::GetSelectedStyleIndex() const
{
    return m_SelectedStyle >= 0 ? m_StyleIndexes[static_cast<uint32_t>(m_SelectedStyle)] : -1;
}

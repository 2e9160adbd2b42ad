#include "editor/palette/editor_tool_palette.h"

#include <algorithm>

#include "editor/commands/editor_commands.h"
#include "editor/menu/level_editor_menu.h"
#include "editor/tools/editor_polygon_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/messages/engine_messages.h"
#include "engine/core/messages/message_bus.h"
#include "engine/core/settings/settings.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/backgrounds/background_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_texts.h"
#include "game/playfield/round/playfield.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {

const CString kPreviousRoundCaption(u"\u25C4");
const CString kNextRoundCaption(u"\u25BA");
const CString kBackgroundCaption("Background:");
const CString kQuantityCaption("Qty Selected:");
const CString kPolygonCaption("Ed.Poly");
const CString kSnapCaption("Snap Tool");
// Sizes the round name: a round's name is at most as wide as a file path.
const CString kRoundNameSample("Resources/Levels/Round Set/Round Name.Level");
const char kPlacementName[] = "Brick Tool Palette";

constexpr int32_t kKeyP = 80;
constexpr int32_t kDefaultSnapRadius = 6;

const char* MainSettingsFile()
{
    return GetGeneralSettings().GetFileName();
}
} // namespace

CEditorToolPalette::CEditorToolPalette(CLevelEditorWindow* editor)
    : CJToolWindow(editor, 1)
    , m_pEditor(editor)
    , m_pMenuBar(nullptr)
    , m_pPreviousRound(nullptr)
    , m_pRoundNumber(nullptr)
    , m_pNextRound(nullptr)
    , m_pRoundName(nullptr)
    , m_pBackgroundLabel(nullptr)
    , m_pBackground(nullptr)
    , m_pQuantityLabel(nullptr)
    , m_pQuantityText(nullptr)
    , m_pPolygonBox(nullptr)
    , m_pSnapBox(nullptr)
    , m_Snap(0)
    , m_PolygonOn(0)
    , m_SelectedStyle(-1)
    , m_ShownBackground(-1)
    , m_SnapRadius(kDefaultSnapRadius)
    , m_SequenceRebuiltListener(this, &CEditorToolPalette::OnSequenceRebuilt, CSequenceRebuiltMessage::GetClassTypeId())
    , m_StyleAddedListener(this, &CEditorToolPalette::OnStyleAdded, CItemAddedToVirtualArrayMessage::GetClassTypeId())
{
    BuildLevelEditorMenu(*this);
    BuildRoundRow();
    BuildBackgroundAndSwitches();
    CollectStyles();
    BuildStylePalette();
    m_pMenuBar->SetWidth(GetWidth() - 2 * GetMargin());

    const CRect& screen = GetScreenWindow()->GetRect();
    MoveTo(screen.right - GetWidth(), 0);
    LoadPlacement(kPlacementName, false);
    // A palette hidden by a target picker when the editor closed would
    // otherwise be stored hidden, and every later editor would open without
    // menu and styles.
    Show(true, false);
}

void CEditorToolPalette::BuildRoundRow()
{
    const int32_t round = GetPlayfield()->m_RoundIndex;
    m_pPreviousRound = new CJButton(this, kPreviousRoundCaption);
    m_pPreviousRound->SetHotkeyChar(KEY_LEFT);
    m_pPreviousRound->SetCommand(new CMemberCommand(
        this, [this] { StepToRound(-1); }, [] { return CanStepToPreviousRound(); }));
    AddChild(m_pPreviousRound, place::BELOW_PREVIOUS, m_pMenuBar);

    CString number;
    FormatRoundNumber(number, round);
    m_pRoundNumber = new CJButton(this, number);
    CLevelEditorWindow* editor = m_pEditor;
    m_pRoundNumber->SetCommand(new CMemberCommand(editor, [editor] { EditorCommandEditRoundSet(*editor); }));
    AddChild(m_pRoundNumber, place::RIGHT_OF_PREVIOUS, m_pPreviousRound);

    m_pNextRound = new CJButton(this, kNextRoundCaption);
    m_pNextRound->SetHotkeyChar(KEY_RIGHT);
    m_pNextRound->SetCommand(new CMemberCommand(
        this, [this] { StepToRound(1); }, [] { return CanStepToNextRound(); }));
    AddChild(m_pNextRound, place::RIGHT_OF_PREVIOUS, m_pRoundNumber);
    RefreshRoundButtons();

    m_pRoundName = new CJStaticText(this, kRoundNameSample);
    AddChild(m_pRoundName, place::BELOW_ANCHOR, m_pPreviousRound);
    ShowRoundName();
}

bool CEditorToolPalette::ShowRoundName()
{
    CBrickLayout* layout = m_pEditor->GetRound();
    const CString name = layout != nullptr ? layout->m_DisplayName.m_Shown : CString();
    if (name.Compare(m_pRoundName->GetText()) == 0)
        return false;
    m_pRoundName->SetTextOnly(name);
    return true;
}

void CEditorToolPalette::BuildBackgroundAndSwitches()
{
    m_pBackgroundLabel = new CJStaticText(this, kBackgroundCaption);
    AddChild(m_pBackgroundLabel, place::BELOW_ANCHOR, m_pRoundName);
    // As wide as the round row above, or as its longest choice needs.
    const int32_t rowWidth = m_pNextRound->GetRect().right - m_pPreviousRound->GetRect().left;
    m_pBackground = new CJDropDown(this, &GetBackgroundLibrary(), CJDropDown::WIDTH_OF_WIDEST_TEXT, nullptr);
    // A toolbar's choice: a press on the shown background opens the list,
    // which alone takes the keys.
    m_pBackground->SetClickOpens(true);
    AddChild(m_pBackground, place::RIGHT_OF_PREVIOUS_CENTRED, m_pBackgroundLabel);
    m_pBackground->SetWidth(std::max(rowWidth, m_pBackground->GetWidth()));
    if (CBrickLayout* layout = m_pEditor->GetRound())
    {
        m_ShownBackground = layout->m_Background;
        m_pBackground->SelectItem(m_ShownBackground, true);
    }

    m_pQuantityLabel = new CJStaticText(this, kQuantityCaption);
    AddChild(m_pQuantityLabel, place::BELOW_ANCHOR, m_pBackgroundLabel);
    m_pQuantityText = new CJStaticText(this, "0");
    AddChild(m_pQuantityText, place::RIGHT_OF_PREVIOUS, m_pQuantityLabel);

    m_pPolygonBox = new CJCheckBox(this, &kPolygonCaption, &m_PolygonOn);
    m_pPolygonBox->SetHotkeyWithKeyName(kKeyP);
    AddChild(m_pPolygonBox, place::BELOW_ANCHOR, m_pQuantityLabel);

    m_Snap = ReadSettingInt(MainSettingsFile(), "Editor", "Snap", 1) != 0 ? 1 : 0;
    m_pSnapBox = new CJCheckBox(this, &kSnapCaption, &m_Snap);
    AddChild(m_pSnapBox, place::BELOW_ANCHOR, m_pPolygonBox);
}

bool CEditorToolPalette::CanStepToPreviousRound()
{
    return GetPlayfield()->m_RoundIndex > 0;
}

bool CEditorToolPalette::CanStepToNextRound()
{
    const int32_t round = GetPlayfield()->m_RoundIndex;
    if (round < 0 || static_cast<uint32_t>(round) + 1 >= GetPlayfield()->GetRoundCount())
        return false;
    CPlayerStats* player = GetStats().GetCurrentPlayer();
    return player != nullptr && GetStats().GetCurrentRoundSetStats()->HasCompletedRound(static_cast<uint32_t>(round));
}

// The buttons to the neighbouring rounds are greyed while they cannot be
// used. The rounds after the last one the player finished stay closed, and
// the greyed button says why when the pointer rests on it.
void CEditorToolPalette::RefreshRoundButtons()
{
    m_pPreviousRound->RefreshState();
    m_pNextRound->RefreshState();
    const int32_t round = GetPlayfield()->m_RoundIndex;
    ShowRoundNumber(round);
    const bool notReached =
        round >= 0 && static_cast<uint32_t>(round) + 1 < GetPlayfield()->GetRoundCount() && !CanStepToNextRound();
    const CString note = notReached ? NextRoundNotReachedNote() : CString();
    m_pNextRound->SetTooltipText(notReached ? &note : nullptr, true);
    m_pNextRound->SetMovesWhenDisabled(notReached);
}

// The round list's Insert, Delete and moves renumber the round shown. A
// number of more digits widens its button, and the next-round button keeps
// its gap beside it.
void CEditorToolPalette::ShowRoundNumber(int32_t round)
{
    CString number;
    FormatRoundNumber(number, round);
    if (number.Compare(m_pRoundNumber->GetText()) == 0)
        return;
    const int32_t gap = m_pNextRound->GetRect().left - m_pRoundNumber->GetRect().right;
    m_pRoundNumber->SetText(number);
    m_pRoundNumber->PainterMetrics();
    m_pNextRound->SetX(m_pRoundNumber->GetRect().right + gap);
}

void CEditorToolPalette::StepToRound(int32_t step)
{
    if (step < 0 ? !CanStepToPreviousRound() : !CanStepToNextRound())
        return;
    // The box that asks lies on the root and may outlive this palette (a
    // commercial's end lays the editor out afresh): leaving steps from the
    // palette open then.
    if (!IsRoundSavedForLeaving([step] {
            CLevelEditorWindow* editor = GetLevelEditor();
            if (CEditorToolPalette* palette = editor != nullptr ? editor->GetToolPalette() : nullptr)
                palette->StepToRound(step);
        }))
        return;
    const int32_t round = GetPlayfield()->m_RoundIndex + step;
    CloseLevelEditorTools();
    GetPlayfield()->SetRoundRef(round, false);
    OpenLevelEditor();
}

void CEditorToolPalette::Update(float step)
{
    CJToolWindow::Update(step);
    RefreshRoundButtons();
    CEditorPolygonTool* tool = m_pEditor->GetPolygonTool();
    if (tool == nullptr)
        return;
    tool->RefreshState();
    m_pPolygonBox->SetEnabled(tool->IsEnabled());
    // Greyed, it says why when the pointer rests on it.
    m_pPolygonBox->SetTooltipText(tool->GetWhyUnusable(), true);
    m_pPolygonBox->SetMovesWhenDisabled(tool->GetWhyUnusable() != nullptr);
    if (m_pEditor->GetAttachedTool() != tool && m_pPolygonBox->GetChecked() != 0)
    {
        m_PolygonOn = 0;
        m_pPolygonBox->SetChecked(0);
    }
}

bool CEditorToolPalette::TakesKeysOnPress(CPoint point) const
{
    if (m_pMenuBar == nullptr || !m_pMenuBar->IsVisible())
        return false;
    for (const CJWindow* menu = m_pMenuBar->GetFrontChild(); menu != nullptr; menu = menu->GetNextSibling())
        if (menu->IsVisible() && RectContains(menu->GetVisibleRect(), point))
            return true;
    return false;
}

bool CEditorToolPalette::MouseDown(int32_t button, CPoint point)
{
    if (IsFocused() && !TakesKeysOnPress(point))
        m_pEditor->HoldKeysItself();
    return CJToolWindow::MouseDown(button, point);
}

// A style button would step the chosen style with Left and Right, the
// background list would open on Up and Down, and passed on, Left and Right
// are the round buttons' hotkeys: a designer who picked a style would place
// the next brick in another style, or leave the round. The arrows nudge the
// bricks once the field is clicked.
bool CEditorToolPalette::KeyDown(int32_t key)
{
    if (key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT)
        return true;
    return CJToolWindow::KeyDown(key);
}

bool CEditorToolPalette::HotkeyOfItsControls(int32_t key)
{
    return FindHotkeyAmongChildren(key, false, m_pMenuBar);
}

void CEditorToolPalette::OnCommand(CJWindow* source, int32_t code)
{
    if (source == m_pBackground && code == 1)
        ChangeBackground();
    else if (source == m_pSnapBox && code == 0)
        SetSnap(m_Snap != 0);
    else if (source == m_pPolygonBox && code == 0)
        SwitchPolygonTool();
    else if (code == 0)
    {
        for (uint32_t i = 0; i < m_StyleButtons.GetCount(); i++)
        {
            if (m_StyleButtons[i] == source)
                m_SelectedStyle = static_cast<int32_t>(i);
        }
    }
}

void CEditorToolPalette::ChangeBackground()
{
    const int32_t chosen = m_pBackground->GetSelectedId();
    CBrickLayout* layout = m_pEditor->GetRound();
    if (layout == nullptr || chosen < 0 || static_cast<uint32_t>(chosen) >= GetBackgroundLibrary().GetCount())
        return;
    if (chosen == layout->m_Background)
        return;
    // A round that comes with the game keeps its background, and the list
    // shows it again; an open list closes as Escape closes it, and the
    // page that says why comes over the editor.
    if (!m_pEditor->IsRoundEditable())
    {
        m_pEditor->RefuseEdit();
        if (m_pBackground->GetPopup() != nullptr)
            m_pBackground->FinishPopup(false);
        m_pBackground->SelectItem(layout->m_Background, true);
        return;
    }
    layout->ChooseBackground(chosen);
    // Laid again, the field shows the new background and its own bricks;
    // refused, the list shows the one the round kept.
    if (!m_pEditor->LayTheRoundsBackgroundClearOfItsBricks())
        m_pBackground->SelectItem(layout->m_Background, true);
    ShowRoundBackground();
}

// The same buttons in their places, greyed where the new background does
// not offer their style; the chosen style stays chosen where it is
// offered, so that the next brick placed is of the style the person picked.
void CEditorToolPalette::ShowRoundBackground()
{
    CBrickLayout* layout = m_pEditor->GetRound();
    if (layout == nullptr || layout->m_Background == m_ShownBackground)
        return;
    m_ShownBackground = layout->m_Background;
    m_pBackground->SelectItem(m_ShownBackground, true);
    BuildStylePalette(GetSelectedStyleIndex());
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

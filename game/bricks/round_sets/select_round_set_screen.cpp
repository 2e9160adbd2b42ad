#include "game/bricks/round_sets/select_round_set_screen.h"

#include <string>

#include "engine/core/files/file_name_text.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/outside_programs.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/files/player_files.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/dialogs/document_opening.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/round_sets/button_row.h"
#include "game/bricks/round_sets/list_selection.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_rows.h"
#include "game/bricks/round_sets/round_set_texts.h"
#include "game/records/stats.h"

namespace {
const char* const kDownloadAddressSetting = "Additional Levels URL";

CLocalizedString s_SelectSetTitle("Select Round Set");
CLocalizedString s_CompletedColumn("Completed");
CLocalizedString s_Select("Select");
CLocalizedString s_New("New");
CLocalizedString s_NewToolTip("Create your own set of rounds");
CLocalizedString s_Download("Download");
CLocalizedString s_DownloadToolTip("To play more round sets, put their files in the folder \"./Rounds\" beside the "
                                   "game.");
CLocalizedString s_DownloadToolTipOwnFolder("To play more round sets, put their files in the folder \"%s\".");

constexpr int32_t kSetListWidth = 500;
constexpr int32_t kSetListHeight = 200;

// Where set files go: beside the game where the player may write there;
// else the player's own folder (made now, so that it can be found), named
// in full, as "./Rounds" beside an install names a folder the player may
// not write to.
CString WhereSetFilesGo()
{
    if (IsGameFolderWritable())
        return s_DownloadToolTip.GetText();
    std::string folder = GetPlayerFilePath(PlayerFileKind::RoundSets, "./Rounds/");
    folder.pop_back();
    // The folder as the person reads its name, whatever its letters.
    CString text = s_DownloadToolTipOwnFolder.GetText();
    text.ReplaceFirst("%s", TextOfFileName(CFileName(folder)));
    return text;
}

CString ChannelText(const char* key, const CString& fallback)
{
    CString value = fallback;
    GetChannelSettings().ReadString(key, value);
    return value;
}
} // namespace

SelectRoundSetScreen::SelectRoundSetScreen(CJWindow* parent)
    : CJInputCaptureWindow(parent, s_SelectSetTitle.GetText())
    , m_DownloadName(ChannelText("Additional Levels Button Name", s_Download.GetText()))
    , m_DownloadToolTip(ChannelText("Additional Levels Button Tool Tip", WhereSetFilesGo()))
    // No site of ours offers sets: an address comes only from the settings.
    , m_DownloadAddress(ChannelText(kDownloadAddressSetting, CString()))
    , m_OpenDocument(&OpenDocument)
{
    AddCloseBox();
    m_pHeader = new CJHeader(this);
    m_pHeader->AddColumn(NameColumnText(), 300, nullptr, 0, true, false);
    m_pHeader->AddColumn(RoundsText(), 80, nullptr, 2, false, false);
    m_pHeader->AddColumn(s_CompletedColumn.GetText(), 100, nullptr, 2, false, false);
    m_pHeader->SetSize(kSetListWidth, m_pHeader->GetHeight());
    AddChild(m_pHeader, place::TOP_LEFT);
    BuildRoundSetRows(m_Rows);
    m_pList = new CJListBox(this, &m_Rows, nullptr, 0, false);
    m_pList->SetSize(kSetListWidth, kSetListHeight);
    m_pList->SetHeader(m_pHeader);
    AddChild(m_pList, place::BELOW_ANCHOR, m_pHeader);

    m_pSelectButton = new CJButton(this, s_Select.GetText());
    m_pNewButton = new CJButton(this, s_New.GetText());
    m_pNewButton->SetTooltipText(&s_NewToolTip.GetText(), false);
    m_pDownloadButton = new CJButton(this, m_DownloadName);
    if (!m_DownloadAddress.IsEmpty())
        m_pDownloadButton->SetTooltipText(&m_DownloadToolTip, false);
    AddButtonRow(this, m_pList, {m_pSelectButton, m_pNewButton, m_pDownloadButton}, false);
    SetDefaultButton(m_pSelectButton);
    // Rows stand by name, not in the library's order: the set's row is found
    // by its index.
    m_pList->SelectId(m_Rows.FindValue(GetStats().GetRoundSet()), true);
}

SelectRoundSetScreen::~SelectRoundSetScreen() = default;

void SelectRoundSetScreen::SetSelectionChangedCallback(CCommandCallback* callback)
{
    m_pSelectionChanged.reset(callback);
}

// A new set takes its place by name, so the rows below it move down: the
// selection stays on the set it was on, not on its row.
void SelectRoundSetScreen::RebuildRows()
{
    const int32_t selected = SelectedRowValue(*m_pList, m_Rows);
    BuildRoundSetRows(m_Rows);
    m_pList->SetSourceWithOwner(&m_Rows, nullptr);
    if (selected >= 0)
        m_pList->SelectId(m_Rows.FindValue(selected), true);
}

void SelectRoundSetScreen::SelectChosenSet()
{
    const int32_t chosen = SelectedRowValue(*m_pList, m_Rows);
    // A set without rounds, or whose file does not read, has nothing to
    // play or edit.
    const CRoundSet* set = chosen >= 0 ? GetRoundSetLibrary().GetItemObject(static_cast<uint32_t>(chosen)) : nullptr;
    if (set == nullptr || set->GetRoundCount() == 0)
        return;
    if (chosen != GetStats().GetRoundSet())
    {
        SelectRoundSet(static_cast<uint32_t>(chosen));
        if (m_pSelectionChanged)
            m_pSelectionChanged->Execute();
    }
    Destroy();
}

void SelectRoundSetScreen::OpenNewSetDialog()
{
    OpenModalWindow(new NewRoundSetDialog(this, new CMemberCommand(this, [this] { RebuildRows(); })), place::CENTRED);
}

void SelectRoundSetScreen::Download()
{
    if (!m_DownloadAddress.IsEmpty())
        OpenAddressFromSetting(this, kDownloadAddressSetting, m_DownloadAddress, m_OpenDocument);
    else
        ShowMessageBox(this, m_DownloadName, m_DownloadToolTip);
}

void SelectRoundSetScreen::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 0 && (source == m_pSelectButton || source == m_pList))
        SelectChosenSet();
    else if (code == 0 && source == m_pNewButton)
        OpenNewSetDialog();
    else if (code == 0 && source == m_pDownloadButton)
        Download();
    else
        CJInputCaptureWindow::OnCommand(source, code);
}

SelectRoundSetScreen* ShowSelectRoundSetScreen(CJWindow* parent)
{
    return new SelectRoundSetScreen(parent);
}

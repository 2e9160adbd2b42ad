#include "game/bricks/round_sets/new_round_set_dialog.h"

#include "engine/core/files/data_files.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/files/save_failure_text.h"
#include "engine/core/localization/localized_string.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/player_files.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/blank_ends_notice.h"
#include "engine/ui/dialogs/file_name_rules.h"
#include "engine/ui/dialogs/file_name_texts.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/round_sets/button_row.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_user_made.h"

namespace {
CLocalizedString s_Title("New Round Set");
CLocalizedString s_NameLabel("Name:");
CLocalizedString s_Save("Save");
CLocalizedString s_NotWritten("Can not create file.  The file could not be written.");
CLocalizedString s_NotWrittenReason("\"%s\": %s.");

const char* const kFolder = "./Rounds";
const char* const kExtension = ".VantrellZK";
// The box is made wide enough for thirty characters.
const char* const kSizingSample = "123456789012345678901234567890";
// Characters no file name may hold; a backslash is a letter of a name.
const char* const kRefused = "/:;*?\"><|";
} // namespace

NewRoundSetDialog::NewRoundSetDialog(CJWindow* parent, CCommandCallback* onCreated)
    : CJDialog(parent, s_Title.GetText())
    , m_pOnCreated(onCreated)
{
    AddCloseBox();
    CJStaticText* label = new CJStaticText(this, s_NameLabel.GetText());
    AddChild(label, place::TOP_LEFT);
    m_pNameBox = new CJEditBox(this, kSizingSample);
    m_pNameBox->SetText("");
    m_pNameBox->SetRefusedCharacters(kRefused);
    AddChild(m_pNameBox, place::RIGHT_OF_PREVIOUS);
    // Its line is kept free, so that the dialog does not grow under the
    // pointer when it shows.
    CJStaticText* refusal = new CJStaticText(this, RefusedInNameText().GetText());
    AddChild(refusal, place::BELOW_ANCHOR, label);
    refusal->Show(false, false);
    m_pNameBox->SetRefusalNotice(refusal);
    m_pBlankEndsNotice = new CBlankEndsNotice(this);
    AddChild(m_pBlankEndsNotice, place::BELOW_ANCHOR, refusal);
    m_pSaveButton = new CJButton(this, s_Save.GetText());
    m_pCancelButton = new CJButton(this, CancelCaptionText().GetText());
    AddButtonRow(this, m_pBlankEndsNotice, {m_pSaveButton, m_pCancelButton}, false);
    SetDefaultButton(m_pSaveButton);
    // The name box takes the keys: the blank of a name is typed, never a
    // click of the button that would otherwise hold the focus.
    BringToFront(m_pNameBox);
}

NewRoundSetDialog::~NewRoundSetDialog() = default;

void NewRoundSetDialog::Validate()
{
    CString typed = m_pNameBox->GetText();
    typed.TrimLeft();
    typed.TrimRight();
    const CFileName name = FileNameOfText(typed);
    // In the program folder's "./Rounds", or the player's own when the
    // player may not write there.
    const CFileName folder(GetPlayerFilePath(PlayerFileKind::RoundSets, kFolder));
    CFileName path = CFileName::Joined(folder, name);
    path.Append(CFileNameView(kExtension));
    // The name becomes the file's, which the file system must take. The set
    // list lists the sets of their folder under their own names, a leading
    // dot or dash and a trailing dot too (the file always ends in its
    // extension), so that only the length can keep a name from being found
    // again.
    if (const CLocalizedString* fault =
            NewFileNameFault(folder, CFileNameView(), name, CFileNameView(kExtension), true))
    {
        ShowError(UnusableNameRefusal(*fault));
        return;
    }
    // A folder that cannot be made (a plain file on its way) is named with
    // the system's reason: the person mends that folder, not the set.
    const SaveResult made = MakeFolderPath(folder.SystemBytes());
    if (!made)
    {
        ShowNotWritten(path, made);
        return;
    }
    // An empty name still names a file (".VantrellZK"); only when there is
    // none is the name itself at fault.
    if (CanOpenDataFile(path.SystemBytes(), 0) || (!name.IsEmpty() && IsRoundSetNameListed(TextOfFileName(name))))
    {
        ShowError(NameTakenRefusal(GetRoundSetLibrary().GetListName()));
        return;
    }
    if (name.IsEmpty())
    {
        ShowError(NoFileNameText().GetText());
        return;
    }
    // The dialog stays open on the name, so the player may free some room
    // and press "Save" again; the system's reason follows when it gave one.
    const SaveResult created = CreateUserRoundSet(path.SystemBytes());
    if (!created)
    {
        ShowNotWritten(path, created);
        return;
    }
    if (m_pOnCreated)
        m_pOnCreated->Execute();
    Destroy();
}

void NewRoundSetDialog::ShowNotWritten(CFileNameView path, const SaveResult& failed)
{
    CString text(s_NotWritten.GetText());
    if (!failed.Reason().empty())
    {
        text += "\n";
        text += DescribeSaveFailure(s_NotWrittenReason, path, failed);
    }
    ShowError(text);
}

void NewRoundSetDialog::ShowError(const CString& text)
{
    ShowMessageBox(this, ErrorTitleText().GetText(), text);
}

void NewRoundSetDialog::OnCommand(CJWindow* source, int32_t code)
{
    if (source == m_pSaveButton && code == 0)
        Validate();
    else if (source == m_pCancelButton && code == 0)
        Destroy();
    // The box's text changed.
    else if (source == m_pNameBox && code == 1)
        m_pBlankEndsNotice->ShowFor({m_pNameBox});
    else
        CJDialog::OnCommand(source, code);
}

bool NewRoundSetDialog::KeyDown(int32_t key)
{
    if (CJDialog::KeyDown(key))
        return true;
    if (key == KEY_ESCAPE)
    {
        Destroy();
        return true;
    }
    return false;
}

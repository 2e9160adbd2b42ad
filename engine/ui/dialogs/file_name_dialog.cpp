/*
 * Asks for the location and name of a new file and checks both before the file may be made. The
 * dialog works on a CFileNameRequest: its boxes start from the request's fields, ReadFields writes
 * them back trimmed, and Accept builds the result there, runs the request's callback and closes. A
 * refusal opens a modal box and leaves the dialog standing; the one about a missing folder can
 * make the folder and run Accept again. The request can go before the dialog does, so m_pRequest
 * may become null while the dialog is still there.
 */
#include "engine/ui/dialogs/file_name_dialog.h"

#include "engine/core/files/data_files.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/notice_text.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/dialogs/blank_ends_notice.h"
#include "engine/ui/dialogs/file_name_texts.h"
#include "engine/ui/dialogs/file_name_rules.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
// The folder's name follows this text in quotes, so a translation has to end where the name can
// come.
CLocalizedString s_NoFolderText("Folder does not exist.  Would you like to create a new folder named");
CLocalizedString s_FolderNotMadeText("Could not create folder");
CLocalizedString s_FolderNotWritableText("Can not create file.  The folder \"%s\" cannot be written.",
                                         "The folder the new file would be saved in");
CLocalizedString s_CreateFolderCaption("Create Folder");

// Sizes the boxes: thirty characters for the location and the name, ten
// for the extension.
const char* const WIDE_BOX_TEMPLATE = "123456789012345678901234567890";
const char* const NARROW_BOX_TEMPLATE = "1234567890";
// Characters no file name may hold; the location may name sub-folders. A
// backslash is a letter of a name, as the file system takes it.
const char* const REFUSED_IN_LOCATION = ":;*?\"><|";
const char* const REFUSED_IN_NAME = ":;*?\"><|/";

CJEditBox* MakeBox(CJWindow* parent, const char* sizeTemplate, const CString& text, const char* refused)
{
    CJEditBox* box = new CJEditBox(parent, sizeTemplate);
    box->SetText(text);
    box->SetRefusedCharacters(refused);
    return box;
}

// The name a box's text makes, trimmed of blanks, tabs and line ends.
CFileName TrimmedFileName(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return FileNameOfText(text);
}

// The item the new file would be in its list: its location and name, as
// the list names it.
CFileName ItemName(const CFileNameRequest& request)
{
    // The extension is left out. Leading slashes go, so that a joined "/Sub/A" is looked up as
    // "Sub/A".
    const CFileName name = CFileName::Joined(request.m_Location, request.m_Name);
    CFileNameView rest = name;
    while (rest.StartsWith("/"))
        rest = rest.WithoutPrefix("/");
    return CFileName(rest);
}
} // namespace

// The request must not be null here, as its title is read before the body runs.
CFileNameDialog::CFileNameDialog(CJWindow* parent, CFileNameRequest* request)
    : CJDialog(parent, request->m_Title)
    , m_pRequest(request)
{
    request->Watch(this);
    AddCloseBox();

    m_pLocationLabel = new CJStaticText(this, "Location:");
    AddChild(m_pLocationLabel, place::TOP_LEFT);
    m_pLocationBox = MakeBox(this, WIDE_BOX_TEMPLATE, TextOfFileName(request->m_Location), REFUSED_IN_LOCATION);
    AddChild(m_pLocationBox, place::RIGHT_OF_PREVIOUS);

    m_pNameLabel = new CJStaticText(this, "Name:");
    AddChild(m_pNameLabel, place::BELOW_ANCHOR_RIGHT_ALIGNED, m_pLocationLabel);
    m_pNameBox = MakeBox(this, WIDE_BOX_TEMPLATE, TextOfFileName(request->m_Name), REFUSED_IN_NAME);
    AddChild(m_pNameBox, place::RIGHT_OF_PREVIOUS);

    m_pExtensionLabel = new CJStaticText(this, "Extension:");
    AddChild(m_pExtensionLabel, place::BELOW_ANCHOR_RIGHT_ALIGNED, m_pNameLabel);
    m_pExtensionBox = new CJEditBox(this, NARROW_BOX_TEMPLATE);
    m_pExtensionBox->SetText(TextOfFileName(request->m_Extension));
    // The extension is shown but cannot be changed; Accept takes it from the request, not from
    // this box.
    m_pExtensionBox->SetEnabled(false);
    AddChild(m_pExtensionBox, place::RIGHT_OF_PREVIOUS);
    // Its line is kept free below the rows, so that the dialog does not
    // grow under the pointer when it shows.
    m_pRefusalNotice = new CJStaticText(this, RefusedInNameText().GetText());
    AddChild(m_pRefusalNotice, place::BELOW_ANCHOR, m_pExtensionLabel);
    m_pRefusalNotice->Show(false, false);
    m_pLocationBox->SetRefusalNotice(m_pRefusalNotice);
    m_pNameBox->SetRefusalNotice(m_pRefusalNotice);
    m_pBlankEndsNotice = new CBlankEndsNotice(this);
    AddChild(m_pBlankEndsNotice, place::BELOW_ANCHOR, m_pRefusalNotice);
    // The texts set above may already have blanks at their ends, so the notice is brought up to
    // date once before the first change.
    ShowBlankEndsNotice();
    m_pLastLabel = m_pExtensionLabel;

    m_pSaveButton = new CJButton(this, "Save");
    AddChild(m_pSaveButton, place::RIGHT_OF_ANCHOR, m_pNameBox);
    m_pCancelButton = new CJButton(this, "Cancel");
    AddChild(m_pCancelButton, place::BELOW_PREVIOUS);
    EqualizeWidths(m_pSaveButton, m_pCancelButton, 0);
    SetDefaultButton(m_pSaveButton);

    // Stretches the location box to the right margin: in a dialog 400 wide with a margin of 10, a
    // box starting at 90 becomes 300 wide and ends at 390. This comes after the buttons are
    // placed, as they can widen the dialog.
    m_pLocationBox->SetWidth(GetWidth() - GetMargin() - m_pLocationBox->GetRect().left);
    // Brought to the front last, so that typing starts in the name. Enter still presses Save from
    // there, as the dialog's default button, unless the box takes the key itself.
    BringToFront(m_pNameBox);
}

// A dialog closed before its request takes itself off the request's watch. After RequestGone the
// pointer is null and there is nothing to leave.
CFileNameDialog::~CFileNameDialog()
{
    if (m_pRequest != nullptr)
        m_pRequest->Unwatch(this);
}

// For rows added below the extension: moves both notices under the given label. The refusal notice
// goes first because the other is anchored to it, and the dialog then grows to hold the lower one.
void CFileNameDialog::SetLastLabel(CJStaticText* label)
{
    m_pLastLabel = label;
    m_pRefusalNotice->Place(place::BELOW_ANCHOR, label, DEFAULT_GAP, DEFAULT_GAP, 0);
    m_pBlankEndsNotice->Place(place::BELOW_ANCHOR, m_pRefusalNotice, DEFAULT_GAP, DEFAULT_GAP, 0);
    GrowToContain(m_pBlankEndsNotice, DEFAULT_GAP);
}

void CFileNameDialog::ShowBlankEndsNotice()
{
    m_pBlankEndsNotice->ShowFor({m_pLocationBox, m_pNameBox});
}

// The pointer is cleared before closing is asked for, so that neither the destructor nor a late
// Accept touches a request that is gone.
void CFileNameDialog::RequestGone()
{
    m_pRequest = nullptr;
    RequestClose();
}

void CFileNameDialog::ReadFields()
{
    if (m_pRequest == nullptr)
        return;
    m_pRequest->m_Location = TrimmedFileName(m_pLocationBox->GetText());
    m_pRequest->m_Name = TrimmedFileName(m_pNameBox->GetText());
}

// FullPath, SaveFolder and SavePath read the request without a test, so a caller has to know that
// it is still there.
CFileName CFileNameDialog::FullPath(CFileNameView relative) const
{
    return CFileName::Joined(m_pRequest->m_BaseFolder, relative);
}

// Without a save folder of its own the request saves in its base folder, and FullPath and SavePath
// then give the same path. The reference points into the request and lasts no longer than it does.
const CFileName& CFileNameDialog::SaveFolder() const
{
    return !m_pRequest->m_SaveFolder.IsEmpty() ? m_pRequest->m_SaveFolder : m_pRequest->m_BaseFolder;
}

CFileName CFileNameDialog::SavePath(CFileNameView relative) const
{
    return CFileName::Joined(SaveFolder(), relative);
}

// Runs the checks in order and stops at the first that fails, returning false with the dialog
// still open. True means that the callback, if there is one, has run and the dialog was closed.
bool CFileNameDialog::Accept()
{
    if (m_pRequest == nullptr)
        return false;
    ReadFields();
    CFileNameRequest& request = *m_pRequest;
    // Location "Sub", name "A" and extension ".x" make "Sub/A.x". The result is written before the
    // checks, so after a refusal it holds the refused path; only the callback tells that it was
    // accepted.
    request.m_Result = CFileName::Joined(request.m_Location, request.m_Name);
    request.m_Result.Append(request.m_Extension);
    if (request.m_Name.IsEmpty())
    {
        ShowError(NoFileNameText().GetText());
        return false;
    }
    if (const CLocalizedString* fault = NewFileNameFault(SaveFolder(), request.m_Location, request.m_Name,
                                                         request.m_Extension, request.m_ListsEveryName))
    {
        ShowError(UnusableNameRefusal(*fault));
        return false;
    }
    // A name is taken when a file stands under it in either the base or the save folder, or when
    // the list already holds it. The list is asked only if the request brought a way to ask.
    if (CanOpenDataFile(FullPath(request.m_Result).SystemBytes(), 0) ||
        CanOpenDataFile(SavePath(request.m_Result).SystemBytes(), 0) ||
        (request.m_IsListed && request.m_IsListed(ItemName(request))))
    {
        ShowError(NameTakenRefusal(request.m_ListName));
        return false;
    }
    if (!FolderExists(FullPath(request.m_Location).SystemBytes(), 0) &&
        !FolderExists(SavePath(request.m_Location).SystemBytes(), 0))
    {
        // The list's own folder (a person's Rounds before their first set)
        // is made as a save makes its folder; a location typed is asked
        // about first.
        if (!request.m_Location.IsEmpty() || !EnsureFolderExists(SavePath(request.m_Location).SystemBytes(), 0))
        {
            OfferToCreateFolder();
            return false;
        }
    }
    // Told while the person can still choose another place: a new item that
    // could not be saved would be shown as one that comes with the game,
    // and whatever names it would be left naming nothing.
    if (!CanMakeFilesIn(SavePath(request.m_Location)))
    {
        CString text;
        FormatNotice(text, {CFileNameView(GetDataPath(SavePath(request.m_Location).SystemBytes(), 0).GetText())},
                     s_FolderNotWritableText.GetText().GetText(), kFileNamePlace);
        ShowError(text);
        return false;
    }
    if (CExecutableCommand* command = request.GetCallback())
        command->Execute();
    Close();
    return true;
}

// Run by the button of the box OfferToCreateFolder opens. The request may have gone while that box
// stood, hence the test. Accept then starts over with all its checks, and the folder just made
// lets it past the one that failed.
void CFileNameDialog::CreateFolderAndAccept()
{
    if (m_pRequest == nullptr)
        return;
    if (EnsureFolderExists(SavePath(m_pRequest->m_Location).SystemBytes(), 0))
        Accept();
    else
        ShowError(s_FolderNotMadeText.GetText());
}

void CFileNameDialog::ShowError(const CString& text)
{
    OpenModalWindow(new CJMessageBox(this, ErrorTitleText().GetText(), text, nullptr, nullptr, nullptr),
                    place::CENTRED);
}

// Accept returns false after this; a yes comes back later through the command, which calls
// CreateFolderAndAccept. Cancel leaves the dialog as it was, for another location to be typed.
void CFileNameDialog::OfferToCreateFolder()
{
    CString text = s_NoFolderText.GetText();
    text += " \"";
    text += TextOfFileName(m_pRequest->m_Location);
    text += "\"";
    CJMessageBox* box =
        new CJMessageBox(this, ErrorTitleText().GetText(), text, nullptr, &CancelCaptionText().GetText(), nullptr);
    box->AddButton(s_CreateFolderCaption.GetText(), new CMemberCommand(this, &CFileNameDialog::CreateFolderAndAccept));
    OpenModalWindow(box, place::CENTRED);
}

bool CFileNameDialog::KeyDown(int32_t key)
{
    // The base class goes first, so that Enter reaches the Save button and a control with its own
    // use for Escape has it before the dialog closes.
    if (CJDialog::KeyDown(key))
        return true;
    if (key == KEY_ESCAPE)
    {
        Close();
        return true;
    }
    return false;
}

void CFileNameDialog::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 0 && source == m_pCancelButton)
    {
        Close();
        return;
    }
    if (code == 0 && source == m_pSaveButton)
    {
        Accept();
        return;
    }
    // A box's text changed.
    if (code == 1 && (source == m_pLocationBox || source == m_pNameBox))
        ShowBlankEndsNotice();
    // A text change is passed on as well, and so is a press of the close box, which CJDialog
    // answers by closing without the callback.
    CJDialog::OnCommand(source, code);
}

#pragma once

#include <cstdint>

#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/dialogs/dialog.h"

class CBlankEndsNotice;
class CJButton;
class CJEditBox;
class CJStaticText;

// Asks where and under which name a new data file goes: the user edits the
// request's location and name (the extension is shown only), and Save
// checks them. A character no name may hold is not taken, and a line below
// the rows says which ones those are; another says, while a box holds
// blanks at its ends, that they are dropped. A blank name, a name that
// cannot stand on disk, a file that already exists (loose or in an archive,
// in any letter case, in the base folder or where it would be saved), a
// name the list the file joins already lists (in any letter case, an
// accent typed apart from its letter or not: names are taken in composed
// form), or a location where the person may not make files is refused
// with a message over the dialog and the dialog stays open; a location
// found in neither folder is offered for creation where the file is
// saved. Once accepted, the result is in the request, its done command
// has run once, and the dialog closes. The dialog never deletes the
// request; when the request's owner frees it first (its property window
// or browser closed or was rebuilt), the dialog closes in its next update
// and accepts nothing until then.
class CFileNameDialog : public CJDialog, private CFileNameRequestWatcher
{
public:
    CFileNameDialog(CJWindow* parent, CFileNameRequest* request);
    ~CFileNameDialog() override;

    // The boxes' texts into the request, location and name trimmed.
    virtual void ReadFields();
    // True when the dialog accepted and closed itself.
    virtual bool Accept();
    // Makes every missing folder of the location, then accepts.
    virtual void CreateFolderAndAccept();

    bool KeyDown(int32_t key) override;
    void OnCommand(CJWindow* source, int32_t code) override;

    CJEditBox* GetLocationBox() const { return m_pLocationBox; }
    CJEditBox* GetNameBox() const { return m_pNameBox; }
    CJEditBox* GetExtensionBox() const { return m_pExtensionBox; }
    CJButton* GetSaveButton() const { return m_pSaveButton; }
    CJButton* GetCancelButton() const { return m_pCancelButton; }

protected:
    // Null once the request's owner freed it.
    CFileNameRequest* GetRequest() const { return m_pRequest; }
    // Where a further row's label goes: below this one.
    CJStaticText* GetLastLabel() const { return m_pLastLabel; }
    // The lines that tell of a refused character and of blanks at the ends
    // move below it.
    void SetLastLabel(CJStaticText* label);

private:
    void RequestGone() override;
    void ShowBlankEndsNotice();
    // Modal and centred over the dialog, titled "Error".
    void ShowError(const CString& text);
    void OfferToCreateFolder();
    CFileName FullPath(CFileNameView relative) const;
    // Where the new file is saved: the request's save folder, or its base.
    const CFileName& SaveFolder() const;
    CFileName SavePath(CFileNameView relative) const;

    CFileNameRequest* m_pRequest;
    CJStaticText* m_pLocationLabel = nullptr;
    CJEditBox* m_pLocationBox = nullptr;
    CJStaticText* m_pNameLabel = nullptr;
    CJEditBox* m_pNameBox = nullptr;
    CJStaticText* m_pExtensionLabel = nullptr;
    CJEditBox* m_pExtensionBox = nullptr;
    CJButton* m_pSaveButton = nullptr;
    CJButton* m_pCancelButton = nullptr;
    CJStaticText* m_pLastLabel = nullptr;
    CJStaticText* m_pRefusalNotice = nullptr;
    CBlankEndsNotice* m_pBlankEndsNotice = nullptr;
};

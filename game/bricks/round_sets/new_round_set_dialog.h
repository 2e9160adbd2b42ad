#pragma once

#include <memory>

#include "engine/core/files/file_name.h"
#include "engine/platform/files/save_result.h"
#include "engine/ui/dialogs/dialog.h"

class CBlankEndsNotice;
class CCommandCallback;
class CJButton;
class CJEditBox;

// Asks for the file name of a new set of the player's own and makes it, of
// ten template rounds, in "./Rounds". A line below the name says which
// characters a name can not hold once one is typed, and another, while the
// name begins or ends with blanks, that they are dropped. Mistakes are told
// in an "Error" box and the dialog stays for another try.
class NewRoundSetDialog : public CJDialog
{
public:
    // The callback (owned; none for none) runs once the set is made.
    NewRoundSetDialog(CJWindow* parent, CCommandCallback* onCreated);
    ~NewRoundSetDialog() override;

    // Save: makes the set of the typed name and closes, or says why not.
    void Validate();

    void OnCommand(CJWindow* source, int32_t code) override;
    bool KeyDown(int32_t key) override;

    CJEditBox* GetNameBox() const { return m_pNameBox; }

private:
    void ShowError(const CString& text);
    // "Can not create file." with the file, and the system's reason or the
    // folder that could not be made, when it gave one.
    void ShowNotWritten(CFileNameView path, const SaveResult& failed);

    CJEditBox* m_pNameBox;
    CBlankEndsNotice* m_pBlankEndsNotice;
    CJButton* m_pSaveButton;
    CJButton* m_pCancelButton;
    std::unique_ptr<CCommandCallback> m_pOnCreated;
};

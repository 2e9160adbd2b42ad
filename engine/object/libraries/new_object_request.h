#pragma once

#include <functional>

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

class CClassInfo;
class CExecutableCommand;
class CFileNameDialog;
class CJWindow;
class CObject;

// What a dialog showing a request is told when the request goes: its owner
// (a property editor, a browser) may free the request, and the done command
// that calls back into the owner, while the dialog is still open.
class CFileNameRequestWatcher
{
public:
    virtual void RequestGone() = 0;

protected:
    ~CFileNameRequestWatcher() = default;
};

// What the new-file dialog asks for and answers: the dialog's title, the
// folder the new file's location is relative to (a library's folder, under
// the data folder) and where it is saved, the proposed location, name and
// extension, and the command to run when the user confirms. The dialog
// reads the typed location and name back into the record and builds the
// result. The caller owns the record; a dialog still open when the record
// goes is told, and closes without it.
class CFileNameRequest
{
public:
    CFileNameRequest() = default;
    virtual ~CFileNameRequest();

    CFileNameRequest(const CFileNameRequest&) = delete;
    CFileNameRequest& operator=(const CFileNameRequest&) = delete;

    // A new dialog for this request, not linked into the window tree yet;
    // none while no window toolkit is installed.
    virtual CFileNameDialog* OpenDialog(CJWindow* parent);

    // The record owns the command; a new one deletes the one it replaces.
    void SetCallback(CExecutableCommand* command);
    CExecutableCommand* GetCallback() const { return m_pDoneCommand; }

    // The dialog showing the request, told when the request is freed so that
    // it neither reads the record nor runs the command afterwards.
    void Watch(CFileNameRequestWatcher* watcher) { m_pWatcher = watcher; }
    void Unwatch(CFileNameRequestWatcher* watcher);

    CString m_Title;
    CFileName m_BaseFolder;
    // Where the new file is written, when elsewhere than the base folder:
    // the player's own copy of it (a full path) where the base folder is
    // the game's, which keeps no file of the player's. A name taken, or a
    // location found, in either folder counts.
    CFileName m_SaveFolder;
    // Relative to the base folder; edited in the dialog as its text.
    CFileName m_Location;
    // Without the extension; edited in the dialog as its text.
    CFileName m_Name;
    // With its leading ".", shown but not edited.
    CFileName m_Extension;
    // What kind of thing is made, for the caller's title.
    CString m_TypeName;
    // Filled when the user confirms: location, "/", name and extension,
    // relative to the base folder.
    CFileName m_Result;
    // Whether the list the new file joins already lists an item of that
    // name (location, "/" and name, relative to the base folder, without
    // the extension): the dialog refuses it, naming the list, as it
    // refuses a file that exists. Empty for a file of no list.
    std::function<bool(CFileNameView name)> m_IsListed;
    CString m_ListName;
    // The list finds the files of the base folder under their own names,
    // whatever their first and last letters (a person's round sets): only
    // the length keeps such a name from being found again.
    bool m_ListsEveryName = false;

private:
    CExecutableCommand* m_pDoneCommand = nullptr;
    CFileNameRequestWatcher* m_pWatcher = nullptr;
};

// The request for a new object of a library: the dialog offers every
// creatable class derived from the base class and stores the pick as the
// chosen class.
class CNewObjectRequest : public CFileNameRequest
{
public:
    CFileNameDialog* OpenDialog(CJWindow* parent) override;

    CClassInfo* m_pBaseClass = nullptr;
    CClassInfo* m_pChosenClass = nullptr;
    // Fills the new object, its class's defaults set, before its file is
    // first written, where it starts from another (a brick's new style from
    // the one the brick wore); empty, the defaults stand.
    std::function<void(CObject&)> m_StartNewObject;
    // Answered by the library that adds the item: whether the new item's
    // file was written, so the editor can tell the user when it was not.
    bool m_Saved = false;
};

// The window toolkit lies above the object model: it fills these at
// start-up with the makers of its two dialogs. Null makers open nothing.
struct CFileNameDialogMakers
{
    CFileNameDialog* (*MakeFileNameDialog)(CJWindow* parent, CFileNameRequest* request);
    CFileNameDialog* (*MakeNewObjectDialog)(CJWindow* parent, CNewObjectRequest* request);
};

CFileNameDialogMakers& GetFileNameDialogMakers();

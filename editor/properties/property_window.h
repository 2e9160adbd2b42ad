#pragma once

#include <cstdint>

#include "engine/core/files/file_name.h"
#include "engine/core/memory/dynamic_array.h"
#include "engine/ui/dialogs/dialog.h"

class CJButton;
class CJHorizontalMenuBar;
class CJPopupMenu;
class CJStaticText;
class CJTabControl;
class CObject;
class CPropertyWindowExtra;
class CPropertyWindowPage;
class Property;
class PropertyEditor;

// One tab of the window: the group its properties share, the run of labels
// made on it so far and the window that holds them.
struct CPropertyPageRecord
{
    const char* m_pGroupName;
    CJStaticText* m_pFirstLabel;
    CJStaticText* m_pLastLabel;
    CPropertyWindowPage* m_pPage;
};

// The inspector of one object, a dialog over the level editor. It walks the
// object's class and asks every shown property to build its editor on the
// page of its group, offers the optional properties the object lacks, goes
// back through the objects inspected before and saves the object's file
// (the file context: the object itself, or the round or set holding a
// brick) when it closes. At most one is open.
//
// Closing (Destroy) does the visible work at once: the save, the tab and
// scroll into the history, the window no longer the open one, the
// placement stored. Editors, pages and extras live on until the toolkit
// frees the window, so an editor that rebuilds the window from its own
// handler still runs on live memory.
class CPropertyWindow : public CJDialog
{
public:
    CPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory);
    ~CPropertyWindow() override;

    void Destroy() override;
    void Update(float step) override;
    bool MouseDown(int32_t button, CPoint point) override;
    bool KeyDown(int32_t key) override;
    void OnCommand(CJWindow* source, int32_t code) override;
    bool Cut(bool doIt) override;
    bool Copy(bool doIt) override;
    bool Paste(bool doIt) override;
    bool Delete(bool doIt) override;
    void SetRect(const CRect& rect) override;
    // The back button, then the extras and the editors, then the dialog's
    // own controls; true when someone took the event.
    virtual bool OnButton(CJWindow* source, int32_t code);

    // Services for the property kinds while the window is built.
    void AddLabelledField(PropertyEditor* editor, const char* label);
    CJStaticText* AddLabel(const char* text, CPropertyPageRecord& page, const CString& tooltip);
    // The page of a group (null or empty: "General"), made when missing.
    CPropertyPageRecord& GetPage(const char* groupName);
    CJWindow* GetPageClient(const PropertyEditor* editor);
    // Takes the extra; answers the window it made.
    CJWindow* AddEditor(CPropertyWindowExtra* extra);
    PropertyEditor* FindEditorOnCurrentPage() const;
    void ShowEditor(PropertyEditor* editor);
    // A menu item on the menu bar's menu of that name, made when missing.
    void AddMenuCommand(const char* menu, const char* item, CObject* target, void (*command)(CObject* target));

    CObject* GetObject() const { return m_pObject; }
    CObject* GetFileContext() const { return m_pFileContext; }
    bool IsEditable() const { return m_Editable; }
    void AddPendingLabelGap(int32_t pixels) { m_PendingLabelGap += pixels; }
    uint32_t GetEditorCount() const { return m_Editors.GetCount(); }
    PropertyEditor* GetEditor(uint32_t index) const { return m_Editors[index]; }
    uint32_t GetExtraCount() const { return m_Extras.GetCount(); }
    CPropertyWindowExtra* GetExtra(uint32_t index) const { return m_Extras[index]; }
    uint32_t GetPageCount() const { return m_Pages.GetCount(); }
    const CPropertyPageRecord& GetPageRecord(uint32_t index) const { return *m_Pages[index]; }
    CJTabControl* GetTabControl() const { return m_pTabControl; }
    CJButton* GetBackButton() const { return m_pBackButton; }
    // The line that says why nothing can be changed; null when the window
    // may change its object.
    CJStaticText* GetReadOnlyNotice() const { return m_pReadOnlyNotice; }
    CJHorizontalMenuBar* GetMenuBar() const { return m_pMenuBar; }
    PropertyEditor* GetCurrentEditor() const { return m_pCurrentEditor; }
    // The tallest a page or the window may be: the root's height less 40.
    int32_t GetHeightLimit();
    // The level editor behind shows a value changed here at once: the
    // window's own events and clipboard keys tell it, and an editor whose
    // value changes another way (a dialog it opened) tells it too. The
    // editor that changed it, when one did, is named.
    void ShowChangeInTheEditor(PropertyEditor* changed);
    // A message box over the window that says the text, titled as each of
    // the window's boxes is.
    void ShowMessage(const CString& text);

protected:
    void TearDown() override;

private:
    void BuildEditMenu();
    CJPopupMenu* BuildInsertMenu();
    void BrowseAssetDependencies();
    bool CanBrowseAssetDependencies();
    void InsertOptionalProperty(Property* property);
    void CreateEditors();
    void CreateControls();
    void ScrollTallPages();
    void AddPagesToTabs(int32_t tab, int32_t scroll);
    bool AddReadOnlyNotice();
    void AddBackButton();
    void TellEditorsOpened();
    void MakeCaption(const CFileName& fileName);
    void GoBack();
    void SaveAndLetGo();
    // The editor that took the event in taker; an extra leaves it null.
    bool OfferToEditors(CJWindow* source, int32_t code, PropertyEditor*& taker);
    bool ClipboardToFocusOrCurrentEditor(bool (CJWindow::*control)(bool), bool (PropertyEditor::*editor)(bool),
                                         bool doIt);
    // Cut, Paste and Delete: a window that cannot save its file changes no
    // value; a change it refuses is told.
    bool ChangeFromClipboard(bool (CJWindow::*control)(bool), bool (PropertyEditor::*editor)(bool), bool doIt);
    void RefuseChange();
    // What a clipboard key answers: taken, or refused where the window has
    // the keys.
    bool RefuseClipboardKeyNotTaken(bool taken, bool doIt);
    bool RefuseTypingWithNoBoxChosen(int32_t key);
    bool RefuseTypingIntoGreyedField(int32_t key);

    CJHorizontalMenuBar* m_pMenuBar = nullptr;
    int32_t m_PendingLabelGap = 0;
    CObject* m_pObject;
    CObject* m_pFileContext;
    bool m_Editable = false;
    CDynamicArray<PropertyEditor*> m_Editors;
    CDynamicArray<CPropertyWindowExtra*> m_Extras;
    PropertyEditor* m_pCurrentEditor = nullptr;
    CDynamicArray<CPropertyPageRecord*> m_Pages;
    CJButton* m_pBackButton = nullptr;
    CJStaticText* m_pReadOnlyNotice = nullptr;
    CJTabControl* m_pTabControl = nullptr;
    bool m_Closed = false;
};

CPropertyWindow* GetOpenPropertyWindow();
bool IsPropertyWindowOpen();
void CloseOpenPropertyWindow();
// A new window on the object at the front of the owner, with the keyboard
// focus when the owner has it: a person edits what they just opened, and
// Escape closes it rather than reaching the level editor behind.
CPropertyWindow* OpenPropertyWindow(CJWindow* owner, CObject* object, CObject* fileContext, bool keepHistory);
// Closes the open window and opens one on the object with history, at the
// front of the level editor.
void OpenObjectProperties(CObject* object, CObject* fileContext);
// The same, asking a window that stays open to close a second time.
void OpenObjectPropertiesInEditor(CObject* object, CObject* fileContext);
// The open window's n-th editor (from 0) of the object and property.
PropertyEditor* FindOpenPropertyEditor(const void* object, const Property* property, int32_t n);

#pragma once

#include <cstdint>
#include <memory>

#include "engine/object/properties/property_editor.h"

class CImageBrowser;
class CJButton;
class CJDropDown;
class CListFilter;
class CLocalizedString;
class CNewObjectRequest;
class CReferenceBrowserLink;
class ListItemProperty;
class VirtualArray;

// The editor of a reference into a named list: a drop-down of the list's
// items (a tree of its folders when it has them) and, as the list allows,
// "Edit" (the item's own properties), the list's item action ("Play"),
// "Browse" (a modal image browser that chooses the item) and "New" (a new
// item named in the file-name dialog, chosen and opened at once). Where the
// property's chooser filter leaves items out (a brick takes only the styles
// of its kind, a skin only textures the tiling blit wraps), the drop-down
// offers only the others, and a choice of one left out made in the browser
// is refused in a box that says why.
//
// The clipboard keys work on the item's name: Copy puts it as text, Paste
// chooses the item a text names as a choice in the drop-down does, Delete
// chooses the list's none item. What the row cannot take (a text naming
// no item, a list without a none item, a choice the filter refuses) is
// refused with the refusal sound and the window's box saying why; a cut
// whose clear would be refused is refused whole, the clipboard keeping
// what it held, as the field's cut of a round that cannot change is.
//
// The browser outlives the editor when the window is rebuilt behind it:
// the two are linked through the browser's confirm command, and whichever
// goes first cuts the link, so a late "Select" stores nothing.
class CObjectReferenceEditor : public PropertyEditor
{
public:
    // Drop-down width when the property gives none.
    static constexpr int32_t kDropDownWidthUnits = 75;

    CObjectReferenceEditor(const ListItemProperty* property, const Property* groupProperty, CPropertyWindow* window,
                           void* object);
    ~CObjectReferenceEditor() override;

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    // The drop-down and "Browse" choose; "Edit" and the item action only
    // look at the item, so a read-only window keeps them.
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    bool Cut(bool testOnly) override;
    bool Paste(bool testOnly) override;
    bool Clear(bool testOnly) override;
    bool IsClipboardEnabled() const override;

    CJDropDown* GetDropDown() const { return m_pDropDown; }
    CJButton* GetEditButton() const { return m_pEditButton; }
    CJButton* GetActionButton() const { return m_pActionButton; }
    CJButton* GetNewButton() const { return m_pNewButton; }
    CJButton* GetBrowseButton() const { return m_pBrowseButton; }
    CImageBrowser* GetOpenBrowser() const { return m_pOpenBrowser; }
    CNewObjectRequest* GetNewItemRequest() const { return m_pNewItemRequest; }

    // The browser's "Select": its chosen item becomes the value.
    void OnBrowserConfirmed();
    // The browser went: nothing to confirm or cut any more.
    void ForgetBrowser();
    // The file-name dialog of "New" was confirmed.
    void AddNewItem();

private:
    VirtualArray* GetList() const;
    int32_t GetCurrentIndex() const;
    // A chosen index inside the list and new: stored, and the list hears
    // of the choice (a sound plays).
    void ChooseIndex(int32_t index);
    // An item of the list the chooser filter leaves out: the refusal
    // sounds, the drop-down shows the value again and the window's box
    // says why; false for any other index.
    bool RefuseItemNotOffered(int32_t index);
    // Delete's choice, the list's none item, where the row cannot take it:
    // refused as an item not offered, or, in a list without one, with words
    // of its own; false where the row may be cleared.
    bool RefuseClear();
    // The refusal sound, and the window's box saying why.
    void Refuse(const CString& why);
    // The same in words whose %s is the row's name.
    void RefuseNamingTheRow(const CLocalizedString& words);
    void OpenBrowser();
    void AskForNewItem();
    CJButton* AddButton(CJWindow* page, const CString& caption, bool enabled);

    const ListItemProperty* m_pListProperty;
    CJDropDown* m_pDropDown = nullptr;
    CJButton* m_pEditButton = nullptr;
    CJButton* m_pActionButton = nullptr;
    CJButton* m_pNewButton = nullptr;
    CJButton* m_pBrowseButton = nullptr;
    CImageBrowser* m_pOpenBrowser = nullptr;
    CReferenceBrowserLink* m_pBrowserLink = nullptr; // owned by the browser
    bool m_ReopenOnChange;
    bool m_OfferEdit;
    bool m_OfferNew;
    CNewObjectRequest* m_pNewItemRequest = nullptr;
    // The property's chooser filter over the edited object; null where
    // every item is offered.
    std::unique_ptr<CListFilter> m_pChooserFilter;
};

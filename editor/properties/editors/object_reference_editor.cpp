#include "editor/properties/editors/object_reference_editor.h"

#include <algorithm>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/registry_list_choice.h"
#include "editor/properties/property_window.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/list_filter.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/tree/command_callback.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/window_font.h"

namespace {
CLocalizedString s_Edit("Edit", "Property window: open the referenced item's own properties");
CLocalizedString s_Browse("Browse", "Property window: choose the referenced item among pictures");
CLocalizedString s_New("New", "Property window: create a new item and refer to it");
CLocalizedString s_Select("Select", "Browser opened from a reference: choose the selected item");
CLocalizedString s_BrowserCaption("%s Browser", "The list's name, as in \"BrickStyleSheet Browser\"");
constexpr int32_t kKeepOwnRect = 0;
constexpr int32_t kCentred = 6;

// Whether the list can be browsed as pictures: a folder tree and a
// registered thumbnail maker.
CListRegistryEntry* FindBrowsableEntry(VirtualArray* list)
{
    if (list == nullptr || list->GetFolderTree() == nullptr)
        return nullptr;
    CListRegistryEntry* entry = GetListRegistry().FindEntry(list);
    return entry != nullptr && entry->referenceFactory != nullptr ? entry : nullptr;
}

// A list of a few fixed choices (no items of a library, no folders) shows
// each whole: the drop-down widens to its longest. The shown row keeps a
// unit's margin at each end and ends left of the arrow, which overlaps it
// by a pixel.
void WidenToHoldEveryChoice(CJDropDown* dropDown, VirtualArray* list)
{
    CJListBox* row = dropDown->GetDisplay();
    if (list->HoldsObjects() || list->GetFolderTree() != nullptr || row == nullptr || row->GetFont() == nullptr)
        return;
    int32_t widest = 0;
    for (uint32_t i = 0; i < list->GetCount(); i++)
        widest = std::max(widest, GetFontTextWidth(row->GetFont(), list->GetItemDisplayName(i)));
    const int32_t unit = std::max(1, GetFontHeight(row->GetFont()) / 5);
    const int32_t shown = std::min(row->GetRect().right, dropDown->GetArrowButton()->GetRect().left + 1);
    const int32_t shortfall = widest - (shown - row->GetRect().left - 2 * unit - 3);
    if (shortfall <= 0)
        return;
    CRect rect = dropDown->GetRect();
    rect.right += shortfall;
    dropDown->SetRect(rect);
}


// The items the property's chooser filter lets the edited object refer
// to, and the folders that hold any.
class CReferenceChooserFilter : public CListFilter
{
public:
    CReferenceChooserFilter(const ListItemProperty* property, const void* object,
                            ListItemProperty::ChooserFilter accepts)
        : m_pProperty(property)
        , m_pObject(object)
        , m_pAccepts(accepts)
    {
    }

    bool AcceptItem(VirtualArray*, uint32_t index) override { return m_pAccepts(m_pObject, index); }

    bool AcceptFolder(CFileNameView path) override
    {
        VirtualArray* list = m_pProperty->GetList(m_pObject);
        for (uint32_t i = 0; i < list->GetCount(); i++)
            if (list->GetName(i).LiesIn(path) && AcceptItem(list, i))
                return true;
        return false;
    }

private:
    const ListItemProperty* m_pProperty;
    const void* m_pObject;
    ListItemProperty::ChooserFilter m_pAccepts;
};
} // namespace

// The confirm command of the browser a reference editor opened; the browser
// owns it. It carries the editor's "Select" while both live, and tells the
// editor when the browser goes.
class CReferenceBrowserLink : public CCommandCallback
{
public:
    explicit CReferenceBrowserLink(CObjectReferenceEditor* editor)
        : m_pEditor(editor)
    {
    }

    ~CReferenceBrowserLink() override
    {
        if (m_pEditor != nullptr)
            m_pEditor->ForgetBrowser();
    }

    void Execute() override
    {
        if (m_pEditor != nullptr)
            m_pEditor->OnBrowserConfirmed();
    }

    void Detach() { m_pEditor = nullptr; }

private:
    CObjectReferenceEditor* m_pEditor;
};

CObjectReferenceEditor::CObjectReferenceEditor(const ListItemProperty* property, const Property* groupProperty,
                                               CPropertyWindow* window, void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_pListProperty(property)
    , m_ReopenOnChange(property->GetReopenOption())
    , m_OfferEdit(property->GetEditButton())
    , m_OfferNew(property->GetNewButton())
{
    if (ListItemProperty::ChooserFilter accepts = property->GetChooserFilter())
        m_pChooserFilter = std::make_unique<CReferenceChooserFilter>(property, object, accepts);
}

CObjectReferenceEditor::~CObjectReferenceEditor()
{
    if (m_pBrowserLink != nullptr)
        m_pBrowserLink->Detach();
    delete m_pNewItemRequest;
}

VirtualArray* CObjectReferenceEditor::GetList() const
{
    return m_pListProperty->GetList(GetObject());
}

int32_t CObjectReferenceEditor::GetCurrentIndex() const
{
    return m_pListProperty->ValueAt<int32_t>(GetObject());
}

CJButton* CObjectReferenceEditor::AddButton(CJWindow* page, const CString& caption, bool enabled)
{
    CJButton* button = new CJButton(page, caption);
    button->SetEnabled(enabled);
    page->AddChild(button, place::RIGHT_OF_PREVIOUS);
    return button;
}

void CObjectReferenceEditor::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    VirtualArray* list = GetList();
    if (page == nullptr || list == nullptr)
        return;
    if (CListFolderTree* tree = list->GetFolderTree())
        m_pDropDown = new CJDropDown(page, tree, kDropDownWidthUnits, m_pChooserFilter.get());
    else
        m_pDropDown = new CJDropDown(page, list, kDropDownWidthUnits, m_pChooserFilter.get());
    if (m_pListProperty->GetChooserWidth() != -1)
    {
        CRect rect = m_pDropDown->GetRect();
        rect.right = rect.left + m_pListProperty->GetChooserWidth();
        m_pDropDown->SetRect(rect);
    }
    else
        WidenToHoldEveryChoice(m_pDropDown, list);
    m_pDropDown->SelectItem(GetCurrentIndex(), false);
    m_pDropDown->SetEnabled(enabled);
    m_pDropDown->SetEnterConfirms(m_ReopenOnChange);
    page->AddChild(m_pDropDown, place::RIGHT_OF_PREVIOUS);

    if (list->HoldsObjects() && m_OfferEdit)
        m_pEditButton = AddButton(page, s_Edit.GetText(), true);
    if (list->HasItemAction())
        m_pActionButton = AddButton(page, CString(list->GetItemActionCaption()), true);
    if (FindBrowsableEntry(list) != nullptr)
        m_pBrowseButton = AddButton(page, s_Browse.GetText(), enabled);
    delete m_pNewItemRequest;
    m_pNewItemRequest = list->CreateNewItemChooser();
    if (m_pNewItemRequest != nullptr && m_OfferNew)
        m_pNewButton = AddButton(page, s_New.GetText(), enabled);
}

void CObjectReferenceEditor::ChooseIndex(int32_t index)
{
    VirtualArray* list = GetList();
    // A folder's heading (or no row) names no item: the drop-down goes on
    // showing the one the object keeps.
    if (index < 0 || static_cast<uint32_t>(index) >= list->GetCount())
    {
        Refresh();
        return;
    }
    if (index == GetCurrentIndex() || RefuseItemNotOffered(index))
        return;
    m_pListProperty->Store(GetObject(), index);
    list->ActivateItem(static_cast<uint32_t>(index));
}

// The list's none item stays in every drop-down, and the browser shows
// every item: either may be chosen where the filter leaves it out. The
// person hears the refusal and reads why in the window's box.
bool CObjectReferenceEditor::RefuseItemNotOffered(int32_t index)
{
    VirtualArray* list = GetList();
    if (m_pChooserFilter == nullptr || index < 0 || static_cast<uint32_t>(index) >= list->GetCount() ||
        m_pChooserFilter->AcceptItem(list, static_cast<uint32_t>(index)))
        return false;
    if (m_pDropDown != nullptr)
        m_pDropDown->SelectItem(GetCurrentIndex(), true);
    Refuse(m_pListProperty->GetRefusalText()(GetObject(), static_cast<uint32_t>(index)));
    return true;
}

void CObjectReferenceEditor::Refuse(const CString& why)
{
    PlayToolkitSound("Player Error.wav");
    GetWindow()->ShowMessage(why);
}

bool CObjectReferenceEditor::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr)
        return false;
    if (source == m_pDropDown && code == 1)
    {
        ChooseIndex(m_pDropDown->GetSelectedId());
        return true;
    }
    if (source == m_pDropDown && code == 0)
    {
        // The window goes with this editor: nothing may touch it afterwards.
        if (m_ReopenOnChange)
            ReopenWindow();
        return true;
    }
    if (code != 0)
        return false;
    VirtualArray* list = GetList();
    const int32_t current = GetCurrentIndex();
    const bool currentInList = current >= 0 && static_cast<uint32_t>(current) < list->GetCount();
    if (source == m_pEditButton)
    {
        if (currentInList)
        {
            CObject* item = list->GetItem(static_cast<uint32_t>(current));
            OpenObjectProperties(item, item);
        }
        return true;
    }
    if (source == m_pBrowseButton)
    {
        OpenBrowser();
        return true;
    }
    if (source == m_pActionButton)
    {
        if (currentInList)
            list->DoItemAction(static_cast<uint32_t>(current));
        return true;
    }
    if (source == m_pNewButton)
    {
        AskForNewItem();
        return true;
    }
    return false;
}

void CObjectReferenceEditor::OpenBrowser()
{
    VirtualArray* list = GetList();
    CListRegistryEntry* entry = FindBrowsableEntry(list);
    CJWindow* page = GetPageClient();
    if (entry == nullptr || page == nullptr)
        return;
    CString caption;
    caption.Format(s_BrowserCaption.GetText().GetText(), entry->listName.GetText());
    if (m_pBrowserLink != nullptr)
        m_pBrowserLink->Detach();
    m_pBrowserLink = new CReferenceBrowserLink(this);
    CImageBrowser* browser = new CImageBrowser(page, caption, 0, s_Select.GetText().GetText(), m_pBrowserLink, list);
    browser->SelectItem(GetCurrentIndex());
    page->GetRootWindow()->OpenModalWindow(browser, kKeepOwnRect);
    m_pOpenBrowser = browser;
}

void CObjectReferenceEditor::OnBrowserConfirmed()
{
    const int32_t chosen = m_pOpenBrowser != nullptr ? m_pOpenBrowser->GetSelectedItem() : -1;
    // The browser closes itself after this command; the link stays only to
    // be told when it goes.
    m_pOpenBrowser = nullptr;
    if (m_pDropDown != nullptr && !RefuseItemNotOffered(chosen))
        m_pDropDown->SelectItem(chosen, false);
}

void CObjectReferenceEditor::ForgetBrowser()
{
    m_pOpenBrowser = nullptr;
    m_pBrowserLink = nullptr;
}

void CObjectReferenceEditor::AskForNewItem()
{
    CJWindow* page = GetPageClient();
    if (m_pNewItemRequest == nullptr || page == nullptr || m_pDropDown == nullptr)
        return;
    AimNewItemRequest(m_pNewItemRequest, m_pDropDown->GetDisplay(), GetList());
    if (CClassInfo* kind = m_pListProperty->GetNewItemClass(GetObject()))
        m_pNewItemRequest->m_pChosenClass = kind;
    // The request goes with this editor, and the object with its window.
    if (ListItemProperty::NewItemStart start = m_pListProperty->GetNewItemStart())
        m_pNewItemRequest->m_StartNewObject = [start, object = GetObject()](CObject& item) { start(object, item); };
    m_pNewItemRequest->SetCallback(new CMemberCommand([this] { AddNewItem(); }));
    if (CFileNameDialog* dialog = m_pNewItemRequest->OpenDialog(page))
        page->GetRootWindow()->OpenModalWindow(dialog, kCentred);
}

void CObjectReferenceEditor::AddNewItem()
{
    VirtualArray* list = GetList();
    const int32_t index = list->AddFromRequest(m_pNewItemRequest);
    if (index < 0 || static_cast<uint32_t>(index) >= list->GetCount())
        return;
    m_pDropDown->Refresh();
    m_pDropDown->SelectItem(index, true);
    m_pListProperty->Store(GetObject(), index);
    // Chosen in the dialog, not through the drop-down's event: the level
    // editor behind shows the new value before the item's window opens.
    GetWindow()->ShowChangeInTheEditor(this);
    // Opening the item replaces this editor's window: nothing after it.
    if (list->HoldsObjects())
        OpenObjectProperties(list->GetItem(static_cast<uint32_t>(index)),
                             list->GetItemIndirect(static_cast<uint32_t>(index)));
}

void CObjectReferenceEditor::SetEnabled(bool enabled)
{
    if (m_pDropDown != nullptr)
        m_pDropDown->SetEnabled(enabled);
    if (m_pBrowseButton != nullptr)
        m_pBrowseButton->SetEnabled(enabled);
}

void CObjectReferenceEditor::Refresh()
{
    if (m_pDropDown != nullptr)
        m_pDropDown->SelectItem(GetCurrentIndex(), true);
}

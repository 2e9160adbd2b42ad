/*
 * Builds the property window's menu bar and carries out its commands. The Edit menu leads to the
 * dependency browser and to a submenu made from the class's dynamic-property table, and further
 * commands can be added under any menu name later. The bar has to exist before a popup is made,
 * because popups take it as their parent. Inserting a property changes the object and then opens
 * its properties again, so the menu and the rows are both worked out afresh.
 */
#include "editor/properties/property_window.h"

#include "editor/browsers/browser_commands.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/class_info.h"
#include "engine/object/dynamic_property_table.h"
#include "engine/object/object.h"
#include "engine/object/properties/property.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
CLocalizedString s_EditMenu("Edit", "The menu of the property window");
CLocalizedString s_BrowseDependencies("Brows Asset Dependencies",
                                      "Opens the browser of the files the inspected object uses");
CLocalizedString s_InsertProperty("Insert Property   ",
                                  "The submenu of the optional properties the inspected object does not hold");

// Flags of the dynamic-property table: 0 offered, 1 shown greyed; others
// are never offered. Nor is a property the window never shows (a count the
// game keeps for itself): inserted, it would leave the menu and show no row.
constexpr int32_t OFFERED = 0;
constexpr int32_t GREYED = 1;

// Compares captions without regard to case and answers null when none matches. The cast relies on
// the bar's children being menu items, as those added here are.
CJMenuItem* FindMenu(CJMenuBar* bar, const char* name)
{
    for (CJWindow* child = bar->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (child->GetText().CompareNoCase(name) == 0)
            return static_cast<CJMenuItem*>(child);
    return nullptr;
}
} // namespace

void CPropertyWindow::BuildEditMenu()
{
    m_pMenuBar = new CJHorizontalMenuBar(this);
    AddChild(m_pMenuBar, place::TOP_LEFT);
    CJMenuItem* edit = new CJMenuItem(m_pMenuBar, s_EditMenu.GetText().GetText(), nullptr, 0);
    m_pMenuBar->AddItem(edit);
    CJPopupMenu* popup = new CJPopupMenu(m_pMenuBar);
    popup->AddItem(new CJMenuItem(
        popup, s_BrowseDependencies.GetText().GetText(),
        new CMemberCommand(
            this, [this] { BrowseAssetDependencies(); }, [this] { return CanBrowseAssetDependencies(); }),
        0));
    CJMenuItem* insert = new CJMenuItem(popup, s_InsertProperty.GetText().GetText(), nullptr, 0);
    popup->AddItem(insert);
    // BuildInsertMenu parents its popup on m_pMenuBar, so this must come after the bar is stored
    // above.
    insert->SetSubmenu(BuildInsertMenu(), true);
    edit->SetSubmenu(popup, false);
}

// A class without a table gets an empty popup. Otherwise an entry needs flag 0 or 1, a visible
// editor mode and no value in the object yet: flag 1 adds a disabled item, flag 2 adds none.
CJPopupMenu* CPropertyWindow::BuildInsertMenu()
{
    CJPopupMenu* popup = new CJPopupMenu(m_pMenuBar);
    const CDynamicPropertyTable* table = m_pObject->GetClassInfo()->GetDynamicPropertyTable();
    for (uint32_t i = 0; table != nullptr && i < table->GetEntryCount(); i++)
    {
        Property* property = table->GetProperty(i);
        const int32_t flags = table->GetFlags(i);
        if ((flags != OFFERED && flags != GREYED) || property->GetEditorMode() == EDITOR_HIDDEN ||
            property->HasValue(m_pObject))
            continue;
        CJMenuItem* item =
            new CJMenuItem(popup, property->GetName(),
                           new CMemberCommand(this, [this, property] { InsertOptionalProperty(property); }), 0);
        popup->AddItem(item);
        item->SetEnabled(flags == OFFERED);
    }
    return popup;
}

// The lookup's list and item are dropped; what counts is whether the registry knows the object.
bool CPropertyWindow::CanBrowseAssetDependencies()
{
    int32_t list = 0;
    int32_t item = 0;
    return GetListRegistry().FindObject(m_pObject, list, item);
}

// Looks the object up again instead of relying on the check made for the menu item, and does
// nothing when it is not found or the window has no parent to open the browser in.
void CPropertyWindow::BrowseAssetDependencies()
{
    int32_t list = 0;
    int32_t item = 0;
    if (GetListRegistry().FindObject(m_pObject, list, item) && m_pParent != nullptr)
        OpenAssetDependencyBrowser(m_pParent, list, item);
}

// The window is built again around the new value, on the same tab and
// scroll: the history keeps them for the same object. A greyed window
// refuses it before the object changes, as it refuses its fields' changes.
void CPropertyWindow::InsertOptionalProperty(Property* property)
{
    if (!m_Editable)
    {
        RefuseChange();
        return;
    }
    // Both pointers are copied out of the members first, because reopening may end this window.
    CObject* object = m_pObject;
    CObject* fileContext = m_pFileContext;
    // Called for its effect on the object, which holds the property afterwards; the storage it
    // returns is not needed.
    property->GetValueStorage(object);
    OpenObjectPropertiesInEditor(object, fileContext);
}

// Reuses the menu whose caption matches, ignoring case, or adds a new one at the bar's end of the
// list of items. The target is kept as a bare pointer in the command, so it must stay valid for as
// long as the item can be chosen.
void CPropertyWindow::AddMenuCommand(const char* menu, const char* item, CObject* target,
                                     void (*command)(CObject* target))
{
    CJMenuItem* owner = FindMenu(m_pMenuBar, menu);
    if (owner == nullptr)
    {
        owner = new CJMenuItem(m_pMenuBar, menu, nullptr, 0);
        m_pMenuBar->AddItem(owner);
        owner->SetSubmenu(new CJPopupMenu(m_pMenuBar), false);
    }
    // Null for an item that has no submenu to add to; the command is then dropped.
    CJPopupMenu* popup = owner->GetStoredSubmenu();
    if (popup == nullptr)
        return;
    popup->AddItem(new CJMenuItem(popup, item, new CMemberCommand([target, command] { command(target); }), 0));
}

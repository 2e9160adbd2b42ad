/*
 * Turns the references reported while an object is visited into results and matching list-box
 * rows. A search begins with StartUpward or StartDownward, which drop the previous one's results.
 * VisitListReference then filters each reference by direction and hands the kept ones to Add.
 * Upward, the result is the item being scanned, not the one referred to, which is why
 * SetScannedItem must be kept up to date.
 */
#include "editor/browsers/asset_reference_visitor.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/list_registry.h"
#include "engine/object/properties/compound/list_item_property.h"

// The item's name shows as its person spelt it: a tab in it never cuts
// the row into other columns.
CString DependencyRowText(VirtualArray* list, int32_t itemIndex, const char* propertyName)
{
    const CFileNameView name = list->GetName(static_cast<uint32_t>(itemIndex));
    CString row = list->GetListName();
    row += '\t';
    row += TextOfFileName(name.FilePart());
    row += '\t';
    row += propertyName;
    row += '\t';
    row += TextOfFileName(name);
    return row;
}

void CAssetReferenceVisitor::Clear()
{
    m_Results.clear();
    m_Rows.RemoveAll();
}

void CAssetReferenceVisitor::StartUpward(VirtualArray* targetList, int32_t targetIndex)
{
    Clear();
    m_Upward = true;
    m_pTargetList = targetList;
    m_TargetIndex = targetIndex;
}

void CAssetReferenceVisitor::SetScannedItem(VirtualArray* list, int32_t itemIndex)
{
    m_pScannedList = list;
    m_ScannedItem = itemIndex;
}

void CAssetReferenceVisitor::StartDownward()
{
    Clear();
    m_Upward = false;
}

void CAssetReferenceVisitor::VisitObject(CObject*)
{
}

void CAssetReferenceVisitor::VisitListReference(int32_t itemIndex, const Property* property, void* object)
{
    // An index means nothing without its list, and a property of another kind cannot name one.
    const auto* reference = dynamic_cast<const ListItemProperty*>(property);
    if (reference == nullptr)
        return;
    VirtualArray* list = reference->GetList(object);
    if (list == nullptr)
        return;
    if (m_Upward)
    {
        // Both must match: with item 7 of one list as target, a reference to item 7 of another
        // list is passed over. An item that refers to the target through two properties gets two
        // rows.
        if (list == m_pTargetList && itemIndex == m_TargetIndex && m_pScannedList != nullptr)
            Add(m_pScannedList, m_ScannedItem, property);
        return;
    }
    // Only lists the browsers know, only items inside them, and never the
    // list's "no item" entry.
    if (GetListRegistry().IndexOf(list) < 0 || itemIndex < 0 || static_cast<uint32_t>(itemIndex) >= list->GetCount())
        return;
    // Entry 0 is left out only where its name is the placeholder; elsewhere it is an ordinary
    // item.
    if (itemIndex == 0 && list->GetName(0).IsPlaceholder())
        return;
    Add(list, itemIndex, property);
}

void CAssetReferenceVisitor::Add(VirtualArray* list, int32_t itemIndex, const Property* property)
{
    // The row's value is its result's index, so it is taken before the result is appended: the
    // first row gets 0.
    m_Rows.Add(DependencyRowText(list, itemIndex, property->GetName()), static_cast<int32_t>(m_Results.size()));
    m_Results.push_back(CResult{itemIndex, list});
}

/*
 * Answers tree questions straight from a list and stores no nodes: handle -1 is answered for the
 * list as a whole, and other handles are passed to the list as item indices.
 */
#include "engine/core/lists/list_flat_tree.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/virtual_array.h"

static const int32_t ROOT_HANDLE = -1;

CListFlatTree::CListFlatTree(VirtualArray* list)
    : m_pList(list)
{
}

int32_t CListFlatTree::GetRoot()
{
    return ROOT_HANDLE;
}

// The root too answers -1, its own handle, so a walk upwards has to stop on reaching it.
int32_t CListFlatTree::GetParent(int32_t)
{
    return ROOT_HANDLE;
}

CFileName CListFlatTree::GetName(int32_t handle)
{
    return handle == ROOT_HANDLE ? FileNameOfText(m_pList->GetListName())
                                 : CFileName(m_pList->GetName(static_cast<uint32_t>(handle)));
}

CString CListFlatTree::GetDisplayName(int32_t handle)
{
    return handle == ROOT_HANDLE ? m_pList->GetListName() : m_pList->GetItemDisplayName(static_cast<uint32_t>(handle));
}

uint32_t CListFlatTree::GetChildCount(int32_t handle)
{
    return handle == ROOT_HANDLE ? m_pList->GetCount() : 0;
}

// The index is not compared with the count, and the -1 given for an item's child equals the root's
// handle, so callers go by GetChildCount first.
int32_t CListFlatTree::GetChild(int32_t handle, uint32_t index)
{
    return handle == ROOT_HANDLE ? static_cast<int32_t>(index) : -1;
}

VirtualArray* CListFlatTree::GetList()
{
    return m_pList;
}

bool CListFlatTree::IsShown(int32_t handle)
{
    return handle == ROOT_HANDLE || m_pList->GetItemFlag(static_cast<uint32_t>(handle));
}

bool CListFlatTree::IsEnabled(int32_t handle)
{
    return handle == ROOT_HANDLE || m_pList->IsItemEnabled(static_cast<uint32_t>(handle));
}

/*
 * Presents a folder tree with its leaves filtered out. Handles pass through unchanged, so one
 * picked in this view can be used directly on the full tree. A folder without children looks like
 * an item and is hidden too.
 */
#include "editor/browsers/folder_only_source.h"

#include "engine/core/lists/list_folder_tree.h"

CFolderOnlySource::CFolderOnlySource(CListFolderTree* tree)
    : m_pTree(tree)
{
}

int32_t CFolderOnlySource::GetRoot()
{
    return m_pTree->GetRoot();
}

int32_t CFolderOnlySource::GetParent(int32_t handle)
{
    return m_pTree->GetParent(handle);
}

CFileName CFolderOnlySource::GetName(int32_t handle)
{
    return m_pTree->GetName(handle);
}

CFileName CFolderOnlySource::GetPath(int32_t handle)
{
    return m_pTree->GetPath(handle);
}

uint32_t CFolderOnlySource::GetChildCount(int32_t handle)
{
    uint32_t folders = 0;
    const uint32_t count = m_pTree->GetChildCount(handle);
    for (uint32_t i = 0; i < count; ++i)
        if (m_pTree->GetChildCount(m_pTree->GetChild(handle, i)) != 0)
            ++folders;
    return folders;
}

int32_t CFolderOnlySource::GetChild(int32_t handle, uint32_t index)
{
    const uint32_t count = m_pTree->GetChildCount(handle);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t child = m_pTree->GetChild(handle, i);
        // The index counts folders only, as GetChildCount does. For the children item, folder,
        // item, folder, index 1 drops to 0 at the first folder and returns the second.
        if (m_pTree->GetChildCount(child) != 0 && index-- == 0)
            return child;
    }
    return -1;
}

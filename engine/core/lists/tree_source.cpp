/*
 * Supplies a tree's defaults and builds node paths by climbing the parents.
 */
#include "engine/core/lists/tree_source.h"

#include "engine/core/files/file_name_text.h"

CTreeSource::~CTreeSource() = default;

CString CTreeSource::GetDisplayName(int32_t handle)
{
    return TextOfFileName(GetName(handle));
}

CFileName CTreeSource::GetPath(int32_t handle)
{
    // Each parent chain must reach the root, which ends the recursion: for "b" inside "a", "a" is
    // built first, then "a/b".
    const int32_t root = GetRoot();
    if (handle == root)
        return CFileName();
    const int32_t parent = GetParent(handle);
    return CFileName::Joined(parent != root ? GetPath(parent) : CFileName(), GetName(handle));
}

VirtualArray* CTreeSource::GetList()
{
    return nullptr;
}

bool CTreeSource::IsShown(int32_t)
{
    return true;
}

bool CTreeSource::IsEnabled(int32_t)
{
    return true;
}

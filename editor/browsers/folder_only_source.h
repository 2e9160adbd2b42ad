#pragma once

#include <cstdint>

#include "engine/core/lists/tree_source.h"

class CListFolderTree;

// The folders of a list's folder tree without its items: what the image
// browser's folder list shows. Root, parents, names and paths are the
// tree's; a node's children are those of its children that have children
// of their own.
class CFolderOnlySource : public CTreeSource
{
public:
    explicit CFolderOnlySource(CListFolderTree* tree);

    int32_t GetRoot() override;
    int32_t GetParent(int32_t handle) override;
    CFileName GetName(int32_t handle) override;
    CFileName GetPath(int32_t handle) override;
    uint32_t GetChildCount(int32_t handle) override;
    int32_t GetChild(int32_t handle, uint32_t index) override;

private:
    CListFolderTree* m_pTree; // not owned
};

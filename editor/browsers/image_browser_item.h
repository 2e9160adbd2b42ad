#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

class CFont;
class CResourceRef;

// One cell of the image browser's grid: its picture, where the picture's
// hot spot lies in the cell, the cell's place in the grid and its label.
// The cell owns its reference.
class CImageBrowserItem
{
public:
    // The cell around the reference's bounds: at least 80 pixels wide (79
    // when the odd pixel cannot be split), grown by 2 on every side, with
    // room below for the label wrapped to that width in the font.
    // folderNode: the folder tree's node of a folder cell, -1 for an item.
    CImageBrowserItem(CResourceRef* reference, bool placeholder, const CString& label, CFont* labelFont,
                      int32_t folderNode);
    ~CImageBrowserItem();

    CImageBrowserItem(const CImageBrowserItem&) = delete;
    CImageBrowserItem& operator=(const CImageBrowserItem&) = delete;

    // A placeholder whose picture is not loaded yet.
    bool IsUnloaded() const { return m_Placeholder && m_pLoaded == nullptr; }

    bool IsFolder() const { return m_FolderNode >= 0; }
    // The item's index in the list, or -1 for a folder cell.
    int32_t GetItemIndex() const;

    CResourceRef* m_pReference;
    bool m_Placeholder;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_HotSpotX;
    int32_t m_HotSpotY;
    int32_t m_CellLeft;
    int32_t m_CellTop;
    int32_t m_CellRight;
    int32_t m_CellBottom;
    int32_t m_LabelLines;
    CString m_Label;
    int32_t m_FolderNode;
    // A placeholder's cell once its picture loaded, owned, waiting to take
    // the placeholder's place.
    CImageBrowserItem* m_pLoaded = nullptr;
};

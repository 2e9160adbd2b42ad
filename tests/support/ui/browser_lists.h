#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/lists/resource_library_base.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/object/object.h"
#include "engine/object/properties/compound/list_item_property.h"

// Registered lists for the editor's browsers, in the list registry for as
// long as they live. Each item has a picture size (its thumbnail's bounds
// are (0, 0, width, height)) and may take time to load: the thumbnail
// maker moves the clock by the item's load time, through the hook the test
// gives. Items start not loaded; fetching an item or making its thumbnail
// loads it.
class CBrowserTestList : public CResourceLibraryBase
{
public:
    CBrowserTestList(const char* listName, const std::vector<const char*>& names, bool holdsObjects,
                     bool withMaker = true);
    ~CBrowserTestList() override;

    CFileNameView GetName(uint32_t index) override;
    uint32_t GetCount() override;
    CString GetListName() override;
    bool HoldsObjects() override;
    CObject* GetItem(uint32_t index) override;
    bool IsItemLoaded(uint32_t index) override;
    CResourceUsage& GetUsage(uint32_t index) override;
    CObject* GetItemEnsured(uint32_t index) override;
    void UnloadItem(uint32_t index) override;
    CListFolderTree* GetFolderTree() override;
    // A request for a "Thing" when new items are allowed.
    CNewObjectRequest* CreateNewItemChooser() override;
    // The request's result, without its extension, becomes the new item.
    int32_t AddFromRequest(CNewObjectRequest* request) override;

    void SetPicture(uint32_t index, int32_t width, int32_t height);
    void SetLoadMilliseconds(uint32_t index, int64_t milliseconds) { m_Items[index].loadMs = milliseconds; }
    void SetLoaded(uint32_t index, bool loaded) { m_Items[index].loaded = loaded; }
    void SetClockHook(std::function<void(int64_t)> advance) { m_AdvanceClock = std::move(advance); }
    // Called whenever an item's object is fetched.
    void SetFetchHook(std::function<void()> fetched) { m_Fetched = std::move(fetched); }
    void AllowNewItems() { m_NewItems = true; }
    // The item's object refers to items of other lists: (list, property
    // name, index) each.
    void AddReference(uint32_t index, VirtualArray* list, const char* propertyName, int32_t itemIndex);
    int32_t GetThumbnailsMade() const { return m_ThumbnailsMade; }

private:
    struct CItem
    {
        CString name;
        int32_t width = 40;
        int32_t height = 30;
        int64_t loadMs = 0;
        bool loaded = false;
        std::unique_ptr<CObject> object;
        CResourceUsage usage;
    };
    static CResourceRef* MakeThumbnail(VirtualArray* list, int32_t itemIndex);

    CString m_ListName;
    std::vector<CItem> m_Items;
    bool m_HoldsObjects;
    bool m_NewItems = false;
    int32_t m_ThumbnailsMade = 0;
    std::function<void(int64_t)> m_AdvanceClock;
    std::function<void()> m_Fetched;
    std::unique_ptr<CListFolderTree> m_pTree;
};

// A thumbnail of the test lists: draws nothing, bounds (0, 0, w, h).
class CBoundsRef : public CResourceRef
{
public:
    CBoundsRef(VirtualArray* list, int32_t itemIndex, CRect bounds);
    void Draw(CFrameInterface* target, CPoint point) override;
    void Update(float seconds) override;
    void GetBounds(CRect& bounds) override;

private:
    CRect m_Bounds;
};

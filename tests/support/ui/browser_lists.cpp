/*
 * Backs the editor's browsers with lists held in memory, each registered from construction to
 * destruction. The state of the items sits in one vector of records: fetching and making
 * thumbnails mark a record loaded, unloading clears the mark, and the objects themselves exist all
 * along. Time passes only through the clock hook, and a thumbnail is a flat fill of the item's
 * picture size.
 */
#include "tests/support/ui/browser_lists.h"

#include "engine/core/color/color.h"
#include "engine/core/lists/list_registry.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/object/reference_visitor.h"
#include "tests/support/files/name_bytes.h"

namespace {
// An object whose references are a fixed table.
class CReferringObject : public CObject
{
public:
    // Owning the property on the heap keeps the pointer handed to visitors valid when the vector
    // grows.
    struct CReference
    {
        std::unique_ptr<LibraryItemProperty> property;
        int32_t index;
    };
    void VisitReferences(CReferenceVisitor& visitor) override
    {
        for (CReference& reference : references)
            visitor.VisitListReference(reference.index, reference.property.get(), this);
    }
    std::vector<CReference> references;
};
} // namespace

CBoundsRef::CBoundsRef(VirtualArray* list, int32_t itemIndex, CRect bounds)
    : CResourceRef(list, itemIndex)
    , m_Bounds(bounds)
{
}

void CBoundsRef::Draw(CFrameInterface* target, CPoint point)
{
    // A fill over the picture's bounds, so a test sees where it landed.
    static const CColor kPictureColour{255, 0, 255, 255};
    // The bounds are shifted by the point: a 40 by 30 picture drawn at (100, 50) fills (100, 50)
    // to (140, 80).
    target->FillRect(CRect{point.x + m_Bounds.left, point.y + m_Bounds.top, point.x + m_Bounds.right,
                           point.y + m_Bounds.bottom},
                     kPictureColour);
}

void CBoundsRef::Update(float)
{
}

void CBoundsRef::GetBounds(CRect& bounds)
{
    bounds = m_Bounds;
}

CBrowserTestList::CBrowserTestList(const char* listName, const std::vector<const char*>& names, bool holdsObjects,
                                   bool withMaker)
    : m_ListName(listName)
    , m_HoldsObjects(holdsObjects)
{
    for (const char* name : names)
    {
        m_Items.emplace_back();
        m_Items.back().name = name;
        m_Items.back().object = std::make_unique<CReferringObject>();
    }
    // The items are in place before the tree and the registry receive the list, and the tree
    // before the registry, so a registered list has a folder tree to give.
    m_pTree = std::make_unique<CListFolderTree>(this);
    GetListRegistry().Register(listName, "", this, withMaker ? &MakeThumbnail : nullptr);
}

CBrowserTestList::~CBrowserTestList()
{
    // Leaves the registry before the members are destroyed, so it holds no list whose items are
    // gone.
    GetListRegistry().Unregister(this);
}

CFileNameView CBrowserTestList::GetName(uint32_t index)
{
    return CFileNameView(m_Items[index].name.GetText());
}

uint32_t CBrowserTestList::GetCount()
{
    return static_cast<uint32_t>(m_Items.size());
}

CString CBrowserTestList::GetListName()
{
    return m_ListName;
}

bool CBrowserTestList::HoldsObjects()
{
    return m_HoldsObjects;
}

CObject* CBrowserTestList::GetItem(uint32_t index)
{
    // The hook runs before the mark is set, so it still sees the item's state from before the
    // fetch. It runs for an item already loaded too.
    if (m_Fetched)
        m_Fetched();
    m_Items[index].loaded = true;
    return m_Items[index].object.get();
}

bool CBrowserTestList::IsItemLoaded(uint32_t index)
{
    return m_Items[index].loaded;
}

CResourceUsage& CBrowserTestList::GetUsage(uint32_t index)
{
    // This refers into the item vector, so AddFromRequest may invalidate it by growing the vector;
    // object pointers from GetItem survive that.
    return m_Items[index].usage;
}

CObject* CBrowserTestList::GetItemEnsured(uint32_t index)
{
    return GetItem(index);
}

void CBrowserTestList::UnloadItem(uint32_t index)
{
    // Only the mark falls: the object stays, with its references and the pointers to it.
    m_Items[index].loaded = false;
}

CListFolderTree* CBrowserTestList::GetFolderTree()
{
    return m_pTree.get();
}

CNewObjectRequest* CBrowserTestList::CreateNewItemChooser()
{
    if (!m_NewItems)
        return nullptr;
    auto* request = new CNewObjectRequest;
    request->m_TypeName = "Thing";
    request->m_Extension = CFileName(".txt");
    return request;
}

int32_t CBrowserTestList::AddFromRequest(CNewObjectRequest* request)
{
    CString name(BytesOf(request->m_Result));
    const char* text = name.GetText();
    const char* dot = nullptr;
    // Runs to the end to find the last dot: "a.b.txt" becomes "a.b", and a name without a dot is
    // kept whole.
    for (const char* at = text; *at != '\0'; ++at)
        if (*at == '.')
            dot = at;
    CString withoutExtension;
    name.Left(withoutExtension, dot != nullptr ? static_cast<uint32_t>(dot - text) : name.GetLength());
    m_Items.emplace_back();
    m_Items.back().name = withoutExtension;
    m_Items.back().object = std::make_unique<CReferringObject>();
    // The tree is rebuilt after the item is complete, so that it can take in the new last index.
    m_pTree->Rebuild(this);
    return static_cast<int32_t>(m_Items.size() - 1);
}

void CBrowserTestList::SetPicture(uint32_t index, int32_t width, int32_t height)
{
    m_Items[index].width = width;
    m_Items[index].height = height;
}

void CBrowserTestList::AddReference(uint32_t index, VirtualArray* list, const char* propertyName, int32_t itemIndex)
{
    // The cast holds because the constructor and AddFromRequest both store a CReferringObject.
    auto* object = static_cast<CReferringObject*>(m_Items[index].object.get());
    object->references.push_back(CReferringObject::CReference{
        std::make_unique<LibraryItemProperty>(propertyName, DynamicValueMember<int32_t>(), list, 0, nullptr, nullptr,
                                              false),
        itemIndex});
}

CResourceRef* CBrowserTestList::MakeThumbnail(VirtualArray* list, int32_t itemIndex)
{
    auto* self = static_cast<CBrowserTestList*>(list);
    CItem& item = self->m_Items[static_cast<size_t>(itemIndex)];
    // The load time is spent for each thumbnail made, even of an item already loaded.
    if (self->m_AdvanceClock && item.loadMs != 0)
        self->m_AdvanceClock(item.loadMs);
    item.loaded = true;
    ++self->m_ThumbnailsMade;
    // The size is copied here, so a later SetPicture does not alter this thumbnail.
    return new CBoundsRef(list, itemIndex, CRect{0, 0, item.width, item.height});
}

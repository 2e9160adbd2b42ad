/*
 * Supplies what a named list needs whatever way it stores its items: its id, and defaults that do
 * nothing or answer "none", which a list overrides for the features it has. Ids come from one pool
 * shared by all lists; a list draws one at its first GetId, keeps it for life, and its destructor
 * returns it.
 */
#include "engine/core/lists/virtual_array.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/messages/message_bus.h"
#include "engine/core/memory/dynamic_array.h"

CFileName& CurrentFileName()
{
    static CFileName* name = new CFileName("Program.EXE");
    return *name;
}

// Released ids are handed out again, the most recently released first, so
// ids stay small and dense for the tables indexed by them. Never torn down:
// lists destroyed at exit still give their ids back.
struct CListIdPool
{
    CPoolArray<int32_t> freeIds;
    int32_t nextId = 0;
};

static CListIdPool& GetListIdPool()
{
    static CListIdPool* pool = new CListIdPool;
    return *pool;
}

// -1 marks a list without an id, so a list never asked for one takes nothing from the pool.
VirtualArray::VirtualArray()
    : m_Id(-1)
{
}

VirtualArray::~VirtualArray()
{
    if (m_Id == -1)
        return;
    CListIdPool& pool = GetListIdPool();
    // Giving back the highest id lowers nextId; any other id is stored. With 0, 1 and 2 handed
    // out, releasing 0 stores it and releasing 2 makes nextId 2, so the next requests get 0, then
    // 2. Stored ids thus stay below nextId and no two live lists share one.
    if (m_Id == pool.nextId - 1)
        pool.nextId--;
    else
        pool.freeIds.Append(m_Id);
    m_Id = -1;
}

int32_t VirtualArray::GetId()
{
    if (m_Id != -1)
        return m_Id;
    CListIdPool& pool = GetListIdPool();
    const uint32_t freeCount = pool.freeIds.GetCount();
    if (freeCount != 0)
    {
        m_Id = pool.freeIds[freeCount - 1];
        pool.freeIds.RemoveAt(freeCount - 1);
    }
    else
    {
        m_Id = pool.nextId++;
    }
    return m_Id;
}

bool VirtualArray::NotifyItemAdded(uint32_t index)
{
    CItemAddedToVirtualArrayMessage message(this, static_cast<int32_t>(index));
    return BroadcastMessage(message);
}

// The answer is a reference, so the empty string has to outlive the call.
const CString& VirtualArray::GetItemText(uint32_t)
{
    static const CString* empty = new CString;
    return *empty;
}

CString VirtualArray::GetItemDisplayName(uint32_t index)
{
    return TextOfFileName(GetName(index));
}

void VirtualArray::SetItemText(uint32_t, const CString&)
{
}

// An empty name makes ReportNotFound mention the folder alone, if there is one.
CString VirtualArray::GetListName()
{
    return CString();
}

const char* VirtualArray::GetFolder()
{
    return nullptr;
}

bool VirtualArray::HoldsObjects()
{
    return false;
}

CObject* VirtualArray::GetItem(uint32_t)
{
    return nullptr;
}

CClassInfo* VirtualArray::GetItemClass(uint32_t)
{
    return nullptr;
}

CObject* VirtualArray::GetItemIndirect(uint32_t index)
{
    return GetItem(index);
}

bool VirtualArray::IsItemLoaded(uint32_t)
{
    return false;
}

bool VirtualArray::IsItemLoading(uint32_t)
{
    return false;
}

CListFolderTree* VirtualArray::GetFolderTree()
{
    return nullptr;
}

CObject* VirtualArray::TouchItem(uint32_t)
{
    return nullptr;
}

bool VirtualArray::HasItemAction()
{
    return false;
}

const char* VirtualArray::GetItemActionCaption()
{
    return "";
}

void VirtualArray::DoItemAction(uint32_t)
{
}

void VirtualArray::ActivateItem(uint32_t)
{
}

void VirtualArray::RemoveAll()
{
}

int32_t VirtualArray::AddByName(const CString&)
{
    return -1;
}

int32_t VirtualArray::AddByName(const char*)
{
    return -1;
}

CNewObjectRequest* VirtualArray::CreateNewItemChooser()
{
    return nullptr;
}

int32_t VirtualArray::AddFromRequest(CNewObjectRequest*)
{
    return -1;
}

void VirtualArray::RemoveAt(uint32_t)
{
}

void VirtualArray::Swap(uint32_t, uint32_t)
{
}

bool VirtualArray::GetItemFlag(uint32_t)
{
    return true;
}

void VirtualArray::SetItemFlag(uint32_t, bool)
{
}

bool VirtualArray::IsItemEnabled(uint32_t)
{
    return true;
}

bool VirtualArray::IsNoneItem(uint32_t index)
{
    // The count is checked before GetName(0) is read. The match is on part of the name and ignores
    // case.
    return index == 0 && GetCount() > 0 && GetName(0).ContainsNoCase("none");
}

CString VirtualArray::GetItemDescription(uint32_t)
{
    return CString();
}

/*
 * Builds a list of file names from a search and hands them out one at a time in a play order. The
 * items stay in the order they were added; m_Order holds their indices, and m_Position marks the
 * place of the next pick, with the entries before it already handed out in this pass. Build must
 * run before Next has anything to give, and it replaces the items, the order and the folder tree's
 * contents together.
 */
#include "engine/app/file_list.h"

#include <algorithm>
#include <numeric>

#include "engine/core/files/enumerate_files.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/maths/random_r250.h"

namespace {

// The play orders draw from a generator of their own. When a list is
// shuffled depends on the sound system's own pace (a song that ends), not
// on the game's passes, so a draw from the generator of what is drawn
// would make the pictures of two runs of one script differ.
CRandom& PlayOrderRandom()
{
    static CRandom random;
    return random;
}

} // namespace

void MoveArrayElement(std::vector<int32_t>& array, uint32_t to, uint32_t from)
{
    if (to == from || to >= array.size() || from >= array.size())
        return;
    const int32_t moved = array[from];
    // The order 5 6 7 8 moved from 0 to 2 becomes 6 7 5 8, and from 3 to 1 becomes 5 8 6 7. The
    // second direction works from the back so that no element is overwritten before it is read.
    if (from < to)
        std::move(array.begin() + from + 1, array.begin() + to + 1, array.begin() + from);
    else
        std::move_backward(array.begin() + to, array.begin() + from, array.begin() + from + 1);
    array[to] = moved;
}

// Receives the enumerated names; a name already listed is not added again.
class CFileList::CBuildSink : public CFileSink
{
public:
    explicit CBuildSink(CDynamicArray<Item>& items)
        : m_Items(items)
    {
    }

    uint32_t GetCount() override { return m_Items.GetCount(); }

    uint32_t Add(const char* name, const FileInformation& information) override
    {
        Item item;
        item.name = name;
        item.value = information.size;
        return m_Items.Add(std::move(item));
    }

    bool Contains(const char* name) override
    {
        for (const Item& item : m_Items)
        {
            if (item.name.CompareNoCase(name) == 0)
                return true;
        }
        return false;
    }

private:
    CDynamicArray<Item>& m_Items;
};

CFileList::CFileList()
    : m_Position(0)
    , m_LastItem(-1)
    , m_OrderMode(kFolderOrder)
    , m_pFolderTree(nullptr)
{
}

CFileList::~CFileList()
{
    delete m_pFolderTree;
}

uint32_t CFileList::Build(const CSearchSpec& search, int32_t orderMode, Comparison comparison, uint32_t flags)
{
    m_Folder = search.GetFolder();
    m_OrderMode = orderMode;
    m_Items.Clear();
    m_Order.clear();
    m_Position = UINT32_MAX;
    // An index into the old items means nothing now, and -1 lets Shuffle accept any item first.
    m_LastItem = -1;

    CBuildSink sink(m_Items);
    EnumerateFiles(sink, search, flags);

    // Measured while the folder still has its separator, so "songs/" takes "songs/a.ogg" down to
    // "a.ogg"; trimming the folder first would leave a leading slash.
    const uint32_t prefix = m_Folder.GetLength();
    for (Item& item : m_Items)
    {
        if (item.name.CompareNoCaseN(m_Folder, prefix) == 0)
            item.name.Delete(0, prefix);
    }
    // The folder without its separator: paths join it with "/".
    if (m_Folder.HasText() && (m_Folder[m_Folder.GetLength() - 1] == '/' || m_Folder[m_Folder.GetLength() - 1] == '\\'))
    {
        CString trimmed;
        trimmed.AssignLeft(m_Folder, m_Folder.GetLength() - 1);
        m_Folder = trimmed;
    }

    m_Order.resize(m_Items.GetCount());
    std::iota(m_Order.begin(), m_Order.end(), 0);
    // Only the indices are sorted, and ties keep the order the search gave. kByComparison without
    // a comparison stays in folder order.
    if (orderMode == kShuffled)
        Shuffle();
    else if (orderMode == kByName)
        std::stable_sort(m_Order.begin(), m_Order.end(), [this](int32_t a, int32_t b) {
            return m_Items[static_cast<uint32_t>(a)].name.CompareNoCase(m_Items[static_cast<uint32_t>(b)].name) < 0;
        });
    else if (orderMode == kByComparison && comparison)
        std::stable_sort(m_Order.begin(), m_Order.end(),
                         [this, comparison](int32_t a, int32_t b) { return comparison(this, a, b) < 0; });
    if (orderMode != kShuffled)
        m_Position = 0;

    if (!m_pFolderTree)
        m_pFolderTree = new CListFolderTree(this);
    else
        m_pFolderTree->Rebuild(this);
    return m_Items.GetCount();
}

const char* CFileList::Next(const char* name)
{
    const uint32_t count = m_Items.GetCount();
    if (count == 0)
        return nullptr;
    // A finished pass is renewed only on the next request, so Shuffle can still compare with the
    // last item handed out. The other orders run again as named requests left them.
    if (m_Position >= count)
    {
        if (m_OrderMode == kShuffled)
            Shuffle();
        else
            m_Position = 0;
    }
    if (name)
    {
        const int32_t found = Find(name, -1);
        if (found != -1)
        {
            const auto place = std::find(m_Order.begin(), m_Order.end(), found);
            uint32_t i = static_cast<uint32_t>(place - m_Order.begin());
            // Taking an entry from the played part shifts that part down by one, so the current
            // place moves with it. With order 0 1 2 3 and position 2, asking for item 0 gives 1 0
            // 2 3 and item 2 comes next; without this step item 2 would be skipped.
            if (i < m_Position)
                m_Position--;
            MoveArrayElement(m_Order, m_Position, i);
        }
    }
    const int32_t item = m_Order[m_Position];
    m_LastItem = item;
    m_Position++;
    return m_Items[static_cast<uint32_t>(item)].name.GetText();
}

CString CFileList::NextPath(const char* name)
{
    const char* next = Next(name);
    return next ? PathOf(next) : CString();
}

// The index counts items as listed, not places in the play order.
CString CFileList::GetPath(uint32_t index) const
{
    return index < m_Items.GetCount() ? PathOf(m_Items[index].name.GetText()) : CString();
}

CString CFileList::PathOf(const char* name) const
{
    CString path = m_Folder;
    path += "/";
    path += name;
    return path;
}

const char* CFileList::GetLastName()
{
    return m_LastItem >= 0 ? m_Items[static_cast<uint32_t>(m_LastItem)].name.GetText() : nullptr;
}

void CFileList::Shuffle()
{
    const uint32_t count = m_Items.GetCount();
    m_Position = 0;
    // Drawn again from the start while it would open with the item handed out last. Lists under
    // two items are exempt: a single file has to repeat, or the loop would never end.
    do
    {
        m_Order.resize(count);
        std::iota(m_Order.begin(), m_Order.end(), 0);
        for (uint32_t j = 0; j < count; j++)
            std::swap(m_Order[j], m_Order[PlayOrderRandom().Below(count)]);
    } while (count >= 2 && m_Order[0] == m_LastItem);
}

CFileNameView CFileList::GetName(uint32_t index)
{
    return CFileNameView(index < m_Items.GetCount() ? m_Items[index].name.GetText() : nullptr);
}

CListFolderTree* CFileList::GetFolderTree()
{
    return m_pFolderTree;
}

uint32_t CFileList::GetCount()
{
    return m_Items.GetCount();
}

/*
 * Receives the names an enumeration finds and counts them, copies them into fixed slots or keeps
 * them in a list. OfferFile asks Contains before Add, because Add itself does not look for
 * duplicates. The buffer and the list compare with CompareItemNames, so two spellings that differ
 * in ASCII case count as one name. Each such check walks the names held, so filling slows as the
 * count grows.
 */
#include "engine/core/files/file_sink.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/files/enumerate_files.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"

NoticeFor CFileSink::NoticeForFile(const char*)
{
    return NoticeFor::Stderr;
}

bool CFileSink::IsFileNamedElsewhere(const char*)
{
    return false;
}

bool OfferFile(CFileSink& sink, const char* name, uint32_t size, uint64_t lastWriteTime)
{
    if (sink.Contains(name))
        return false;
    sink.Add(name, FileInformation{size, lastWriteTime});
    return true;
}

uint32_t CFileCountingSink::Add(const char*, const FileInformation&)
{
    return ++m_Count;
}

bool CFileCountingSink::Contains(const char*)
{
    // Answering no lets OfferFile pass duplicates on to be counted.
    return false;
}

// One byte of each slot is kept for the ending zero: a stride of 260 leaves 259 for the name. The
// stride must be at least 1, or the subtraction wraps round.
CFileNameBuffer::CFileNameBuffer(char* buffer, uint32_t stride, uint32_t maxCount, uint8_t* information)
    : m_pBuffer(buffer), m_Stride(stride), m_MaxLength(stride - 1), m_MaxCount(maxCount),
      m_pInformation(information), m_Count(0)
{
}

uint32_t CFileNameBuffer::Add(const char* name, const FileInformation& information)
{
    size_t length = std::strlen(name);
    // Tested before the count, so an overlong name is fatal even when the slots are full.
    if (length > m_MaxLength)
    {
        CString text;
        FormatNotice(text, {CFileNameView(name)},
                     "\"%s\" is an illegal file name because it is more than %d characters long", kFileNamePlace,
                     static_cast<int>(m_MaxLength));
        ShowErrorReport(CString("Illegal file name"), text);
        ExitAfterFatalError();
    }
    if (m_Count >= m_MaxCount)
        return m_Count;
    // With a stride of 260 the third name starts at 520, and its size at 520 in the other array.
    size_t slot = static_cast<size_t>(m_Count) * m_Stride;
    std::memcpy(m_pBuffer + slot, name, length + 1);
    if (m_pInformation)
        std::memcpy(m_pInformation + slot, &information.size, sizeof(information.size));
    return ++m_Count;
}

bool CFileNameBuffer::Contains(const char* name)
{
    for (uint32_t i = 0; i < m_Count; i++)
        if (CompareItemNames(GetName(i), name) == 0)
            return true;
    return false;
}

void CFileNameBuffer::Sort()
{
    // The order is worked out on indices and the slots are then filled from copies, since moving
    // them in place would overwrite slots still to be read. An order of 2, 0, 1 puts old slot 2
    // first.
    std::vector<uint32_t> order(m_Count);
    for (uint32_t i = 0; i < m_Count; i++)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return CompareItemNames(GetName(a), GetName(b)) < 0; });

    size_t bytes = static_cast<size_t>(m_Count) * m_Stride;
    std::vector<char> names(m_pBuffer, m_pBuffer + bytes);
    // Reads the full stride of each held slot, so the information array must reach as far as the
    // names do, though four bytes a slot are used.
    std::vector<uint8_t> information(m_pInformation ? m_pInformation : nullptr,
                                     m_pInformation ? m_pInformation + bytes : nullptr);
    for (uint32_t i = 0; i < m_Count; i++)
    {
        size_t to = static_cast<size_t>(i) * m_Stride;
        size_t from = static_cast<size_t>(order[i]) * m_Stride;
        std::memcpy(m_pBuffer + to, names.data() + from, m_Stride);
        if (m_pInformation)
            std::memcpy(m_pInformation + to, information.data() + from, sizeof(uint32_t));
    }
}

CFileNameView CFileNameList::GetName(uint32_t index)
{
    // An index past the end gives an empty name. The view borrows the entry's text, so it must not
    // outlive a change to the list.
    return CFileNameView(index < m_Entries.GetCount() ? m_Entries[index].name.GetText() : nullptr);
}

uint32_t CFileNameList::Add(const char* name, const FileInformation& information)
{
    Entry entry;
    entry.name = name;
    entry.size = information.size;
    entry.timeLow = static_cast<uint32_t>(information.lastWriteTime);
    entry.timeHigh = static_cast<uint32_t>(information.lastWriteTime >> 32);
    m_Entries.Add(entry);
    return m_Entries.GetCount();
}

bool CFileNameList::Contains(const char* name)
{
    for (const Entry& entry : m_Entries)
        if (CompareItemNames(entry.name.GetText(), name) == 0)
            return true;
    return false;
}

void CFileNameList::Fill(const CSearchSpec& search, uint32_t flags)
{
    // Emptied first, or Contains would drop names found again and leave their old sizes and times.
    RemoveAll();
    EnumerateFiles(*this, search, flags);
}

#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"
#include "engine/core/lists/virtual_array.h"

// Names what is being read for the reports raised meanwhile (CurrentFileName)
// and names back what was there before when the scope ends: loads nest.
class CCurrentFileScope
{
public:
    // The file's name as the file layer took it.
    explicit CCurrentFileScope(CSystemBytes fileName)
        : m_Previous(CurrentFileName())
    {
        CurrentFileName() = CFileName(fileName);
    }
    ~CCurrentFileScope() { CurrentFileName() = m_Previous; }
    CCurrentFileScope(const CCurrentFileScope&) = delete;
    CCurrentFileScope& operator=(const CCurrentFileScope&) = delete;

private:
    CFileName m_Previous;
};

// A read that puts a value of its own in place of what the file names (a
// song the music folder lacks, read as the folder's first song) says so
// here. The object then holds what the file does not say: it is used as it
// is, but the file is never brought up to date from it, so that the name
// the file holds works again once what it names is back. Counted per
// thread, as each thread reads its own files.
inline uint64_t& StandInValueCount()
{
    static thread_local uint64_t count = 0;
    return count;
}

inline void NoteStandInValue()
{
    StandInValueCount()++;
}

// Watches the reads made while it lives (nested reads too) for stand-ins.
class CStandInValueWatch
{
public:
    CStandInValueWatch()
        : m_CountBefore(StandInValueCount())
    {
    }
    bool AnyTaken() const { return StandInValueCount() != m_CountBefore; }

private:
    uint64_t m_CountBefore;
};

#pragma once

#include <cstdint>
#include <string>

// Counts the saves of one file from now on: every durable save ends by
// renaming its temporary over the file, so each rename onto the file's name
// in its folder is one save. Linux only (inotify), as the tests run.
class CFileSaveCounter
{
public:
    explicit CFileSaveCounter(const std::string& path);
    ~CFileSaveCounter();
    CFileSaveCounter(const CFileSaveCounter&) = delete;
    CFileSaveCounter& operator=(const CFileSaveCounter&) = delete;

    // The saves since construction (-1 when the folder could not be
    // watched).
    int32_t Saves();

private:
    int m_Descriptor = -1;
    std::string m_Name;
    int32_t m_Saves = 0;
};

#pragma once

#include <memory>
#include <vector>

class CFixedNameLibrary;

// A list of fixed item names in the list registry under a display name, for
// as long as the object lives: what code that reaches a higher layer's list
// by its name ("Round Sets" from the player records) finds in a test
// program that has no such list of its own.
class ScopedRegisteredNameList
{
public:
    ScopedRegisteredNameList(const char* listName, const std::vector<const char*>& names);
    ~ScopedRegisteredNameList();

    ScopedRegisteredNameList(const ScopedRegisteredNameList&) = delete;
    ScopedRegisteredNameList& operator=(const ScopedRegisteredNameList&) = delete;

private:
    std::unique_ptr<CFixedNameLibrary> m_pList;
};

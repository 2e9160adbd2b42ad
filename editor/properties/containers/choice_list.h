#pragma once

#include <cstdint>

#include "engine/core/lists/virtual_array.h"
#include "engine/core/memory/dynamic_array.h"

// The entries of an editor's drop-down: texts (folders in them split by
// '/'), which stand for their own names, and the help line each shows as
// its tooltip.
class CChoiceList : public VirtualArray
{
public:
    CChoiceList() = default;
    CChoiceList(const CChoiceList&) = delete;
    CChoiceList& operator=(const CChoiceList&) = delete;

    void Add(const CString& name, const CString& description);

    CFileNameView GetName(uint32_t index) override;
    CString GetItemDisplayName(uint32_t index) override;
    int32_t Find(const CString& key, int32_t hint) override;
    int32_t Find(const char* key, int32_t hint) override;
    uint32_t GetCount() override;
    CString GetItemDescription(uint32_t index) override;

private:
    CDynamicArray<CString> m_Names;
    CDynamicArray<CString> m_Descriptions;
};

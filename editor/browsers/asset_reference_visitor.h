#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/lists/named_value_list.h"
#include "engine/object/reference_visitor.h"

class VirtualArray;

// One search of the asset dependency browser, handed to
// CObject::VisitReferences. Upward it collects the items that refer to one
// target item, downward the items one object refers to. Each result is an
// entry (item index, list) and a row of four tab-separated columns: the
// list's name, the item's file name, the referring property and the item's
// full name.
class CAssetReferenceVisitor : public CReferenceVisitor
{
public:
    struct CResult
    {
        int32_t itemIndex;
        VirtualArray* list;
    };

    // Collect the items referring to the target from here on; the scanned
    // item is named before each object is visited.
    void StartUpward(VirtualArray* targetList, int32_t targetIndex);
    void SetScannedItem(VirtualArray* list, int32_t itemIndex);
    // Collect what the next visited object refers to.
    void StartDownward();
    void Clear();

    void VisitObject(CObject* object) override;
    void VisitListReference(int32_t itemIndex, const Property* property, void* object) override;

    const std::vector<CResult>& GetResults() const { return m_Results; }
    // The rows, one per result in the same order, for a list box.
    CNamedValueList& GetRows() { return m_Rows; }

private:
    void Add(VirtualArray* list, int32_t itemIndex, const Property* property);

    bool m_Upward = false;
    VirtualArray* m_pTargetList = nullptr;
    int32_t m_TargetIndex = -1;
    VirtualArray* m_pScannedList = nullptr;
    int32_t m_ScannedItem = -1;
    std::vector<CResult> m_Results;
    CNamedValueList m_Rows;
};

// "<list name>\t<file name>\t<property>\t<full name>".
CString DependencyRowText(VirtualArray* list, int32_t itemIndex, const char* propertyName);

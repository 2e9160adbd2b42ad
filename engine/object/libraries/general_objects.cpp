/*
 * Gives access to the library of general objects and fetches one by name with its class checked. A
 * caller gets a usable object or the program ends with a report, so CNamedGeneralObject can cast
 * the result without a test.
 */
#include "engine/object/libraries/general_objects.h"

#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"

// Made on the first call, so it can be used while other static objects are still being
// constructed.
CResourceLibrary<CObject>& GetGeneralObjectList()
{
    static CResourceLibrary<CObject> library(LIBRARY_GENERAL_OBJECTS);
    return library;
}

CObject* GetCheckedGeneralObject(const char* itemName, const CClassInfo* expectedClass, int32_t& keptIndex)
{
    CResourceLibrary<CObject>& library = GetGeneralObjectList();
    // The caller keeps the index between calls, so the search by name is done once; later calls go
    // straight to the item.
    if (keptIndex == -1)
        keptIndex = library.FindOrFail(itemName, -1);
    const uint32_t index = static_cast<uint32_t>(keptIndex);
    CObject* object = library.GetItemObject(index);
    if (object != nullptr && object->IsKindOf(expectedClass))
        return object;

    CString path;
    library.GetItemFilePath(index, path);
    CString text;
    if (object == nullptr)
    {
        FormatNotice(text, {CFileNameView(path.GetText())}, "The general object \"%s\" could not be read from \"%s\".",
                     itemName, kFileNamePlace);
        ShowErrorReport(CString("Fatal Error"), text);
    }
    else
    {
        FormatNotice(text, {CFileNameView(path.GetText())},
                     "The general object \"%s\" in \"%s\" is a %s when a %s is expected.", itemName, kFileNamePlace,
                     object->GetClassInfo()->GetClassName(), expectedClass->GetClassName());
        ShowErrorReport(CString("Invalid class type"), text);
    }
    // Does not return, which is why no value follows it.
    ExitAfterFatalError();
}

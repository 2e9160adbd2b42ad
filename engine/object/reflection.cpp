/*
 * Compares the address of an object's CObject part with that of the whole object and, if they
 * differ, names the class in a report and exits.
 */
#include "engine/object/reflection.h"

#include "engine/core/program/error_report.h"
#include "engine/core/strings/ref_string.h"

void VerifyReflectedLayout(const CObject* base, const void* object, const char* className)
{
    if (static_cast<const void*>(base) == object)
        return;
    CString text;
    text.Format("The class \"%s\" does not name its reflected base first, so its properties cannot be found in its "
                "objects.",
                className);
    ShowErrorReport(CString("Programming BUG"), text);
    ExitAfterFatalError();
}

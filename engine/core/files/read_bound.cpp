#include "engine/core/files/read_bound.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/program/error_report.h"
#include "engine/core/strings/ref_string.h"

void TellFileOverBound(const char* name)
{
    static std::mutex lock;
    static std::set<std::string> told;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!told.insert(name).second)
            return;
    }
    CString notice;
    notice.Format("\"%s\" is damaged (it is larger than any file of its kind) and is not used.", name);
    ShowDataNotice(notice.GetText());
}

/*
 * A new text joins the waiting list and the hook is called; taking the notices empties that list
 * but not the set of texts already kept.
 */
#include "engine/core/program/person_notices.h"

#include <set>
#include <string>

#include "engine/core/strings/utf8_text.h"

namespace {

PersonNoticeHook s_Hook = nullptr;
std::vector<CString> s_Waiting;
// Each text kept, in UTF-8: a text's own compare folds letter case.
std::set<std::string> s_Kept;

} // namespace

void SetPersonNoticeHook(PersonNoticeHook hook)
{
    s_Hook = hook;
    s_Waiting.clear();
    s_Kept.clear();
}

void KeepNoticeForPerson(const CString& text)
{
    if (s_Hook == nullptr || !s_Kept.insert(ShownAsUtf8(text)).second)
        return;
    s_Waiting.push_back(text);
    // Called last, so a hook that takes the notices at once finds this one.
    s_Hook();
}

bool ArePersonNoticesWaiting()
{
    return !s_Waiting.empty();
}

std::vector<CString> TakePersonNotices()
{
    std::vector<CString> taken;
    taken.swap(s_Waiting);
    return taken;
}

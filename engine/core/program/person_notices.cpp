#include "engine/core/program/person_notices.h"

#include <set>

namespace {

PersonNoticeHook s_Hook = nullptr;
std::vector<std::string> s_Waiting;
std::set<std::string> s_Kept;

} // namespace

void SetPersonNoticeHook(PersonNoticeHook hook)
{
    s_Hook = hook;
    s_Waiting.clear();
    s_Kept.clear();
}

void KeepNoticeForPerson(const char* text)
{
    if (s_Hook == nullptr || !s_Kept.insert(text).second)
        return;
    s_Waiting.push_back(text);
    s_Hook();
}

bool ArePersonNoticesWaiting()
{
    return !s_Waiting.empty();
}

std::vector<std::string> TakePersonNotices()
{
    std::vector<std::string> taken;
    taken.swap(s_Waiting);
    return taken;
}

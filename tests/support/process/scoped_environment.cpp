#include "tests/support/process/scoped_environment.h"

#include <cstdlib>

void ScopedEnvironment::Set(const char* name, const std::string& value)
{
    bool found = false;
    for (const auto& variable : m_Found)
        found = found || variable.first == name;
    if (!found)
    {
        const char* before = std::getenv(name);
        m_Found.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
    }
    setenv(name, value.c_str(), 1);
}

void ScopedEnvironment::PutBack()
{
    for (auto it = m_Found.rbegin(); it != m_Found.rend(); ++it)
    {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
    m_Found.clear();
}

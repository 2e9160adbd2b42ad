/*
 * Records a variable's value before its first change and restores it on PutBack, after which the
 * object can be used again.
 */
#include "tests/support/process/scoped_environment.h"

#include <cstdlib>

void ScopedEnvironment::KeepAsFound(const char* name)
{
    // A second Set of the same variable must not record the value the first one gave it.
    for (const auto& variable : m_Found)
    {
        if (variable.first == name)
            return;
    }
    const char* before = std::getenv(name);
    m_Found.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
}

void ScopedEnvironment::Set(const char* name, const std::string& value)
{
    KeepAsFound(name);
    setenv(name, value.c_str(), 1);
}

void ScopedEnvironment::Unset(const char* name)
{
    KeepAsFound(name);
    unsetenv(name);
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

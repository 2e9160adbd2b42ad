#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Variables of the process's environment set for a while: each goes back to
// the value it was found with (or unset) at PutBack, at the latest when the
// object goes, so that a later test of the process finds them as the first.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() { PutBack(); }

    void Set(const char* name, const std::string& value);
    void Unset(const char* name);
    void PutBack();

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void KeepAsFound(const char* name);

    // Each variable as first found, in the order set.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Found;
};

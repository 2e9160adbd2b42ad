#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The name of an object's class as the code writes it, for a failure's
// message; the compiler's own name where it cannot be read back.
inline std::string KindName(const char* compiledName)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> written(abi::__cxa_demangle(compiledName, nullptr, nullptr, &status),
                                                   std::free);
    return status == 0 ? written.get() : compiledName;
}

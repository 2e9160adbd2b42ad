#pragma once

#include <vector>

#include "engine/core/strings/ref_string.h"

// A localization table writes its translations into the static texts of
// the whole program: a test that loads one keeps the texts as they were
// and puts them back when it ends.
class RegisteredTextsKeeper
{
public:
    RegisteredTextsKeeper();
    ~RegisteredTextsKeeper();
    RegisteredTextsKeeper(const RegisteredTextsKeeper&) = delete;
    RegisteredTextsKeeper& operator=(const RegisteredTextsKeeper&) = delete;

    const std::vector<CString>& Originals() const { return m_Originals; }

private:
    std::vector<CString> m_Originals;
};

#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"
#include "engine/object/libraries/resource_library.h"
#include "engine/object/object.h"

// What a content module says of itself: its name for players, its build
// and the version text shown for it. The game's own entry is "TheGame".
class CModuleInfo : public CObject
{
    VP_DECLARE_CLASS(CModuleInfo)
public:
    CModuleInfo();
    ~CModuleInfo() override;

    CString m_ModuleDisplayName;
    uint32_t m_BuildNumber;
    CString m_DisplayVersionNumber;
};

// The "Module Info" library: the ".modinfo" files under "Resources".
CResourceLibrary<CModuleInfo>& GetModuleInfoLibrary();

// The loading step: initialises the library and stamps this program's build
// number and version text into the loaded "TheGame" entry, in memory only.
// Without a readable "TheGame" nothing is stamped, standard error says so
// once and start-up goes on: nothing else reads the library. Answers
// whether it stamped.
bool InitModuleInfo();

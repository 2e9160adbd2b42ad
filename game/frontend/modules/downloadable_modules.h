#pragma once

#include "engine/object/object.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "game/frontend/modules/module_info.h"

// One module offered for download: its name, where it comes from and what
// it says of itself. A data class only: it can be made by name and edited,
// and nothing in the game makes or reads one.
class CModuleVersionInfo : public CObject
{
    VP_DECLARE_CLASS(CModuleVersionInfo)
public:
    CModuleVersionInfo();
    ~CModuleVersionInfo() override;

    char* m_pModuleName;
    char* m_pDownloadUrl;
    CModuleInfo m_ModuleInfo;
};

// A dated list of the modules offered for download; a data class like its
// elements.
class CDownloadableModuleList : public CObject
{
    VP_DECLARE_CLASS(CDownloadableModuleList)
public:
    CDownloadableModuleList();
    ~CDownloadableModuleList() override;

    char* m_pLastUpdatedDate;
    CObjectValueArray<CModuleVersionInfo> m_Info;
};

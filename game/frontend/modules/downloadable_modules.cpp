/*
 * Registers the editable fields of two data classes: a module offered for download, and the dated
 * list that holds such entries. The constructors set up the registered properties and then apply
 * their defaults, and the destructors take them down again.
 */
#include "game/frontend/modules/downloadable_modules.h"

#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/scalars/string_property.h"

VP_IMPLEMENT_CLASS(CModuleVersionInfo, CObject, 0.0f)
VP_IMPLEMENT_CLASS(CDownloadableModuleList, CObject, 0.0f)

void CModuleVersionInfo::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new StringProperty("Module Name", VP_MEMBER(m_pModuleName), EDITOR_EDITABLE, "game", nullptr));
    // No maker's download site exists, so no address is assumed.
    classInfo->AddProperty(new StringProperty("Download URL", VP_MEMBER(m_pDownloadUrl), EDITOR_EDITABLE, "", nullptr));
    classInfo->AddProperty(new NestedObjectProperty("Module Info", VP_MEMBER(m_ModuleInfo), EDITOR_EDITABLE));
}

CModuleVersionInfo::CModuleVersionInfo()
{
    // The char pointers have no initialisers of their own, so they mean nothing until both calls
    // have run, in this order.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CModuleVersionInfo::~CModuleVersionInfo()
{
    DestroyProperties(SGetClassInfo());
}

void CDownloadableModuleList::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new StringProperty("Last Updated Date", VP_MEMBER(m_pLastUpdatedDate), EDITOR_EDITABLE, "Sep 26, 2001", nullptr));
    // Each element brings its own registered properties, down to the nested module info.
    classInfo->AddProperty(new ObjectArrayProperty("Version Info", VP_MEMBER(m_Info), "m_Info", EDITOR_EDITABLE, nullptr));
}

CDownloadableModuleList::CDownloadableModuleList()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CDownloadableModuleList::~CDownloadableModuleList()
{
    DestroyProperties(SGetClassInfo());
}

/*
 * Describes content modules and stamps the game's own entry with the running program's version.
 * InitModuleInfo initialises the library that GetModuleInfoLibrary holds, looks up "TheGame" in it
 * and overwrites that entry's build number and version text; the display name stays as it was
 * loaded.
 */
#include "game/frontend/modules/module_info.h"

#include <cstdio>

#include "engine/core/localization/version_text.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"

VP_IMPLEMENT_CLASS(CModuleInfo, CObject, 0.0f)

void CModuleInfo::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TextProperty("Module Display Name", VP_MEMBER(m_ModuleDisplayName), EDITOR_EDITABLE,
                                            "The Game", TextBound::kName));
    classInfo->AddProperty(
        new UnsignedIntProperty("Build Number", VP_MEMBER(m_BuildNumber), EDITOR_EDITABLE, 1, nullptr, 0, 0));
    classInfo->AddProperty(new TextProperty("Display Version Number", VP_MEMBER(m_DisplayVersionNumber),
                                            EDITOR_EDITABLE, "1.0", TextBound::kName));
}

CModuleInfo::CModuleInfo()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CModuleInfo::~CModuleInfo()
{
    DestroyProperties(SGetClassInfo());
}

CResourceLibrary<CModuleInfo>& GetModuleInfoLibrary()
{
    // Created on the first call and shared by all later ones. Init is left to InitModuleInfo,
    // which has to run before entries are looked up.
    static CResourceLibrary<CModuleInfo> library(LIBRARY_MODULE_INFO);
    return library;
}

bool InitModuleInfo()
{
    CResourceLibrary<CModuleInfo>& library = GetModuleInfoLibrary();
    library.Init("Module Info", "Resources", 0);
    const int32_t index = library.Find("TheGame", -1);
    // Two failures meet in one null: no entry has the name, which gives index -1, or the entry is
    // there but its object cannot be had.
    CModuleInfo* game = index >= 0 ? library.GetItemObject(static_cast<uint32_t>(index)) : nullptr;
    if (game == nullptr)
    {
        std::fprintf(stderr, "Module information \"TheGame\" is missing or unreadable; its version is not stamped.\n");
        return false;
    }
    game->m_BuildNumber = static_cast<uint32_t>(GetBuildNumber());
    GetVersionText(game->m_DisplayVersionNumber);
    return true;
}

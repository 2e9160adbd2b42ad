/*
 * Keeps the single list of skin themes and ends the program with a report when a needed skin
 * cannot be had. Windows hold plain pointers to themes, so the ordinary unload call is made empty
 * here. Themes are deleted only through ReleaseSkins, which must run after the last window is
 * gone.
 */
#include "engine/ui/skins/skin_library.h"

#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/ui/skins/skin_preview.h"

namespace {
[[noreturn]] void ReportUnusableSkin(const CString& path)
{
    CString text;
    FormatNotice(text, {CFileNameView(path.GetText())},
                 "\"%s\" is missing or holds no window skin, yet the game draws its windows with it. Restore the "
                 "file; reinstalling the game brings it back.",
                 kFileNamePlace);
    ShowErrorReport(CString("Unreadable Data File"), text);
    ExitAfterFatalError();
}

CResourceRef* MakeSkinPreview(VirtualArray* list, int32_t itemIndex)
{
    return new CSkinPreview(list, itemIndex);
}
} // namespace

CSkinLibrary::CSkinLibrary()
    : CResourceLibrary<CSkinTheme>(LIBRARY_SKIN_THEMES)
{
}

void CSkinLibrary::UnloadItem(uint32_t)
{
}

CObject* CSkinLibrary::LoadItemFile(const char* folder, const char* fileName, CObject** out)
{
    CObject* object = CResourceLibrary<CSkinTheme>::LoadItemFile(folder, fileName, out);
    // The report does not return, so a caller of this method never receives null.
    if (object == nullptr)
        ReportUnusableSkin(SkinFilePath(folder, fileName));
    return object;
}

// Serves the two failure reports only; the load itself works from the folder and file name.
CString CSkinLibrary::SkinFilePath(const char* folder, const char* name)
{
    CStringArray extensions;
    GetExtensions(extensions);
    CString path;
    path.AssignPath(folder, name, extensions.GetCount() != 0 ? extensions[0].GetText() : "");
    return path;
}

CSkinTheme* CSkinLibrary::GetRequiredTheme(const char* name)
{
    const int32_t index = Find(name, -1);
    // Find was given -1 as its answer for a miss, so a negative index means the name is not
    // listed.
    if (index < 0)
        ReportUnusableSkin(SkinFilePath(GetFolder(), name));
    return GetItemObject(static_cast<uint32_t>(index));
}

ReferenceFactory CSkinLibrary::GetReferenceFactory()
{
    return &MakeSkinPreview;
}

void CSkinLibrary::ReleaseThemes()
{
    if (!IsEnumerated())
        return;
    // The call names the base class to get past the empty override, which would leave each theme
    // loaded.
    for (uint32_t i = 0; i < GetCount(); i++)
        CResourceLibrary<CSkinTheme>::UnloadItem(i);
}

CSkinLibrary& GetSkinLibrary()
{
    static CSkinLibrary library;
    return library;
}

void ReleaseSkins()
{
    // The default is cleared first, so that it never points to a deleted theme.
    CSkinTheme::SetDefaultTheme(nullptr);
    GetSkinLibrary().ReleaseThemes();
}
